// The listening kind: finding its four pictures, the course of the clicks
// with the one-second signal, the Lanczos resize, and the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/vocabulary/kern/Bildskalierung.h"
#include "exercises/vocabulary/kern/Hoeruebung_Ablauf.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "support/Runner_Testlauf.h"
#include "support/Test_Ordner.h"

namespace {

// Creates the folder first, because QImage::save does not. Relative paths resolve against the
// current directory. The plain magenta matters to the scaling test, which looks for this colour
// again after resizing.
void Bild_Schreiben(const QString& pfad, int breite = 9, int hoehe = 7, const char* format = "PNG") {
  QDir().mkpath(QFileInfo(pfad).path());
  QImage bild(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::magenta);
  ASSERT_TRUE(bild.save(pfad, format)) << pfad.toStdString();
}

// Either erwartet holds four paths and fehlend is empty, or erwartet is empty and fehlend names
// what could not be found.
struct Bilderfall {
  const char* name;
  QStringList woerter;
  const char* sound;
  QStringList erwartet;
  const char* fehlend;
};

void PrintTo(const Bilderfall& f, std::ostream* os) { *os << f.name; }

class Hoerbilder_Suche : public ::testing::TestWithParam<Bilderfall> {
protected:
  // A member, so that it exists before the test body writes its first picture and lasts until the
  // body has ended.
  Test_Ordner ordner;
};

// The picture folder follows from the sound's folder: "set1.sound/1.mp3" leads to "set1.bilder".
// 1_Hund beside 2_Hundehuette shows that a word must match the whole part after the number, not
// just its beginning. The file endings are mixed because the search does not depend on them.
TEST_P(Hoerbilder_Suche, VierBilderOderDasFehlende) {
  for (const char* datei : {"set1.bilder/1_Hund.png", "set1.bilder/2_Hundehuette.png", "set1.bilder/3_Katze.gif",
                            "set1.bilder/4_Maus.jpg", "set1.bilder/5_Igel.png", "set1.bilder/6_Kuh.png"})
    Bild_Schreiben(QString::fromUtf8(datei));
  const Bilderfall& f = GetParam();
  const Hoerbilder bilder = Hoerbilder_Finden(QString::fromUtf8(f.sound), f.woerter);
  // The paths follow the order of the words, not the numbers in the file names. "Katze" comes
  // first in the list, so 3_Katze.gif stands before 1_Hund.png.
  EXPECT_EQ(bilder.Pfade, f.erwartet);
  EXPECT_EQ(bilder.Fehlend, QString::fromUtf8(f.fehlend));
}

const QStringList Fuenf{QStringLiteral("Katze"), QStringLiteral("Hund"), QStringLiteral("Maus"), QStringLiteral("Igel"),
                        QStringLiteral("Kuh")};

// Five words still give four pictures: the first four words count and "Kuh" is left out, although
// its file exists. One missing picture empties the whole list: with "Pferd" not found, the path
// already known for "Hund" is not returned either. Three words are too few and report just the
// folder.
INSTANTIATE_TEST_SUITE_P(
    Vokabel, Hoerbilder_Suche,
    ::testing::Values(
        Bilderfall{"FuenfWoerterVierBilder",
                   Fuenf,
                   "set1.sound/1.mp3",
                   {QStringLiteral("set1.bilder/3_Katze.gif"), QStringLiteral("set1.bilder/1_Hund.png"),
                    QStringLiteral("set1.bilder/4_Maus.jpg"), QStringLiteral("set1.bilder/5_Igel.png")},
                   ""},
        Bilderfall{"OrdnerFehlt", Fuenf, "set2.sound/1.mp3", {}, "set2.bilder"},
        Bilderfall{"ZuWenigeWoerter", Fuenf.mid(0, 3), "set1.sound/1.mp3", {}, "set1.bilder/"},
        Bilderfall{"WortOhneBild", {"Hund", "Pferd", "Maus", "Igel"}, "set1.sound/1.mp3", {}, "set1.bilder/*_Pferd.*"},
        Bilderfall{"OrdnerAusserhalb", Fuenf, "../set1.sound/1.mp3", {}, ".."}),
    [](const auto& info) { return std::string(info.param.name); });

class Ablauf : public ::testing::Test {
protected:
  // A short signal: the course, not the duration, is under test here.
  Hoeruebung_Ablauf ablauf{QStringLiteral("Hund"), 20};
  // Has to stay below ablauf: members are built in the order they are declared, and the spy
  // connects to an object that must already exist.
  QSignalSpy vorbei{&ablauf, &Hoeruebung_Ablauf::Signal_Vorbei};
  // Runs the event loop until the next signal arrives, so call it after a click that was taken.
  // After an ignored click it would wait the full 2 seconds and fail.
  void Abwarten() { ASSERT_TRUE(vorbei.wait(2000)); }
};

TEST_F(Ablauf, ErsterKlickRichtig) {
  // The answer has three states: true for the right picture, false for a wrong one, and no value
  // when the click was not taken. The word is read from the file name, so "b.bilder/1_Hund.png"
  // counts as "Hund".
  EXPECT_EQ(ablauf.Klick(QStringLiteral("b.bilder/1_Hund.png")), true);
  EXPECT_TRUE(ablauf.Signal_Laeuft());
  Abwarten();
  EXPECT_EQ(vorbei.takeFirst().at(0).toBool(), true);
  EXPECT_TRUE(ablauf.Erster_Versuch());
  // After the right picture nothing more is taken.
  EXPECT_EQ(ablauf.Klick(QStringLiteral("b.bilder/1_Hund.png")), std::nullopt);
}

// The right picture clicked during the signal is dropped, not kept for later, so it has to be
// clicked again afterwards. One wrong click is enough to lose the first try for good.
TEST_F(Ablauf, FalschDannRichtigUndKeinKlickWaehrendDesSignals) {
  EXPECT_EQ(ablauf.Klick(QStringLiteral("b.bilder/2_hund.png")), false);  // case counts
  EXPECT_EQ(ablauf.Klick(QStringLiteral("b.bilder/1_Hund.png")), std::nullopt);
  Abwarten();
  EXPECT_EQ(vorbei.takeFirst().at(0).toBool(), false);
  EXPECT_EQ(ablauf.Klick(QStringLiteral("b.bilder/3_Katze.png")), false);
  Abwarten();
  EXPECT_EQ(ablauf.Klick(QStringLiteral("b.bilder/1_Hund.png")), true);
  Abwarten();
  EXPECT_FALSE(ablauf.Erster_Versuch());
  // Three clicks were taken and gave three signals; takeFirst removed one of them from the spy.
  ASSERT_EQ(vorbei.size(), 2);
  EXPECT_EQ(vorbei.last().at(0).toBool(), true);
}

struct Groessenfall {
  int breite, hoehe;
  const char* format;
};

class Skalierung : public ::testing::TestWithParam<Groessenfall> {
protected:
  Test_Ordner ordner;
};

// Both sides are forced to 200 whatever the shape of the source, so 333 x 97 is stretched and not
// fitted in with a border. The cases cover shrinking, enlarging from a single pixel, and a strip
// just 3 pixels high.
TEST_P(Skalierung, GenauZweihundertMalZweihundert) {
  const Groessenfall& f = GetParam();
  const QString pfad = QStringLiteral("bild.") + QString::fromLatin1(f.format).toLower();
  Bild_Schreiben(pfad, f.breite, f.hoehe, f.format);
  const auto bild = Bild_Skalieren(pfad.toStdString(), 200, 200);
  ASSERT_TRUE(bild);
  EXPECT_EQ(bild->breite, 200);
  EXPECT_EQ(bild->hoehe, 200);
  // Four bytes per pixel with no padding between rows: 200 * 200 * 4 = 160000.
  ASSERT_EQ(bild->punkte.size(), 200u * 200u * 4u);
  // The colour survives the resampling (magenta, opaque) in the middle.
  const std::size_t mitte = (100u * 200u + 100u) * 4u;
  // The middle pixel starts at byte (100 * 200 + 100) * 4 = 80400. The colours may be off by 3, as
  // JPG is lossy and resampling rounds; the opacity has to be exact.
  EXPECT_NEAR(bild->punkte[mitte], 255, 3);
  EXPECT_NEAR(bild->punkte[mitte + 1], 0, 3);
  EXPECT_NEAR(bild->punkte[mitte + 2], 255, 3);
  EXPECT_EQ(bild->punkte[mitte + 3], 255);
}

INSTANTIATE_TEST_SUITE_P(Vokabel, Skalierung,
                         ::testing::Values(Groessenfall{333, 97, "PNG"}, Groessenfall{1, 1, "PNG"},
                                           Groessenfall{201, 199, "JPG"}, Groessenfall{1201, 3, "PNG"}));

// A file that is no picture and a file that does not exist end the same way, with an empty result
// instead of an exception.
TEST(Skalierung_Fehler, UnlesbareDateiGibtNichts) {
  Test_Ordner ordner;
  Datei_Schreiben(QStringLiteral("kaputt.png"), "kein Bild");
  EXPECT_FALSE(Bild_Skalieren("kaputt.png", 200, 200));
  EXPECT_FALSE(Bild_Skalieren("fehlt.png", 200, 200));
}

class Hoerbildschirm : public Runner_Testlauf {
protected:
  // Pictures and sound file are written before Lauf_Starten, because the first screen opens at
  // once and needs them. The words stand in the order Katze, Hund, Maus, Igel, so Bild_0 is a
  // wrong picture and Bild_1 the right one, although the files are numbered differently.
  void SetUp() override {
    Runner_Testlauf::SetUp();
    for (const char* datei :
         {"set1.bilder/1_Hund.png", "set1.bilder/2_Katze.png", "set1.bilder/3_Maus.png", "set1.bilder/4_Igel.png"})
      Bild_Schreiben(QString::fromUtf8(datei));
    QDir().mkdir(QStringLiteral("set1.sound"));
    Datei_Schreiben(QStringLiteral("set1.sound/1.mp3"), "ID3");
    const qint64 blatt = t.Blatt(1, QStringLiteral("Vokabel-Hörübung"));
    aufgabe = t.Aufgabe(blatt, 1, 3, {},
                        QStringLiteral("#zoa##zo-ba#set1.sound/1.mp3#zo-be##zo-oa#Katze#zo-oe##zo-oa#Hund#zo-oe#"
                                       "#zo-oa#Maus#zo-oe##zo-oa#Igel#zo-oe##zoe#"),
                        QStringLiteral("#la#Hund#le#"));
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  }
  void Signal_Abwarten() {
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
          return !Finde<QPushButton>(QStringLiteral("Bild_0")) ||
                 Finde<QLabel>(QStringLiteral("Richtig"))->palette().color(QPalette::WindowText) != QColor(Qt::black);
        },
        3000));
  }
};

