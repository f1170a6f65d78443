#pragma once
#include <QString>
#include <QStringList>

#include "store/Einstellungen.h"

// The parsed Zendrabel.ini.
struct Konfiguration {
  QString db_filename;
};

// Values that live for the whole run of the program.
struct Programmwerte {
  Konfiguration config;
  bool glob_Arbeitsblattliste_aktuell = true;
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
