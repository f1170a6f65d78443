#pragma once
#include <QString>

class Aufgabenblatt_Lauf;
class Aufgabenrunner;
class QLabel;
class QWidget;

// The picture of a task at its natural size, 20 pixels in. A missing,
// unreadable or unsafe picture shows "Bildfile fehlt: " + path, ends the
// program in order and gives nullptr: the caller builds nothing more.
QLabel* Bild_Anzeigen(const QString& Bildpfad, QWidget* eltern);

// "Bildfile fehlt: " + path and the orderly end.
void Bildfile_Fehlt(const QString& Bildpfad);

// A task text that cannot be read: "Fehlerhafte Aufgabe: " + the text, booked
// as wrong once; it does not come back (it would, unchanged, without end) and
// the run goes on with the other tasks.
void Fehlerhafte_Aufgabe(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf);