TEST_F(Hoerbildschirm, ErsterKlickRichtigBuchtTrueNachDemSignal) {
  // The test platform records the path instead of needing a playable file. The sound starts with
  // the screen, without a click.
  EXPECT_EQ(p.sound.gespielt, QStringList{QStringLiteral("set1.sound/1.mp3")});
  // The spoken name counts from 1 while the object name counts from 0. It gives the position and
  // does not reveal the word.
  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Bild_1"))->accessibleName(), QStringLiteral("Bild 2"));
  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Bild_1"))->iconSize(), QSize(200, 200));
  Klicken("Bild_1");
  EXPECT_EQ(Logzeile(), QString());  // booked after the signal
  ASSERT_TRUE(QTest::qWaitFor([this] { return Ergebnisbildschirm(); }, 3000));
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 1  Richtig: 1  Fehler: 0  Rest: 0"));
}

TEST_F(Hoerbildschirm, FalschDannRichtigBuchtEinmalFalse) {
  Klicken("Bild_0");
  // Black text is the sign that feedback is showing; in the idle state the label has another
  // colour.
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Falsch"))->palette().color(QPalette::WindowText), QColor(Qt::black));
  // During the signal a click is not taken.
  Klicken("Bild_1");
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));
  // The sound plays again once the signal after a wrong picture is over. The second entry in the
  // list therefore tells the test that clicks are taken again.
  ASSERT_TRUE(QTest::qWaitFor([this] { return p.sound.gespielt.size() == 2; }, 3000));
  // The pictures are back, the feedback line is blank again.
  EXPECT_NE(Finde<QLabel>(QStringLiteral("Falsch"))->palette().color(QPalette::WindowText), QColor(Qt::black));
  // A wrong picture books nothing yet. The row is written after the right one has been found, and
  // then says "False" because of the earlier mistake.
  EXPECT_EQ(Logzeile(), QString());
  Klicken("Bild_1");
  // The wrong task comes back: a fresh screen, not the result.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Logzeile() == QStringLiteral("False"); }, 3000));
  // The task counts as one mistake and is still left to do, so Rest stays at 1.
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 1  Richtig: 0  Fehler: 1  Rest: 1"));
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("1"));
}

