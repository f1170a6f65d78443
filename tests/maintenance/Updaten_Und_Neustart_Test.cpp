#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "maintenance/Update_Paar.h"
#include "platform/Http_Client.h"
#include "practice/bildschirme/AufgabenblattAuswaehlen.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Applikation.h"
#include "shell/Herunterfahren.h"
#include "support/Nginx_Testserver.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

std::unique_ptr<Applikation> Starten(QMainWindow& master) {
  auto app = std::make_unique<Applikation>(master);
  QSignalSpy offen(app.get(), &Applikation::Oeffnung_Beendet);
  EXPECT_TRUE(offen.wait(20000));
  Ereignisse_Abarbeiten();
  return app;
}

// From the menu to the next start: the set is replaced, the program ends in
// order (the settings in memory go into the new file), and the next start
// shows the new sheets with the pupil's progress.
TEST(Updaten_Und_Neustart, NeueBlaetterMitDemLernstandDesSchuelers) {
  Test_Ordner ordner;
  Test_Plattform p;
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Http_Client http(server.ca_datei);
  plattform().http = &http;
  p.installation.Hilfeseite = server.basis + QStringLiteral("/Updaten_Und_Neustart/");
  Update_Paar paar;
  QDir bereich(server.web_ordner + QStringLiteral("/Updaten_Und_Neustart/download/aufgaben"));
  bereich.removeRecursively();
  ASSERT_TRUE(bereich.mkpath(QStringLiteral(".")));
  ASSERT_TRUE(QFile::copy(paar.neu.datei, bereich.filePath(QStringLiteral("aufgaben.db"))));
  ASSERT_TRUE(QFile::remove(paar.neu.datei));
  programmwerte().config.db_filename = paar.alt.datei;

  {
    QMainWindow master;
    p.ende.herunterfahren = [&master] { on_closing(master); };
    auto app = Starten(master);
    p.dialoge.antworte_ja(true);
    app->menubar()->findChild<QAction*>(QStringLiteral("Aktion_Datenbank_updaten"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.ende.angefordert(); }, 60000));
    Ereignisse_Abarbeiten();
    const auto dialoge = p.dialoge.entnehmen();
    ASSERT_EQ(dialoge.size(), 2u);
    EXPECT_EQ(dialoge[1].text, QStringLiteral("Die Datenbank wurde geupdated. Bitte SCHLIESSE (!) jetzt Zendrabel "
                                              "und starte das Programm neu."));
    EXPECT_FALSE(master.isVisible());
  }
  // The shutdown wrote the pupil's settings into the new file.
  EXPECT_EQ(Zeilen(paar.alt.datei, "SELECT Wert FROM Einstellungen WHERE Parameter = 'Editiermodus'"),
            (std::vector<QStringList>{{"True"}}));

  p.ende.art = Test_Programmende::Art::keins;
  QMainWindow master;
  auto app = Starten(master);
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>());
  ASSERT_NE(app->Arbeitsbereich_Frame()->findChild<AufgabenblattAuswaehlen*>(), nullptr);
  EXPECT_EQ(app->DB().ABL_Alle_Bestimmen()->ABL_D_Alle.size(), 3);
  EXPECT_EQ(Kasten_Und_Zeit(app->DB().con(), paar.n1), QStringLiteral("2 2024-12-01 10:00:00"));
  EXPECT_EQ(Kasten_Und_Zeit(app->DB().con(), paar.n2), QStringLiteral("5 2024-12-02 10:00:00"));
  EXPECT_EQ(Wert(app->DB().con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("3"));
}

}  // namespace
