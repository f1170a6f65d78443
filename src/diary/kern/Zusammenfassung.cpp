/*
 * Turns the diary's stored totals into text rows for display. Zusammenfassung_Zeilen takes up to
 * three periods in a fixed order and formats each wrong count through Falsch_Spalte, which gets
 * its share from Prozent_Gerundet.
 */
#include "diary/kern/Zusammenfassung.h"

#include <algorithm>
#include <limits>

qint64 Prozent_Gerundet(qint64 teil, qint64 ganzes) {
  if (ganzes == 0) return 0;
  // In 128 bits: a hundred times a 64-bit sum does not fit 64.
  __int128 zaehler = static_cast<__int128>(teil) * 100, nenner = ganzes;
  // The sign moves to the numerator, as the rounding below compares the rest with a positive
  // divisor.
  if (nenner < 0) {
    zaehler = -zaehler;
    nenner = -nenner;
  }
  __int128 ganz = zaehler / nenner, rest = zaehler % nenner;
  // For -1 of 8, -100 / 8 gives -12 rest -4, which becomes -13 rest 4; the tie below then rounds
  // the odd -13 up to -12.
  if (rest < 0) {  // toward minus infinity, so the rest counts upward
    --ganz;
    rest += nenner;
  }
  if (2 * rest > nenner || (2 * rest == nenner && ganz % 2 != 0)) ++ganz;
  // Beyond 64 bits only with far more wrong answers than tasks (a hand-edited file).
  return static_cast<qint64>(
      std::clamp<__int128>(ganz, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
}

QString Falsch_Spalte(qint64 falsch, qint64 aufgaben) {
  // Both widths are minimums: a share of 100 takes three places and shifts the bracket.
  return QStringLiteral("%1 (%2%)").arg(falsch, 5).arg(Prozent_Gerundet(falsch, aufgaben), 2);
}

std::vector<QStringList> Zusammenfassung_Zeilen(const Tagebuch& tb) {
  std::vector<QStringList> zeilen;
  if (!tb.Summen_Vorhanden) return zeilen;
  const struct {
    QString zeitraum;
    qint64 aufgaben, richtig, falsch;
    QString zeit;
  } reihen[] = {
      {QStringLiteral("Gesamt"), tb.Ergebnisse_alle_Aufgaben_Gesamt, tb.Ergebnisse_alle_Aufgaben_richtig_Gesamt,
       tb.Ergebnisse_alle_Aufgaben_falsch_Gesamt, tb.Ergebnisse_alle_Zeit_Gesamt},
      {QStringLiteral("Letzte 7 Tage"), tb.Ergebnisse_alle_Aufgaben_7d, tb.Ergebnisse_alle_Aufgaben_richtig_7d,
       tb.Ergebnisse_alle_Aufgaben_falsch_7d, tb.Ergebnisse_alle_Zeit_7d},
      {QStringLiteral("Durchschnitt letzte 7 Tage"), tb.Ergebnisse_alle_Aufgaben_7d_av,
       tb.Ergebnisse_alle_Aufgaben_richtig_7d_av, tb.Ergebnisse_alle_Aufgaben_falsch_7d_av,
       tb.Ergebnisse_alle_Zeit_7d_av},
  };
  for (const auto& r : reihen) {
    // No tasks in total therefore gives an empty list.
    if (r.aufgaben == 0) break;
    zeilen.push_back({r.zeitraum, QString::number(r.aufgaben), QString::number(r.richtig),
                      Falsch_Spalte(r.falsch, r.aufgaben), r.zeit});
  }
  return zeilen;
}
