/*
 * Closes a main window with on_closing and then compares what it leaves behind: message boxes, the
 * settings row, Zendrabel.ini, the exported archive and the log. The parameterised cases block the
 * saving in three ways and expect one box and a closed window each time. The two upload tests
 * store an upload setup and a diary entry, then call on_closing and after it
 * Herunterfahren_Abschliessen, which waits for the upload to succeed or time out. File names are
 * relative, so the test folder has to exist before anything is written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTcpServer>
#include <optional>

#include "platform/Http_Client.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Herunterfahren.h"
#include "store/Datenbank.h"
#include "support/Kleines_Dateisystem.h"
#include "support/Log_Mitschnitt.h"
#include "support/Nginx_Testserver.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The lock stops only the settings, the folder only the ini file, and the full disk stops both.
enum class Stoerung { Datenbank_Gesperrt, Ini_Ist_Ordner, Datentraeger_Voll };

struct Beendenfall {
  const char* name;
  Stoerung stoerung;
  // The row starts as False and the test sets True, so true here means that the new value reached
  // the database.
  bool einstellungen_gespeichert;
  // True expects the file to name aufgaben.db, false expects Alte_Ini unchanged to the byte. In
  // the folder case the file is not read; there the folder must still stand.
  bool ini_geschrieben;
  // The whole text of the one box. When both writes fail, their sentences share it, settings
  // first, with a line break between them.
  const char* meldung;
};

// Names another database than the one the test opens, so a rewritten file can be told from one
// left alone.
const QByteArray Alte_Ini = "[DEFAULT]\ndb_filename = alt.db\n\n";

void PrintTo(const Beendenfall& f, std::ostream* os) { *os << f.name; }

class Beenden_Mit_Stoerung : public ::testing::TestWithParam<Beendenfall> {};

// What could not be saved is shown in one box, then the shutdown goes on.
TEST_P(Beenden_Mit_Stoerung, MeldetWasNichtGespeichertWerdenKonnte) {
  const Beendenfall& f = GetParam();
  // One of the two is filled per case. Both stand outside the inner block, so the folder outlives
  // the database and the window that are destroyed at the end of that block.
  std::optional<Kleines_Dateisystem> platte;
  std::optional<Test_Ordner> ordner;
  if (f.stoerung == Stoerung::Datentraeger_Voll) {
    platte.emplace("1m");
    // Where the small file system cannot be mounted, the case is skipped with the reason instead
    // of failing.
    if (!platte->eingehaengt()) GTEST_SKIP() << platte->grund().toStdString();
  } else {
    ordner.emplace();
  }
  {
    Test_Plattform p;
    Testdatenbank t;
    t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("False"));
    auto db = t.Oeffnen();
    ASSERT_TRUE(db->geoeffnet());
    // Changes the value without writing it to the database: in the locked case this line runs
    // before the lock, and the row must still read False at the end.
    Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), true);
    if (f.stoerung == Stoerung::Ini_Ist_Ordner)
      QDir().mkdir(QStringLiteral("Zendrabel.ini"));
    else
      Datei_Schreiben(QStringLiteral("Zendrabel.ini"), Alte_Ini);
    // Taken on the test's own connection once the store is open, so that the store's write at
    // shutdown meets a foreign lock.
    if (f.stoerung == Stoerung::Datenbank_Gesperrt) t.con().exec("BEGIN EXCLUSIVE");
    // Comes last, because the database and the old ini file need room first.
    if (platte) platte->Fuellen();

    QMainWindow master;
    master.show();
    on_closing(master);
    // Gives the lock back. The transaction changed nothing, so the row read below is what
    // on_closing left.
    if (f.stoerung == Stoerung::Datenbank_Gesperrt) t.con().exec("ROLLBACK");

    // Compares the complete list, so a second box fails the test just as a missing one does.
    EXPECT_EQ(p.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{{Dialogart::Fehler, "Fehler", QString::fromUtf8(f.meldung)}}));
    EXPECT_FALSE(master.isVisible());
    EXPECT_EQ(Zeilen(t.con(), "SELECT Wert FROM Einstellungen WHERE Parameter = 'Editiermodus'"),
              (std::vector<QStringList>{{f.einstellungen_gespeichert ? "True" : "False"}}));
    if (f.stoerung == Stoerung::Ini_Ist_Ordner)
      EXPECT_TRUE(QFileInfo(QStringLiteral("Zendrabel.ini")).isDir());
    else
      EXPECT_EQ(Datei_Lesen(QStringLiteral("Zendrabel.ini")),
                f.ini_geschrieben ? QByteArray("[DEFAULT]\ndb_filename = aufgaben.db\n\n") : Alte_Ini);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Beenden_Mit_Stoerung,
    ::testing::Values(
        Beendenfall{"DatenbankGesperrt", Stoerung::Datenbank_Gesperrt, false, true,
                    "Die Einstellungen konnten nicht gespeichert werden: Die Datenbank wird gerade von einem "
                    "anderen Programm benutzt."},
        Beendenfall{"ZendrabelIniIstOrdner", Stoerung::Ini_Ist_Ordner, true, false,
                    "Zendrabel.ini konnte nicht geschrieben werden: An ihrer Stelle steht ein Ordner."},
        Beendenfall{"DatentraegerVoll", Stoerung::Datentraeger_Voll, false, false,
                    "Die Einstellungen konnten nicht gespeichert werden: Der Datenträger ist voll.\n"
                    "Zendrabel.ini konnte nicht geschrieben werden: Der Datenträger ist voll."}),
    [](const auto& info) { return std::string(info.param.name); });

// Set up for the upload: at shutdown a store of its own exports the diary
// and the upload finishes after the event loop, without a message.
TEST(Herunterfahren, ExportiertUndLaedtDasTagebuchHoch) {
  const Nginx_Testserver server = Nginx_Testserver::Lesen();
  Test_Ordner ordner;
  Test_Plattform p;
  Http_Client http{server.ca_datei};
  plattform().http = &http;
  p.installation.Upload_Server = server.basis;
  p.installation.Upload_Standardtoken = server.token;
  Testdatenbank t;
  t.Laufeintrag(t.Blatt(1), QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("1-1-0-00:30"));
  for (const auto& [name, wert] : {std::pair{"Upload_Aktiv", "True"},
                                   {"Vorname", "Abc"},
                                   {"Nachname", "Xyz"},
                                   {"Uploadkennung", "Beenden.Test_000001"}})
    t.Einstellung(QString::fromLatin1(name), QString::fromLatin1(wert));
  auto db = t.Oeffnen();
  // The name is built from the Uploadkennung, the database name without its ending and the test
  // clock's time, 10:15:30; the diary entry itself is from 09:00:00.
  const QString archiv = QStringLiteral("Tagebuch_Beenden.Test_000001_aufgaben_2024-12-11_101530.zip");
  QFile::remove(server.freigabe_ordner + QLatin1Char('/') + archiv);  // from an earlier run
  Log_Mitschnitt log;

  QMainWindow master;
  master.show();
  on_closing(master);
  EXPECT_FALSE(master.isVisible());
  // The archive is already listed when on_closing returns, before the upload has been waited for.
  EXPECT_EQ(QDir(QStringLiteral("Tagebuch")).entryList(QDir::Files), QStringList{archiv});
  Herunterfahren_Abschliessen();

  // Compares the bytes on both sides, so a truncated upload would fail even with the answer 201.
  EXPECT_EQ(Datei_Lesen(server.freigabe_ordner + QLatin1Char('/') + archiv),
            Datei_Lesen(QStringLiteral("Tagebuch/") + archiv));
  EXPECT_EQ(log.Zeilen(QStringLiteral("Tagebuch Upload - Ergebnis")),
            QStringList{QStringLiteral("Tagebuch Upload - Ergebnis: <Response [201]>")});
  EXPECT_EQ(log.Zeilen(QStringLiteral("Das war")),
            QStringList{QStringLiteral("Das war Tagebuch Export und Upload Programmende")});
  // Nothing more waits: a second call returns at once.
  Herunterfahren_Abschliessen();
}

// A share that takes the connection and never answers holds the windowless
// process only as long as the shutdown upload's own time limit.
TEST(Herunterfahren, EineHaengendeFreigabeHaeltDasEndeNurKurz) {
  // Port 0 lets the system pick a free port, which goes into the server address below. Nothing
  // here ever replies, so the TLS handshake gets no answer.
  QTcpServer stumm;
  ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
  Test_Ordner ordner;
  Test_Plattform p;
  Http_Client http;
  plattform().http = &http;
  p.installation.Upload_Server = QStringLiteral("https://127.0.0.1:%1").arg(stumm.serverPort());
  p.installation.Upload_Standardtoken = QStringLiteral("ABCDEFGHIJ12345");
  Testdatenbank t;
  t.Laufeintrag(t.Blatt(1), QStringLiteral("2024-12-11 09:00:00"), QStringLiteral("1-1-0-00:30"));
  for (const auto& [name, wert] : {std::pair{"Upload_Aktiv", "True"},
                                   {"Vorname", "Abc"},
                                   {"Nachname", "Xyz"},
                                   {"Uploadkennung", "Haengt.Test_000001"}})
    t.Einstellung(QString::fromLatin1(name), QString::fromLatin1(wert));
  auto db = t.Oeffnen();
  Log_Mitschnitt log;

  QMainWindow master;
  master.show();
  on_closing(master);
  Herunterfahren_Abschliessen();

  // The time limit is checked by the logged reason, not by a clock, so a slow machine does not
  // fail the test.
  EXPECT_EQ(log.Zeilen(QStringLiteral("Tagebuch Upload - Grund")),
            QStringList{QStringLiteral("Tagebuch Upload - Grund: Zeitüberschreitung nach 10 Sekunden")});
  // The closing line is logged after a failed upload too, and just once.
  EXPECT_EQ(log.Zeilen(QStringLiteral("Das war")),
            QStringList{QStringLiteral("Das war Tagebuch Export und Upload Programmende")});
}

}  // namespace
