#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/bildschirme/Zuordnungsuebung_Runner.h"
#include "exercises/kern/Zuordnungs_Pruefung.h"
#include "oberflaeche/Schriften.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

const QString Schule = QStringLiteral(
    "Ich #zoa##zo-oa#gehe in die Schule#zo-oe##zo-oa#in die Schule gehe#zo-oe##zo-oa#die Schule gehe in#zo-oe##zoe#.");
const QString Loesung_Schule = QStringLiteral("#la#gehe in die Schule#le#");
const QString Beispiel_Haus = QStringLiteral(
    "Wähle aus.#bt#Ich #zoa##zo-oa#sehe das Haus#zo-oe##zo-oa#das Haus sehe#zo-oe##zoe#.#bt#Ich #la#sehe das "
    "Haus#le#. ");

// --- The rule ---------------------------------------------------------------

struct Regelfall {
  const char* name;
  QString text;
  std::optional<Zuordnungs_Ergebnis> ergebnis;
};

void PrintTo(const Regelfall& f, std::ostream* os) { *os << f.name; }

class Zuordnungs_Regel : public ::testing::TestWithParam<Regelfall> {};

TEST_P(Zuordnungs_Regel, GenauNachDemKuerzen) {
  EXPECT_EQ(Zuordnungsuebung_Pruefen(QStringLiteral("gehe in die Schule"), GetParam().text), GetParam().ergebnis);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zuordnungs_Regel,
    ::testing::Values(
        Regelfall{"LeerIstKeineAntwort", "", std::nullopt},
        Regelfall{"BlankIstLeereAntwort", " ", Zuordnungs_Ergebnis{"", false}},
        Regelfall{"Gleich", "gehe in die Schule", Zuordnungs_Ergebnis{"gehe in die Schule", true}},
        Regelfall{"BlanksAussenZaehlenNicht", "  gehe in die Schule ", Zuordnungs_Ergebnis{"gehe in die Schule", true}},
        Regelfall{"GrossschreibungZaehlt", "Gehe in die Schule", Zuordnungs_Ergebnis{"Gehe in die Schule", false}},
        Regelfall{"BlanksInnenZaehlen", "gehe in  die Schule", Zuordnungs_Ergebnis{"gehe in  die Schule", false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zuordnungs_Breite, LaengsteOptionPlusFuenf) {
  EXPECT_EQ(Auswahlbreite({"", "ab", "abcd"}), 9);
  EXPECT_EQ(Auswahlbreite({""}), 5);
  EXPECT_EQ(Auswahlbreite({"", "Bäume"}), 10);
}

// --- The screen -------------------------------------------------------------

class Zuordnungs_Lauf : public Runner_Testlauf {
protected:
  void Starten(const QString& text = Schule, const QString& loesung = Loesung_Schule,
               const QString& beispiel = Beispiel_Haus) {
    const qint64 blatt = t.Blatt(1, QStringLiteral("Zuordnungsübung"));
    Beispiel_Setzen(blatt, beispiel);
    aufgabe = t.Aufgabe(blatt, 1, 3, {}, text, loesung);
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  }

  QComboBox* Auswahl() { return Finde<QComboBox>(QStringLiteral("Auswahl")); }
  QLabel* Antwort() { return Finde<QLabel>(QStringLiteral("Antwort")); }
  void Tippen(const QString& text) {
    ASSERT_NE(Auswahl(), nullptr);
    QTest::keyClicks(Auswahl(), text);
  }
  void Waehlen(int index) {
    ASSERT_NE(Auswahl(), nullptr);
    Auswahl()->setCurrentIndex(index);
  }
  static QStringList Eintraege(QComboBox* auswahl) {
    QStringList eintraege;
    for (int i = 0; i < auswahl->count(); ++i) eintraege << auswahl->itemText(i);
    return eintraege;
  }
  // Waiting for an answer: nothing booked, "Prüfen" still there.
  void Wartet_Noch(const QString& status) {
    EXPECT_NE(Finde<QPushButton>(QStringLiteral("Pruefen")), nullptr);
    EXPECT_NE(Auswahl(), nullptr);
    EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);
    EXPECT_EQ(flaeche->status.wert(), status);
    EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));
  }
};

