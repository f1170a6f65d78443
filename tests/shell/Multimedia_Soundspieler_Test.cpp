#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <random>

#include "shell/Multimedia_Soundspieler.h"
#include "shell/Nachgeladener_Soundspieler.h"
#include "support/Log_Mitschnitt.h"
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

TEST(Multimedia_Soundspieler, VieleSoundsHintereinanderUnterbrochenUndBeendet) {
  // Back to back, replaced at random moments, the front made anew now and
  // then as at the end of the program: the window's thread keeps running
  // (its timer ticks) and the last sound plays to its end.
  const QString datei = QStringLiteral(ZENDRABEL_TESTDATEN "/kurz.mp3");
  std::mt19937 zufall(7);
  std::uniform_int_distribution<int> pause(0, 120);
  QTimer takt;
  int ticks = 0;
  QObject::connect(&takt, &QTimer::timeout, [&ticks] { ++ticks; });
  takt.start(10);
  auto spieler = std::make_unique<Multimedia_Soundspieler>();
  int fehler = 0;
  for (int i = 0; i < 40; ++i) {
    if (i % 10 == 9) spieler = std::make_unique<Multimedia_Soundspieler>();
    spieler->abspielen(datei, [&fehler] { ++fehler; });
    QTest::qWait(pause(zufall));
  }
  QSignalSpy beendet(spieler.get(), &Multimedia_Soundspieler::beendet);
  spieler->abspielen(datei, [&fehler] { ++fehler; });
  ASSERT_TRUE(beendet.wait(20000));
  EXPECT_TRUE(beendet.at(0).at(1).toBool());
  EXPECT_EQ(fehler, 0);
  EXPECT_GT(ticks, 40);
  spieler.reset();  // while the player may still hold the file: returns at once
}

// The program's seam loads the playback module at its first sound and plays
// through it: a good file to its end without a failure, a broken one with
// exactly one, as the module's player reports it.
TEST(Nachgeladener_Soundspieler, SpieltDurchDasModul) {
  Test_Ordner ordner;
  Datei_Schreiben(QStringLiteral("kaputt.mp3"), QByteArray("keine Musik").repeated(50));
  Nachgeladener_Soundspieler spieler;
  Log_Mitschnitt log;
  int fehler_gut = 0;
  spieler.abspielen(QStringLiteral(ZENDRABEL_TESTDATEN "/kurz.mp3"), [&fehler_gut] { ++fehler_gut; });
  QTest::qWait(3000);
  EXPECT_EQ(fehler_gut, 0);
  int fehler_kaputt = 0;
  spieler.abspielen(QStringLiteral("kaputt.mp3"), [&fehler_kaputt] { ++fehler_kaputt; });
  ASSERT_TRUE(QTest::qWaitFor([&fehler_kaputt] { return fehler_kaputt > 0; }, 20000));
  QTest::qWait(500);
  EXPECT_EQ(fehler_kaputt, 1);
  EXPECT_EQ(log.Zeilen(QStringLiteral("Sound spielen - Fehler bei kaputt.mp3")).size(), 1);
  EXPECT_TRUE(log.Zeilen(QStringLiteral("Modul laden")).isEmpty());
}

}  // namespace
