/*
 * Ties the kind names to factories, so a fresh runner is made per call and no answer or widget
 * pointer carries over from an earlier task.
 */
#include "exercises/Grammatikrunner.h"

#include "practice/Aufgabenblatt_Lauf.h"
#include "exercises/Einsetzuebung_Runner.h"
#include "exercises/Klickuebung_Runner.h"
#include "exercises/MultipleChoice_Runner.h"
#include "exercises/Zuordnungsuebung_Runner.h"

void Grammatikrunner_Registrieren(Aufgabenblatt_Lauf& lauf) {
  // The name is the lookup key and has to match the kind's spelling exactly, umlaut included.
  lauf.Runner_Registrieren(QStringLiteral("Einsetzübung"), [] { return std::make_unique<Einsetzuebung_Runner>(); });
  lauf.Runner_Registrieren(QStringLiteral("Zuordnungsübung"),
                           [] { return std::make_unique<Zuordnungsuebung_Runner>(); });
  lauf.Runner_Registrieren(QStringLiteral("Multiple Choice"), [] { return std::make_unique<MultipleChoice_Runner>(); });
  lauf.Runner_Registrieren(QStringLiteral("Klickübung"), [] { return std::make_unique<Klickuebung_Runner>(); });
}
