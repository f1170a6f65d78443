/*
 * Checks how an answer or a quick promotion moves a task between the boxes 1 to 5. Each case gives
 * the old box, the time of the last answer, the occasion and the current time, and expects either
 * no change or a new box with or without a new time.
 */
#include <gtest/gtest.h>

#include "practice/kern/Kastenwechsel.h"

namespace {

const char* const Jetzt = "2024-12-11 10:15:30";

struct Wechselfall {
  const char* name;
  int kasten;
  const char* zeit;  // "" = never answered
  Kastenanlass anlass;
  std::optional<int> neuer_kasten;  // none: the task stays as it is
  bool zeit_neu;                    // the time becomes now
  // Only the cases around midnight need their own current time.
  const char* jetzt = Jetzt;
};

void PrintTo(const Wechselfall& f, std::ostream* os) { *os << f.name; }

class Kastenwechsel_Regel : public ::testing::TestWithParam<Wechselfall> {};

TEST_P(Kastenwechsel_Regel, NeuerKasten) {
  const auto& f = GetParam();
  const QString jetzt = QString::fromLatin1(f.jetzt);
  const auto neu = Kastenwechsel(Kastenstand{f.kasten, QString::fromLatin1(f.zeit)}, f.anlass, jetzt);
  // Compared first, so that the values below are read only when both sides have one.
  ASSERT_EQ(neu.has_value(), f.neuer_kasten.has_value());
  if (!neu) return;
  EXPECT_EQ(neu->KK, *f.neuer_kasten);
  // No time in the result means that the task keeps its old one, as after a quick promotion.
  EXPECT_EQ(neu->Zeitpunkt, f.zeit_neu ? std::optional(jetzt) : std::nullopt);
}

using A = Kastenanlass;
// The calendar day counts, not the hours passed: from 23:59:59 to 00:00:00 is a new day after one
// second, while 00:00:01 to 23:59:59 is still the same day.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Kastenwechsel_Regel,
    ::testing::Values(
        Wechselfall{"ErsteAntwortRichtig", 3, "", A::Richtig, 2, true},
        Wechselfall{"ErsteAntwortFalsch", 3, "", A::Falsch, 5, true},
        Wechselfall{"SpaeterTagRichtigEinenKastenTiefer", 4, "2024-12-10 22:00:00", A::Richtig, 3, true},
        Wechselfall{"Kasten1BleibtKasten1", 1, "2024-12-01 08:00:00", A::Richtig, 1, true},
        Wechselfall{"SpaeterTagFalschNachKasten5", 1, "2024-12-01 08:00:00", A::Falsch, 5, true},
        Wechselfall{"Kasten5Richtig", 5, "2024-11-30 08:00:00", A::Richtig, 4, true},
        Wechselfall{"HeuteSchonRichtig", 2, "2024-12-11 08:00:00", A::Richtig, std::nullopt, false},
        Wechselfall{"HeuteSchonFalsch", 2, "2024-12-11 08:00:00", A::Falsch, std::nullopt, false},
        Wechselfall{"KurzNachMitternachtIstHeute", 5, "2024-12-11 00:00:01", A::Richtig, std::nullopt, false,
                    "2024-12-11 23:59:59"},
        Wechselfall{"KurzVorMitternachtIstGestern", 3, "2024-12-10 23:59:59", A::Richtig, 2, true,
                    "2024-12-11 00:00:00"},
        Wechselfall{"SchnellhochstufungBehaeltZeit", 2, "2024-12-11 08:00:00", A::Schnellhochstufung, 1, false},
        Wechselfall{"SchnellhochstufungAusKasten5", 5, "2024-12-10 08:00:00", A::Schnellhochstufung, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
