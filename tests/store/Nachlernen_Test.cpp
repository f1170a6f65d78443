/*
 * Tests how learnt tasks with many wrong answers are picked for relearning and put back from box 1
 * into box 2. The fixture creates tasks with a chosen box, time of change and error history; the
 * tests then check the candidate list with its statistics text, the relearning of a single task,
 * and the automatic run when the database is opened. That run reads its settings while opening, so
 * tasks and settings must be in the tables before Oeffnen.
 */
#include <gtest/gtest.h>

#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The test clock stands at 2024-12-11 10:15:30.
const QString Elf_Tage_Her = QStringLiteral("2024-11-30 10:00:00");
// Nine and eleven days before the test clock lie on either side of the default waiting time, so
// one is too recent and the other is not.
const QString Neun_Tage_Her = QStringLiteral("2024-12-02 10:00:00");

class Nachlernen : public ::testing::Test {
protected:
  // A task in box `kasten` changed at `zeit` with `fehler` wrong first answers,
  // the last of them on `letzter_fehler`.
  qint64 Aufgabe(int kasten, const QString& zeit, int fehler, const QString& letzter_fehler = Elf_Tage_Her) {
    const qint64 a = t.Aufgabe(blatt, ++lfd, kasten, zeit);
    // Starts at 1 because the last mistake is written separately: with fehler = 3 the entries are
    // dated 2024-10-01, 2024-10-02 and letzter_fehler. The counter is the day of the month, so
    // fehler can be 32 at most.
    for (int i = 1; i < fehler; ++i)
      t.Aufgabeneintrag(a, QStringLiteral("2024-10-%1 09:00:00").arg(i, 2, 10, QLatin1Char('0')), "False");
    if (fehler > 0) t.Aufgabeneintrag(a, letzter_fehler, QStringLiteral("False"));
    // A correct answer older than the mistakes, which must not be counted: a task made with fehler
    // = 4 reports a Fehlversuchszahl of 4.
    t.Aufgabeneintrag(a, QStringLiteral("2024-09-01 09:00:00"), QStringLiteral("True"));
    return a;
  }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  // The initializer uses t, so this member has to be declared after it.
  qint64 blatt = t.Blatt(1);
  int lfd = 0;
};

// More mistakes come first, so the task with 4 leads. The two with 3 are ordered by their last
// mistake, the older one of 2024-11-10 before that of 2024-11-20. Five of the seven tasks are in
// box 1, which gives 71.4%.
TEST_F(Nachlernen, SchwellenUndReihenfolge) {
  const qint64 drei = Aufgabe(1, Elf_Tage_Her, 3, QStringLiteral("2024-11-20 09:00:00"));
  Aufgabe(1, Elf_Tage_Her, 2);   // too few wrong answers
  Aufgabe(1, Neun_Tage_Her, 5);  // changed too recently
  Aufgabe(2, Elf_Tage_Her, 5);   // not learnt
  const qint64 vier = Aufgabe(1, Elf_Tage_Her, 4);
  const qint64 drei_aelter = Aufgabe(1, Elf_Tage_Her, 3, QStringLiteral("2024-11-10 09:00:00"));
  t.Aufgabe(blatt, ++lfd);  // never answered
  auto db = t.Oeffnen();
  const auto stand = db->Statistik_Nachlernen_bestimmen();
  ASSERT_TRUE(stand);
  const auto& kandidaten = stand->Kandidaten;
  std::vector<qint64> reihenfolge;
  for (const auto& k : kandidaten) reihenfolge.push_back(k.Rowid_A);
  EXPECT_EQ(reihenfolge, (std::vector<qint64>{vier, drei_aelter, drei}));
  EXPECT_EQ(kandidaten[0].Fehlversuchszahl, 4);
  EXPECT_EQ(kandidaten[2].LetzterFehler, QStringLiteral("2024-11-20 09:00:00"));
  EXPECT_EQ(stand->Statistik_Nachlernen, QStringLiteral("   Zahl der erfassten Aufgaben: 7\n"
                                                        "   Zahl der Aufgaben in Kasten 1: 5  (71.4%)\n"
                                                        "   Zahl der Aufgaben in Übung: 1  (14.3%)\n"
                                                        "   Zahl der ungeübten Aufgaben: 1  (14.3%)\n"
                                                        "\n"
                                                        "   Zahl der nachlernbaren Aufgaben: 3\n"
                                                        "\n\n"));

  // The thresholds are settings.
  Einstellungen_Dict().Text_Setzen(QStringLiteral("nachlernen_fehlversuche"), QStringLiteral("1"));
  // The new thresholds apply at the next call without reopening. With 1 mistake and 8 days, the
  // task with two mistakes and the one changed nine days ago join the three, making 5; box 2 and
  // the unanswered task stay out.
  Einstellungen_Dict().Ganzzahl_Setzen(QStringLiteral("nachlernen_wartetage"), 8);
  EXPECT_EQ(db->Statistik_Nachlernen_bestimmen()->Kandidaten.size(), 5u);
}

