/*
 * Drives the application's main window the way a user would: opening, menus, screens, a run of a
 * task sheet, the update check, diary uploads and the orderly end. Most cases fill a database
 * first, then build an Applikation on the fixture's window and wait until its opening has ended.
 * They then trigger a menu action or click a button, let the waiting events run, and look at the
 * widgets found by type or object name, at the log of dialogs, and at files or rows. Rows that the
 * opening should take into account must be written before it. A screen change can delete widgets,
 * so pointers that are read again after one are held in a QPointer or looked up anew.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "diary/bildschirme/Einrichtung_Tagebuchupload.h"
#include "diary/bildschirme/Tagebuch_Bildschirm.h"
#include "diary/bildschirme/Tagebuch_uploaden.h"
#include "editor/bildschirme/Erstellen_Aufgabenblatt.h"
#include "help/bildschirme/Hilfe_Bildschirme.h"
#include "oberflaeche/Schriften.h"
#include "platform/Http_Client.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Applikation.h"
#include "shell/Herunterfahren.h"
#include "support/Http_Testserver.h"
#include "support/Nginx_Testserver.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The workspace frames standing in the main area.
int Arbeitsbereiche(const Applikation& app) {
  // Only direct children count, so a frame of the same name deeper inside a screen would not raise
  // the number. The tests read 1 as "the new screen has replaced the old one", 0 as "the screen
  // has left an empty area"; 2 would mean that an old frame was left behind.
  return static_cast<int>(
      app.Arbeitsbereich_Traeger()
          ->findChildren<QFrame*>(QStringLiteral("Arbeitsbereich_Frame"), Qt::FindDirectChildrenOnly)
          .size());
}

// The opening goes on in the event loop once the window has been drawn.
void Oeffnung_Abwarten(Applikation& app) {
  // The spy only sees signals sent after it is connected, so this must be called before control
  // has gone back to the event loop. If the signal does not come within 20 seconds the test is
  // marked as failed but goes on.
  QSignalSpy beendet(&app, &Applikation::Oeffnung_Beendet);
  EXPECT_TRUE(beendet.wait(20000)) << "Öffnung nicht beendet";
  Ereignisse_Abarbeiten();
}

// A task screen with a "Weiter" button that books a right answer.
class Knopf_Runner : public Aufgabenrunner {
public:
  // The frame must already have a layout. The button belongs to the frame, while the connection
  // has the runner as its context and ends with it. The lambda keeps a reference to the run, which
  // must therefore outlive the runner.
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override {
    auto* knopf = new QPushButton(QStringLiteral("Weiter"), frame);
    knopf->setObjectName(QStringLiteral("Weiter"));
    frame->layout()->addWidget(knopf);
    connect(knopf, &QPushButton::clicked, this, [this, &lauf] {
      // The answer is booked before the signal goes out, so whoever receives weiter finds it
      // already booked.
      lauf.Antwort_Buchen(true);
      emit weiter();
    });
  }
};

class Applikation_Test : public ::testing::Test {
protected:
  Applikation_Test() {
    Schriften_Erzeugen();
    // Ending the program goes through the real on_closing with the fixture's window, so a test can
    // look at what the shutdown leaves behind.
    p.ende.herunterfahren = [this] { on_closing(master); };
  }
  // The file name is set before the constructor because the opening takes it from the global
  // program values. The window is a member of the fixture and the returned object a local of the
  // test, so the application is destroyed before its window.
  std::unique_ptr<Applikation> Starten() {
    programmwerte().config.db_filename = t.datei;
    auto app = std::make_unique<Applikation>(master);
    Oeffnung_Abwarten(*app);
    return app;
  }
  // The state is read from the menu's own action, which is its entry in the menu bar. It says
  // nothing about the single entries inside the menu. The name must belong to an existing menu, as
  // the result is used unchecked.
  bool Menue_Frei(Applikation& app, const char* name) {
    return app.Menue(QString::fromLatin1(name))->menuAction()->isEnabled();
  }
  // The action is found by object name at any depth below the menu bar and triggered without
  // opening its menu. Events run before the return, so tests that must see the state directly
  // after the trigger call trigger() themselves.
  void Ausloesen(Applikation& app, const char* aktion) {
    app.menubar()->findChild<QAction*>(QString::fromLatin1(aktion))->trigger();
    Ereignisse_Abarbeiten();
  }

  // Members are built in this order and destroyed in reverse: the folder comes first and goes
  // last, and the window goes before everything the shutdown or the store may still need.
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  QMainWindow master;
};

// With Editiermodus stored as False the "Erstellen" menu must be off while "Datei" is on, and both
// bars start from zero.
TEST_F(Applikation_Test, FensterMitTitelMenuesUndLeisten) {
  t.con().exec("INSERT INTO Einstellungen VALUES ('Editiermodus', 'False')");
  auto app = Starten();
  EXPECT_EQ(master.windowTitle(), QStringLiteral("Zendrabel 3.7.21 (aufgaben.db)"));
  EXPECT_EQ(programmwerte().Zendrabel_Version, QStringLiteral("3.7.21"));
  EXPECT_TRUE(master.windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(master.windowIcon().isNull());

  // Each menu becomes one row, its title first and then its entries in order, so a missing,
  // renamed or moved entry shows in one comparison. A separator would appear as an empty text
  // between two bars.
  QStringList menues;
  for (QAction* kaskade : app->menubar()->actions()) {
    QStringList zeile{kaskade->text()};
    for (QAction* eintrag : kaskade->menu()->actions()) zeile << eintrag->text();
    menues << zeile.join(QStringLiteral(" | "));
  }
  EXPECT_EQ(menues,
            (QStringList{"&Datei | &Einstellungen | E&inrichtung Tagebuchupload | &Tagebuch uploaden | &Beenden",
                         "&Üben | &Aufgabenblatt wählen",
                         "&Erstellen | &Aufgabenblatt | &Verlauf zurücksetzen | &Lernpfad neu numerieren | "
                         "&Datenbank updaten",
                         "&Statistik | &Verfügbare Aufgaben | &Tagebuch | &Lernfortschrittsstatistik | &Nachlernen",
                         "&Hilfe | &Hilfe | &Programm updaten | &Info"}));
  EXPECT_FALSE(Menue_Frei(*app, "Menue_Erstellen"));
  EXPECT_TRUE(Menue_Frei(*app, "Menue_Datei"));
  EXPECT_EQ(app->Statusleiste().wert(), QStringLiteral("Gesamt: 0  Richtig: 0  Fehler: 0  Rest: 0"));
  EXPECT_TRUE(app->Ergebnisleiste().wert().contains(QStringLiteral("Heute: Gesamt: 0")));
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);

  // Choosing the entry again while its screen is already on show must replace the frame, not stack
  // a second one.
  Ausloesen(*app, "Aktion_Aufgabenblatt_waehlen");
  Ausloesen(*app, "Aktion_Aufgabenblatt_waehlen");
  EXPECT_EQ(Arbeitsbereiche(*app), 1);

  // "Tagebuch" puts the diary in the list's place.
  QPointer<AufgabenblattAuswaehlen> vorher = app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>();
  vorher->findChild<QPushButton*>(QStringLiteral("Tagebuch"))->click();
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  // A QPointer turns null only when its object is destroyed, so this shows that the old list was
  // deleted and not just hidden.
  EXPECT_TRUE(vorher.isNull());
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<QWidget*>(QStringLiteral("Statistik_Tagebuch")), nullptr);
}

TEST_F(Applikation_Test, ErstellenFolgtDemEditiermodus) {
  // Must be stored before the start, since the opening sets the menu states from the settings.
  t.con().exec("INSERT INTO Einstellungen VALUES ('Editiermodus', 'True')");
  auto app = Starten();
  EXPECT_TRUE(Menue_Frei(*app, "Menue_Erstellen"));
  Ausloesen(*app, "Aktion_Aufgabenblatt");
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<Erstellen_Aufgabenblatt*>(), nullptr);
  EXPECT_EQ(app->Statusleiste().wert(), QStringLiteral("Status: Erstellen: Einsetzaufgabe"));
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), false);
  // The changed setting is put into effect by this explicit call, which works out the menu states
  // again from the current settings.
  app->Menues_Freigeben();
  EXPECT_FALSE(Menue_Frei(*app, "Menue_Erstellen"));
}

TEST_F(Applikation_Test, HilfeUndInfoFuehrenMitWeiterZurAuswahlOderInsLeere) {
  p.installation.Infotext = QStringLiteral("Autor und Copyright");
  auto app = Starten();
  // Help: "Weiter" (here by Return) opens the sheet selection.
  Ausloesen(*app, "Aktion_Hilfe");
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  auto* hilfe = app->Arbeitsbereich_Frame()->findChild<Hilfe_Bildschirm*>();
  ASSERT_NE(hilfe, nullptr);
  // The key is sent to the button itself, so the result does not depend on which widget has the
  // focus.
  QTest::keyClick(hilfe->Weiter_Knopf(), Qt::Key_Return);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);

  // Information: "Weiter" leaves the main area empty.
  Ausloesen(*app, "Aktion_Info");
  auto* info = app->Arbeitsbereich_Frame()->findChild<Info_Bildschirm*>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("Infotext"))->text(), QStringLiteral("Autor und Copyright"));
  info->Weiter_Knopf()->click();
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Arbeitsbereiche(*app), 0);
  // With no screen on show the accessor gives null, so code that may run after "Weiter" on such a
  // screen has to check it before use.
  EXPECT_EQ(app->Arbeitsbereich_Frame(), nullptr);
}

// A click on a help link opens the page and leaves the keyboard on "Weiter":
// the workspace around the link takes no focus by a click.
TEST_F(Applikation_Test, HilfelinkLaesstDenFokusAufWeiter) {
  auto app = Starten();
  Ausloesen(*app, "Aktion_Hilfe");
  auto* hilfe = app->Arbeitsbereich_Frame()->findChild<Hilfe_Bildschirm*>();
  ASSERT_NE(hilfe, nullptr);
  // A precondition: if the focus were elsewhere before the click, finding it on "Weiter"
  // afterwards would not show that the click had left it alone.
  ASSERT_EQ(QApplication::focusWidget(), hilfe->Weiter_Knopf());
  auto* link = hilfe->findChild<QLabel*>(QStringLiteral("Hilfelink_1"));
  ASSERT_NE(link, nullptr);
  // The click is sent to the window and not to the label, so Qt itself finds the widget under the
  // point, as with a real mouse. For this the label's centre is converted to window coordinates.
  const QPoint punkt = link->mapTo(&master, link->rect().center());
  QTest::mouseClick(master.windowHandle(), Qt::LeftButton, {}, punkt);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(p.browser.geoeffnet.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), hilfe->Weiter_Knopf());
}

TEST_F(Applikation_Test, StatistikmenueOeffnetSeineBildschirme) {
  auto app = Starten();
  // Each row gives a menu action, the object name of the screen it opens, the button that leaves
  // that screen, and where the button leads.
  const struct {
    const char* aktion;
    const char* schirm;
    const char* knopf;
    bool zur_auswahl;  // else the workspace stays empty
  } faelle[] = {
      {"Aktion_Verfuegbare_Aufgaben", "Statistik_Verfuegbar", "Weiter", false},
      {"Aktion_Lernfortschrittsstatistik", "Statistik_Lernfortschrittsstatistik", "Abbrechen", true},
      {"Aktion_Nachlernen", "Statistik_Nachlernen", "Abbrechen", false},
      {"Aktion_Tagebuch", "Statistik_Tagebuch", "Weiter", true},
  };
  // One application serves all rows, so each starts from what the last one left: the first and
  // third from the sheet list, the second and fourth from an empty main area. Both starting points
  // are thereby covered for opening a screen.
  for (const auto& f : faelle) {
    Ausloesen(*app, f.aktion);
    EXPECT_EQ(Arbeitsbereiche(*app), 1) << f.aktion;
    ASSERT_NE(app->Arbeitsbereich_Frame(), nullptr) << f.aktion;
    auto* schirm = app->Arbeitsbereich_Frame()->findChild<QWidget*>(QString::fromLatin1(f.schirm));
    ASSERT_NE(schirm, nullptr) << f.aktion;
    auto* knopf = schirm->findChild<QPushButton*>(QString::fromLatin1(f.knopf));
    ASSERT_NE(knopf, nullptr) << f.aktion;
    knopf->click();
    Ereignisse_Abarbeiten();
    if (f.zur_auswahl) {
      ASSERT_NE(app->Arbeitsbereich_Frame(), nullptr) << f.aktion;
      EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr) << f.aktion;
    } else {
      EXPECT_EQ(Arbeitsbereiche(*app), 0) << f.aktion;
    }
  }
}

TEST_F(Applikation_Test, MenuesWaehrendDesLaufsGesperrt) {
  // With Editiermodus on, "Erstellen" would be free outside a run, so finding it off below is the
  // effect of the run and not of the setting.
  t.con().exec("INSERT INTO Einstellungen VALUES ('Editiermodus', 'True')");
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  auto app = Starten();
  // The factory makes a new Knopf_Runner on each call. It must be registered before the sheet is
  // started, so that the run uses this simple screen for the exercise type.
  app->Lauf().Runner_Registrieren(QStringLiteral("Einsetzübung"), [] { return std::make_unique<Knopf_Runner>(); });
  app->Lauf().Aufgabenblatt_Abfragen(blatt);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  for (const char* m : {"Menue_Datei", "Menue_Ueben", "Menue_Erstellen", "Menue_Statistik", "Menue_Hilfe"})
    EXPECT_FALSE(Menue_Frei(*app, m)) << m;

  // The sheet has a single task, so one right answer already leads to the result screen.
  app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Weiter"))->click();
  Ereignisse_Abarbeiten();
  // Taking the entries out empties the log, so a notice that is expected here cannot turn up in a
  // later comparison.
  p.dialoge.entnehmen();  // fast promotion
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  EXPECT_FALSE(Menue_Frei(*app, "Menue_Datei"));  // still off on the result screen
  app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Alle_Aufgabenblaetter"))->click();
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  for (const char* m : {"Menue_Datei", "Menue_Ueben", "Menue_Erstellen", "Menue_Statistik", "Menue_Hilfe"})
    EXPECT_TRUE(Menue_Frei(*app, m)) << m;
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);
}

// An accessibility client can trigger the entries of a disabled menu: before
// the store is open and during a run they must do nothing.
TEST_F(Applikation_Test, EintraegeGesperrterMenuesTunNichts) {
  t.con().exec("INSERT INTO Einstellungen VALUES ('Editiermodus', 'True')");
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  programmwerte().config.db_filename = t.datei;
  // Each menu must be off, and then every entry in it is triggered directly, a way that does not
  // pass through the disabled menu. The guard against this has to sit behind the entries
  // themselves.
  const auto alle_ausloesen = [](Applikation& app) {
    for (QAction* kaskade : app.menubar()->actions()) {
      EXPECT_FALSE(kaskade->isEnabled()) << kaskade->text().toStdString();
      for (QAction* eintrag : kaskade->menu()->actions()) eintrag->trigger();
    }
  };
  // Starten is not used here, because it returns only after the opening. This test needs the
  // moment between the constructor and the first turn of the event loop.
  auto app = std::make_unique<Applikation>(master);
  // The constructor already puts one empty frame in place. An entry that took effect would replace
  // it, and the comparison with this pointer would fail even though the count stayed at 1.
  const QPointer<QFrame> leer = app->Arbeitsbereich_Frame();
  alle_ausloesen(*app);  // the opening has not begun: no store yet
  EXPECT_EQ(app->Arbeitsbereich_Frame(), leer);
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  Oeffnung_Abwarten(*app);
  ASSERT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);

  app->Lauf().Runner_Registrieren(QStringLiteral("Einsetzübung"), [] { return std::make_unique<Knopf_Runner>(); });
  app->Lauf().Aufgabenblatt_Abfragen(blatt);
  Ereignisse_Abarbeiten();
  QPointer<QPushButton> weiter = app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Weiter"));
  ASSERT_FALSE(weiter.isNull());
  alle_ausloesen(*app);
  Ereignisse_Abarbeiten();
  EXPECT_FALSE(weiter.isNull());  // the task is still on show
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  // "Beenden" is among the triggered entries, so an unguarded one would have asked for the
  // shutdown here. Entries that put a question would have left it in the dialog log.
  EXPECT_FALSE(plattform().ende->angefordert());
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  weiter->click();  // and the run ends as usual
  Ereignisse_Abarbeiten();
  p.dialoge.entnehmen();  // fast promotion
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Alle_Aufgabenblaetter")), nullptr);
}

TEST_F(Applikation_Test, MenuesWaehrendDesProgrammupdatesGesperrt) {
  // The server gives the same answer to every request. Its text equals the program's own version,
  // 3.7.21, so the check must end with "no update needed".
  Http_Testserver server([](const Http_Testanfrage&) { return Http_Antwort(200, "3.7.21"); });
  Http_Client http;
  // Only a bare pointer is handed over. The client and the server are declared before the
  // application, so they are destroyed after it and the pointer holds as long as the application
  // runs.
  plattform().http = &http;
  p.installation.Hilfeseite = server.adresse() + QLatin1Char('/');
  auto app = Starten();
  // Qt takes the focus from a widget that gets disabled. The widget is remembered so that the end
  // can show that the focus comes back to it once the work area is enabled again.
  QWidget* fokus = QApplication::focusWidget();
  ASSERT_NE(fokus, nullptr);
  // No events processed yet: the loopback server may answer within them.
  app->menubar()->findChild<QAction*>(QStringLiteral("Aktion_Programm_updaten"))->trigger();
  // The version file is on its way: nothing else may start meanwhile, not
  // from a menu nor from the selection on show.
  for (const char* m : {"Menue_Datei", "Menue_Ueben", "Menue_Erstellen", "Menue_Statistik", "Menue_Hilfe"})
    EXPECT_FALSE(Menue_Frei(*app, m)) << m;
  EXPECT_FALSE(app->Arbeitsbereich_Frame()->isEnabled());
  std::vector<Dialogeintrag> dialoge;
  // Each poll empties the log into the variable, and the first batch that is not empty ends the
  // wait and stays there. The waiting also runs the event loop, without which the server's answer
  // would never be handled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(dialoge = p.dialoge.entnehmen()).empty(); }, 20000));
  ASSERT_EQ(dialoge.size(), size_t(1));
  EXPECT_EQ(dialoge[0].text, QStringLiteral("Kein Update nötig, Zendrabel ist bereits auf dem neuesten Stand."));
  Ereignisse_Abarbeiten();
  // "Erstellen" is left out of this list, since it also depends on Editiermodus, which this test
  // does not set.
  for (const char* m : {"Menue_Datei", "Menue_Ueben", "Menue_Statistik", "Menue_Hilfe"})
    EXPECT_TRUE(Menue_Frei(*app, m)) << m;
  EXPECT_TRUE(app->Arbeitsbereich_Frame()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), fokus);
  // One request in all: the version was fetched and, being equal, nothing was downloaded after it.
  EXPECT_EQ(server.anfragen.size(), size_t(1));
}

TEST_F(Applikation_Test, AufgabeNachFalscherAntwortPasstAufEinenSchullaptop) {
  // The sentence has two gaps with the answers "ist" and "gegangen". The example text is then
  // added by an UPDATE without a condition, which is enough as there is only one sheet.
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1, 3, {}, QStringLiteral("Er #i# #ha#(gehen)#he# gestern nach Hause #i2#."),
            QStringLiteral("#la#ist#le##la2#gegangen#le2#"));
  t.con().exec(
      "UPDATE Aufgabenblaetter SET Beispiel = 'Setze die Verben ein.#bt#Ich #i# #ha#(sehen)#he# es "
      "#i2#.#bt#Ich #la#habe#le# es #la2#gesehen#le2#.'");
  auto app = Starten();
  // The program opens its window maximized, so that state is removed before a fixed size is set.
  master.setWindowState(Qt::WindowNoState);
  master.setGeometry(QRect(0, 0, 1366, 768));
  master.show();
  app->Lauf().Aufgabenblatt_Abfragen(blatt);
  Ereignisse_Abarbeiten();
  QPushButton* pruefen = app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Pruefen"));
  ASSERT_NE(pruefen, nullptr);
  pruefen->click();  // both gaps empty: wrong, the correction rows appear
  Ereignisse_Abarbeiten();

  // Content with a larger minimum size would force the window to grow. The size is therefore
  // checked again after the correction rows have appeared.
  EXPECT_EQ(master.size(), QSize(1366, 768));
  QPushButton* weiter = app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Weiter"));
  ASSERT_NE(weiter, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), weiter);
  // The focused button is in sight in full, the bars below it too.
  EXPECT_EQ(weiter->visibleRegion().boundingRect(), weiter->rect());
  // The bar's lower edge is converted to window coordinates and may at most equal the window's
  // height. A bar 30 high that starts at 738 ends at 768, which still fits.
  EXPECT_LE(app->bottombar()->mapTo(&master, QPoint(0, app->bottombar()->height())).y(), master.height());
  EXPECT_FALSE(app->bottombar()->visibleRegion().isEmpty());
}

// A button half outside the view takes one click: the focus that the press
// gives must not scroll the workspace away from under the pointer before the
// release.
TEST_F(Applikation_Test, EinKlickAufEinenHalbVerdecktenKnopfWirkt) {
  const qint64 blatt = t.Blatt(1, QStringLiteral("Zuordnungsübung"));
  t.Aufgabe(blatt, 1, 3, {}, QStringLiteral("Ich #zoa##zo-oa#gehe#zo-oe##zo-oa#gehst#zo-oe##zoe#."),
            QStringLiteral("#la#gehe#le#"));
  QStringList zeilen;
  // Twenty lines of instructions push the button far down, so that in a window only 450 high it
  // can be scrolled to the lower edge of the view.
  for (int i = 1; i <= 20; ++i) zeilen << QStringLiteral("Zeile %1 der Aufgabenstellung.").arg(i);
  SQLite::Statement beispiel(t.con(), "UPDATE Aufgabenblaetter SET Beispiel = ?");
  beispiel.bind(1, (zeilen.join(QLatin1Char('\n')) +
                    QStringLiteral("#bt#Du #zoa##zo-oa#gehst#zo-oe##zo-oa#gehe#zo-oe##zoe#.#bt#Du #la#gehst#le#."))
                       .toStdString());
  beispiel.exec();
  auto app = Starten();
  master.setWindowState(Qt::WindowNoState);
  master.setGeometry(QRect(0, 0, 1366, 450));  // a window lower than its screen: the task does not fit
  master.show();
  app->Lauf().Aufgabenblatt_Abfragen(blatt);
  Ereignisse_Abarbeiten();
  auto* rollbereich = master.findChild<QScrollArea*>(QStringLiteral("Arbeitsbereich_Rollbereich"));
  QPointer<QPushButton> pruefen = app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Pruefen"));
  ASSERT_FALSE(pruefen.isNull());
  // If the button already had the focus, the press would not change it and the case under test
  // would not arise.
  ASSERT_NE(QApplication::focusWidget(), pruefen.data());
  app->Arbeitsbereich_Frame()->findChild<QComboBox*>(QStringLiteral("Auswahl"))->setCurrentText(QStringLiteral("gehe"));
  // The view ends in the middle of the button.
  QWidget* sicht = rollbereich->viewport();
  // The view's lower edge lies at the scroll value plus the view's height, and it should meet the
  // middle of the button. With the button at 600, a height of 30 and a view of 300 the value is
  // 600 + 15 - 300 = 315, so the view shows 315 to 615 and cuts the button in half.
  const int oben = pruefen->mapTo(rollbereich->widget(), QPoint()).y();
  rollbereich->verticalScrollBar()->setValue(oben + pruefen->height() / 2 - sicht->height());
  Ereignisse_Abarbeiten();
  // The scroll bar limits the value to its range, so the position is checked. Together the two
  // lines say that the button's top is inside the view and its bottom is not: with a top at 285, a
  // height of 30 and a view of 300, 315 is below 330 and above 300.
  ASSERT_LT(pruefen->mapTo(sicht, QPoint()).y() + pruefen->height(), sicht->height() + pruefen->height());
  ASSERT_GT(pruefen->mapTo(sicht, QPoint()).y() + pruefen->height(), sicht->height());
  // A quarter of the way down lies within the upper half of the button, the part that can be seen
  // and hit.
  const QPoint punkt = pruefen->mapTo(&master, QPoint(pruefen->width() / 2, pruefen->height() / 4));

  // Press and release use the same point of the window. Had the view scrolled in between, the
  // release would fall outside the button, and Qt counts no click then.
  QTest::mousePress(master.windowHandle(), Qt::LeftButton, {}, punkt);
  QTest::qWait(50);  // the press's focus change is handled meanwhile
  QTest::mouseRelease(master.windowHandle(), Qt::LeftButton, {}, punkt);
  Ereignisse_Abarbeiten();

  // Checked: the button is gone and the continue row stands.
  EXPECT_TRUE(pruefen.isNull() || !pruefen->isVisible());
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Weiter")), nullptr);
}

TEST_F(Applikation_Test, AuswahlPasstOhneWaagerechtesRollenAufEinenSchullaptop) {
  for (int nummer = 1; nummer <= 3; ++nummer) t.Aufgabe(t.Blatt(nummer), 1);
  auto app = Starten();
  master.setWindowState(Qt::WindowNoState);
  master.setGeometry(QRect(0, 0, 1366, 768));
  master.show();
  Ereignisse_Abarbeiten();
  auto* rollbereich = master.findChild<QScrollArea*>(QStringLiteral("Arbeitsbereich_Rollbereich"));
  ASSERT_NE(rollbereich, nullptr);
  EXPECT_EQ(master.size(), QSize(1366, 768));
  // A maximum of 0 means that the content is no wider than the view, so there is nothing to scroll
  // sideways.
  EXPECT_EQ(rollbereich->horizontalScrollBar()->maximum(), 0);
  auto* fertige = app->Arbeitsbereich_Frame()->findChild<QCheckBox*>(QStringLiteral("fertige_anzeigen"));
  ASSERT_NE(fertige, nullptr);
  // visibleRegion leaves out whatever the surrounding widgets cut off, so equal rectangles mean
  // that the check box is in sight as a whole.
  EXPECT_EQ(fertige->visibleRegion().boundingRect(), fertige->rect());
}

TEST_F(Applikation_Test, ZweiteKopieNurNachRueckfrage) {
  for (bool ja : {false, true}) {
    // Each answer gets its own folder, platform and window, so neither a file nor a requested
    // shutdown from the first pass can show up in the second.
    Test_Ordner eigener_ordner;
    Test_Plattform q;
    QMainWindow fenster;
    // The fixture's hook closes the fixture's window. This pass has a window of its own and so
    // needs its own hook.
    q.ende.herunterfahren = [&fenster] { on_closing(fenster); };
    // A count of 2 makes the opening ask its question. The answer is set before the application is
    // built, as the question comes up while the test is waiting inside Oeffnung_Abwarten.
    q.prozesse.anzahl = 2;
    q.dialoge.antworte_ja(ja);
    programmwerte().config.db_filename = QStringLiteral("zendrabel-aufgaben.db");
    Applikation app(fenster);
    // The opening reports its end after a refusal too, so the same wait serves both answers.
    Oeffnung_Abwarten(app);
    EXPECT_EQ(q.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{{Dialogart::Frage, "Zendrabel läuft bereits einmal",
                                           "Zendrabel läuft bereits einmal. Wirklich nochmals öffnen?"}}));
    EXPECT_EQ(q.ende.angefordert(), !ja);
    EXPECT_EQ(app.Datenbank_Angelegt(), ja);
    // Refused: nothing was opened, so no database came into being.
    EXPECT_EQ(QFile::exists(QStringLiteral("zendrabel-aufgaben.db")), ja);
  }
}

// The names of the widgets that have received a paint event.
class Gezeichnete : public QObject {
public:
  // Installed on the application object, the filter sees the events of every widget, including
  // those created later. The application object must exist before this one is made.
  Gezeichnete() { QCoreApplication::instance()->installEventFilter(this); }
  ~Gezeichnete() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::Paint) namen.insert(objekt->objectName());
    // False passes the event on, so watching does not change what is drawn.
    return false;
  }
  // Names are only added, so a hit means "painted at some time since this object was made".
  // Widgets without an object name share one empty entry.
  QSet<QString> namen;
};

// The first two values after the name bring about the situation: the number of running copies, and
// whether a task without a card box entry is stored. The last two say which single dialog must
// follow and what must stand behind it.
struct Hintergrundfall {
  const char* name;
  int prozesse;
  bool inkonsistent;
  Dialogeintrag dialog;
  bool wartemeldung;  // "Datenbank laden ..." stands behind it
};

// The messages of the opening appear in front of the drawn window; the
// waiting text is drawn before the store opens and goes when it is open.
TEST(Applikation_Oeffnung, FensterStehtHinterDenMeldungen) {
  // clang-format off
  const std::vector<Hintergrundfall> faelle = {
      {"Einzelinstanz", 2, false,
       {Dialogart::Frage, "Zendrabel läuft bereits einmal", "Zendrabel läuft bereits einmal. Wirklich nochmals öffnen?"},
       false},
      {"Datenbankinkonsistenz", 1, true,
       {Dialogart::Fehler, "Datenbankinkonsistenz", "Aufgaben ohne Karteikasteneintrag."},
       true},
  };
  // clang-format on
  for (const Hintergrundfall& f : faelle) {
    SCOPED_TRACE(f.name);
    Test_Ordner ordner;
    Test_Plattform p;
    Testdatenbank t;
    if (f.inkonsistent) t.Aufgabe_Ohne_Karteikasten(t.Blatt(1), 1);
    p.prozesse.anzahl = f.prozesse;
    // Only a question needs an answer. "Yes" lets the opening go on, so that the later checks of
    // the store and the list apply to both cases.
    if (f.dialog.art == Dialogart::Frage) p.dialoge.antworte_ja(true);
    programmwerte().config.db_filename = t.datei;
    QMainWindow master;
    // Made before the application, so that no paint event of its widgets is missed.
    Gezeichnete gezeichnet;
    // All start as false, so the checks that expect true also fail if the callback is never run.
    bool fenster = false, gemalt = false, wartemeldung = false, menues_gesperrt = false;
    // The state has to be read while the dialog is up, since the waiting text is gone after the
    // opening. The callback only notes what it finds, and the checks follow later.
    p.dialoge.bei_naechstem_dialog([&] {
      fenster = master.isVisible() && master.windowHandle() && master.windowHandle()->isExposed();
      const QList<QAction*> kaskaden = master.menuBar()->actions();
      // none_of is true for an empty list, so a menu bar without menus has to be ruled out first.
      menues_gesperrt = !kaskaden.isEmpty() &&
                        std::none_of(kaskaden.begin(), kaskaden.end(), [](QAction* a) { return a->isEnabled(); });
      gemalt = gezeichnet.namen.contains(QStringLiteral("Hauptflaeche"));
      const auto* label = master.findChild<QLabel*>(QStringLiteral("glob_Wartemeldung2"));
      // A label can count as visible before it has been painted for the first time, so the paint
      // event is asked for as well.
      wartemeldung = label && label->isVisible() && label->text() == QStringLiteral("Datenbank laden ...") &&
                     gezeichnet.namen.contains(QStringLiteral("glob_Wartemeldung2"));
    });

    Applikation app(master);
    Oeffnung_Abwarten(app);
    EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{f.dialog});
    EXPECT_TRUE(fenster);
    EXPECT_TRUE(gemalt);
    EXPECT_TRUE(menues_gesperrt);  // nothing reaches the store before it is open
    // The question about a second copy comes before the store is opened, so no waiting text stands
    // behind it. The report on inconsistent data comes while the store is being opened, with the
    // text still there.
    EXPECT_EQ(wartemeldung, f.wartemeldung);
    ASSERT_TRUE(app.Datenbank_Angelegt());
    EXPECT_EQ(master.findChild<QLabel*>(QStringLiteral("glob_Wartemeldung2")), nullptr);
    EXPECT_NE(app.Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);
  }
}

// nein and ja are the texts of the information that closes the command after each answer; titel is
// its title in both cases.
struct Rueckfrage {
  const char* aktion;
  const char* frage_titel;
  const char* frage_text;
  const char* titel;
  const char* nein;
  const char* ja;
};

TEST_F(Applikation_Test, VerlaufUndLernpfadNurNachRueckfrage) {
  const qint64 blatt = t.Blatt(1);
  const qint64 aufgabe = t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-12-01 08:00:00"));
  t.Lernpfad(blatt, 7);
  t.Einstellung(QStringLiteral("Sortierreihenfolge_Ueben_Col"), QStringLiteral("Position im Lernpfad"));
  t.Einstellung(QStringLiteral("Sortierreihenfolge_Ueben_Descending"), QStringLiteral("1"));
  t.Einstellung(QStringLiteral("Optimale_Reihenfolge"), QStringLiteral("False"));  // keeps the stored direction
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  auto app = Starten();
  // The stored column and direction have reached the sort memory as 1. Without this, the 0
  // expected after the reset would show nothing.
  ASSERT_EQ(programmwerte().SortDict_Ueben.value(QStringLiteral("Position im Lernpfad")), 1);
  ASSERT_TRUE(Menue_Frei(*app, "Menue_Erstellen"));
  const std::vector<Rueckfrage> faelle = {
      // The reset last: it takes Editiermodus back to off, and the menu with it.
      {"Aktion_Lernpfad_neu_numerieren", "Lernpfad neu numerieren?",
       "Lernpfad in Zehnerschritten neu numerieren? Dies erleichtert das Einfügen neuer Lernpfadnummern? \nAlle "
       "Informationen zum Lernverlauf bleiben erhalten.",
       "Lernpfad neu numerieren", "Lernpfad wurde NICHT neu numeriert.", "Lernpfad wurde neu numeriert."},
      {"Aktion_Verlauf_zuruecksetzen", "Verlauf zurücksetzen?",
       "Logfile und alle Karteikästen zurücksetzen? \nACHTUNG: Dies kann nicht rückgängig gemacht werden, alle "
       "Informationen zum Lernverlauf gehen verloren.",
       "Verlauf zurücksetzen", "Logfile und Karteikästen wurden NICHT zurückgesetzt.",
       "Logfile und Karteikästen wurden erfolgreich zurückgesetzt. Bitte schließe Zendrabel und starte das Programm "
       "neu."},
  };
  for (const Rueckfrage& f : faelle) {
    // "No" comes before "yes" for each command. The reset confirmed in the very last pass is the
    // one that turns the menu off, so the menu can be required to be free at the start of all four
    // passes.
    for (bool ja : {false, true}) {
      ASSERT_TRUE(Menue_Frei(*app, "Menue_Erstellen"));
      p.dialoge.antworte_ja(ja);
      Ausloesen(*app, f.aktion);
      // Two dialogs in this order: the question, with "No" as the preset answer, and then the
      // information that matches the answer given.
      EXPECT_EQ(p.dialoge.entnehmen(),
                (std::vector<Dialogeintrag>{
                    {Dialogart::Frage, QString::fromUtf8(f.frage_titel), QString::fromUtf8(f.frage_text),
                     Vorgabe_Antwort::Nein},
                    {Dialogart::Information, QString::fromUtf8(f.titel), QString::fromUtf8(ja ? f.ja : f.nein)}}));
      EXPECT_EQ(Arbeitsbereiche(*app), 1);
    }
  }
  // The reset has cleared the time stored with the task. The learning path position went from 7 to
  // 10, the first step of ten, and the reset that came afterwards has left it as it was.
  EXPECT_EQ(Kasten_Und_Zeit(app->DB().con(), aufgabe), QStringLiteral("3 NULL"));
  EXPECT_EQ(Wert(app->DB().con(), "SELECT Lernpfadposition FROM Lernpfad"), QStringLiteral("10"));
  // The reset takes the sort memory back to the learning path, ascending,
  // and the settings back to theirs: the editor's menu closes with Editiermodus.
  EXPECT_EQ(programmwerte().SortDict_Ueben.value(QStringLiteral("Position im Lernpfad")), 0);
  EXPECT_FALSE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("Editiermodus")));
  EXPECT_FALSE(Menue_Frei(*app, "Menue_Erstellen"));
}

struct Befehl_Auf_Der_Auswahl {
  const char* name;
  const char* aktion;
  const char* meldung;         // the closing information
  QStringList positionen;      // "Pos LP" of sheets 1 and 2 afterwards
  QStringList daten;           // "Datum" of sheets 1 and 2 afterwards
  bool erstes_heute_gesperrt;  // choosing sheet 1 gives the "heute schon geübt" refusal
};

// gtest finds this function through the parameter's type and uses it to print the case. Without it
// the output would show the raw bytes of the struct.
void PrintTo(const Befehl_Auf_Der_Auswahl& f, std::ostream* os) { *os << f.name; }

// The first base keeps the fixture's window and helpers, the second adds GetParam, so each command
// runs through the same test body.
class Befehle_Auf_Der_Auswahl : public Applikation_Test,
                                public ::testing::WithParamInterface<Befehl_Auf_Der_Auswahl> {};

// A selection list on show is computed again after the command.
TEST_P(Befehle_Auf_Der_Auswahl, ZeigenDenNeuenStand) {
  const Befehl_Auf_Der_Auswahl& f = GetParam();
  t.con().exec("INSERT INTO Einstellungen VALUES ('Editiermodus', 'True')");
  const qint64 erstes = t.Blatt(1);
  t.Aufgabe(erstes, 1, 2, QStringLiteral("2024-12-11 08:00:00"));  // practised today
  t.Aufgabe(erstes, 2);
  const qint64 zweites = t.Blatt(2);
  t.Aufgabe(zweites, 1);
  // Uneven positions make the renumbering visible: 5 and 12 become 10 and 20 with the order kept,
  // while the reset leaves them as they are.
  t.Lernpfad(erstes, 5);
  t.Lernpfad(zweites, 12);
  auto app = Starten();
  app->Lauf().Runner_Registrieren(QStringLiteral("Einsetzübung"), [] { return std::make_unique<Knopf_Runner>(); });
  // The list is looked up on every call and not kept, because the command may put a new widget in
  // the place of the one on show.
  const auto liste = [&] {
    return app->Arbeitsbereich_Frame()->findChild<QTreeWidget*>(QStringLiteral("Aufgabenblattliste"));
  };
  // Collects one column from top to bottom in the order shown. Column 0 holds the learning path
  // position and column 10 the date.
  const auto spalte = [&](int nummer) {
    QStringList zellen;
    for (int i = 0; i < liste()->topLevelItemCount(); ++i) zellen << liste()->topLevelItem(i)->text(nummer);
    return zellen;
  };
  ASSERT_EQ(spalte(0), (QStringList{"5", "12"}));
  ASSERT_EQ(spalte(10), (QStringList{"2024-12-11 08:00:00", ""}));

  p.dialoge.antworte_ja(true);
  Ausloesen(*app, f.aktion);
  // Only the last dialog counts here; the question that comes before it is checked in full in
  // another test.
  ASSERT_EQ(p.dialoge.entnehmen().back().text, QString::fromUtf8(f.meldung));
  EXPECT_EQ(spalte(0), f.positionen);
  EXPECT_EQ(spalte(10), f.daten);

  // The choice follows the new state too.
  liste()->setCurrentItem(liste()->topLevelItem(0));
  app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("OK"))->click();
  Ereignisse_Abarbeiten();
  // Stays empty when the sheet may be chosen, so in that case a dialog of any kind fails the
  // comparison.
  std::vector<Dialogeintrag> erwartet;
  if (f.erstes_heute_gesperrt)
    erwartet.push_back({Dialogart::Information, "Aufgabenblatt heute schon geübt",
                        "Dieses Aufgabenblatt hast Du heute schon geübt, deshalb ist es orange. Du kannst das "
                        "Aufgabenblatt erst morgen wieder üben."});
  EXPECT_EQ(p.dialoge.entnehmen(), erwartet);
  // "Weiter" comes from Knopf_Runner and stands for a run that has started. After the renumbering
  // sheet 1 still counts as practised today and is refused; after the reset its date is gone and
  // the run begins.
  EXPECT_EQ(app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Weiter")) != nullptr,
            !f.erstes_heute_gesperrt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Befehle, Befehle_Auf_Der_Auswahl,
    ::testing::Values(Befehl_Auf_Der_Auswahl{"LernpfadNeuNumerieren", "Aktion_Lernpfad_neu_numerieren",
                                             "Lernpfad wurde neu numeriert.", {"10", "20"},
                                             {"2024-12-11 08:00:00", ""}, true},
                      Befehl_Auf_Der_Auswahl{"VerlaufZuruecksetzen", "Aktion_Verlauf_zuruecksetzen",
                                             "Logfile und Karteikästen wurden erfolgreich zurückgesetzt. Bitte "
                                             "schließe Zendrabel und starte das Programm neu.",
                                             {"5", "12"}, {"", ""}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Applikation_Test, GeordnetesEndeSpeichertEinstellungenUndKonfiguration) {
  auto app = Starten();
  master.show();
  // Changed only after the opening, so the value read from the file below must have been written
  // by the shutdown.
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), true);
  p.ende.geordnet();

  EXPECT_FALSE(master.isVisible());
  // The whole file is compared byte for byte, including the empty line at its end.
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Zendrabel.ini")), QByteArray("[DEFAULT]\ndb_filename = aufgaben.db\n\n"));
  // Rows come back by age and not in the order of the names in the query: DB_Version with 3 is the
  // older row, Editiermodus with True the newer.
  EXPECT_EQ(Zeilen(t.datei, "SELECT Wert FROM Einstellungen WHERE Parameter IN ('Editiermodus', 'DB_Version') "
                            "ORDER BY rowid"),
            (std::vector<QStringList>{{"3"}, {"True"}}));
  // Ending the program without an export or upload must not create the diary folder.
  EXPECT_FALSE(QDir(QStringLiteral("Tagebuch")).exists());
}

TEST_F(Applikation_Test, EinrichtungUndUploadAusDemMenue) {
  auto app = Starten();
  Ausloesen(*app, "Aktion_Einrichtung_Tagebuchupload");
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  auto* einrichtung = app->Arbeitsbereich_Frame()->findChild<Einrichtung_Tagebuchupload*>();
  ASSERT_NE(einrichtung, nullptr);
  einrichtung->findChild<QPushButton*>(QStringLiteral("Abbrechen"))->click();
  Ereignisse_Abarbeiten();
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);

  // Not set up and no share: the screen says so line by line; the menus
  // wait for the end of the upload.
  p.installation.Upload_Server = Geschlossene_Adresse();
  // No events are run after the trigger: the upload could otherwise end before the menus are seen
  // locked and before the spy is connected.
  app->menubar()->findChild<QAction*>(QStringLiteral("Aktion_Tagebuch_uploaden"))->trigger();
  auto* upload = app->Arbeitsbereich_Frame()->findChild<Tagebuch_uploaden*>();
  ASSERT_NE(upload, nullptr);
  EXPECT_FALSE(Menue_Frei(*app, "Menue_Datei"));
  QSignalSpy abgeschlossen(upload, &Tagebuch_uploaden::abgeschlossen);
  ASSERT_TRUE(abgeschlossen.wait(20000));
  EXPECT_TRUE(Menue_Frei(*app, "Menue_Datei"));
  // The failed connection does not stop the later steps: each adds its own line, and the screen
  // still reaches its end.
  EXPECT_EQ(upload->Text(), QStringLiteral("FEHLER: Keine Internetverbindung\nFehler bei Export: Keine "
                                           "Uploadkonfiguration\nULD File versucht\nTagebuch Upload: FEHLER. "
                                           "Tagebuch kann nicht hochgeladen werden"));
  p.dialoge.entnehmen();  // the export's notice
  upload->findChild<QPushButton*>(QStringLiteral("Fertig"))->click();
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
  EXPECT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);
}

// A finished run with the upload set up sends the diary while the pupil
// looks at the result screen.
TEST_F(Applikation_Test, NachDemLaufWirdDasTagebuchHochgeladen) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Http_Client http{server.ca_datei};
  plattform().http = &http;
  p.installation.Upload_Server = server.basis;
  p.installation.Upload_Standardtoken = server.token;
  // Only the first entry names its type, which the compiler then uses for the plain braces that
  // follow.
  for (const auto& [name, wert] : {std::pair{"Upload_Aktiv", "True"}, {"Vorname", "Abc"}, {"Nachname", "Xyz"},
                                   {"Uploadkennung", "Nach.Lauf_000001"}, {"Schnellhochstufung", "False"}})
    t.Einstellung(QString::fromLatin1(name), QString::fromLatin1(wert));
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  // The name is made up of "Tagebuch", the stored Uploadkennung, the database name without its
  // ending, and the test clock. 10:15:30 on 2024-12-11 becomes 2024-12-11_101530.
  const QString archiv = QStringLiteral("Tagebuch_Nach.Lauf_000001_aufgaben_2024-12-11_101530.zip");
  // A file left on the share would end the wait for it at once, before this run had sent anything.
  QFile::remove(server.freigabe_ordner + QLatin1Char('/') + archiv);  // from an earlier run
  auto app = Starten();
  app->Lauf().Runner_Registrieren(QStringLiteral("Einsetzübung"), [] { return std::make_unique<Knopf_Runner>(); });
  app->Lauf().Aufgabenblatt_Abfragen(blatt);
  Ereignisse_Abarbeiten();
  app->Arbeitsbereich_Frame()->findChild<QPushButton*>(QStringLiteral("Weiter"))->click();
  Ereignisse_Abarbeiten();

  // The name is settled as soon as the events of the click have run, while the transfer may still
  // be going on.
  EXPECT_EQ(programmwerte().glob_Uploadfilename, archiv);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(server.freigabe_ordner + QLatin1Char('/') + archiv); }, 20000));
  // The file can be on the share before the client has handled the server's reply. The upload
  // counts as over when the waiting cursor is gone, and only then is Letzter_Upload read.
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 20000));
  // The copy on the share must match the local archive byte for byte, which a file that is merely
  // present would not show.
  EXPECT_EQ(Datei_Lesen(server.freigabe_ordner + QLatin1Char('/') + archiv), Datei_Lesen(QStringLiteral("Tagebuch/") + archiv));
  EXPECT_EQ(Zeilen(t.datei, "SELECT Wert FROM Einstellungen WHERE Parameter = 'Letzter_Upload'"),
            (std::vector<QStringList>{{"2024-12-11 10:15:30"}}));
}

// "Export Tagebuch" exports and uploads whether or not the upload is switched
// on; the diary stays on screen.
TEST_F(Applikation_Test, ExportTagebuchLaedtHochUndDasTagebuchBleibt) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Http_Client http{server.ca_datei};
  plattform().http = &http;
  p.installation.Upload_Server = server.basis;
  p.installation.Upload_Standardtoken = server.token;
  // Only the Uploadkennung is stored and Upload_Aktiv is not, so the upload must come from the
  // button and not from that setting.
  t.Einstellung(QStringLiteral("Uploadkennung"), QStringLiteral("Export.Knopf_000001"));
  // Gives the diary one run of the same day to show and to export.
  t.Laufeintrag(t.Blatt(1), QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("1-1-0-00:30"));
  const QString archiv = QStringLiteral("Tagebuch_Export.Knopf_000001_aufgaben_2024-12-11_101530.zip");
  QFile::remove(server.freigabe_ordner + QLatin1Char('/') + archiv);  // from an earlier run
  auto app = Starten();
  Ausloesen(*app, "Aktion_Tagebuch");
  // Held as a QPointer, so that the end of the test can tell whether this very screen survived the
  // export or was replaced by another one.
  QPointer<Tagebuch_Bildschirm> tagebuch = app->Arbeitsbereich_Frame()->findChild<Tagebuch_Bildschirm*>();
  ASSERT_FALSE(tagebuch.isNull());
  tagebuch->Export_Knopf()->click();
  Ereignisse_Abarbeiten();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(server.freigabe_ordner + QLatin1Char('/') + archiv); }, 20000));
  EXPECT_EQ(Datei_Lesen(server.freigabe_ordner + QLatin1Char('/') + archiv), Datei_Lesen(QStringLiteral("Tagebuch/") + archiv));
  // The upload has to be over before the screen is judged, since a change of screen at its end
  // would otherwise go unnoticed.
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 20000));
  EXPECT_FALSE(tagebuch.isNull());
  EXPECT_EQ(Arbeitsbereiche(*app), 1);
}

}  // namespace

// clang-format on
