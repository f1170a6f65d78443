#pragma once
#include <QString>

// What the upload set-up checks and forms, without widgets.

// A first or last name for the upload: not empty, only A–Z, a–z, 0–9 and
// the blank.
bool Uploadname_Gueltig(const QString& name);

// Vorname "." Nachname "_" and the number with six digits (0 to 99 999, so
// the first digit is always 0): Abc, Xyz, 4711 give Abc.Xyz_004711.
QString Uploadkennung_Bilden(const QString& Vorname, const QString& Nachname, int zahl);

// A new number through the program's random generator, 0 to 99 999.
int Uploadkennung_Zahl_Ziehen();

// The consent question, naming the domain of the upload's operator.
QString Einwilligung_Text(const QString& domain);
