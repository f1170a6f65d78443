/*
 * Checks the learning statistics at several levels: the finished text calculated from a test
 * database, the error histogram, and the forecast with its chart figures. In the fixture, Aufgabe
 * writes a task with its answer log and Text returns the whole text, from which Zwischen cuts the
 * part a test compares. Dates are given as days before the fixed test clock, so the expected
 * finish dates stay constant. The histogram and chart functions are also called on hand-made
 * values, without a database.
 */
#include <gtest/gtest.h>

#include "diary/kern/Statistik.h"
#include "store/Datenbank.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The test clock stands at 2024-12-11 10:15:30.
QString Vor_Tagen(int tage) {
  // Vor_Tagen(3) gives "2024-12-08 10:15:30": the time of day stays that of the clock, so the
  // dates differ by whole days.
  return QDateTime(QDate(2024, 12, 11), QTime(10, 15, 30)).addDays(-tage).toString("yyyy-MM-dd HH:mm:ss");
}

// The lines between two markers of the text, without them.
QString Zwischen(const QString& text, const QString& von, const QString& bis) {
  // Both searches take the first occurrence in the whole text. A missing marker gives -1, and a
  // missing end is caught by ende < anfang; "<fehlt>" then shows up in the failed comparison
  // instead of passing for an empty section.
  const auto anfang = text.indexOf(von);
  const auto ende = text.indexOf(bis);
  if (anfang < 0 || ende < anfang) return QStringLiteral("<fehlt>");
  return text.mid(anfang + von.size(), ende - anfang - von.size());
}

class Statistik_Test : public ::testing::Test {
protected:
  // A task in box kasten changed at zeit, with `fehler` wrong first answers.
  qint64 Aufgabe(int kasten, const QString& zeit = {}, int fehler = 0, bool geuebt = true) {
    // Wrong answers lie 100 days back and further, so they come before the right one of yesterday.
    // With fehler 0 and geuebt false the task has no log rows at all, which the statistics count
    // differently.
    const qint64 a = t.Aufgabe(blatt, ++lfd, kasten, zeit);
    for (int i = 0; i < fehler; ++i) t.Aufgabeneintrag(a, Vor_Tagen(100 + i), QStringLiteral("False"));
    if (geuebt) t.Aufgabeneintrag(a, Vor_Tagen(1), QStringLiteral("True"));
    return a;
  }
  QString Text() {
    auto db = t.Oeffnen();
    const auto l = Statistik_Lernfortschritt_bestimmen(*db);
    // ASSERT_TRUE needs a void function, so a failure is noted with EXPECT_TRUE and the caller
    // gets an empty text.
    EXPECT_TRUE(l);
    return l ? l->Statistik_Lernfortschritt : QString();
  }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  qint64 blatt = t.Blatt(1);
  int lfd = 0;
};

// With no tasks there is nothing to divide by, so the percentages are left out rather than shown
// as 0.0%; the forecast block is missing too.
TEST_F(Statistik_Test, LeeresAufgabensetOhneAnteileUndOhnePrognose) {
  EXPECT_EQ(Text(), QStringLiteral("Zahl der vorhandenen Aufgaben: 0\n"
                                   "   Davon schon angefasst:                0\n"
                                   "   Zahl der Aufgaben in Kasten 1:    0\n"
                                   "\n"
                                   "   Unterschiedliche Aufgaben in LogAufgaben: 0\n"
                                   "      Davon in Kasten 2-5: 0\n"
                                   "      Davon in Kasten 1:    0\n"
                                   "         Davon nie falsch gemacht:               0\n"
                                   "         Davon genau 1 Mal falsch gemacht: 0\n"
                                   "         Davon genau 2 Mal falsch gemacht: 0\n"
                                   "         Davon genau 3 Mal falsch gemacht: 0\n"
                                   "         Davon > 3 Mal falsch gemacht:         0\n"
                                   "\n"
                                   "Histogramm Fehlerhäufigkeit:\n"
                                   "1: 0, 2: 0, 3: 0,\n"
                                   "Summe: 0\n"
                                   "\n"
                                   "\n"
                                   "Details Fehlerhäufigkeit:\n"
                                   "{1: [], 2: [], 3: []}\n"));
}

