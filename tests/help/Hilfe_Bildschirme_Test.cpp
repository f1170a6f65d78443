/*
 * Builds the help and info screens without a parent and checks them from outside, finding child
 * widgets by object name and comparing texts, link labels and addresses with literals. Input is
 * simulated with QTest clicks and key presses, and the browser in Test_Plattform shows which
 * addresses a click opened. The last test drives both screens through one loop, so they must share
 * the button name and the signal weiter().
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "help/bildschirme/Hilfe_Bildschirme.h"
#include "support/Test_Plattform.h"

namespace {

// Ends in a slash because the expected address is a plain join of Basis and the relative part.
const QString Basis = QStringLiteral("https://hilfe.example.org/wiki/");

TEST(Hilfe_Bildschirm, Zeigt_Den_Hilfetext_Mit_Seinen_Leerzeichen) {
  Test_Plattform p;
  Hilfe_Bildschirm hilfe(1280, Basis, nullptr);
  const QString text = hilfe.findChild<QLabel*>(QStringLiteral("Hilfetext"))->text();
  ASSERT_TRUE(text.startsWith(QLatin1Char('\n')));
  ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
  const QStringList zeilen = text.split(QLatin1Char('\n'));
  // A text that starts and ends with a line break gives an empty first and last part, so 20 breaks
  // make 21 parts. ASSERT stops here on any other count, before the fixed indexes below could run
  // past the list.
  ASSERT_EQ(zeilen.size(), 21);
  for (int leer : {1, 3, 6, 9, 11, 13, 15, 17, 19, 21}) EXPECT_TRUE(zeilen[leer - 1].isEmpty()) << leer;
  EXPECT_EQ(zeilen[1], QStringLiteral("Hilfe zum Programm:"));
  EXPECT_EQ(zeilen[3], QStringLiteral("* Das Programm erlaubt das Üben von Grammatikaufgaben verschiedener Sprachen "
                                      "mit Hilfe vorhandener freier Übungsbücher. "));
  EXPECT_EQ(zeilen[4], QStringLiteral("  Vorhandene Übungsbücher finden sich im Link \"Hilfe Übungsbücher\" unten."));
  EXPECT_EQ(zeilen[6], QStringLiteral("* Geübte Benutzer können Übungsbücher auch selbst erstellen. "));
  EXPECT_EQ(zeilen[7], QStringLiteral("  Eine Anleitung dazu findet sich im Link \"Hilfe Aufgabenerstellung\" unten."));
  EXPECT_EQ(zeilen[13], QStringLiteral("    * Falsch bearbeitete Aufgaben wandern sofort nach Kasten 5"));
  EXPECT_EQ(zeilen[19], QStringLiteral(" * Aktualisierte Bedienhilfen sind noch nicht im Programm integriert, sondern "
                                       "finden sich im Link \"Hilfe Programm\" unten."));
  for (int vier : {12, 14, 16, 18}) {
    EXPECT_TRUE(zeilen[vier - 1].startsWith(QStringLiteral("    * "))) << vier;
  }
}

struct Linkfall {
  QString beschriftung;
  // Already percent-encoded; compared byte for byte after Basis.
  QByteArray relativ;
};

TEST(Hilfe_Bildschirm, Oeffnet_Jeden_Link_Mit_Seiner_Adresse_Unveraendert) {
  Test_Plattform p;
  Hilfe_Bildschirm hilfe(1280, Basis, nullptr);
  const std::vector<Linkfall> faelle = {
      {QStringLiteral("          Hilfe Programm"), "index.php?title=ZendrabelPC"},
      {QStringLiteral("          Hilfe Aufgabenerstellung"), "index.php?title=ZendrabelPC#Erstellen_eigener_Aufgaben"},
      {QStringLiteral("          Hilfe Übungsbücher"),
       "index.php?title=Eigene_%C3%9Cbungsaufgaben#Bisher_vorhandene_.C3.9Cbungsb.C3.BCcher"},
  };
  // Showing the window lets its layout run, which the y() comparisons at the end depend on.
  hilfe.show();
  for (size_t i = 0; i < faelle.size(); ++i) {
    auto* label = hilfe.findChild<Link_Label*>(QStringLiteral("Hilfelink_%1").arg(i + 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), faelle[i].beschriftung);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The right click comes first, while the list is still empty, so the single entry checked
    // afterwards can only come from the left click.
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_TRUE(p.browser.geoeffnet.empty());
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(p.browser.geoeffnet.size(), 1u);
    // toEncoded() gives the address as bytes: %C3%9C in the query stays percent-encoded, while
    // .C3.9C in the fragment is plain text and must come through unchanged. A second encoding
    // would show up as %25C3.
    EXPECT_EQ(p.browser.geoeffnet[0].toEncoded(), Basis.toUtf8() + faelle[i].relativ);
    p.browser.geoeffnet.clear();
  }
  // The links follow each other in the table's order, under the text.
  const auto y = [&](int n) { return hilfe.findChild<QWidget*>(QStringLiteral("Hilfelink_%1").arg(n))->y(); };
  EXPECT_LT(hilfe.findChild<QLabel*>(QStringLiteral("Hilfetext"))->y(), y(1));
  EXPECT_LT(y(1), y(2));
  EXPECT_LT(y(2), y(3));
}

TEST(Info_Bildschirm, Zeigt_Den_Infotext_Der_Installation) {
  Test_Plattform p;
  Info_Bildschirm info(QStringLiteral("Autor: A. Beispiel\n© 2024"), nullptr);
  EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("Infotext"))->text(), QStringLiteral("Autor: A. Beispiel\n© 2024"));
}

// "Weiter" on both screens: it has the focus, and Return acts like a click.

TEST(Hilfe_Bildschirme, Weiter_Hat_Den_Fokus_Und_Reagiert_Auf_Klick_Und_Return) {
  Test_Plattform p;
  // Factories instead of finished screens: each of the four pairs of screen and trigger gets a
  // fresh widget, so a signal count holds one run only.
  const std::vector<std::function<std::unique_ptr<QWidget>()>> bildschirme = {
      [] { return std::make_unique<Hilfe_Bildschirm>(1280, Basis, nullptr); },
      [] { return std::make_unique<Info_Bildschirm>(QStringLiteral("Info"), nullptr); },
  };
  const std::vector<std::function<void(QPushButton*)>> ausloeser = {
      [](QPushButton* k) { QTest::keyClick(k, Qt::Key_Return); },
      [](QPushButton* k) { QTest::mouseClick(k, Qt::LeftButton); },
  };
  for (size_t b = 0; b < bildschirme.size(); ++b) {
    for (size_t a = 0; a < ausloeser.size(); ++a) {
      std::unique_ptr<QWidget> bildschirm = bildschirme[b]();
      auto* weiter = bildschirm->findChild<QPushButton*>(QStringLiteral("Weiter"));
      ASSERT_NE(weiter, nullptr);
      EXPECT_EQ(weiter->text(), QStringLiteral("Weiter"));
      EXPECT_EQ(weiter->accessibleName(), QStringLiteral("Weiter"));
      // The pointer is a plain QWidget, which declares no weiter(), so the signal is looked up by
      // its text at run time.
      QSignalSpy gemeldet(bildschirm.get(), SIGNAL(weiter()));
      bildschirm->show();
      bildschirm->activateWindow();
      // Window activation is asynchronous, so the focus is awaited for up to five seconds.
      EXPECT_TRUE(QTest::qWaitFor([weiter] { return weiter->hasFocus(); }, 5000));
      ausloeser[a](weiter);
      EXPECT_EQ(gemeldet.count(), 1) << "Bildschirm " << b << ", Auslöser " << a;
    }
  }
}

}  // namespace
