/*
 * Checks what happens when a Datenbank is opened on a file that is missing, old, inconsistent,
 * foreign, locked or write-protected. Tests prepare the file with a plain SQLite connection,
 * usually through Anlegen, and then open it through Oeffnen, which takes the name from the global
 * configuration. The outcome is read from several sides: geoeffnet() and Ende(), the dialogs
 * recorded in p.dialoge, the log, and the tables or bytes left in the file. The preparing
 * connection has to be closed before the opening, except where a foreign lock is the point of the
 * test. Two parameterised suites feed tables of damaged contents and of old format versions
 * through the same steps.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Schema.h"
#include "support/Log_Mitschnitt.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The name is relative, so it depends on the working directory being the test folder. Tests that
// change the rights of ordner.pfad() rely on the file lying directly in it.
const QString Datei = QStringLiteral("aufgaben.db");

class Datenbank_Oeffnen : public ::testing::Test {
protected:
  // Members are constructed before this body runs, so the folder and the platform already exist
  // when the configuration is changed. The configuration is global, which is why the name is set
  // again for each test.
  Datenbank_Oeffnen() { programmwerte().config.db_filename = Datei; }

  // The name comes from the configuration and not from Datei, so a test can redirect the opening
  // by changing db_filename first. The caller owns the result and has to keep it alive while it
  // uses con().
  std::unique_ptr<Datenbank> Oeffnen() {
    return Oeffnen_Mit_Meldungen(programmwerte().config.db_filename, Einstellungen_Dict(), p.dialoge);
  }

  // A file in the current format with the given rows.
  static void Anlegen(const std::vector<std::string>& befehle, bool mit_lernpfad = true) {
    // The connection is local and closes on return, so the later opening meets a file without
    // other users and byte comparisons see the finished content.
    SQLite::Database con(Datei.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const char* sql : Schema::Erstellung) con.exec(sql);
    // Passing false leaves a file that lacks one table of the current format. An opening that goes
    // on to migrate would have to write to it, which the tests for old and write-protected files
    // use.
    if (mit_lernpfad) con.exec(Schema::Lernpfad);
    for (const auto& sql : befehle) con.exec(sql);
  }

  // Checks kind and title for every recorded dialog, so callers compare only the texts and their
  // order. The checks are EXPECT because a fatal gtest assertion cannot be used in a function that
  // returns a value.
  std::vector<QString> Meldungen() {
    std::vector<QString> texte;
    for (const auto& d : p.dialoge.entnehmen()) {
      EXPECT_EQ(d.art, Dialogart::Fehler);
      EXPECT_EQ(d.titel, QStringLiteral("Datenbankinkonsistenz"));
      texte.push_back(d.text);
    }
    return texte;
  }

  // Declared before p and so destroyed after it. The Datenbank of a test is a local of the test
  // body and is gone before either, so its connection is closed by the time the folder is torn
  // down.
  Test_Ordner ordner;
  Test_Plattform p;
};

// Name and columns as the opening and the update's check read them from the statements.
TEST(Schema, NameUndSpaltenAusDerErstellung) {
  // The pairs stand in the order of Schema::Tabellen, since the loop below compares by index.
  // Column names are one string joined with a comma and a space, so a change in order or separator
  // fails as well.
  const std::vector<std::pair<std::string, std::string>> erwartet = {
      {"Grammatikbereiche", "Rowid_GB, Grammatikbereich"},
      {"Aufgabenblaetter",
       "Rowid_AB, Aufgabenblattnummer, Klasse, Aufgabenblattart, Rowid_GB, Aufgabenblattname, URL, "
       "Beispiel"},
      {"GramBer_AufgBlae", "Rowid_GB, Rowid_AB"},
      {"Aufgaben", "Rowid_A, Rowid_AB, LfdNr, Aufgabentext, Loesungstext"},
      {"Karteikasten", "Rowid_KK, Rowid_A, KK, Zeitpunkt"},
      {"Log", "Rowid_Log, Rowid_AB, Rowid_A, Zeitpunkt, Inhalt"},
      {"LogAufgaben", "Rowid_LogAufg, Rowid_A, Zeitpunkt, Inhalt"},
      {"Einstellungen", "Parameter, Wert"},
      {"Lernpfad", "Rowid_AB, Lernpfadposition"},
  };
  // Fatal on purpose: the loop runs to the size of the expected list and would read past a shorter
  // Schema::Tabellen.
  ASSERT_EQ(Schema::Tabellen.size(), erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    EXPECT_EQ(Schema::Name(Schema::Tabellen[i]), erwartet[i].first);
    EXPECT_EQ(Schema::Spaltennamen(Schema::Tabellen[i]), erwartet[i].second) << erwartet[i].first;
  }
}

TEST_F(Datenbank_Oeffnen, LegtFehlendeDateiMitDenNeunTabellenAn) {
  auto db = Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Nein);

  // SQLite keeps the text of a CREATE TABLE statement in sqlite_master, so the new file can be
  // compared with the schema statements themselves. Lernpfad is expected last because the rows are
  // read in the order of creation.
  std::vector<QStringList> erwartet;
  for (const char* sql : Schema::Erstellung) erwartet.push_back({QString::fromLatin1(sql)});
  erwartet.push_back({QString::fromLatin1(Schema::Lernpfad)});
  // sqlite_sequence is left out because SQLite adds it by itself as soon as a table uses
  // AUTOINCREMENT.
  EXPECT_EQ(Zeilen(db->con(),
                   "SELECT sql FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                   "ORDER BY rowid"),
            erwartet);
  for (const char* tabelle : {"Grammatikbereiche", "Aufgabenblaetter", "GramBer_AufgBlae", "Aufgaben", "Karteikasten",
                              "Log", "LogAufgaben", "Einstellungen", "Lernpfad"})
    EXPECT_EQ(Wert(db->con(), std::string("SELECT count(*) FROM ") + tabelle), QStringLiteral("0")) << tabelle;
  // The loop above expects Einstellungen to have no rows, so this version 3 comes from the
  // settings in memory and not from a stored row.
  EXPECT_EQ(Einstellungen_Dict().Text(QStringLiteral("DB_Version")), QStringLiteral("3"));
}

TEST_F(Datenbank_Oeffnen, AnlegenScheitertMitMeldungUndOhneDatei) {
  // SQLite can create a missing file but not a missing folder, which makes the creation fail
  // without any change of rights.
  programmwerte().config.db_filename = QStringLiteral("fehlender-ordner/aufgaben.db");
  ::testing::internal::CaptureStdout();
  auto db = Oeffnen();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Fehler beim Datenbank Anlegen\n");
  EXPECT_FALSE(db->geoeffnet());
  const auto d = p.dialoge.entnehmen();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].titel, QStringLiteral("Fehler"));
  EXPECT_TRUE(d[0].text.contains(QStringLiteral("fehlender-ordner/aufgaben.db"))) << d[0].text.toStdString();
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Geordnet);
  EXPECT_FALSE(QFile::exists(programmwerte().config.db_filename));
}

TEST_F(Datenbank_Oeffnen, AlteDateiBekommtLernpfadLogAufgabenUndHilfelinks) {
  {
    // The block closes this connection before Oeffnen is called; the migration changes the
    // structure of the file and should not meet a second user.
    SQLite::Database con(Datei.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    con.exec("CREATE TABLE Grammatikbereiche (Rowid_GB INTEGER PRIMARY KEY AUTOINCREMENT, Grammatikbereich TEXT)");
    con.exec(
        "CREATE TABLE Aufgabenblaetter (Rowid_AB INTEGER PRIMARY KEY AUTOINCREMENT, Aufgabenblattnummer INTEGER, "
        "Klasse INTEGER, Aufgabenblattart TEXT, Rowid_GB INTEGER, Aufgabenblattname TEXT, URL TEXT, "
        "Beispiel TEXT, Rowid_HL INTEGER)");
    // The first two tables were created above in their older form. Index 6 is skipped and
    // Schema::Lernpfad is not run, so the opening has to add LogAufgaben and Lernpfad itself.
    for (const char* sql : {Schema::Erstellung[2], Schema::Erstellung[3], Schema::Erstellung[4], Schema::Erstellung[5],
                            Schema::Erstellung[7]})
      con.exec(sql);
    con.exec("CREATE TABLE Hilfelinks (Rowid_HL INTEGER PRIMARY KEY, Hilfelink TEXT)");
    con.exec("INSERT INTO Hilfelinks VALUES (1, 'verben.html'), (2, 'satzbau/fragen.html')");
    // 12 sheets; sheets 3 and 7 name links, 5 a missing one.
    for (int nr = 1; nr <= 12; ++nr) {
      // Sheet 3 gets link 1, sheet 7 link 2 and sheet 5 link 99, which has no row in Hilfelinks.
      // The 0 for the other sheets is written as NULL below.
      const int hl = nr == 3 ? 1 : nr == 7 ? 2 : nr == 5 ? 99 : 0;
      // Each sheet starts with the URL 'alt', so a sheet that the migration passes over would show
      // up in the checks on URL.
      con.exec("INSERT INTO Aufgabenblaetter (Rowid_AB, Aufgabenblattnummer, URL, Rowid_HL) VALUES (" +
               std::to_string(nr) + ", " + std::to_string(nr) + ", 'alt', " +
               (hl ? std::to_string(hl) : std::string("NULL")) + ")");
    }
  }
  // Has to be set before the opening, because the migration joins this base with the stored link:
  // base plus "verben.html" becomes the full URL of sheet 3.
  p.installation.Hilfeseite = QStringLiteral("https://hilfe.example/");
  auto db = Oeffnen();
  ASSERT_TRUE(db->geoeffnet());

  std::vector<QStringList> lernpfad;
  // One row per sheet in the order of Rowid_AB, with an empty position. Going to 12 also tells
  // numeric order from text order, where 10 would come before 2.
  for (int nr = 1; nr <= 12; ++nr) lernpfad.push_back({QString::number(nr), QString()});
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_AB, Lernpfadposition FROM Lernpfad ORDER BY rowid"), lernpfad);
  EXPECT_EQ(Wert(db->con(), "SELECT sql FROM sqlite_master WHERE name = 'LogAufgaben'"),
            QString::fromLatin1(Schema::LogAufgaben));
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_AB, URL FROM Aufgabenblaetter WHERE URL <> '' ORDER BY Rowid_AB"),
            (std::vector<QStringList>{{"3", "https://hilfe.example/verben.html"},
                                      {"7", "https://hilfe.example/satzbau/fragen.html"}}));
  // 12 sheets less the two with a valid link leave 10. Sheet 5 is among them: its dangling link 99
  // ends as an empty URL, like no link.
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Aufgabenblaetter WHERE URL = ''"), QStringLiteral("10"));
  EXPECT_FALSE(db->con().tableExists("Hilfelinks"));
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM pragma_table_info('Aufgabenblaetter') WHERE name = 'Rowid_HL'"),
            QStringLiteral("0"));
}

struct Pruefungsfall {
  // Also becomes the last part of the gtest name, so it has to be unique within the suite and made
  // of letters, digits and underscores.
  const char* name;
  std::vector<std::string> befehle;
  std::vector<QString> meldungen;
  // The card box afterwards (Rowid_KK, Rowid_A and the quoted KK and
  // Zeitpunkt) and the opening's log lines about it.
  std::vector<QStringList> karteikasten;
  // Doubled rows are logged first, by task, then unreadable values, by row. In
  // MehrereZeilenMitSchaeden task 1 has rows 2, 4 and 8 and keeps 2; task 2 has rows 1, 5 and 7
  // and keeps 1. Each loses two rows. After that row 1 is reported for KK 7 and row 2 for KK 0 and
  // its blob, while the equally odd values in the deleted rows 4 and 7 give no line.
  QStringList logzeilen = {};
};

// Without this overload gtest would print a failing parameter as raw bytes.
void PrintTo(const Pruefungsfall& fall, std::ostream* os) { *os << fall.name; }

class Konsistenzpruefung : public Datenbank_Oeffnen, public ::testing::WithParamInterface<Pruefungsfall> {};

TEST_P(Konsistenzpruefung, MeldetInDerReihenfolgeDerTabelle) {
  Anlegen(GetParam().befehle);
  std::unique_ptr<Datenbank> db;
  {
    // The block limits the recording to the opening, so log lines of the later queries cannot get
    // into the comparison.
    Log_Mitschnitt log;
    db = Oeffnen();
    EXPECT_EQ(log.Zeilen(QStringLiteral("Karteikasten - ")), GetParam().logzeilen);
  }
  ASSERT_TRUE(db->geoeffnet());
  EXPECT_EQ(Meldungen(), GetParam().meldungen);
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Nein);
  // quote() keeps apart what a plain read would blur: NULL, text in quotes and a blob such as
  // X'00'. It also shows that a value read as another one, such as KK 7 as box 5, stays in the
  // file as it was.
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_KK, Rowid_A, quote(KK), quote(Zeitpunkt) FROM Karteikasten ORDER BY rowid"),
            GetParam().karteikasten);
}

const std::string Blatt = "INSERT INTO Aufgabenblaetter (Rowid_AB) VALUES (1)";
const std::string Bereich = "INSERT INTO Grammatikbereiche (Rowid_GB, Grammatikbereich) VALUES (1, 'Verben')";

// KK 3 without a time for tasks 1 and 2. The inserts name no Rowid_KK, so the empty table hands
// out 1 and 2.
const std::vector<QStringList> Zwei_Neue_Zeilen = {{"1", "1", "3", "NULL"}, {"2", "2", "3", "NULL"}};

// AlleSieben triggers each message with one defect: tasks 1 and 2 share number 2, area 7 does not
// exist, task 3 names the absent sheet 9, task 2 has no box row, and box rows 8 and 9 have no
// task. Two areas are NULL and two path rows hold 'None'. Where two rows share a defect there is
// still one message, and the four box rows stay because none of them doubles a task that exists.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Konsistenzpruefung,
    ::testing::Values(
        Pruefungsfall{
            "Konsistent",
            {Blatt, Bereich, "INSERT INTO GramBer_AufgBlae VALUES (1, 1)",
             "INSERT INTO Aufgaben (Rowid_A, Rowid_AB, LfdNr) VALUES (1, 1, 1), (2, 1, 2)",
             "INSERT INTO Karteikasten (Rowid_A, KK) VALUES (1, 3), (2, 3)", "INSERT INTO Lernpfad VALUES (1, 10)"},
            {},
            Zwei_Neue_Zeilen},
        Pruefungsfall{
            "DoppelteNummerUndFehlenderKarteikasten",
            {Blatt, "INSERT INTO Aufgaben (Rowid_A, Rowid_AB, LfdNr) VALUES (1, 1, 4), (2, 1, 4), (3, 1, 5)",
             "INSERT INTO Karteikasten (Rowid_A, KK) VALUES (1, 3), (2, 3)"},
            {"Laufende Nummer kommt in einem Aufgabenblatt doppelt vor.", "Aufgaben ohne Karteikasteneintrag."},
            Zwei_Neue_Zeilen},
        // Numbers without value count as equal, as SQL groups them.
        Pruefungsfall{"DoppelteNummerOhneWert",
                      {Blatt, "INSERT INTO Aufgaben (Rowid_A, Rowid_AB, LfdNr) VALUES (1, 1, NULL), (2, 1, NULL)",
                       "INSERT INTO Karteikasten (Rowid_A, KK) VALUES (1, 3), (2, 3)"},
                      {"Laufende Nummer kommt in einem Aufgabenblatt doppelt vor."},
                      Zwei_Neue_Zeilen},
        Pruefungsfall{
            "AlleSieben",
            {Blatt, Bereich, "INSERT INTO GramBer_AufgBlae VALUES (7, 1)",
             "INSERT INTO Aufgaben (Rowid_A, Rowid_AB, LfdNr) VALUES (1, 1, 2), (2, 1, 2), (3, 9, 1)",
             "INSERT INTO Karteikasten (Rowid_A, KK) VALUES (1, 3), (3, 3), (8, 2), (9, 2)",
             "INSERT INTO Grammatikbereiche (Grammatikbereich) VALUES (NULL), (NULL)",
             "INSERT INTO Lernpfad VALUES (1, 'None'), (1, 'None')"},
            {"Laufende Nummer kommt in einem Aufgabenblatt doppelt vor.",
             "Grammatikbereichzuordnung ohne Grammatikbereich.", "Aufgaben ohne Aufgabenblätter.",
             "Aufgaben ohne Karteikasteneintrag.", "Karteikasteneinträge ohne Aufgaben.",
             "Grammatikbereich ohne Eintrag wurde gelöscht.", "Lernpfadposition ohne Eintrag wurde gelöscht."},
            {{"1", "1", "3", "NULL"}, {"2", "3", "3", "NULL"}, {"3", "8", "2", "NULL"}, {"4", "9", "2", "NULL"}}},
        // A task's second row is damage: the first, which loading and the
        // box update read, stays; no message, one log line.
        Pruefungsfall{"ZweiteKastenzeile",
                      {Blatt, Bereich, "INSERT INTO GramBer_AufgBlae VALUES (1, 1)",
                       "INSERT INTO Aufgaben (Rowid_A, Rowid_AB, LfdNr) VALUES (1, 1, 1)",
                       "INSERT INTO Karteikasten VALUES (1, 1, 3, NULL), (2, 1, 1, '2026-12-01 10:00:00')"},
                      {},
                      {{"1", "1", "3", "NULL"}},
                      {"Karteikasten - mehrere Zeilen, Rowid_KK 1 behalten, gelöscht: 1, Rowid_A: 1"}},
        // Only the rows that stay are read and reported as damaged, the kept
        // row need not be sound; rows of no task are left to the checks.
        Pruefungsfall{"MehrereZeilenMitSchaeden",
                      {Blatt, Bereich, "INSERT INTO GramBer_AufgBlae VALUES (1, 1)",
                       "INSERT INTO Aufgaben (Rowid_A, Rowid_AB, LfdNr) VALUES (1, 1, 1), (2, 1, 2)",
                       "INSERT INTO Karteikasten VALUES (1, 2, 7, '2024-12-01 10:00:00'), (2, 1, 0, x'00'), "
                       "(3, 9, 2, NULL), (4, 1, NULL, NULL), (5, 2, 1, '2024-12-02 10:00:00'), (6, 9, 2, NULL), "
                       "(7, 2, 'x', x'01'), (8, 1, 4, '2024-12-03 10:00:00')"},
                      {"Karteikasteneinträge ohne Aufgaben."},
                      {{"1", "2", "7", "'2024-12-01 10:00:00'"},
                       {"2", "1", "0", "X'00'"},
                       {"3", "9", "2", "NULL"},
                       {"6", "9", "2", "NULL"}},
                      {"Karteikasten - mehrere Zeilen, Rowid_KK 2 behalten, gelöscht: 2, Rowid_A: 1",
                       "Karteikasten - mehrere Zeilen, Rowid_KK 1 behalten, gelöscht: 2, Rowid_A: 2",
                       "Karteikasten - KK ungültig: 7, als Kasten 5 gelesen, Rowid_A: 2",
                       "Karteikasten - KK ungültig: 0, als Kasten 3 gelesen, Rowid_A: 1",
                       "Karteikasten - Zeitpunkt ungültig: X'00', als beantwortet ohne Datum gelesen, Rowid_A: 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Datenbank_Oeffnen, ReparaturenLoeschenNurDieBetroffenenZeilen) {
  // Area 2 is NULL and goes, area 1 stays. Of the path rows only the one with the text 'None'
  // goes; the position 20 and the empty string stay. The sheets 1 to 3 named here do not exist,
  // which gives no message.
  Anlegen({Bereich, "INSERT INTO Grammatikbereiche (Grammatikbereich) VALUES (NULL)",
           "INSERT INTO Lernpfad VALUES (1, 'None'), (2, 20), (3, '')"});
  auto db = Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  EXPECT_EQ(Meldungen(), (std::vector<QString>{"Grammatikbereich ohne Eintrag wurde gelöscht.",
                                               "Lernpfadposition ohne Eintrag wurde gelöscht."}));
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_GB, Grammatikbereich FROM Grammatikbereiche"),
            (std::vector<QStringList>{{"1", "Verben"}}));
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_AB, Lernpfadposition FROM Lernpfad ORDER BY rowid"),
            (std::vector<QStringList>{{"2", "20"}, {"3", ""}}));
}

struct Altfall {
  const char* name;
  const char* version;
  const char* fehlende_tabelle;  // nullptr: all base tables there
};

void PrintTo(const Altfall& f, std::ostream* os) { *os << f.name; }

class Altes_Format : public Datenbank_Oeffnen, public ::testing::WithParamInterface<Altfall> {};

TEST_P(Altes_Format, WirdAbgelehntUndBleibtUnveraendert) {
  const Altfall& f = GetParam();
  // Without Lernpfad and with a "None" row: any migration or repair would show.
  std::vector<std::string> befehle = {
      std::string("INSERT INTO Einstellungen VALUES ('DB_Version', '") + f.version + "')", Blatt,
      "INSERT INTO Grammatikbereiche (Grammatikbereich) VALUES (NULL)"};
  // Appended last, since the statements before it insert into base tables that must still be
  // there.
  if (f.fehlende_tabelle) befehle.push_back(std::string("DROP TABLE ") + f.fehlende_tabelle);
  Anlegen(befehle, false);
  // Read after Anlegen has closed its connection, so these are the final bytes of the prepared
  // file.
  const QByteArray vorher = Datei_Lesen(Datei);
  auto db = Oeffnen();
  EXPECT_FALSE(db->geoeffnet());
  // Comparing the whole list also shows that none of the consistency messages appeared, although
  // the NULL area would cause one in a current file.
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{
                {Dialogart::Warnung, "Fehler", "Das Datenbankformat ist zu alt und kann nicht verwendet werden."}}));
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Sofort);
  // Closing first matters: anything the connection still writes when it ends would otherwise
  // escape the byte comparison.
  db.reset();
  EXPECT_EQ(Datei_Lesen(Datei), vorher);
}

INSTANTIATE_TEST_SUITE_P(Versionen, Altes_Format,
                         ::testing::Values(Altfall{"Eins", "1", nullptr}, Altfall{"Zwei", "2", nullptr},
                                           // The format is told before the missing table.
                                           Altfall{"EinsOhneZuordnung", "1", "GramBer_AufgBlae"},
                                           Altfall{"ZweiOhneLog", "2", "Log"},
                                           Altfall{"ZweiOhneKarteikasten", "2", "Karteikasten"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Datenbank_Oeffnen, AndereVersionWirdAngenommen) {
  // Only the versions 1 and 2 are refused in these tests; a 4 is opened, and the stored value
  // takes the place of the 3 that a new file reports.
  Anlegen({"INSERT INTO Einstellungen VALUES ('DB_Version', '4')"});
  auto db = Oeffnen();
  EXPECT_TRUE(db->geoeffnet());
  EXPECT_EQ(Einstellungen_Dict().Text(QStringLiteral("DB_Version")), QStringLiteral("4"));
}

// The refusal of an unusable file: one error box naming the file, an orderly
// end, and the file as it was.
void Erwarte_Ablehnung(Test_Plattform& p, Datenbank& db, const QString& grund) {
  EXPECT_FALSE(db.geoeffnet());
  const auto d = p.dialoge.entnehmen();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].art, Dialogart::Fehler);
  EXPECT_EQ(d[0].titel, QStringLiteral("Fehler"));
  EXPECT_TRUE(d[0].text.contains(Datei)) << d[0].text.toStdString();
  EXPECT_TRUE(d[0].text.contains(grund)) << d[0].text.toStdString();
  EXPECT_EQ(db.Ende(), Datenbank::Programmende_Verlangt::Geordnet);
}

TEST_F(Datenbank_Oeffnen, KeineSqliteDatei) {
  // 25 bytes repeated 200 times make 5000, well beyond the 100-byte header of an SQLite file, so
  // the refusal rests on the content and not on a file that is too short.
  const QByteArray inhalt = QByteArray("Das ist keine Datenbank.\n").repeated(200);
  Datei_Schreiben(Datei, inhalt);
  auto db = Oeffnen();
  Erwarte_Ablehnung(p, *db, QStringLiteral("keine SQLite-Datenbank"));
  EXPECT_EQ(Datei_Lesen(Datei), inhalt);
}

TEST_F(Datenbank_Oeffnen, SqliteDateiEinesAnderenProgramms) {
  {
    SQLite::Database con(Datei.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    con.exec("CREATE TABLE Kontakte (Name TEXT)");
  }
  const QByteArray vorher = Datei_Lesen(Datei);
  auto db = Oeffnen();
  Erwarte_Ablehnung(p, *db, QStringLiteral("keine Aufgabendatenbank"));
  EXPECT_EQ(Datei_Lesen(Datei), vorher);
}

TEST_F(Datenbank_Oeffnen, VonAnderemProgrammGesperrt) {
  Anlegen({});
  SQLite::Database fremd(Datei.toStdString(), SQLite::OPEN_READWRITE);
  // An exclusive transaction keeps other connections from the file, so fremd has to stay open and
  // uncommitted during the opening.
  fremd.exec("BEGIN EXCLUSIVE");
  fremd.exec("INSERT INTO Einstellungen VALUES ('x', 'y')");
  auto db = Oeffnen();
  Erwarte_Ablehnung(p, *db, QStringLiteral("anderen Programm"));
  // The inserted row was never committed. A count of 0 afterwards shows that the foreign program
  // could still undo its work after the refused opening.
  fremd.exec("ROLLBACK");
  EXPECT_EQ(Wert(fremd, "SELECT count(*) FROM Einstellungen"), QStringLiteral("0"));
}

TEST_F(Datenbank_Oeffnen, SchreibgeschuetzteDatei) {
  Anlegen({Blatt}, false);
  const QByteArray vorher = Datei_Lesen(Datei);
  QFile::setPermissions(Datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // The folder loses its write right too, because SQLite creates its journal beside the database
  // file.
  QFile::setPermissions(ordner.pfad(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
  // Root writes any file: the check then runs in a child without that right.
  const bool als_root = ::geteuid() == 0;
  // Without root there is no fork, and the 0 sends the test process itself into the branch of the
  // child.
  const pid_t kind = als_root ? ::fork() : 0;
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // The group has to go first: once the user is changed, the process no longer has the right to
    // change its group. Exit code 3 tells this failure from a failed check, which gives 1.
    if (als_root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    auto db = Oeffnen();
    const auto d = p.dialoge.entnehmen();
    // Gathered in one value because gtest failures recorded in a child do not reach the parent;
    // only the exit code does.
    const bool richtig = !db->geoeffnet() && d.size() == 1 && d[0].titel == QStringLiteral("Fehler") &&
                         d[0].text.contains(Datei) && d[0].text.contains(QStringLiteral("schreibgeschützt")) &&
                         db->Ende() == Datenbank::Programmende_Verlangt::Geordnet;
    // _exit ends the child at once, without destructors, teardown or the remaining tests, which
    // belong to the parent.
    if (als_root) ::_exit(richtig ? 0 : 1);
    EXPECT_TRUE(richtig);
  } else {
    int status = 0;
    ::waitpid(kind, &status, 0);
    // The exit status means something only after a normal end; a child killed by a signal is
    // caught here.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Prüfung im Kindprozess fehlgeschlagen";
  }
  // Gives the owner the write right back, without which the entries of the folder could not be
  // removed.
  QFile::setPermissions(ordner.pfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(Datei_Lesen(Datei), vorher);
}

}  // namespace
