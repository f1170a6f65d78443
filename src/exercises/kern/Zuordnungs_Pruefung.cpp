/*
 * Compares the trimmed drop-down text with the one solution and measures the longest option.
 */
#include "exercises/kern/Zuordnungs_Pruefung.h"

#include <algorithm>

#include "exercises/kern/Einsetz_Pruefung.h"

std::optional<Zuordnungs_Ergebnis> Zuordnungsuebung_Pruefen(const QString& Loesung, const QString& text) {
  // Tested before trimming: afterwards, blanks alone would give nullopt too.
  if (text.isEmpty()) return std::nullopt;
  const QString antwort = text.trimmed();
  return Zuordnungs_Ergebnis{antwort, antwort == Loesung};
}

int Auswahlbreite(const QStringList& Zuordnungen) {
  int laengste = 0;
  for (const QString& option : Zuordnungen) laengste = std::max(laengste, Zeichenzahl(option));
  return laengste + 5;
}
