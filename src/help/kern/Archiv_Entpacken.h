#pragma once
#include <QString>
#include <QStringList>

struct Entpackergebnis {
  bool entpackt = false;
  QString Grund;  // German, for a message box; empty when unpacked
};

// How much an archive may unpack to. The bytes are counted as they come out
// of the archive, not taken from its headers, which can lie.
struct Entpackgrenzen {
  // All entries together: a program with its libraries is a few hundred MB.
  qint64 Gesamtgroesse = qint64(2) << 30;
  // Unpacked bytes per packed byte of one entry, checked once the entry has
  // unpacked more than Verhaeltnis_Ab bytes: a program packs far less tightly
  // than a file of zeros, and small files of blanks stay allowed.
  qint64 Verhaeltnis = 100;
  qint64 Verhaeltnis_Ab = qint64(1) << 20;
};

// Unpacks every entry of the ZIP archive into ziel, keeping relative paths
// and replacing files of the same name. The whole archive is refused, with
// nothing written, when one entry is absolute, holds "..", a backslash or a
// drive letter, or is a symbolic link or other special file, and with
// nothing left behind when it unpacks to more than the limits allow or
// cannot be read or written to its end. The entries are streamed to disk.
// The work is done in a module (libzip), loaded by the first call.
Entpackergebnis Archiv_Entpacken(const QString& archiv, const QString& ziel, const Entpackgrenzen& grenzen = {});

// Whether an entry name stays below the folder it is unpacked into.
inline bool Eintragsname_Sicher(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
    return false;
  for (const QString& teil : name.split(QLatin1Char('/')))
    if (teil == QStringLiteral("..")) return false;
  return true;
}
