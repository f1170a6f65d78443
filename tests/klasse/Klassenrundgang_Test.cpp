// The class view on a school laptop's screen (1366 × 768 or 1280 × 720): the
// table and a pupil's page without sideways scrolling, every button in
// sight, no heading cut off, a name for every widget the keyboard reaches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>

#include "klasse/Klassenbeispiel.h"
#include "klasse/bildschirme/Klassen_Bildschirm.h"
#include "klasse/bildschirme/Klassenfenster.h"
#include "support/Bildschirmpruefung.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

// Before main makes the application: the offscreen platform with the one
// screen of the laptop.
const bool laptop = [] {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENDRABEL_BILDSCHIRM);
  return true;
}();

// A full class: long names, a long exercise set, a pupil with many days and
// the problems list on show.
Klassenstand Volle_Klasse() {
  Klassenstand k = Beispielklasse();
  const QStringList vornamen = {"Maximilian-Alexander", "Charlotte", "Jonas", "Sophie-Marie", "Leon", "Emilia"};
  for (int i = 0; i < 30; ++i) {
    Schuelerstand s = k.Schueler[static_cast<std::size_t>(i % 3)];
    s.Zeile.Schueler = vornamen[i % vornamen.size()] + QStringLiteral(" Schmidt-Überall");
    s.Zeile.Uebungsset = QStringLiteral("deutsch_klasse5_grammatik");
    s.Zeile.Aufgaben_7 = 1000 + i;
    s.Zeile.Fertig = 1234;
    s.Zeile.Gesamt = 2000;
    k.Schueler.push_back(s);
  }
  Schuelerstand& viel = k.Schueler[1];
  for (int tag = 1; tag < 60; ++tag) {
    Tageszeile t = viel.Tagebuch.Tage.back();
    t.Datum = QDate(2024, 12, 9).addDays(-tag).toString(QStringLiteral("yyyy-MM-dd"));
    viel.Tagebuch.Tage.push_back(t);
  }
  return k;
}

struct Ansicht {
  std::string name;
  std::function<void(Klassenfenster&)> oeffnen;
};
void PrintTo(const Ansicht& a, std::ostream* os) { *os << a.name; }

class Klassenrundgang : public ::testing::TestWithParam<Ansicht> {};

TEST_P(Klassenrundgang, PasstAufDenSchullaptopUndHatNamen) {
  Test_Plattform p;
  p.uhr.setzen(Klassenzeit);
  Test_Ordner ordner;
  QSettings einstellungen(ordner.pfad(QStringLiteral("einstellungen.ini")), QSettings::IniFormat);
  Klassenfenster fenster([](const QString&, const QDateTime&) { return Volle_Klasse(); }, einstellungen);
  const QSize bildschirm = QGuiApplication::primaryScreen()->size();
  fenster.setGeometry(QRect(QPoint(0, 0), bildschirm));
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  QSignalSpy gelesen(&fenster, &Klassenfenster::gelesen);
  fenster.Starten({ordner.pfad()});
  ASSERT_TRUE(gelesen.wait(10000));
  GetParam().oeffnen(fenster);
  Ereignisse_Abarbeiten();

  ASSERT_EQ(fenster.size(), bildschirm);
  EXPECT_EQ(Knoepfe_Ausser_Sicht(fenster), QStringList{});
  EXPECT_EQ(Abgeschnittene_Texte(fenster), QStringList{});
  EXPECT_EQ(Abgeschnittene_Spalten(fenster), QStringList{});
  EXPECT_EQ(Namenlose(&fenster), QStringList{});
  EXPECT_TRUE(fenster.centralWidget()->isAncestorOf(QApplication::focusWidget()))
      << (QApplication::focusWidget() ? Beschreibung(QApplication::focusWidget()).toStdString() : "kein Fokus");
}

INSTANTIATE_TEST_SUITE_P(Klasse, Klassenrundgang,
                         ::testing::Values(Ansicht{"Klassentabelle", [](Klassenfenster&) {}},
                                           Ansicht{"Schuelerseite",
                                                   [](Klassenfenster& f) {
                                                     QTest::keyClick(f.Klasse()->Tabelle(), Qt::Key_Down);
                                                     QTest::keyClick(f.Klasse()->Tabelle(), Qt::Key_Return);
                                                     ASSERT_NE(f.Schuelerseite(), nullptr);
                                                   }}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