TEST_F(Statistik_Test, KeineAufgabeInKastenEins) {
  // Two of the four tasks have a change time, hence 50.0% touched, and three have log rows. The
  // two errors of this task stay out of the histogram because it is in box 2. With no logged task
  // in box 1, the lines on wrong answers carry no percentages.
  Aufgabe(2, Vor_Tagen(3), 2);
  Aufgabe(3);
  Aufgabe(3, {}, 0, false);
  Aufgabe(5, Vor_Tagen(2));
  EXPECT_EQ(Zwischen(Text(), "Zahl", "\nDetails"),
            QStringLiteral(" der vorhandenen Aufgaben: 4\n"
                           "   Davon schon angefasst:                2  (50.0%)\n"
                           "   Zahl der Aufgaben in Kasten 1:    0  (0.0%)\n"
                           "\n"
                           "   Unterschiedliche Aufgaben in LogAufgaben: 3\n"
                           "      Davon in Kasten 2-5: 3\n"
                           "      Davon in Kasten 1:    0\n"
                           "         Davon nie falsch gemacht:               0\n"
                           "         Davon genau 1 Mal falsch gemacht: 0\n"
                           "         Davon genau 2 Mal falsch gemacht: 0\n"
                           "         Davon genau 3 Mal falsch gemacht: 0\n"
                           "         Davon > 3 Mal falsch gemacht:         0\n"
                           "\n"
                           "Histogramm Fehlerhäufigkeit:\n"
                           "1: 0, 2: 0, 3: 0,\n"
                           "Summe: 0\n"
                           "\n"));
}

// Most errors first, then the missing counts 1, 2, 3; percentages of B1.
TEST_F(Statistik_Test, HistogrammMitSchluesselnFuenfVierEinsZweiDrei) {
  const qint64 vier = Aufgabe(1, Vor_Tagen(50), 4);
  const qint64 fuenf = Aufgabe(1, Vor_Tagen(50), 5);
  Aufgabe(1, Vor_Tagen(50));
  Aufgabe(1, Vor_Tagen(50), 0, false);  // in box 1 without log rows
  Aufgabe(2, Vor_Tagen(50), 7);         // not learnt: not in the histogram
  const QString text = Text();
  // The base is the three logged tasks in box 1: one without errors is 33.3%, two with more than
  // three errors are 66.7%.
  EXPECT_EQ(Zwischen(text, "LogAufgaben: ", "\nDetails"),
            QStringLiteral("4\n"
                           "      Davon in Kasten 2-5: 1\n"
                           "      Davon in Kasten 1:    3\n"
                           "         Davon nie falsch gemacht:               1  (33.3%)\n"
                           "         Davon genau 1 Mal falsch gemacht: 0  (0.0%)\n"
                           "         Davon genau 2 Mal falsch gemacht: 0  (0.0%)\n"
                           "         Davon genau 3 Mal falsch gemacht: 0  (0.0%)\n"
                           "         Davon > 3 Mal falsch gemacht:         2  (66.7%)\n"
                           "\n"
                           "Histogramm Fehlerhäufigkeit:\n"
                           "5: 1, 4: 1, 1: 0, 2: 0, 3: 0,\n"
                           "Summe: 2\n"
                           "\n"));
  EXPECT_TRUE(text.endsWith(
      QStringLiteral("\nDetails Fehlerhäufigkeit:\n{5: [%1], 4: [%2], 1: [], 2: [], 3: []}\n").arg(fuenf).arg(vier)));
  // Here the task without log rows counts as well: four of five tasks are in box 1, which is
  // 80.0%.
  EXPECT_TRUE(text.contains(QStringLiteral("Zahl der Aufgaben in Kasten 1:    4  (80.0%)\n")));
}

TEST(Fehlerhistogramm, SchluesselreihenfolgeUndListen) {
  // The input pairs hold an error count and a task id, most errors first. Tasks with the same
  // count keep their order, and the missing counts 1 and 3 follow at the end with empty lists.
  const Fehlerhistogramm h = Fehlerhistogramm_Bilden({{4, 17}, {2, 3}, {2, 9}});
  EXPECT_EQ(h, (Fehlerhistogramm{{4, {17}}, {2, {3, 9}}, {1, {}}, {3, {}}}));
}

