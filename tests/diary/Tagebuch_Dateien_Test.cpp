/*
 * Covers the way from diary rows to one zip archive: file names are built from two texts, rows
 * become CSV bytes and are read back, members are packed into a zip, and the diary folder is swept
 * so that the new archive stays. One table of CSV cases serves both directions, so an expected
 * line of the writer is also input for the reader. The zip and archive tests hold a Test_Ordner
 * while they use relative paths, and they judge an archive by reading its members back with
 * Mitglieder. Tagebuch_Archivieren_Test joins the parts: its file contents come from CSV_Datei and
 * its names from Tagebuch_Dateinamen_Bilden.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string_view>

#include "diary/Zip_Lesen.h"
#include "diary/kern/Tagebuch_Archiv.h"
#include "diary/kern/Tagebuch_CSV.h"
#include "diary/kern/Tagebuch_Namen.h"
#include "diary/kern/Tagebuch_Zip.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

// One pair of inputs with the names expected from it. The field name becomes the suffix of the
// GoogleTest case, so it must be unique and hold only ASCII letters, digits and underscores.
struct Namensfall {
  const char* name;
  QString kennung;
  QString db_filename;
  QString zeitstempel;
  QString tage;  // the other three file names differ only in their first word
  QString archiv;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Namensfall. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Namensfall& f, std::ostream* os) { *os << f.name; }

class Tagebuch_Namen : public ::testing::TestWithParam<Namensfall> {};

TEST_P(Tagebuch_Namen, BestehenNurAusErlaubtenZeichen) {
  const Namensfall& f = GetParam();
  const Tagebuch_Dateinamen namen = Tagebuch_Dateinamen_Bilden(f.kennung, f.db_filename);
  EXPECT_EQ(namen.Tage, f.tage);
  // Cuts off the first word by its length alone, so the expected name in tage must begin with
  // exactly that word: "Tagebuch-Tage_A.B_000000_ax.csv" leaves "A.B_000000_ax.csv".
  QString rest = f.tage.mid(QStringLiteral("Tagebuch-Tage_").size());
  // The order counts here too: Tage, Details, Parameter, Karteikasten, the same order the archive
  // tests expect of the members. The extra parentheses keep the macro from splitting the braced
  // list at its commas.
  EXPECT_EQ(namen.alle(), (QStringList{f.tage, QStringLiteral("Tagebuch-Details_") + rest,
                                       QStringLiteral("Tagebuch-Parameter_") + rest,
                                       QStringLiteral("Tagebuch-Karteikasten_") + rest}));
  // In the archive name the blank of the time stamp turns into an underscore and the colons go:
  // "2024-12-11 14:03:09" ends as "2024-12-11_140309".
  EXPECT_EQ(Tagebuch_Archivname(f.kennung, f.db_filename, f.zeitstempel), f.archiv);
}

// Every ".db" goes, not just the last: "a.db.dbx.db" leaves "ax". Other characters are replaced
// one for one, and a character of two UTF-16 units gives a single underscore: in "y*", the emoji
// and "_1" the star and the emoji become one each, which with the existing one makes "y___1". Dots
// stay, since without separators ".." is only part of a name. The case with control characters
// needs QStringLiteral, which takes its length from the literal; a plain C string would end at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Tagebuch_Namen,
    ::testing::Values(Namensfall{"Beispiel", "Abc.Xyz_004711", "zendrabel-aufgaben.db", "2024-12-11 14:03:09",
                                 "Tagebuch-Tage_Abc.Xyz_004711_zendrabel-aufgaben.csv",
                                 "Tagebuch_Abc.Xyz_004711_zendrabel-aufgaben_2024-12-11_140309.zip"},
                      Namensfall{"LeerzeichenBleiben", "Abc Def.Xyz_000001", "meine aufgaben.db", "2025-01-02 03:04:05",
                                 "Tagebuch-Tage_Abc Def.Xyz_000001_meine aufgaben.csv",
                                 "Tagebuch_Abc Def.Xyz_000001_meine aufgaben_2025-01-02_030405.zip"},
                      Namensfall{"JedesDbEntfernt", "A.B_000000", "a.db.dbx.db", "2024-12-11 14:03:09",
                                 "Tagebuch-Tage_A.B_000000_ax.csv", "Tagebuch_A.B_000000_ax_2024-12-11_140309.zip"},
                      // Hand-edited values: no separator, umlaut or other character survives.
                      Namensfall{"PfadeUndFremdeZeichen", QStringLiteral("J\u00f6rg/../..\\x:y*\U0001F600_1"),
                                 "../daten/ü.db", "2024-12-11 14:03:09",
                                 "Tagebuch-Tage_J_rg_.._.._x_y___1_.._daten__.csv",
                                 "Tagebuch_J_rg_.._.._x_y___1_.._daten___2024-12-11_140309.zip"},
                      Namensfall{"Steuerzeichen", QStringLiteral("a\nb\tc\u0000d"), "x.db", "2024-12-11 14:03:09",
                                 "Tagebuch-Tage_a_b_c_d_x.csv", "Tagebuch_a_b_c_d_x_2024-12-11_140309.zip"}),
    [](const auto& info) { return std::string(info.param.name); });

// One row and the exact bytes it must become, line end included.
struct Csvfall {
  const char* name;
  QStringList felder;
  QByteArray zeile;
};
void PrintTo(const Csvfall& f, std::ostream* os) { *os << f.name; }

class Csv_Zeile : public ::testing::TestWithParam<Csvfall> {};

TEST_P(Csv_Zeile, QuotetNurWoNoetigUndEndetMitCrLf) {
  const Csvfall& f = GetParam();
  // The braces make a table of one row, so the result is that row's line and nothing else.
  EXPECT_EQ(CSV_Datei({f.felder}), f.zeile);
}

// A comma, a quote, CR or LF in a field calls for quotes, and inner quotes are doubled; a leading
// blank does not, so " 5:07" stays bare. An empty last field shows only as the comma before CR LF.
// The byte strings are split after some escapes because a hex escape takes in all hex digits that
// follow: "\xdc" joined to "bung" would be read as one escape that also swallows the b.
INSTANTIATE_TEST_SUITE_P(Faelle, Csv_Zeile,
                         ::testing::Values(Csvfall{"Tageszeile",
                                                   {"2024-12-11", "25", "20", "5", " 5:07", "3"},
                                                   "2024-12-11,25,20,5, 5:07,3\r\n"},
                                           Csvfall{"Komma", {"7", "Komma, Punkt"}, "7,\"Komma, Punkt\"\r\n"},
                                           Csvfall{
                                               "Anfuehrungszeichen", {"Sag \"Hallo\""}, "\"Sag \"\"Hallo\"\"\"\r\n"},
                                           Csvfall{"Zeilenumbrueche", {"a\nb", "c\rd", ""}, "\"a\nb\",\"c\rd\",\r\n"},
                                           Csvfall{"Windows1252",
                                                   {QStringLiteral("Übung für Straße €")},
                                                   "\xdc"
                                                   "bung f\xfcr Stra\xdf"
                                                   "e \x80\r\n"},
                                           Csvfall{"UmlautUndKomma",
                                                   {QStringLiteral("\u00dcber, \"uns\""), "2"},
                                                   "\"\xdc"
                                                   "ber, \"\"uns\"\"\",2\r\n"},
                                           // What the code page cannot hold becomes one "?" per character.
                                           Csvfall{"Unbekannt",
                                                   {QStringLiteral("\u0142\u00f3d\u017a \U0001F600!")},
                                                   "?\xf3"
                                                   "d? ?!\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Csv_Zeile, GelesenGibtDieFelderZurueck) {
  const Csvfall& f = GetParam();
  const Csv_Gelesen gelesen = CSV_Lesen(f.zeile);
  // The text behind << is evaluated only when the check fails, so Fehler is dereferenced only when
  // there is one.
  ASSERT_TRUE(gelesen) << gelesen.Fehler->toStdString();
  // Written again, the same bytes.
  EXPECT_EQ(CSV_Datei(gelesen.Zeilen), f.zeile);
  // What the code page cannot hold came back as "?".
  if (std::string_view(f.name) != "Unbekannt") {
    EXPECT_EQ(gelesen.Zeilen, std::vector<QStringList>{f.felder});
  }
}

// A table without rows and a row with one empty field must stay distinct: the first is no byte at
// all, the second is a bare CR LF.
TEST(Csv_Datei, OhneZeilenKeinByte) {
  EXPECT_TRUE(CSV_Datei({}).isEmpty());
  const Csv_Gelesen gelesen = CSV_Lesen({});
  ASSERT_TRUE(gelesen);
  EXPECT_TRUE(gelesen.Zeilen.empty());
}

TEST(Csv_Lesen, MehrereZeilenMitLeerenFeldernUndUmbruechenImFeld) {
  // Puts the confusable rows side by side: one empty field, then two empty fields, after a row
  // whose field holds a comma, quotes and a CR LF of its own.
  const std::vector<QStringList> zeilen{{"2024-12-11", "12", "5", "Titel, mit \"Komma\"\r\nund Zeile", "", "02:03"},
                                        {""},
                                        {"", ""},
                                        {"\u20ac\u0178\u00ff"}};
  const QByteArray bytes = CSV_Datei(zeilen);
  // The CR LF inside the quotes belongs to the title, so the row goes on after it. The row with
  // one empty field is the lone "\r\n", the one with two is ",\r\n", and the last three characters
  // take one byte each: 80, 9f and ff.
  EXPECT_EQ(bytes, "2024-12-11,12,5,\"Titel, mit \"\"Komma\"\"\r\nund Zeile\",,02:03\r\n\r\n,\r\n\x80\x9f\xff\r\n");
  const Csv_Gelesen gelesen = CSV_Lesen(bytes);
  ASSERT_TRUE(gelesen) << gelesen.Fehler->toStdString();
  EXPECT_EQ(gelesen.Zeilen, zeilen);
}

// The number in the message counts rows from 1, the refused row included. In the first case the
// open quote in row 2 swallows the CR LF behind it, and the message still names row 2. A lone CR
// at the very end counts as a wrong line break, not as a missing line end.
TEST(Csv_Lesen, WasDerSchreiberNichtSchreibtWirdMitGrundAbgelehnt) {
  struct Fall {
    const char* name;
    QByteArray bytes;
    const char* fehler;
  };
  // These names only go into the failure trace, so unlike the names of the parameterised cases
  // they may hold blanks.
  const Fall faelle[] = {
      {"offenes Anfuehrungszeichen", "1,2\r\n3,\"ab,c\r\n", "Zeile 2: Ein Anführungszeichen wird nicht geschlossen."},
      {"nacktes LF", "1,2\n", "Zeile 1: Ein Zeilenumbruch ist nicht CR LF."},
      {"nacktes CR im Feld", "1\r2\r\n", "Zeile 1: Ein Zeilenumbruch ist nicht CR LF."},
      {"LF CR", "1\r\n2\n\r", "Zeile 2: Ein Zeilenumbruch ist nicht CR LF."},
      {"ohne Zeilenende", "1,2\r\n3,4", "Zeile 2: Die letzte Zeile endet nicht mit CR LF."},
      {"Komma am Ende", "1,", "Zeile 1: Die letzte Zeile endet nicht mit CR LF."},
      {"CR am Ende", "1\r", "Zeile 1: Ein Zeilenumbruch ist nicht CR LF."},
      {"gequotet ohne Zeilenende", "\"a\"", "Zeile 1: Die letzte Zeile endet nicht mit CR LF."},
      {"Anfuehrungszeichen mitten im Feld", "ab\"c\r\n",
       "Zeile 1: Ein Anführungszeichen steht in einem Feld ohne Anführungszeichen."},
      {"Text nach dem Anfuehrungszeichen", "\"ab\"c,1\r\n",
       "Zeile 1: Nach einem schließenden Anführungszeichen folgt weder Komma noch Zeilenende."},
      {"einfaches Anfuehrungszeichen im Feld", "\"a\"b\"\r\n",
       "Zeile 1: Nach einem schließenden Anführungszeichen folgt weder Komma noch Zeilenende."},
      {"undefiniertes Byte", "a\x81\r\n", "Zeile 1: Ein Byte ist kein Zeichen von Windows-1252."},
      {"undefiniertes Byte gequotet", "1\r\n\"a,\x9d\"\r\n", "Zeile 2: Ein Byte ist kein Zeichen von Windows-1252."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Csv_Gelesen gelesen = CSV_Lesen(f.bytes);
    // Has to be an ASSERT: the next line dereferences Fehler, which is not set when the bytes were
    // accepted.
    ASSERT_FALSE(gelesen);
    EXPECT_EQ(*gelesen.Fehler, QString::fromUtf8(f.fehler));
    // Good rows before the bad one are dropped as well: "1,2\r\n3,4" yields no row, although its
    // first line is complete.
    EXPECT_TRUE(gelesen.Zeilen.empty());
  }
}

// Needless quotes (not the writer's, but unambiguous) are read as they come.
TEST(Csv_Lesen, UnnoetigeAnfuehrungszeichen) {
  // Not a case for the table above, as the bytes do not survive a round trip: the writer would put
  // the same row as a bare a, a comma and CR LF.
  const Csv_Gelesen gelesen = CSV_Lesen("\"a\",\"\"\r\n");
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(gelesen.Zeilen, (std::vector<QStringList>{{"a", ""}}));
}

// An even second: the DOS time of a zip entry counts in steps of two seconds, so an odd one could
// not be compared exactly with what is read back.
const QDateTime Exportzeit(QDate(2024, 12, 11), QTime(14, 3, 8));

TEST(Zip_Schreiben, DeflateMitgliederInIhrerReihenfolge) {
  Test_Ordner ordner;
  const QByteArray gross = QByteArray("2024-12-11,25,20,5, 5:07,3\r\n").repeated(1000);
  // The members are deliberately not in alphabetical order, so a writer that sorted them would
  // fail the comparison below.
  ASSERT_TRUE(
      Zip_Schreiben(QStringLiteral("a.zip"), {{"z.csv", gross}, {"a.csv", ""}, {"m.csv", "1,2\r\n"}}, Exportzeit));
  auto m = Mitglieder(QStringLiteral("a.zip"));
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].methode, ZIP_CM_DEFLATE);
  EXPECT_EQ(m[2].methode, ZIP_CM_DEFLATE);
  m[1].methode = ZIP_CM_DEFLATE;  // an empty member may be stored
  const time_t datum = Exportzeit.toSecsSinceEpoch();
  EXPECT_EQ(m, (std::vector<Mitglied>{{"z.csv", ZIP_CM_DEFLATE, gross, datum},
                                      {"a.csv", ZIP_CM_DEFLATE, "", datum},
                                      {"m.csv", ZIP_CM_DEFLATE, "1,2\r\n", datum}}));
  // The large member alone has 28 bytes times 1000, so 28000; the whole archive, headers included,
  // must stay below 2800. That shows the data was really compressed and not just labelled as
  // deflate.
  EXPECT_LT(QFile(QStringLiteral("a.zip")).size(), gross.size() / 10);
}

TEST(Zip_Schreiben, OhneOrdnerScheitertOhneReste) {
  Test_Ordner ordner;
  EXPECT_FALSE(Zip_Schreiben(QStringLiteral("fehlt/a.zip"), {{"a.csv", "1\r\n"}}, Exportzeit));
  // Hidden entries are listed too, so a temporary file left by the failed attempt would show up.
  EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The folder before and after archiving: the new archive is all that stays,
// apart from what cannot be deleted.
class Tagebuch_Archivieren_Test : public ::testing::Test {
protected:
  // The member ordner is constructed before SetUp runs, so the folder is made after it is in
  // place. If the ASSERT fails here, GoogleTest skips the test body.
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(Tagebuchordner)); }
  // Lists files, folders and hidden entries sorted by name, so comparing with a full list also
  // proves that nothing else is there.
  static QStringList Inhalt() {
    return QDir(Tagebuchordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
  // Builds a fresh Tagebuch_Archiv from the current members on each call, so a test can change
  // dateien and archive again.
  Archivierung Archivieren() {
    Tagebuch_Archiv archivierung(namen, Exportzeit);
    // Handed over in another order than the archive holds them.
    for (const Tagebuchdatei datei :
         {Tagebuchdatei::Karteikasten, Tagebuchdatei::Tage, Tagebuchdatei::Details, Tagebuchdatei::Parameter})
      archivierung.Datei(datei, dateien[static_cast<std::size_t>(datei)]);
    return archivierung.Schreiben(archiv);
  }

  Test_Ordner ordner;
  // Indexed by the value of Tagebuchdatei, so the contents must stand in the order Tage, Details,
  // Parameter, Karteikasten. Another order would put a content under the wrong file name.
  std::array<QByteArray, 4> dateien{
      CSV_Datei({{"2024-12-11", "4", "3", "1", " 2:03", "0"}}),
      CSV_Datei({{"2024-12-11", "12", "5", "Titel, mit Komma", "14:00:00", "4", "4", "3", "1", "02:03"}}),
      CSV_Datei({{"Zendrabel-Version", "3.7.21"}, {"Gesamtaufgabenzahl", "4"}}), CSV_Datei({{"1", "1"}, {"2", "2"}})};
  Tagebuch_Dateinamen namen = Tagebuch_Dateinamen_Bilden(QStringLiteral("A.B_000001"), QStringLiteral("x.db"));
  // A fixed name, so a second call of Archivieren in one test aims at the same file.
  QString archiv = QStringLiteral("Tagebuch_A.B_000001_x_2024-12-11_140308.zip");
};

TEST_F(Tagebuch_Archivieren_Test, DieVierDateienLassenSichZuruecklesen) {
  // Written out again instead of taken from dateien, which holds bytes already encoded by
  // CSV_Datei.
  const std::vector<std::vector<QStringList>> erwartet{
      {{"2024-12-11", "4", "3", "1", " 2:03", "0"}},
      {{"2024-12-11", "12", "5", "Titel, mit Komma", "14:00:00", "4", "4", "3", "1", "02:03"}},
      {{"Zendrabel-Version", "3.7.21"}, {"Gesamtaufgabenzahl", "4"}},
      {{"1", "1"}, {"2", "2"}}};
  ASSERT_TRUE(Archivieren().archiv_geschrieben);
  const auto m = Mitglieder(Tagebuchordner + QLatin1Char('/') + archiv);
  ASSERT_EQ(m.size(), 4u);
  // Member i is compared with row set i, which also checks that the order in the archive does not
  // follow the order of the calls in Archivieren.
  for (std::size_t i = 0; i < 4; ++i) {
    const Csv_Gelesen gelesen = CSV_Lesen(m[i].inhalt);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen.Zeilen, erwartet[i]);
  }
}

TEST_F(Tagebuch_Archivieren_Test, LaesstNurDasNeueArchivUndNimmtDieCsvDateienAuf) {
  // Three kinds of old content must go: an earlier archive, a CSV file under a name the export
  // itself uses, and a hidden file. The old text under namen.Tage must not turn up in the archive
  // either.
  Datei_Schreiben(Tagebuchordner + QStringLiteral("/Tagebuch_A.B_000001_x_2024-12-10_090000.zip"), "alt");
  Datei_Schreiben(Tagebuchordner + QStringLiteral("/") + namen.Tage, "alte Tage, werden überschrieben");
  Datei_Schreiben(Tagebuchordner + QStringLiteral("/.versteckt"), "weg");
  const Archivierung a = Archivieren();
  EXPECT_TRUE(a.archiv_geschrieben);
  EXPECT_TRUE(a.alles_geloescht);
  EXPECT_EQ(Inhalt(), QStringList{archiv});
  const auto m = Mitglieder(Tagebuchordner + QLatin1Char('/') + archiv);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].name, namen.Tage);
  EXPECT_EQ(m[0].inhalt, "2024-12-11,4,3,1, 2:03,0\r\n");
  EXPECT_EQ(m[1].name, namen.Details);
  EXPECT_EQ(m[1].inhalt, "2024-12-11,12,5,\"Titel, mit Komma\",14:00:00,4,4,3,1,02:03\r\n");
  EXPECT_EQ(m[2].name, namen.Parameter);
  EXPECT_EQ(m[2].inhalt, "Zendrabel-Version,3.7.21\r\nGesamtaufgabenzahl,4\r\n");
  EXPECT_EQ(m[3].name, namen.Karteikasten);
  EXPECT_EQ(m[3].inhalt, "1,1\r\n2,2\r\n");
}

TEST_F(Tagebuch_Archivieren_Test, EinUnterordnerBleibtDerRestGehtDasArchivKommt) {
  // The two results are independent: the folder makes alles_geloescht false, yet the archive is
  // written and alt.zip is still removed.
  ASSERT_TRUE(QDir().mkpath(Tagebuchordner + QStringLiteral("/Unterordner/innen")));
  Datei_Schreiben(Tagebuchordner + QStringLiteral("/alt.zip"), "alt");
  const Archivierung a = Archivieren();
  EXPECT_TRUE(a.archiv_geschrieben);
  EXPECT_FALSE(a.alles_geloescht);
  EXPECT_EQ(Inhalt(), (QStringList{archiv, QStringLiteral("Unterordner")}));
  EXPECT_TRUE(QFileInfo::exists(Tagebuchordner + QStringLiteral("/Unterordner/innen")));
}

TEST_F(Tagebuch_Archivieren_Test, EinExportInDerselbenSekundeBehaeltSeinArchiv) {
  ASSERT_TRUE(Archivieren().archiv_geschrieben);
  // Index 3 is the Karteikasten file. The added row tells the second archive from the first, which
  // has the same name and must be replaced, neither kept nor deleted as an old file.
  dateien[3] += "3,3\r\n";
  const Archivierung a = Archivieren();
  EXPECT_TRUE(a.archiv_geschrieben);
  EXPECT_TRUE(a.alles_geloescht);
  EXPECT_EQ(Inhalt(), QStringList{archiv});
  EXPECT_EQ(Mitglieder(Tagebuchordner + QLatin1Char('/') + archiv).at(3).inhalt, "1,1\r\n2,2\r\n3,3\r\n");
}

TEST_F(Tagebuch_Archivieren_Test, OhneArchivWerdenDieCsvDateienTrotzdemEntfernt) {
  // A folder in the archive's place: libzip cannot replace it.
  ASSERT_TRUE(QDir().mkpath(Tagebuchordner + QLatin1Char('/') + archiv));
  Datei_Schreiben(Tagebuchordner + QStringLiteral("/alt.zip"), "alt");
  const Archivierung a = Archivieren();
  EXPECT_FALSE(a.archiv_geschrieben);
  // The folder that bears the archive's own name does not count as left over, unlike Unterordner
  // in the test above: alt.zip is gone, and that is enough for true.
  EXPECT_TRUE(a.alles_geloescht);
  EXPECT_EQ(Inhalt(), QStringList{archiv});
  EXPECT_TRUE(QFileInfo(Tagebuchordner + QLatin1Char('/') + archiv).isDir());
}

}  // namespace
