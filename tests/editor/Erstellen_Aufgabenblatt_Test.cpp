// The editor screen offscreen, on a small store: templates, topic areas,
// saving, loading, deleting.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editor/bildschirme/Erstellen_Aufgabenblatt.h"
#include "editor/kern/Vorlagen.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

using Eintraege = std::vector<Dialogeintrag>;

// Puts the editor screen on a test surface over a test database. A test first stores its rows
// through t, then calls Oeffnen, then drives the screen by object names and compares fields,
// recorded dialogs and the store.
class Editor : public ::testing::Test {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  // Declared before flaeche, which is built on a reference to this database: members are destroyed
  // in reverse order, so the surface goes first.
  std::unique_ptr<Datenbank> db;
  std::unique_ptr<Test_Flaeche> flaeche;
  // Does not own the screen, which belongs to its Qt parent; a QPointer turns null by itself when
  // the widget is deleted.
  QPointer<Erstellen_Aufgabenblatt> editor;

  void Oeffnen(int bildschirmbreite = 1280) {
    db = t.Oeffnen();
    flaeche = std::make_unique<Test_Flaeche>(*db);
    // Set before the editor is built, so that the width is in place when its constructor runs.
    flaeche->bildschirmbreite = bildschirmbreite;
    QFrame* frame = flaeche->Arbeitsbereich_Erzeugen({});
    editor = new Erstellen_Aufgabenblatt(*flaeche, frame);
    frame->layout()->addWidget(editor);
    flaeche->hauptflaeche.show();
  }
  // Runs pending events while the members still exist; the fixture is destroyed after TearDown.
  void TearDown() override { Ereignisse_Abarbeiten(); }

  template <typename T>
  T* feld(const QString& name) {
    // A missing child is reported by name with EXPECT, because ASSERT cannot be used in a function
    // that returns a value. The caller then gets a null pointer.
    T* w = editor->findChild<T*>(name);
    EXPECT_TRUE(w) << name.toStdString();
    return w;
  }
  // Tries the line edits, then the drop-downs, and leaves the rest to feld, so an unknown name is
  // reported there as a missing text field.
  QString text(const QString& name) {
    if (auto* e = editor->findChild<QLineEdit*>(name)) return e->text();
    if (auto* c = editor->findChild<QComboBox*>(name)) return c->currentText();
    return feld<QPlainTextEdit>(name)->toPlainText();
  }
  void klicken(const QString& knopf) { QTest::mouseClick(feld<QPushButton>(knopf), Qt::LeftButton); }
  // Every field of the screen, in screen order.
  QStringList Felder() {
    // The order here is the order of the expected lists in the tests: index 2 is the sheet number,
    // index 4 the kind, index 8 the tasks.
    QStringList f;
    for (const char* n : {"Themengebiet", "Hilfelink", "Blattnummer", "Jahrgang", "Aufgabenblattart", "Thema", "Angabe",
                          "Beispiel", "Aufgaben"})
      f << text(QString::fromLatin1(n));
    return f;
  }
  void Art(const QString& art) { feld<QComboBox>("Aufgabenblattart")->setCurrentText(art); }
  // Asks the settings anew on each call, so it sees what the screen has written in the meantime.
  bool nur2bis5() { return Einstellungen_Dict().Wahrheitswert(QStringLiteral("nur2bis5")); }
};

const QString Gespeichert_9999 =
    QStringLiteral("Das Aufgabenblatt wurde erfolgreich unter Aufgabenblattnummer 9999 gespeichert.");

// The pairs lie on a line through 720 → 12 and 1024 → 30, about 16.9 pixels per row. At 800 that
// is 12 + 80 / 16.9 ≈ 16.7, rounded to 17; at 300 it would be negative, and the result stays at
// one row.
TEST(Editorgroesse, AufgabenfeldWaechstMitDerBildschirmhoehe) {
  const std::vector<std::pair<int, int>> faelle = {{720, 12}, {1024, 30}, {1328, 48}, {800, 17}, {600, 5}, {300, 1}};
  for (const auto& [hoehe, zeilen] : faelle) EXPECT_EQ(Aufgabenzeilen(hoehe), zeilen) << hoehe;
}

