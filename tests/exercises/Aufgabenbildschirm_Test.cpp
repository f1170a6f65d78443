#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "exercises/Aufgabenbildschirm.h"
#include "store/Programmwerte.h"
#include "support/Runner_Testlauf.h"
#include "support/Sql_Hilfen.h"

namespace {

// The common screen with a single "Prüfen" that books a fixed result.
class Bildschirm_Runner : public Aufgabenrunner {
public:
  Bildschirm_Runner(bool richtig, bool mit_sound, Aufgabenbildschirm::Art art, QPointer<Aufgabenbildschirm>& merker)
      : richtig_(richtig), mit_sound_(mit_sound), art_(art), merker_(merker) {}
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override {
    auto* schirm = new Aufgabenbildschirm(lauf, art_, frame);
    merker_ = schirm;
    connect(schirm, &Aufgabenbildschirm::weiter, this, &Aufgabenrunner::weiter);
    connect(schirm, &Aufgabenbildschirm::abbrechen, this, &Aufgabenrunner::abbrechen);
    auto* pruefen = Aufgabenbildschirm::Knopf(QStringLiteral("Prüfen"), schirm->Aufgabenbereich());
    pruefen->setObjectName(QStringLiteral("Pruefen"));
    schirm->Abbrechen_Knopf(schirm->Aufgabenbereich());
    connect(pruefen, &QPushButton::clicked, schirm,
            [this, schirm] { schirm->Pruefung_Abschliessen(richtig_, mit_sound_); });
  }

private:
  bool richtig_, mit_sound_;
  Aufgabenbildschirm::Art art_;
  QPointer<Aufgabenbildschirm>& merker_;
};

class Bildschirm : public Runner_Testlauf {
protected:
  Bildschirm() : Runner_Testlauf(Nachlauf::Nur_Ereignisse) {}

  void Starten(bool richtig = true, bool mit_sound = true,
               Aufgabenbildschirm::Art art = Aufgabenbildschirm::Art::Einsetzuebung) {
    const qint64 blatt = t.Blatt(12);
    t.con().exec("UPDATE Aufgabenblaetter SET Beispiel = 'Füge die richtige Verbform in der #ua#Gegenwart#ue# ein.#bt##i##bt##la##le#'");
    aufgabe = t.Aufgabe(blatt, 1);
    t.Aufgabe(blatt, 2);
    Lauf_Starten(blatt, QStringLiteral("Einsetzübung"), [=, this] {
      return std::make_unique<Bildschirm_Runner>(richtig, mit_sound, art, schirm);
    });
    ASSERT_TRUE(schirm);
  }
  // Only inside the screen under test.
  template <typename T>
  T* Finde(const char* name) {
    return schirm ? schirm->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }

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
  EXPECT_EQ(Finde<QTextEdit>("Angabe")->toPlainText(), QStringLiteral("Füge die richtige Verbform in der Gegenwart ein. "));
  // Invisible feedback: its text has the colour of the background.
  QLabel* richtig = Finde<QLabel>("Richtig");
  EXPECT_EQ(richtig->palette().color(QPalette::WindowText), richtig->palette().color(QPalette::Window));
}

TEST_F(Bildschirm, UebersetzenSendetDenGereinigtenText) {
  Starten();
  p.uebersetzer.antworten = {QStringLiteral("Insert the right verb form in the present tense."), std::nullopt};
  Klicken("Uebersetzen");
  Klicken("Uebersetzen");
  ASSERT_EQ(p.uebersetzer.anfragen.size(), 2u);
  EXPECT_EQ(p.uebersetzer.anfragen[0],
            (QStringList{"Füge die richtige Verbform in der Gegenwart ein. ", "de", "en"}));
  // The failed second request shows nothing.
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, "Übersetzung der Aufgabenstellung:",
                                         "Insert the right verb form in the present tense."}}));
}

TEST_F(Bildschirm, UebersetzungLaeuftMitBeschaeftigtemZeigerUndNurEinmal) {
  Starten();
  const QString englisch = QStringLiteral("Insert the right verb form in the present tense.");
  p.uebersetzer.antworten = {englisch, englisch};
  QPushButton* uebersetzen = Finde<QPushButton>("Uebersetzen");
  uebersetzen->click();

  // Waiting: the click has returned, the cursor says so, and a second
  // click while waiting sends nothing.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  uebersetzen->click();
  EXPECT_EQ(p.uebersetzer.anfragen.size(), 1u);
  EXPECT_TRUE(p.dialoge.entnehmen().empty());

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

  delete schirm.data();
  Ereignisse_Abarbeiten();

  EXPECT_EQ(p.uebersetzer.anfragen.size(), 1u);
  EXPECT_TRUE(p.dialoge.entnehmen().empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Bildschirm, PruefungBuchtUndZeigtWeiterMitAufgabensound) {
  QDir().mkdir(QStringLiteral("aufgaben.sound"));
  Datei_Schreiben(QStringLiteral("aufgaben.sound/12-1.mp3"), "ID3");
  Datei_Schreiben(QStringLiteral("aufgaben.sound/12-2.mp3"), "ID3");
  Starten(false);
  Klicken("Pruefen");
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 2  Richtig: 0  Fehler: 1  Rest: 2"));
  EXPECT_TRUE(db->ergebnisbartext.wert().startsWith(QStringLiteral("Heute: Gesamt: 0  Richtig: 0  Falsch: 1")));
  EXPECT_EQ(Finde<QLabel>("Falsch")->palette().color(QPalette::Window), QColor(Qt::red));
  ASSERT_NE(Finde<QPushButton>("Weiter"), nullptr);
  ASSERT_NE(Finde<QPushButton>("Anhoeren"), nullptr);
  const QString datei = QStringLiteral("aufgaben.sound/12-%1.mp3").arg(db->A_D_LfdNr);
  EXPECT_EQ(p.sound.gespielt, QStringList{datei});
  Klicken("Anhoeren");
  EXPECT_EQ(p.sound.gespielt, (QStringList{datei, datei}));
  EXPECT_EQ(Wert(db->con(), "SELECT Inhalt FROM LogAufgaben"), QStringLiteral("False"));

  Klicken("Weiter");
  ASSERT_TRUE(schirm);  // the next task's screen
  EXPECT_EQ(Finde<QPushButton>("Weiter"), nullptr);
}

TEST_F(Bildschirm, OhneSoundOderOhneDateiKeinAnhoeren) {
  QDir().mkdir(QStringLiteral("aufgaben.sound"));
  Datei_Schreiben(QStringLiteral("aufgaben.sound/12-1.mp3"), "ID3");
  Datei_Schreiben(QStringLiteral("aufgaben.sound/12-2.mp3"), "ID3");
  Starten(true, false, Aufgabenbildschirm::Art::MultipleChoice);
  Klicken("Pruefen");
  EXPECT_EQ(Finde<QPushButton>("Anhoeren"), nullptr);
  EXPECT_TRUE(p.sound.gespielt.isEmpty());
}

TEST_F(Bildschirm, AbbruchVorDerPruefungAendertNichts) {
  Starten();
  const QString status = flaeche->status.wert();
  Klicken("Abbrechen_Aufgabe");
  EXPECT_EQ(flaeche->status.wert(), status);
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), aufgabe), QStringLiteral("3 NULL"));
}

TEST(Aufgabensound, DateinameAusDatenbankname) {
  EXPECT_EQ(Aufgabenbildschirm::Sounddatei(QStringLiteral("zendrabel-aufgaben.db"), 12, 3),
            QStringLiteral("zendrabel-aufgaben.sound/12-3.mp3"));
}

}  // namespace
