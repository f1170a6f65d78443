/*
 * Unpacks a zip archive into a folder in two passes. The first checks names, file types and the
 * places on disk and collects the entries; the second creates folders and writes files from that
 * list. A refusal in the first pass leaves the folder untouched, whereas a failure in the second
 * ends the work with the files written so far still in place. The result carries the reason as a
 * text for the user.
 */
#include "help/Archiv_Entpacken.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "platform/Dateien.h"
#include "platform/Protokoll.h"

namespace {

struct Archiv_Schliessen {
  // zip_discard closes the archive without writing changes back, which fits the read-only opening.
  void operator()(zip_t* a) const { zip_discard(a); }
};
struct Eintrag_Schliessen {
  void operator()(zip_file_t* e) const { zip_fclose(e); }
};

struct Eintrag {
  zip_uint64_t index;
  QString name;
  bool ordner;
};

Entpackergebnis Abgelehnt(const QString& grund) { return {false, grund}; }

// A file already in the folder may be a link that leads out of it.
bool Weg_Ohne_Verweis(const QString& ziel, const QString& name) {
  // For "a/b/c.txt" this tests "a", "a/b" and "a/b/c.txt" below the target. The target folder
  // itself is not tested, and a part that does not exist yet passes.
  QString weg = ziel;
  for (const QString& teil : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    weg += QLatin1Char('/') + teil;
    if (QFileInfo(weg).isSymLink()) return false;
  }
  return true;
}

}  // namespace

// Works on the text alone, without touching the disk. Whole parts are compared, so "a..b" passes,
// while "a/../b" is refused although it would stay inside. Backslash and colon are refused because
// Windows reads them as separator and drive mark.
bool Eintragsname_Sicher(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
    return false;
  for (const QString& teil : name.split(QLatin1Char('/')))
    if (teil == QStringLiteral("..")) return false;
  return true;
}

Entpackergebnis Archiv_Entpacken(const QString& archiv, const QString& ziel) {
  int fehler = 0;
  std::unique_ptr<zip_t, Archiv_Schliessen> a(zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &fehler));
  if (!a) return Abgelehnt(QStringLiteral("Das Archiv ist nicht lesbar."));

  // Every entry is checked before the first one is written.
  std::vector<Eintrag> eintraege;
  const zip_int64_t anzahl = zip_get_num_entries(a.get(), 0);
  for (zip_int64_t i = 0; i < anzahl; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    // With this flag libzip returns the name as UTF-8, whatever encoding it detected, so fromUtf8
    // fits.
    const char* roh = zip_get_name(a.get(), index, ZIP_FL_ENC_GUESS);
    if (!roh) return Abgelehnt(QStringLiteral("Das Archiv ist nicht lesbar."));
    const QString name = QString::fromUtf8(roh);
    if (!Eintragsname_Sicher(name)) {
      Log(QStringLiteral("Archiv entpacken - unsicherer Eintrag abgelehnt: ") + name);
      return Abgelehnt(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag ") + name + QStringLiteral("."));
    }
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    if (zip_file_get_external_attributes(a.get(), index, 0, &system, &attribute) != 0)
      return Abgelehnt(QStringLiteral("Das Archiv ist nicht lesbar."));
    const bool ordner = name.endsWith(QLatin1Char('/'));
    if (system == ZIP_OPSYS_UNIX) {
      // For Unix entries the upper 16 bits hold the file mode. 0x81A40000 gives octal 100644, a
      // regular file; 0xA1FF0000 gives 120777, a symbolic link, which is refused. A type of 0
      // means none was recorded and is accepted.
      const mode_t art = (attribute >> 16) & S_IFMT;
      if (art != 0 && art != S_IFREG && art != S_IFDIR) {
        Log(QStringLiteral("Archiv entpacken - Verweis oder Sonderdatei abgelehnt: ") + name);
        return Abgelehnt(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag ") + name + QStringLiteral("."));
      }
    }
    if (!Weg_Ohne_Verweis(ziel, name))
      return Abgelehnt(QStringLiteral("Im Ordner steht ein Verweis an der Stelle von ") + name + QStringLiteral("."));
    eintraege.push_back({index, name, ordner});
  }

  for (const Eintrag& e : eintraege) {
    const QString pfad = ziel + QLatin1Char('/') + e.name;
    if (e.ordner) {
      if (!QDir().mkpath(pfad)) return Abgelehnt(QStringLiteral("Der Ordner ") + e.name + QStringLiteral(" kann nicht angelegt werden."));
      continue;
    }
    // An archive may hold "a/b.txt" without an entry for "a/", so the parent folder is made here
    // too; mkpath also succeeds when it already exists.
    if (!QDir().mkpath(QFileInfo(pfad).path()))
      return Abgelehnt(QStringLiteral("Der Ordner für ") + e.name + QStringLiteral(" kann nicht angelegt werden."));
    std::unique_ptr<zip_file_t, Eintrag_Schliessen> datei(zip_fopen_index(a.get(), e.index, 0));
    if (!datei) return Abgelehnt(QStringLiteral("Das Archiv ist nicht lesbar."));
    // The entry is gathered in memory in pieces of up to 64 KiB and written after its end is
    // reached, so a read error midway writes nothing for this file.
    QByteArray inhalt;
    char puffer[64 * 1024];
    for (;;) {
      const zip_int64_t gelesen = zip_fread(datei.get(), puffer, sizeof puffer);
      if (gelesen < 0) return Abgelehnt(QStringLiteral("Das Archiv ist nicht lesbar."));
      if (gelesen == 0) break;
      inhalt.append(puffer, static_cast<qsizetype>(gelesen));
    }
    if (const Schreibergebnis s = Datei_Schreiben_Atomar(pfad, inhalt); !s) return Abgelehnt(s.Grund);
  }
  return {true, {}};
}
