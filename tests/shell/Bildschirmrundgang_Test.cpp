// A walk through every screen of the program on the shipped demo set, in a
// window of a school laptop's screen (1366 × 768 or 1280 × 720): no sideways scrolling,
// every button in sight without scrolling, no label cut off, and a name a
// screen reader can say for each widget the keyboard can reach.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <functional>

#include "oberflaeche/Schriften.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Applikation.h"
#include "shell/Herunterfahren.h"
#include "support/Bildschirmpruefung.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

// Before main makes the application: the offscreen platform with the one
// screen of the laptop (daten/*.json), so that the program sizes its screens
// as there.
const bool laptop = [] {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENDRABEL_BILDSCHIRM);
  return true;
}();

QSize Bildschirmgroesse() { return QGuiApplication::primaryScreen()->size(); }

const QString Demoordner = QStringLiteral(ZENDRABEL_DEMO_ORDNER);
const QString Datenbank = QStringLiteral("zendrabel-aufgaben.db");

// The demo set as ./run puts it into a pupil's folder.
void Demo_Kopieren() {
  QDirIterator dateien(Demoordner, {QStringLiteral("zendrabel-aufgaben.*")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (dateien.hasNext()) {
    const QFileInfo datei(dateien.next());
    const QString ziel = QDir(Demoordner).relativeFilePath(datei.filePath());
    if (datei.isDir()) {
      QDir().mkpath(ziel);
      for (const QFileInfo& inneres : QDir(datei.filePath()).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(inneres.filePath(), ziel + QLatin1Char('/') + inneres.fileName()));
    } else {
      ASSERT_TRUE(QFile::copy(datei.filePath(), ziel));
    }
  }
  QFile::setPermissions(Datenbank, QFile::ReadOwner | QFile::WriteOwner);
}

QScrollArea* Arbeitsbereich(QMainWindow& master) {
  return master.findChild<QScrollArea*>(QStringLiteral("Arbeitsbereich_Rollbereich"));
}

struct Bildschirm {
  std::string name;
  std::function<void(Applikation&)> oeffnen;
  bool fokus_im_bildschirm = true;
};
void PrintTo(const Bildschirm& b, std::ostream* os) { *os << b.name; }

void Ausloesen(Applikation& app, const char* aktion) {
  app.menubar()->findChild<QAction*>(QString::fromLatin1(aktion))->trigger();
  Ereignisse_Abarbeiten();
}

void Klicken(Applikation& app, const char* knopf) {
  if (auto* k = app.Arbeitsbereich_Frame()
                    ? app.Arbeitsbereich_Frame()->findChild<QPushButton*>(QString::fromLatin1(knopf))
                    : nullptr) {
    k->click();
    Ereignisse_Abarbeiten();
  }
}

// The first task of every demo sheet, before and after its check, then the
// screens of the menus.
std::vector<Bildschirm> Bildschirme() {
  std::vector<Bildschirm> liste{{"Auswahl", [](Applikation&) {}}};
  for (const QStringList& blatt : Zeilen(Demoordner + QLatin1Char('/') + Datenbank,
                                         "SELECT Rowid_AB, Aufgabenblattnummer, Aufgabenblattart FROM Aufgabenblaetter "
                                         "ORDER BY Aufgabenblattnummer")) {
    const qint64 rowid = blatt[0].toLongLong();
    const std::string name = "Blatt_" + blatt[1].toStdString();
    // The listening task gives no widget the focus: the pupil clicks a picture.
    const bool hoeren = blatt[2] == QStringLiteral("Vokabel-Hörübung");
    liste.push_back({name,
                     [rowid](Applikation& app) {
                       app.Lauf().Aufgabenblatt_Abfragen(rowid);
                       Ereignisse_Abarbeiten();
                     },
                     !hoeren});
    liste.push_back({name + "_geprueft",
                     [rowid](Applikation& app) {
                       app.Lauf().Aufgabenblatt_Abfragen(rowid);
                       Ereignisse_Abarbeiten();
                       Klicken(app, "Pruefen");
                     },
                     !hoeren});
  }
  // A run of the viewing sheet to its end: the result screen.
  liste.push_back(
      {"Ergebnis", [](Applikation& app) {
         app.Lauf().Aufgabenblatt_Abfragen(Wert(app.DB().con(),
                                                "SELECT Rowid_AB FROM Aufgabenblaetter "
                                                "WHERE Aufgabenblattart = 'Vokabel-Ansehübung'")
                                               .toLongLong());
         Ereignisse_Abarbeiten();
         for (int i = 0; i < 30 && !app.Arbeitsbereich_Frame()->findChild<QWidget*>(QStringLiteral("Ergebnisanzeige"));
              ++i)
           Klicken(app, "Weiter");
         ASSERT_NE(app.Arbeitsbereich_Frame()->findChild<QWidget*>(QStringLiteral("Ergebnisanzeige")), nullptr);
       }});
  for (const char* aktion : {"Aktion_Verfuegbare_Aufgaben", "Aktion_Tagebuch", "Aktion_Lernfortschrittsstatistik",
                             "Aktion_Nachlernen", "Aktion_Einstellungen", "Aktion_Einrichtung_Tagebuchupload",
                             "Aktion_Aufgabenblatt", "Aktion_Hilfe", "Aktion_Info"})
    liste.push_back({aktion, [aktion](Applikation& app) { Ausloesen(app, aktion); }});
  return liste;
}

class Bildschirmrundgang : public ::testing::TestWithParam<Bildschirm> {
protected:
  Bildschirmrundgang() {
    Schriften_Erzeugen();
    p.ende.herunterfahren = [this] { on_closing(master); };
  }
  Test_Ordner ordner;
  Test_Plattform p;
  QMainWindow master;
};

TEST_P(Bildschirmrundgang, PasstAufDenSchullaptopUndHatNamen) {
  Demo_Kopieren();
  {
    SQLite::Database con(Datenbank.toStdString(), SQLite::OPEN_READWRITE);
    con.exec("UPDATE Einstellungen SET Wert = 'True' WHERE Parameter = 'Editiermodus'");
    // Yesterday's practice: dates in the list, rows in the diary.
    const std::string gestern =
        plattform().uhr->jetzt().addDays(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    con.exec("UPDATE Karteikasten SET KK = 2, Zeitpunkt = '" + gestern +
             "' WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = "
             "(SELECT min(Rowid_AB) FROM Aufgabenblaetter))");
    con.exec("INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) SELECT Rowid_A, '" + gestern +
             "', 'True' FROM Aufgaben WHERE Rowid_AB = (SELECT min(Rowid_AB) FROM Aufgabenblaetter)");
    con.exec("INSERT INTO Log (Rowid_AB, Zeitpunkt, Inhalt) SELECT min(Rowid_AB), '" + gestern +
             "', '7-7-0-12:34' FROM Aufgabenblaetter");
  }
  programmwerte().config.db_filename = Datenbank;
  auto app = std::make_unique<Applikation>(master);
  QSignalSpy beendet(app.get(), &Applikation::Oeffnung_Beendet);
  ASSERT_TRUE(beendet.wait(20000));
  master.setWindowState(Qt::WindowNoState);
  master.setGeometry(QRect(QPoint(0, 0), Bildschirmgroesse()));
  Ereignisse_Abarbeiten();

  GetParam().oeffnen(*app);
  ASSERT_NE(app->Arbeitsbereich_Frame(), nullptr);
  Ereignisse_Abarbeiten();
  ASSERT_EQ(master.size(), Bildschirmgroesse());
  EXPECT_EQ(Arbeitsbereich(master)->horizontalScrollBar()->maximum(), 0) << "waagerechter Rollbalken";
  EXPECT_EQ(Knoepfe_Ausser_Sicht(master, Arbeitsbereich(master)->viewport()), QStringList{});
  EXPECT_EQ(Abgeschnittene_Texte(master), QStringList{});
  EXPECT_EQ(Abgeschnittene_Spalten(master), QStringList{});
  // The results bar keeps its one line.
  auto* leiste = master.findChild<QLabel*>(QStringLiteral("Ergebnisleiste"));
  EXPECT_LE(leiste->fontMetrics().horizontalAdvance(leiste->text()), leiste->contentsRect().width())
      << leiste->text().toStdString();
  EXPECT_EQ(Namenlose(&master), QStringList{});
  // The keyboard starts on the screen (the listening task takes no key).
  if (GetParam().fokus_im_bildschirm) {
    EXPECT_TRUE(app->Arbeitsbereich_Frame()->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? Beschreibung(QApplication::focusWidget()).toStdString() : "kein Fokus");
  }
  p.dialoge.entnehmen();  // messages of the screens are not the point here
}

INSTANTIATE_TEST_SUITE_P(Demo, Bildschirmrundgang, ::testing::ValuesIn(Bildschirme()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
