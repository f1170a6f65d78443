/*
 * Exercises the narrow interfaces between the program and its surroundings: clock, browser, sound,
 * installation settings and log file. Where a Test_Plattform is created, the free functions called
 * afterwards act on it without receiving it as an argument, so it has to exist first; its members
 * then show what was played, opened, reported or ended. Tests that work with files create a
 * Test_Ordner before using relative paths.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/Installationseinstellungen.h"
#include "platform/Protokoll.h"
#include "platform/Sound.h"
#include "platform/Uhr.h"
#include "platform/Webbrowser.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

TEST(Uhr, JetztIstLokaleZeitMitSekunden) {
  Test_Plattform p;
  // Single-digit hour and second show the zero padding: 9:00:05 has to come out as 09:00:05.
  p.uhr.setzen(QDateTime(QDate(2024, 12, 11), QTime(9, 0, 5)));
  EXPECT_EQ(jetzt(), QStringLiteral("2024-12-11 09:00:05"));
}

TEST(Webbrowser, OeffnetNurHttpUndHttps) {
  const std::vector<std::pair<const char*, bool>> faelle = {
      {"https://www.zendrabel.de/hilfe/verben.html", true},
      {"http://schule.example/aufgaben?x=1", true},
      {"HTTPS://SCHULE.EXAMPLE/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://schule.example/", false},
      {"www.zendrabel.de", false},
      {"http://", false},
      {"", false},
  };
  for (const auto& [adresse, oeffnen] : faelle) {
    Test_Plattform p;
    EXPECT_EQ(Webseite_Oeffnen(QString::fromLatin1(adresse)), oeffnen) << adresse;
    // The count must agree with the return value, so a refused address may not reach the browser.
    // The platform is new for each address, which keeps the count at 0 or 1.
    EXPECT_EQ(p.browser.geoeffnet.size(), oeffnen ? 1u : 0u) << adresse;
  }
}

TEST(Sound_Spielen, LeererTextTutNichts) {
  Test_Plattform p;
  Sound_Spielen(QString());
  EXPECT_TRUE(p.sound.gespielt.isEmpty());
  EXPECT_FALSE(p.ende.angefordert());
}

TEST(Sound_Spielen, FehlenderOrdnerOderDateiMeldenUndBeendenGeordnet) {
  struct Fall {
    const char* argument;
    bool ordner_anlegen;
    const char* meldung;
  };
  // The third case names an existing folder with no file after the slash. A check for mere
  // existence of the path would accept it; expected is the message with an empty file name.
  for (const Fall& f :
       {Fall{"x.sound/3-1.mp3", false, "Soundfile fehlt: 3-1.mp3"},
        Fall{"x.sound/3-1.mp3", true, "Soundfile fehlt: 3-1.mp3"}, Fall{"x.sound/", true, "Soundfile fehlt: "}}) {
    Test_Ordner ordner;
    Test_Plattform p;
    if (f.ordner_anlegen) QDir().mkdir(QStringLiteral("x.sound"));
    Sound_Spielen(QString::fromLatin1(f.argument));
    EXPECT_TRUE(p.sound.gespielt.isEmpty());
    // Comparing the whole list also rejects a second dialog for the same failure.
    EXPECT_EQ(p.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{{Dialogart::Warnung, "Fehler", QString::fromUtf8(f.meldung)}}))
        << f.argument;
    EXPECT_EQ(p.ende.art, Test_Programmende::Art::geordnet) << f.argument;
  }
}

TEST(Sound_Spielen, SpieltVorhandeneDateiUndMeldetSpaetereFehler) {
  Test_Ordner ordner;
  Test_Plattform p;
  QDir().mkdir(QStringLiteral("x.sound"));
  Datei_Schreiben(QStringLiteral("x.sound/3-1.mp3"), "ID3");
  // Only folder and file name count; the further segment "/rest" is cut off before playing.
  Sound_Spielen(QStringLiteral("x.sound/3-1.mp3/rest"));
  // Stops the test on failure, because the error callback invoked below belongs to this playback.
  ASSERT_EQ(p.sound.gespielt, QStringList{QStringLiteral("x.sound/3-1.mp3")});
  EXPECT_FALSE(p.ende.angefordert());
  // Playback fails later, asynchronously.
  p.sound.letzter_fehler();
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Warnung, "Fehler", "Soundfile fehlt: 3-1.mp3"}}));
  EXPECT_EQ(p.ende.art, Test_Programmende::Art::geordnet);
}

TEST(Installationseinstellungen, LiestWerteUndBehaeltSonstDieStandardwerte) {
  Test_Ordner ordner;
  // "\\n" writes a backslash and an n, so Infotext stays on one line of the file and the reader
  // turns the pair into a line break. A plain "\n" here would end the entry.
  Datei_Schreiben(
      QStringLiteral("installation.ini"),
      "[Installation]\nHilfeseite = https://hilfe.example/zendrabel\nUebersetzung_Dienst = "
      "http://127.0.0.1:5000\nUpload_Standardtoken = geheim-0\nInfotext = Autor: A. B.\\n\\n(c) "
      "2024\nUpdate_Karteikasten_Loeschen = 15104, 77 x 9\n[Schulcodes]\nGYM7 = geheim-1\nRS2 = geheim-2\n");
  const auto e = Installationseinstellungen::Laden(QStringLiteral("installation.ini"));
  // The file has no slash at the end; one is added, so that Downloadbereich can append "download/"
  // directly.
  EXPECT_EQ(e.Hilfeseite, QStringLiteral("https://hilfe.example/zendrabel/"));
  EXPECT_EQ(e.Downloadbereich(), QStringLiteral("https://hilfe.example/zendrabel/download/"));
  EXPECT_EQ(e.Uebersetzung_Dienst, QStringLiteral("http://127.0.0.1:5000"));
  // School codes are kept in lower case, as the pupil's code is looked up.
  EXPECT_EQ(e.Schulcodes.value(QStringLiteral("rs2")), QStringLiteral("geheim-2"));
  EXPECT_EQ(e.Schulcodes.keys(), (QStringList{QStringLiteral("gym7"), QStringLiteral("rs2")}));
  EXPECT_TRUE(e.Upload_Server.isEmpty());
  EXPECT_EQ(e.Upload_Standardtoken, QStringLiteral("geheim-0"));
  EXPECT_EQ(e.Infotext, QStringLiteral("Autor: A. B.\n\n(c) 2024"));
  // "15104, 77 x 9" yields three numbers: the x is skipped without ending the list, and 77 and 9
  // need no comma between them.
  EXPECT_EQ(e.Update_Karteikasten_Loeschen, QList<qint64>({15104, 77, 9}));

  // A file that does not exist is no error but gives the defaults, among them a deletion list that
  // is not empty.
  const auto fehlt = Installationseinstellungen::Laden(QStringLiteral("gibt-es-nicht.ini"));
  EXPECT_EQ(fehlt.Hilfeseite, Installationseinstellungen{}.Hilfeseite);
  EXPECT_TRUE(fehlt.Schulcodes.isEmpty());
  EXPECT_EQ(fehlt.Update_Karteikasten_Loeschen, QList<qint64>({15104}));
}

TEST(Protokoll, JederLaufBeginntMitLeererZeileUndProgrammstart) {
  Test_Ordner ordner;
  // Opens the same file twice; the second run must append, or the first run's lines would be lost.
  for (int lauf = 0; lauf < 2; ++lauf) {
    ASSERT_TRUE(Protokoll_Oeffnen(QStringLiteral("logging.log")));
    // The braces must arrive unchanged. Used as an spdlog format string, this text would have them
    // treated as a placeholder.
    Log(QStringLiteral("Aufgabenblatt bearbeiten - Start, Rowid_AB: 7 {}"));
  }
  // Releases the registry's loggers before the file is read. This also removes the default logger,
  // so a new one is set for tests that log later.
  spdlog::drop_all();
  spdlog::set_default_logger(spdlog::stdout_color_mt("test"));
  spdlog::set_level(spdlog::level::warn);
  const QStringList zeilen = QString::fromUtf8(Datei_Lesen(QStringLiteral("logging.log"))).split(QLatin1Char('\n'));
  ASSERT_EQ(zeilen.size(), 7);  // three lines per run and the final line break
  // The text group may be empty: the "empty" line that starts a run still carries its timestamp
  // and a space.
  const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} (.*)$"));
  const QStringList botschaften = {QString(), QStringLiteral("Programmstart ") + QString(51, QLatin1Char('-')),
                                   QStringLiteral("Aufgabenblatt bearbeiten - Start, Rowid_AB: 7 {}")};
  for (int i = 0; i < 6; ++i) {
    const auto treffer = form.match(zeilen[i]);
    ASSERT_TRUE(treffer.hasMatch()) << zeilen[i].toStdString();
    EXPECT_EQ(treffer.captured(1), botschaften[i % 3]);
  }
}

}  // namespace
