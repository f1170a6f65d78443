/*
 * Compares each tick with whether the choice's text is in the solution list, and combines the
 * results into one verdict.
 */
#include "exercises/kern/MultipleChoice_Pruefung.h"

MultipleChoice_Urteil MultipleChoice_Pruefen(const QStringList& Zuordnungen, const QStringList& Loesung,
                                             const std::vector<bool>& Angekreuzt) {
  MultipleChoice_Urteil urteil;
  for (qsizetype i = 0; i < Zuordnungen.size(); ++i) {
    const bool korrekt = Loesung.contains(Zuordnungen[i], Qt::CaseSensitive);
    const auto stelle = static_cast<std::size_t>(i);
    const bool angekreuzt = stelle < Angekreuzt.size() && Angekreuzt[stelle];
    // Leaving a wrong choice unticked counts as right, so an extra tick fails the task just as a
    // missing one does.
    const bool richtig = angekreuzt == korrekt;
    urteil.Auswahl_Korrekt.push_back(korrekt);
    urteil.Auswahl_Richtig.push_back(richtig);
    urteil.Richtig = urteil.Richtig && richtig;
  }
  return urteil;
}
