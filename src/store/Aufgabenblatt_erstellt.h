#pragma once
#include <QString>
#include <vector>

// A sheet as the editor hands it to saving and deleting.
struct Aufgabe_erstellt {
  int LfdNr = 0;
  QString Aufgabentext;
  QString Loesungstext;
};

struct Aufgabenblatt_erstellt {
  QString Themengebiet;
  QString HilfelinkURL;
  QString Aufgabenblattnummer;  // empty: the next free number
  QString Jahrgang;
  QString Aufgabenblattart;
  QString Thema;
  QString Angabe;
  QString Beispielaufgabe;
  QString Beispielloesung;
  std::vector<Aufgabe_erstellt> Aufgaben;
};
