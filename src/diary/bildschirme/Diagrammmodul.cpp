/*
 * Fetches the chart module's factory function by name and calls it; the type Erzeugen must match
 * the extern "C" function there, because a lookup by name checks no types.
 */
#include "diary/bildschirme/Diagrammmodul.h"

#include "platform/Module.h"

QWidget* Kastenverlauf_Diagramm_Erzeugen(const Kastenverlauf& verlauf, int aufgaben, QWidget* eltern) {
  using Erzeugen = QWidget*(const Kastenverlauf*, int, QWidget*);
  auto* erzeugen = Modulfunktion_Als<Erzeugen>("zendrabel_diagramm", "zendrabel_kastenverlauf_erzeugen");
  return erzeugen ? erzeugen(&verlauf, aufgaben, eltern) : nullptr;
}