TEST_F(Zuordnungs_Lauf, ZeileMitAuswahlUndBeispiel) {
  Starten();
  EXPECT_EQ(Text("Text_Vor"), QStringLiteral("Ich "));
  EXPECT_EQ(Text("Text_Nach"), QStringLiteral(" ."));
  QComboBox* auswahl = Auswahl();
  ASSERT_NE(auswahl, nullptr);
  // Stored order, never shuffled, after an empty entry; the field starts empty.
  EXPECT_EQ(Eintraege(auswahl), (QStringList{"", "gehe in die Schule", "in die Schule gehe", "die Schule gehe in"}));
  EXPECT_EQ(auswahl->currentText(), QString());
  EXPECT_TRUE(auswahl->isEditable());
  EXPECT_EQ(auswahl->font(), schriften().default_font);
  EXPECT_EQ(auswahl->minimumContentsLength(), 18 + 5);
  QPushButton* pruefen = Finde<QPushButton>(QStringLiteral("Pruefen"));
  QPushButton* abbrechen = Finde<QPushButton>(QStringLiteral("Abbrechen_Aufgabe"));
  ASSERT_NE(pruefen, nullptr);
  ASSERT_NE(abbrechen, nullptr);
  EXPECT_EQ(pruefen->accessibleName(), QStringLiteral("Prüfen"));
  EXPECT_LT(X(Finde<QWidget>(QStringLiteral("Text_Vor"))), X(auswahl));
  EXPECT_LT(X(auswahl), X(Finde<QWidget>(QStringLiteral("Text_Nach"))));
  EXPECT_LT(X(Finde<QWidget>(QStringLiteral("Text_Nach"))), X(pruefen));
  EXPECT_LT(X(pruefen), X(abbrechen));
  EXPECT_FALSE(Sichtbar("Korrektur"));
  EXPECT_EQ(QApplication::focusWidget(), auswahl);

  // The example: its own drop-down and the solution with hints shown.
  EXPECT_EQ(Text("Beispiel_Text_Vor"), QStringLiteral("Ich "));
  EXPECT_EQ(Text("Beispiel_Text_Nach"), QStringLiteral(" ."));
  QComboBox* beispiel = Finde<QComboBox>(QStringLiteral("Beispiel_Auswahl"));
  ASSERT_NE(beispiel, nullptr);
  EXPECT_EQ(Eintraege(beispiel), (QStringList{"", "sehe das Haus", "das Haus sehe"}));
  EXPECT_EQ(beispiel->currentText(), QString());
  EXPECT_EQ(beispiel->minimumContentsLength(), 13 + 5);
  EXPECT_EQ(Finde<QTextEdit>(QStringLiteral("Beispielloesung"))->toPlainText(), QStringLiteral("Ich sehe das Haus . "));
}

// From the empty field the first Down shows the first option, not the empty
// entry; Down then goes on as usual.
TEST_F(Zuordnungs_Lauf, ErstesRunterZeigtDieErsteOption) {
  Starten();
  ASSERT_EQ(QApplication::focusWidget(), Auswahl());
  QTest::keyClick(Auswahl(), Qt::Key_Down);
  EXPECT_EQ(Auswahl()->currentText(), QStringLiteral("gehe in die Schule"));
  QTest::keyClick(Auswahl(), Qt::Key_Down);
  EXPECT_EQ(Auswahl()->currentText(), QStringLiteral("in die Schule gehe"));
}

TEST_F(Zuordnungs_Lauf, BeispielauswahlOhneWirkung) {
  Starten();
  const QString status = flaeche->status.wert();
  QComboBox* beispiel = Finde<QComboBox>(QStringLiteral("Beispiel_Auswahl"));
  ASSERT_NE(beispiel, nullptr);
  beispiel->setCurrentIndex(1);
  Return(beispiel);
  Wartet_Noch(status);
  EXPECT_EQ(Auswahl()->currentText(), QString());
}

struct Beispielfall {
  const char* name;
  QString beispielaufgabe;
  bool auswahl;
};

void PrintTo(const Beispielfall& f, std::ostream* os) { *os << f.name; }

class Zuordnungs_Beispiel : public Zuordnungs_Lauf, public ::testing::WithParamInterface<Beispielfall> {};

TEST_P(Zuordnungs_Beispiel, AuswahlNurAbZweiEintraegen) {
  Starten(Schule, Loesung_Schule, QStringLiteral("Angabe#bt#") + GetParam().beispielaufgabe + QStringLiteral("#bt#x"));
  EXPECT_EQ(Finde<QComboBox>(QStringLiteral("Beispiel_Auswahl")) != nullptr, GetParam().auswahl);
}

