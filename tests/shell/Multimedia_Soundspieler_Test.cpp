#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "shell/Multimedia_Soundspieler.h"
#include "support/Test_Ordner.h"

namespace {

TEST(Multimedia_Soundspieler, SpieltEchteMp3OhneGeraetBisZumEnde) {
  Multimedia_Soundspieler spieler;
  QSignalSpy beendet(&spieler, &Multimedia_Soundspieler::beendet);
  int fehler = 0;
  const QString datei = QStringLiteral(ZENDRABEL_TESTDATEN "/kurz.mp3");
  spieler.abspielen(datei, [&fehler] { ++fehler; });
  ASSERT_TRUE(beendet.wait(20000));
  EXPECT_EQ(beendet.at(0).at(0).toString(), datei);
  EXPECT_TRUE(beendet.at(0).at(1).toBool());
  EXPECT_EQ(fehler, 0);
}

TEST(Multimedia_Soundspieler, KaputteDateiMeldetGenauEinmal) {
  Test_Ordner ordner;
  Datei_Schreiben(QStringLiteral("kaputt.mp3"), QByteArray("keine Musik").repeated(50));
  Multimedia_Soundspieler spieler;
  QSignalSpy beendet(&spieler, &Multimedia_Soundspieler::beendet);
  int fehler = 0;
  spieler.abspielen(QStringLiteral("kaputt.mp3"), [&fehler] { ++fehler; });
  ASSERT_TRUE(beendet.wait(20000));
  // A second report of the same error may follow; it must not count.
  QTest::qWait(500);
  EXPECT_EQ(beendet.count(), 1);
  EXPECT_FALSE(beendet.at(0).at(1).toBool());
  EXPECT_EQ(fehler, 1);
}

}  // namespace
