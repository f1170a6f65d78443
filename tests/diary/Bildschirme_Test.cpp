/*
 * Drives the statistics and diary screens as a user would, with key presses and mouse clicks, and
 * compares what they show with rows written beforehand. The fixture supplies a test platform with
 * a fixed clock and recorded dialogs, and a test database with one sheet. A test inserts tasks and
 * runs through t, opens the database, builds the screen and reads labels, tables and signal
 * counts. Labels are looked up by object name, so a renamed widget breaks the tests.
 */
#include <gtest/gtest.h>

#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "diary/bildschirme/Statistik_Bildschirme.h"
#include "diary/bildschirme/Tagebuch_Bildschirm.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The test clock stands at 2024-12-11 10:15:30.
class Bildschirme : public ::testing::Test {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  // Members are built in the order of their declaration, so t has to stay above this line, which
  // already writes sheet 1 through it.
  qint64 blatt = t.Blatt(1);
};

// Reads row i as displayed, padding included, such as " 1:15". The row must exist, because
// topLevelItem gives null for an index out of range; the tests assert the row count first.
QStringList Zeile(QTreeWidget* t, int i) {
  QStringList felder;
  for (int s = 0; s < t->columnCount(); ++s) felder << t->topLevelItem(i)->text(s);
  return felder;
}

QStringList Ueberschriften(QTreeWidget* t) {
  QStringList texte;
  for (int s = 0; s < t->columnCount(); ++s) texte << t->headerItem()->text(s);
  return texte;
}

TEST_F(Bildschirme, VerfuegbarZeigtDenTextUndWeiterHatDieTaste) {
  Verfuegbar_Bildschirm schirm(QStringLiteral("Zahl der Arbeitsblätter: 3\n"), 1366, nullptr);
  schirm.show();
  // A widget reports keyboard focus only inside the active window, so without this call the
  // hasFocus check below could fail although the button was given the focus.
  QApplication::setActiveWindow(&schirm);
  QSignalSpy weiter(&schirm, &Verfuegbar_Bildschirm::weiter);
  EXPECT_EQ(schirm.findChild<QLabel*>(QStringLiteral("Statistiktext"))->text(),
            QStringLiteral("Zahl der Arbeitsblätter: 3\n"));
  EXPECT_TRUE(schirm.Weiter_Knopf()->hasFocus());
  EXPECT_EQ(schirm.Weiter_Knopf()->accessibleName(), QStringLiteral("Weiter"));
  QTest::keyClick(schirm.Weiter_Knopf(), Qt::Key_Return);
  EXPECT_EQ(weiter.count(), 1);
}

