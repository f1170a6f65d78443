#include "platform/Ressourcen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resource_path(const QString& relative_path) {
  if (QCoreApplication::instance()) {
    // The build tree keeps them in daten/ beside the program; an installation
    // in share/zendrabel/ beside bin/.
    const QString programmordner = QCoreApplication::applicationDirPath();
    for (const QString& ordner : {QStringLiteral("/daten/"), QStringLiteral("/../share/zendrabel/")}) {
      const QString pfad = QDir::cleanPath(programmordner + ordner + relative_path);
      if (QFileInfo::exists(pfad)) return pfad;
    }
  }
  return QDir::current().absoluteFilePath(relative_path);
}
