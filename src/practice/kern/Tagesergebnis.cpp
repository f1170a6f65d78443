/*
 * Adds the counters of the current run to today's logged sums and puts the line into the
 * observable text of the results bar.
 */
#include "practice/kern/Tagesergebnis.h"

#include "platform/Beobachtbar.h"
#include "store/Laufergebnis.h"

// The run adds what is done so far: 10 active and 7 remaining tasks add 3. The time comes from the
// logged runs alone.
QString Ergebnisse_heute_Text2(const Ergebnisse_Heute& heute, const Laufzaehler& lauf) {
  // Held like the logged sums themselves.
  return QStringLiteral("Heute: Gesamt: ") +
         QString::number(Summe_Begrenzt(heute.ER_heute_AZAufg, lauf.AB_D_AZAufgabenAktiv - lauf.AB_D_AZUebrig)) +
         QStringLiteral("  Richtig: ") +
         QString::number(Summe_Begrenzt(heute.ER_heute_AZrichtig, lauf.AB_D_AZRichtig)) + QStringLiteral("  Falsch: ") +
         QString::number(Summe_Begrenzt(heute.ER_heute_AZfalsch, lauf.AB_D_AZFalsch)) + QStringLiteral("  Zeit: ") +
         heute.ER_heute_Zeit;
}

void Ergebnisse_heute_Anzeigen(Datenbank& db, const Laufzaehler& lauf, Beobachtbarer_Text& ergebnisbar) {
  const auto heute = db.Ergebnisse_heute();
  if (!heute) return;
  const QString bisher = ergebnisbar.wert();
  // Cutting here makes a repeated call replace the old totals instead of appending more; a text
  // without them is kept whole.
  const qsizetype ende = bisher.indexOf(QStringLiteral("Heute: "));
  ergebnisbar.setzen((ende < 0 ? bisher : bisher.left(ende)) + Ergebnisse_heute_Text2(*heute, lauf));
}
