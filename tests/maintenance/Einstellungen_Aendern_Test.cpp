/*
 * Drives the settings screen inside the whole application, with a real database file behind it. A
 * test first writes its rows into the file, then opens the program and the screen, operates the
 * controls and compares up to three places that hold a setting: the control, the values in memory
 * and the row in the file. The order matters, since opening loads what the file holds at that
 * moment. Scripted answers must likewise be set before the click that brings up the dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "maintenance/bildschirme/Einstellungen_Aendern.h"
#include "oberflaeche/Runnerbausatz.h"
#include "practice/bildschirme/AufgabenblattAuswaehlen.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Applikation.h"
#include "shell/Herunterfahren.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

class Einstellungen_Test : public ::testing::Test {
protected:
  // A shutdown requested through the test platform runs the program's own closing routine on the
  // window of this fixture.
  Einstellungen_Test() {
    p.ende.herunterfahren = [this] { on_closing(master); };
  }

  // The program on aufgaben.db, its first screen on show.
  void Starten() {
    programmwerte().config.db_filename = t.datei;
    app = std::make_unique<Applikation>(master);
    // The spy can be attached after the constructor because the opening ends later, in the event
    // loop. The events handled afterwards let the first screen appear.
    QSignalSpy offen(app.get(), &Applikation::Oeffnung_Beendet);
    EXPECT_TRUE(offen.wait(20000));
    Ereignisse_Abarbeiten();
  }
  // The same with the settings screen open.
  Einstellungen_Aendern* Oeffnen() {
    Starten();
    app->menubar()->findChild<QAction*>(QStringLiteral("Aktion_Einstellungen"))->trigger();
    Ereignisse_Abarbeiten();
    return Bildschirm();
  }
  // Null if the workspace is empty or shows another screen. It searches anew at each call, so no
  // pointer to a replaced screen is kept.
  Einstellungen_Aendern* Bildschirm() const {
    return app->Arbeitsbereich_Frame() ? app->Arbeitsbereich_Frame()->findChild<Einstellungen_Aendern*>() : nullptr;
  }
  // Needs the settings screen to be open. A wrong name or type is reported, but the test goes on
  // with a null pointer.
  template <typename T>
  T* Feld(const QString& name) const {
    T* feld = Bildschirm()->findChild<T*>(name);
    EXPECT_NE(feld, nullptr) << name.toStdString();
    return feld;
  }
  bool Erstellen_Frei() const { return app->Menue(QStringLiteral("Menue_Erstellen"))->menuAction()->isEnabled(); }
  // The setting as stored in a database file.
  static QString Gespeichert(const QString& datei, const QString& name) {
    // Reads the file itself instead of the values in memory, so it shows what was really written.
    // With several rows of one name the last one counts; without a row the result is "fehlt".
    const auto z = Zeilen(datei, "SELECT Wert FROM Einstellungen WHERE Parameter = '" + name.toStdString() + "'");
    return z.empty() ? QStringLiteral("fehlt") : z.back().front();
  }
  // Into the field and out of it again with Tab, as by keyboard alone.
  void Fokus_Verlassen(QLineEdit* feld) {
    // Keyboard focus exists in the active window alone, so the window is shown and activated
    // first. The tests call this after setText(), which by itself does not make the field lose the
    // focus and therefore starts no saving on leaving.
    master.show();
    master.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&master));
    feld->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(feld->hasFocus());
    QTest::keyClick(feld, Qt::Key_Tab);
    EXPECT_FALSE(feld->hasFocus());
  }
  static void Klick(QPushButton* knopf) {
    knopf->click();
    Ereignisse_Abarbeiten();
  }

  // app is declared last and so destroyed first, while the window it was built on and the database
  // file's fixture still exist.
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  QMainWindow master;
  std::unique_ptr<Applikation> app;
};

TEST_F(Einstellungen_Test, JedesKaestchenZeigtSpeichertUndEditiermodusSchaltetErstellen) {
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  t.Einstellung(QStringLiteral("Schnellhochstufung"), QStringLiteral("False"));
  Oeffnen();
  // The expected state at opening. The first two come from the rows written above, the other four
  // from the defaults, for which the test stores nothing.
  const std::pair<const char*, bool> kaestchen[] = {
      {"Editiermodus", true},          {"Schnellhochstufung", false},       {"Optimale_Reihenfolge", true},
      {"Wiederholung_Verboten", true}, {"Erst_Angefangene_Aufgaben", true}, {"schwere_nachtrainieren", false}};
  // Each box is toggled once, and both the value in memory and the text "True" or "False" in the
  // file must follow at once, without "OK".
  for (const auto& [name, vorher] : kaestchen) {
    const QString einstellung = QString::fromLatin1(name);
    QCheckBox* kasten = Feld<QCheckBox>(einstellung);
    EXPECT_EQ(kasten->isChecked(), vorher) << name;
    QTest::keyClick(kasten, Qt::Key_Space);  // by keyboard
    EXPECT_EQ(Einstellungen_Dict().Wahrheitswert(einstellung), !vorher) << name;
    EXPECT_EQ(Gespeichert(t.datei, einstellung), !vorher ? QStringLiteral("True") : QStringLiteral("False")) << name;
  }
  // The loop has switched Editiermodus from true to false, which locks the menu; the second key
  // press unlocks it again.
  EXPECT_FALSE(Erstellen_Frei());
  QTest::keyClick(Feld<QCheckBox>(QStringLiteral("Editiermodus")), Qt::Key_Space);
  EXPECT_TRUE(Erstellen_Frei());
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>());
}

struct Zahleneingabe {
  const char* feld;
  const char* eingabe;
  const char* gespeichert;  // "fehlt": nothing was written
};

TEST_F(Einstellungen_Test, ZahlenfelderZeigenDieZahlUndSpeichernBeimVerlassen) {
  t.Einstellung(QStringLiteral("nachlernen_wartetage"), QStringLiteral("12"));
  Oeffnen();
  // Defaults of a fresh database and a stored text alike.
  EXPECT_EQ(Feld<QLineEdit>(QStringLiteral("nachlernen_fehlversuche"))->text(), QStringLiteral("2"));
  EXPECT_EQ(Feld<QLineEdit>(QStringLiteral("nachlernen_wartetage"))->text(), QStringLiteral("12"));
  EXPECT_EQ(Feld<QLineEdit>(QStringLiteral("nachlernen_aufgaben_bei_start"))->text(), QStringLiteral("1"));
  // The middle case shows the difference between field and setting: "drei" stays visible while
  // file and memory keep 12. In the last one the blanks are cut off for saving, " 7 " becoming
  // "7", but not in the field.
  const Zahleneingabe faelle[] = {
      {"nachlernen_fehlversuche", "3", "3"},
      {"nachlernen_wartetage", "drei", "12"},  // no number: the old value stays
      {"nachlernen_aufgaben_bei_start", " 7 ", "7"},
  };
  for (const Zahleneingabe& f : faelle) {
    const QString name = QString::fromLatin1(f.feld);
    QLineEdit* feld = Feld<QLineEdit>(name);
    feld->setText(QString::fromLatin1(f.eingabe));
    Fokus_Verlassen(feld);
    EXPECT_EQ(Gespeichert(t.datei, name), QString::fromLatin1(f.gespeichert)) << f.feld;
    EXPECT_EQ(Einstellungen_Dict().Ganzzahl(name), QString::fromLatin1(f.gespeichert).toInt()) << f.feld;
    EXPECT_EQ(feld->text(), QString::fromLatin1(f.eingabe));  // the field keeps its text
  }
}

TEST_F(Einstellungen_Test, DatenbankAuswahlListetUndWaehltFuerSpaetereSpeicherungen) {
  const QString kopie = QStringLiteral("2024-12-11 10.15.30_aufgaben.db");
  ASSERT_TRUE(QFile::copy(t.datei, kopie));
  // Four names for the filter: a journal file is listed because ".db" occurs in its name, a text
  // file is not, and a folder is left out in spite of its ending. All must exist before the screen
  // opens.
  Datei_Schreiben(QStringLiteral("x.db-journal"), "");
  Datei_Schreiben(QStringLiteral("notiz.txt"), "");
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("ordner.db")));
  Oeffnen();
  auto* liste = Feld<QComboBox>(QStringLiteral("Datenbank"));
  QStringList eintraege;
  for (int i = 0; i < liste->count(); ++i) eintraege << liste->itemText(i);
  eintraege.sort();
  EXPECT_EQ(eintraege, QStringList({kopie, QStringLiteral("aufgaben.db"), QStringLiteral("x.db-journal")}));
  EXPECT_EQ(liste->currentText(), QStringLiteral("aufgaben.db"));
  EXPECT_EQ(liste->minimumWidth(), Zeichenbreite(liste->font(), 70));

  const int index = liste->findText(kopie);
  liste->setCurrentIndex(index);
  // Qt sends activated() for a choice by the user, not for setCurrentIndex(), so the test has to
  // send it itself.
  emit liste->activated(index);
  EXPECT_EQ(programmwerte().config.db_filename, kopie);
  EXPECT_EQ(master.windowTitle(), QStringLiteral("Zendrabel 3.7.21 (") + kopie + QStringLiteral(")"));
  // The open store stays; the next save goes into the chosen file.
  QTest::keyClick(Feld<QCheckBox>(QStringLiteral("Schnellhochstufung")), Qt::Key_Space);
  EXPECT_EQ(app->DB().Datei(), t.datei);
  // The box was on by default, so one key press stores "False". The opened file still has no such
  // row, which shows that the save went to the chosen file alone.
  EXPECT_EQ(Gespeichert(kopie, QStringLiteral("Schnellhochstufung")), QStringLiteral("False"));
  EXPECT_EQ(Gespeichert(t.datei, QStringLiteral("Schnellhochstufung")), QStringLiteral("fehlt"));

  // "Abbrechen" returns to the selection screen without opening the chosen file: the store is
  // still the first one, although the configured name has changed.
  Klick(Feld<QPushButton>(QStringLiteral("Abbrechen")));
  EXPECT_EQ(Bildschirm(), nullptr);
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<QWidget*>(QStringLiteral("AufgabenblattAuswaehlen")), nullptr);
  EXPECT_EQ(app->DB().Datei(), t.datei);
}

struct Neuanlage {
  const char* name;
  const char* antwort;
  const char* datei;
};
void PrintTo(const Neuanlage& fall, std::ostream* os) { *os << fall.name; }

class Neue_Datenbank : public Einstellungen_Test, public ::testing::WithParamInterface<Neuanlage> {};

TEST_P(Neue_Datenbank, WirdAngelegtGeoeffnetUndOhneEditiermodus) {
  // Switched on in the old database, so that the "False" expected at the end must come from
  // creating the new one.
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  t.Aufgabe(t.Blatt(1), 1, 2, QStringLiteral("2024-12-01 10:00:00"));
  t.Laufeintrag(1, QStringLiteral("2024-12-01 10:05:00"), QStringLiteral("1-1-0-00:10"));
  Oeffnen();
  const QString datei = QString::fromLatin1(GetParam().datei);
  // True for the answer "aufgaben", which leads to the fixture's own file. The content has to be
  // read before the click to have something to compare with.
  const bool gab_es = QFile::exists(datei);
  const auto vorher = gab_es ? Inhalt(datei) : std::map<QString, std::vector<QStringList>>{};
  p.dialoge.antworte_text(QString::fromLatin1(GetParam().antwort));
  Klick(Feld<QPushButton>(QStringLiteral("Neu")));

  EXPECT_EQ(
      p.dialoge.entnehmen(),
      std::vector<Dialogeintrag>({{Dialogart::Texteingabe, QStringLiteral("Neue Datenbank anlegen"),
                                   QStringLiteral("Bitte Namen der neuen Datenbank eingeben:")},
                                  {Dialogart::Information, QStringLiteral("Neue Datenbank"),
                                   QStringLiteral("Datenbank ") + datei + QStringLiteral(" wurde neu angelegt.")}}));
  EXPECT_EQ(app->DB().Datei(), datei);
  EXPECT_EQ(programmwerte().config.db_filename, datei);
  // sqlite_sequence is left out of the count because SQLite creates it by itself for AUTOINCREMENT
  // columns.
  EXPECT_EQ(Zeilen(datei, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"),
            (std::vector<QStringList>{{"9"}}));
  if (gab_es) {
    // An existing file keeps its sheets, tasks, boxes and runs. Einstellungen is not compared,
    // since Editiermodus is changed there.
    for (const char* tabelle : {"Aufgabenblaetter", "Aufgaben", "Karteikasten", "Log"})
      EXPECT_EQ(Inhalt(datei).at(QString::fromLatin1(tabelle)), vorher.at(QString::fromLatin1(tabelle))) << tabelle;
  }
  EXPECT_EQ(Gespeichert(datei, QStringLiteral("Editiermodus")), QStringLiteral("False"));
  EXPECT_FALSE(Erstellen_Frei());
  EXPECT_EQ(app->Arbeitsbereich_Frame(), nullptr);  // the workspace stays empty
}

// "Klasse7" gets the ending, "meine.db" does not get a second one, and "aufgaben" becomes the name
// of a file that already exists and is then opened, not emptied.
INSTANTIATE_TEST_SUITE_P(Faelle, Neue_Datenbank,
                         ::testing::Values(Neuanlage{"ohne_Endung", "Klasse7", "Klasse7.db"},
                                           Neuanlage{"mit_Endung", "meine.db", "meine.db"},
                                           Neuanlage{"vorhandene_Datenbank", "aufgaben", "aufgaben.db"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Einstellungen_Test, NeuOhneNamenOderMitOrdnerAendertNichts) {
  Oeffnen();
  // The first answer is a cancelled input, the last one an input confirmed with an empty text; the
  // two are different values of the optional.
  for (const std::optional<QString>& antwort :
       {std::optional<QString>(), std::optional<QString>(QStringLiteral("../weg")),
        std::optional<QString>(QString())}) {
    p.dialoge.antworte_text(antwort);
    Klick(Feld<QPushButton>(QStringLiteral("Neu")));
  }
  const auto dialoge = p.dialoge.entnehmen();
  // The cancelled input shows one dialog, the other two show the input and an error each: 1 + 2 +
  // 2 = 5. The errors therefore stand at positions 2 and 4.
  ASSERT_EQ(dialoge.size(), 5u);
  EXPECT_EQ(dialoge[2].titel, QStringLiteral("Fehler"));
  EXPECT_EQ(dialoge[4].titel, QStringLiteral("Fehler"));
  EXPECT_EQ(app->DB().Datei(), t.datei);
  EXPECT_FALSE(QFile::exists(QStringLiteral("../weg.db")));
  EXPECT_NE(Bildschirm(), nullptr);
}

// "OK" runs the whole opening again: its checks speak, the numbers stay.
TEST_F(Einstellungen_Test, OkOeffnetDenSpeicherNeuMitAllenPruefungen) {
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  Oeffnen();
  // Written behind the back of the running program. The dialogs are not taken out in between, so
  // the single error expected below also proves that the first opening found nothing wrong.
  t.Aufgabe(blatt, 1);  // the running number twice, after the first opening
  QLineEdit* feld = Feld<QLineEdit>(QStringLiteral("nachlernen_fehlversuche"));
  feld->setText(QStringLiteral("3"));
  Fokus_Verlassen(feld);
  Klick(Feld<QPushButton>(QStringLiteral("OK")));

  EXPECT_EQ(
      p.dialoge.entnehmen(),
      std::vector<Dialogeintrag>({{Dialogart::Fehler, QStringLiteral("Datenbankinkonsistenz"),
                                   QStringLiteral("Laufende Nummer kommt in einem Aufgabenblatt doppelt vor.")}}));
  // Memory and file are both checked, because the reopening must not bring back the default of 2.
  EXPECT_EQ(Einstellungen_Dict().Ganzzahl(QStringLiteral("nachlernen_fehlversuche")), 3);
  EXPECT_EQ(Gespeichert(t.datei, QStringLiteral("nachlernen_fehlversuche")), QStringLiteral("3"));
  EXPECT_EQ(Bildschirm(), nullptr);
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<QWidget*>(QStringLiteral("AufgabenblattAuswaehlen")), nullptr);
}

// A screen that keeps the store goes on with the one "OK" opened; the old
// one is closed by then.
TEST_F(Einstellungen_Test, BildschirmMitDemSpeicherNimmtNachOkDenNeuen) {
  t.Aufgabe(t.Blatt(1), 1);
  Testdatenbank andere(QStringLiteral("andere.db"));
  andere.Aufgabe(andere.Blatt(7), 1);
  andere.Aufgabe(andere.Blatt(8), 1);
  Starten();
  // The selection screen stays on show, in a window of its own, while the
  // settings take the workspace.
  std::unique_ptr<AufgabenblattAuswaehlen> auswahl(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>());
  ASSERT_NE(auswahl, nullptr);
  // Without a parent the screen is no longer deleted along with the workspace's content, and
  // auswahl is its one owner. setParent() also hides a widget, hence the show().
  auswahl->setParent(nullptr);
  auswahl->show();
  app->menubar()->findChild<QAction*>(QStringLiteral("Aktion_Einstellungen"))->trigger();
  Ereignisse_Abarbeiten();
  auto* dateien = Feld<QComboBox>(QStringLiteral("Datenbank"));
  const int index = dateien->findText(QStringLiteral("andere.db"));
  ASSERT_GE(index, 0);
  dateien->setCurrentIndex(index);
  emit dateien->activated(index);
  Klick(Feld<QPushButton>(QStringLiteral("OK")));
  ASSERT_EQ(app->DB().Datei(), QStringLiteral("andere.db"));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});

  // Reads the sheets again. Sheets 7 and 8 exist in andere.db alone, while the first store would
  // give sheet 1.
  auswahl->Neu_Bestimmen();
  const auto* liste = auswahl->findChild<QTreeWidget*>(QStringLiteral("Aufgabenblattliste"));
  QStringList nummern;
  for (int i = 0; i < liste->topLevelItemCount(); ++i) nummern << liste->topLevelItem(i)->text(1);
  nummern.sort();
  EXPECT_EQ(nummern, (QStringList{"7", "8"}));
}

TEST_F(Einstellungen_Test, SprachlisteInDerReihenfolgeUndGespeichert) {
  t.Einstellung(QStringLiteral("Sprache"), QStringLiteral("xx"));
  Oeffnen();
  auto* liste = Feld<QComboBox>(QStringLiteral("Sprache"));
  QStringList eintraege;
  for (int i = 0; i < liste->count(); ++i) eintraege << liste->itemText(i);
  EXPECT_EQ(eintraege, QStringList({"en", "fr", "tr", "uk", "ro", "ru", "es"}));
  EXPECT_EQ(liste->currentText(), QString());  // "xx" is not in the list
  // Counted from 0, index 3 is "uk". The list is compared unsorted above, as its order is part of
  // the expectation.
  liste->setCurrentIndex(3);
  emit liste->activated(3);
  EXPECT_EQ(Gespeichert(t.datei, QStringLiteral("Sprache")), QStringLiteral("uk"));
}

// The screen fits a school laptop; every control carries its visible text as its name.
TEST_F(Einstellungen_Test, PasstAufDenSchullaptopUndNenntJedesBedienelement) {
  Oeffnen();
  const QSize groesse = Bildschirm()->sizeHint();
  // The limits are 1346 x 668 pixels, so the screen leaves some of the 1366 x 768 display free.
  EXPECT_LE(groesse.width(), 1366 - 20);
  EXPECT_LE(groesse.height(), 768 - 100);
  int bedienelemente = 0;
  for (QWidget* w : Bildschirm()->findChildren<QWidget*>()) {
    QString sichtbar;
    // Covers check boxes and push buttons alike, which both derive from QAbstractButton and carry
    // their own text.
    if (auto* knopf = qobject_cast<QAbstractButton*>(w))
      sichtbar = knopf->text();
    else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
      // A field is named by the label in front of it.
      for (QLabel* label : Bildschirm()->findChildren<QLabel*>())
        if (label->buddy() == w) sichtbar = label->text();
    } else {
      continue;
    }
    ++bedienelemente;
    EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    EXPECT_EQ(w->accessibleName(), sichtbar) << w->objectName().toStdString();
    EXPECT_FALSE(sichtbar.isEmpty()) << w->objectName().toStdString();
  }
  // Six check boxes, three number fields, two lists, "Neu", and the pair "OK" and "Abbrechen" make
  // 14. The exact count also fails if the loop found nothing or a new control was added.
  EXPECT_EQ(bedienelemente, 6 + 3 + 2 + 1 + 2);
  EXPECT_EQ(Feld<QComboBox>(QStringLiteral("Sprache"))->accessibleName(), QStringLiteral("Sprache für Übersetzungen:"));
}

// The menu entry asks first; "Nein" changes nothing and gives the menus back.
TEST_F(Einstellungen_Test, DatenbankUpdatenAusDemMenueNurNachRueckfrage) {
  // With edit mode on, the menu is free beforehand, so the check after the "Nein" can tell whether
  // it was given back.
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  Oeffnen();
  p.dialoge.antworte_ja(false);
  app->menubar()->findChild<QAction*>(QStringLiteral("Aktion_Datenbank_updaten"))->trigger();
  Ereignisse_Abarbeiten();
  const auto dialoge = p.dialoge.entnehmen();
  ASSERT_EQ(dialoge.size(), 2u);
  EXPECT_EQ(dialoge[0].titel, QStringLiteral("Aufgaben aus Datenbank mit neueren Aufgaben updaten?"));
  EXPECT_EQ(dialoge[1].text, QStringLiteral("Die Datenbank wurde NICHT geupdated."));
  EXPECT_TRUE(Erstellen_Frei());
  EXPECT_FALSE(p.ende.angefordert());
  EXPECT_FALSE(QFile::exists(QStringLiteral("Update")));
}

}  // namespace
