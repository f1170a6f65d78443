/*
 * Counts the running copies of the program by comparing the exe link of each numeric /proc entry
 * with the link of this process.
 */
#include "platform/Prozessliste.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

int Proc_Prozessliste::Anzahl_Eigener_Prozesse() const {
  const QString eigenes = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  if (eigenes.isEmpty()) return 1;
  int anzahl = 0;
  const QStringList prozesse = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : prozesse) {
    bool zahl = false;
    pid.toInt(&zahl);
    if (!zahl) continue;
    // Processes of other users cannot be read; they do not count.
    if (QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget() == eigenes) ++anzahl;
  }
  // This process itself runs, so the result is at least 1 even if nothing matched.
  return std::max(anzahl, 1);
}
