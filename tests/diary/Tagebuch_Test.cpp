#include <gtest/gtest.h>

#include "diary/kern/Tagebuch.h"
#include "store/Datenbank.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

QDateTime Zeit(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QStringList Daten(const Tagebuch& tb) {
  QStringList daten;
  for (const Tageszeile& z : tb.Ergebnisse_alle_list) daten << z.Datum;
  return daten;
}

class Tagebuch_Test : public ::testing::Test {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  qint64 blatt = t.Blatt(1);
};

// The list reaches back to the day before the first entry once the current
// time of day has reached that entry's time of day.
TEST(Tagebuch_Tage, ErsterTagNachUhrzeit) {
  const std::vector<Logeintrag> log = {{1, QStringLiteral("2024-12-10 10:00:00"), QStringLiteral("4-3-1-01:00")},
                                       // an earlier time with a later key does not count as the first entry
                                       {2, QStringLiteral("2024-12-09 08:00:00"), QStringLiteral("2-2-0-00:30")}};
  const struct {
    const char* jetzt;
    QStringList tage;
  } faelle[] = {
      {"2024-12-10 15:00:00", {"2024-12-10", "2024-12-09"}},
      {"2024-12-11 08:00:00", {"2024-12-11", "2024-12-10"}},
      {"2024-12-11 09:59:59", {"2024-12-11", "2024-12-10"}},
      {"2024-12-11 10:00:00", {"2024-12-11", "2024-12-10", "2024-12-09"}},
      {"2024-12-11 11:00:00", {"2024-12-11", "2024-12-10", "2024-12-09"}},
  };
  for (const auto& f : faelle) {
    const Tagebuch tb = Tagebuch_Berechnen(log, {}, Zeit(QString::fromLatin1(f.jetzt)));
    EXPECT_EQ(Daten(tb), f.tage) << f.jetzt;
  }
  // The day before the first entry holds that day's runs all the same.
  const Tagebuch tb = Tagebuch_Berechnen(log, {}, Zeit(QStringLiteral("2024-12-11 11:00:00")));
  EXPECT_EQ(tb.Ergebnisse_alle_list[2].Felder(), (QStringList{"2024-12-09", "2", "2", "0", " 0:30", "0"}));
  EXPECT_EQ(tb.Ergebnisse_alle_Aufgaben_Gesamt, 6);
}

TEST(Tagebuch_Tage, LeeresLogOhneSummen) {
  const Tagebuch tb = Tagebuch_Berechnen({}, {{QStringLiteral("2024-12-01"), 3}}, Zeit("2024-12-11 10:00:00"));
  EXPECT_TRUE(tb.Ergebnisse_alle_list.empty());
  EXPECT_FALSE(tb.Summen_Vorhanden);
}

TEST(Tagebuch_Zeiten, Texte) {
  const struct {
    qint64 sekunden;
    const char* text;
  } gesamt[] = {{45 * 60 + 10, "00:45:10"}, {123 * 3600 + 5 * 60, "123:05:00"}, {3601, "01:00:01"}, {0, "00:00:00"}};
  for (const auto& f : gesamt) EXPECT_EQ(Gesamtzeit_Text(f.sekunden), QString::fromLatin1(f.text));
  EXPECT_EQ(Tageszeit_Text(5, 7), QStringLiteral(" 5:07"));
  EXPECT_EQ(Tageszeit_Text(125, 7), QStringLiteral("125:07"));
  EXPECT_EQ(Tageszeit_Text(0, 0), QStringLiteral(" 0:00"));
}

// Sums, carries, the seven-day window (today and six days before) and the
// averages over seven days.
TEST(Tagebuch_Summen, TageUndSiebenTage) {
  // clang-format off
  const struct {
    std::vector<Logeintrag> log;
    QString zeit_tag, zeit_gesamt, zeit_7d, zeit_av;
    qint64 aufgaben_7d, falsch_7d, aufgaben_av, falsch_av;
  } faelle[] = {
      // two runs today of 7:45 and 8:30; one eight days ago of 59:59 outside the window
      {{{1, "2024-12-03 09:00:00", "10-9-1-59:59"},
        {2, "2024-12-11 09:00:00", "12-10-2-07:45"},
        {3, "2024-12-11 09:30:00", "8-7-1-08:30"}},
       "16:15", "01:16:14", "00:16:15", "00:02:19", 20, 3, 2, 0},
      // 59:59 and 00:02 carry into an hour; six days ago is inside the window
      {{{1, "2024-12-05 09:00:00", "1-1-0-59:59"}, {2, "2024-12-11 09:00:00", "1-1-0-00:02"}},
       " 0:02", "01:00:01", "01:00:01", "00:08:34", 2, 0, 0, 0},
      // 70 minutes give ten a day; one minute gives 8.57 seconds, cut to 8
      {{{1, "2024-12-11 09:00:00", "14-7-7-70:00"}}, "70:00", "01:10:00", "01:10:00", "00:10:00", 14, 7, 2, 1},
      {{{1, "2024-12-11 09:00:00", "1-1-0-01:00"}}, " 1:00", "00:01:00", "00:01:00", "00:00:08", 1, 0, 0, 0},
      // sums beyond 32 bits: 2147483706 seconds are 35791395 minutes and 6 seconds
      {{{1, "2024-12-11 09:00:00", "2000000000-2000000000-0-00:2147483647"},
        {2, "2024-12-11 09:30:00", "2000000000-1999999999-1-00:59"}},
       "35791395:06", "596523:15:06", "596523:15:06", "85217:36:26", 4000000000, 1, 571428571, 0},
  };
  // clang-format on
  for (const auto& f : faelle) {
    const Tagebuch tb = Tagebuch_Berechnen(f.log, {}, Zeit("2024-12-11 10:15:30"));
    ASSERT_TRUE(tb.Summen_Vorhanden);
    EXPECT_EQ(tb.Ergebnisse_alle_list.front().Zeit, f.zeit_tag);
    EXPECT_EQ(tb.Ergebnisse_alle_Zeit_Gesamt, f.zeit_gesamt);
    EXPECT_EQ(tb.Ergebnisse_alle_Zeit_7d, f.zeit_7d);
    EXPECT_EQ(tb.Ergebnisse_alle_Zeit_7d_av, f.zeit_av);
    EXPECT_EQ(tb.Ergebnisse_alle_Aufgaben_7d, f.aufgaben_7d);
    EXPECT_EQ(tb.Ergebnisse_alle_Aufgaben_falsch_7d, f.falsch_7d);
    EXPECT_EQ(tb.Ergebnisse_alle_Aufgaben_7d_av, f.aufgaben_av);
    EXPECT_EQ(tb.Ergebnisse_alle_Aufgaben_falsch_7d_av, f.falsch_av);
  }
}

// Through the store: days without runs hold zeros, finished tasks count up
// to each day, a task in box 1 without a time counts nowhere, an unreadable
// result counts as nothing.
TEST_F(Tagebuch_Test, TageszeilenAusDerDatenbank) {
  t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-12-09 08:00:00"));
  t.Aufgabe(blatt, 2, 1, QStringLiteral("2024-12-11 08:00:00"));
  t.Aufgabe(blatt, 3, 1, QString());
  t.Aufgabe(blatt, 4, 2, QStringLiteral("2024-12-09 08:00:00"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-09 11:00:00"), QStringLiteral("3-2-1-02:05"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("kaputt"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-11 09:30:00"), QStringLiteral("2-1-1-00:55"));
  auto db = t.Oeffnen();
  p.uhr.setzen(Zeit("2024-12-11 10:15:30"));
  const auto tb = Ergebnisse_alle(*db);
  ASSERT_TRUE(tb);
  std::vector<QStringList> zeilen;
  for (const Tageszeile& z : tb->Ergebnisse_alle_list) zeilen.push_back(z.Felder());
  EXPECT_EQ(zeilen, (std::vector<QStringList>{{"2024-12-11", "2", "1", "1", " 0:55", "2"},
                                              {"2024-12-10", "0", "0", "0", " 0:00", "1"},
                                              {"2024-12-09", "3", "2", "1", " 2:05", "1"}}));
  EXPECT_EQ(tb->Ergebnisse_alle_Zeit_Gesamt, QStringLiteral("00:03:00"));
}

// The runs of a day by learning year, runs of one year in log order, with
// the sheet's current number of tasks; a deleted sheet leaves its fields empty.
TEST_F(Tagebuch_Test, LaeufeEinesTagesNachLernjahr) {
  const qint64 sieben = t.Blatt(7, QStringLiteral("Einsetzübung"), std::nullopt, 7);
  const qint64 fuenf = t.Blatt(5, QStringLiteral("Klickübung"), std::nullopt, 5);
  const qint64 weg = t.Blatt(9, QStringLiteral("Klickübung"), std::nullopt, 3);
  for (int i = 1; i <= 3; ++i) t.Aufgabe(sieben, i);
  t.Aufgabe(fuenf, 1);
  t.Laufeintrag(sieben, QStringLiteral("2024-12-10 08:00:00"), QStringLiteral("3-3-0-01:10"));
  t.Laufeintrag(weg, QStringLiteral("2024-12-10 08:30:00"), QStringLiteral("1-1-0-00:10"));
  t.Laufeintrag(fuenf, QStringLiteral("2024-12-10 09:00:00"), QStringLiteral("1-0-1-00:20"));
  t.Laufeintrag(sieben, QStringLiteral("2024-12-10 10:00:00"), QStringLiteral("3-2-1-02:00"));
  t.Laufeintrag(sieben, QStringLiteral("2024-12-11 10:00:00"), QStringLiteral("3-2-1-02:00"));
  t.con().exec("DELETE FROM Aufgabenblaetter WHERE Rowid_AB = " + std::to_string(weg));
  // A task added since the run counts in the sheet's number of tasks.
  t.Aufgabe(sieben, 4);
  auto db = t.Oeffnen();
  const auto tag = Ergebnisse_Tag(*db, QStringLiteral("2024-12-10 17:00:00"));
  ASSERT_TRUE(tag);
  std::vector<QStringList> zeilen;
  for (const Laufzeile& z : *tag) zeilen.push_back(z.Felder());
  EXPECT_EQ(zeilen, (std::vector<QStringList>{{"5", "5", "Blatt 5", "09:00:00", "1", "1", "0", "1", "00:20"},
                                              {"7", "7", "Blatt 7", "08:00:00", "4", "3", "3", "0", "01:10"},
                                              {"7", "7", "Blatt 7", "10:00:00", "4", "3", "2", "1", "02:00"},
                                              {"", "", "", "08:30:00", "0", "1", "1", "0", "00:10"}}));
  EXPECT_TRUE(Ergebnisse_Tag(*db, QStringLiteral("2024-12-12"))->empty());
}

// A day's read holds no lock that keeps another connection from writing,
// and the next read sees what was written.
TEST_F(Tagebuch_Test, VorbereiteteTagesabfrageSperrtNichts) {
  t.Laufeintrag(blatt, QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("1-1-0-00:10"));
  auto db = t.Oeffnen();
  ASSERT_EQ(Ergebnisse_Tag(*db, QStringLiteral("2024-12-11"))->size(), 1u);
  t.con().setBusyTimeout(0);
  t.con().exec("INSERT INTO Log (Rowid_AB, Zeitpunkt, Inhalt) VALUES (1, '2024-12-11 09:30:00', '2-2-0-00:20')");
  EXPECT_EQ(Ergebnisse_Tag(*db, QStringLiteral("2024-12-11"))->size(), 2u);
}

}  // namespace
