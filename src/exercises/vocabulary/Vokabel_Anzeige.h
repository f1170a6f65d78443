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
// as wrong; the run then ends, since a wrong task would come back unchanged.
void Fehlerhafte_Aufgabe(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf);