// The forecast block after "Summe" for the cases that matter.
TEST_F(Statistik_Test, Prognose) {
  // clang-format off
  const struct {
    const char* name;
    // Days are counted from here to the test clock, but at least 1, so a first run today gives 1
    // of 1 days. The share is cut to whole percent: 3 of 40 days are 7.5% and show as 7%.
    int erster_tag;                 // days ago of the first run
    std::vector<int> lerntage;      // further runs, days ago
    // The pace comes from fertig_neu: 20 tasks in 30 days mean 180 days for 120 open ones. One day
    // is added, giving 181, shown as six months of 30 days and 1 day. With nothing open just the
    // added day remains, so the finish is 2024-12-12. Without progress in the window there is no
    // pace, and both forecast lines are left out.
    int fertig_neu, fertig_alt, offen;  // box 1 within / before 30 days, not in box 1
    QString block;
  } faelle[] = {
      {"181 Tage", 40, {1, 0}, 20, 0, 120,
       QStringLiteral("Erster Lerntag: %1\nGelernt an 3 von 40 Tagen (7%)\n\nNoch unfertige Aufgaben: 120\n"
                      "Voraussichtlich noch benötigte Lerntage: 181 (6 Monate und 1 Tage)\n"
                      "Fertig voraussichtlich am: 2025-06-10\n")
           .arg(Vor_Tagen(40))},
      {"erster Tag heute", 0, {}, 0, 0, 3,
       QStringLiteral("Erster Lerntag: %1\nGelernt an 1 von 1 Tagen (100%)\n\nNoch unfertige Aufgaben: 3\n")
           .arg(Vor_Tagen(0))},
      {"alles fertig", 10, {}, 5, 0, 0,
       QStringLiteral("Erster Lerntag: %1\nGelernt an 1 von 10 Tagen (10%)\n\nNoch unfertige Aufgaben: 0\n"
                      "Voraussichtlich noch benötigte Lerntage: 1 (0 Monate und 1 Tage)\n"
                      "Fertig voraussichtlich am: 2024-12-12\n")
           .arg(Vor_Tagen(10))},
      // box changes older than 30 days only: no progress in the window
      {"ohne Fortschritt", 60, {59}, 0, 4, 2,
       QStringLiteral("Erster Lerntag: %1\nGelernt an 2 von 60 Tagen (3%)\n\nNoch unfertige Aufgaben: 2\n")
           .arg(Vor_Tagen(60))},
  };
  // clang-format on
  for (const auto& f : faelle) {
    // Each case gets a folder and a database of its own, so no rows carry over from the case
    // before.
    Test_Ordner eigener_ordner;
    Testdatenbank db_datei;
    const qint64 b = db_datei.Blatt(1);
    int n = 0;
    // Has to be committed before the database is opened below: another connection does not see
    // uncommitted rows, and an abandoned transaction is rolled back.
    SQLite::Transaction zeilen(db_datei.con());
    // The remainder keeps the change times 0 to 29 days back, inside the 30-day window; the next
    // loop starts at 31 days, outside it.
    for (int i = 0; i < f.fertig_neu; ++i) db_datei.Aufgabe(b, ++n, 1, Vor_Tagen(i % 30));
    for (int i = 0; i < f.fertig_alt; ++i) db_datei.Aufgabe(b, ++n, 1, Vor_Tagen(31 + i));
    for (int i = 0; i < f.offen; ++i) db_datei.Aufgabe(b, ++n, 3);
    db_datei.Laufeintrag(b, Vor_Tagen(f.erster_tag), QStringLiteral("1-1-0-00:10"));
    for (int tag : f.lerntage) db_datei.Laufeintrag(b, Vor_Tagen(tag), QStringLiteral("1-1-0-00:10"));
    zeilen.commit();
    auto db = db_datei.Oeffnen();
    const auto l = Statistik_Lernfortschritt_bestimmen(*db);
    ASSERT_TRUE(l) << f.name;
    EXPECT_EQ(Zwischen(l->Statistik_Lernfortschritt, QStringLiteral("Summe: 0\n\n"),
                       QStringLiteral("\nDetails Fehlerhäufigkeit")),
              f.block)
        << f.name;
  }
}

