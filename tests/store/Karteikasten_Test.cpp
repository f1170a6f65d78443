/*
 * Checks how answers move tasks through card boxes 1 to 5 and how a day's runs are logged, parsed
 * and summed. Rows are planted through Testdatenbank, t.Oeffnen() then yields the store under
 * test, and results are read back by queries on its connection. What counts as today comes from
 * the clock in Test_Plattform, so the time constants below have to agree with it. The run text,
 * tasks, right, wrong and time joined by hyphens, links the log entries to the daily totals and
 * the result line. The last suite covers the conditions for raising a whole sheet to box 1 at
 * once.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "platform/Beobachtbar.h"
#include "practice/kern/Kastenwechsel.h"
#include "practice/kern/Tagesergebnis.h"
#include "store/Datenbank.h"
#include "store/Laufergebnis.h"
#include "support/Log_Mitschnitt.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The test clock stands at 2024-12-11 10:15:30.
const QString Jetzt = QStringLiteral("2024-12-11 10:15:30");
// The same calendar day as Jetzt, two and a quarter hours earlier.
const QString Heute_Frueh = QStringLiteral("2024-12-11 08:00:00");
// Just over twelve hours before Jetzt, but on another date. A rule that waited 24 hours would
// treat it differently from one that compares calendar days.
const QString Gestern = QStringLiteral("2024-12-10 22:00:00");

// Members are built in this order and destroyed in reverse, so the test database comes after the
// folder and platform and goes before them.
class Karteikasten : public ::testing::Test {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
};

// One answer to one task. danach holds box and time in the form Kasten_Und_Zeit() returns, so both
// are compared together.
struct Uebergang {
  int kasten;
  const char* zeit;  // "" = never answered
  bool richtig;
  const char* danach;
};

// On a new day a right answer moves one box down, 4 to 3, and stays in box 1 once there, while a
// wrong one goes to box 5 from anywhere. If the task was already answered today, box and time both
// stay, whatever the answer.
TEST_F(Karteikasten, UebergaengeNachKalendertag) {
  const std::vector<Uebergang> faelle = {
      {3, "", true, "2 2024-12-11 10:15:30"},
      {3, "", false, "5 2024-12-11 10:15:30"},
      {4, "2024-12-10 22:00:00", true, "3 2024-12-11 10:15:30"},
      {1, "2024-12-01 08:00:00", true, "1 2024-12-11 10:15:30"},
      {1, "2024-12-01 08:00:00", false, "5 2024-12-11 10:15:30"},
      {2, "2024-12-11 08:00:00", true, "2 2024-12-11 08:00:00"},
      {5, "2024-12-11 00:00:01", true, "5 2024-12-11 00:00:01"},
      {2, "2024-12-11 08:00:00", false, "2 2024-12-11 08:00:00"},
  };
  const qint64 blatt = t.Blatt(1);
  std::vector<qint64> aufgaben;
  for (std::size_t i = 0; i < faelle.size(); ++i)
    aufgaben.push_back(
        t.Aufgabe(blatt, static_cast<int>(i) + 1, faelle[i].kasten, QString::fromLatin1(faelle[i].zeit)));
  // Opened after the rows are planted, so the store meets them as existing data.
  auto db = t.Oeffnen();
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    // Each case has a task of its own, so the order of the answers does not matter.
    ASSERT_TRUE(KK_Updaten(*db, aufgaben[i], faelle[i].richtig));
    EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgaben[i]), QString::fromLatin1(faelle[i].danach)) << "Fall " << i;
  }
}

struct Beschaedigte_Zeile {
  // A QVariant because the column can hold NULL, a number outside 1 to 5, or text, and all three
  // occur below.
  QVariant kasten;  // invalid: KK is NULL
  const char* zeit;
  bool richtig;
  const char* danach;
  // Just the middle part; the prefix and the task's rowid are added when the expected line is put
  // together.
  const char* gelesen;  // the log line's detail at the opening
  bool zeit_als_blob = false;
};

// A row edited by hand moves from the nearest sound box, never straight to box 1.
TEST_F(Karteikasten, BeschaedigteZeileGiltAlsNaechsterGesunderKasten) {
  // A missing box, one below 1 or a text counts as box 3, and one above 5 as box 5. So 9 answered
  // rightly moves from 5 to 4, and 0 from 3 to 2. The fourth case was answered today and stays
  // NULL: a row is corrected when it moves, not when it is read.
  const std::vector<Beschaedigte_Zeile> faelle = {
      {QVariant(), "2024-12-10 22:00:00", true, "2 2024-12-11 10:15:30", "KK fehlt, als Kasten 3"},
      {QVariant(), "2024-12-10 22:00:00", false, "5 2024-12-11 10:15:30", "KK fehlt, als Kasten 3"},
      {QVariant(), "", true, "2 2024-12-11 10:15:30", "KK fehlt, als Kasten 3"},
      {QVariant(), "2024-12-11 08:00:00", true, "NULL 2024-12-11 08:00:00", "KK fehlt, als Kasten 3"},
      {9, "2024-12-10 22:00:00", true, "4 2024-12-11 10:15:30", "KK ungültig: 9, als Kasten 5"},
      {0, "2024-12-10 22:00:00", true, "2 2024-12-11 10:15:30", "KK ungültig: 0, als Kasten 3"},
      {-2, "2024-12-10 22:00:00", false, "5 2024-12-11 10:15:30", "KK ungültig: -2, als Kasten 3"},
      {QStringLiteral("eins"), "2024-12-10 22:00:00", true, "2 2024-12-11 10:15:30",
       "KK ungültig: 'eins', als Kasten 3"},
      // A time that is no text: answered, on no day of its own.
      {4, "x", true, "3 2024-12-11 10:15:30", "Zeitpunkt ungültig: X'78', als beantwortet ohne Datum", true},
  };
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 100, 4, Gestern);  // a sound row is not named
  std::vector<qint64> aufgaben;
  QStringList erwartet;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    aufgaben.push_back(
        t.Aufgabe(blatt, static_cast<int>(i) + 1, faelle[i].kasten, QString::fromLatin1(faelle[i].zeit)));
    // The cast keeps the bytes and changes the storage type, so the text x becomes the blob X'78'
    // that the log line quotes.
    if (faelle[i].zeit_als_blob)
      t.con().exec("UPDATE Karteikasten SET Zeitpunkt = CAST(Zeitpunkt AS BLOB) WHERE Rowid_A = " +
                   std::to_string(aufgaben.back()));
    erwartet << QStringLiteral("Karteikasten - ") + QString::fromUtf8(faelle[i].gelesen) +
                    QStringLiteral(" gelesen, Rowid_A: ") + QString::number(aufgaben.back());
  }
  std::unique_ptr<Datenbank> db;
  {
    // Captures during the opening alone. The whole list is compared in insertion order, so a line
    // about the sound task would fail as well.
    Log_Mitschnitt log;
    db = t.Oeffnen();
    EXPECT_EQ(log.Zeilen(QStringLiteral("Karteikasten - ")), erwartet);
  }
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    ASSERT_TRUE(KK_Updaten(*db, aufgaben[i], faelle[i].richtig));
    EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgaben[i]), QString::fromLatin1(faelle[i].danach)) << "Fall " << i;
  }
}

// A task without box or time starts like box 3: the first right answer gives 2, the second on the
// same day changes nothing, and box 1 needs another date.
TEST_F(Karteikasten, NeueAufgabeBrauchtZweiTage) {
  const qint64 aufgabe = t.Aufgabe(t.Blatt(1), 1);
  auto db = t.Oeffnen();
  ASSERT_TRUE(KK_Updaten(*db, aufgabe, true));
  ASSERT_TRUE(KK_Updaten(*db, aufgabe, true));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgabe), QStringLiteral("2 2024-12-11 10:15:30"));
  // In seconds: one full day, which leads to the same time of day on 12 December.
  p.uhr.vorstellen(24 * 3600);
  ASSERT_TRUE(KK_Updaten(*db, aufgabe, true));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgabe), QStringLiteral("1 2024-12-12 10:15:30"));
}

// The first entry of a day stands. False at 10:15 is kept although True follows at 11:00, and the
// next date gets its own row. The day is taken from the time passed in, as the clock is not moved
// here.
TEST_F(Karteikasten, AufgabenlogEineZeileJeTag) {
  const qint64 blatt = t.Blatt(1);
  const qint64 aufgabe = t.Aufgabe(blatt, 1);
  const qint64 nachgelernt = t.Aufgabe(blatt, 2, 2, QStringLiteral("2024-11-01 08:00:00"));
  // A re-learning entry occupies the day's row just like an answer does.
  t.Aufgabeneintrag(nachgelernt, Heute_Frueh, QStringLiteral("Nachgelernt"));
  auto db = t.Oeffnen();
  ASSERT_TRUE(db->Logeintrag_A(aufgabe, Jetzt, QStringLiteral("False")));
  ASSERT_TRUE(db->Logeintrag_A(aufgabe, QStringLiteral("2024-12-11 11:00:00"), QStringLiteral("True")));
  ASSERT_TRUE(db->Logeintrag_A(aufgabe, QStringLiteral("2024-12-12 09:00:00"), QStringLiteral("True")));
  // Set back this morning: its answer today writes no row, but its box moves.
  ASSERT_TRUE(db->Logeintrag_A(nachgelernt, Jetzt, QStringLiteral("True")));
  // The box depends on the time in its own row, here from November, and not on the log. That is
  // why it moves from 2 to 1 although no log row was written.
  ASSERT_TRUE(KK_Updaten(*db, nachgelernt, true));
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_A, Zeitpunkt, Inhalt FROM LogAufgaben ORDER BY rowid"),
            (std::vector<QStringList>{{QString::number(nachgelernt), Heute_Frueh, "Nachgelernt"},
                                      {QString::number(aufgabe), Jetzt, "False"},
                                      {QString::number(aufgabe), "2024-12-12 09:00:00", "True"}}));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), nachgelernt), QStringLiteral("1 2024-12-11 10:15:30"));
}

TEST_F(Karteikasten, LaufeintragSchreibtZeile) {
  const qint64 blatt = t.Blatt(1);
  auto db = t.Oeffnen();
  // A run belongs to a sheet and not to a single task, so the missing task id must arrive as NULL.
  ASSERT_TRUE(db->Logeintrag_AB(blatt, std::nullopt, Jetzt, QStringLiteral("12-9-3-07:05")));
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_AB, Rowid_A, Zeitpunkt, Inhalt FROM Log"),
            (std::vector<QStringList>{{QString::number(blatt), "NULL", Jetzt, "12-9-3-07:05"}}));
}

// Today's two readable runs add up: 10 + 6 tasks, 8 + 6 right, 2 + 0 wrong, 5:40 + 4:35 = 10:15.
// Yesterday's run is left out, and the entry that does not parse is skipped without spoiling the
// sum.
TEST_F(Karteikasten, ErgebnisseHeute) {
  const qint64 blatt = t.Blatt(1);
  t.Laufeintrag(blatt, Heute_Frueh, QStringLiteral("10-8-2-05:40"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-11 09:30:00"), QStringLiteral("6-6-0-04:35"));
  t.Laufeintrag(blatt, Gestern, QStringLiteral("20-20-0-30:00"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-11 09:40:00"), QStringLiteral("von Hand geändert"));
  auto db = t.Oeffnen();
  const auto heute = db->Ergebnisse_heute();
  ASSERT_TRUE(heute);
  EXPECT_EQ(heute->ER_heute_AZAufg, 16);
  EXPECT_EQ(heute->ER_heute_AZrichtig, 14);
  EXPECT_EQ(heute->ER_heute_AZfalsch, 2);
  EXPECT_EQ(heute->ER_heute_Zeit, QStringLiteral("10:15"));
  // The bar starts with text from elsewhere. Only the part from Heute: on is replaced, and the
  // sheet count in front has to survive.
  Beobachtbarer_Text ergebnisbar(QStringLiteral("Aufgabenblätter: 12   Heute: alt"));
  Ergebnisse_heute_Anzeigen(*db, Laufzaehler{}, ergebnisbar);
  EXPECT_EQ(ergebnisbar.wert(),
            QStringLiteral("Aufgabenblätter: 12   Heute: Gesamt: 16  Richtig: 14  Falsch: 2  Zeit: 10:15"));

  // A run under way adds its counters; the time counts logged runs only.
  EXPECT_EQ(Ergebnisse_heute_Text2(*heute, Laufzaehler{5, 3, 1, 1}),
            QStringLiteral("Heute: Gesamt: 18  Richtig: 15  Falsch: 3  Zeit: 10:15"));
}

// Sums in 64 bits: fields beyond 32 bits are read and summed; a sum beyond
// 64 bits stops at the largest number.
TEST(Ergebnisse_Zeit, MinutenZweistelligMitLeerzeichen) {
  // The value at which totals stop growing, shared by the tables and checks below.
  constexpr qint64 Groesste = std::numeric_limits<qint64>::max();
  // Seconds carry into minutes and minutes are not turned into hours: 59:40 + 0:30 = 60:10. With
  // 2147483647 + 59 = 2147483706 seconds the result is 35791395 minutes and 6 seconds. Minutes
  // below ten are padded with a space and not with a zero.
  const struct {
    std::vector<const char*> laeufe;
    const char* zeit;
    std::array<qint64, 3> summen;  // N, R, F
  } faelle[] = {
      {{"1-1-0-05:07"}, " 5:07", {1, 1, 0}},
      {{"1-1-0-59:40", "1-1-0-00:30"}, "60:10", {2, 2, 0}},
      {{"1-1-0-120:00", "1-1-0-05:07"}, "125:07", {2, 2, 0}},
      {{}, " 0:00", {0, 0, 0}},
      {{"2000000000-2000000000-0-00:00", "2000000000-1999999999-1-00:00"}, " 0:00", {4000000000, 3999999999, 1}},
      {{"1-1-0-00:2147483647", "1-1-0-00:59"}, "35791395:06", {2, 2, 0}},
      {{"3000000000-0-3000000000-40000000000:00"}, "40000000000:00", {3000000000, 0, 3000000000}},
      {{"9223372036854775807-0-0-9223372036854775807:59", "1-0-0-00:01"}, "9223372036854775807:00", {Groesste, 0, 0}},
  };
  for (const auto& f : faelle) {
    // Built inside the loop, in the fixtures' order, so that each case sums over a fresh database
    // and not over the runs of the case before.
    Test_Ordner ordner;
    Test_Plattform p;
    Testdatenbank t;
    const qint64 blatt = t.Blatt(1);
    for (const char* lauf : f.laeufe) t.Laufeintrag(blatt, Heute_Frueh, QString::fromLatin1(lauf));
    auto db = t.Oeffnen();
    const auto heute = db->Ergebnisse_heute();
    ASSERT_TRUE(heute);
    EXPECT_EQ(heute->ER_heute_Zeit, QString::fromLatin1(f.zeit));
    EXPECT_EQ((std::array<qint64, 3>{heute->ER_heute_AZAufg, heute->ER_heute_AZrichtig, heute->ER_heute_AZfalsch}),
              f.summen)
        << f.zeit;
  }
  // The run under way adds to a sum held at the largest number without wrapping.
  Ergebnisse_Heute voll;
  // Filled in by hand, without a database. The fields left alone count as zero, and the time
  // prints as 0:00.
  voll.ER_heute_AZAufg = Groesste;
  voll.ER_heute_AZrichtig = Groesste - 1;
  // The third and fourth counters are added as right and wrong and their sum as the total; 5 and 3
  // do not enter. Right would be the largest number minus 1 plus 2, so it stops at the limit, as
  // does the total.
  EXPECT_EQ(Ergebnisse_heute_Text2(voll, Laufzaehler{5, 3, 2, 1}),
            QStringLiteral("Heute: Gesamt: 9223372036854775807  Richtig: 9223372036854775807  Falsch: 1  Zeit:  0:00"));
}

TEST(Laufergebnis, LesenUndSchreiben) {
  EXPECT_EQ(Laufergebnis_Text({12, 9, 3, 7, 5}), QStringLiteral("12-9-3-07:05"));
  // With three parts in the time, the last two are minutes and seconds.
  const auto gelesen = Laufergebnis_Lesen(QStringLiteral("12-9-3-1:07:05"));  // hours are dropped when written
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(gelesen->Minuten, 7);
  EXPECT_EQ(gelesen->Sekunden, 5);
  // Fields beyond 32 bits are read; one beyond 64 bits makes the run unreadable.
  const auto gross = Laufergebnis_Lesen(QStringLiteral("2147483648-0-9223372036854775807-4294967296:59"));
  ASSERT_TRUE(gross);
  EXPECT_EQ((std::array<qint64, 5>{gross->Aufgaben, gross->Richtig, gross->Falsch, gross->Minuten, gross->Sekunden}),
            (std::array<qint64, 5>{2147483648, 0, 9223372036854775807, 4294967296, 59}));
  // Missing parts, letters, an empty text, a negative number and a value one above the 64-bit
  // limit each reject the whole run. No partial result is returned.
  for (const char* kaputt : {"", "12-9-3", "12-9-3-0705", "a-9-3-07:05", "12-9-3-07:xx", "12--9-3-07:05",
                             "-1-0-0-00:10", "9223372036854775808-0-0-00:10", "1-1-0-00:18446744073709551616"})
    EXPECT_FALSE(Laufergebnis_Lesen(QString::fromLatin1(kaputt))) << kaputt;
}

// Each flag plants one obstacle to the promotion, so a failing case names the condition concerned.
struct Hochstufungsfall {
  const char* name;
  bool false_im_log;
  bool frueherer_lauf;
  bool eine_unbearbeitet;
  bool erwartet;
};

void PrintTo(const Hochstufungsfall& f, std::ostream* os) { *os << f.name; }

class Schnellhochstufung : public Karteikasten, public ::testing::WithParamInterface<Hochstufungsfall> {};

TEST_P(Schnellhochstufung, Bedingungen) {
  const auto& f = GetParam();
  const qint64 blatt = t.Blatt(1);
  const qint64 anderes = t.Blatt(2);
  std::vector<qint64> aufgaben;
  // All five tasks start in box 2, answered today. In one case the fifth gets no time and so
  // counts as not yet worked on.
  for (int i = 1; i <= 5; ++i)
    aufgaben.push_back(t.Aufgabe(blatt, i, 2, f.eine_unbearbeitet && i == 5 ? QString() : Jetzt));
  const qint64 fremde = t.Aufgabe(anderes, 1, 3, Jetzt);
  t.Aufgabeneintrag(fremde, Gestern, QStringLiteral("False"));  // another sheet's errors do not count
  // Dated yesterday: a wrong answer blocks the promotion even if it was not given today.
  if (f.false_im_log) t.Aufgabeneintrag(aufgaben[2], Gestern, QStringLiteral("False"));
  // The earlier run was free of errors, so it blocks by its mere existence: the promotion is for
  // the first run of a sheet.
  if (f.frueherer_lauf) t.Laufeintrag(blatt, Gestern, QStringLiteral("5-5-0-01:00"));
  auto db = t.Oeffnen();
  const auto hochgestuft = Schnellhochstufung_pruefen(*db, blatt);
  // Two layers: whether the check could be carried out, and then whether the sheet was promoted.
  // The second is a bool that may rightly be false.
  ASSERT_TRUE(hochgestuft);
  EXPECT_EQ(*hochgestuft, f.erwartet);
  // left(1) takes the box digit alone. The tasks move together or not at all, so all five are
  // looked at in every case.
  for (qint64 a : aufgaben)
    EXPECT_EQ(Kasten_Und_Zeit(db->con(), a).left(1), f.erwartet ? QStringLiteral("1") : QStringLiteral("2"));
  // The other sheet keeps its box and time in all four cases.
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), fremde), QStringLiteral("3 ") + Jetzt);
}

// Yes needs all three obstacles absent; the other cases set exactly one each.
INSTANTIATE_TEST_SUITE_P(Faelle, Schnellhochstufung,
                         ::testing::Values(Hochstufungsfall{"Ja", false, false, false, true},
                                           Hochstufungsfall{"FalschImAufgabenlog", true, false, false, false},
                                           Hochstufungsfall{"NichtDerErsteLauf", false, true, false, false},
                                           Hochstufungsfall{"NichtAlleBearbeitet", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