TEST_F(Bildschirme, LernfortschrittMitDiagrammNurMitLauflog) {
  t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-12-01 10:00:00"));
  t.Aufgabe(blatt, 2);
  auto db = t.Oeffnen();
  {
    const Lernfortschritt stand = Statistik_Lernfortschritt_bestimmen(*db).oder({});
    Lernfortschritt_Bildschirm schirm(stand, p.uhr.jetzt(), 1366, 768, nullptr);
    // Tasks alone are not enough for a chart: without a row in the run log there is no first
    // learning day to start from.
    EXPECT_EQ(schirm.findChild<QChartView*>(), nullptr);
  }
  // Written after db was opened and still expected in the next calculation, which therefore has to
  // read the tables again.
  t.Laufeintrag(blatt, QStringLiteral("2024-11-21 10:00:00"), QStringLiteral("2-1-1-01:00"));
  const Lernfortschritt stand = Statistik_Lernfortschritt_bestimmen(*db).oder({});
  ASSERT_TRUE(stand.Vorhersage);
  Lernfortschritt_Bildschirm schirm(stand, p.uhr.jetzt(), 1366, 768, nullptr);
  schirm.show();
  QApplication::setActiveWindow(&schirm);
  QSignalSpy abbrechen(&schirm, &Lernfortschritt_Bildschirm::abbrechen);
  EXPECT_EQ(schirm.findChild<QLabel*>(QStringLiteral("Statistik_Lernfortschritt"))->text(),
            stand.Statistik_Lernfortschritt);
  // The first run was 20 days before the test clock and one of two tasks has been learnt since. At
  // that pace the other needs 20 more days; one day is added, and 21 days after 2024-12-11 is
  // 2025-01-01.
  EXPECT_TRUE(stand.Statistik_Lernfortschritt.contains(QStringLiteral("Fertig voraussichtlich am: 2025-01-01\n")));
  EXPECT_NE(schirm.findChild<QChartView*>(QStringLiteral("Kastenverlauf")), nullptr);
  EXPECT_EQ(schirm.Rollflaeche()->size(), QSize(1366 - 50, 768 - 150));
  // Text, chart and button are more than the area: it scrolls to all of them.
  EXPECT_GT(schirm.Rollflaeche()->verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(schirm.Abbrechen_Knopf()->hasFocus());
  QTest::keyClick(schirm.Abbrechen_Knopf(), Qt::Key_Return);
  EXPECT_EQ(abbrechen.count(), 1);
}

// One press puts back at most four learnt tasks, so six tasks need two presses and a third finds
// nothing. Each new screen on the same db must see what the earlier presses changed.
TEST_F(Bildschirme, NachlernenSetztHoechstensVierZurueck) {
  std::vector<qint64> aufgaben;
  for (int i = 1; i <= 6; ++i) {
    const qint64 a = t.Aufgabe(blatt, i, 1, QStringLiteral("2024-10-01 10:00:00"));
    // Task i gets 10 - i wrong answers, from nine for the first down to four for the last, so the
    // order by error count has no ties.
    for (int f = 0; f < 4 + (6 - i); ++f)
      t.Aufgabeneintrag(a, QStringLiteral("2024-09-%1 10:00:00").arg(f + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("False"));
    aufgaben.push_back(a);
  }
  Datenbankgriff db(t.Oeffnen());
  Nachlernen_Bildschirm schirm(db, 1366, nullptr);
  schirm.show();
  QApplication::setActiveWindow(&schirm);
  QSignalSpy fertig(&schirm, &Nachlernen_Bildschirm::fertig);
  QSignalSpy abbrechen(&schirm, &Nachlernen_Bildschirm::abbrechen);
  EXPECT_TRUE(schirm.findChild<QLabel*>(QStringLiteral("Statistik_Nachlernen"))
                  ->text()
                  .contains(QStringLiteral("Zahl der nachlernbaren Aufgaben: 6")));
  // Return right after opening is "Abbrechen".
  EXPECT_TRUE(schirm.Abbrechen_Knopf()->hasFocus());
  // Cancelling leaves the screen usable: the mouse click further down goes to the same object.
  QTest::keyClick(schirm.Abbrechen_Knopf(), Qt::Key_Return);
  EXPECT_EQ(abbrechen.count(), 1);

  QTest::mouseClick(schirm.Nachlernen_Knopf(), Qt::LeftButton);
  EXPECT_EQ(fertig.count(), 1);
  // entnehmen hands out the recorded dialogs and empties the record, so each later check sees just
  // the message of its own press.
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, QStringLiteral("Hinweis"),
                                         QStringLiteral("Es wurden 4 Aufgaben zum Nachlernen eingestellt.")}}));
  // Most errors first: the first four tasks, the last two stay learnt.
  EXPECT_EQ(Zeilen(t.con(), "SELECT KK FROM Karteikasten ORDER BY Rowid_A"),
            (std::vector<QStringList>{{"2"}, {"2"}, {"2"}, {"2"}, {"1"}, {"1"}}));

  // The next opening finds the two others; then nothing is left.
  Nachlernen_Bildschirm zweites(db, 1366, nullptr);
  QTest::mouseClick(zweites.Nachlernen_Knopf(), Qt::LeftButton);
  EXPECT_EQ(p.dialoge.entnehmen().at(0).text, QStringLiteral("Es wurden 2 Aufgaben zum Nachlernen eingestellt."));
  Nachlernen_Bildschirm leer(db, 1366, nullptr);
  QTest::mouseClick(leer.Nachlernen_Knopf(), Qt::LeftButton);
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, QStringLiteral("Hinweis"),
                                         QStringLiteral("Es sind keine Aufgaben zum Nachlernen mehr vorhanden. "
                                                        "(Statistikroutine)")}}));
}

