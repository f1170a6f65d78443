// What every exercise screen does the same way, tested once over all runners
// through the real dispatch table: abort, Return, the booking, the task sound
// and the wrong task coming back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <tuple>
#include <vector>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "store/Aufgabenblattarten.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

// One step of an answer: text typed into a widget, or (without text) a click on a button.
struct Eingabe {
  // The Qt object name under which the screen registers the widget, such as "Eingabe1" or
  // "Auswahl_0".
  const char* widget;
  // Left null, the step is a click, so {"Auswahl_1"} alone ticks a box. The widget must then be a
  // button of some sort.
  const char* tippen = nullptr;
};

// What follows the check without a sound file: grammar kinds offer no
// "Anhören"; vocabulary kinds offer it and play nothing (optional sound) or
// end the program with "Soundfile fehlt: " (required sound).
enum class Ohne_Sound { Kein_Anhoeren, Still, Programmende };

// One row describes a whole exercise kind: how it is stored, how to answer it rightly and wrongly,
// and where its behaviour differs from the others. A new kind needs a row here to be covered by
// the tests below.
struct Runnerfall {
  const char* name;
  const char* art;  // the sheet kind as stored
  QString text, loesung;
  // The steps run in list order, which matters for the click and syllable kinds: Stueck_2,
  // Stueck_0, Stueck_1 builds "kannst du singen".
  std::vector<Eingabe> richtig, falsch;
  const char* return_ziel;  // where Return goes before the check
  bool return_prueft;       // whether it checks there
  // False for a kind that plays no sound even if a fitting file exists.
  bool mit_sound;
  // The sound played after the check, and how a kind without it behaves.
  QString sound = QStringLiteral("aufgaben.sound/1-1.mp3");
  // Only read by the test without a sound file. The default fits the grammar kinds; the vocabulary
  // rows set their own value.
  Ohne_Sound ohne_sound = Ohne_Sound::Kein_Anhoeren;
};

// The picture every vocabulary row shows, and its sound.
const QString Bild = QStringLiteral("set1.bilder/17_Hund.png");
// Belongs to the picture above by its number: "set1.bilder/17_Hund.png" leads to
// "set1.sound/17.mp3".
const QString Bildsound = QStringLiteral("set1.sound/17.mp3");

void PrintTo(const Runnerfall& f, std::ostream* os) { *os << f.name; }

// clang-format off
const std::vector<Runnerfall> Runnerfaelle{
    {"Einsetzuebung", "Einsetzübung", "I believe that #i# #ha#(she)#he# a nice girl.", "#la#she's|she is#le#",
     {{"Eingabe1", "she is"}}, {{"Eingabe1", "he is"}}, "Eingabe1", true, true},
    {"Zuordnungsuebung", "Zuordnungsübung",
     "Ich #zoa##zo-oa#gehe in die Schule#zo-oe##zo-oa#in die Schule gehe#zo-oe##zoe#.",
     "#la#gehe in die Schule#le#", {{"Auswahl", "gehe in die Schule"}}, {{"Auswahl", "in die Schule gehe"}},
     "Auswahl", true, true},
    {"MultipleChoice", "Multiple Choice", "Ist das ein Baum?#mca#A#mce##mca#B#mce##mca#C#mce#", "#la#B#le##la#C#le#",
     {{"Auswahl_1"}, {"Auswahl_2"}}, {{"Auswahl_0"}}, "Auswahl_0", true, false},
    // Return never checks a click exercise: only "Prüfen" does.
    {"Klickuebung", "Klickübung", "#kla#du#kle##kla#singen#kle##kla#kannst#kle#", "#la#Kannst Du singen#le#?",
     {{"Stueck_2"}, {"Stueck_0"}, {"Stueck_1"}}, {{"Stueck_0"}}, "Pruefen", false, true},
    {"VokabelZuordnungsuebung", "Vokabel-Zuordnungsübung",
     "Das ist #zoa##zo-ba#" + Bild + "#zo-be##zo-oa#ein Hund#zo-oe##zo-oa#eine Katze#zo-oe##zoe#.",
     "#la#ein Hund#le#", {{"Auswahl", "ein Hund"}}, {{"Auswahl", "eine Katze"}}, "Auswahl", true, true, Bildsound,
     Ohne_Sound::Still},
    {"VokabelArtikeluebung", "Vokabel-Artikelübung",
     "#zoa##zo-ba#" + Bild + "#zo-be##zo-oa#der#zo-oe##zo-oa#die#zo-oe##zo-oa#das#zo-oe##zoe# Hund",
     "#la#der#le#", {{"Auswahl", "der"}}, {{"Auswahl", "das"}}, "Auswahl", true, true, Bildsound,
     Ohne_Sound::Still},
    // Return never checks a syllable exercise: only "Prüfen" does.
    {"VokabelSilbenuebung", "Vokabel-Silbenübung", "#kl-ba#" + Bild + "#kl-be##kla#Hu#kle##kla#nd#kle#",
     "#la#Hund#le#", {{"Silbe_0"}, {"Silbe_1"}}, {{"Silbe_1"}}, "Pruefen", false, true, Bildsound,
     Ohne_Sound::Programmende},
    {"VokabelEinsetzuebung", "Vokabel-Einsetzübung", "#ba#" + Bild + "#be#Das ist ein #i#.", "#la#Hund|Dackel#le#",
     {{"Eingabe1", "Dackel"}}, {{"Eingabe1", "hund"}}, "Eingabe1", true, true, Bildsound, Ohne_Sound::Programmende},
};
// clang-format on

