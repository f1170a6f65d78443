#include "shell/Herunterfahren.h"

#include <QMainWindow>
#include <QStringList>

#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "store/Einstellungen.h"
#include "shell/Konfiguration.h"
#include "practice/Programmwerte.h"
#include "platform/Protokoll.h"

namespace {

// Export and upload of the diary at shutdown, when the upload is set up.
void Tagebuch_Export_Beim_Beenden() {
  // The diary export arrives with the diary; until then there is nothing to upload.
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
  Tagebuch_Export_Beim_Beenden();
  master.hide();
}
