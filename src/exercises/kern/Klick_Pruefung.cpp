#include "exercises/kern/Klick_Pruefung.h"

QString Klick_Anfuegen(const QString& Antwort, const QString& Stueck) {
  if (!Antwort.isEmpty()) return Antwort + QLatin1Char(' ') + Stueck;
  if (Stueck.isEmpty()) return Stueck;
  // A character outside the BMP is two code units; upper-casing may lengthen it ("ß" -> "SS").
  const qsizetype erstes = Stueck.front().isHighSurrogate() && Stueck.size() > 1 ? 2 : 1;
  return Stueck.left(erstes).toUpper() + Stueck.mid(erstes);
}

bool Klick_Pruefen(const QString& Antwort, const QString& Loesung) {
  return Antwort.toLower().trimmed() == Loesung.toLower().trimmed();
}