TEST_F(Editor, StartzustandStatusUndTabVerlaesstDieTextfelder) {
  t.Bereich(QStringLiteral("Verben"));
  t.Bereich(QStringLiteral("Nomen"));
  Oeffnen();
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Status: Erstellen: Einsetzaufgabe"));
  EXPECT_EQ(Felder(), (QStringList{"Verben", "", "", "1", "Einsetzübung", "", "", "", ""}));
  EXPECT_EQ(feld<QComboBox>("Themengebiet")->count(), 2);
  for (const char* name : {"Angabe", "Beispiel", "Aufgaben"}) {
    auto* f = feld<QPlainTextEdit>(QString::fromLatin1(name));
    f->setFocus();
    // A plain text edit would normally insert a tab character. Both the lost focus and the text
    // that is still empty are needed to show that the key moved on instead.
    QTest::keyClick(f, Qt::Key_Tab);
    EXPECT_FALSE(f->hasFocus()) << name;
    EXPECT_EQ(f->toPlainText(), QString()) << name;
    EXPECT_EQ(f->accessibleName(), QString::fromLatin1(name));
  }
  EXPECT_EQ(feld<QPushButton>("Knopf_Vorlage")->accessibleName(), QStringLiteral("Vorlage einfügen"));
  klicken("Knopf_Hilfe");
  ASSERT_EQ(p.browser.geoeffnet.size(), 1u);
  EXPECT_EQ(p.browser.geoeffnet[0].toString(),
            p.installation.Hilfeseite + "index.php?title=ZendrabelPC#Erstellen_eigener_Aufgaben");
  klicken("Knopf_Abbrechen");
  // The frame is checked after pending events have run, so a deferred deletion counts as closed
  // too.
  Ereignisse_Abarbeiten();
  EXPECT_FALSE(flaeche->frame);
}

// At the least width its layout allows no button lies over a field, on a
// school laptop and on a narrower screen: the labels' width leaves the blocks
// their margins ("Neu" once covered the topic drop-down's arrow at 1366 px).
TEST_F(Editor, AufKleinsterBreiteUeberdecktNichtsEinAnderes) {
  for (const int bildschirmbreite : {1366, 1024}) {
    SCOPED_TRACE(bildschirmbreite);
    Oeffnen(bildschirmbreite);
    // Squeezed as far as it lets itself be.
    flaeche->hauptflaeche.resize(1, 800);
    // Lets the layout settle at the new size before geometries are read.
    Ereignisse_Abarbeiten();
    for (const char* block : {"Block_Themengebiet", "Block_Themenbeschreibung", "Block_Buttons"}) {
      QWidgetList teile;
      // Direct children share the coordinates of their block, so their geometries can be compared
      // as they are.
      for (QWidget* w : feld<QFrame>(QString::fromLatin1(block))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) teile << w;
      // Keeps the comparison below from passing on an empty or nearly empty block.
      ASSERT_GE(teile.size(), 3) << block;
      for (qsizetype i = 0; i < teile.size(); ++i)
        for (qsizetype j = i + 1; j < teile.size(); ++j)
          EXPECT_FALSE(teile[i]->geometry().intersects(teile[j]->geometry()))
              << block << ": " << teile[i]->objectName().toStdString() << " / " << teile[j]->objectName().toStdString();
    }
  }
}

TEST_F(Editor, VorlageZweimalGibtDenselbenInhaltUndLaesstThemengebietUndHilfelink) {
  Oeffnen();
  // The store holds no topic here, yet the text is expected back from Felder, so the drop-down has
  // to accept typed text and not just listed entries.
  feld<QComboBox>("Themengebiet")->setCurrentText("Eigenes");
  feld<QLineEdit>("Hilfelink")->setText("https://example.org/");
  for (const Vorlage& v : Vorlagen()) {
    Art(v.Aufgabenblattart);
    klicken("Knopf_Vorlage");
    const QStringList einmal = Felder();
    // The second click meets filled fields: the template has to replace their content, not append
    // to it.
    klicken("Knopf_Vorlage");
    EXPECT_EQ(Felder(), einmal);
    EXPECT_EQ(einmal, (QStringList{"Eigenes", "https://example.org/", "9999", "1", v.Aufgabenblattart, v.Thema,
                                   v.Angabe, v.Beispiel, v.Aufgaben}));
  }
  Art("Vokabel-Hörübung");
  const QStringList vorher = Felder();
  klicken("Knopf_Vorlage");
  EXPECT_EQ(p.dialoge.entnehmen(), (Eintraege{{Dialogart::Warnung, "Funktion nicht implementiert",
                                               "Für diese Aufgabenblattart gibt es noch keine Vorlage."}}));
  EXPECT_EQ(Felder(), vorher);
}

