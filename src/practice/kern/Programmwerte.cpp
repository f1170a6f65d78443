/*
 * Keeps the program-wide values in one object, made at first use, through which the functions here
 * reach the settings, sort directions and database name. All directions start ascending until
 * Sortierung_Aus_Einstellungen applies the stored one.
 */
#include "practice/kern/Programmwerte.h"

#include "practice/kern/Auswahl_Logik.h"

Programmwerte::Programmwerte() { Zuruecksetzen(); }

void Programmwerte::Zuruecksetzen() {
  config = {};
  glob_Uploadfilename.clear();
  Zendrabel_Version.clear();
  Spaltenliste_Ueben = Auswahlspalten();  // the selection list's columns, written once
  SortDict_Ueben.clear();
  for (const QString& spalte : Spaltenliste_Ueben) SortDict_Ueben.insert(spalte, 0);
  Einstellungen_Dict = {};
}

Programmwerte& programmwerte() {
  static Programmwerte werte;
  return werte;
}

Einstellungstabelle& Einstellungen_Dict() { return programmwerte().Einstellungen_Dict; }

// The target is whatever db_filename holds at the time of the call.
Ergebnis<void> Einstellungen_speichern() {
  const Programmwerte& werte = programmwerte();
  return Einstellungen_Schreiben(werte.config.db_filename, werte.Einstellungen_Dict);
}

// Only the remembered column's entry changes; the other columns keep their directions.
void Sortierung_Aus_Einstellungen() {
  Programmwerte& werte = programmwerte();
  werte.SortDict_Ueben[werte.Einstellungen_Dict.Text(Einstellung::Sortierreihenfolge_Ueben_Col)] =
      werte.Einstellungen_Dict.Ganzzahl(Einstellung::Sortierreihenfolge_Ueben_Descending);
}
