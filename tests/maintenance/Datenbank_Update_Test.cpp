#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <map>
#include <thread>

#include "maintenance/Update_Paar.h"
#include "maintenance/kern/Datenbank_Update.h"
#include "platform/Plattform.h"
#include "platform/Uhr.h"
#include "store/Datenbank.h"
#include "support/Kleines_Dateisystem.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

// The figures of one report; the defaults are those of the unchanged pair.
struct Berichtszahlen {
  int neue_blaetter = 3;
  int alte_blaetter = 2;
  int bearbeitet = 2;
  int bearbeitete_blaetter = 1;
  QStringList fehlt;
  int identisch = 1;
  int abweichend = 0;
  int portierbare_blaetter = 1;
  int portierbar = 2;
  int laeufe = 2;
  int aufgabenlogs = 3;
  int kasten = 2;
  QStringList zusatz;  // lines after the card-box transfer
};

QString Bericht(const Berichtszahlen& z) {
  QStringList zeilen = {QStringLiteral("Start Analyse"),
                        QStringLiteral("\"Neue\" Datenbank: %1 Aufgabenblätter").arg(z.neue_blaetter),
                        QStringLiteral("\"Alte\" Datenbank: %1 Aufgabenblätter").arg(z.alte_blaetter),
                        QStringLiteral("\"Alte\" Datenbank: %1 Aufgaben bearbeitet").arg(z.bearbeitet),
                        QStringLiteral("\"Alte\" Datenbank: %1 Aufgabenblätter bearbeitet").arg(z.bearbeitete_blaetter),
                        QString(),
                        QStringLiteral("Analysiere Portierbarkeit der Aufgabenblätter")};
  for (const QString& aufgabe : z.fehlt) zeilen << QStringLiteral("Es fehlt die Aufgabe: ") + aufgabe;
  zeilen << QString() << QStringLiteral("Aufgabenblätter mit identische Aufgabentexten: %1").arg(z.identisch)
         << QStringLiteral("Abweichende Aufgabentexte: %1").arg(z.abweichend)
         << QStringLiteral("Aufgabenblätter mit portierbaren Aufgaben: %1").arg(z.portierbare_blaetter)
         << QStringLiteral("Portierbare Aufgaben: %1").arg(z.portierbar) << QStringLiteral("Start Portierung")
         << QStringLiteral("--- Aufgabenblätter mit portierbaren Aufgaben im Logfile übertragen ---")
         << QStringLiteral("Es wurden %1 Aufgaben übertragen").arg(z.laeufe)
         << QStringLiteral("--- Portierbare Aufgaben im LogAufgabenfile übertragen ---")
         << QStringLiteral("Es wurden %1 Aufgabenlogs übertragen").arg(z.aufgabenlogs)
         << QStringLiteral("--- Portierbare Aufgaben im Karteikasten mit Wert und Zeitpunkt übertragen ---")
         << QStringLiteral("Es wurden %1 Karteikasteneinträge übertragen").arg(z.kasten) << z.zusatz
         << QStringLiteral("Update der Übungen erfolgreich beendet.");
  return zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const QString Zeit1 = QStringLiteral("2 2024-12-01 10:00:00");
const QString Zeit2 = QStringLiteral("5 2024-12-02 10:00:00");
const QString Nie = QStringLiteral("3 NULL");

void Ausfuehren_Sql(Testdatenbank& db, const std::string& sql) { db.con().exec(sql); }

struct Fall {
  const char* name;
  std::function<void(Update_Paar&)> vorbereiten;
  QList<qint64> loeschen;  // the installation setting
  Berichtszahlen bericht;
  // New task (by a function of the pair) → its box and time in N afterwards; "" for no row.
  std::function<std::map<qint64, QString>(const Update_Paar&)> kaesten;
  // Task log in N: new task key, time, content per row.
  std::function<std::vector<QStringList>(const Update_Paar&)> aufgabenlog;
};
void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.name; }

