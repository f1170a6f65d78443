/*
 * Keeps the program-wide values in one object, created at the first call of programmwerte(). Its
 * constructor runs Zuruecksetzen, so the start and a later reset give the same state.
 * Einstellungen_Dict() hands out a reference into that object, so changes through either are seen
 * by both.
 */
#include "store/Programmwerte.h"

Programmwerte::Programmwerte() { Zuruecksetzen(); }

void Programmwerte::Zuruecksetzen() {
  config = {};
  glob_Arbeitsblattliste_aktuell = true;
  glob_Uploadfilename.clear();
  Zendrabel_Version.clear();
  Spaltenliste_Ueben = {QStringLiteral("Position im Lernpfad"), QStringLiteral("Aufgabennummer"),
                        QStringLiteral("Grammatikbereich"),     QStringLiteral("Lernjahr"),
                        QStringLiteral("Aufgabenart"),          QStringLiteral("Uebungsname"),
                        QStringLiteral("Aufgabenzahl"),         QStringLiteral("fertig"),
                        QStringLiteral("ueben"),                QStringLiteral("Kaesten"),
                        QStringLiteral("Datum")};
  SortDict_Ueben.clear();
  // Needs the column list filled above: each column gets its key, with 0.
  for (const QString& spalte : Spaltenliste_Ueben) SortDict_Ueben.insert(spalte, 0);
  Einstellungen_Dict = {};
}

Programmwerte& programmwerte() {
  static Programmwerte werte;
  return werte;
}

Einstellungstabelle& Einstellungen_Dict() { return programmwerte().Einstellungen_Dict; }
