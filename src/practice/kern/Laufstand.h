#pragma once
// The rules of a worksheet run, apart from its screens: the queue of tasks
// (a wrong one comes back at the end until it is answered right), the
// counters of first presentations, which presentation moves its task in the
// card box, and whether the run is logged or may earn the fast promotion.
#include <QtGlobal>
#include <deque>
#include <optional>
#include <vector>

#include "practice/kern/Tagesergebnis.h"

// A presentation whose answer was judged: the task the card box moves.
struct Beurteilte_Vorlage {
  qint64 Rowid_A = 0;
  bool richtig = false;
};

class Laufstand {
public:
  // A new run over these tasks in this order.
  void Beginnen(const std::vector<qint64>& aufgaben);
  // Takes the next task out of the queue and presents it; none when the
  // queue is empty.
  std::optional<qint64> Naechste_Aufgabe();
  // The judged answer of the task presented. Only a presentation's first
  // result counts (false for a later one or outside a presentation); only a
  // task's first presentation in the run counts as right or wrong.
  bool Beurteilen(bool richtig);
  // The task presented cannot be practised: it no longer counts as remaining
  // and does not come back. False when it was marked so already.
  bool Unbrauchbar();
  // Ends the presentation; a wrong answer puts the task back at the end of
  // the queue. The judged task for the card box, none when it was not judged.
  std::optional<Beurteilte_Vorlage> Vorlage_Beenden();

  // The first presentations add up (N = R + F): only such a run is logged.
  bool Vollstaendig() const;
  // Only a run without a wrong first answer may earn the fast promotion.
  bool Schnellhochstufung_Moeglich(bool eingeschaltet) const;
  // The run's log row is written: from now on it counts in today's totals
  // through that row.
  void Geloggt();

  const Laufzaehler& Zaehler() const { return zaehler_; }

private:
  std::deque<qint64> AB_D_Aufgabenliste;
  Laufzaehler zaehler_;
  std::optional<qint64> vorgelegt_;  // the task on screen
  bool AufgabenD_Richtig = false;
  bool beurteilt_ = false;
  bool unbrauchbar_ = false;
};
