/*
 * Checks how the start-up finds the name of its database and keeps it in Zendrabel.ini.
 * Konfiguration_Ermitteln reads the file or, if there is none, picks a database from the folder
 * and writes the file; Konfiguration_Schreiben stores a given name. Each case gets a fresh folder
 * and platform first, since files are made by relative names, and then compares the result, the
 * message boxes and the exact bytes of the file. A name has to survive writing and reading
 * unchanged, or it is refused.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <set>

#include "shell/Konfiguration.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

// One start-up: what lies in the folder before, and what must be chosen and left there afterwards.
struct Fall {
  const char* name;
  const char* ini;                       // nullptr: no Zendrabel.ini
  // They hold just the letter x, so a passing case shows that the choice does not need a valid
  // database inside.
  std::vector<const char*> dateien;      // further files in the folder
  bool weiter;                           // the start-up goes on
  // Not read when the start-up stops, so those cases put nullptr here.
  const char* db_filename;               // when it goes on
  // Differs from ini only where the program writes or renames. With geloescht.db named but
  // missing, the default is used for this run, klasse7.db is not taken, and the file keeps its
  // entry.
  const char* ini_danach;                // nullptr: no Zendrabel.ini afterwards
  // Stands last with a default, so that cases without folders can leave it out.
  std::vector<const char*> ordner = {};  // folders in the folder
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// The test clock's time, 10:15:30, with underscores for the colons, which Windows does not allow
// in file names.
const char* Umbenannt = "2024-12-11 10_15_30 Zendrabel.ini";

class Konfigurationsfall : public ::testing::TestWithParam<Fall> {};

TEST_P(Konfigurationsfall, Fall) {
  const Fall& f = GetParam();
  Test_Ordner ordner;
  Test_Plattform p;
  // Only a null pointer leaves the file out; an empty text still creates an empty file, which is a
  // case of its own.
  if (f.ini) Datei_Schreiben(Konfigurationsdatei, f.ini);
  for (const char* datei : f.dateien) Datei_Schreiben(QString::fromLatin1(datei), "x");
  for (const char* name : f.ordner) QDir().mkdir(QString::fromLatin1(name));

  Konfiguration config;
  EXPECT_EQ(Konfiguration_Ermitteln(config), f.weiter);
  if (f.weiter) {
    EXPECT_EQ(config.db_filename, QString::fromLatin1(f.db_filename));
    // Falling back to the default is silent: no box appears as long as the start-up goes on.
    EXPECT_TRUE(p.dialoge.entnehmen().empty());
  } else {
    EXPECT_EQ(p.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{{Dialogart::Warnung, "Fehler",
                                           QStringLiteral("Zendrabel.ini ist beschädigt, wird in\n") + Umbenannt +
                                               QStringLiteral("\numbenannt und beim nächsten Programmstart mit "
                                                              "Standardwerten neu geschrieben.")}}));
    // The damaged file is moved, not rewritten: its old bytes must turn up under the new name,
    // while nothing is left under the old one.
    EXPECT_EQ(Datei_Lesen(QString::fromLatin1(Umbenannt)), QByteArray(f.ini));
  }
  if (f.ini_danach)
    EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), QByteArray(f.ini_danach));
  else
    EXPECT_FALSE(QFile::exists(Konfigurationsdatei));
  // Finding the name must not leave a log file in the folder, in the damaged cases either.
  EXPECT_FALSE(QFile::exists(QStringLiteral("logging.log")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faelle, Konfigurationsfall,
    ::testing::Values(
        Fall{"KeineDateiKeineDatenbank", nullptr, {}, true, "zendrabel-aufgaben.db",
             "[DEFAULT]\ndb_filename = zendrabel-aufgaben.db\n\n"},
        Fall{"KeineDateiEineDatenbank", nullptr, {"klasse7.db", "notizen.txt"}, true, "klasse7.db",
             "[DEFAULT]\ndb_filename = klasse7.db\n\n"},
        Fall{"GelesenUndVorhanden", "[DEFAULT]\ndb_filename = klasse7.db\n\n", {"klasse7.db"}, true, "klasse7.db",
             "[DEFAULT]\ndb_filename = klasse7.db\n\n"},
        Fall{"GenannteDateiFehlt", "[DEFAULT]\ndb_filename = geloescht.db\n\n", {"klasse7.db"}, true,
             "zendrabel-aufgaben.db", "[DEFAULT]\ndb_filename = geloescht.db\n\n"},
        // A folder is no database: the default stands in, as for a missing file.
        Fall{"GenannterOrdner", "[DEFAULT]\ndb_filename = sub.db/\n\n", {}, true, "zendrabel-aufgaben.db",
             "[DEFAULT]\ndb_filename = sub.db/\n\n", {"sub.db"}},
        Fall{"GenannterOrdnerOhneSchraegstrich", "[DEFAULT]\ndb_filename = sub.db\n\n", {}, true,
             "zendrabel-aufgaben.db", "[DEFAULT]\ndb_filename = sub.db\n\n", {"sub.db"}},
        Fall{"GenannterPunkt", "[DEFAULT]\ndb_filename = .\n\n", {}, true, "zendrabel-aufgaben.db",
             "[DEFAULT]\ndb_filename = .\n\n"},
        Fall{"KeineDateiNurOrdnerMitDb", nullptr, {}, true, "zendrabel-aufgaben.db",
             "[DEFAULT]\ndb_filename = zendrabel-aufgaben.db\n\n", {"sub.db"}},
        Fall{"KeineDateiOrdnerUndDatenbank", nullptr, {"klasse7.db"}, true, "klasse7.db",
             "[DEFAULT]\ndb_filename = klasse7.db\n\n", {"a.db", "z.db"}},
        Fall{"SchluesselFehlt", "[DEFAULT]\nandere = 1\n\n", {}, false, nullptr, nullptr},
        Fall{"SchluesselInAnderemAbschnitt", "[Sonstiges]\ndb_filename = klasse7.db\n", {"klasse7.db"}, false,
             nullptr, nullptr},
        Fall{"KommentareZeilenendenUndBom",
             "\xEF\xBB\xBF; von Hand\r\n[DEFAULT]\r\n# die Datenbank\r\n  db_filename=klasse7.db  \r\n",
             {"klasse7.db"}, true, "klasse7.db",
             "\xEF\xBB\xBF; von Hand\r\n[DEFAULT]\r\n# die Datenbank\r\n  db_filename=klasse7.db  \r\n"},
        Fall{"KeinIniText", "das ist\nkein ini\n", {}, false, nullptr, nullptr},
        Fall{"AbschnittOhneKlammer", "[DEFAULT\ndb_filename = klasse7.db\n", {"klasse7.db"}, false, nullptr,
             nullptr},
        Fall{"LeereDatei", "", {}, false, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Every name the program writes comes back as it was, whatever it holds.
TEST(Konfiguration, GeschriebenerNameKommtUnveraendertZurueck) {
  // Adds up to 100 + 1 + 90 + 13 + 93 + 3 = 300 characters. The slashes split it into two folders
  // and a file name, and the longest part, 90 times ä, takes 180 bytes in UTF-8, below the usual
  // limit of 255 bytes for one name.
  const QString lang = QString(100, u'a') + QStringLiteral("/") + QString(90, u'ä') + QStringLiteral("/Übung ; # = ") +
                       QString(93, u'z') + QStringLiteral(".db");
  ASSERT_EQ(lang.size(), 300);
  // Semicolon, hash, equals sign and brackets have a meaning in ini files; inside a value they
  // must be read as plain characters.
  const QStringList namen = {"klasse 7.db", "a ;b.db",     "a;b.db",    "#x.db", "a # b ; c.db", "a=b.db",
                             "x = y.db",    "[DEFAULT].db", "Übungen für Jörg ß.db", lang};
  for (const QString& name : namen) {
    SCOPED_TRACE(name.toStdString());
    Test_Ordner ordner;
    Test_Plattform p;
    // Makes the two folders of the long name; for a name without a slash the path is just the
    // current folder.
    QDir().mkpath(QFileInfo(name).path());
    // The file has to exist, because a name without its file is replaced by the default and the
    // comparison below would fail.
    Datei_Schreiben(name, "x");
    ASSERT_TRUE(Konfiguration_Schreiben(Konfiguration{name}));
    Konfiguration config;
    EXPECT_TRUE(Konfiguration_Ermitteln(config));
    EXPECT_EQ(config.db_filename, name);
    EXPECT_TRUE(p.dialoge.entnehmen().empty());
  }
}

// The entries of the working directory as raw bytes.
std::set<std::string> Eintraege() {
  // The set sorts the names, so two listings compare equal whatever order the directory is read
  // in. On POSIX, native() gives the bytes undecoded, so names that are no UTF-8 stay distinct.
  std::set<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(".")) namen.insert(e.path().filename().native());
  return namen;
}

// Passes the bytes straight to the system. A QString could not carry a lone \xE4 through to the
// file name.
void Roh_Anlegen(const std::string& name) {
  const int datei = ::open(name.c_str(), O_WRONLY | O_CREAT, 0644);
  // A failure leaves only this helper; the calling test carries on after it.
  ASSERT_GE(datei, 0);
  ::close(datei);
}

struct Utf8_Fall {
  const char* roh;      // the name's bytes in Zendrabel.ini
  // Valid characters appear as they are and each stray byte as \x with two hex digits: C3 B6
  // becomes ö, while FF FE becomes \xFF\xFE. A character cut off at the end, E2 82, is shown as
  // two such bytes.
  const char* gezeigt;  // as the message shows it
};
// clang-format on

// A name in another encoding names a file that cannot be opened under it: a
// message, and nothing is written, neither a database nor Zendrabel.ini.
TEST(Konfiguration, NameOhneUtf8WirdGemeldetUndNichtsGeschrieben) {
  for (const Utf8_Fall& f :
       {Utf8_Fall{"klasse\xE4.db", "klasse\\xE4.db"}, Utf8_Fall{"J\xC3\xB6rg\xFF\xFE.db", "Jörg\\xFF\\xFE.db"},
        Utf8_Fall{"ende\xE2\x82", "ende\\xE2\\x82"}}) {
    SCOPED_TRACE(f.gezeigt);
    Test_Ordner ordner;
    Test_Plattform p;
    const QByteArray ini = QByteArray("[DEFAULT]\ndb_filename = ") + f.roh + "\n\n";
    Datei_Schreiben(Konfigurationsdatei, ini);
    // A file with exactly these bytes is there, so the refusal comes from the encoding and not
    // from a missing file.
    Roh_Anlegen(f.roh);
    // Taken after the test's own files are made, so any difference later comes from the program.
    const auto vorher = Eintraege();

    Konfiguration config;
    EXPECT_FALSE(Konfiguration_Ermitteln(config));
    EXPECT_EQ(p.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{
                  {Dialogart::Fehler, "Fehler",
                   QStringLiteral("Der Name der Datenbank in Zendrabel.ini ist kein gültiger UTF-8-Text:\n") +
                       QString::fromUtf8(f.gezeigt) +
                       QStringLiteral("\nBitte Zendrabel.ini in UTF-8 speichern oder den Namen berichtigen. Das "
                                      "Programm wird beendet.")}}));
    EXPECT_EQ(Eintraege(), vorher);
    // Unlike a damaged ini file, this one is neither renamed nor changed, so the user can correct
    // it in place.
    EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), ini);
  }
}

// Without Zendrabel.ini a database whose name is no UTF-8 text is passed
// over: its name could not be written and read back.
TEST(Konfiguration, OhneDateiZaehltEinNameOhneUtf8Nicht) {
  Test_Ordner ordner;
  Test_Plattform p;
  // The only database in the folder, so passing it over must lead to the default name.
  Roh_Anlegen("klasse\xE4.db");
  Konfiguration config;
  ASSERT_TRUE(Konfiguration_Ermitteln(config));
  EXPECT_EQ(config.db_filename, QStringLiteral("zendrabel-aufgaben.db"));
  EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), QByteArray("[DEFAULT]\ndb_filename = zendrabel-aufgaben.db\n\n"));
}

// A name that would not come back from Zendrabel.ini is not written there.
TEST(Konfiguration, UnbrauchbarerNameWirdNichtGeschrieben) {
  // Blanks at either end would be lost, since reading trims the value, and a line break would cut
  // the entry in two.
  for (const char* name : {"", " vorne.db", "hinten.db ", "zwei\nZeilen.db", "wagen\rruecklauf.db"}) {
    SCOPED_TRACE(name);
    Test_Ordner ordner;
    Test_Plattform p;
    // A good entry is there beforehand, to show that a refused name leaves the old file as it was.
    Datei_Schreiben(Konfigurationsdatei, "[DEFAULT]\ndb_filename = klasse7.db\n\n");
    const Schreibergebnis ergebnis = Konfiguration_Schreiben(Konfiguration{QString::fromUtf8(name)});
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(ergebnis.Grund, QStringLiteral("Der Name der Datenbank lässt sich dort nicht speichern."));
    EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), QByteArray("[DEFAULT]\ndb_filename = klasse7.db\n\n"));
  }
}

// Which of the two is taken is left open; what counts is that the file names the same one.
TEST(Konfiguration, OhneDateiNimmtEineVonZweiDatenbankenUndSchreibtSie) {
  Test_Ordner ordner;
  Test_Plattform p;
  Datei_Schreiben(QStringLiteral("a.db"), "x");
  Datei_Schreiben(QStringLiteral("b.db"), "x");
  Konfiguration config;
  ASSERT_TRUE(Konfiguration_Ermitteln(config));
  EXPECT_TRUE(config.db_filename == QStringLiteral("a.db") || config.db_filename == QStringLiteral("b.db"));
  // The expected text is built from the name returned, so it fits either choice.
  EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), ("[DEFAULT]\ndb_filename = " + config.db_filename + "\n\n").toUtf8());
}

}  // namespace
