// Resetting the learning history: boxes, both logs and the practice settings.
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Protokoll.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// Back to the state of a fresh exercise set; the re-learning thresholds,
// Sprache and DB_Version stay.
void Einstellungen_Zuruecksetzen(Einstellungstabelle& e) {
  for (const char* name :
       {"nur2bis5", "lj1", "lj2", "lj3", "lj4", "lj5", "lj6", "fertige_anzeigen", "Schnellhochstufung",
        "Optimale_Reihenfolge", "Wiederholung_Verboten", "Erst_Angefangene_Aufgaben"})
    e.Bool_Setzen(QString::fromLatin1(name), true);
  for (const char* name : {"schwere_nachtrainieren", "Editiermodus", "Upload_Aktiv", "Upload_Nach_Jeder_Uebung"})
    e.Bool_Setzen(QString::fromLatin1(name), false);
  e.Text_Setzen(QStringLiteral("Sortierreihenfolge_Ueben_Col"), QStringLiteral("Position im Lernpfad"));
  e.Ganzzahl_Setzen(QStringLiteral("Sortierreihenfolge_Ueben_Descending"), 0);
  for (const char* name : {"Vorname", "Nachname", "Schulcode", "Uploadkennung", "Letzter_Upload"})
    e.Text_Setzen(QString::fromLatin1(name), QString());
}

}  // namespace

Ergebnis<void> Datenbank::Verlauf_Zuruecksetzen() {
  Log(QStringLiteral("Verlauf zurücksetzen - Start"));
  if (auto kopie = Sicherungskopie_Anlegen(); !kopie) return kopie;
  const auto ergebnis = Ausfuehren(QStringLiteral("Verlauf zurücksetzen"), [&] {
    // Boxes and logs together: never boxes reset beside an old diary.
    SQLite::Transaction transaktion(*con_);
    con_->exec("UPDATE Karteikasten SET KK = 3, Zeitpunkt = NULL");
    con_->exec("DELETE FROM Log");
    con_->exec("DELETE FROM LogAufgaben");
    transaktion.commit();
  });
  if (!ergebnis) return ergebnis;
  Einstellungen_Zuruecksetzen(einstellungen_);
  // A failure here is logged by the saving; the shutdown saves the settings again.
  if (!Einstellungen_Schreiben(datei_, einstellungen_))
    Log(QStringLiteral("Verlauf zurücksetzen - Einstellungen nicht gespeichert"));
  Log(QStringLiteral("Verlauf zurücksetzen - Ende"));
  return {};
}
