/*
 * Runs the whole diary export against a small database and checks what it leaves behind: the
 * returned message, the content of the diary folder, the members of the archive, the log lines and
 * the global glob_Uploadfilename. A test first fills tables and settings through t, then calls
 * Oeffnen(), then changes programmwerte() if it needs to, and only then exports. The fixture sets
 * the clock, which makes the archive name predictable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "diary/Zip_Lesen.h"
#include "diary/kern/Tagebuch_Export.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Log_Mitschnitt.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// Follows from the fixture: the Uploadkennung, the database name without ".db" and the clock set
// in the constructor. A change to one of them has to be made here as well.
const QString Archiv = QStringLiteral("Tagebuch_Abc.Xyz_004711_zendrabel-aufgaben_2024-12-11_140309.zip");
const QString Rest = QStringLiteral("_Abc.Xyz_004711_zendrabel-aufgaben.csv");

// A missing folder and an empty one both give an empty list. Hidden entries and folders are
// included, so an exact match shows that nothing else was left.
QStringList Im_Tagebuch() {
  return QDir(Tagebuchordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The export on a small set in the working directory, "now" at 14:03:09 on 11 December 2024.
class Tagebuch_Export_Test : public ::testing::Test {
protected:
  // Members are initialised in the order of their declaration, so t is built after unterordner has
  // changed the working directory, and its relative file name is resolved there.
  Tagebuch_Export_Test() : t(QStringLiteral("zendrabel-aufgaben.db")) {
    p.uhr.setzen(QDateTime(QDate(2024, 12, 11), QTime(14, 3, 9)));
    t.Einstellung(QStringLiteral("Uploadkennung"), QStringLiteral("Abc.Xyz_004711"));
  }
  // Kept out of the constructor so that a test can first fill the tables and change settings.
  void Oeffnen() {
    db = t.Oeffnen();
    programmwerte().Zendrabel_Version = QStringLiteral("3.7.21");
  }
  std::vector<Mitglied> Archivinhalt() { return Mitglieder(Tagebuchordner + QLatin1Char('/') + Archiv); }

  // The order of these members matters: they are destroyed in reverse, so db goes before t, and
  // ordner goes last, after everything that uses files in it.
  Test_Ordner ordner;
  // The working directory one level down, so that ".." is this test's own
  // folder and not the shared one where other tests write their files.
  struct Unterordner {
    Unterordner() {
      QDir().mkdir(QStringLiteral("arbeit"));
      QDir::setCurrent(QStringLiteral("arbeit"));
    }
  } unterordner;
  Test_Plattform p;
  Testdatenbank t;
  std::unique_ptr<Datenbank> db;
  Log_Mitschnitt log;
};

TEST_F(Tagebuch_Export_Test, VierDateienImArchivUndSonstNichts) {
  const qint64 sieben = t.Blatt(12, QStringLiteral("Einsetzübung"), std::nullopt, 7);
  const qint64 fuenf = t.Blatt(13, QStringLiteral("Einsetzübung"), std::nullopt, 5);
  // The comma and the quotes in the name force the Details file to quote the field and to double
  // the inner quotes.
  t.con().exec("UPDATE Aufgabenblaetter SET Aufgabenblattname = 'Verben, \"stark\" und schwach' WHERE Rowid_AB = " +
               std::to_string(sieben));
  // Box 1 with a time makes this a finished task, and it is the only one: the task below in box 2
  // is answered but not finished. It was done on 10 December and counts up to each day, so both
  // day rows end in 1.
  const qint64 a1 = t.Aufgabe(sieben, 1, 1, QStringLiteral("2024-12-10 09:00:00"));
  t.Aufgabe(sieben, 2, 3);  // never answered: not in the card-box file
  const qint64 a3 = t.Aufgabe(fuenf, 1, 2, QStringLiteral("2024-12-11 10:00:00"));
  // A result reads tasks, right, wrong and time. The two runs add up to the day row: 2 + 1 = 3
  // tasks, 1 + 1 = 2 right, 1 + 0 = 1 wrong, and 02:03 + 03:04 = 5:07.
  t.Laufeintrag(sieben, QStringLiteral("2024-12-11 10:00:00"), QStringLiteral("2-1-1-02:03"));
  t.Laufeintrag(fuenf, QStringLiteral("2024-12-11 11:30:00"), QStringLiteral("1-1-0-03:04"));
  Datei_Schreiben(QStringLiteral("uld.ini"), "bleibt");
  ASSERT_TRUE(QDir().mkpath(Tagebuchordner));
  Datei_Schreiben(Tagebuchordner + QStringLiteral("/Tagebuch_Abc.Xyz_004711_zendrabel-aufgaben_2024-12-10_100000.zip"),
                  "alt");
  Oeffnen();

  EXPECT_EQ(Tagebuch_Export(*db), QStringLiteral("Kein Fehler bei Export"));
  EXPECT_EQ(Im_Tagebuch(), QStringList{Archiv});
  EXPECT_EQ(programmwerte().glob_Uploadfilename, Archiv);
  const auto m = Archivinhalt();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].name, QStringLiteral("Tagebuch-Tage") + Rest);
  // The first run was at 10:00, now is later in the day: the day before is listed too.
  EXPECT_EQ(m[0].inhalt, "2024-12-11,3,2,1, 5:07,1\r\n2024-12-10,0,0,0, 0:00,1\r\n");
  EXPECT_EQ(m[1].name, QStringLiteral("Tagebuch-Details") + Rest);
  // Learning year 5 comes before 7, although its run was the later one. After the time of day
  // comes the sheet's number of tasks, 2 for the second row because the unanswered task counts
  // there.
  EXPECT_EQ(m[1].inhalt,
            "2024-12-11,13,5,Blatt 13,11:30:00,1,1,1,0,03:04\r\n"
            "2024-12-11,12,7,\"Verben, \"\"stark\"\" und schwach\",10:00:00,2,2,1,1,02:03\r\n");
  EXPECT_EQ(m[2].name, QStringLiteral("Tagebuch-Parameter") + Rest);
  // Unlike the card-box file, the total includes the task that was never answered: 2 + 1 = 3.
  EXPECT_EQ(m[2].inhalt, "Zendrabel-Version,3.7.21\r\nGesamtaufgabenzahl,3\r\n");
  EXPECT_EQ(m[3].name, QStringLiteral("Tagebuch-Karteikasten") + Rest);
  // Rowid_A and Rowid_KK (rows 1 and 3) of the answered card-box rows, in table order.
  EXPECT_EQ(m[3].inhalt, QStringLiteral("%1,1\r\n%2,3\r\n").arg(a1).arg(a3).toLatin1());
  EXPECT_EQ(Datei_Lesen(QStringLiteral("uld.ini")), "bleibt");

  const QStringList zeilen = log.Zeilen(QStringLiteral("Tagebuch Export"));
  // An ASSERT, because both entries are indexed right after it.
  ASSERT_EQ(zeilen.size(), 2);
  EXPECT_EQ(zeilen[0], QStringLiteral("Tagebuch Export: ") + Archiv);
  EXPECT_TRUE(zeilen[1].contains(QRegularExpression(QStringLiteral("^Tagebuch Export - Rechenzeit: \\d+\\.\\d+s$"))));
}

TEST_F(Tagebuch_Export_Test, LeeresLogGibtLeereDateien) {
  // One task and no run: it appears only in Gesamtaufgabenzahl, while the other three files are
  // empty but still present as members.
  t.Aufgabe(t.Blatt(1), 1);
  Oeffnen();
  EXPECT_EQ(Tagebuch_Export(*db), QStringLiteral("Kein Fehler bei Export"));
  const auto m = Archivinhalt();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].inhalt, "");
  EXPECT_EQ(m[1].inhalt, "");
  EXPECT_EQ(m[2].inhalt, "Zendrabel-Version,3.7.21\r\nGesamtaufgabenzahl,1\r\n");
  EXPECT_EQ(m[3].inhalt, "");
}

TEST_F(Tagebuch_Export_Test, OhneUploadkennungNurDerHinweis) {
  t.Einstellung(QStringLiteral("Uploadkennung"), QString());
  Oeffnen();
  // A marker value: the refused export must leave the name of the last archive as it was.
  programmwerte().glob_Uploadfilename = QStringLiteral("vorher.zip");
  EXPECT_EQ(Tagebuch_Export(*db), QStringLiteral("Fehler bei Export: Keine Uploadkonfiguration"));
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Information, "Keine Uploadkonfiguration eingerichtet",
                                         "Bitte zunächst Einstellungen für Export und Epload einrichten."}}));
  EXPECT_EQ(Im_Tagebuch(), QStringList());
  EXPECT_EQ(programmwerte().glob_Uploadfilename, QStringLiteral("vorher.zip"));
  // At shutdown: nothing shown, nothing to upload.
  EXPECT_FALSE(Tagebuch_Export_Still(*db));
}

TEST_F(Tagebuch_Export_Test, EinUnterordnerMeldetDenLoeschfehler) {
  ASSERT_TRUE(QDir().mkpath(Tagebuchordner + QStringLiteral("/Unterordner")));
  Oeffnen();
  for (int mal = 0; mal < 2; ++mal) {
    // The clock moves before each pass, so the name no longer fits Archiv and is taken from
    // glob_Uploadfilename. The second pass shows that the first archive is still cleared away
    // although the folder cannot be.
    p.uhr.vorstellen(1);
    EXPECT_EQ(Tagebuch_Export(*db), QStringLiteral("Fehler bei Export: Fehler beim Löschen alter Files"));
    EXPECT_EQ(Im_Tagebuch(), (QStringList{programmwerte().glob_Uploadfilename, QStringLiteral("Unterordner")}));
  }
}

TEST_F(Tagebuch_Export_Test, FremdeZeichenBleibenImOrdner) {
  t.Einstellung(QStringLiteral("Uploadkennung"), QStringLiteral("../../J\u00f6rg/x"));
  Oeffnen();
  programmwerte().config.db_filename = QStringLiteral("../zendrabel-aufgaben.db");
  EXPECT_EQ(Tagebuch_Export(*db), QStringLiteral("Kein Fehler bei Export"));
  const QString archiv = QStringLiteral("Tagebuch_.._.._J_rg_x_.._zendrabel-aufgaben_2024-12-11_140309.zip");
  EXPECT_EQ(programmwerte().glob_Uploadfilename, archiv);
  EXPECT_EQ(Im_Tagebuch(), QStringList{archiv});
  EXPECT_EQ(Mitglieder(Tagebuchordner + QLatin1Char('/') + archiv).at(0).name,
            QStringLiteral("Tagebuch-Tage_.._.._J_rg_x_.._zendrabel-aufgaben.csv"));
  // Nothing of the diary lies beside the folder or above it.
  const QStringList diary_dateien{QStringLiteral("*.csv"), QStringLiteral("*.zip")};
  EXPECT_EQ(QDir().entryList(diary_dateien, QDir::AllEntries), QStringList());
  EXPECT_EQ(QDir(QStringLiteral("..")).entryList(diary_dateien, QDir::AllEntries), QStringList());
}

}  // namespace
