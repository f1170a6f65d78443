/*
 * Checks the course of one practice run: which task comes next, what is counted and what is booked
 * for the card box. A run is begun with a list of tasks, then each presentation is fetched, judged
 * and ended in that order until no task is left. The main test plays scripted presentations and
 * compares order, bookings and counters; the others cover quick promotion, the state after logging
 * and a restart in mid-run.
 */
#include <gtest/gtest.h>

#include <string>

#include "practice/kern/Laufstand.h"

namespace {

// What happens during one presentation.
enum class Vorlage {
  Richtig,
  Falsch,
  Unbrauchbar,  // cannot be practised: booked wrong once, leaves the run
  Doppelt,      // right, then a second result that must not count
  Unbeurteilt,  // left before its answer was judged
};

// The counters at the end add up: right, wrong and remaining together give the number of tasks.
struct Lauffall {
  const char* name;
  std::vector<qint64> aufgaben;
  std::vector<Vorlage> vorlagen;    // in the order of presentation
  std::vector<qint64> reihenfolge;  // the tasks presented
  const char* kasten;               // the judged presentations for the card box
  Laufzaehler zaehler;              // N, Rest, R, F at the end
  bool vollstaendig;
};

void PrintTo(const Lauffall& f, std::ostream* os) { *os << f.name; }

class Laufstand_Ablauf : public ::testing::TestWithParam<Lauffall> {};

TEST_P(Laufstand_Ablauf, ReihenfolgeZaehlerUndKasten) {
  const auto& f = GetParam();
  Laufstand stand;
  stand.Beginnen(f.aufgaben);
  std::vector<qint64> reihenfolge;
  std::string kasten;
  std::size_t i = 0;
  while (const auto aufgabe = stand.Naechste_Aufgabe()) {
    // Guards the index below and ends the test if wrong tasks keep coming back without end.
    ASSERT_LT(i, f.vorlagen.size()) << "mehr Vorlagen als erwartet";
    reihenfolge.push_back(*aufgabe);
    switch (f.vorlagen[i++]) {
      case Vorlage::Richtig:
        EXPECT_TRUE(stand.Beurteilen(true));
        break;
      case Vorlage::Falsch:
        EXPECT_TRUE(stand.Beurteilen(false));
        break;
      case Vorlage::Unbrauchbar:
        // The wrong result has to be booked before the task is taken out, and taking it out works
        // only once per presentation.
        EXPECT_TRUE(stand.Beurteilen(false));
        EXPECT_TRUE(stand.Unbrauchbar());
        EXPECT_FALSE(stand.Unbrauchbar());
        break;
      case Vorlage::Doppelt:
        EXPECT_TRUE(stand.Beurteilen(true));
        // The first result stands, so the booking below stays right and the task does not return.
        EXPECT_FALSE(stand.Beurteilen(false));
        break;
      case Vorlage::Unbeurteilt:
        break;
    }
    // Ending a presentation yields a booking only if it was judged. This is also the step after
    // which a wrongly answered task is presented again.
    if (const auto gebucht = stand.Vorlage_Beenden())
      kasten += std::to_string(gebucht->Rowid_A) + (gebucht->richtig ? "+ " : "- ");
    EXPECT_FALSE(stand.Beurteilen(true)) << "nach dem Ende der Vorlage";
  }
  // Catches a run that stops before the script is used up.
  EXPECT_EQ(i, f.vorlagen.size());
  EXPECT_EQ(reihenfolge, f.reihenfolge);
  EXPECT_EQ(kasten, f.kasten);
  const Laufzaehler& z = stand.Zaehler();
  EXPECT_EQ(z.AB_D_AZAufgabenAktiv, f.zaehler.AB_D_AZAufgabenAktiv);
  EXPECT_EQ(z.AB_D_AZUebrig, f.zaehler.AB_D_AZUebrig);
  EXPECT_EQ(z.AB_D_AZRichtig, f.zaehler.AB_D_AZRichtig);
  EXPECT_EQ(z.AB_D_AZFalsch, f.zaehler.AB_D_AZFalsch);
  EXPECT_EQ(stand.Vollstaendig(), f.vollstaendig);
}

using V = Vorlage;
// A task counts once, by its first result. In the case with three wrong answers, task 1 is wrong
// three times and then right, which gives 2 right and 1 wrong out of 3, while the card box gets
// all six presentations. An unjudged task does not come back; it stays in the remaining count and
// keeps the run incomplete.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Laufstand_Ablauf,
    ::testing::Values(
        Lauffall{
            "AlleRichtig", {7, 3, 9}, {V::Richtig, V::Richtig, V::Richtig}, {7, 3, 9}, "7+ 3+ 9+ ", {3, 0, 3, 0}, true},
        Lauffall{"FalscheKommtAmEndeWieder",
                 {1, 2, 3, 4},
                 {V::Richtig, V::Falsch, V::Richtig, V::Richtig, V::Richtig},
                 {1, 2, 3, 4, 2},
                 "1+ 2- 3+ 4+ 2+ ",
                 {4, 0, 3, 1},
                 true},
        Lauffall{"DreimalFalschZaehltEinmal",
                 {1, 2, 3},
                 {V::Falsch, V::Richtig, V::Richtig, V::Falsch, V::Falsch, V::Richtig},
                 {1, 2, 3, 1, 1, 1},
                 "1- 2+ 3+ 1- 1- 1+ ",
                 {3, 0, 2, 1},
                 true},
        Lauffall{"ZweiFalscheInIhrerReihenfolge",
                 {1, 2, 3},
                 {V::Falsch, V::Falsch, V::Richtig, V::Richtig, V::Falsch, V::Richtig},
                 {1, 2, 3, 1, 2, 2},
                 "1- 2- 3+ 1+ 2- 2+ ",
                 {3, 0, 1, 2},
                 true},
        Lauffall{
            "UnbrauchbareKommtNichtWieder", {1, 2}, {V::Unbrauchbar, V::Richtig}, {1, 2}, "1- 2+ ", {2, 0, 1, 1}, true},
        Lauffall{"ZweitesErgebnisZaehltNicht", {1, 2}, {V::Doppelt, V::Richtig}, {1, 2}, "1+ 2+ ", {2, 0, 2, 0}, true},
        Lauffall{
            "UnbeurteiltBleibtUngezaehlt", {1, 2}, {V::Unbeurteilt, V::Richtig}, {1, 2}, "2+ ", {2, 1, 1, 0}, false},
        Lauffall{"OhneAufgaben", {}, {}, {}, "", {0, 0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Task 2 is wrong at first and right on its second try. The run ends with no task left, but the
// one mistake still rules out quick promotion.
TEST(Laufstand, SchnellhochstufungNurOhneFehlerUndWennEingeschaltet) {
  Laufstand stand;
  stand.Beginnen({1, 2});
  for (const bool richtig : {true, false, true}) {
    ASSERT_TRUE(stand.Naechste_Aufgabe());
    stand.Beurteilen(richtig);
    (void)stand.Vorlage_Beenden();
  }
  EXPECT_FALSE(stand.Schnellhochstufung_Moeglich(true));

  // Beginning again clears the earlier mistake, so the same object can now allow it.
  stand.Beginnen({1, 2});
  while (stand.Naechste_Aufgabe()) {
    stand.Beurteilen(true);
    (void)stand.Vorlage_Beenden();
  }
  EXPECT_TRUE(stand.Schnellhochstufung_Moeglich(true));
  EXPECT_FALSE(stand.Schnellhochstufung_Moeglich(false));
}

TEST(Laufstand, NachDemLogeintragZaehltDerLaufNurNochDort) {
  Laufstand stand;
  stand.Beginnen({1, 2, 3});
  for (const bool richtig : {true, false, true, true}) {
    ASSERT_TRUE(stand.Naechste_Aufgabe());
    stand.Beurteilen(richtig);
    (void)stand.Vorlage_Beenden();
  }
  ASSERT_TRUE(stand.Vollstaendig());
  // Logging sets the counters back to the start of a run with the same three tasks, so the results
  // are not counted a second time.
  stand.Geloggt();
  const Laufzaehler& z = stand.Zaehler();
  EXPECT_EQ(z.AB_D_AZAufgabenAktiv, 3);
  EXPECT_EQ(z.AB_D_AZUebrig, 3);
  EXPECT_EQ(z.AB_D_AZRichtig, 0);
  EXPECT_EQ(z.AB_D_AZFalsch, 0);
}

TEST(Laufstand, NeuerLaufBeginntVonVorn) {
  Laufstand stand;
  stand.Beginnen({1, 2});
  ASSERT_EQ(stand.Naechste_Aufgabe(), 1);
  stand.Beurteilen(false);
  // Begins anew while a presentation judged wrong is still open, the moment when old state could
  // leak into the new run.
  stand.Beginnen({5});
  // The presentation of the old run is gone with it: nothing to move, nothing back.
  EXPECT_EQ(stand.Vorlage_Beenden(), std::nullopt);
  EXPECT_EQ(stand.Naechste_Aufgabe(), 5);
  // Task 5 was the only one, and neither it nor task 1 of the old run is queued again.
  EXPECT_EQ(stand.Naechste_Aufgabe(), std::nullopt);
}

}  // namespace
