#include <gtest/gtest.h>

#include <QDir>
#include <QMainWindow>

#include "Applikation.h"
#include "Herunterfahren.h"
#include "Programmwerte.h"
#include "Schriften.h"
#include "Sql_Hilfen.h"
#include "Test_Ordner.h"
#include "Test_Plattform.h"

namespace {

class Applikation_Test : public ::testing::Test {
protected:
  Applikation_Test() {
    Schriften_Erzeugen();
    p.ende.herunterfahren = [this] { on_closing(master); };
  }
  Test_Ordner ordner;
  Test_Plattform p;
  QMainWindow master;
};

TEST_F(Applikation_Test, TitelNenntVersionUndDatenbank) {
  programmwerte().config.db_filename = QStringLiteral("klasse7.db");
  Applikation app(master);
  EXPECT_EQ(master.windowTitle(), QStringLiteral("Zendrabel 3.7.21 (klasse7.db)"));
  EXPECT_EQ(programmwerte().Zendrabel_Version, QStringLiteral("3.7.21"));
  EXPECT_TRUE(master.windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(master.windowIcon().isNull());
  ASSERT_TRUE(app.DB && app.DB->geoeffnet());
  EXPECT_EQ(app.statusbartext.wert(), QStringLiteral("Status: Start"));
  // The waiting labels are gone once the store is open.
  EXPECT_TRUE(app.Hauptflaeche->findChildren<QWidget*>().isEmpty());
}

TEST_F(Applikation_Test, GeordnetesEndeSpeichertEinstellungenUndKonfiguration) {
  programmwerte().config.db_filename = QStringLiteral("zendrabel-aufgaben.db");
  Applikation app(master);
  master.show();
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), true);
  p.ende.geordnet();

  EXPECT_FALSE(master.isVisible());
  EXPECT_EQ(Datei_Lesen(QStringLiteral("Zendrabel.ini")),
            QByteArray("[DEFAULT]\ndb_filename = zendrabel-aufgaben.db\n\n"));
  EXPECT_EQ(Zeilen(QStringLiteral("zendrabel-aufgaben.db"),
                   "SELECT Wert FROM Einstellungen WHERE Parameter IN ('Editiermodus', 'DB_Version') ORDER BY rowid"),
            (std::vector<QStringList>{{"3"}, {"True"}}));
  EXPECT_FALSE(QDir(QStringLiteral("Tagebuch")).exists());
}

}  // namespace
