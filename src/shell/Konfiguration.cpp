#include "shell/Konfiguration.h"

#include <ini.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"

namespace {

struct Gelesen {
  bool gefunden = false;
  QString db_filename;
};

int Eintrag(void* ziel, const char* abschnitt, const char* name, const char* wert) {
  auto& g = *static_cast<Gelesen*>(ziel);
  if (QString::fromUtf8(abschnitt) == QStringLiteral("DEFAULT") &&
      QString::fromUtf8(name).compare(QStringLiteral("db_filename"), Qt::CaseInsensitive) == 0) {
    g.gefunden = true;
    g.db_filename = QString::fromUtf8(wert);
  }
  return 1;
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
  Gelesen gelesen;
  FILE* datei = std::fopen(QFile::encodeName(Konfigurationsdatei).constData(), "r");
  const int fehler = datei ? ini_parse_file(datei, Eintrag, &gelesen) : -1;
  if (datei) std::fclose(datei);
  if (fehler != 0 || !gelesen.gefunden) {
    const QString neuer_name = jetzt().replace(QLatin1Char(':'), QLatin1Char('_')) + QStringLiteral(" Zendrabel.ini");
    QFile::rename(Konfigurationsdatei, neuer_name);
    plattform().dialoge->warnung(QStringLiteral("Fehler"),
                                 QStringLiteral("Zendrabel.ini ist beschädigt, wird in\n") + neuer_name +
                                     QStringLiteral("\numbenannt und beim nächsten Programmstart mit "
                                                    "Standardwerten neu geschrieben."));
    return false;
  }
  // A file named but gone: this run uses the default, written back at shutdown.
  config.db_filename = QFileInfo::exists(gelesen.db_filename) ? gelesen.db_filename : Standard_Datenbank;
  return true;
}

Schreibergebnis Konfiguration_Schreiben(const Konfiguration& config) {
  return Datei_Schreiben_Atomar(
      Konfigurationsdatei,
      (QStringLiteral("[DEFAULT]\ndb_filename = ") + config.db_filename + QStringLiteral("\n\n")).toUtf8());
}
