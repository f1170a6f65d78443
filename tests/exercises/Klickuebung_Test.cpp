/*
 * Checks the exercise in which a sentence is built by clicking chunks. Two tests cover the rules
 * alone: how a chunk is added to the answer and how the answer is compared with the solution. The
 * others open a task through Starten, click chunks by their index in the stored order and read the
 * answer field, the remaining buttons and the log. A used chunk is hidden, not deleted, and the
 * helpers depend on that when they look for buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/bildschirme/Klickuebung_Runner.h"
#include "exercises/kern/Aufgabenmarkup.h"
#include "exercises/kern/Klick_Pruefung.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

// The stored order gives the indexes used throughout: 0 is "du", 1 is "singen" and 2 is "kannst".
// Clicking 2, 0, 1 builds the right sentence.
const QString Stuecke_Singen = QStringLiteral("#kla#du#kle##kla#singen#kle##kla#kannst#kle#");
// What follows "#le#" is the punctuation. It has its own label beside the answer field and takes
// no part in the comparison.
const QString Loesung_Singen = QStringLiteral("#la#Kannst Du singen#le#?");

// --- The rule ---------------------------------------------------------------

struct Anfuegefall {
  QString antwort, stueck, ergebnis;
};

// Chunks are joined by one blank, and the first letter of the answer is raised only when the
// answer is still empty. A chunk of several words changes in its first letter alone: "gehe in"
// becomes "Gehe in". An empty chunk has no first letter and has to be handled too.
TEST(Klick_Regel, AntwortAufbauen) {
  for (const Anfuegefall& f : std::vector<Anfuegefall>{
           {"", "du", "Du"},
           {"Kannst", "du", "Kannst du"},
           {"", "gehe in", "Gehe in"},
           {"Gehe in", "die Schule", "Gehe in die Schule"},
           {"", "ähm", "Ähm"},
           {"", "Ich", "Ich"},
           {"", "", ""},
       })
    EXPECT_EQ(Klick_Anfuegen(f.antwort, f.stueck), f.ergebnis)
        << f.antwort.toStdString() << " + " << f.stueck.toStdString();
}

struct Vergleichsfall {
  QString antwort, loesung;
  bool richtig;
};

// Case is ignored because the first chunk is capitalised automatically and could otherwise differ
// from the solution. Blanks at the ends are dropped, but a doubled blank inside or another word
// order is wrong. Two empty texts are equal.
TEST(Klick_Regel, VergleichOhneGrossKleinUndRandleerzeichen) {
  for (const Vergleichsfall& f : std::vector<Vergleichsfall>{
           {"Kannst du singen", "Kannst Du singen", true},
           {" kannst du singen ", "Kannst Du singen", true},
           {"Kannst  du singen", "Kannst Du singen", false},
           {"Du kannst singen", "Kannst Du singen", false},
           {"", "", true},
           {"", "Ich gehe", false},
       })
    EXPECT_EQ(Klick_Pruefen(f.antwort, f.loesung), f.richtig) << f.antwort.toStdString();
}

// --- The screen -------------------------------------------------------------

class Klickuebung_Lauf : public Runner_Testlauf {
protected:
  Klickuebung_Lauf() : Runner_Testlauf(Nachlauf::Nur_Ereignisse) {}

  void Starten(const QString& text = Stuecke_Singen, const QString& loesung = Loesung_Singen) {
    const qint64 blatt = t.Blatt(1, QStringLiteral("Klickübung"));
    aufgabe = t.Aufgabe(blatt, 1, 3, {}, text, loesung);
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  }

  // The workspace frame at its full size, as in the maximised window.
  void Ausbreiten() {
    // Sizes the frame and then handles the pending events, so that the layout has settled.
    // Positions compared before that would be out of date.
    flaeche->frame->adjustSize();
    Ereignisse_Abarbeiten();
  }
  // Gives null past the last chunk, which ends loops over the buttons. A used chunk is still found
  // here, so ask isHidden to tell whether it is available.
  QPushButton* Stueck(int i) { return Finde<QPushButton>(QStringLiteral("Stueck_%1").arg(i)); }
  QLabel* Feld(const char* name = "Loesungsfeld") { return Finde<QLabel>(QString::fromLatin1(name)); }
  void Stuecke_Klicken(const std::vector<int>& reihe) {
    for (int i : reihe) Stueck(i)->click();
  }
  // The chunk buttons left in the click area, left to right.
  QStringList Klickbereich() {
    QStringList texte;
    QLayout* zeile = Finde<QWidget>(QStringLiteral("Klickbereich"))->layout();
    // Layout entries that are not widgets give null, and the cast turns those and other widget
    // types away. isHidden is asked instead of isVisible, because the latter also depends on the
    // parents being shown.
    for (int i = 0; i < zeile->count(); ++i)
      if (auto* knopf = qobject_cast<QPushButton*>(zeile->itemAt(i)->widget()); knopf && !knopf->isHidden())
        texte << knopf->text();
    return texte;
  }
};

TEST_F(Klickuebung_Lauf, KnoepfeInGespeicherterReiheUndLeeresFeld) {
  Starten();
  Ausbreiten();
  EXPECT_EQ(Klickbereich(), (QStringList{"du", "singen", "kannst"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Stueck(i)->font(), schriften().font_gross_fett);
    EXPECT_EQ(Stueck(i)->accessibleName(), Stueck(i)->text());
  }
  EXPECT_EQ(Feld()->text(), QString());
  EXPECT_EQ(Feld()->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Satzzeichen"))->text(), QStringLiteral("?"));
  QPushButton* pruefen = Finde<QPushButton>(QStringLiteral("Pruefen"));
  QLabel* satzzeichen = Finde<QLabel>(QStringLiteral("Satzzeichen"));
  // Answer field, punctuation, then "Prüfen" 20 pixels further right, then "Abbrechen".
  EXPECT_GT(Ort(satzzeichen).x(), Ort(Feld()).x() + Feld()->width() - 1);
  EXPECT_GE(Ort(pruefen).x(), Ort(satzzeichen).x() + satzzeichen->width() + 20);
  EXPECT_GT(Ort(Finde<QPushButton>(QStringLiteral("Abbrechen_Aufgabe"))).x(), Ort(pruefen).x() + pruefen->width() - 1);
  EXPECT_GT(Ort(Feld()).y(), Ort(Stueck(0)).y() + Stueck(0)->height() - 1);
  EXPECT_GT(Ort(Finde<QPushButton>(QStringLiteral("Loeschen"))).x(), Ort(Stueck(2)).x() + Stueck(2)->width() - 1);
  // The field must hold the full answer from the start: each chunk's length plus 2, so 4 + 8 + 8 =
  // 20 characters.
  EXPECT_GE(Feld()->width(), Zeichenbreite(schriften().font_gross_fett, 2 + 2 + 6 + 2 + 6 + 2));
  EXPECT_TRUE(Feld("Loesungsfeld2")->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), Stueck(0));
}

struct Klickfall {
  const char* name;
  QString text, loesung;
  std::vector<int> reihe;
  QString antwort;
  bool richtig;
};

void PrintTo(const Klickfall& f, std::ostream* os) { *os << f.name; }

// Adds the parameter through WithParamInterface, since the fixture already has the GoogleTest base
// through Klickuebung_Lauf.
class Klickuebung_Antwort : public Klickuebung_Lauf, public ::testing::WithParamInterface<Klickfall> {};

TEST_P(Klickuebung_Antwort, PruefenZeigtErgebnisUndLoesung) {
  const Klickfall& f = GetParam();
  Starten(f.text, f.loesung);
  Stuecke_Klicken(f.reihe);
  EXPECT_EQ(Feld()->text(), f.antwort);
  // Taken before the check, so that the comparison afterwards proves that checking neither hides
  // nor restores a chunk.
  const QStringList uebrig = Klickbereich();
  Klicken("Pruefen");

  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Loeschen")), nullptr);
  // Chunks that were not clicked stay.
  EXPECT_EQ(Klickbereich(), uebrig);
  EXPECT_EQ(Feld()->text(), f.antwort);
  EXPECT_EQ(Feld()->palette().color(QPalette::WindowText), f.richtig ? QColor(Qt::darkGreen) : QColor(Qt::red));
  EXPECT_EQ(Feld()->font().strikeOut(), !f.richtig);
  // The second row with the solution appears only for a wrong answer; the answer itself stays
  // above it, red and struck out.
  EXPECT_EQ(Feld("Loesungsfeld2")->isHidden(), f.richtig);
  if (!f.richtig) {
    EXPECT_EQ(Feld("Loesungsfeld2")->text(), Klickuebung_Lesen(f.text, f.loesung).Loesung);
    EXPECT_EQ(Feld("Loesungsfeld2")->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    EXPECT_FALSE(Feld("Satzzeichen2")->isHidden());
    EXPECT_EQ(Feld("Satzzeichen2")->text(), Klickuebung_Lesen(f.text, f.loesung).Satzzeichen);
  }
  EXPECT_EQ(Logzeile(), f.richtig ? QStringLiteral("True") : QStringLiteral("False"));

  // A click after the check changes nothing.
  if (!uebrig.isEmpty()) {
    // Clicks whatever is still on offer. The loop runs until Stueck gives null, so it needs no
    // count of the chunks.
    for (int i = 0; Stueck(i); ++i)
      if (!Stueck(i)->isHidden()) Stueck(i)->click();
    EXPECT_EQ(Feld()->text(), f.antwort);
  }
}

// "MehrwortStueck" clicks 3, 1, 2, 0, which reads "ich", "gehe in", "die", "Schule" and gives the
// solution with its capital. An unfinished or empty answer can be checked and is wrong, unless the
// solution is empty as well.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Klickuebung_Antwort,
    ::testing::Values(
        Klickfall{"GrossschreibungZaehltNicht", Stuecke_Singen, Loesung_Singen, {2, 0, 1}, "Kannst du singen", true},
        Klickfall{"FalscheReihe", Stuecke_Singen, Loesung_Singen, {0, 2, 1}, "Du kannst singen", false},
        Klickfall{"LeeresFeld", Stuecke_Singen, Loesung_Singen, {}, "", false},
        Klickfall{"NichtAlleGeklickt", Stuecke_Singen, Loesung_Singen, {2, 0}, "Kannst du", false},
        Klickfall{"MehrwortStueck",
                  "#kla#Schule#kle##kla#gehe in#kle##kla#die#kle##kla#ich#kle#",
                  "#la#Ich gehe in die Schule#le#.",
                  {3, 1, 2, 0},
                  "Ich gehe in die Schule",
                  true},
        Klickfall{"MehrwortStueckZuerst",
                  "#kla#Schule#kle##kla#gehe in#kle##kla#die#kle##kla#ich#kle#",
                  "#la#Ich gehe in die Schule#le#.",
                  {1},
                  "Gehe in",
                  false},
        Klickfall{"LeererSatzLeeresFeld", "#kla#ja#kle#", "#la##le#.", {}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Chunks return to their stored places, not to the end of the row or in the order they were
// clicked.
TEST_F(Klickuebung_Lauf, LoeschenStelltGespeicherteReiheWiederHer) {
  Starten();
  Stuecke_Klicken({2, 0});
  EXPECT_EQ(Feld()->text(), QStringLiteral("Kannst du"));
  EXPECT_EQ(Klickbereich(), QStringList{"singen"});
  Klicken("Loeschen");
  EXPECT_EQ(Feld()->text(), QString());
  EXPECT_EQ(Klickbereich(), (QStringList{"du", "singen", "kannst"}));
  // The answer starts afresh after clearing, so the next chunk gets the capital again: "Singen".
  Stuecke_Klicken({1});
  EXPECT_EQ(Feld()->text(), QStringLiteral("Singen"));
  EXPECT_EQ(Klickbereich(), (QStringList{"du", "kannst"}));
}

TEST_F(Klickuebung_Lauf, KlickbereichBehaeltSeineHoeheBisZumLetztenStueck) {
  // A pointer on its way to "Prüfen" must find it where it was.
  Starten();
  Ausbreiten();
  QWidget* klickbereich = Finde<QWidget>(QStringLiteral("Klickbereich"));
  QPushButton* pruefen = Finde<QPushButton>(QStringLiteral("Pruefen"));
  // Measured from the click area and not from the window, so that a shift of the whole frame does
  // not count as a change.
  const QPoint vorher = Ort(pruefen) - Ort(klickbereich);
  Stuecke_Klicken({2, 0, 1});
  Ausbreiten();
  EXPECT_EQ(Klickbereich(), QStringList{});
  EXPECT_EQ(Ort(pruefen) - Ort(klickbereich), vorher);
}

TEST_F(Klickuebung_Lauf, LeertasteZweimalNimmtDasNaechsteStueck) {
  Starten();
  // Sets the starting point explicitly; the focus must then move on by itself when the button
  // under it disappears.
  Stueck(0)->setFocus();
  QTest::keyClick(Stueck(0), Qt::Key_Space);
  // The used chunk is gone and takes no second Space: the focus is on the next one.
  ASSERT_NE(Stueck(0)->window()->focusWidget(), Stueck(0));
  // The focus is now on "singen", so two presses without any other key give "Du singen".
  // window()->focusWidget() also works when the window is not the active one.
  QTest::keyClick(Stueck(0)->window()->focusWidget(), Qt::Key_Space);
  EXPECT_EQ(Feld()->text(), QStringLiteral("Du singen"));
  // Sent straight to the hidden button, past the focus: even then a used chunk must not be added
  // twice.
  QTest::keyClick(Stueck(0), Qt::Key_Space);
  EXPECT_EQ(Feld()->text(), QStringLiteral("Du singen"));
}

TEST_F(Klickuebung_Lauf, EingabeTutVorDerPruefungNichts) {
  Starten();
  QTest::keyClick(Stueck(0), Qt::Key_Space);
  EXPECT_EQ(Feld()->text(), QStringLiteral("Du"));
  // Return on a chunk neither adds it nor starts the check. Before the check, Space or a click is
  // needed to choose.
  QTest::keyClick(Stueck(1), Qt::Key_Return);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Feld()->text(), QStringLiteral("Du"));
  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));

  Klicken("Pruefen");
  // After the check Return does work, on "Weiter". "Du" alone was wrong, so the task returns with
  // an empty field and its chunks in stored order.
  QTest::keyClick(Finde<QPushButton>(QStringLiteral("Weiter")), Qt::Key_Return);
  Ereignisse_Abarbeiten();
  // Wrong: the task comes back on a fresh screen.
  ASSERT_NE(Feld(), nullptr);
  EXPECT_EQ(Feld()->text(), QString());
  EXPECT_EQ(Klickbereich(), (QStringList{"du", "singen", "kannst"}));
}

}  // namespace
