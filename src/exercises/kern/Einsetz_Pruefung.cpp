/*
 * Judges one or two gaps by list lookup and derives field widths from the first accepted answer,
 * counted in code points.
 */
#include "exercises/kern/Einsetz_Pruefung.h"

#include "platform/Zufall.h"

int Zeichenzahl(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

Einsetz_Ergebnis Einsetzuebung_Pruefen(const Einsetzuebung_Teile& teile, const QString& eingabe1,
                                       const QString& eingabe2) {
  Einsetz_Ergebnis ergebnis;
  ergebnis.Luecke1_Richtig = teile.Loesung.contains(eingabe1.trimmed());
  // For one gap the default true stays, so eingabe2 is ignored.
  if (teile.Zwei_Luecken()) ergebnis.Luecke2_Richtig = teile.Loesung2.contains(eingabe2.trimmed());
  ergebnis.Richtig = ergebnis.Luecke1_Richtig && ergebnis.Luecke2_Richtig;
  return ergebnis;
}

int Eingabebreite(const QStringList& Loesung, Zufall& zufall) {
  return Zeichenzahl(Loesung.value(0)) + zufall.ganzzahl(3, 10);
}

int Korrekturbreite(const QStringList& Loesung, int luecke) {
  // A first answer of five characters gives 7 for gap 1 and 6 for gap 2.
  return Zeichenzahl(Loesung.value(0)) + (luecke == 1 ? 2 : 1);
}
