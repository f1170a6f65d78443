/*
 * Keeps the queue, counters and flags of one run. A presentation goes from Naechste_Aufgabe
 * through Beurteilen to Vorlage_Beenden, the only place where a task returns to the queue. While
 * vorgelegt_ is empty, answers and marks are refused.
 */
#include "practice/kern/Laufstand.h"

#include <utility>

void Laufstand::Beginnen(const std::vector<qint64>& aufgaben) {
  AB_D_Aufgabenliste.assign(aufgaben.begin(), aufgaben.end());
  const int anzahl = static_cast<int>(aufgaben.size());
  zaehler_ = {anzahl, anzahl, 0, 0};
  vorgelegt_.reset();
}

std::optional<qint64> Laufstand::Naechste_Aufgabe() {
  if (AB_D_Aufgabenliste.empty()) return std::nullopt;
  vorgelegt_ = AB_D_Aufgabenliste.front();
  AB_D_Aufgabenliste.pop_front();
  beurteilt_ = false;
  unbrauchbar_ = false;
  return vorgelegt_;
}

bool Laufstand::Beurteilen(bool richtig) {
  if (!vorgelegt_ || beurteilt_) return false;
  beurteilt_ = true;
  AufgabenD_Richtig = richtig;
  // Every task is presented once before any comes back, so the first N
  // results are the first presentations.
  const bool erste_vorlage = zaehler_.AB_D_AZRichtig + zaehler_.AB_D_AZFalsch < zaehler_.AB_D_AZAufgabenAktiv;
  // With 3 tasks, the first one wrong and the others right, the counters reach 2 + 1 = 3. The
  // repeat is then no first presentation: answered right, it only lowers AB_D_AZUebrig.
  if (richtig) {
    --zaehler_.AB_D_AZUebrig;
    if (erste_vorlage) ++zaehler_.AB_D_AZRichtig;
  } else if (erste_vorlage) {
    ++zaehler_.AB_D_AZFalsch;
  }
  return true;
}

bool Laufstand::Unbrauchbar() {
  // The exchange tests and sets the mark in one step, so a second call cannot lower the remaining
  // count again.
  if (!vorgelegt_ || std::exchange(unbrauchbar_, true)) return false;
  --zaehler_.AB_D_AZUebrig;
  return true;
}

std::optional<Beurteilte_Vorlage> Laufstand::Vorlage_Beenden() {
  const std::optional<qint64> aufgabe = std::exchange(vorgelegt_, std::nullopt);
  if (!aufgabe || !beurteilt_) return std::nullopt;
  if (!AufgabenD_Richtig && !unbrauchbar_) AB_D_Aufgabenliste.push_back(*aufgabe);
  return Beurteilte_Vorlage{*aufgabe, AufgabenD_Richtig};
}

bool Laufstand::Vollstaendig() const {
  return zaehler_.AB_D_AZAufgabenAktiv == zaehler_.AB_D_AZRichtig + zaehler_.AB_D_AZFalsch;
}

bool Laufstand::Schnellhochstufung_Moeglich(bool eingeschaltet) const {
  return eingeschaltet && zaehler_.AB_D_AZFalsch == 0;
}

void Laufstand::Geloggt() {
  zaehler_.AB_D_AZFalsch = 0;
  zaehler_.AB_D_AZRichtig = 0;
  // Active minus remaining is now 0, so Ergebnisse_heute_Text2 does not add the logged run a
  // second time.
  zaehler_.AB_D_AZUebrig = zaehler_.AB_D_AZAufgabenAktiv;
}
