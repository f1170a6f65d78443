// The class view on a school laptop's screen (1366 × 768 or 1280 × 720): the
// table and a pupil's page without sideways scrolling, every button in
// sight, no heading cut off, a name for every widget the keyboard reaches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "klasse/Klassenbeispiel.h"
#include "klasse/bildschirme/Klassen_Bildschirm.h"
#include "klasse/bildschirme/Klassenfenster.h"
#include "platform/Http_Client.h"
#include "shell/Qt_Dialoge.h"
#include "support/Bildschirmpruefung.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Passwortspeicher.h"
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
  Test_Passwortspeicher passwoerter;
  Klassenfenster fenster([](const QString&, const QDateTime&) { return Volle_Klasse(); }, einstellungen, passwoerter);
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

// Opening a share asks in the program's own dialogs: the address, the user
// and the password, the last one with the longest text there is (the
// keyring's reason beside it). Each fits the laptop's screen, nothing cut
// off, every field named.
TEST(Klassenrundgang_Freigabe, FragenPassenAufDenSchullaptop) {
  Test_Plattform p;
  Qt_Dialoge qt_dialoge;
  plattform().dialoge = &qt_dialoge;
  Http_Client http;
  plattform().http = &http;
  Test_Ordner ordner;
  QSettings einstellungen(ordner.pfad(QStringLiteral("einstellungen.ini")), QSettings::IniFormat);
  Test_Passwortspeicher passwoerter;
  passwoerter.fehler = QStringLiteral(
      "Der Schlüsselbund des Desktops ist nicht erreichbar: The name org.freedesktop.secrets was not provided by "
      "any .service files");
  Klassenfenster fenster([](const QString&, const QDateTime&) { return Volle_Klasse(); }, einstellungen, passwoerter);
  const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
  fenster.setGeometry(bildschirm);
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

  // Answers each dialog once it is open: the address, the user, then Escape.
  const QStringList antworten = {
      QStringLiteral("https://schule.example/freigabe/Deutsch Klasse 7b – Grammatik und Wortschatz 2024-2025/"),
      QStringLiteral("lehrerin.mit.einem.langen.namen@schule.example")};
  QStringList gefragt;
  QTimer fragen;
  QObject::connect(&fragen, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->property("geprueft").toBool()) return;
    dialog->setProperty("geprueft", true);
    gefragt << dialog->labelText();
    EXPECT_TRUE(bildschirm.contains(dialog->frameGeometry())) << dialog->labelText().toStdString();
    EXPECT_EQ(Knoepfe_Ausser_Sicht(*dialog), QStringList{});
    EXPECT_EQ(Abgeschnittene_Texte(*dialog), QStringList{});
    EXPECT_EQ(Namenlose(dialog), QStringList{});
    auto* feld = dialog->findChild<QLineEdit*>();
    ASSERT_NE(feld, nullptr);
    const bool passwort = feld->echoMode() == QLineEdit::Password;
    if (!passwort) feld->setText(antworten.value(static_cast<int>(gefragt.size()) - 1));
    QTest::keyClick(feld, passwort ? Qt::Key_Escape : Qt::Key_Return);
  });
  fragen.start(20);
  fenster.Freigabe_Waehlen();
  ASSERT_TRUE(QTest::qWaitFor([&] { return gefragt.size() == 3 && !fenster.Liest(); }, 20000)) << gefragt.size();
  EXPECT_TRUE(gefragt[2].startsWith(passwoerter.fehler)) << gefragt[2].toStdString();
}

}  // namespace
