/*
 * Checks the fill-in exercise on three levels: how entries are compared with the solution markup,
 * how wide the entry fields become, and how the screen behaves from start to log row. The rule
 * cases push markup through Einsetzuebung_Lesen and Einsetzuebung_Pruefen without a screen. The
 * screen tests call Starten, which stores a sheet with one task and opens the run, and then type,
 * check and read back colours, widths and the log. Random values must be queued before the step
 * that builds a screen, because the entry widths are drawn at that moment.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "exercises/bildschirme/Einsetzuebung_Runner.h"
#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/kern/Einsetz_Pruefung.h"
#include "oberflaeche/Schriften.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

const QString Eine_Luecke = QStringLiteral("I believe that #i# #ha#(she)#he# a nice girl.");
// The bar separates alternatives. Either one is accepted as an answer, but the first alone sets
// the field widths and is the one shown as the correction.
const QString Loesung_She = QStringLiteral("#la#she's|she is#le#");
const QString Zwei_Luecken = QStringLiteral("Ich #i# #ha#(essen)#he# Brot und ich #i2# #ha#(trinken)#he# das Wasser.");
const QString Loesung_Zwei = QStringLiteral("#la#esse#le##la2#trinke#le2#");
const QString Ohne_Luecke = QStringLiteral("Ich esse Brot.");
// A solution that is present but empty: paired with a sentence without a gap, it makes the empty
// entry the right one.
const QString Loesung_Leer = QStringLiteral("#la##le#");

// --- The rule ---------------------------------------------------------------

struct Regelfall {
  const char* name;
  QString text, loesung, eingabe1, eingabe2;
  // The three flags are, in order, the whole task, the first gap and the second gap. {false, true,
  // false} therefore means a wrong task caused by the second gap alone.
  Einsetz_Ergebnis ergebnis;
};

// GoogleTest finds this overload through the argument's type and prints the case name when a test
// fails. Without it the report would show the raw bytes of the struct.
void PrintTo(const Regelfall& f, std::ostream* os) { *os << f.name; }

class Einsetz_Regel : public ::testing::TestWithParam<Regelfall> {};

// The entry is trimmed at both ends and then has to equal an alternative exactly, in case and in
// inner blanks. "  she is " passes, while "She is" and "she  is" fail.
TEST_P(Einsetz_Regel, GenauNachDemKuerzen) {
  const Regelfall& f = GetParam();
  EXPECT_EQ(Einsetzuebung_Pruefen(Einsetzuebung_Lesen(f.text, f.loesung), f.eingabe1, f.eingabe2), f.ergebnis);
}

// The alternatives themselves are not trimmed: "she's | she is" splits into "she's " and " she
// is", and a trimmed entry can equal neither. A second gap without a second solution expects an
// empty entry. The name function makes test names from the case names, so these must stay unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Einsetz_Regel,
    ::testing::Values(
        Regelfall{"ErsteAlternative", Eine_Luecke, Loesung_She, "she's", "", {true, true, true}},
        Regelfall{"ZweiteAlternative", Eine_Luecke, Loesung_She, "she is", "", {true, true, true}},
        Regelfall{"BlanksAussenZaehlenNicht", Eine_Luecke, Loesung_She, "  she is ", "", {true, true, true}},
        Regelfall{"GrossschreibungZaehlt", Eine_Luecke, Loesung_She, "She is", "", {false, false, true}},
        Regelfall{"BlanksInnenZaehlen", Eine_Luecke, Loesung_She, "she  is", "", {false, false, true}},
        Regelfall{"LeerIstFalsch", Eine_Luecke, Loesung_She, "", "", {false, false, true}},
        // An author's blank around "|" stays part of the alternative.
        Regelfall{
            "AlternativenNichtGekuerzt", Eine_Luecke, "#la#she's | she is#le#", "she is", "", {false, false, true}},
        Regelfall{"BeideLueckenRichtig", Zwei_Luecken, Loesung_Zwei, "esse", " trinke", {true, true, true}},
        Regelfall{"NurZweiteFalsch", Zwei_Luecken, Loesung_Zwei, "esse", "trinkt", {false, true, false}},
        Regelfall{"NurErsteFalsch", Zwei_Luecken, Loesung_Zwei, "isst", "trinke", {false, false, true}},
        Regelfall{"ZweiteLueckeOhneZweiteLoesungNurLeer", Zwei_Luecken, "#la#esse#le#", "esse", "", {true, true, true}},
        Regelfall{"ZweiteLueckeOhneZweiteLoesungNichtLeer",
                  Zwei_Luecken,
                  "#la#esse#le#",
                  "esse",
                  "trinke",
                  {false, true, false}},
        // Without "#i2#" a second answer is not asked for.
        Regelfall{
            "ZweiteLoesungOhneZweiteLuecke", Eine_Luecke, "#la#she's#le##la2#x#le2#", "she's", "y", {true, true, true}},
        Regelfall{"OhneLueckeLeerRichtig", Ohne_Luecke, Loesung_Leer, "", "", {true, true, true}},
        Regelfall{"OhneLueckeBlankRichtig", Ohne_Luecke, Loesung_Leer, " ", "", {true, true, true}},
        Regelfall{"OhneLueckeTextFalsch", Ohne_Luecke, Loesung_Leer, "esse", "", {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Breitenfall {
  const char* name;
  QStringList loesung;
  // Added to the length of the first solution after clamping to 3 to 10. For "she's", 0 gives 5 +
  // 3 = 8 and 99 gives 5 + 10 = 15.
  int gezogen;  // what the random source is asked to give
  int eingabe, korrektur1, korrektur2;
};

void PrintTo(const Breitenfall& f, std::ostream* os) { *os << f.name; }

class Einsetz_Breite : public ::testing::TestWithParam<Breitenfall> {};

// The entry width hides the true length behind a random surplus, whereas the correction width has
// a fixed one: 2 characters for gap 1 and 1 for gap 2. "trinke" with 6 drawn gives 12, 8 and 7.
// "Bäume" counts as 5 characters, not as its 6 UTF-8 bytes, and an empty solution leaves just the
// surplus.
TEST_P(Einsetz_Breite, ErsteLoesungPlusZufallOderKorrektur) {
  const Breitenfall& f = GetParam();
  Test_Plattform p;
  // The value must be queued before Eingabebreite draws it; Korrekturbreite takes no random source
  // and so cannot use it up.
  p.zufall.folge({f.gezogen});
  EXPECT_EQ(Eingabebreite(f.loesung, p.zufall), f.eingabe);
  EXPECT_EQ(Korrekturbreite(f.loesung, 1), f.korrektur1);
  EXPECT_EQ(Korrekturbreite(f.loesung, 2), f.korrektur2);
}

// The test source clamps into the range asked for: 0 and 99 show its ends.
INSTANTIATE_TEST_SUITE_P(Faelle, Einsetz_Breite,
                         ::testing::Values(Breitenfall{"Untergrenze", {"she's", "she is"}, 0, 8, 7, 6},
                                           Breitenfall{"Obergrenze", {"she's", "she is"}, 99, 15, 7, 6},
                                           Breitenfall{"Mitte", {"trinke"}, 6, 12, 8, 7},
                                           Breitenfall{"UmlautEinZeichen", {"Bäume"}, 3, 8, 7, 6},
                                           Breitenfall{"LeereLoesung", {""}, 5, 5, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The screen -------------------------------------------------------------

class Einsetz_Lauf : public Runner_Testlauf {
protected:
  void Starten(const QString& text = Eine_Luecke, const QString& loesung = Loesung_She,
               const QString& beispiel = QStringLiteral("Angabe#bt##i##bt##la##le#")) {
    // Example and task are stored before the run starts, since the first screen is built from
    // them. The id kept in aufgabe belongs to the fixture's base.
    const qint64 blatt = t.Blatt(1, QStringLiteral("Einsetzübung"));
    Beispiel_Setzen(blatt, beispiel);
    aufgabe = t.Aufgabe(blatt, 1, 3, {}, text, loesung);
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  }

  // Gives null when the screen has no such field, which a test can use to prove a second entry is
  // absent. Look fields up again after "Weiter", because the task then returns on a new screen.
  QLineEdit* Feld(const char* name) { return Finde<QLineEdit>(QString::fromLatin1(name)); }
  // Types through key events, as a user would, instead of setting the text directly. The assertion
  // leaves only this helper, so a missing field is reported here and the calling test carries on.
  void Tippen(const char* feld, const QString& text) {
    ASSERT_NE(Feld(feld), nullptr) << feld;
    QTest::keyClicks(Feld(feld), text);
  }
  static QColor Farbe(QLineEdit* feld) { return feld->palette().color(QPalette::Text); }
  // Turns characters into pixels with the runner's own function, so the expected widths follow the
  // installed fonts. The font has to be the one the field uses at that moment: the struck-out font
  // for a wrong entry, the very large one otherwise.
  static int Breite(int zeichen, const QFont& schrift = schriften().font_sehr_gross) {
    return Einsetzuebung_Runner::Feldbreite(schrift, zeichen);
  }
};

// Covers the untouched screen: the sentence cut at the gap, the field width, the order from left
// to right, the focus and the example above the task.
TEST_F(Einsetz_Lauf, ZeileMitLueckeUndBeispiel) {
  p.zufall.folge({4});
  Starten(Eine_Luecke, Loesung_She,
          QStringLiteral("Angabe#bt#Ich #i# das Haus. #ha#(sehen)#he##bt#Ich #la#sehe#le# das Haus. #ha#(sehen)#he#"));
  EXPECT_EQ(Text("Text_Vor"), QStringLiteral("I believe that "));
  // One of the two leading blanks stands in the text before "#ha#", the other appears in place of
  // the marker.
  EXPECT_EQ(Text("Text_Nach"), QStringLiteral("  (she) a nice girl."));
  QLineEdit* eingabe = Feld("Eingabe1");
  ASSERT_NE(eingabe, nullptr);
  EXPECT_TRUE(eingabe->text().isEmpty());
  EXPECT_EQ(eingabe->font().pointSize(), 16);
  // "she's" has 5 characters and the source gives 4, so the field is 9 characters wide. The longer
  // second alternative, "she is", has no influence.
  EXPECT_EQ(eingabe->maximumWidth(), Breite(5 + 4));
  EXPECT_EQ(Feld("Eingabe2"), nullptr);
  EXPECT_FALSE(Sichtbar("Korrektur1"));
  EXPECT_FALSE(Sichtbar("Korrektur_Text_Vor"));
  QPushButton* pruefen = Finde<QPushButton>(QStringLiteral("Pruefen"));
  QPushButton* abbrechen = Finde<QPushButton>(QStringLiteral("Abbrechen_Aufgabe"));
  ASSERT_NE(pruefen, nullptr);
  ASSERT_NE(abbrechen, nullptr);
  EXPECT_EQ(pruefen->accessibleName(), QStringLiteral("Prüfen"));
  // Left to right: text, entry, text, "Prüfen", "Abbrechen".
  EXPECT_LT(X(Finde<QWidget>(QStringLiteral("Text_Vor"))), X(eingabe));
  EXPECT_LT(X(eingabe), X(Finde<QWidget>(QStringLiteral("Text_Nach"))));
  EXPECT_LT(X(Finde<QWidget>(QStringLiteral("Text_Nach"))), X(pruefen));
  EXPECT_LT(X(pruefen), X(abbrechen));
  EXPECT_EQ(QApplication::focusWidget(), eingabe);

  // The example: hints shown in the task, cut out of the solution.
  QTextEdit* beispiel = Finde<QTextEdit>(QStringLiteral("Beispielaufgabe"));
  QTextEdit* loesung = Finde<QTextEdit>(QStringLiteral("Beispielloesung"));
  ASSERT_NE(beispiel, nullptr);
  ASSERT_NE(loesung, nullptr);
  EXPECT_TRUE(beispiel->toPlainText().contains(QStringLiteral("(sehen)")));
  // Cutting out the hint leaves the blank that stood before it, hence the trailing blank in the
  // expected text.
  EXPECT_EQ(loesung->toPlainText(), QStringLiteral("Ich sehe das Haus. "));
  EXPECT_EQ(beispiel->height(), loesung->height());
}

// The blanks around the answer also show that trimming takes effect on the screen and not just in
// the rule.
TEST_F(Einsetz_Lauf, RichtigFaerbtGruen) {
  Starten();
  Tippen("Eingabe1", QStringLiteral(" she is "));
  Klicken("Pruefen");
  EXPECT_EQ(Farbe(Feld("Eingabe1")), QColor(Qt::darkGreen));
  EXPECT_FALSE(Feld("Eingabe1")->font().strikeOut());
  EXPECT_FALSE(Sichtbar("Korrektur1"));
  EXPECT_FALSE(Sichtbar("Korrektur_Text_Vor"));
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
}

TEST_F(Einsetz_Lauf, FalschZeigtKorrekturUndKommtMitNeuerBreiteWieder) {
  p.zufall.folge({3});
  Starten();
  Tippen("Eingabe1", QStringLiteral("She is"));
  // Return in the first entry does the same as "Prüfen" as long as the task is unchecked.
  Return("Eingabe1");
  QLineEdit* eingabe = Feld("Eingabe1");
  QLineEdit* korrektur = Feld("Korrektur1");
  EXPECT_EQ(Farbe(eingabe), QColor(Qt::red));
  EXPECT_TRUE(eingabe->font().strikeOut());
  EXPECT_EQ(eingabe->text(), QStringLiteral("She is"));
  // The first alternative, green, under the entry.
  EXPECT_TRUE(Sichtbar("Korrektur1"));
  EXPECT_EQ(korrektur->text(), QStringLiteral("she's"));
  EXPECT_EQ(Farbe(korrektur), QColor(Qt::darkGreen));
  EXPECT_EQ(korrektur->font().pointSize(), 16);
  EXPECT_EQ(korrektur->x(), eingabe->x());
  EXPECT_GT(korrektur->y(), eingabe->y());
  // After the check the entry shrinks from 5 + 3 to 5 + 2 characters, the width of the correction
  // below it. It is measured in the struck-out font it now carries, so the two pixel widths need
  // not be equal.
  EXPECT_EQ(eingabe->maximumWidth(), Breite(5 + 2, schriften().font_durchgestrichen));
  EXPECT_EQ(korrektur->maximumWidth(), Breite(5 + 2));
  EXPECT_TRUE(Sichtbar("Korrektur_Text_Vor"));
  EXPECT_TRUE(Sichtbar("Korrektur_Text_Nach"));
  EXPECT_EQ(Logzeile(), QStringLiteral("False"));

  // The task comes back with a new width and an empty entry.
  p.zufall.folge({9});
  // This click builds the next screen, so the 9 had to be queued before it. The pointers eingabe
  // and korrektur belong to the old screen and must not be used from here on.
  Klicken("Weiter");
  ASSERT_NE(Feld("Eingabe1"), nullptr);
  EXPECT_EQ(Feld("Eingabe1")->maximumWidth(), Breite(5 + 9));
  EXPECT_TRUE(Feld("Eingabe1")->text().isEmpty());
  EXPECT_FALSE(Sichtbar("Korrektur1"));
}

TEST_F(Einsetz_Lauf, ZweiLueckenNurZweiteFalsch) {
  // One value is drawn for each gap, the first gap first: 0 is raised to 3 and gives 4 + 3, 99 is
  // lowered to 10 and gives 6 + 10.
  p.zufall.folge({0, 99});
  Starten(Zwei_Luecken, Loesung_Zwei);
  EXPECT_EQ(Feld("Eingabe1")->maximumWidth(), Breite(4 + 3));
  EXPECT_EQ(Feld("Eingabe2")->maximumWidth(), Breite(6 + 10));
  EXPECT_EQ(Text("Text_Nach"), QStringLiteral("  (essen) Brot und ich "));
  EXPECT_EQ(Text("Text_Nach2"), QStringLiteral("  (trinken) das Wasser."));
  EXPECT_LT(Feld("Eingabe1")->x(), Feld("Eingabe2")->x());
  EXPECT_FALSE(Sichtbar("Korrektur2"));
  Tippen("Eingabe1", QStringLiteral("esse"));
  Tippen("Eingabe2", QStringLiteral("trinkt"));
  Return("Eingabe2");

  EXPECT_EQ(Farbe(Feld("Eingabe1")), QColor(Qt::darkGreen));
  EXPECT_FALSE(Feld("Eingabe1")->font().strikeOut());
  EXPECT_EQ(Farbe(Feld("Eingabe2")), QColor(Qt::red));
  EXPECT_TRUE(Feld("Eingabe2")->font().strikeOut());
  // The right first gap gets a correction field too: as soon as one gap is wrong, the whole
  // corrected sentence appears under the task.
  EXPECT_EQ(Feld("Korrektur1")->text(), QStringLiteral("esse"));
  EXPECT_EQ(Feld("Korrektur2")->text(), QStringLiteral("trinke"));
  EXPECT_EQ(Feld("Eingabe1")->maximumWidth(), Breite(4 + 2));
  EXPECT_EQ(Feld("Korrektur2")->maximumWidth(), Breite(6 + 1));
  EXPECT_EQ(Feld("Eingabe2")->maximumWidth(), Breite(6 + 1, schriften().font_durchgestrichen));
  for (const char* name : {"Korrektur1", "Korrektur2", "Korrektur_Text_Nach", "Korrektur_Text_Nach2"})
    EXPECT_TRUE(Sichtbar(name)) << name;
  EXPECT_EQ(Feld("Korrektur2")->x(), Feld("Eingabe2")->x());
  EXPECT_EQ(Logzeile(), QStringLiteral("False"));
}

struct Ohne_Lueckenfall {
  const char* name;
  QString eingabe;
  bool richtig;
};

void PrintTo(const Ohne_Lueckenfall& f, std::ostream* os) { *os << f.name; }

// Takes the parameter through WithParamInterface because Einsetz_Lauf already derives from the
// GoogleTest base; TestWithParam would bring that base in a second time.
class Einsetz_Ohne_Luecke : public Einsetz_Lauf, public ::testing::WithParamInterface<Ohne_Lueckenfall> {};

// Without a gap marker the whole sentence becomes the leading text, yet the entry field is still
// there and has to be left empty.
TEST_P(Einsetz_Ohne_Luecke, NurLeerIstRichtig) {
  Starten(Ohne_Luecke, Loesung_Leer);
  EXPECT_EQ(Text("Text_Vor"), Ohne_Luecke);
  EXPECT_EQ(Text("Text_Nach"), QString());
  Tippen("Eingabe1", GetParam().eingabe);
  Klicken("Pruefen");
  EXPECT_EQ(Logzeile(), GetParam().richtig ? QStringLiteral("True") : QStringLiteral("False"));
  EXPECT_EQ(Sichtbar("Korrektur1"), !GetParam().richtig);
  // Holds in both cases: for the wrong entry the correction field is visible but empty, because
  // the solution is.
  EXPECT_EQ(Feld("Korrektur1")->text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Faelle, Einsetz_Ohne_Luecke,
                         ::testing::Values(Ohne_Lueckenfall{"Leer", "", true}, Ohne_Lueckenfall{"Text", "esse", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the check: entry 1 ignores Return, every other field ends the task.
struct Returnfall {
  const char* feld;
  bool endet;
};

void PrintTo(const Returnfall& f, std::ostream* os) { *os << f.feld; }

class Einsetz_Return_Danach : public Einsetz_Lauf, public ::testing::WithParamInterface<Returnfall> {};

// The same key has two meanings: the first Return checks, the second may leave the task. Entry 1
// swallows the second one, so a Return pressed twice there does not skip the correction.
TEST_P(Einsetz_Return_Danach, NurEingabe1BleibtStill) {
  Starten(Zwei_Luecken, Loesung_Zwei);
  Tippen("Eingabe1", QStringLiteral("esse"));
  Return("Eingabe1");  // the check: wrong, the second gap is empty
  ASSERT_NE(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);
  Return(GetParam().feld);
  // A wrong task comes back: a fresh screen without "Weiter".
  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Weiter")) == nullptr, GetParam().endet);
  // Leaving the task must not book it again: the one row comes from the check.
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Felder, Einsetz_Return_Danach,
                         ::testing::Values(Returnfall{"Eingabe1", false}, Returnfall{"Eingabe2", true},
                                           Returnfall{"Korrektur1", true}, Returnfall{"Korrektur2", true},
                                           Returnfall{"Weiter", true}),
                         [](const auto& info) { return std::string(info.param.feld); });

// The same rule after a right answer. As this is the only task, an accepted second Return would
// lead straight to the result screen.
TEST_F(Einsetz_Lauf, ReturnInEingabe1EinerLueckeEndetNicht) {
  Starten();
  Tippen("Eingabe1", QStringLiteral("she's"));
  Return("Eingabe1");
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  Return("Eingabe1");
  EXPECT_FALSE(Ergebnisbildschirm());
  EXPECT_NE(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);
}

}  // namespace