std::vector<QStringList> Alle_Aufgabenlogs(const Update_Paar& p) {
  return {{"1", QString::number(p.n1), "2024-12-01 10:01:00", "True"},
          {"2", QString::number(p.n2), "2024-12-01 10:02:00", "False"},
          {"3", QString::number(p.n2), "2024-12-02 10:02:00", "False"}};
}

std::vector<Fall> Faelle() {
  Berichtszahlen geaendert;
  geaendert.fehlt = {QStringLiteral("Aufgabe 2===Lösung 2")};
  geaendert.identisch = 0;
  geaendert.abweichend = 1;
  geaendert.portierbar = 1;
  geaendert.aufgabenlogs = 1;
  geaendert.kasten = 1;

  Berichtszahlen blatt_fehlt;
  blatt_fehlt.neue_blaetter = 2;
  blatt_fehlt.fehlt = {QStringLiteral("Aufgabe 1===Lösung 1"), QStringLiteral("Aufgabe 2===Lösung 2")};
  blatt_fehlt.identisch = 0;
  blatt_fehlt.abweichend = 2;
  blatt_fehlt.portierbare_blaetter = 0;
  blatt_fehlt.portierbar = 0;
  blatt_fehlt.laeufe = 0;
  blatt_fehlt.aufgabenlogs = 0;
  blatt_fehlt.kasten = 0;

  Berichtszahlen gleicher_text;
  gleicher_text.aufgabenlogs = 1;
  gleicher_text.kasten = 1;

  Berichtszahlen doppelt;
  doppelt.kasten = 3;

  // Old rows whose task key is no integer name no task: nothing of them goes over.
  Berichtszahlen keine_zahl;
  keine_zahl.bearbeitet = 1;
  keine_zahl.aufgabenlogs = 2;
  keine_zahl.kasten = 1;

  Berichtszahlen ohne_aufgabe;
  ohne_aufgabe.zusatz = {QStringLiteral("Datenbankinkonsistenz, Karteikasteneinträge ohne Aufgaben.")};

  // clang-format off
  return {
      {"unveraendert", [](Update_Paar&) {}, {15104}, {},
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Zeit1}, {p.n2, Zeit2}, {p.n3, Nie}}; },
       Alle_Aufgabenlogs},
      {"geaenderte_Loesung",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.neu, "UPDATE Aufgaben SET Loesungstext = 'Lösung neu' WHERE Rowid_A = " + std::to_string(p.n2));
       },
       {15104}, geaendert,
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Zeit1}, {p.n2, Nie}}; },
       [](const Update_Paar& p) {
         return std::vector<QStringList>{{"1", QString::number(p.n1), "2024-12-01 10:01:00", "True"}};
       }},
      {"Blatt_fehlt",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.neu, "DELETE FROM Karteikasten WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = 1)");
         Ausfuehren_Sql(p.neu, "DELETE FROM Aufgaben WHERE Rowid_AB = 1");
         Ausfuehren_Sql(p.neu, "DELETE FROM Aufgabenblaetter WHERE Rowid_AB = 1");
       },
       {15104}, blatt_fehlt, [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n3, Nie}}; },
       [](const Update_Paar&) { return std::vector<QStringList>{}; }},
      // Both old tasks find the first by its text: its progress goes to the
      // new task of the second string, the second one's is not carried.
      {"gleicher_Text_zweimal",
       [](Update_Paar& p) {
         for (Testdatenbank* db : {&p.alt, &p.neu}) Ausfuehren_Sql(*db, "UPDATE Aufgaben SET Aufgabentext = 'Gleich' WHERE Rowid_AB = 1");
       },
       {15104}, gleicher_text,
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Nie}, {p.n2, Zeit1}}; },
       [](const Update_Paar& p) {
         return std::vector<QStringList>{{"1", QString::number(p.n2), "2024-12-01 10:01:00", "True"}};
       }},
      // Carried over, then deleted all the same.
      {"Schluessel_15104",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.neu, "UPDATE Aufgaben SET Rowid_A = 15104 WHERE Rowid_A = " + std::to_string(p.n1));
         Ausfuehren_Sql(p.neu, "UPDATE Karteikasten SET Rowid_A = 15104 WHERE Rowid_A = " + std::to_string(p.n1));
         p.n1 = 15104;
       },
       {15104}, {}, [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, QString()}, {p.n2, Zeit2}}; },
       Alle_Aufgabenlogs},
      // Another set configures another key; 15104 keeps its row there.
      {"anderer_Schluessel",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.neu, "UPDATE Aufgaben SET Rowid_A = 15104 WHERE Rowid_A = " + std::to_string(p.n3));
         Ausfuehren_Sql(p.neu, "UPDATE Karteikasten SET Rowid_A = 15104 WHERE Rowid_A = " + std::to_string(p.n3));
         p.n3 = 15104;
       },
       {3}, {},
       [](const Update_Paar& p) {
         return std::map<qint64, QString>{{p.n1, Zeit1}, {p.n2, QString()}, {p.n3, Nie}};
       },
       Alle_Aufgabenlogs},
      // Doubled rows on both sides: an old task's first row is carried, as
      // the store reads it, and each task keeps one row.
      {"doppelte_Zeilen",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.alt, "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (" + std::to_string(p.a1) +
                                   ", 1, '2024-12-03 10:00:00')");
         Ausfuehren_Sql(p.neu, "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) "
                               "SELECT Rowid_A, 1, '2019-01-01 08:00:00' FROM Karteikasten");
       },
       {15104}, doppelt,
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Zeit1}, {p.n2, Zeit2}, {p.n3, Nie}}; },
       Alle_Aufgabenlogs},
      // The progress goes into the first of a task's rows, the one the store reads.
      {"doppelte_Karteikastenzeilen_im_neuen_Satz",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.neu, "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) SELECT Rowid_A, KK, Zeitpunkt "
                               "FROM Karteikasten ORDER BY rowid");
       },
       {15104}, {},
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Zeit1}, {p.n2, Zeit2}, {p.n3, Nie}}; },
       Alle_Aufgabenlogs},
      {"Schluessel_ohne_Zahl",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.alt, "UPDATE Karteikasten SET Rowid_A = Rowid_A + 0.5 WHERE Rowid_A = " + std::to_string(p.a1));
         Ausfuehren_Sql(p.alt, "UPDATE LogAufgaben SET Rowid_A = Rowid_A + 0.5 WHERE Rowid_A = " + std::to_string(p.a1));
       },
       {15104}, keine_zahl,
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Nie}, {p.n2, Zeit2}, {p.n3, Nie}}; },
       [](const Update_Paar& p) {
         return std::vector<QStringList>{{"2", QString::number(p.n2), "2024-12-01 10:02:00", "False"},
                                         {"3", QString::number(p.n2), "2024-12-02 10:02:00", "False"}};
       }},
      {"Karteikasten_ohne_Aufgabe",
       [](Update_Paar& p) { Ausfuehren_Sql(p.neu, "INSERT INTO Karteikasten (Rowid_A, KK) VALUES (999, 3)"); },
       {15104}, ohne_aufgabe,
       [](const Update_Paar& p) { return std::map<qint64, QString>{{p.n1, Zeit1}, {p.n2, Zeit2}, {999, Nie}}; },
       Alle_Aufgabenlogs},
  };
  // clang-format on
}

