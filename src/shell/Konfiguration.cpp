#include "shell/Konfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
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

// Whether Zendrabel.ini gives the name back as it was written: the reader
// trims each line, and a line break would end the entry.
bool Zurueckzulesen(const QByteArray& name) {
  return !name.isEmpty() && name == name.trimmed() && !name.contains('\n') && !name.contains('\r');
}

std::optional<QString> Als_Utf8(const QByteArray& roh) {
  // Stateless: a character cut off at the end is an error, not a state kept for later.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(roh);
  if (utf8.hasError()) return std::nullopt;
  return text;
}

// The name for a message box: every byte that is no part of a UTF-8
// character as \xNN.
QString Lesbar(const QByteArray& roh) {
  QString text;
  for (qsizetype i = 0; i < roh.size();) {
    qsizetype laenge = 1;
    std::optional<QString> zeichen;
    for (; laenge <= 4 && i + laenge <= roh.size() && !zeichen; ++laenge) zeichen = Als_Utf8(roh.mid(i, laenge));
    if (zeichen) {
      text += *zeichen;
      i += laenge - 1;
    } else {
      text += QStringLiteral("\\x") + QString::number(static_cast<uchar>(roh[i]), 16).toUpper().rightJustified(2, u'0');
      ++i;
    }
  }
  return text;
}

// The first file of the working directory, in the file system's own order,
// whose name ends with ".db" and can be written to Zendrabel.ini and read
// back; folders and names that are no UTF-8 text do not count.
QString Erste_Datenbank_Im_Ordner() {
  std::error_code fehler;
  for (const auto& eintrag : std::filesystem::directory_iterator(".", fehler)) {
    const QByteArray roh = QByteArray::fromStdString(eintrag.path().filename().native());
    const std::optional<QString> name = Als_Utf8(roh);
    if (name && name->endsWith(QStringLiteral(".db")) && Zurueckzulesen(roh) && eintrag.is_regular_file(fehler))
      return *name;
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
  const std::optional<QString> name = Als_Utf8(*gelesen.db_filename);
  if (!name) {
    // Its file cannot be opened under this name: a new empty database beside
    // it would pass for the pupil's exercise set.
    plattform().dialoge->fehler(
        QStringLiteral("Fehler"),
        QStringLiteral("Der Name der Datenbank in Zendrabel.ini ist kein gültiger UTF-8-Text:\n") +
            Lesbar(*gelesen.db_filename) +
            QStringLiteral("\nBitte Zendrabel.ini in UTF-8 speichern oder den Namen "
                           "berichtigen. Das Programm wird beendet."));
    return false;
  }
  // A file named but gone, or a folder: this run uses the default, written
  // back at shutdown.
  config.db_filename = QFileInfo(*name).isFile() ? *name : Standard_Datenbank;
  return true;
}

Schreibergebnis Konfiguration_Schreiben(const Konfiguration& config) {
  if (!Zurueckzulesen(config.db_filename.toUtf8())) {
    Log(QStringLiteral("Zendrabel.ini schreiben - Fehler, unbrauchbarer Name: ") + config.db_filename);
    return {false, QStringLiteral("Der Name der Datenbank lässt sich dort nicht speichern.")};
  }
  return Datei_Schreiben_Atomar(
      Konfigurationsdatei,
      (QStringLiteral("[DEFAULT]\ndb_filename = ") + config.db_filename + QStringLiteral("\n\n")).toUtf8());
}