TEST_F(Editor, ThemengebietNeuAbbrechenUndVerweigertesLoeschen) {
  Oeffnen();
  auto* themen = feld<QComboBox>("Themengebiet");
  EXPECT_EQ(themen->count(), 0);
  EXPECT_EQ(themen->currentText(), QString());
  // No value stands for a cancelled prompt, the empty string for one confirmed without a name.
  // Neither may create a topic.
  for (const std::optional<QString>& antwort : {std::optional<QString>(), std::optional<QString>("")}) {
    // Answers are queued before the click, since the prompt is asked while the click is being
    // handled.
    p.dialoge.antworte_text(antwort);
    klicken("Knopf_Themengebiet_Neu");
  }
  EXPECT_EQ(*db->Themengebiete_Bestimmen(), QStringList());
  p.dialoge.antworte_text(QStringLiteral("Verben"));
  klicken("Knopf_Themengebiet_Neu");
  p.dialoge.antworte_text(QStringLiteral("Nomen"));
  klicken("Knopf_Themengebiet_Neu");
  // Two prompts without a result and two with a name, and no further message.
  EXPECT_EQ(p.dialoge.entnehmen().size(), 4u);
  EXPECT_EQ(*db->Themengebiete_Bestimmen(), (QStringList{"Verben", "Nomen"}));
  EXPECT_EQ(themen->count(), 2);
  // Adding "Nomen" does not move the selection away from the first topic.
  EXPECT_EQ(themen->currentText(), QStringLiteral("Verben"));

  // "Verben" is used by a saved sheet: the store refuses, the name stays.
  Art("Einsetzübung");
  // The template also fills in sheet number 9999, so the sheet can be saved at once, under the
  // selected topic "Verben".
  klicken("Knopf_Vorlage");
  klicken("Knopf_Speichern");
  // Discards the messages of the save, so the next comparison sees the refusal alone.
  p.dialoge.entnehmen();
  klicken("Knopf_Themengebiet_Loeschen");
  EXPECT_EQ(p.dialoge.entnehmen(),
            (Eintraege{{Dialogart::Fehler, "Fehler",
                        "Grammatikbereich kann nicht gelöscht werden, da er noch in mindestens einem Aufgabenblatt "
                        "benötigt wird."}}));
  EXPECT_EQ(themen->count(), 2);
  themen->setCurrentText("Nomen");
  klicken("Knopf_Themengebiet_Loeschen");
  EXPECT_EQ(*db->Themengebiete_Bestimmen(), QStringList{"Verben"});
  EXPECT_EQ(themen->count(), 1);
  EXPECT_EQ(themen->currentText(), QStringLiteral("Verben"));
}

TEST_F(Editor, SpeichernLeertDieFelderUndLadenBringtJedeVorlageZurueck) {
  t.Bereich(QStringLiteral("Verben"));
  Oeffnen();
  for (const Vorlage& v : Vorlagen()) {
    SCOPED_TRACE(v.Aufgabenblattart.toStdString());
    Art(v.Aufgabenblattart);
    klicken("Knopf_Vorlage");
    // Year and help link are set to values the template does not supply, so the comparison after
    // loading covers them as well.
    feld<QLineEdit>("Jahrgang")->setText("6");
    feld<QLineEdit>("Hilfelink")->setText("https://example.org/hilfe");
    const QStringList vorlage = Felder();
    // The first template finds 9999 free; each later one meets the sheet saved before it and needs
    // a queued yes, as the question defaults to no.
    if (v.Aufgabenblattart != Vorlagen().front().Aufgabenblattart) p.dialoge.antworte_ja(true);  // overwrite 9999
    klicken("Knopf_Speichern");
    Eintraege erwartet{{Dialogart::Information, "Hinweis", Gespeichert_9999}};
    if (v.Aufgabenblattart != Vorlagen().front().Aufgabenblattart)
      erwartet.insert(erwartet.begin(), {Dialogart::Frage, "Aufgabenblatt speichern",
                                         "Blattnummer existiert schon, überschreiben?", Vorgabe_Antwort::Nein});
    EXPECT_EQ(p.dialoge.entnehmen(), erwartet);
    // Topic, year and kind survive the save, ready for the next sheet; the other fields are
    // emptied.
    EXPECT_EQ(Felder(), (QStringList{"Verben", "", "", "6", v.Aufgabenblattart, "", "", "", ""}));

    // Just the number is typed in, so the emptied fields must come back from the store.
    feld<QLineEdit>("Blattnummer")->setText("9999");
    klicken("Knopf_Laden");
    EXPECT_EQ(Felder(), vorlage);
  }
}

