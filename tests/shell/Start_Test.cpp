/*
 * Runs the built program as a child process, twice in the same fresh folder, and checks the files
 * it leaves there. The first start has to create the ini file, the database and the log; the
 * second must keep the settings and the ini file as they are and append to the log. The log also
 * tells the test when the store is open and the program can be ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"

// POSIX leaves this declaration to the program; it hands the test's environment on to the child.
extern char** environ;

namespace {

// Starts the real program in the working directory, waits until the store is
// open, and ends it as the desktop does at logout. Returns the exit code.
int Starten_Und_Beenden(const QString& ordner) {
  const QString log = ordner + QStringLiteral("/logging.log");
  const QByteArray geoeffnet = "Datenbank öffnen - Ende";
  // The log keeps lines of earlier starts, so the wait below looks for a change of this count, not
  // for the mere presence of the text.
  const auto vorher = Datei_Lesen(log).count(geoeffnet);
  const QByteArray programm = QByteArrayLiteral(ZENDRABEL_PROGRAMM);
  char* argumente[] = {const_cast<char*>(programm.constData()), nullptr};
  pid_t kind = 0;
  if (::posix_spawn(&kind, programm.constData(), nullptr, nullptr, argumente, environ) != 0) return -1;
  QElapsedTimer uhr;
  uhr.start();
  int status = 0;
  bool laeuft = true;
  while (Datei_Lesen(log).count(geoeffnet) == vorher && uhr.elapsed() < 60000) {
    // With WNOHANG the call gives 0 while the child runs. Getting its pid means it has ended and
    // been reaped, so it must not be signalled or waited for again.
    if (::waitpid(kind, &status, WNOHANG) == kind) {
      laeuft = false;
      break;
    }
    QThread::msleep(50);
  }
  EXPECT_TRUE(laeuft) << "Programm vorzeitig beendet";
  if (laeuft) {
    ::kill(kind, SIGTERM);
    ::waitpid(kind, &status, 0);
  }
  // A child killed by SIGTERM itself would fail here: the program has to catch the signal and exit
  // on its own.
  EXPECT_TRUE(WIFEXITED(status)) << "Signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                 << Datei_Lesen(log).toStdString();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Programmstart, LeererOrdnerUndZweiterStart) {
  Test_Ordner ordner;  // also the working directory the program inherits
  ASSERT_EQ(Starten_Und_Beenden(ordner.pfad()), 0);

  EXPECT_EQ(Datei_Lesen(ordner.pfad(QStringLiteral("Zendrabel.ini"))),
            QByteArray("[DEFAULT]\ndb_filename = zendrabel-aufgaben.db\n\n"));
  const QString db = ordner.pfad(QStringLiteral("zendrabel-aufgaben.db"));
  // sqlite_sequence is left out because SQLite creates it itself for AUTOINCREMENT.
  EXPECT_EQ(Zeilen(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"),
            (std::vector<QStringList>{{"9"}}));
  const auto einstellungen = Zeilen(db, "SELECT Parameter, Wert FROM Einstellungen ORDER BY rowid");
  EXPECT_EQ(einstellungen.size(), 24u);
  const QByteArray log = Datei_Lesen(ordner.pfad(QStringLiteral("logging.log")));
  EXPECT_EQ(log.count("Programmstart ---------------------------------------------------\n"), 1);

  ASSERT_EQ(Starten_Und_Beenden(ordner.pfad()), 0);
  // Same rows in the same order: the second start neither resets nor doubles a setting.
  EXPECT_EQ(Zeilen(db, "SELECT Parameter, Wert FROM Einstellungen ORDER BY rowid"), einstellungen);
  EXPECT_EQ(Datei_Lesen(ordner.pfad(QStringLiteral("logging.log"))).count("Programmstart -"), 2);
  EXPECT_EQ(Datei_Lesen(ordner.pfad(QStringLiteral("Zendrabel.ini"))),
            QByteArray("[DEFAULT]\ndb_filename = zendrabel-aufgaben.db\n\n"));
}

}  // namespace
