/*
 * Drives a real exercise screen inside a running sheet and checks what the user would see: the
 * statement and its link, the translation, the feedback after checking and the size of the
 * statement's field. A small runner builds the screen and books a fixed result, so no answer logic
 * takes part. The fixture writes a sheet with two tasks, starts the run and gets the screen back
 * through a guarded pointer that the runner fills. Tests call Starten before they look up a
 * widget; sound files and translator answers must be in place before the step that uses them.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "oberflaeche/Schriften.h"
#include "practice/kern/Programmwerte.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

// The common screen with a single "Prüfen" that books a fixed result.
class Bildschirm_Runner : public Aufgabenrunner {
public:
  Bildschirm_Runner(bool richtig, bool mit_sound, QPointer<Aufgabenbildschirm>& merker)
      : richtig_(richtig), mit_sound_(mit_sound), merker_(merker) {}
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override {
    // The pointer must be set before the buttons are added, since the next two lines and Pruefen
    // reach the screen through it. Each further start overwrites it, so the fixture follows the
    // run to the next task.
    merker_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, frame, &Bildschirm_Runner::Pruefen);
    merker_->Pruefen_Knopf(merker_->Aufgabenbereich());
    merker_->Abbrechen_Knopf(merker_->Aufgabenbereich());
  }

private:
  void Pruefen() { merker_->Pruefung_Abschliessen(richtig_, mit_sound_); }
  bool richtig_, mit_sound_;
  // A reference to the fixture's member, which must therefore outlive the runner.
  QPointer<Aufgabenbildschirm>& merker_;
};

class Bildschirm : public Runner_Testlauf {
protected:
  Bildschirm() : Runner_Testlauf(Nachlauf::Nur_Ereignisse) {}

  // The ASSERT at the end leaves only this helper, not the calling test, so a test goes on even if
  // no screen came up.
  void Starten(bool richtig = true, bool mit_sound = true, const QString& art = QStringLiteral("Einsetzübung")) {
    const qint64 blatt = t.Blatt(12, art);
    // There is no WHERE, so every sheet gets this statement. The part before the first #bt# is
    // what the screen shows; behind it come an example "#i#" and its solution "#la##le#".
    t.con().exec(
        "UPDATE Aufgabenblaetter SET Beispiel = 'Füge die richtige Verbform in der #ua#Gegenwart#ue# "
        "ein.#bt##i##bt##la##le#'");
    aufgabe = t.Aufgabe(blatt, 1);
    // The second task gives "Weiter" somewhere to go.
    t.Aufgabe(blatt, 2);
    Lauf_Starten(blatt, [=, this](Aufgabenblatt_Lauf& lauf) {
      // The lambdas copy the arguments because the factory can run after Starten has returned;
      // schirm is reached through this, so the runner gets the member itself and not a copy.
      lauf.Runner_Registrieren(art,
                               [=, this] { return std::make_unique<Bildschirm_Runner>(richtig, mit_sound, schirm); });
    });
    ASSERT_TRUE(schirm);
  }
  // Only inside the screen under test.
  template <typename T>
  T* Finde(const char* name) {
    return schirm ? schirm->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }

  // Becomes null by itself when the screen is deleted, which lets Finde return null instead of
  // touching a dead object.
  QPointer<Aufgabenbildschirm> schirm;
};

TEST_F(Bildschirm, BeschreibungMitTitelInfozeileUndAngabe) {
  Starten();
  EXPECT_EQ(Finde<QLabel>("Titel")->text(), QStringLiteral("Blatt 12"));
  EXPECT_EQ(Finde<QLabel>("Infozeile")->text(), QStringLiteral("Übung 12, Lernjahr 5, Grammatikhilfe: "));
  QLabel* link = Finde<QLabel>("Hilfelink");
  EXPECT_EQ(link->text(), QStringLiteral("https://hilfe.example/12"));
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_EQ(p.browser.geoeffnet.size(), 1u);
  EXPECT_EQ(p.browser.geoeffnet[0].toString(), QStringLiteral("https://hilfe.example/12"));
  EXPECT_EQ(Finde<QTextEdit>("Angabe")->toPlainText(),
            QStringLiteral("Füge die richtige Verbform in der Gegenwart ein. "));
  // Invisible feedback: its text has the colour of the background.
  QLabel* richtig = Finde<QLabel>("Richtig");
  EXPECT_EQ(richtig->palette().color(QPalette::WindowText), richtig->palette().color(QPalette::Window));
}

TEST_F(Bildschirm, UebersetzenSendetDenGereinigtenText) {
  Starten();
  // The queue holds one translation and then one failure.
  p.uebersetzer.antworten = {QStringLiteral("Insert the right verb form in the present tense."), std::nullopt};
  Klicken("Uebersetzen");
  // Both clicks are counted as requests, so the first translation must be finished before this
  // second click; a click during the wait would send nothing.
  Klicken("Uebersetzen");
  ASSERT_EQ(p.uebersetzer.anfragen.size(), 2u);
  EXPECT_EQ(p.uebersetzer.anfragen[0], (QStringList{"Füge die richtige Verbform in der Gegenwart ein. ", "de", "en"}));
  // The failed second request shows nothing.
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, "Übersetzung der Aufgabenstellung:",
                                         "Insert the right verb form in the present tense."}}));
}

TEST_F(Bildschirm, UebersetzungLaeuftMitBeschaeftigtemZeigerUndNurEinmal) {
  Starten();
  const QString englisch = QStringLiteral("Insert the right verb form in the present tense.");
  // Two answers are queued although one request is expected, so a wrongly sent second one would
  // also be answered and show up in the dialogs.
  p.uebersetzer.antworten = {englisch, englisch};
  QPushButton* uebersetzen = Finde<QPushButton>("Uebersetzen");
  // Clicks directly and runs no events afterwards, which keeps the request pending for the checks
  // below.
  uebersetzen->click();

  // Waiting: the click has returned, the cursor says so, and a second
  // click while waiting sends nothing.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  uebersetzen->click();
  EXPECT_EQ(p.uebersetzer.anfragen.size(), 1u);
  EXPECT_TRUE(p.dialoge.entnehmen().empty());

  // Starts as true so that the check also fails if the dialog never opens and the hook never runs.
  bool zeiger_beim_dialog = true;
  p.dialoge.bei_naechstem_dialog([&] { zeiger_beim_dialog = QGuiApplication::overrideCursor() != nullptr; });
  Ereignisse_Abarbeiten();
  EXPECT_FALSE(zeiger_beim_dialog) << "the box shows with the normal cursor";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, "Übersetzung der Aufgabenstellung:", englisch}}));
  EXPECT_EQ(p.uebersetzer.anfragen.size(), 1u);
  p.uebersetzer.antworten.clear();
}

TEST_F(Bildschirm, UebersetzungNachDemBildschirmZeigtNichts) {
  Starten();
  p.uebersetzer.antworten = {QStringLiteral("Insert the right verb form in the present tense.")};
  Finde<QPushButton>("Uebersetzen")->click();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);

  // Deletes the screen while its request is still waiting; the answer then arrives for a screen
  // that is gone.
  delete schirm.data();
  Ereignisse_Abarbeiten();

  EXPECT_EQ(p.uebersetzer.anfragen.size(), 1u);
  EXPECT_TRUE(p.dialoge.entnehmen().empty());
  // The override cursor belongs to the whole application, so it has to be restored even without
  // the screen.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Bildschirm, PruefungBuchtUndZeigtWeiterMitAufgabensound) {
  QDir().mkdir(QStringLiteral("aufgaben.sound"));
  Datei_Schreiben(QStringLiteral("aufgaben.sound/12-1.mp3"), "ID3");
  Datei_Schreiben(QStringLiteral("aufgaben.sound/12-2.mp3"), "ID3");
  Starten(false);
  Klicken("Pruefen");
  // A wrong answer leaves the task open: 2 tasks, 0 right, 1 error and still 2 to do.
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 2  Richtig: 0  Fehler: 1  Rest: 2"));
  EXPECT_TRUE(flaeche->ergebnis.wert().startsWith(QStringLiteral("Heute: Gesamt: 0  Richtig: 0  Falsch: 1")));
  EXPECT_EQ(Finde<QLabel>("Falsch")->palette().color(QPalette::Window), QColor(Qt::red));
  ASSERT_NE(Finde<QPushButton>("Weiter"), nullptr);
  ASSERT_NE(Finde<QPushButton>("Anhoeren"), nullptr);
  // The task number comes from the run, so the test holds whichever of the two tasks is shown
  // first. It must be read before "Weiter" moves on.
  const QString datei = QStringLiteral("aufgaben.sound/12-%1.mp3").arg(lauf->Aufgabe().A_D_LfdNr);
  EXPECT_EQ(p.sound.gespielt, QStringList{datei});
  Klicken("Anhoeren");
  EXPECT_EQ(p.sound.gespielt, (QStringList{datei, datei}));
  EXPECT_EQ(Wert(db->con(), "SELECT Inhalt FROM LogAufgaben"), QStringLiteral("False"));

  Klicken("Weiter");
  ASSERT_TRUE(schirm);  // the next task's screen
  EXPECT_EQ(Finde<QPushButton>("Weiter"), nullptr);
}

// The statement's field follows the sheet kind: the fill-in kind scrolls a
// tall field through at most 100 pixels, the others show a fixed one. On
// this screen (1280 × 800) neither is wider than the room it has, nor taller
// than its text.
struct Angabefall {
  const char* name;
  const char* art;
  bool rollend;
};

// Lets GoogleTest print the short name instead of the raw bytes of the struct.
void PrintTo(const Angabefall& f, std::ostream* os) { *os << f.name; }

class Bildschirm_Angabe : public Bildschirm, public ::testing::WithParamInterface<Angabefall> {};

TEST_P(Bildschirm_Angabe, FeldNachDerArt) {
  Starten(true, true, QString::fromUtf8(GetParam().art));
  // The limits are computed from the real font, so they hold for whatever font metrics the machine
  // has.
  const QFont& schrift = schriften().font_gross;
  const int zeile = QFontMetrics(schrift).lineSpacing();
  const int zeichen = QFontMetrics(schrift).horizontalAdvance(QLatin1Char('0'));
  QTextEdit* angabe = Finde<QTextEdit>("Angabe");
  ASSERT_NE(angabe, nullptr);
  QScrollArea* rollen = Finde<QScrollArea>("Angabe_Rollbereich");
  // Sizes mean something only after the layout has run, so this precedes every measurement.
  Auslegen();
  const int raum = flaeche->frame->contentsRect().width();
  if (GetParam().rollend) {
    ASSERT_NE(rollen, nullptr);
    EXPECT_EQ(rollen->widget(), angabe);
    // At most 100 pixels; on this low screen no higher than the text.
    EXPECT_LE(rollen->height(), 100);
    EXPECT_LE(angabe->document()->size().height(), rollen->height());
    // With a line spacing of 20 the limit would be 20 * 3 + 8 = 68, well below the 100 allowed
    // above.
    EXPECT_LT(rollen->height(), zeile * 3 + 8);
    EXPECT_LE(rollen->width(), std::min(1280 - 50, raum));
    // The field keeps its full size of 80 characters by 24 lines; only the area around it is cut
    // down and scrolls.
    EXPECT_EQ(angabe->size(), QSize(zeichen * 80, zeile * 24));
  } else {
    EXPECT_EQ(rollen, nullptr);
    EXPECT_LE(angabe->width(), std::min(zeichen * 120, raum));
    // One line of text: the field has no nine empty lines below it.
    EXPECT_LT(angabe->height(), zeile * 2 + 8);
    EXPECT_LE(angabe->document()->size().height(), angabe->height());
  }
}

INSTANTIATE_TEST_SUITE_P(Arten, Bildschirm_Angabe,
                         ::testing::Values(Angabefall{"Einsetzuebung", "Einsetzübung", true},
                                           Angabefall{"Zuordnungsuebung", "Zuordnungsübung", false},
                                           Angabefall{"MultipleChoice", "Multiple Choice", false},
                                           Angabefall{"Klickuebung", "Klickübung", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Aufgabensound, DateinameAusDatenbankname) {
  EXPECT_EQ(Aufgabenbildschirm::Sounddatei(QStringLiteral("zendrabel-aufgaben.db"), 12, 3),
            QStringLiteral("zendrabel-aufgaben.sound/12-3.mp3"));
}

}  // namespace
