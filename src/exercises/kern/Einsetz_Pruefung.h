#pragma once
// Judging a fill-in answer and sizing its entry fields. No widgets.
#include <QString>
#include <QStringList>

#include "exercises/kern/Aufgabenmarkup.h"

class Zufall;

struct Einsetz_Ergebnis {
  bool Richtig = false;
  // Per gap; a task with one gap has Luecke2_Richtig true.
  bool Luecke1_Richtig = false;
  bool Luecke2_Richtig = true;
  bool operator==(const Einsetz_Ergebnis&) const = default;
};

// Both typed texts are trimmed at both ends, then compared exactly (case and
// inner blanks count) with the accepted answers of their gap.
Einsetz_Ergebnis Einsetzuebung_Pruefen(const Einsetzuebung_Teile& teile, const QString& eingabe1,
                                       const QString& eingabe2 = {});

// Length in characters (code points, not UTF-16 units).
int Zeichenzahl(const QString& text);

// The entry field of a gap before the check: the first accepted answer plus
// 3 to 10 characters drawn from the random source, so the width gives the
// answer away.
int Eingabebreite(const QStringList& Loesung, Zufall& zufall);

// After a wrong answer entry and correction entry fit the first accepted
// answer: 2 characters more for the first gap, 1 for the second.
int Korrekturbreite(const QStringList& Loesung, int luecke);