// The chart's figures: box 1 at the end of each learning day, then the
// straight line to all tasks on the finish date.
TEST(Kastenverlauf, TageUndPrognoselinie) {
  Lernfortschritt_Zahlen z;
  z.Aufgaben = 10;
  z.Log_Vorhanden = true;
  z.Lerntage = 2;
  z.Erster_Lerntag = QStringLiteral("2024-12-08 09:00:00");
  // Newest day first, and just the days with a change. The result must be in calendar order with a
  // point for each day: the 10th has no entry and repeats the 2 of the 9th.
  z.Fertig = {{QStringLiteral("2024-12-11"), 1}, {QStringLiteral("2024-12-09"), 2}};
  const QDateTime jetzt(QDate(2024, 12, 11), QTime(10, 15, 30));
  const auto p = Prognose_Berechnen(z, jetzt);
  ASSERT_TRUE(p);
  // Since the start is less than 30 days ago, the pace covers the 3 days since then: 7 tasks at
  // one a day, plus the added day. The line therefore ends on the 19th.
  ASSERT_EQ(p->Resttage, 8);  // 7 left at 3 in 3 days
  const Kastenverlauf v = Kastenverlauf_Berechnen(z, *p, jetzt);
  EXPECT_EQ(v.Kasten1,
            (std::vector<std::pair<QDate, int>>{
                {QDate(2024, 12, 8), 0}, {QDate(2024, 12, 9), 2}, {QDate(2024, 12, 10), 2}, {QDate(2024, 12, 11), 3}}));
  EXPECT_EQ(v.Prognoselinie, (std::vector<std::pair<QDate, int>>{{QDate(2024, 12, 11), 3}, {QDate(2024, 12, 19), 10}}));
  z.Fertig.clear();  // no progress: no forecast line
  // Prognose_Berechnen has to return a value even without progress, since it is dereferenced here;
  // just the line stays empty.
  EXPECT_TRUE(Kastenverlauf_Berechnen(z, *Prognose_Berechnen(z, jetzt), jetzt).Prognoselinie.empty());
}

TEST_F(Statistik_Test, Verfuegbar) {
  const qint64 zuordnung = t.Blatt(2, QStringLiteral("Zuordnungsübung"));
  t.Blatt(3, QStringLiteral("Vokabel-Hörübung"));
  const qint64 vokabeln = t.Blatt(4, QStringLiteral("Vokabel-Einsetzübung"));
  t.Aufgabe(blatt, 1);
  t.Aufgabe(zuordnung, 1);
  t.Aufgabe(zuordnung, 2);
  t.Aufgabe(vokabeln, 1);
  auto db = t.Oeffnen();
  // The totals name 4 sheets and 4 tasks, while the details add up to 2 sheets and 3 tasks: the
  // two vocabulary sheets have no section of their own and appear only in the totals.
  EXPECT_EQ(db->Statistiktext, QStringLiteral("Zahl der Arbeitsblätter: 4\n"
                                              "   Zahl der erfassten Aufgaben: 4\n"
                                              "\n\n"
                                              "Im Detail:\n"
                                              "\n"
                                              "Zahl der Arbeitsblätter mit Einsetzaufgaben: 1\n"
                                              "   Zahl der erfassten Aufgaben mit Einsetzaufgaben: 1\n"
                                              "\n"
                                              "Zahl der Arbeitsblätter mit Zuordnungsübungen (Dropdown): 1\n"
                                              "   Zahl der erfassten Aufgaben mit Zuordnungsübungen: 2\n"
                                              "\n"
                                              "Zahl der Arbeitsblätter mit Multiple Choice Aufgaben: 0\n"
                                              "   Zahl der erfassten Aufgaben mit Multiple Choice Aufgaben: 0\n"
                                              "\n"
                                              "Zahl der Arbeitsblätter mit Klickübungen: 0\n"
                                              "   Zahl der erfassten Aufgaben mit Klickübungen: 0\n"
                                              "\n"));
}

}  // namespace
