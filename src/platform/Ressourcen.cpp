#include "platform/Ressourcen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resource_path(const QString& relative_path) {
  if (QCoreApplication::instance()) {
    const QString installiert =
        QCoreApplication::applicationDirPath() + QStringLiteral("/daten/") + relative_path;
    if (QFileInfo::exists(installiert)) return installiert;
  }
  return QDir::current().absoluteFilePath(relative_path);
}
