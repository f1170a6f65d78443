#pragma once
// The editor's authoring syntax and the stored task markup, both ways: pure
// functions, one rule each, so that the editor, the demo generator and the
// tests share them.
//
// Authoring syntax: "*" encloses gaps, options, choices or chunks, "|" separates
// them, "~" marks the correct ones and "_" separates the tasks.
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

#include "store/Aufgabenblatt_erstellt.h"

// A refused save: the message of the error box and the task it names
// (0 when it names none).
struct Umwandlungsfehler {
  QString Meldung;
  int Aufgabe = 0;
  bool operator==(const Umwandlungsfehler&) const = default;
};

// What a save stores besides the seven plain fields.
struct Markuptexte {
  QString Beispielaufgabe;
  QString Beispielloesung;
  std::vector<Aufgabe_erstellt> Aufgaben;  // running numbers from 1
};

using Umwandlung = std::variant<Markuptexte, Umwandlungsfehler>;

// The tasks of the "Aufgaben:" field: split at every "_", each trimmed.
QStringList Aufgaben_Trennen(const QString& Aufgabenfeld);

// Where task N (from 1) stands in the field, trimmed: [Anfang, Ende).
// nullopt when the field has fewer tasks.
struct Textbereich {
  qsizetype Anfang = 0;
  qsizetype Ende = 0;
};
std::optional<Textbereich> Aufgabe_Im_Feld(const QString& Aufgabenfeld, int N);

// Authoring syntax → markup, with every check of the save in its order:
// the statement and example against "#bt#", the whole field, the example,
// then the tasks from the first on.
Umwandlung In_Markup_Umwandeln(const QString& Aufgabenblattart, const QString& Angabe, const QString& Beispiel,
                               const QString& Aufgabenfeld);

// Markup → authoring syntax, as the editor's "Laden" fills its fields.
struct Autorentexte {
  QString Beispiel;
  QString Aufgaben;  // tasks separated by a line holding "_"
  bool operator==(const Autorentexte&) const = default;
};
struct Gespeicherte_Aufgabe {
  QString Aufgabentext;
  QString Loesungstext;
};
// nullopt for a kind the editor cannot show.
std::optional<Autorentexte> In_Autorensyntax_Umwandeln(const QString& Aufgabenblattart, const QString& Beispielaufgabe,
                                                       const QString& Beispielloesung,
                                                       const std::vector<Gespeicherte_Aufgabe>& Aufgaben);
