#pragma once
#include "platform/Dateien.h"
#include "practice/kern/Programmwerte.h"

// Settles the database file through Zendrabel.ini in the working directory.
// Returns false when the file was damaged (it has been renamed) or names its
// database in bytes that are no UTF-8 text: the message has been shown, and
// the program must end before anything else is opened or written.
bool Konfiguration_Ermitteln(Konfiguration& config);

// Writes Zendrabel.ini: "[DEFAULT]", "db_filename = NAME", an empty line;
// whole or not at all, and never with a name that would not read back.
Schreibergebnis Konfiguration_Schreiben(const Konfiguration& config);

inline const QString Konfigurationsdatei = QStringLiteral("Zendrabel.ini");
inline const QString Standard_Datenbank = QStringLiteral("zendrabel-aufgaben.db");
