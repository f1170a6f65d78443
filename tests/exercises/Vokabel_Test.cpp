// The vocabulary kinds: reading their task texts, the picture and sound
// references with their safety rule, and what only these screens do.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "support/Log_Mitschnitt.h"
#include "support/Runner_Testlauf.h"
#include "support/Test_Ordner.h"

namespace {

// Builds a list from UTF-8 literals, so that umlauts survive and the expected lists below stay
// short.
const QStringList L(std::initializer_list<const char*> teile) {
  QStringList liste;
  for (const char* t : teile) liste << QString::fromUtf8(t);
  return liste;
}

struct Pfadfall {
  const char* bildpfad;
  const char* sound;
  const char* wort;
};

class Pfade : public ::testing::TestWithParam<Pfadfall> {};

// Both values are derived from the picture path alone; no file has to exist for them.
TEST_P(Pfade, SoundverweisUndBildwort) {
  const Pfadfall& f = GetParam();
  EXPECT_EQ(Soundverweis(QString::fromUtf8(f.bildpfad)), QString::fromUtf8(f.sound));
  EXPECT_EQ(Bildwort(QString::fromUtf8(f.bildpfad)), QString::fromUtf8(f.wort));
}

// The first "_" in the path separates number and word. "set1.bilder/17_Hund.png" gives the number
// part "set1.bilder/17", hence "set1.sound/17.mp3", and the word "Hund". A second "_" ends the
// word, so "3_Maus_klein.gif" yields "Maus".
INSTANTIATE_TEST_SUITE_P(Vokabel, Pfade,
                         ::testing::Values(Pfadfall{"set1.bilder/17_Hund.png", "set1.sound/17.mp3", "Hund"},
                                           Pfadfall{"set1.bilder/3_Maus_klein.gif", "set1.sound/3.mp3", "Maus"},
                                           // a folder with "_" cuts the reference there (not supported)
                                           Pfadfall{"set_1.bilder/4_Igel.png", "set.mp3", "1"}));

struct Sicherheitsfall {
  const char* verweis;
  // Says where the reference leads, not whether the file exists: a missing file inside the folder
  // is still true.
  bool sicher;
};

class Sicherheit : public ::testing::TestWithParam<Sicherheitsfall> {
protected:
  // A member, so each case has its folder before the body runs and the relative paths below start
  // from there.
  Test_Ordner ordner;
};

TEST_P(Sicherheit, AbsoluteUndHinausfuehrendeVerweiseGeltenAlsFehlend) {
  QDir().mkdir(QStringLiteral("set1.bilder"));
  Datei_Schreiben(QStringLiteral("set1.bilder/17_Hund.png"), "x");
  // This file really exists outside the folder. A reference to it that counts as missing is
  // therefore refused by the rule and not for want of a file.
  Datei_Schreiben(QStringLiteral("../draussen_Hund.png"), "x");
  // A link inside the picture folder that points to the parent. A path through it has no ".." and
  // looks harmless as text, so the rule has to follow links to see where it ends.
  QFile::link(QDir(QStringLiteral("..")).absolutePath(), QStringLiteral("set1.bilder/oben"));
  const QString verweis = QString::fromUtf8(GetParam().verweis);
  EXPECT_EQ(Verweis_Sicher(verweis), GetParam().sicher) << GetParam().verweis;
  // An unsafe reference is treated just like a missing file: it is reported as not there and
  // replaced by an empty text, so callers need no branch of their own.
  if (!GetParam().sicher) {
    EXPECT_FALSE(Verweis_Vorhanden(verweis));
    EXPECT_EQ(Verweis_Falls_Vorhanden(verweis), QString());
  }
  // It lies outside the test folder, so it is removed here by hand.
  QFile::remove(QStringLiteral("../draussen_Hund.png"));
}

// The ".." alone is no reason to refuse: "set1.bilder/../set1.bilder/17_Hund.png" ends inside
// again and is allowed. What counts is the place the whole path leads to. An empty reference is
// refused too.
INSTANTIATE_TEST_SUITE_P(Vokabel, Sicherheit,
                         ::testing::Values(Sicherheitsfall{"set1.bilder/17_Hund.png", true},
                                           Sicherheitsfall{"set1.bilder/../set1.bilder/17_Hund.png", true},
                                           Sicherheitsfall{"set1.bilder/fehlt_Hund.png", true},  // missing, but inside
                                           Sicherheitsfall{"../draussen_Hund.png", false},
                                           Sicherheitsfall{"set1.bilder/../../draussen_Hund.png", false},
                                           Sicherheitsfall{"/etc/passwd", false},
                                           Sicherheitsfall{"set1.bilder/oben/draussen_Hund.png", false},  // a link out
                                           Sicherheitsfall{"", false}));

// A gap mark after the picture changes nothing, and neither does text behind "#le#". The word
// loses its outer blanks: "  Hund " becomes "Hund".
TEST(Vokabel_Lesen, Ansehuebung) {
  for (const char* text : {"#ba#set1.bilder/17_Hund.png#be#", "#ba#set1.bilder/17_Hund.png#be##i#"})
    EXPECT_EQ(Ansehuebung_Lesen(QString::fromUtf8(text), QStringLiteral("#la#  Hund #le# egal")),
              (Ansehuebung_Teile{QStringLiteral("set1.bilder/17_Hund.png"), QStringLiteral("Hund")}));
}

// Text around the block, here "x" and "y", and the blank before the sound mark are ignored. The
// five words keep the order of the text.
TEST(Vokabel_Lesen, HoeruebungMitFuenfBildwoertern) {
  const Hoeruebung_Teile teile =
      Hoeruebung_Lesen(QStringLiteral("x#zoa# #zo-ba#set1.sound/17.mp3#zo-be##zo-oa#Hund#zo-oe##zo-oa#Katze#zo-oe#"
                                      "#zo-oa#Maus#zo-oe##zo-oa#Igel#zo-oe##zo-oa#Kuh#zo-oe##zoe#y"),
                       QStringLiteral("#la#Hund#le#"));
  EXPECT_EQ(teile.Soundverweis, QStringLiteral("set1.sound/17.mp3"));
  EXPECT_EQ(teile.Bildwoerter, L({"Hund", "Katze", "Maus", "Igel", "Kuh"}));
  EXPECT_EQ(teile.Loesung, QStringLiteral("Hund"));
  // The way back from sound to picture: the folder "set1.sound" leads to "set1.bilder".
  EXPECT_EQ(Hoeruebung_Bildordner(teile.Soundverweis), QStringLiteral("set1.bilder"));
  const QStringList listing = L({"1_Hundehuette.png", "2_Hund.png", "3_Hund.gif"});
  // The word has to match in full, so "1_Hundehuette.png" is passed over although it starts with
  // "Hund". Of the two fitting files the first one in the listing wins, whatever its suffix.
  EXPECT_EQ(Hoeruebung_Bild_Finden(listing, QStringLiteral("Hund")), QStringLiteral("2_Hund.png"));
  EXPECT_EQ(Hoeruebung_Bild_Finden(listing, QStringLiteral("Katze")), std::nullopt);
}

struct Zuordnungsfall {
  const char* text;
  const char* vor;
  // Starts with an empty entry, the state before the user has chosen anything; the real options
  // follow in text order.
  QStringList optionen;
  const char* nach;
};

class Vokabelzuordnung : public ::testing::TestWithParam<Zuordnungsfall> {};

TEST_P(Vokabelzuordnung, Lesen) {
  const Zuordnungsfall& f = GetParam();
  const Vokabelzuordnung_Teile teile =
      Vokabelzuordnung_Lesen(QString::fromUtf8(f.text), QStringLiteral("#la# der #le#"));
  EXPECT_EQ(teile.Bildpfad, QStringLiteral("b.bilder/1_Hund.png"));
  EXPECT_EQ(teile.Aufgabe.Text_Vor, QString::fromUtf8(f.vor));
  EXPECT_EQ(teile.Aufgabe.Zuordnungen, f.optionen);
  EXPECT_EQ(teile.Aufgabe.Text_Nach, QString::fromUtf8(f.nach));
  EXPECT_EQ(teile.Aufgabe.Loesung, QStringLiteral("der"));
}

// In the first case the text behind "#zoe#" goes in with two blanks in front and one behind and
// comes out as " Hund.", with one in front and none behind.
INSTANTIATE_TEST_SUITE_P(
    Vokabel, Vokabelzuordnung,
    ::testing::Values(
        // blanks between the options make no extra option; leading blanks go, trailing stay
        Zuordnungsfall{"  Das ist #zoa##zo-ba#b.bilder/1_Hund.png#zo-be# #zo-oa# der #zo-oe#  #zo-oa#die#zo-oe# "
                       "#zoe#  Hund. ",
                       "Das ist ", L({"", "der ", "die"}), " Hund."},
        // hints become a blank; without "#zoe#" there is no after-text
        Zuordnungsfall{"#ha#(x)#he##zoa##zo-ba#b.bilder/1_Hund.png#zo-be##zo-oa#das#zo-oe#", "(x) ", L({"", "das"}),
                       ""}));

// A syllable keeps its trailing blank, as "le " shows, while solution and punctuation are trimmed.
// What follows "#le#" becomes the punctuation, here " . " to ".".
TEST(Vokabel_Lesen, SilbenMitBlankUndSatzzeichen) {
  const auto teile = Silbenuebung_Lesen(QStringLiteral("#kl-ba#b.bilder/1_Tisch.png#kl-be##kla#le #kle##kla#Ka#kle#"
                                                       "#kla#pult#kle#"),
                                        QStringLiteral("#la# Kapult #le# . "));
  // The result is an optional; without this stop the lines below would read an empty one.
  ASSERT_TRUE(teile);
  EXPECT_EQ(teile->Bildpfad, QStringLiteral("b.bilder/1_Tisch.png"));
  EXPECT_EQ(teile->Silben, L({"le ", "Ka", "pult"}));
  EXPECT_EQ(teile->Loesung, QStringLiteral("Kapult"));
  EXPECT_EQ(teile->Satzzeichen, QStringLiteral("."));
  // A blank at the end of a syllable would be invisible on a button, so it is shown as "_". Only
  // the caption changes, not the syllable itself.
  EXPECT_EQ(Silbe_Beschriften(teile->Silben[0]), QStringLiteral("le_"));
  // The syllables have 2 + 2 + 4 = 8 letters, yet 14 is expected: the length includes extra room
  // and is no plain letter count.
  EXPECT_EQ(Silben_Laenge(L({"Ka", "ta", "pult"})), 14);
}

// Each line breaks one requirement: a syllable task needs its picture, at least one marked
// syllable and a marked solution; a fill-in task needs the picture at the very start and a marked
// solution. The readers then return nothing at all instead of a half-filled result.
TEST(Vokabel_Lesen, FehlerhafteSilbenUndEinsetzaufgaben) {
  EXPECT_FALSE(Silbenuebung_Lesen(QStringLiteral("#kla#Ka#kle#"), QStringLiteral("#la#Ka#le#")));
  EXPECT_FALSE(Silbenuebung_Lesen(QStringLiteral("#kl-ba#b#kl-be#Ka"), QStringLiteral("#la#Ka#le#")));
  EXPECT_FALSE(Silbenuebung_Lesen(QStringLiteral("#kl-ba#b#kl-be##kla#Ka#kle#"), QStringLiteral("Ka")));
  EXPECT_FALSE(Vokabeleinsetz_Lesen(QStringLiteral("b.bilder/1_Hund.png Das #i#"), QStringLiteral("#la#a#le#")));
  EXPECT_FALSE(Vokabeleinsetz_Lesen(QStringLiteral("Das #i##ba#b#be#"), QStringLiteral("#la#a#le#")));
  EXPECT_FALSE(Vokabeleinsetz_Lesen(QStringLiteral("#ba#b#be#Das #i#"), QStringLiteral("a")));
}

TEST(Vokabel_Lesen, Einsetzuebung) {
  const auto teile = Vokabeleinsetz_Lesen(QStringLiteral("#ba#b.bilder/1_Hund.png#be# Das ist #ha#(x)#he#ein #i# . "),
                                          QStringLiteral("#la# Hund| Hunde #le#"));
  ASSERT_TRUE(teile);
  EXPECT_EQ(teile->Bildpfad, QStringLiteral("b.bilder/1_Hund.png"));
  // The opening hint mark turns into a blank and the closing one vanishes, so "ist #ha#(x)#he#ein"
  // becomes "ist  (x)ein" with two blanks. The blank at the start of the text stays.
  EXPECT_EQ(teile->Aufgabe.Text_Vor, QStringLiteral(" Das ist  (x)ein "));
  EXPECT_EQ(teile->Aufgabe.Text_Nach, QStringLiteral(" . "));
  // The solution is trimmed as a whole and then split at "|". The first variant loses its leading
  // blank that way, while the one inside, before "Hunde", remains.
  EXPECT_EQ(teile->Aufgabe.Loesung, L({"Hund", " Hunde"}));
  EXPECT_FALSE(teile->Aufgabe.Zwei_Luecken());
  // A missing gap is no error for the reader: the whole text goes before the gap and the part
  // after it is empty.
  const auto ohne_luecke =
      Vokabeleinsetz_Lesen(QStringLiteral("#ba#b.bilder/1_Hund.png#be#Das ist"), QStringLiteral("#la#x#le#"));
  ASSERT_TRUE(ohne_luecke);
  EXPECT_EQ(ohne_luecke->Aufgabe.Text_Vor, QStringLiteral("Das ist"));
  EXPECT_EQ(ohne_luecke->Aufgabe.Text_Nach, QString());
}

// Neither case nor a blank at the end counts, since a last syllable may bring one along. The order
// does count: the same letters as "pultKata" are wrong, and so is an empty answer.
TEST(Vokabel_Pruefen, SilbenOhneGrossUndKleinschreibung) {
  EXPECT_TRUE(Silbenuebung_Pruefen(QStringLiteral("Katapult"), QStringLiteral("katapult ")));
  EXPECT_FALSE(Silbenuebung_Pruefen(QStringLiteral("Katapult"), QString()));
  EXPECT_FALSE(Silbenuebung_Pruefen(QStringLiteral("Katapult"), QStringLiteral("pultKata")));
}

// --- Screens -------------------------------------------------------------

class Vokabelbildschirm : public Runner_Testlauf {
protected:
  // Writes a small but valid picture and creates its folder if needed. The path may also lead out
  // of the test folder; a test that does so has to delete the file itself.
  void Bild(const QString& pfad) {
    QDir().mkpath(QFileInfo(pfad).path());
    QImage bild(7, 5, QImage::Format_RGB32);
    bild.fill(Qt::yellow);
    ASSERT_TRUE(bild.save(pfad, "PNG"));
  }
  // Creates no files, so each test decides which picture or sound is there when the run starts.
  void Starten(const char* art, const QString& text, const QString& loesung) {
    const qint64 blatt = t.Blatt(1, QString::fromUtf8(art));
    aufgabe = t.Aufgabe(blatt, 1, 3, {}, text, loesung);
    Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  }
};

// The viewing kind has nothing to enter or check: it shows picture and word, plays the sound and
// is done with "Weiter".
TEST_F(Vokabelbildschirm, AnsehuebungZeigtBildUndWortUndBuchtRichtig) {
  Bild(QStringLiteral("set1.bilder/17_Hund.png"));
  QDir().mkdir(QStringLiteral("set1.sound"));
  Datei_Schreiben(QStringLiteral("set1.sound/17.mp3"), "ID3");
  Starten("Vokabel-Ansehübung", QStringLiteral("#ba#set1.bilder/17_Hund.png#be#"), QStringLiteral("#la# Hund #le#"));
  ASSERT_NE(Finde<QLabel>(QStringLiteral("Bild")), nullptr);
  // The picture appears unscaled, in the 7 by 5 pixels Bild wrote.
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Bild"))->pixmap().size(), QSize(7, 5));
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Wort"))->text(), QStringLiteral("Hund"));
  // The word's inner space and the picture's indent hold once the screen is shown.
  flaeche->hauptflaeche.show();
  Ereignisse_Abarbeiten();
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Wort"))->contentsMargins(), QMargins(50, 20, 50, 20));
  EXPECT_EQ(Finde<QLabel>(QStringLiteral("Bild"))->contentsMargins(), QMargins(20, 0, 0, 0));
  // Played once without any click, since for this kind the sound belongs to the showing and not to
  // a check.
  EXPECT_EQ(p.sound.gespielt, QStringList{QStringLiteral("set1.sound/17.mp3")});
  EXPECT_EQ(QApplication::focusWidget(), Finde<QPushButton>(QStringLiteral("Weiter")));
  Return("Weiter");
  // "Weiter" is what books the task as right; the abort test below finds no row.
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 1  Richtig: 1  Fehler: 0  Rest: 0"));
  EXPECT_TRUE(Ergebnisbildschirm());
}

TEST_F(Vokabelbildschirm, AnsehuebungOhneSoundUndAbbruch) {
  Bild(QStringLiteral("set1.bilder/17_Hund.png"));
  Starten("Vokabel-Ansehübung", QStringLiteral("#ba#set1.bilder/17_Hund.png#be#"), QStringLiteral("#la#Hund#le#"));
  // Without a sound file the button is still there but silent, and the user sees no error.
  Klicken("Anhoeren");
  EXPECT_TRUE(p.sound.gespielt.isEmpty());
  EXPECT_TRUE(p.dialoge.entnehmen().empty());
  Klicken("Abbrechen");
  // An abort of the viewing kind counts as one before the check, so nothing is booked.
  EXPECT_TRUE(lauf->Status_AufgabeAbbrechen);
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));
}

