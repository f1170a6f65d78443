/*
 * Passes the unpacking to a module function, or reports an unreadable archive when that function
 * cannot be had.
 */
#include "help/kern/Archiv_Entpacken.h"

#include "platform/Module.h"

Entpackergebnis Archiv_Entpacken(const QString& archiv, const QString& ziel, const Entpackgrenzen& grenzen) {
  using Entpacken = void(const QString*, const QString*, const Entpackgrenzen*, Entpackergebnis*);
  // The function type must be kept equal to the module's definition by hand.
  auto* entpacken = Modulfunktion_Als<Entpacken>("zendrabel_entpacken", "zendrabel_archiv_entpacken");
  if (!entpacken) return {false, QStringLiteral("Das Archiv ist nicht lesbar.")};
  Entpackergebnis ergebnis;
  entpacken(&archiv, &ziel, &grenzen, &ergebnis);
  return ergebnis;
}
