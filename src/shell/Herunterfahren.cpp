#include "shell/Herunterfahren.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <utility>

#include "diary/kern/Tagebuch_Export.h"
#include "diary/kern/Tagebuch_Upload.h"
#include "diary/kern/Uploadeinrichtung.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Konfiguration.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// Owns the shutdown upload while it runs; gone once it has ended.
std::unique_ptr<QObject> upload_beim_beenden;
// Herunterfahren_Abschliessen runs the event loop for it.
bool abwarten = false;

// Export of the diary at shutdown on a store of its own, then the upload.
// Nothing of it is shown: its messages go to the log, its failures end it.
void Tagebuch_Export_Beim_Beenden(QMainWindow& master) {
  if (!Upload_Eingerichtet(Einstellungen_Dict()) || upload_beim_beenden) return;
  if (auto* leiste = master.findChild<QLabel*>(QStringLiteral("Ergebnisleiste"))) {
    leiste->setText(QStringLiteral("Bitte warten"));
    leiste->repaint();
  }
  bool exportiert = false;
  {
    // The second instance reads the settings just saved into a map of its
    // own: the program's map and what is bound to it stay as they are.
    Einstellungstabelle einstellungen;
    Protokoll_Dialoge still;
    Datenbank db(programmwerte().config.db_filename, einstellungen);
    for (const Meldung& meldung : db.Meldungen_Der_Oeffnung) still.zeigen(meldung);
    db.Bei_Beschaedigung([&still](const Meldung& ablehnung) { still.zeigen(ablehnung); });
    exportiert = db.geoeffnet() && db.Ende() == Datenbank::Programmende_Verlangt::Nein && Tagebuch_Export_Still(db);
  }
  if (!exportiert) return;
  upload_beim_beenden = std::make_unique<QObject>();
  Uploadgrenzen grenzen;
  grenzen.upload_ms = Upload_Beim_Beenden_ms;
  Tagebuch_Upload(
      upload_beim_beenden.get(),
      [](const QString&) {
        Log(QStringLiteral("Das war Tagebuch Export und Upload Programmende"));
        upload_beim_beenden.reset();
        if (std::exchange(abwarten, false)) QCoreApplication::exit(0);
      },
      grenzen);
}

}  // namespace

void on_closing(QMainWindow& master) {
  Log(QStringLiteral("Programmende - Einstellungen speichern"));
  QStringList fehler;
  if (const auto gespeichert = Einstellungen_speichern(); !gespeichert)
    fehler << QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: ") + gespeichert.fehler().Grund;
  if (const auto geschrieben = Konfiguration_Schreiben(programmwerte().config); !geschrieben)
    fehler << QStringLiteral("Zendrabel.ini konnte nicht geschrieben werden: ") + geschrieben.Grund;
  // Nothing the pupil set is lost unnoticed; the shutdown goes on all the same.
  if (!fehler.isEmpty()) plattform().dialoge->fehler(QStringLiteral("Fehler"), fehler.join(QLatin1Char('\n')));
  Tagebuch_Export_Beim_Beenden(master);
  master.hide();
}

void Herunterfahren_Abschliessen() {
  if (!upload_beim_beenden) return;
  abwarten = true;
  QCoreApplication::exec();
}