struct Bildfehlerfall {
  const char* art;
  const char* text;  // %1 is the picture path
  // Put into the task text and also expected in the error message, letter for letter.
  const char* bild;
};

class Bildfehler : public Vokabelbildschirm, public ::testing::WithParamInterface<Bildfehlerfall> {};

// Three different causes have to end alike: no file, a file that is no image, and an image outside
// the folder. Each gives one warning and a request to end the program, never a screen without its
// picture.
TEST_P(Bildfehler, FehlendesUnlesbaresOderUnsicheresBildEndetGeordnet) {
  const Bildfehlerfall& f = GetParam();
  // The name ends in ".png" but the content is text, so the file is found and only decoding it
  // fails.
  Datei_Schreiben(QStringLiteral("kaputt_Hund.png"), "kein Bild");
  Bild(QStringLiteral("../oben_Hund.png"));  // readable, but outside
  const QString bild = QString::fromUtf8(f.bild);
  Starten(f.art, QString::fromUtf8(f.text).arg(bild), QStringLiteral("#la#Hund#le#"));
  // The message gives the whole reference as stored in the task, not just the file name.
  EXPECT_EQ(p.dialoge.entnehmen(), (std::vector<Dialogeintrag>{{Dialogart::Warnung, QStringLiteral("Fehler"),
                                                                QStringLiteral("Bildfile fehlt: ") + bild}}));
  EXPECT_TRUE(p.ende.angefordert());
  // Lies outside the test folder and would otherwise be left behind.
  QFile::remove(QStringLiteral("../oben_Hund.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Vokabel, Bildfehler,
    ::testing::Values(Bildfehlerfall{"Vokabel-Ansehübung", "#ba#%1#be#", "set1.bilder/17_Hund.png"},
                      Bildfehlerfall{"Vokabel-Ansehübung", "#ba#%1#be#", "kaputt_Hund.png"},
                      Bildfehlerfall{"Vokabel-Ansehübung", "#ba#%1#be#", "../oben_Hund.png"},
                      Bildfehlerfall{"Vokabel-Zuordnungsübung", "#zoa##zo-ba#%1#zo-be##zo-oa#a#zo-oe##zoe#",
                                     "set1.bilder/17_Hund.png"},
                      Bildfehlerfall{"Vokabel-Artikelübung", "#zoa##zo-ba#%1#zo-be##zo-oa#a#zo-oe##zoe#",
                                     "../oben_Hund.png"},
                      Bildfehlerfall{"Vokabel-Silbenübung", "#kl-ba#%1#kl-be##kla#Hu#kle#", "/etc/x_Hund.png"},
                      Bildfehlerfall{"Vokabel-Einsetzübung", "#ba#%1#be#Ein #i#", "set1.bilder/17_Hund.png"}));

// A task that cannot be read would come back after its wrong booking without
// end: it is booked wrong once, leaves the run, and the other tasks go on to
// the result.
TEST_F(Vokabelbildschirm, FehlerhafteAufgabeWirdEinmalFalschGebuchtUndDerLaufGehtWeiter) {
  // Neither text has a picture mark, so the syllable reader returns nothing for both.
  const QStringList texte = {QStringLiteral("#kla#Hu#kle##kla#nd#kle#"), QStringLiteral("#kla#Ka#kle#")};
  const qint64 blatt = t.Blatt(1, QStringLiteral("Vokabel-Silbenübung"));
  aufgabe = t.Aufgabe(blatt, 1, 3, {}, texte[0], QStringLiteral("#la#Hund#le#"));
  const qint64 zweite = t.Aufgabe(blatt, 2, 3, {}, texte[1], QStringLiteral("#la#Katze#le#"));
  Lauf_Starten(blatt, Grammatikrunner_Registrieren);
  std::vector<Dialogeintrag> dialoge = p.dialoge.entnehmen();
  // The sorting makes the test independent of the order in which the run takes the two tasks. By
  // text, "#kla#Hu" comes before "#kla#Ka", which matches texte[0] and texte[1].
  std::sort(dialoge.begin(), dialoge.end(), [](const auto& a, const auto& b) { return a.text < b.text; });
  EXPECT_EQ(dialoge,
            (std::vector<Dialogeintrag>{
                {Dialogart::Fehler, QStringLiteral("Fehler"), QStringLiteral("Fehlerhafte Aufgabe: ") + texte[0]},
                {Dialogart::Fehler, QStringLiteral("Fehler"), QStringLiteral("Fehlerhafte Aufgabe: ") + texte[1]}}));
  EXPECT_FALSE(p.ende.angefordert());
  EXPECT_EQ(Logzeile(), QStringLiteral("False"));
  // Joins the rows to one text, such as "1:False,2:False", so that a missing task and a doubled
  // one both show up. The smaller row id comes first, hence min and max.
  EXPECT_EQ(
      Wert(db->con(),
           "SELECT group_concat(z) FROM (SELECT Rowid_A || ':' || Inhalt AS z FROM LogAufgaben ORDER BY Rowid_A)"),
      QStringLiteral("%1:False,%2:False").arg(std::min(aufgabe, zweite)).arg(std::max(aufgabe, zweite)));
  // The rest is 0 although no task was right. A wrong answer would keep its task in the rest; an
  // unreadable task leaves it.
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 2  Richtig: 0  Fehler: 2  Rest: 0"));
  // The run came to its regular end, so it must not look as if the user had aborted it.
  EXPECT_FALSE(lauf->Status_AufgabeAbbrechen);
  EXPECT_TRUE(Ergebnisbildschirm());
}

TEST_F(Vokabelbildschirm, SilbenLoeschenUndBlankImKnopf) {
  Bild(QStringLiteral("set1.bilder/5_Kamel.png"));
  QDir().mkdir(QStringLiteral("set1.sound"));
  Datei_Schreiben(QStringLiteral("set1.sound/5.mp3"), "ID3");
  Starten("Vokabel-Silbenübung", QStringLiteral("#kl-ba#set1.bilder/5_Kamel.png#kl-be##kla#Ka#kle##kla#mel #kle#"),
          QStringLiteral("#la#kamel#le#"));
  auto* feld = Finde<QLineEdit>(QStringLiteral("Loesungsfeld"));
  ASSERT_NE(feld, nullptr);
  // The caption shows the trailing blank as "_", while the answer field below receives a real
  // blank: "mel Ka".
  EXPECT_EQ(Finde<QPushButton>(QStringLiteral("Silbe_1"))->text(), QStringLiteral("mel_"));
  EXPECT_EQ(QApplication::focusWidget(), Finde<QPushButton>(QStringLiteral("Silbe_0")));
  Klicken("Silbe_1");
  Klicken("Silbe_0");
  EXPECT_EQ(feld->text(), QStringLiteral("mel Ka"));
  // A syllable that has been used disappears, so it cannot be clicked twice.
  EXPECT_FALSE(Sichtbar("Silbe_0"));
  // Empties the field and brings back all syllables, so the task can be built anew from the start.
  Klicken("Loeschen");
  EXPECT_EQ(feld->text(), QString());
  EXPECT_TRUE(Sichtbar("Silbe_0"));
  EXPECT_TRUE(Sichtbar("Silbe_1"));
  Klicken("Silbe_0");
  Klicken("Silbe_1");
  Klicken("Pruefen");
  // The field holds "Kamel " with a capital and a trailing blank, the solution is "kamel"; it
  // counts as right all the same.
  EXPECT_EQ(Logzeile(), QStringLiteral("True"));
  EXPECT_EQ(p.sound.gespielt, QStringList{QStringLiteral("set1.sound/5.mp3")});
}

TEST_F(Vokabelbildschirm, StartzeileDerArt) {
  // Only the fill-in kind names itself in its start line; the assignment kind uses the general
  // wording.
  for (const auto& [art, zeile] : {std::pair{"Vokabel-Einsetzübung", "Aufgabe abfragen (Vokabel-Einsetzübung) - Start"},
                                   std::pair{"Vokabel-Zuordnungsübung", "Aufgabe abfragen - Start"}}) {
    Bild(QStringLiteral("set1.bilder/17_Hund.png"));
    // Has to exist before Starten, because the line is written while the run starts.
    Log_Mitschnitt mitschnitt;
    Starten(art,
            QString::fromUtf8(art) == QStringLiteral("Vokabel-Einsetzübung")
                ? QStringLiteral("#ba#set1.bilder/17_Hund.png#be#Ein #i#")
                : QStringLiteral("#zoa##zo-ba#set1.bilder/17_Hund.png#zo-be##zo-oa#a#zo-oe##zoe#"),
            QStringLiteral("#la#Hund#le#"));
    EXPECT_TRUE(mitschnitt.Zeilen().contains(QString::fromUtf8(zeile))) << art;
    // Run, screen and database are given up in this order, the run before the things it works
    // with, so that the next round starts with nothing left over.
    lauf.reset();
    flaeche.reset();
    db.reset();
  }
}

TEST_F(Vokabelbildschirm, ArtikelUndZuordnungUnterscheidenSichNurImAntwortlabel) {
  for (const auto& [art, ueberschrift] : {std::pair{"Vokabel-Zuordnungsübung", "Antwort:"},
                                          std::pair{"Vokabel-Artikelübung", "Wähle den passenden Artikel aus:"}}) {
    Bild(QStringLiteral("set1.bilder/17_Hund.png"));
    Starten(art, QStringLiteral("#zoa##zo-ba#set1.bilder/17_Hund.png#zo-be##zo-oa#der#zo-oe##zoe#"),
            QStringLiteral("#la#der#le#"));
    QStringList labels;
    // Collects every label of the workspace, so the test does not depend on object names or on the
    // position of the heading.
    for (QLabel* l : flaeche->frame->findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8(ueberschrift))) << art;
    EXPECT_FALSE(labels.contains(QStringLiteral("Deine Aufgabe:"))) << art;
    EXPECT_NE(Finde<QLabel>(QStringLiteral("Bild")), nullptr);
    lauf.reset();
    flaeche.reset();
    db.reset();
  }
}

// "Übersetzen" of the kinds without a statement: the listening kind
// translates the word, the syllable kind its instruction, the viewing kind
// has none.
struct Uebersetzungsfall {
  const char* art;
  const char* text;
  // The text expected to reach the translator, which need not occur in the task text: the syllable
  // kind sends its fixed instruction.
  const char* gesendet;  // nullptr: no button
};

class Vokabeluebersetzung : public Vokabelbildschirm, public ::testing::WithParamInterface<Uebersetzungsfall> {};

TEST_P(Vokabeluebersetzung, UebersetztDenTextDerArt) {
  const Uebersetzungsfall& f = GetParam();
  // The listening kind looks for a picture for each of its four words. The other two kinds need
  // only the first of them.
  for (const char* datei :
       {"set1.bilder/1_Hund.png", "set1.bilder/2_Katze.png", "set1.bilder/3_Maus.png", "set1.bilder/4_Igel.png"})
    Bild(QString::fromUtf8(datei));
  Starten(f.art, QString::fromUtf8(f.text), QStringLiteral("#la#Hund#le#"));
  QPushButton* knopf = Finde<QPushButton>(QStringLiteral("Uebersetzen"));
  // For the viewing kind the absence of the button is the whole test.
  if (!f.gesendet) {
    EXPECT_EQ(knopf, nullptr);
    return;
  }
  ASSERT_NE(knopf, nullptr);
  EXPECT_EQ(knopf->text(), QStringLiteral("Übersetzen"));
  // The button takes no keyboard focus, so the user's place in the exercise is kept.
  EXPECT_EQ(knopf->focusPolicy(), Qt::NoFocus);
  // The reply is laid down before the click, since the translator here only returns what it was
  // given.
  p.uebersetzer.antworten = {QStringLiteral("translated")};
  Klicken("Uebersetzen");
  Ereignisse_Abarbeiten();
  // Stops the test if nothing was sent, as the next line reads the first request. The request
  // consists of the text, the source language and the target language.
  ASSERT_EQ(p.uebersetzer.anfragen.size(), 1u);
  EXPECT_EQ(p.uebersetzer.anfragen[0], (QStringList{QString::fromUtf8(f.gesendet), "de", "en"}));
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, "Übersetzung der Aufgabenstellung:", "translated"}}));
  // Asking for a translation is no answer: nothing is booked.
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));
}

// In the listening case "Hund" is the second option, so sending it shows that the solution is
// translated and not simply the first word.
INSTANTIATE_TEST_SUITE_P(
    Vokabel, Vokabeluebersetzung,
    ::testing::Values(Uebersetzungsfall{"Vokabel-Hörübung",
                                        "#zoa##zo-ba#set1.sound/1.mp3#zo-be##zo-oa#Katze#zo-oe##zo-oa#Hund#zo-oe#"
                                        "#zo-oa#Maus#zo-oe##zo-oa#Igel#zo-oe##zoe#",
                                        "Hund"},
                      Uebersetzungsfall{"Vokabel-Silbenübung",
                                        "#kl-ba#set1.bilder/1_Hund.png#kl-be##kla#nd#kle##kla#Hu#kle#",
                                        "Ordne die Silben des angezeigten Worts in der richtigen Reihenfolge:"},
                      Uebersetzungsfall{"Vokabel-Ansehübung", "#ba#set1.bilder/1_Hund.png#be#", nullptr}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
