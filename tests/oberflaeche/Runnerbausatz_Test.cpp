#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"

namespace {

// The continue row reacts to the keys as every exercise screen needs it.
struct Tastenfall {
  const char* name;
  const char* knopf;
  Qt::Key taste;
  int weiter, abbrechen, anhoeren;  // signals sent
};

void PrintTo(const Tastenfall& f, std::ostream* os) { *os << f.name; }

class Weiterzeile_Tasten : public ::testing::TestWithParam<Tastenfall> {};

TEST_P(Weiterzeile_Tasten, NurWeiterUndAbbrechenNehmenReturn) {
  const Tastenfall& f = GetParam();
  QWidget fenster;
  auto* zeile = new Weiterzeile(&fenster, Weiterzeile::Anhoeren::Hinten);
  fenster.show();
  QSignalSpy weiter(zeile, &Weiterzeile::weiter), abbrechen(zeile, &Weiterzeile::abbrechen),
      anhoeren(zeile, &Weiterzeile::anhoeren);
  QPushButton* knopf = zeile->findChild<QPushButton*>(QString::fromLatin1(f.knopf));
  ASSERT_NE(knopf, nullptr);
  QTest::keyClick(knopf, f.taste);
  EXPECT_EQ(weiter.count(), f.weiter);
  EXPECT_EQ(abbrechen.count(), f.abbrechen);
  EXPECT_EQ(anhoeren.count(), f.anhoeren);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Weiterzeile_Tasten,
                         ::testing::Values(Tastenfall{"ReturnAufWeiter", "Weiter", Qt::Key_Return, 1, 0, 0},
                                           Tastenfall{"EnterAufWeiter", "Weiter", Qt::Key_Enter, 1, 0, 0},
                                           Tastenfall{"ReturnAufAbbrechen", "Abbrechen", Qt::Key_Return, 0, 1, 0},
                                           Tastenfall{"ReturnAufAnhoeren", "Anhoeren", Qt::Key_Return, 0, 0, 0},
                                           Tastenfall{"LeertasteAufAnhoeren", "Anhoeren", Qt::Key_Space, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Left to right on the screen, and in the same order by Tab.
TEST(Weiterzeile, KnoepfeInIhrerReihenfolgeMitIhremText) {
  const std::vector<std::pair<Weiterzeile::Anhoeren, QStringList>> faelle = {
      {Weiterzeile::Anhoeren::Ohne, {"Weiter", "Abbrechen"}},
      {Weiterzeile::Anhoeren::Hinten, {"Weiter", "Abbrechen", "Anhören"}},
      {Weiterzeile::Anhoeren::Zwischen, {"Weiter", "Anhören", "Abbrechen"}},
  };
  for (const auto& [anhoeren, erwartet] : faelle) {
    QWidget fenster;
    fenster.resize(1300, 200);  // room to spare: the buttons keep their width all the same
    auto* zeile = new Weiterzeile(&fenster, anhoeren);
    (new QVBoxLayout(&fenster))->addWidget(zeile);
    fenster.show();
    QList<QPushButton*> knoepfe = zeile->findChildren<QPushButton*>();
    std::sort(knoepfe.begin(), knoepfe.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList namen, tab;
    for (QPushButton* knopf : knoepfe) {
      EXPECT_EQ(knopf->accessibleName(), knopf->text());
      EXPECT_EQ(knopf->width(), knopf->minimumWidth()) << knopf->text().toStdString();
      namen << knopf->text();
    }
    // 10 pixels of space on either side of each: 20 between two.
    EXPECT_EQ(knoepfe[1]->x() - (knoepfe[0]->x() + knoepfe[0]->width()), 20);
    for (QWidget* w = zeile->Weiter_Knopf(); tab.size() < erwartet.size(); w = w->nextInFocusChain())
      if (auto* knopf = qobject_cast<QPushButton*>(w)) tab << knopf->text();
    EXPECT_EQ(namen, erwartet);
    EXPECT_EQ(tab, erwartet);
    EXPECT_EQ(zeile->Weiter_Knopf()->objectName(), QStringLiteral("Weiter"));
  }
}

TEST(Knopf, ZehnZeichenBreitAuchMitKurzemText) {
  QWidget fenster;
  QPushButton* knopf = Knopf(QStringLiteral("OK"), &fenster, QStringLiteral("Ok"));
  const int zehn = QFontMetrics(knopf->font()).horizontalAdvance(QLatin1Char('0')) * 10;
  EXPECT_GE(knopf->minimumSizeHint().width(), zehn);
  EXPECT_GE(knopf->minimumWidth(), zehn);
  EXPECT_EQ(knopf->accessibleName(), QStringLiteral("OK"));
  EXPECT_EQ(knopf->objectName(), QStringLiteral("Ok"));
}

// Qt puts a frame's contents margins back to its frame width when it is
// polished, moved or restyled; a label's inner space must survive all three.
TEST(Label, InnenabstandBleibtNachPolierenUmhaengenUndStilwechsel) {
  QWidget fenster, anderes;
  const QMargins abstand(50, 20, 50, 20);
  QLabel* label = Label(QStringLiteral("Hund"), schriften().font_gross_fett, &fenster, QStringLiteral("Wort"), abstand);
  (new QVBoxLayout(&fenster))->addWidget(label);
  fenster.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(label->contentsMargins(), abstand);
  label->setParent(&anderes);
  label->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(label->contentsMargins(), abstand);
  QEvent stilwechsel(QEvent::StyleChange);
  QCoreApplication::sendEvent(label, &stilwechsel);
  EXPECT_EQ(label->contentsMargins(), abstand);
  EXPECT_EQ(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Hund")) + 100);
}

TEST(Rueckmeldung, UnsichtbarBisZurPruefungDannNurDieEine) {
  for (const bool richtig : {true, false}) {
    QWidget fenster;
    auto* rueckmeldung = new Rueckmeldung(&fenster);
    auto* gezeigt = rueckmeldung->findChild<QLabel*>(richtig ? QStringLiteral("Richtig") : QStringLiteral("Falsch"));
    auto* andere = rueckmeldung->findChild<QLabel*>(richtig ? QStringLiteral("Falsch") : QStringLiteral("Richtig"));
    ASSERT_NE(gezeigt, nullptr);
    ASSERT_NE(andere, nullptr);
    for (QLabel* label : {gezeigt, andere})
      EXPECT_EQ(label->palette().color(QPalette::WindowText), label->palette().color(QPalette::Window));
    rueckmeldung->Zeigen(richtig);
    EXPECT_EQ(gezeigt->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(gezeigt->palette().color(QPalette::Window), richtig ? QColor(Qt::green) : QColor(Qt::red));
    EXPECT_TRUE(gezeigt->autoFillBackground());
    EXPECT_EQ(andere->palette().color(QPalette::WindowText), andere->palette().color(QPalette::Window));
    EXPECT_EQ(gezeigt->font(), schriften().font_gross);
  }
}

// Shown below a screen taller than the workspace, the line scrolls into sight.
TEST(Rueckmeldung, ZeigenRolltSieInDenBlick) {
  QScrollArea rollen;
  rollen.resize(400, 150);
  auto* inhalt = new QWidget;
  auto* spalte = new QVBoxLayout(inhalt);
  auto* hoch = new QWidget(inhalt);
  hoch->setFixedSize(300, 600);
  spalte->addWidget(hoch);
  auto* rueckmeldung = new Rueckmeldung(inhalt);
  spalte->addWidget(rueckmeldung);
  rollen.setWidget(inhalt);
  rollen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rollen));
  ASSERT_EQ(rollen.verticalScrollBar()->value(), 0);
  rueckmeldung->Zeigen(false);
  auto* falsch = rueckmeldung->findChild<QLabel*>(QStringLiteral("Falsch"));
  const QRect sichtbar(falsch->mapTo(rollen.viewport(), QPoint()), falsch->size());
  EXPECT_TRUE(rollen.viewport()->rect().contains(sichtbar)) << sichtbar.y();
}

}  // namespace