bool Vokabelart(const Runnerfall& f) { return QString::fromUtf8(f.art).startsWith(QStringLiteral("Vokabel")); }

// The line before any booking. A right answer moves the task from the rest to the right ones,
// while a wrong one raises the errors and leaves the rest at 1, because the task comes back.
const QString Status_Vorher = QStringLiteral("Gesamt: 1  Richtig: 0  Fehler: 0  Rest: 1");
const QString Status_Richtig = QStringLiteral("Gesamt: 1  Richtig: 1  Fehler: 0  Rest: 0");
const QString Status_Falsch = QStringLiteral("Gesamt: 1  Richtig: 0  Fehler: 1  Rest: 1");

class Runnerverhalten : public Runner_Testlauf {
protected:
  Runnerverhalten() : Runner_Testlauf(Nachlauf::Nur_Ereignisse) {}

  // Vocabulary rows get their picture and, unless a test goes without, its sound.
  void Starten(const Runnerfall& f, bool mit_bildsound = true) {
    // The grammar kinds need no files. A vocabulary kind without a readable picture would end with
    // an error dialog instead of an exercise screen.
    if (Vokabelart(f)) {
      QDir().mkdir(QStringLiteral("set1.bilder"));
      // It has to be a real image, since the screen decodes it; size and colour do not matter
      // here.
      QImage bild(8, 6, QImage::Format_RGB32);
      bild.fill(Qt::darkCyan);
      ASSERT_TRUE(bild.save(Bild));
      if (mit_bildsound) {
        QDir().mkdir(QStringLiteral("set1.sound"));
        // Three bytes are enough: playback goes to a recorder in these tests, so the file only has
        // to exist.
        Datei_Schreiben(Bildsound, "ID3");
      }
    }
    const qint64 blatt = t.Blatt(1, QString::fromUtf8(f.art));
    aufgabe = t.Aufgabe(blatt, 1, 3, {}, f.text, f.loesung);
    // Sheet, task and files must be in place by now, because starting the run already builds the
    // first exercise screen.
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
    // An ASSERT leaves only this helper, not the calling test, so the text names the cause before
    // the failures that follow from it.
    ASSERT_NE(Finde<QPushButton>(QStringLiteral("Pruefen")), nullptr) << "no exercise screen";
  }

  // Plays the steps in order and looks each widget up just before use.
  void Antworten(const std::vector<Eingabe>& antwort) {
    for (const Eingabe& e : antwort) {
      QWidget* w = Finde<QWidget>(QString::fromLatin1(e.widget));
      ASSERT_NE(w, nullptr) << e.widget;
      // Text goes in as single key presses, as a user would type it. On "Auswahl" this picks the
      // option with the typed text.
      if (e.tippen)
        QTest::keyClicks(w, QString::fromUtf8(e.tippen));
      else
        qobject_cast<QAbstractButton*>(w)->click();
    }
    Ereignisse_Abarbeiten();
  }

