#include "shell/Herunterfahren.h"

#include <QMainWindow>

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
  Einstellungen_speichern();
  (void)Konfiguration_Schreiben(programmwerte().config);
  Tagebuch_Export_Beim_Beenden();
  master.hide();
}