TEST_F(Editor, LadenUeberDasAuswahlfensterUndNur2bis5WirdZurueckgesetzt) {
  const qint64 bereich = t.Bereich(QStringLiteral("Verben"));
  const qint64 blatt = t.Blatt(7, QStringLiteral("Einsetzübung"), bereich);
  // Every task in box 1: a practice load with nur2bis5 would see none.
  t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-12-01 08:00:00"), "Ich #i#.", "#la#gehe#le#");
  t.Aufgabe(blatt, 2, 1, QStringLiteral("2024-12-01 08:00:00"), "Du #i#.", "#la#gehst#le#");
  t.Blatt(8, QStringLiteral("Vokabel-Hörübung"), bereich);
  Oeffnen();
  // Both start values are tried: a load that left the setting at a fixed value would pass one
  // round and fail the other.
  for (const bool vorher : {true, false}) {
    SCOPED_TRACE(vorher);
    Einstellungen_Dict().Bool_Setzen(QStringLiteral("nur2bis5"), vorher);
    // An empty number is what makes the load button open the selection window.
    feld<QLineEdit>("Blattnummer")->clear();
    feld<QPlainTextEdit>("Aufgaben")->clear();
    klicken("Knopf_Laden");
    // The click returns while the window is still open, so it is not modal in a blocking way and
    // can be operated from here.
    auto* popup = editor->findChild<QDialog*>(QStringLiteral("Blattauswahl"));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    auto* nummern = popup->findChild<QComboBox*>(QStringLiteral("Blattauswahl_Nummern"));
    EXPECT_EQ(nummern->count(), 2);
    EXPECT_EQ(nummern->currentText(), QString());
    // Nothing is preselected; the first entry is sheet 7.
    nummern->setCurrentText(nummern->itemText(0));
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("Blattauswahl_OK")), Qt::LeftButton);
    EXPECT_EQ(text("Blattnummer"), QStringLiteral("7"));
    // Each gap "#i#" is replaced by its solution between stars, and the tasks are joined by a line
    // holding "_": "Ich #i#." with "#la#gehe#le#" becomes "Ich *gehe*."
    EXPECT_EQ(text("Aufgaben"), QStringLiteral("Ich *gehe*.\n_\nDu *gehst*."));
    EXPECT_EQ(nur2bis5(), vorher);
    Ereignisse_Abarbeiten();
  }

  // A number no sheet has, a pop-up closed without "OK", a kind the editor cannot show.
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("nur2bis5"), true);
  feld<QLineEdit>("Blattnummer")->setText("42");
  klicken("Knopf_Laden");
  feld<QLineEdit>("Blattnummer")->clear();
  klicken("Knopf_Laden");
  // Closing without a choice leads to the same warning as the unknown number 42, hence the two
  // equal entries expected below.
  editor->findChild<QDialog*>(QStringLiteral("Blattauswahl"))->reject();
  const QString aufgaben = text("Aufgaben");
  feld<QLineEdit>("Blattnummer")->setText("8");
  klicken("Knopf_Laden");
  EXPECT_EQ(p.dialoge.entnehmen(),
            (Eintraege{{Dialogart::Warnung, "Fehler", "Blattnummer existiert nicht"},
                       {Dialogart::Warnung, "Fehler", "Blattnummer existiert nicht"},
                       {Dialogart::Warnung, "Fehler", "Aufgabenblatt konnte nicht geladen werden"}}));
  // The kind already shows that of sheet 8 although its load was refused, while the tasks keep the
  // text from before.
  EXPECT_EQ(text("Aufgabenblattart"), QStringLiteral("Vokabel-Hörübung"));
  EXPECT_EQ(text("Aufgaben"), aufgaben);
  EXPECT_TRUE(nur2bis5());
}

