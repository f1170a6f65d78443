#pragma once
#include <QString>

#include "exercises/kern/Aufgabenmarkup.h"

class QTextEdit;
class QWidget;

// Turns formatted pieces into widgets with the named fonts. One place for
// every exercise screen.

// The statement field: a read-only text field on the window's background.
void Angabe_Anzeigen(QTextEdit* feld, const QString& Angabentext);
// A row of labels, one per piece, left to right; name is its objectName.
QWidget* Aufgabentext_Anzeigen(QWidget* eltern, const QString& Text, const QString& name = {});
// A read-only text field holding the example text.
QTextEdit* Beispieltext_Anzeigen(QWidget* eltern, const QString& Text, bool HilfstextUnterdruecken = false);
// A read-only text field without border on the window's background.
QTextEdit* Textfeld(QWidget* eltern);
