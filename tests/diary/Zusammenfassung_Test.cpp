/*
 * Checks the totals table of the diary from the inside out: first the rounding of a percentage,
 * then the text cell that joins a count with its percentage, then the rows built from a filled
 * Tagebuch. The row test relies on the cell format that the second test pins down, so a wrong
 * rounding or padding shows up there as well.
 */
#include <gtest/gtest.h>

#include "diary/kern/Zusammenfassung.h"

namespace {

// Halves go to the even neighbour: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38, 1/200 is
// 0.5 and gives 0.
TEST(Zusammenfassung, ProzentHalbeZurGeradenZahl) {
  const struct {
    qint64 teil, ganzes, prozent;
  } faelle[] = {{1, 8, 12},
                {3, 8, 38},
                {12, 150, 8},
                {0, 7, 0},
                {1, 200, 0},
                {3, 200, 2},
                {7, 7, 100},
                {2, 3, 67},
                // a hundred times a 64-bit sum does not fit 64 bits
                {9223372036854775807, 9223372036854775807, 100},
                {4611686018427387904, 9223372036854775807, 50}};
  for (const auto& f : faelle) EXPECT_EQ(Prozent_Gerundet(f.teil, f.ganzes), f.prozent) << f.teil << "/" << f.ganzes;
}

TEST(Zusammenfassung, FalschSpalte) {
  // The count is padded to five places and the percentage to two; longer numbers widen the cell
  // instead of being cut.
  EXPECT_EQ(Falsch_Spalte(12, 150), QStringLiteral("   12 ( 8%)"));
  EXPECT_EQ(Falsch_Spalte(0, 2), QStringLiteral("    0 ( 0%)"));
  EXPECT_EQ(Falsch_Spalte(123456, 123456), QStringLiteral("123456 (100%)"));
  EXPECT_EQ(Falsch_Spalte(1000000000, 4000000000), QStringLiteral("1000000000 (25%)"));
}

// Rows stop at the first one without tasks.
TEST(Zusammenfassung, AbbruchBeiNullAufgaben) {
  Tagebuch tb;
  tb.Summen_Vorhanden = true;
  tb.Ergebnisse_alle_Zeit_Gesamt = QStringLiteral("01:00:00");
  tb.Ergebnisse_alle_Zeit_7d = QStringLiteral("00:10:00");
  tb.Ergebnisse_alle_Zeit_7d_av = QStringLiteral("00:01:25");
  EXPECT_TRUE(Zusammenfassung_Zeilen(tb).empty());

  tb.Ergebnisse_alle_Aufgaben_Gesamt = 150;
  tb.Ergebnisse_alle_Aufgaben_richtig_Gesamt = 138;
  tb.Ergebnisse_alle_Aufgaben_falsch_Gesamt = 12;
  EXPECT_EQ(Zusammenfassung_Zeilen(tb),
            (std::vector<QStringList>{{"Gesamt", "150", "138", "   12 ( 8%)", "01:00:00"}}));

  tb.Ergebnisse_alle_Aufgaben_7d = 6;  // fewer than seven: no average row
  tb.Ergebnisse_alle_Aufgaben_richtig_7d = 5;
  tb.Ergebnisse_alle_Aufgaben_falsch_7d = 1;
  EXPECT_EQ(Zusammenfassung_Zeilen(tb).size(), 2u);

  tb.Ergebnisse_alle_Aufgaben_7d = 20;
  tb.Ergebnisse_alle_Aufgaben_richtig_7d = 17;
  tb.Ergebnisse_alle_Aufgaben_falsch_7d = 3;
  // The average of wrong tasks is not set here, which is why the last row expects 0 of 2.
  tb.Ergebnisse_alle_Aufgaben_7d_av = 2;
  tb.Ergebnisse_alle_Aufgaben_richtig_7d_av = 2;
  EXPECT_EQ(Zusammenfassung_Zeilen(tb),
            (std::vector<QStringList>{{"Gesamt", "150", "138", "   12 ( 8%)", "01:00:00"},
                                      {"Letzte 7 Tage", "20", "17", "    3 (15%)", "00:10:00"},
                                      {"Durchschnitt letzte 7 Tage", "2", "2", "    0 ( 0%)", "00:01:25"}}));

  tb.Summen_Vorhanden = false;  // an empty log has no totals at all
  EXPECT_TRUE(Zusammenfassung_Zeilen(tb).empty());
}

}  // namespace