// By keyboard alone: Tab reaches the pictures, the arrow keys move between
// them, Space chooses; after the signal the same place has the focus again,
// and Return chooses too.
TEST_F(Hoerbildschirm, NurMitDerTastatur) {
  const auto fokus = [] { return QApplication::focusWidget(); };
  // Asks for the focus anew on every call, since the key before may have moved it.
  const auto taste = [&](Qt::Key key) {
    ASSERT_NE(fokus(), nullptr);
    QTest::keyClick(fokus(), key);
  };
  if (!fokus()) flaeche->frame->setFocus();
  // The limit of 12 ends the loop when Tab never reaches the first picture; the assertion after it
  // then reports the failure.
  for (int i = 0; i < 12 && fokus() != Finde<QPushButton>(QStringLiteral("Bild_0")); ++i) taste(Qt::Key_Tab);
  ASSERT_EQ(fokus(), Finde<QPushButton>(QStringLiteral("Bild_0")));
  // On this low screen the four pictures stand in one row.
  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Bild_3"))->y(), Finde<QPushButton>(QStringLiteral("Bild_0"))->y());
  // Three steps right and three back end on Bild_0, which the Space below relies on.
  for (const auto& [key, ziel] :
       {std::pair{Qt::Key_Right, "Bild_1"}, std::pair{Qt::Key_Right, "Bild_2"}, std::pair{Qt::Key_Right, "Bild_3"},
        std::pair{Qt::Key_Left, "Bild_2"}, std::pair{Qt::Key_Left, "Bild_1"}, std::pair{Qt::Key_Left, "Bild_0"}}) {
    taste(key);
    EXPECT_EQ(fokus(), Finde<QPushButton>(QString::fromLatin1(ziel))) << ziel;
  }
  taste(Qt::Key_Space);  // Katze: wrong
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Falsch"))->palette().color(QPalette::WindowText), QColor(Qt::black));
  ASSERT_TRUE(QTest::qWaitFor([this] { return p.sound.gespielt.size() == 2; }, 3000));
  EXPECT_EQ(fokus(), Finde<QPushButton>(QStringLiteral("Bild_0")));
  taste(Qt::Key_Right);
  taste(Qt::Key_Return);  // Hund
  // "False" although Return chose the right picture: the Space on Katze had already spent the
  // first try.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Logzeile() == QStringLiteral("False"); }, 3000));
}

}  // namespace