  QPushButton* Knopf(const char* name) { return Finde<QPushButton>(QString::fromLatin1(name)); }
  // Counts the booked tasks of the whole database. Each test has only one task, so more than 1
  // would mean a double booking.
  int Buchungen() { return Wert(db->con(), "SELECT count(*) FROM LogAufgaben").toInt(); }
  static QString Wahrheit(bool richtig) { return richtig ? QStringLiteral("True") : QStringLiteral("False"); }
};

class Runner_Je_Art : public Runnerverhalten, public ::testing::WithParamInterface<Runnerfall> {};

// Runs each kind twice, once with its right and once with its wrong answer; the bool of the tuple
// selects the answer and the expected values.
class Runner_Je_Art_Und_Antwort : public Runnerverhalten,
                                  public ::testing::WithParamInterface<std::tuple<Runnerfall, bool>> {
protected:
  const Runnerfall& Fall() const { return std::get<0>(GetParam()); }
  bool Richtig() const { return std::get<1>(GetParam()); }
  const std::vector<Eingabe>& Antwort() const { return Richtig() ? Fall().richtig : Fall().falsch; }
};

// The right answer is already entered when the abort comes, so the missing booking is due to the
// abort and not to an empty answer.
TEST_P(Runner_Je_Art, AbbruchVorDerPruefungBuchtNichtsUndEndetOhneErgebnis) {
  Starten(GetParam());
  Antworten(GetParam().richtig);
  Klicken("Abbrechen_Aufgabe");
  EXPECT_EQ(flaeche->status.wert(), Status_Vorher);
  EXPECT_EQ(Buchungen(), 0);
  // The task still lies in box 3, where Starten put it, and has no time.
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgabe), QStringLiteral("3 NULL"));
  EXPECT_TRUE(lauf->Status_AufgabeAbbrechen);
  EXPECT_FALSE(Ergebnisbildschirm());
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_TRUE(flaeche->menues_frei);
}

// Before the check the abort button is called "Abbrechen_Aufgabe", afterwards "Abbrechen". The
// later one ends the run but takes nothing back.
TEST_P(Runner_Je_Art_Und_Antwort, AbbruchNachDerPruefungBehaeltDieBuchung) {
  Starten(Fall());
  Antworten(Antwort());
  Klicken("Pruefen");
  Klicken("Abbrechen");
  EXPECT_EQ(Logzeile(), Wahrheit(Richtig()));
  // From box 3 a right answer moves the task to 2 and a wrong one to 5. Only the first character
  // is compared, as the time behind it differs with each run.
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgabe).left(1), Richtig() ? QStringLiteral("2") : QStringLiteral("5"));
  // The task has its row in LogAufgaben, but an aborted run leaves the table Log empty.
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Log"), QStringLiteral("0"));
  EXPECT_FALSE(Ergebnisbildschirm());
  EXPECT_EQ(flaeche->auswahl, 1);
}

