/*
 * Tests the multiple-choice kind on two levels: the rule MultipleChoice_Pruefen, called directly
 * with option texts, solution texts and ticks, and the screen, driven by clicks and keys in a
 * started run. A screen test stores one sheet with one task, starts the run and then finds the
 * boxes by object name. The outcome is read from the ticks and colours of the boxes, the booked
 * log value and the result screen. Starten has to come first, since there are no boxes to find
 * before it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/bildschirme/MultipleChoice_Runner.h"
#include "exercises/kern/MultipleChoice_Pruefung.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

// The three options get the indices 0 to 2 in text order, so "Auswahl_0" is A. With Loesung_BC,
// ticking boxes 1 and 2 is the right answer.
const QString Frage_ABC = QStringLiteral("Ist das ein #ua#Baum#ue#?#mca#A#mce##mca#B#mce##mca#C#mce#");
const QString Loesung_BC = QStringLiteral("#la#B#le##la#C#le#");

// --- The rule ---------------------------------------------------------------

struct Regelfall {
  const char* name;
  QStringList zuordnungen;
  QStringList loesung;
  // The three bool lists run parallel to zuordnungen: entry i belongs to option i, so they need
  // its length, not that of loesung.
  std::vector<bool> angekreuzt;
  // True where the tick agrees with the solution, so an unticked wrong option counts as right too.
  // With B and C correct and nothing ticked, this gives true, false, false.
  std::vector<bool> auswahl_richtig;
  // Depends on the texts alone and not on the ticks: true for each option whose text occurs in
  // loesung.
  std::vector<bool> auswahl_korrekt;
  // True only if every entry of auswahl_richtig is true; one superfluous or missing tick makes the
  // whole task wrong.
  bool richtig;
};

// GoogleTest finds this overload by the argument type and prints the case name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const Regelfall& f, std::ostream* os) { *os << f.name; }

class MultipleChoice_Regel : public ::testing::TestWithParam<Regelfall> {};

TEST_P(MultipleChoice_Regel, JedeAuswahlEinzeln) {
  const Regelfall& f = GetParam();
  const MultipleChoice_Urteil u = MultipleChoice_Pruefen(f.zuordnungen, f.loesung, f.angekreuzt);
  EXPECT_EQ(u.Auswahl_Richtig, f.auswahl_richtig);
  EXPECT_EQ(u.Auswahl_Korrekt, f.auswahl_korrekt);
  EXPECT_EQ(u.Richtig, f.richtig);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faelle, MultipleChoice_Regel,
    ::testing::Values(
        Regelfall{"AlleKorrektenAngekreuzt", {"A", "B", "C"}, {"B", "C"}, {false, true, true},
                  {true, true, true}, {false, true, true}, true},
        Regelfall{"EineZuviel", {"A", "B", "C"}, {"B", "C"}, {true, true, true},
                  {false, true, true}, {false, true, true}, false},
        Regelfall{"NichtsAngekreuzt", {"A", "B", "C"}, {"B", "C"}, {false, false, false},
                  {true, false, false}, {false, true, true}, false},
        // The reader gives an empty solution text as one empty entry.
        Regelfall{"LeereLoesungNichtsAngekreuzt", {"A", "B"}, {""}, {false, false},
                  {true, true}, {false, false}, true},
        Regelfall{"LeereLoesungEinerAngekreuzt", {"A", "B"}, {""}, {false, true},
                  {true, false}, {false, false}, false},
        Regelfall{"GleicherTextBeideKorrekt", {"X", "X", "Y"}, {"X"}, {true, true, false},
                  {true, true, true}, {true, true, false}, true},
        Regelfall{"GleicherTextNurEinerAngekreuzt", {"X", "X", "Y"}, {"X"}, {true, false, false},
                  {true, false, true}, {true, true, false}, false},
        Regelfall{"GrossKleinUndLeerzeichenZaehlen", {"Verb", "Verb "}, {"verb", "Verb"}, {true, true},
                  {true, false}, {true, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The screen -------------------------------------------------------------

class MultipleChoice_Lauf : public Runner_Testlauf {
protected:
  MultipleChoice_Lauf() : Runner_Testlauf(Nachlauf::Nur_Ereignisse) {}

  // Stores the sheet and its only task before the run starts. The 3 is the box the task lies in
  // beforehand. With a single task, a right answer leads straight to the result screen.
  void Starten(const QString& text = Frage_ABC, const QString& loesung = Loesung_BC) {
    const qint64 blatt = t.Blatt(1, QStringLiteral("Multiple Choice"));
    aufgabe = t.Aufgabe(blatt, 1, 3, {}, text, loesung);
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  }

  // Looks the box up afresh on each call, because a wrong task comes back on a new screen. Past
  // the last option the result is null, which the layout test uses to show that there is no fourth
  // box.
  QCheckBox* Kasten(int i) { return Finde<QCheckBox>(QStringLiteral("Auswahl_%1").arg(i)); }
  // A click toggles, so an index listed twice would end up unticked again.
  void Ankreuzen(std::initializer_list<int> kaesten) {
    for (int i : kaesten) Kasten(i)->click();
  }
};
// clang-format on

TEST_F(MultipleChoice_Lauf, FrageKnoepfeUndKaestchen) {
  Starten();
  // The workspace frame at its full size, as in the maximised window.
  flaeche->frame->adjustSize();
  // The positions compared below are only valid once the pending layout events have been handled.
  Ereignisse_Abarbeiten();
  QWidget* frage = Finde<QWidget>(QStringLiteral("Frage"));
  ASSERT_NE(frage, nullptr);
  QStringList teile;
  for (QLabel* l : frage->findChildren<QLabel*>()) teile << l->text();
  // The question may be spread over several labels, so their texts are joined before comparing.
  // The underline marks around "Baum" must leave no trace in the text.
  EXPECT_EQ(teile.join(QString()), QStringLiteral("Ist das ein Baum? "));
  QPushButton* pruefen = Finde<QPushButton>(QStringLiteral("Pruefen"));
  QPushButton* abbrechen = Finde<QPushButton>(QStringLiteral("Abbrechen_Aufgabe"));
  ASSERT_NE(pruefen, nullptr);
  ASSERT_NE(abbrechen, nullptr);
  EXPECT_EQ(pruefen->accessibleName(), QStringLiteral("Prüfen"));
  // x + width - 1 is the last pixel column of the left widget. At x 100 and width 50 that is 149,
  // so the neighbour has to start at 150 or later: touching is allowed, overlapping is not.
  EXPECT_GT(abbrechen->x(), pruefen->x() + pruefen->width() - 1);
  EXPECT_GT(pruefen->x(), frage->x() + frage->width() - 1);
  for (int i = 0; i < 3; ++i) {
    QCheckBox* k = Kasten(i);
    ASSERT_NE(k, nullptr) << i;
    EXPECT_EQ(k->text(), QString(QChar(u'A' + i)));
    EXPECT_FALSE(k->isChecked());
    EXPECT_EQ(k->font().pointSize(), 16);
    // One below the other, in the column of "Prüfen".
    EXPECT_EQ(k->x(), pruefen->x());
    // The first box is measured against the button above it, each later one against the box before
    // it.
    QWidget* oben = i == 0 ? static_cast<QWidget*>(pruefen) : Kasten(i - 1);
    EXPECT_GT(k->y(), oben->y() + oben->height() - 1);
  }
  EXPECT_EQ(Kasten(3), nullptr);
  // The keyboard can answer at once, without a Tab to the first box.
  EXPECT_EQ(QApplication::focusWidget(), Kasten(0));
  EXPECT_EQ(Finde<QWidget>(QStringLiteral("Beispielbereich"))->findChildren<QWidget*>().size(), 0);
}

struct Antwortfall {
  const char* name;
  QString loesung;
  std::vector<int> ankreuzen;
  bool richtig;
  // Green means that the user's own tick or missing tick was right, not that the option is
  // correct. With A, B and C all ticked and B and C correct, only A turns red.
  std::vector<bool> gruen;    // per box after the check
  std::vector<bool> gezeigt;  // ticked after the check: the solution
};

void PrintTo(const Antwortfall& f, std::ostream* os) { *os << f.name; }

class MultipleChoice_Antwort : public MultipleChoice_Lauf, public ::testing::WithParamInterface<Antwortfall> {};

// After the check a box carries two things at once: its tick shows the solution, its colour judges
// what the user had done. The user's ticks themselves are gone by then, so the colour is the only
// trace of a mistake.
TEST_P(MultipleChoice_Antwort, KaestchenZeigenLoesungUndFehler) {
  const Antwortfall& f = GetParam();
  Starten(Frage_ABC, f.loesung);
  for (int i : f.ankreuzen) Kasten(i)->click();
  Klicken("Pruefen");

  for (int i = 0; i < 3; ++i) {
    QCheckBox* k = Kasten(i);
    ASSERT_NE(k, nullptr) << i;
    EXPECT_EQ(k->text(), QString(QChar(u'A' + i)));
    EXPECT_EQ(k->font().pointSize(), 16);
    EXPECT_EQ(k->isChecked(), f.gezeigt[i]) << i;
    EXPECT_EQ(k->palette().color(QPalette::WindowText), f.gruen[i] ? QColor(Qt::darkGreen) : QColor(Qt::red)) << i;
    // The shown solution cannot be changed any more.
    k->click();
    QTest::keyClick(k, Qt::Key_Space);
    EXPECT_EQ(k->isChecked(), f.gezeigt[i]) << i;
  }
  EXPECT_EQ(Logzeile(), f.richtig ? QStringLiteral("True") : QStringLiteral("False"));

  // Nothing more has to be entered: "Weiter" goes on, a wrong task comes back unticked.
  Klicken("Weiter");
  // The only task is done after a right answer, so "Weiter" ends in the result. After a wrong one
  // the same task is shown again instead.
  EXPECT_EQ(Ergebnisbildschirm(), f.richtig);
  if (!f.richtig) {
    ASSERT_NE(Kasten(0), nullptr);
    EXPECT_FALSE(Kasten(0)->isChecked());
  }
}

// An empty solution text makes every option wrong, so ticking nothing is the right answer and the
// solution shown has no tick at all.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MultipleChoice_Antwort,
    ::testing::Values(
        Antwortfall{"Richtig", Loesung_BC, {1, 2}, true, {true, true, true}, {false, true, true}},
        Antwortfall{"EineZuviel", Loesung_BC, {0, 1, 2}, false, {false, true, true}, {false, true, true}},
        Antwortfall{"NichtsAngekreuzt", Loesung_BC, {}, false, {true, false, false}, {false, true, true}},
        Antwortfall{"LeereLoesungNichtsAngekreuzt", "", {}, true, {true, true, true}, {false, false, false}},
        Antwortfall{"LeereLoesungEinerAngekreuzt", "", {2}, false, {true, true, false}, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// One solution entry "das" makes both boxes with that text correct, and both must be ticked.
// "dass" stays wrong although it begins with the same letters, since whole texts are compared.
TEST_F(MultipleChoice_Lauf, GleicheAuswahltexteSindBeideKorrekt) {
  Starten(QStringLiteral("Welches?#mca#das#mce##mca#das#mce##mca#dass#mce#"), QStringLiteral("#la#das#le#"));
  Ankreuzen({0, 1});
  Klicken("Pruefen");
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  EXPECT_TRUE(Kasten(0)->isChecked());
  EXPECT_TRUE(Kasten(1)->isChecked());
  EXPECT_FALSE(Kasten(2)->isChecked());
}

// Space acts on the box that has the key, Return checks the whole task from any box it is sent to.
// Three presses leave box 1 ticked, one press ticks box 2, and Return goes to box 0, which stays
// unticked: B and C, the right answer.
TEST_F(MultipleChoice_Lauf, TastaturLeertasteKreuztEingabePrueft) {
  Starten();
  QTest::keyClick(Kasten(1), Qt::Key_Space);
  EXPECT_TRUE(Kasten(1)->isChecked());
  QTest::keyClick(Kasten(1), Qt::Key_Space);
  EXPECT_FALSE(Kasten(1)->isChecked());
  QTest::keyClick(Kasten(1), Qt::Key_Space);
  QTest::keyClick(Kasten(2), Qt::Key_Space);
  QTest::keyClick(Kasten(0), Qt::Key_Return);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  ASSERT_NE(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);

  // After the check Return on a box does nothing more.
  QTest::keyClick(Kasten(0), Qt::Key_Return);
  Ereignisse_Abarbeiten();
  // The screen must still wait at "Weiter": a second Return on a box may not skip the feedback.
  EXPECT_FALSE(Ergebnisbildschirm());
  EXPECT_NE(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);
}

}  // namespace
