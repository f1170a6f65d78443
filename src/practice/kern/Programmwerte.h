#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "store/Einstellungen.h"

// The parsed Zendrabel.ini.
struct Konfiguration {
  QString db_filename;
};

// Sort direction per column of the selection list: 0 ascending, 1 descending.
using SortDict = QHash<QString, int>;

// Values that live for the whole run of the program.
struct Programmwerte {
  Konfiguration config;
  QString glob_Uploadfilename;
  QString Zendrabel_Version;
  QStringList Spaltenliste_Ueben;
  SortDict SortDict_Ueben;
  Einstellungstabelle Einstellungen_Dict;

  Programmwerte();
  // Back to the values at start (the tests use it between cases).
  void Zuruecksetzen();
};

Programmwerte& programmwerte();
// Shorthand for the settings map.
Einstellungstabelle& Einstellungen_Dict();

// Writes all settings to the database named by db_filename; the logged
// failure when the file could not be written.
Ergebnis<void> Einstellungen_speichern();

// After the settings were loaded: the remembered sort column gets its direction.
void Sortierung_Aus_Einstellungen();