// One real option makes two entries with the leading empty one.
INSTANTIATE_TEST_SUITE_P(Faelle, Zuordnungs_Beispiel,
                         ::testing::Values(Beispielfall{"EineOption", "Ich #zoa##zo-oa#sehe#zo-oe##zoe#.", true},
                                           Beispielfall{"OhneBeispiel", "#zoa##zo-oa##zo-oe##zoe#", true},
                                           Beispielfall{"LeererBlock", "Ich #zoa##zoe#.", false},
                                           Beispielfall{"OhneBlock", "Ich sehe.", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Antwortfall {
  const char* name;
  QStringList optionen;  // the block of the task
  QString loesung;
  int waehlen;     // index, or -1 to type
  QString tippen;  // typed into the drop-down
  bool per_return;
  QString antwort;  // shown after the check
  bool richtig;
};

void PrintTo(const Antwortfall& f, std::ostream* os) { *os << f.name; }

class Zuordnungs_Antwort : public Zuordnungs_Lauf, public ::testing::WithParamInterface<Antwortfall> {};

TEST_P(Zuordnungs_Antwort, AntwortErsetztAuswahl) {
  const Antwortfall& f = GetParam();
  QString block;
  for (const QString& o : f.optionen) block += QStringLiteral("#zo-oa#") + o + QStringLiteral("#zo-oe#");
  Starten(QStringLiteral("Ich #zoa#") + block + QStringLiteral("#zoe#."), QStringLiteral("#la#") + f.loesung + "#le#");
  if (f.waehlen >= 0)
    Waehlen(f.waehlen);
  else
    Tippen(f.tippen);
  if (f.per_return)
    Return(Auswahl());
  else
    Klicken("Pruefen");

  EXPECT_EQ(Auswahl(), nullptr);
  QLabel* antwort = Antwort();
  ASSERT_NE(antwort, nullptr);
  EXPECT_EQ(antwort->text(), f.antwort);
  EXPECT_EQ(antwort->palette().color(QPalette::WindowText), f.richtig ? QColor(Qt::darkGreen) : QColor(Qt::red));
  EXPECT_EQ(antwort->font().strikeOut(), !f.richtig);
  EXPECT_EQ(antwort->font().bold(), f.richtig);
  EXPECT_EQ(Sichtbar("Korrektur"), !f.richtig);
  EXPECT_EQ(Sichtbar("Korrektur_Text_Vor"), !f.richtig);
  EXPECT_EQ(Sichtbar("Korrektur_Text_Nach"), !f.richtig);
  QLabel* korrektur = Finde<QLabel>(QStringLiteral("Korrektur"));
  EXPECT_EQ(korrektur->text(), f.loesung);
  EXPECT_EQ(korrektur->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
  EXPECT_EQ(korrektur->font(), schriften().font_sehr_gross_fett);
  if (!f.richtig) {
    EXPECT_EQ(X(korrektur), X(antwort));  // under the answer
  }
  EXPECT_EQ(Logzeile(), f.richtig ? QStringLiteral("True") : QStringLiteral("False"));

  // The label has no Return binding; "Weiter" goes on, a wrong task comes back.
  Return(antwort);
  ASSERT_NE(Finde<QPushButton>(QStringLiteral("Weiter")), nullptr);
  Return(Finde<QPushButton>(QStringLiteral("Weiter")));
  EXPECT_EQ(Ergebnisbildschirm(), f.richtig);
  if (!f.richtig) {
    ASSERT_NE(Auswahl(), nullptr);
    EXPECT_EQ(Auswahl()->currentText(), QString());
  }
}

const QStringList Schulwege{"gehe in die Schule", "in die Schule gehe"};
const QStringList Haeuser{"das Haus", "Das Haus"};

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zuordnungs_Antwort,
    ::testing::Values(
        Antwortfall{"GewaehltRichtig", Schulwege, "gehe in die Schule", 1, {}, false, "gehe in die Schule", true},
        Antwortfall{"GewaehltFalsch", Schulwege, "gehe in die Schule", 2, {}, false, "in die Schule gehe", false},
        Antwortfall{"GewaehltPerReturn", Schulwege, "gehe in die Schule", 1, {}, true, "gehe in die Schule", true},
        Antwortfall{"GetipptRichtig", Schulwege, "gehe in die Schule", -1, "gehe in die Schule", true,
                    "gehe in die Schule", true},
        Antwortfall{"GetipptMitBlanks", Schulwege, "gehe in die Schule", -1, "  gehe in die Schule ", false,
                    "gehe in die Schule", true},
        Antwortfall{"EinBlankIstFalsch", Schulwege, "gehe in die Schule", -1, " ", false, "", false},
        Antwortfall{"GrossschreibungGewaehlt", Haeuser, "Das Haus", 1, {}, false, "das Haus", false},
        Antwortfall{"GrossschreibungGewaehltRichtig", Haeuser, "Das Haus", 2, {}, false, "Das Haus", true},
        // Typed text stays as typed, even when another option differs only in case.
        Antwortfall{"GrossschreibungGetippt", Haeuser, "Das Haus", -1, "DAS HAUS", true, "DAS HAUS", false},
        Antwortfall{"GetipptWieAndereOption", Haeuser, "Das Haus", -1, "das Haus", true, "das Haus", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Zuordnungs_Lauf, LeereAuswahlTutNichts) {
  Starten();
  const QString status = flaeche->status.wert();
  Klicken("Pruefen");
  Wartet_Noch(status);
  Return(Auswahl());
  Wartet_Noch(status);
  Waehlen(1);
  Waehlen(0);  // the empty first entry
  Klicken("Pruefen");
  Wartet_Noch(status);
  Tippen(QStringLiteral("gehe in die Schule"));
  Klicken("Pruefen");
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
}

}  // namespace