class Zusammenfuehrung : public ::testing::TestWithParam<Fall> {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
};

TEST_P(Zusammenfuehrung, BerichtUndUebertragenerVerlauf) {
  const Fall& fall = GetParam();
  Update_Paar paar;
  fall.vorbereiten(paar);
  const auto alt_vorher = Inhalt(paar.alt.con());
  const QByteArray N_vorher = Datei_Lesen(paar.alt.datei);
  const auto neu_vorher = Inhalt(paar.neu.con());
  const Updatedateien dateien = Updatedateien::Fuer(paar.alt.datei, plattform().uhr->jetzt());

  const Updateergebnis e = Datenbank_Updaten(dateien, fall.loeschen);

  EXPECT_EQ(e.Fehler, QString());
  EXPECT_EQ(e.Abbruchgrund, QString());
  EXPECT_TRUE(e.ersetzt);
  EXPECT_EQ(e.Bericht, Bericht(fall.bericht));
  for (const auto& [aufgabe, kasten] : fall.kaesten(paar)) {
    EXPECT_EQ(Kasten_Und_Zeit(paar.alt.con(), aufgabe), kasten) << "Aufgabe " << aufgabe;
    // A task's progress once, in its first row, whatever rows the new set has for it.
    const bool beantwortet = !kasten.isEmpty() && !kasten.endsWith(QStringLiteral("NULL"));
    const std::string a = std::to_string(aufgabe);
    EXPECT_EQ(Wert(paar.alt.con(), "SELECT count(*) FROM Karteikasten WHERE Zeitpunkt IS NOT NULL AND Rowid_A = " + a),
              beantwortet ? QStringLiteral("1") : QStringLiteral("0"))
        << "Aufgabe " << aufgabe;
    if (beantwortet) {
      EXPECT_EQ(Wert(paar.alt.con(),
                     "SELECT Zeitpunkt IS NOT NULL FROM Karteikasten WHERE Rowid_A = " + a + " ORDER BY rowid LIMIT 1"),
                QStringLiteral("1"))
          << "Aufgabe " << aufgabe;
    }
  }
  EXPECT_EQ(
      Wert(paar.alt.con(), "SELECT count(*) FROM (SELECT 1 FROM Karteikasten GROUP BY Rowid_A HAVING count(*) > 1)"),
      QStringLiteral("0"));
  EXPECT_EQ(Zeilen(paar.alt.con(), "SELECT * FROM LogAufgaben ORDER BY rowid"), fall.aufgabenlog(paar));
  // The set itself is the new one: its sheets, tasks, learning path and settings.
  const auto nachher = Inhalt(paar.alt.con());
  for (const char* tabelle : {"Aufgabenblaetter", "Aufgaben", "Grammatikbereiche", "Lernpfad", "Einstellungen"})
    EXPECT_EQ(nachher.at(QString::fromLatin1(tabelle)), neu_vorher.at(QString::fromLatin1(tabelle))) << tabelle;
  // Run log rows of the sheets with portable tasks, keys and all.
  std::vector<QStringList> laeufe;
  for (const QStringList& zeile : alt_vorher.at(QStringLiteral("Log")))
    if (fall.bericht.laeufe > 0 && zeile[2] == QStringLiteral("1")) laeufe.push_back(zeile);
  EXPECT_EQ(nachher.at(QStringLiteral("Log")), laeufe);
  // The backup is the old database as it was, a copy of its file; the download is untouched.
  EXPECT_EQ(Inhalt(dateien.Sicherung), alt_vorher);
  EXPECT_TRUE(Datei_Lesen(dateien.Sicherung) == N_vorher);
  EXPECT_EQ(Inhalt(dateien.Neu), neu_vorher);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Zusammenfuehrung, ::testing::ValuesIn(Faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// The journal mode is the pupil's: the header bytes 18 and 19 say rollback
// (1) or WAL (2), and only N's own mode survives the update.
struct Journalfall {
  const char* name;
  bool schueler_wal;
  bool satz_wal;
};

TEST(Datenbank_Updaten, BehaeltDenJournalModusDesSchuelers) {
  const Journalfall faelle[] = {
      {"beide Rollback", false, false},
      {"Satz im WAL-Modus", false, true},
      {"Schüler im WAL-Modus", true, false},
      {"beide im WAL-Modus", true, true},
  };
  for (const Journalfall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Test_Ordner ordner;
    Test_Plattform p;
    Update_Paar paar;
    if (fall.schueler_wal) Ausfuehren_Sql(paar.alt, "PRAGMA journal_mode = WAL");
    if (fall.satz_wal) Ausfuehren_Sql(paar.neu, "PRAGMA journal_mode = WAL");
    const QByteArray modus = Datei_Lesen(paar.alt.datei).mid(18, 2);
    ASSERT_EQ(modus, fall.schueler_wal ? QByteArray("\x02\x02") : QByteArray("\x01\x01"));
    const auto alt_vorher = Inhalt(paar.alt.con());
    const Updatedateien dateien = Updatedateien::Fuer(paar.alt.datei, plattform().uhr->jetzt());

    const Updateergebnis e = Datenbank_Updaten(dateien, {15104});

    EXPECT_TRUE(e.ersetzt) << e.Fehler.toStdString();
    EXPECT_EQ(Datei_Lesen(paar.alt.datei).mid(18, 2), modus);
    EXPECT_EQ(Zeilen(paar.alt.datei, "PRAGMA journal_mode"),
              (std::vector<QStringList>{{fall.schueler_wal ? QStringLiteral("wal") : QStringLiteral("delete")}}));
    EXPECT_EQ(Kasten_Und_Zeit(paar.alt.con(), paar.n2), Zeit2);
    EXPECT_EQ(Inhalt(dateien.Sicherung), alt_vorher);
  }
}

TEST(Updatedateien, NamenUndDownloadadresse) {
  const Updatedateien d =
      Updatedateien::Fuer(QStringLiteral("zendrabel-aufgaben.db"), QDateTime(QDate(2024, 12, 11), QTime(14, 3, 9)));
  EXPECT_EQ(d.N, QStringLiteral("zendrabel-aufgaben.db"));
  EXPECT_EQ(d.Neu, QStringLiteral("Update/zendrabel-aufgaben.db"));
  EXPECT_EQ(d.Sicherung, QStringLiteral("Update/2024-12-11 140309-zendrabel-aufgaben.db"));
  EXPECT_EQ(d.Arbeitskopie, QStringLiteral("Update/temp.db"));

  const std::pair<const char*, const char*> adressen[] = {
      {"zendrabel-aufgaben.db", "https://h.example/download/zendrabel-aufgaben/zendrabel-aufgaben.db"},
      {"klasse7.db.db", "https://h.example/download/klasse7/klasse7.db.db"},
      // A name is a name: blanks, "?" and "#" do not change the address's form.
      {"Klasse 7?#.db", "https://h.example/download/Klasse%207%3F%23/Klasse%207%3F%23.db"},
  };
  for (const auto& [name, adresse] : adressen)
    EXPECT_EQ(Downloadadresse(QStringLiteral("https://h.example/download/"), QString::fromUtf8(name))
                  .toString(QUrl::FullyEncoded),
              QString::fromLatin1(adresse));
}

// --- Refusals and aborts: N stays byte for byte --------------------------------

struct Ablehnung {
  const char* name;
  std::function<void(Update_Paar&)> vorbereiten;
  QString fehler;         // the "Fehler" box
  QString abbruch;        // the "Abbruch" box
  bool sicherung = true;  // the backup copy was made
};
void PrintTo(const Ablehnung& fall, std::ostream* os) { *os << fall.name; }

const QString Keine_Aufgabendatenbank = QStringLiteral("Die heruntergeladene Datei ist keine Aufgabendatenbank.");

void Neu_Ersetzen(Update_Paar& p, const QByteArray& inhalt) { Datei_Schreiben(p.neu.datei, inhalt); }

std::vector<Ablehnung> Ablehnungen() {
  // clang-format off
  return {
      {"Fehlerseite_statt_Datenbank",
       [](Update_Paar& p) { Neu_Ersetzen(p, "<html><body>404 Not Found</body></html>\n"); }, Keine_Aufgabendatenbank,
       {}, false},
      {"abgeschnittener_Download",
       [](Update_Paar& p) {
         // Enough tasks for several pages, then only the first half of the file.
         for (int i = 10; i < 400; ++i) p.neu.Aufgabe(3, i, 3, {}, QString(200, QLatin1Char('x')), QStringLiteral("y"));
         const QByteArray ganz = Datei_Lesen(p.neu.datei);
         Neu_Ersetzen(p, ganz.left(ganz.size() / 2));
       },
       Keine_Aufgabendatenbank, {}, false},
      {"Tabelle_fehlt", [](Update_Paar& p) { Ausfuehren_Sql(p.neu, "DROP TABLE Lernpfad"); }, Keine_Aufgabendatenbank,
       {}, false},
      {"Spalte_fehlt", [](Update_Paar& p) { Ausfuehren_Sql(p.neu, "ALTER TABLE Karteikasten DROP COLUMN Zeitpunkt"); },
       Keine_Aufgabendatenbank, {}, false},
      // Tasks of sheet 1 without their sheet: the carried run log names a missing sheet.
      {"Log_ohne_Aufgabenblatt", [](Update_Paar& p) { Ausfuehren_Sql(p.neu, "DELETE FROM Aufgabenblaetter WHERE Rowid_AB = 1"); },
       {},
       QStringLiteral("Es Aufgaben in in Log, die nicht in Aufgabenblätter-Tabelle enthalten sind. Neues File wird "
                      "nicht erstellt, Abbruch.")},
      // A published set whose task table has no key: a task without one
      // takes the old task's log rows to a key that does not exist.
      {"LogAufgaben_ohne_Aufgabe",
       [](Update_Paar& p) {
         Ausfuehren_Sql(p.neu, "ALTER TABLE Aufgaben RENAME TO Aufgaben_Alt");
         Ausfuehren_Sql(p.neu, "CREATE TABLE Aufgaben (Rowid_A INTEGER, Rowid_AB INTEGER, LfdNr INTEGER, Aufgabentext TEXT, "
                               "Loesungstext TEXT)");
         Ausfuehren_Sql(p.neu, "INSERT INTO Aufgaben SELECT * FROM Aufgaben_Alt");
         Ausfuehren_Sql(p.neu, "DROP TABLE Aufgaben_Alt");
         Ausfuehren_Sql(p.neu, "UPDATE Aufgaben SET Rowid_A = NULL WHERE Rowid_A = " + std::to_string(p.n1));
       },
       {},
       QStringLiteral("Es Aufgaben in LogAufgaben, die nicht in der Aufgaben-Tabelle enthalten sind. Neues File wird "
                      "nicht erstellt, Abbruch.")},
  };
  // clang-format on
}

class Ohne_Ersetzen : public ::testing::TestWithParam<Ablehnung> {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
};

TEST_P(Ohne_Ersetzen, LaesstNUnveraendert) {
  const Ablehnung& fall = GetParam();
  Update_Paar paar;
  fall.vorbereiten(paar);
  const QByteArray N_vorher = Datei_Lesen(paar.alt.datei);
  const Updatedateien dateien = Updatedateien::Fuer(paar.alt.datei, plattform().uhr->jetzt());

  const Updateergebnis e = Datenbank_Updaten(dateien, {15104});

  EXPECT_FALSE(e.ersetzt);
  EXPECT_EQ(e.Fehler, fall.fehler);
  EXPECT_EQ(e.Abbruchgrund, fall.abbruch);
  EXPECT_EQ(e.Updatestatus, fall.abbruch.isEmpty() ? QString() : QStringLiteral("Abbruch"));
  EXPECT_FALSE(e.Bericht.contains(QStringLiteral("erfolgreich")));
  EXPECT_EQ(Datei_Lesen(paar.alt.datei), N_vorher);
  EXPECT_EQ(QFile::exists(dateien.Sicherung), fall.sicherung);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Ohne_Ersetzen, ::testing::ValuesIn(Ablehnungen()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A full disk: what the failed update wrote goes again ----------------------

struct Volle_Platte {
  const char* name;
  // Free room when the update starts, from the sizes of N and of the download.
  std::function<qint64(qint64 alt, qint64 neu)> frei;
  QString fehler;
  bool sicherung;  // this update's backup was finished and stays
};
void PrintTo(const Volle_Platte& fall, std::ostream* os) { *os << fall.name; }

class Volle_Platte_Test : public ::testing::TestWithParam<Volle_Platte> {};

TEST_P(Volle_Platte_Test, RaeumtAufUndLaesstNUndDieFertigenSicherungen) {
  const Volle_Platte& fall = GetParam();
  Kleines_Dateisystem platte("4m");
  if (!platte.eingehaengt()) GTEST_SKIP() << platte.grund().toStdString();
  Test_Plattform p;
  Updatedateien dateien;
  {
    // A small old set and a much larger new one.
    Update_Paar paar;
    for (int i = 10; i < 100; ++i)
      paar.alt.Aufgabe(2, i, 3, {}, QStringLiteral("alt %1 ").arg(i) + QString(1000, QLatin1Char('a')));
    for (int i = 10; i < 600; ++i)
      paar.neu.Aufgabe(3, i, 3, {}, QStringLiteral("neu %1 ").arg(i) + QString(1000, QLatin1Char('n')));
    dateien = Updatedateien::Fuer(paar.alt.datei, plattform().uhr->jetzt());
  }  // closed: a removed file gives its room back at once
  const QString frueher = QStringLiteral("Update/2024-01-01 080000-aufgaben.db");
  ASSERT_TRUE(QFile::copy(dateien.N, frueher));
  const QByteArray N_vorher = Datei_Lesen(dateien.N);
  platte.Fuellen();
  platte.Freigeben(fall.frei(QFileInfo(dateien.N).size(), QFileInfo(dateien.Neu).size()));

  const Updateergebnis e = Datenbank_Updaten(dateien, {15104});

  EXPECT_FALSE(e.ersetzt);
  EXPECT_EQ(e.Fehler, fall.fehler);
  EXPECT_TRUE(Datei_Lesen(dateien.N) == N_vorher);
  QStringList bleibt = {QFileInfo(frueher).fileName()};
  if (fall.sicherung) bleibt << QFileInfo(dateien.Sicherung).fileName();
  bleibt.sort();
  EXPECT_EQ(
      QDir(QStringLiteral("Update")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
      bleibt);
  if (fall.sicherung) {
    EXPECT_TRUE(Datei_Lesen(dateien.Sicherung) == N_vorher);
  }
  // There is room again for the settings saved at the end of the program.
  SQLite::Database N(dateien.N.toStdString(), SQLite::OPEN_READWRITE);
  EXPECT_NO_THROW(N.exec("UPDATE Einstellungen SET Wert = 'False' WHERE Parameter = 'Editiermodus'"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Volle_Platte_Test,
    ::testing::Values(
        Volle_Platte{"voll_bei_der_Sicherung", [](qint64, qint64) { return qint64(0); },
                     QStringLiteral("Die Sicherungskopie anlegen ist fehlgeschlagen: Der Datenträger ist voll."),
                     false},
        Volle_Platte{"voll_bei_der_Arbeitskopie", [](qint64 alt, qint64) { return alt + 4096; },
                     QStringLiteral("Die Arbeitskopie anlegen ist fehlgeschlagen: Der Datenträger ist voll."), true},
        // The merged set fits beside the backup, but N cannot grow to it.
        Volle_Platte{"voll_beim_Ersetzen", [](qint64 alt, qint64 neu) { return alt + neu + 64 * 1024; },
                     QStringLiteral("Die neue Datenbank konnte nicht nach aufgaben.db kopiert werden: Der Datenträger "
                                    "ist voll."),
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Datenbank_Ersetzen, GescheiterteKopieLaesstNUndDieSicherung) {
  Test_Ordner ordner;
  Test_Plattform p;
  Update_Paar paar;
  const QByteArray N_vorher = Datei_Lesen(paar.alt.datei);
  const auto alt_vorher = Inhalt(paar.alt.con());
  // Another program writes to N and keeps its lock past the busy timeout.
  SQLite::Database fremd(paar.alt.datei.toStdString(), SQLite::OPEN_READWRITE);
  fremd.exec("BEGIN IMMEDIATE");
  fremd.exec("UPDATE Einstellungen SET Wert = 'geändert'");
  const Updatedateien dateien = Updatedateien::Fuer(paar.alt.datei, plattform().uhr->jetzt());

  const Updateergebnis e = Datenbank_Updaten(dateien, {15104});
  fremd.exec("ROLLBACK");

  EXPECT_FALSE(e.ersetzt);
  EXPECT_EQ(e.Fehler, QStringLiteral("Die neue Datenbank konnte nicht nach aufgaben.db kopiert werden: Die Datenbank "
                                     "wird gerade von einem anderen Programm benutzt."));
  EXPECT_FALSE(e.Bericht.contains(QStringLiteral("Update der Übungen erfolgreich beendet.")));
  EXPECT_EQ(Datei_Lesen(paar.alt.datei), N_vorher);
  // What was committed, without the other program's pending change.
  EXPECT_EQ(Inhalt(dateien.Sicherung), alt_vorher);
  EXPECT_TRUE(Datei_Lesen(dateien.Sicherung) == N_vorher);
}

// The merge works on connections of its own: the store's connection keeps
// its read transaction and sees nothing of it until the final copy.
TEST(Datenbank_Zusammenfuehren, LaesstDieVerbindungDesSpeichersInRuhe) {
  Test_Ordner ordner;
  Test_Plattform p;
  Update_Paar paar;
  const std::unique_ptr<Datenbank> db = paar.alt.Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  p.dialoge.entnehmen();
  sqlite3* speicher = db->con().getHandle();
  SQLite::Statement lesen(db->con(), "SELECT Rowid_AB FROM Aufgabenblaetter ORDER BY Rowid_AB");
  ASSERT_TRUE(lesen.executeStep());
  const int aenderungen = sqlite3_total_changes(speicher);
  const sqlite3_int64 letzte = sqlite3_last_insert_rowid(speicher);
  const Updatedateien dateien = Updatedateien::Fuer(paar.alt.datei, plattform().uhr->jetzt());

  Updateergebnis e;
  std::thread arbeiter([&] { e = Datenbank_Zusammenfuehren(dateien, {15104}); });
  arbeiter.join();

  EXPECT_EQ(e.Fehler, QString());
  EXPECT_TRUE(e.Bericht.contains(QStringLiteral("Portierbare Aufgaben: 2\n")));
  SQLite::Database arbeitskopie(dateien.Arbeitskopie.toStdString());
  EXPECT_EQ(Kasten_Und_Zeit(arbeitskopie, paar.n2), Zeit2);
  EXPECT_EQ(sqlite3_total_changes(speicher), aenderungen);
  EXPECT_EQ(sqlite3_last_insert_rowid(speicher), letzte);
  ASSERT_TRUE(lesen.executeStep());  // the read goes on where it was
  EXPECT_EQ(lesen.getColumn(0).getInt64(), 2);
  EXPECT_FALSE(lesen.executeStep());
  lesen.reset();

  Datenbank_Ersetzen(dateien, e);
  EXPECT_TRUE(e.ersetzt) << e.Fehler.toStdString();
  // The open store reads the new set from the same connection.
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Aufgabenblaetter"), QStringLiteral("3"));
  EXPECT_EQ(Wert(db->con(), "PRAGMA integrity_check"), QStringLiteral("ok"));
}

}  // namespace
