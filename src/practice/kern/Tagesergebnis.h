#pragma once
// Today's totals in the results bar: the logged runs of today plus the run
// under way (or the last one loaded).
#include <QString>

#include "store/Datenbank.h"

class Beobachtbarer_Text;

// The counters of a run (the last one when none is under way).
struct Laufzaehler {
  int AB_D_AZAufgabenAktiv = 0;  // tasks selected for the run
  int AB_D_AZUebrig = 0;         // not yet answered right
  int AB_D_AZRichtig = 0;        // right at their first presentation
  int AB_D_AZFalsch = 0;         // wrong at their first presentation
};

// "Heute: Gesamt: …  Richtig: …  Falsch: …  Zeit: …"
QString Ergebnisse_heute_Text2(const Ergebnisse_Heute& heute, const Laufzaehler& lauf);

// Computes today's totals and sets the results bar to its text up to the
// first "Heute: ", followed by the totals; a failed query keeps the bar.
void Ergebnisse_heute_Anzeigen(Datenbank& db, const Laufzaehler& lauf, Beobachtbarer_Text& ergebnisbar);