TEST_F(Editor, LoeschenMitJaUndNein) {
  t.Bereich(QStringLiteral("Verben"));
  Oeffnen();
  klicken("Knopf_Vorlage");
  klicken("Knopf_Speichern");
  p.dialoge.entnehmen();

  feld<QLineEdit>("Blattnummer")->setText("9999");
  p.dialoge.antworte_ja(false);
  klicken("Knopf_Loeschen");
  EXPECT_EQ(p.dialoge.entnehmen(),
            (Eintraege{{Dialogart::Frage, "Aufgabenblatt löschen", "Soll Aufgabenblatt 9999 wirklich gelöscht werden?",
                        Vorgabe_Antwort::Nein}}));
  EXPECT_TRUE(db->Aufgabenblatt_Rowid_AB_Bestimmen(9999));

  feld<QLineEdit>("Blattnummer")->clear();
  p.dialoge.antworte_ja(true);
  klicken("Knopf_Loeschen");
  // With an empty number the question has two blanks where the number would be. A yes then gives
  // two warnings, and the screen stays open.
  EXPECT_EQ(p.dialoge.entnehmen(),
            (Eintraege{{Dialogart::Frage, "Aufgabenblatt löschen", "Soll Aufgabenblatt  wirklich gelöscht werden?",
                        Vorgabe_Antwort::Nein},
                       {Dialogart::Warnung, "Fehler", "Blattnummer existiert nicht"},
                       {Dialogart::Warnung, "Fehler", "Aufgabenblatt konnte nicht gelöscht werden."}}));
  EXPECT_TRUE(flaeche->frame);

  feld<QLineEdit>("Blattnummer")->setText("9999");
  p.dialoge.antworte_ja(true);
  klicken("Knopf_Loeschen");
  EXPECT_EQ(p.dialoge.entnehmen(),
            (Eintraege{{Dialogart::Frage, "Aufgabenblatt löschen", "Soll Aufgabenblatt 9999 wirklich gelöscht werden?",
                        Vorgabe_Antwort::Nein},
                       {Dialogart::Warnung, "Erfolgreich  gelöscht", "Aufgabenblatt Nummer 9999 wurde gelöscht."}}));
  // A successful delete closes the screen within the click; no events are processed in between.
  EXPECT_FALSE(flaeche->frame);
  EXPECT_FALSE(db->Aufgabenblatt_Rowid_AB_Bestimmen(9999));
  p.dialoge.entnehmen();
}

TEST_F(Editor, AblehnungSetztDenCursorAufDieFehlerhafteAufgabe) {
  t.Bereich(QStringLiteral("Verben"));
  Oeffnen();
  // Fills the other fields with valid content, so the refusal can come from the tasks alone.
  klicken("Knopf_Vorlage");
  // Task 2 has three stars. It also has blanks around it, which the selection must leave out: the
  // field's second task starts at 14, its text "Du" at 16.
  const QString feldtext = QStringLiteral("Ich *gehe*.\n_\n  Du *gehst* und *x. \n_\nEr *geht*.");
  feld<QPlainTextEdit>("Aufgaben")->setPlainText(feldtext);
  const QStringList vorher = Felder();
  klicken("Knopf_Speichern");
  EXPECT_EQ(p.dialoge.entnehmen(),
            (Eintraege{{Dialogart::Fehler, "Fehler", "In Aufgabe 2 ist die Zahl der * Zeichen nicht 0, 2 oder 4."}}));
  EXPECT_EQ(Felder(), vorher);
  const QTextCursor cursor = feld<QPlainTextEdit>("Aufgaben")->textCursor();
  // The position is the moving end of a selection. It is expected at the start of the task, 16, so
  // the selection runs backwards from its end at 34.
  EXPECT_EQ(cursor.position(), feldtext.indexOf("Du"));
  EXPECT_EQ(cursor.selectedText(), QStringLiteral("Du *gehst* und *x."));
  EXPECT_FALSE(db->Aufgabenblatt_Rowid_AB_Bestimmen(9999));
  p.dialoge.entnehmen();
}

}  // namespace