TEST_F(Bildschirme, TagebuchTabellenUndTagesauswahl) {
  const qint64 zweites = t.Blatt(2, QStringLiteral("Klickübung"), std::nullopt, 3);
  // Learnt on the 10th. The column "Fertig" is a running count, so the 11th shows 1 and the 9th
  // still shows 0.
  t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-12-10 09:00:00"));
  t.Aufgabe(zweites, 1);
  // The three runs add up to the total row: 8 + 1 + 1 tasks are 10, and 4:00 + 0:30 + 0:45 are
  // 5:15.
  t.Laufeintrag(blatt, QStringLiteral("2024-12-09 11:00:00"), QStringLiteral("8-6-2-04:00"));
  t.Laufeintrag(zweites, QStringLiteral("2024-12-11 08:00:00"), QStringLiteral("1-1-0-00:30"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("1-0-1-00:45"));
  Datenbankgriff db(t.Oeffnen());
  Tagebuch_Bildschirm schirm(db, 1366, 768, nullptr);
  schirm.show();
  QApplication::setActiveWindow(&schirm);
  QSignalSpy weiter(&schirm, &Tagebuch_Bildschirm::weiter);
  QSignalSpy exportieren(&schirm, &Tagebuch_Bildschirm::export_gewuenscht);

  QTreeWidget* tage = schirm.Tage();
  QTreeWidget* details = schirm.Details();
  EXPECT_EQ(Ueberschriften(tage),
            (QStringList{"Datum", "Aufgabenzahl", "Richtig", "Falsch", "Dauer (min:sec)", "Fertig"}));
  EXPECT_EQ(Ueberschriften(details), (QStringList{"AB-Nr", "LJ", "Lektion", "Uhrzeit", "A gesamt", "A bearbeitet",
                                                  "Richtig", "Falsch", "Dauer (min:sec)"}));
  EXPECT_EQ(Ueberschriften(schirm.Zusammenfassung()),
            (QStringList{"Zeitraum", "Aufgabenzahl", "Richtig", "Falsch", "Dauer (h:min:sec)", ""}));
  ASSERT_EQ(tage->topLevelItemCount(), 3);  // before 11:00 the day before the first stays out
  EXPECT_EQ(Zeile(tage, 0), (QStringList{"2024-12-11", "2", "1", "1", " 1:15", "1"}));
  EXPECT_EQ(Zeile(tage, 2), (QStringList{"2024-12-09", "8", "6", "2", " 4:00", "0"}));
  ASSERT_EQ(schirm.Zusammenfassung()->topLevelItemCount(), 3);
  EXPECT_EQ(Zeile(schirm.Zusammenfassung(), 0), (QStringList{"Gesamt", "10", "7", "    3 (30%)", "00:05:15", ""}));
  // The totals divided by 7, as whole numbers: 10 tasks give 1.43 and so 1, 7 right give 1, 3
  // wrong give 0.43 and so 0, and 315 seconds give 45.
  EXPECT_EQ(Zeile(schirm.Zusammenfassung(), 2),
            (QStringList{"Durchschnitt letzte 7 Tage", "1", "1", "    0 ( 0%)", "00:00:45", ""}));

  // The first day is selected and shown; the keyboard is on "Weiter".
  EXPECT_EQ(tage->currentItem(), tage->topLevelItem(0));
  EXPECT_TRUE(schirm.Weiter_Knopf()->hasFocus());
  ASSERT_EQ(details->topLevelItemCount(), 2);
  // Details run forward in time, 08:00 before 09:00, while the table of days starts with the
  // newest.
  EXPECT_EQ(Zeile(details, 0), (QStringList{"2", "3", "Blatt 2", "08:00:00", "1", "1", "1", "0", "00:30"}));

  tage->setFocus();
  QTest::keyClick(tage, Qt::Key_Up);  // at the first row the selection stays
  EXPECT_EQ(tage->selectedItems(), QList<QTreeWidgetItem*>{tage->topLevelItem(0)});
  QTest::keyClick(tage, Qt::Key_Down);
  EXPECT_EQ(tage->selectedItems(), QList<QTreeWidgetItem*>{tage->topLevelItem(1)});
  // The 10th has a row of its own but no runs, so its details are empty: days between two learning
  // days are not skipped.
  EXPECT_EQ(details->topLevelItemCount(), 0);
  QTest::keyClick(tage, Qt::Key_Down);
  QTest::keyClick(tage, Qt::Key_Down);  // at the last row the selection stays
  EXPECT_EQ(tage->selectedItems(), QList<QTreeWidgetItem*>{tage->topLevelItem(2)});
  ASSERT_EQ(details->topLevelItemCount(), 1);
  EXPECT_EQ(Zeile(details, 0).at(3), QStringLiteral("11:00:00"));

  // The view's own keys move the selection too, and the details follow.
  QTest::keyClick(tage, Qt::Key_Home);
  EXPECT_EQ(tage->selectedItems(), QList<QTreeWidgetItem*>{tage->topLevelItem(0)});
  EXPECT_EQ(details->topLevelItemCount(), 2);
  QTest::keyClick(tage, Qt::Key_End);
  EXPECT_EQ(details->topLevelItemCount(), 1);

  // A click chooses the row under the pointer; below the rows nothing changes.
  const QRect erste = tage->visualItemRect(tage->topLevelItem(0));
  QTest::mouseClick(tage->viewport(), Qt::LeftButton, {}, erste.center());
  EXPECT_EQ(tage->currentItem(), tage->topLevelItem(0));
  EXPECT_EQ(details->topLevelItemCount(), 2);
  QTest::mouseClick(tage->viewport(), Qt::LeftButton, {}, QPoint(5, tage->viewport()->height() - 3));
  EXPECT_EQ(tage->selectedItems(), QList<QTreeWidgetItem*>{tage->topLevelItem(0)});

  QTest::mouseClick(schirm.Export_Knopf(), Qt::LeftButton);
  EXPECT_EQ(exportieren.count(), 1);
  schirm.Weiter_Knopf()->setFocus();
  QTest::keyClick(schirm.Weiter_Knopf(), Qt::Key_Return);
  EXPECT_EQ(weiter.count(), 1);
}

// A database without runs is a valid start: building the screen must cope with having no first day
// to select.
TEST_F(Bildschirme, TagebuchOhneLogZeigtLeereTabellen) {
  Datenbankgriff db(t.Oeffnen());
  Tagebuch_Bildschirm schirm(db, 1366, 768, nullptr);
  EXPECT_EQ(schirm.Tage()->topLevelItemCount(), 0);
  EXPECT_EQ(schirm.Details()->topLevelItemCount(), 0);
  EXPECT_EQ(schirm.Zusammenfassung()->topLevelItemCount(), 0);
}

}  // namespace
