#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell/Konfiguration.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

struct Fall {
  const char* name;
  const char* ini;                    // nullptr: no Zendrabel.ini
  std::vector<const char*> dateien;   // further files in the folder
  bool weiter;                        // the start-up goes on
  const char* db_filename;            // when it goes on
  const char* ini_danach;             // nullptr: no Zendrabel.ini afterwards
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

const char* Umbenannt = "2024-12-11 10_15_30 Zendrabel.ini";

class Konfigurationsfall : public ::testing::TestWithParam<Fall> {};

TEST_P(Konfigurationsfall, Fall) {
  const Fall& f = GetParam();
  Test_Ordner ordner;
  Test_Plattform p;
  if (f.ini) Datei_Schreiben(Konfigurationsdatei, f.ini);
  for (const char* datei : f.dateien) Datei_Schreiben(QString::fromLatin1(datei), "x");

  Konfiguration config;
  EXPECT_EQ(Konfiguration_Ermitteln(config), f.weiter);
  if (f.weiter) {
    EXPECT_EQ(config.db_filename, QString::fromLatin1(f.db_filename));
    EXPECT_TRUE(p.dialoge.entnehmen().empty());
  } else {
    EXPECT_EQ(p.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{{Dialogart::Warnung, "Fehler",
                                           QStringLiteral("Zendrabel.ini ist beschädigt, wird in\n") + Umbenannt +
                                               QStringLiteral("\numbenannt und beim nächsten Programmstart mit "
                                                              "Standardwerten neu geschrieben.")}}));
    EXPECT_EQ(Datei_Lesen(QString::fromLatin1(Umbenannt)), QByteArray(f.ini));
  }
  if (f.ini_danach)
    EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), QByteArray(f.ini_danach));
  else
    EXPECT_FALSE(QFile::exists(Konfigurationsdatei));
  EXPECT_FALSE(QFile::exists(QStringLiteral("logging.log")));
}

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
  const QString lang = QString(100, u'a') + QStringLiteral("/") + QString(90, u'ä') + QStringLiteral("/Übung ; # = ") +
                       QString(93, u'z') + QStringLiteral(".db");
  ASSERT_EQ(lang.size(), 300);
  const QStringList namen = {"klasse 7.db", "a ;b.db",     "a;b.db",    "#x.db", "a # b ; c.db", "a=b.db",
                             "x = y.db",    "[DEFAULT].db", "Übungen für Jörg ß.db", lang};
  for (const QString& name : namen) {
    SCOPED_TRACE(name.toStdString());
    Test_Ordner ordner;
    Test_Plattform p;
    QDir().mkpath(QFileInfo(name).path());
    Datei_Schreiben(name, "x");
    ASSERT_TRUE(Konfiguration_Schreiben(Konfiguration{name}));
    Konfiguration config;
    EXPECT_TRUE(Konfiguration_Ermitteln(config));
    EXPECT_EQ(config.db_filename, name);
    EXPECT_TRUE(p.dialoge.entnehmen().empty());
  }
}

TEST(Konfiguration, OhneDateiNimmtEineVonZweiDatenbankenUndSchreibtSie) {
  Test_Ordner ordner;
  Test_Plattform p;
  Datei_Schreiben(QStringLiteral("a.db"), "x");
  Datei_Schreiben(QStringLiteral("b.db"), "x");
  Konfiguration config;
  ASSERT_TRUE(Konfiguration_Ermitteln(config));
  EXPECT_TRUE(config.db_filename == QStringLiteral("a.db") || config.db_filename == QStringLiteral("b.db"));
  EXPECT_EQ(Datei_Lesen(Konfigurationsdatei), ("[DEFAULT]\ndb_filename = " + config.db_filename + "\n\n").toUtf8());
}

}  // namespace
