/*
 * Checks the form that sets up the diary upload: saving tests the names, forms an upload id from
 * them and asks for consent when the upload is on. Oeffnen opens the database once but builds a
 * fresh screen at each call, so one test can leave the form and return to the same stored
 * settings. Tests prepare dialog answers and random numbers first, fill the fields, press buttons
 * by object name, and then compare the settings in memory (Kennung) and in the file (Gespeichert).
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "diary/bildschirme/Einrichtung_Tagebuchupload.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// Contains the domain that SetUp puts into p.installation, so the two have to change together.
const QString Einwilligung = QStringLiteral(
    "Beim Upload wird das Lerntagebuch regelmäßig zu schule.example hochgeladen und die Nutzungsdaten werden "
    "ausgewertet, um aus dem Lernverhalten der Nutzer das Programm weiterzuentwickeln. Wirklich zustimmen?");
// Comparing whole entries also fixes the preselected answer, which is No. Objects of one file are
// initialised from top to bottom, so Einwilligung has to stay above.
const Dialogeintrag Frage{Dialogart::Frage, QStringLiteral("Upload einrichten?"), Einwilligung, Vorgabe_Antwort::Nein};
const Dialogeintrag Vorname_Falsch{
    Dialogart::Warnung, QStringLiteral("Fehler"),
    QStringLiteral("Vorname darf nur Buchstaben, Ziffern und Leerzeichen enthalten und darf nicht leer sein")};
const Dialogeintrag Nachname_Falsch{
    Dialogart::Warnung, QStringLiteral("Fehler"),
    QStringLiteral("Nachname darf nur Buchstaben, Ziffern und Leerzeichen enthalten und darf nicht leer sein")};

class Einrichtung_Test : public ::testing::Test {
protected:
  void SetUp() override {
    p.installation.Einwilligung_Domain = QStringLiteral("schule.example");
    // Each newly formed id takes the next number, padded to six digits: 004711 first, then 000815.
    p.zufall.folge({4711, 815});
  }
  void Oeffnen() {
    if (!db) db = t.Oeffnen();
    // The new screen is built before the assignment destroys the old one. The spy is replaced as
    // well, so verlassen counts from zero after each Oeffnen.
    schirm = std::make_unique<Einrichtung_Tagebuchupload>(nullptr);
    schirm->show();
    verlassen.emplace(schirm.get(), &Einrichtung_Tagebuchupload::verlassen);
    Ereignisse_Abarbeiten();
  }
  QLineEdit* Feld(const char* name) { return schirm->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QCheckBox* Kasten(const char* name) { return schirm->findChild<QCheckBox*>(QString::fromLatin1(name)); }
  void Klicken(const char* name) {
    QPushButton* knopf = schirm->findChild<QPushButton*>(QString::fromLatin1(name));
    // A failed ASSERT leaves just this function, not the calling test, which goes on with its own
    // checks.
    ASSERT_NE(knopf, nullptr) << name;
    knopf->click();
    Ereignisse_Abarbeiten();
  }
  // What the settings table holds for a key (the store is saved to at once).
  QString Gespeichert(const char* name) {
    // Goes through the test's own connection, so it sees what has been committed to the file. The
    // name enters the SQL as it stands, so pass plain key names.
    return Wert(t.con(), std::string("SELECT Wert FROM Einstellungen WHERE Parameter = '") + name + "'");
  }
  QString Kennung() { return Einstellungen_Dict().Text(QStringLiteral("Uploadkennung")); }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  // Members are destroyed from the bottom up: first the spy, then the screen, then the database it
  // works on, and the test file and platform after them.
  std::unique_ptr<Datenbank> db;
  std::unique_ptr<Einrichtung_Tagebuchupload> schirm;
  std::optional<QSignalSpy> verlassen;
};

TEST_F(Einrichtung_Test, VorDerEinrichtungLeer) {
  Oeffnen();
  for (const char* name : {"Vorname", "Nachname", "Schulcode"}) EXPECT_EQ(Feld(name)->text(), QString()) << name;
  EXPECT_EQ(schirm->findChild<QLabel*>(QStringLiteral("Nutzername"))->text(), QStringLiteral("Nutzername für Upload:"));
  EXPECT_FALSE(Kasten("Upload_Aktiv")->isChecked());
  EXPECT_FALSE(Kasten("Upload_Nach_Jeder_Uebung")->isChecked());
  EXPECT_EQ(Feld("Vorname")->accessibleName(), QStringLiteral("Vorname:"));
  EXPECT_TRUE(Feld("Vorname")->hasFocus());
}

// One press on "Speichern" with its outcome. An empty kennung marks a refused press and decides
// what the test expects of the stored fields and of verlassen.
struct Speicherfall {
  const char* name;
  QString vorname, nachname;
  bool aktiv;
  std::optional<bool> zustimmung;  // the answer to the consent question, when asked
  std::vector<Dialogeintrag> dialoge;
  QString kennung;  // empty: none formed
  bool aktiv_danach;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Speicherfall; failures then print the case name instead of raw bytes.
void PrintTo(const Speicherfall& f, std::ostream* os) { *os << f.name; }

class Einrichtung_Speichern : public Einrichtung_Test, public ::testing::WithParamInterface<Speicherfall> {};

TEST_P(Einrichtung_Speichern, PrueftDieNamenBildetDieKennungUndFragtNachDerEinwilligung) {
  const Speicherfall& f = GetParam();
  t.Einstellung(QStringLiteral("Upload_Aktiv"), f.aktiv ? QStringLiteral("True") : QStringLiteral("False"));
  Oeffnen();
  // setText does not count as finished editing and click() moves no focus, so what is stored below
  // comes from the press itself.
  Feld("Vorname")->setText(f.vorname);
  Feld("Nachname")->setText(f.nachname);
  Feld("Schulcode")->setText(QStringLiteral("Bsp1"));
  if (f.zustimmung) p.dialoge.antworte_ja(*f.zustimmung);
  Klicken("Speichern");
  EXPECT_EQ(p.dialoge.entnehmen(), f.dialoge);
  EXPECT_EQ(Kennung(), f.kennung);
  // A refusal switches the upload off as well: the case Umlaut starts with it on and must end with
  // it off, though no question was asked.
  EXPECT_EQ(Einstellungen_Dict().Wahrheitswert(QStringLiteral("Upload_Aktiv")), f.aktiv_danach);
  EXPECT_EQ(Kasten("Upload_Aktiv")->isChecked(), f.aktiv_danach);
  const bool angenommen = !f.kennung.isEmpty();
  EXPECT_EQ(verlassen->count(), angenommen ? 1 : 0);
  // Refused: nothing of the fields is stored by this press.
  EXPECT_EQ(Gespeichert("Vorname"), angenommen ? f.vorname : QString());
  EXPECT_EQ(Gespeichert("Schulcode"), angenommen ? QStringLiteral("Bsp1") : QString());
  EXPECT_EQ(Gespeichert("Uploadkennung"), f.kennung);
  if (angenommen) {
    EXPECT_EQ(Gespeichert("Upload_Aktiv"), f.aktiv_danach ? QStringLiteral("True") : QStringLiteral("False"));
  }
}

// Names are checked even with the upload off (LeererVorname), and before the consent question:
// Umlaut gets the warning without Frage. The case names become part of the test names, so they
// must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Einrichtung_Speichern,
    ::testing::Values(
        Speicherfall{"Zustimmung", "Abc", "Xyz", true, true, {Frage}, "Abc.Xyz_004711", true},
        Speicherfall{"KeineZustimmung", "Abc", "Xyz", true, false, {Frage}, "Abc.Xyz_004711", false},
        Speicherfall{"NichtAktivKeineFrage", "Abc", "Xyz", false, std::nullopt, {}, "Abc.Xyz_004711", false},
        Speicherfall{"LeerzeichenErlaubt", "Abc Def", "Xyz", false, std::nullopt, {}, "Abc Def.Xyz_004711", false},
        Speicherfall{"Umlaut", QStringLiteral("J\u00f6rg"), "Xyz", true, std::nullopt, {Vorname_Falsch}, "", false},
        Speicherfall{"Bindestrich", "Abc-Def", "Xyz", true, std::nullopt, {Vorname_Falsch}, "", false},
        Speicherfall{"LeererVorname", "", "Xyz", false, std::nullopt, {Vorname_Falsch}, "", false},
        Speicherfall{"LeererNachname", "Abc", "", true, std::nullopt, {Nachname_Falsch}, "", false},
        Speicherfall{"NachnameMitPunkt", "Abc", "X.y", true, std::nullopt, {Nachname_Falsch}, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Einrichtung_Test, EineKennungBleibtBisSieGeloeschtWird) {
  Oeffnen();
  Feld("Vorname")->setText(QStringLiteral("Abc"));
  Feld("Nachname")->setText(QStringLiteral("Xyz"));
  Klicken("Speichern");
  EXPECT_EQ(Kennung(), QStringLiteral("Abc.Xyz_004711"));

  Oeffnen();
  EXPECT_EQ(schirm->findChild<QLabel*>(QStringLiteral("Nutzername"))->text(),
            QStringLiteral("Nutzername für Upload: Abc.Xyz_004711"));
  EXPECT_EQ(Feld("Nachname")->text(), QStringLiteral("Xyz"));
  Feld("Nachname")->setText(QStringLiteral("Neu"));
  Klicken("Speichern");
  // The surname has changed but the id has not, and no random number was used up: the next id
  // formed below gets 815, the second in the sequence.
  EXPECT_EQ(Kennung(), QStringLiteral("Abc.Xyz_004711"));
  EXPECT_EQ(Gespeichert("Nachname"), QStringLiteral("Neu"));

  Oeffnen();
  Kasten("Upload_Aktiv")->setChecked(true);
  Kasten("Upload_Nach_Jeder_Uebung")->setChecked(true);
  Klicken("Nutzernamen_loeschen");
  EXPECT_EQ(verlassen->count(), 1);
  for (const char* name : {"Vorname", "Nachname", "Schulcode"}) EXPECT_EQ(Feld(name)->text(), QString()) << name;
  EXPECT_EQ(Gespeichert("Uploadkennung"), QString());
  EXPECT_EQ(Gespeichert("Upload_Aktiv"), QStringLiteral("False"));
  EXPECT_EQ(Gespeichert("Upload_Nach_Jeder_Uebung"), QStringLiteral("False"));
  // The names themselves stay stored.
  EXPECT_EQ(Gespeichert("Vorname"), QStringLiteral("Abc"));
  EXPECT_EQ(Gespeichert("Nachname"), QStringLiteral("Neu"));

  Oeffnen();
  // After a deletion the label ends in a blank with an empty id behind it; before the first setup
  // it ends with the colon.
  EXPECT_EQ(schirm->findChild<QLabel*>(QStringLiteral("Nutzername"))->text(),
            QStringLiteral("Nutzername für Upload: "));
  Klicken("Speichern");
  // The fields were not filled in again: the id comes from the names that stayed stored.
  EXPECT_EQ(Kennung(), QStringLiteral("Abc.Neu_000815"));
}

TEST_F(Einrichtung_Test, FelderUndKaestchenWerdenSofortGespeichert) {
  Oeffnen();
  // Stored as typed, without any check, when the field loses the focus.
  Feld("Vorname")->setFocus();
  QTest::keyClicks(Feld("Vorname"), QStringLiteral("J"));
  Feld("Vorname")->insert(QStringLiteral("\u00f6rg"));  // QTest types ASCII only
  QTest::keyClick(Feld("Vorname"), Qt::Key_Tab);
  Ereignisse_Abarbeiten();
  EXPECT_TRUE(Feld("Nachname")->hasFocus());
  EXPECT_EQ(Gespeichert("Vorname"), QStringLiteral("J\u00f6rg"));
  // Tab leads from Vorname through Nachname and Schulcode to the first check box, and each step
  // stores the field just left.
  QTest::keyClicks(Feld("Nachname"), QStringLiteral("Xyz"));
  QTest::keyClick(Feld("Nachname"), Qt::Key_Tab);
  QTest::keyClicks(Feld("Schulcode"), QStringLiteral("bsp1"));
  QTest::keyClick(Feld("Schulcode"), Qt::Key_Tab);
  EXPECT_EQ(Gespeichert("Nachname"), QStringLiteral("Xyz"));
  EXPECT_EQ(Gespeichert("Schulcode"), QStringLiteral("bsp1"));
  // The check boxes by keyboard: Space ticks the one with the focus.
  EXPECT_TRUE(Kasten("Upload_Aktiv")->hasFocus());
  QTest::keyClick(Kasten("Upload_Aktiv"), Qt::Key_Space);
  EXPECT_EQ(Gespeichert("Upload_Aktiv"), QStringLiteral("True"));
  EXPECT_EQ(verlassen->count(), 0);

  // "Abbrechen" keeps what was stored.
  Klicken("Abbrechen");
  EXPECT_EQ(verlassen->count(), 1);
  EXPECT_EQ(Gespeichert("Vorname"), QStringLiteral("J\u00f6rg"));
  // Storing the names field by field forms no id; that takes "Speichern".
  EXPECT_EQ(Kennung(), QString());
}

// Return on the focused button has to do the same as a click: form the id and leave the screen
// once.
TEST_F(Einrichtung_Test, ReturnAufSpeichern) {
  Oeffnen();
  Feld("Vorname")->setText(QStringLiteral("Abc"));
  Feld("Nachname")->setText(QStringLiteral("Xyz"));
  QPushButton* speichern = schirm->findChild<QPushButton*>(QStringLiteral("Speichern"));
  speichern->setFocus();
  QTest::keyClick(speichern, Qt::Key_Return);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(verlassen->count(), 1);
  EXPECT_EQ(Kennung(), QStringLiteral("Abc.Xyz_004711"));
  EXPECT_EQ(speichern->accessibleName(), QStringLiteral("Speichern"));
}

}  // namespace