// Covers everything the check has to leave behind: one booking, the status line, the feedback
// labels and the new buttons.
TEST_P(Runner_Je_Art_Und_Antwort, PruefungBuchtEinmalUndZeigtRueckmeldungUndWeiter) {
  Starten(Fall());
  Antworten(Antwort());
  QPushButton* pruefen = Knopf("Pruefen");
  ASSERT_NE(pruefen, nullptr);
  // A second click before the screen caught up books nothing more.
  pruefen->click();
  // Both clicks go to the same pointer with no event handling in between, so the button must
  // outlive the first click and the second one must be ignored.
  pruefen->click();
  Ereignisse_Abarbeiten();

  EXPECT_EQ(Knopf("Pruefen"), nullptr);
  EXPECT_EQ(Knopf("Abbrechen_Aufgabe"), nullptr);
  EXPECT_EQ(Buchungen(), 1);
  EXPECT_EQ(Logzeile(), Wahrheit(Richtig()));
  EXPECT_EQ(flaeche->status.wert(), Richtig() ? Status_Richtig : Status_Falsch);
  QLabel* gezeigt = Finde<QLabel>(Richtig() ? QStringLiteral("Richtig") : QStringLiteral("Falsch"));
  QLabel* verborgen = Finde<QLabel>(Richtig() ? QStringLiteral("Falsch") : QStringLiteral("Richtig"));
  ASSERT_NE(gezeigt, nullptr);
  ASSERT_NE(verborgen, nullptr);
  EXPECT_EQ(gezeigt->palette().color(QPalette::Window), Richtig() ? QColor(Qt::green) : QColor(Qt::red));
  EXPECT_EQ(gezeigt->palette().color(QPalette::WindowText), QColor(Qt::black));
  // Both feedback labels exist at the same time. The one that does not apply is hidden by giving
  // its text the colour of its background, so a test for mere existence would prove nothing.
  EXPECT_EQ(verborgen->palette().color(QPalette::WindowText), verborgen->palette().color(QPalette::Window));
  ASSERT_NE(Knopf("Weiter"), nullptr);
  EXPECT_EQ(Knopf("Weiter")->accessibleName(), QStringLiteral("Weiter"));
  EXPECT_EQ(Knopf("Abbrechen")->accessibleName(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(QApplication::focusWidget(), Knopf("Weiter"));
}

TEST_P(Runner_Je_Art, ReturnVorDerPruefungUndAufWeiter) {
  const Runnerfall& f = GetParam();
  Starten(f);
  Antworten(f.richtig);
  // The check may delete the widget that received the key. QPointer then turns null, and the
  // second key press is skipped instead of hitting a dead object.
  QPointer<QWidget> ziel = Finde<QWidget>(QString::fromLatin1(f.return_ziel));
  ASSERT_NE(ziel, nullptr) << f.return_ziel;
  // Twice, as a held key sends it: one booking at the most.
  QTest::keyClick(ziel, Qt::Key_Return);
  if (ziel) QTest::keyClick(ziel, Qt::Key_Return);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Buchungen(), f.return_prueft ? 1 : 0);
  EXPECT_EQ(Knopf("Weiter") != nullptr, f.return_prueft);
  // For the click and syllable kinds Return on "Pruefen" must change nothing, so the check is made
  // up for by a click. From here on all kinds take the same path.
  if (!f.return_prueft) {
    EXPECT_EQ(flaeche->status.wert(), Status_Vorher);
    Klicken("Pruefen");
  }
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  EXPECT_FALSE(Ergebnisbildschirm());
  Return("Weiter");
  EXPECT_TRUE(Ergebnisbildschirm());
}

// Answers wrongly first and rightly on the second showing. The missing "Weiter" and the new
// "Pruefen" prove that the task was set up again.
TEST_P(Runner_Je_Art, FalscheAufgabeKommtWiederUndZaehltEinmal) {
  const Runnerfall& f = GetParam();
  Starten(f);
  Antworten(f.falsch);
  Klicken("Pruefen");
  Klicken("Weiter");
  // The same task on a fresh screen.
  EXPECT_FALSE(Ergebnisbildschirm());
  EXPECT_EQ(Knopf("Weiter"), nullptr);
  ASSERT_NE(Knopf("Pruefen"), nullptr);
  EXPECT_EQ(flaeche->status.wert(), Status_Falsch);
  Antworten(f.richtig);
  Klicken("Pruefen");
  // The second answer changes only the rest; the task log keeps the first.
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 1  Richtig: 0  Fehler: 1  Rest: 0"));
  EXPECT_EQ(Logzeile(), QStringLiteral("False"));
  // The repeated answer adds no second row, so a task counts once however often it comes back.
  EXPECT_EQ(Buchungen(), 1);
  Klicken("Weiter");
  EXPECT_TRUE(Ergebnisbildschirm());
}

TEST_P(Runner_Je_Art_Und_Antwort, AufgabensoundNachDerPruefungWoDieArtIhnHat) {
  const QString datei = Fall().sound;
  // The folder is the part before the slash, such as "set1.sound". For the vocabulary kinds
  // Starten writes the same file again, which does no harm.
  QDir().mkdir(datei.section(QLatin1Char('/'), 0, 0));
  Datei_Schreiben(datei, "ID3");
  Starten(Fall());
  Antworten(Antwort());
  // No kind in the table may give its sound away before the check.
  EXPECT_TRUE(p.sound.gespielt.isEmpty());
  Klicken("Pruefen");
  // The file is there for these kinds as well, so the missing button shows that the kind decides
  // and not the folder.
  if (!Fall().mit_sound) {
    EXPECT_EQ(Knopf("Anhoeren"), nullptr);
    EXPECT_TRUE(p.sound.gespielt.isEmpty());
    return;
  }
  EXPECT_EQ(p.sound.gespielt, QStringList{datei});
  ASSERT_NE(Knopf("Anhoeren"), nullptr);
  EXPECT_EQ(Knopf("Anhoeren")->accessibleName(), QStringLiteral("Anhören"));
  Klicken("Anhoeren");
  // Played once by the check itself and once more by the button.
  EXPECT_EQ(p.sound.gespielt, (QStringList{datei, datei}));
}

TEST_P(Runner_Je_Art, OhneSounddateiKeinAnhoeren) {
  QDir().mkdir(QStringLiteral("aufgaben.sound"));
  // A file of the same sheet with another number must not be taken as a substitute.
  Datei_Schreiben(QStringLiteral("aufgaben.sound/1-2.mp3"), "ID3");  // another task's
  Starten(GetParam(), false);
  Antworten(GetParam().richtig);
  Klicken("Pruefen");
  // Whatever the missing sound leads to, the answer has been checked by then and the feedback is
  // on the screen.
  ASSERT_NE(Knopf("Weiter"), nullptr);
  EXPECT_TRUE(p.sound.gespielt.isEmpty());
  switch (GetParam().ohne_sound) {
    case Ohne_Sound::Kein_Anhoeren:
      EXPECT_EQ(Knopf("Anhoeren"), nullptr);
      break;
    case Ohne_Sound::Still:
      // The button is offered although there is nothing to play, and pressing it has to stay
      // silent, without a dialog.
      Klicken("Anhoeren");
      EXPECT_TRUE(p.sound.gespielt.isEmpty());
      EXPECT_TRUE(p.dialoge.entnehmen().empty());
      EXPECT_FALSE(p.ende.angefordert());
      break;
    case Ohne_Sound::Programmende:
      // No click is needed here: the check itself looks for the sound. The message gives the file
      // name without its folder.
      EXPECT_EQ(p.dialoge.entnehmen(),
                (std::vector<Dialogeintrag>{{Dialogart::Warnung, "Fehler", "Soundfile fehlt: 17.mp3"}}));
      EXPECT_TRUE(p.ende.angefordert());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Arten, Runner_Je_Art, ::testing::ValuesIn(Runnerfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// Combines the 8 kinds with both answers, so each test of this suite runs 16 times.
INSTANTIATE_TEST_SUITE_P(Arten, Runner_Je_Art_Und_Antwort,
                         ::testing::Combine(::testing::ValuesIn(Runnerfaelle), ::testing::Bool()),
                         [](const auto& info) {
                           // Test names have to be unique and free of blanks, so the answer is
                           // appended, as in "Klickuebung_Falsch".
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Richtig" : "_Falsch");
                         });

// Every kind of the store's table has its runner now.
TEST_F(Runnerverhalten, JedeArtHatIhrenRunner) {
  // A kind added to the table without a runner fails here under its own name.
  for (const Aufgabenblattart& art : Aufgabenblattarten)
    EXPECT_NE(Runnerart_Suchen(QString::fromLatin1(art.code)), nullptr) << art.name;
}

// A kind the run has no runner for: the run shows its notice and goes back to
// the choice.
TEST_F(Runnerverhalten, ArtOhneRunnerFuehrtMitHinweisZurAuswahl) {
  const qint64 blatt = t.Blatt(1, QStringLiteral("Vokabel-Hörübung"));
  t.Aufgabe(blatt, 1);
  // The registration does nothing, so even a kind that has a runner counts as unknown in this run.
  Lauf_Starten(blatt, [](Aufgabenblatt_Lauf&) {});
  EXPECT_EQ(
      p.dialoge.entnehmen(),
      (std::vector<Dialogeintrag>{{Dialogart::Information, "Hinweis",
                                   "Aufgabenblätter der Art „Vokabel-Hörübung“ können noch nicht geübt werden."}}));
  EXPECT_FALSE(p.ende.angefordert());
  EXPECT_EQ(flaeche->auswahl, 1);
}

}  // namespace