// With a total of zero there is nothing to divide by, so the percentages are left out.
TEST_F(Nachlernen, TextOhneAufgabenOhneAnteile) {
  auto db = t.Oeffnen();
  EXPECT_EQ(db->Statistik_Nachlernen_bestimmen()->Statistik_Nachlernen,
            QStringLiteral("   Zahl der erfassten Aufgaben: 0\n"
                           "   Zahl der Aufgaben in Kasten 1: 0\n"
                           "   Zahl der Aufgaben in Übung: 0\n"
                           "   Zahl der ungeübten Aufgaben: 0\n"
                           "\n"
                           "   Zahl der nachlernbaren Aufgaben: 0\n"
                           "\n\n"));
}

// The task keeps its old time of change when it moves to box 2; the current time appears in the
// log entry alone.
TEST_F(Nachlernen, AufgabeNachlernenSetztInKastenZweiUndSchreibtLog) {
  const qint64 a = Aufgabe(1, Elf_Tage_Her, 3);
  auto db = t.Oeffnen();
  ASSERT_TRUE(db->Aufgabe_nachlernen(a));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), a), QStringLiteral("2 ") + Elf_Tage_Her);
  EXPECT_EQ(Zeilen(db->con(), "SELECT Zeitpunkt, Inhalt FROM LogAufgaben WHERE Inhalt = 'Nachgelernt'"),
            (std::vector<QStringList>{{"2024-12-11 10:15:30", "Nachgelernt"}}));
}

// The limit is text because it is written to the settings table as such. The number of tasks moved
// is the smaller of kandidaten and hoechstens.
struct Startfall {
  int kandidaten;
  const char* hoechstens;
  int gesetzt;
  const char* meldung;
};

class Nachlernen_Beim_Start : public Nachlernen, public ::testing::WithParamInterface<Startfall> {};

TEST_P(Nachlernen_Beim_Start, SetztDieErstenZurueckUndMeldet) {
  const auto& f = GetParam();
  t.Einstellung(QStringLiteral("schwere_nachtrainieren"), QStringLiteral("True"));
  t.Einstellung(QStringLiteral("nachlernen_aufgaben_bei_start"), QString::fromLatin1(f.hoechstens));
  std::vector<qint64> aufgaben;
  // More wrong answers first: the candidate order is the creation order.
  for (int i = 0; i < f.kandidaten; ++i) aufgaben.push_back(Aufgabe(1, Elf_Tage_Her, 20 - i));
  // Opening alone triggers the relearning and its single message; no other command is called.
  auto db = t.Oeffnen();
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, "Hinweis", QString::fromUtf8(f.meldung)}}));
  // The helper returns the box, a space and the time, so the first character is the box.
  // Candidates beyond the limit must still be in box 1.
  for (int i = 0; i < f.kandidaten; ++i)
    EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgaben[i]).left(1),
              i < f.gesetzt ? QStringLiteral("2") : QStringLiteral("1"));
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben WHERE Inhalt = 'Nachgelernt'"),
            QString::number(f.gesetzt));
}

// Covers more candidates than the limit (7 against 4), exactly as many, and none, where a
// different message appears.
INSTANTIATE_TEST_SUITE_P(Faelle, Nachlernen_Beim_Start,
                         ::testing::Values(Startfall{7, "4", 4, "Es wurden 4 Aufgaben zum Nachlernen eingestellt."},
                                           Startfall{1, "1", 1, "Es wurden 1 Aufgaben zum Nachlernen eingestellt."},
                                           Startfall{0, "1", 0,
                                                     "Es sind keine Aufgaben zum Nachlernen mehr vorhanden."}));

}  // namespace
