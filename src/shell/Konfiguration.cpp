#include "shell/Konfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <optional>

#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"

namespace {

// What Zendrabel.ini holds: the value of db_filename as raw bytes (a file
// name need not be UTF-8), or nothing.
struct Gelesen {
  bool lesbar = true;  // false: a line that is no INI line
  std::optional<QByteArray> db_filename;
};

// The usual INI layout, read so that whatever Konfiguration_Schreiben wrote
// comes back unchanged: a line has any length, and ";" or "#" begin a
// comment only at the start of a line. (inih cuts lines at 200 characters
// and values at " ;", and its options are settings of the whole process.)
Gelesen Ini_Lesen(QByteArray inhalt) {
  Gelesen gelesen;
  if (inhalt.startsWith("\xEF\xBB\xBF")) inhalt.remove(0, 3);
  QByteArray abschnitt;
  for (const QByteArray& roh : inhalt.split('\n')) {
    const QByteArray zeile = roh.trimmed();
    if (zeile.isEmpty() || zeile.startsWith(';') || zeile.startsWith('#')) continue;
    if (zeile.startsWith('[')) {
      const qsizetype ende = zeile.indexOf(']');
      if (ende < 0) {
        gelesen.lesbar = false;
        continue;
      }
      abschnitt = zeile.mid(1, ende - 1).trimmed();
      continue;
    }
    // Name and value are parted by the first "=" or ":".
    qsizetype trenner = zeile.indexOf('=');
    const qsizetype doppelpunkt = zeile.indexOf(':');
    if (doppelpunkt >= 0 && (trenner < 0 || doppelpunkt < trenner)) trenner = doppelpunkt;
    if (trenner < 0) {
      gelesen.lesbar = false;
      continue;
    }
    if (abschnitt == "DEFAULT" && zeile.left(trenner).trimmed().compare("db_filename", Qt::CaseInsensitive) == 0)
      gelesen.db_filename = zeile.mid(trenner + 1).trimmed();
  }
  return gelesen;
}

// The first entry of the working directory, in the file system's own order,
// whose name ends with ".db".
QString Erste_Datenbank_Im_Ordner() {
  std::error_code fehler;
  for (const auto& eintrag : std::filesystem::directory_iterator(".", fehler)) {
    const QString name = QFile::decodeName(eintrag.path().filename().c_str());
    if (name.endsWith(QStringLiteral(".db"))) return name;
  }
  return Standard_Datenbank;
}

}  // namespace

bool Konfiguration_Ermitteln(Konfiguration& config) {
  if (!QFileInfo::exists(Konfigurationsdatei)) {
    config.db_filename = Erste_Datenbank_Im_Ordner();
    // Logged when it fails; the file is written again at shutdown.
    (void)Konfiguration_Schreiben(config);
    return true;
  }
  QFile datei(Konfigurationsdatei);
  const Gelesen gelesen = datei.open(QIODevice::ReadOnly) ? Ini_Lesen(datei.readAll()) : Gelesen{false, {}};
  datei.close();
  if (!gelesen.lesbar || !gelesen.db_filename) {
    const QString neuer_name = jetzt().replace(QLatin1Char(':'), QLatin1Char('_')) + QStringLiteral(" Zendrabel.ini");
    QFile::rename(Konfigurationsdatei, neuer_name);
    plattform().dialoge->warnung(QStringLiteral("Fehler"),
                                 QStringLiteral("Zendrabel.ini ist beschädigt, wird in\n") + neuer_name +
                                     QStringLiteral("\numbenannt und beim nächsten Programmstart mit "
                                                    "Standardwerten neu geschrieben."));
    return false;
  }
  // A file named but gone: this run uses the default, written back at shutdown.
  const QString name = QString::fromUtf8(*gelesen.db_filename);
  config.db_filename = QFileInfo::exists(name) ? name : Standard_Datenbank;
  return true;
}

Schreibergebnis Konfiguration_Schreiben(const Konfiguration& config) {
  return Datei_Schreiben_Atomar(
      Konfigurationsdatei,
      (QStringLiteral("[DEFAULT]\ndb_filename = ") + config.db_filename + QStringLiteral("\n\n")).toUtf8());
}
