// Resetting the learning history: boxes, both logs and the practice settings.
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Protokoll.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// Back to the state of a fresh exercise set; the re-learning thresholds,
// Sprache and DB_Version stay.
void Einstellungen_Zuruecksetzen(Einstellungstabelle& e) {
  using E = Einstellung;
  for (const E schluessel :
       {E::nur2bis5, E::lj1, E::lj2, E::lj3, E::lj4, E::lj5, E::lj6, E::fertige_anzeigen, E::Schnellhochstufung,
        E::Optimale_Reihenfolge, E::Wiederholung_Verboten, E::Erst_Angefangene_Aufgaben})
    e.Bool_Setzen(schluessel, true);
  for (const E schluessel : {E::schwere_nachtrainieren, E::Editiermodus, E::Upload_Aktiv, E::Upload_Nach_Jeder_Uebung})
    e.Bool_Setzen(schluessel, false);
  e.Text_Setzen(E::Sortierreihenfolge_Ueben_Col, QStringLiteral("Position im Lernpfad"));
  e.Ganzzahl_Setzen(E::Sortierreihenfolge_Ueben_Descending, 0);
  for (const E schluessel : {E::Vorname, E::Nachname, E::Schulcode, E::Uploadkennung, E::Letzter_Upload})
    e.Text_Setzen(schluessel, QString());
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
