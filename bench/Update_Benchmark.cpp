/*
 * Times the program's database update against the same transfer in plain SQL, each run on fresh
 * copies of an old and a new exercise set. Vorbereiten has to run first: it builds both sets and
 * fills the three shared paths from which Frisch makes the folder of a run. Messen then times
 * either Programm or Referenz on such a folder, leaving the copying out. Vergleichen runs each of
 * them once, untimed, and compares the results through the figures Stand reads from the updated
 * database.
 */
#include "Update_Benchmark.h"

#include <QString>
#include <iostream>
#include <string>

#include "Sqlite_Anweisung.h"
#include "maintenance/kern/Datenbank_Update.h"

namespace fs = std::filesystem;

namespace Update_Bench {
namespace {

fs::path alt_satz, neu_satz, lauf;

struct Dateien {
  fs::path N, Neu, Sicherung, Arbeitskopie;
};

// Fresh copies for one run: the pupil's N and the download in Update/.
Dateien Frisch(const std::string& name) {
  const fs::path ordner = lauf / name;
  // copy_file throws when its target exists, so the folder of the previous run goes first.
  // Sicherung and Arbeitskopie are only named here; no file is made for them.
  fs::remove_all(ordner);
  fs::create_directories(ordner / "Update");
  Dateien d{ordner / "aufgaben.db", ordner / "Update" / "aufgaben.db",
            ordner / "Update" / "2024-12-11 101530-aufgaben.db", ordner / "Update" / "temp.db"};
  fs::copy_file(alt_satz, d.N);
  fs::copy_file(neu_satz, d.Neu);
  return d;
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

void Programm(const Dateien& d) {
  // Update_Bench has its own Datenbank_Updaten, which hides the program's function from ordinary
  // lookup. The argument type Updatedateien is what brings that one in, so it has to stay spelled
  // out rather than become a bare brace list.
  const Updateergebnis e =
      Datenbank_Updaten(Updatedateien{Q(d.N), Q(d.Neu), Q(d.Sicherung), Q(d.Arbeitskopie)}, {15104});
  if (!e.ersetzt)
    throw std::runtime_error("Datenbank_Updaten: " + e.Fehler.toStdString() + e.Abbruchgrund.toStdString());
}

// The same work in plain SQL: copies, one session on the working copy with
// the old database attached, the checks, the copy over N.
void Referenz(const Dateien& d) {
  fs::copy_file(d.N, d.Sicherung, fs::copy_options::overwrite_existing);
  fs::copy_file(d.Neu, d.Arbeitskopie, fs::copy_options::overwrite_existing);
  {
    // The block closes the connection before the working copy is copied over N below.
    Sqlite_Verbindung db(d.Arbeitskopie.string());
    Sqlite_Anweisung anhaengen(db.handle(), "ATTACH DATABASE ? AS alt");
    anhaengen.binden(1, d.N.string()).ausfuehren();
    db.ausfuehren("CREATE INDEX IF NOT EXISTS Index_Karteikasten_Rowid_A ON Karteikasten (Rowid_A)");
    db.ausfuehren("BEGIN");
    db.ausfuehren("DELETE FROM main.Log");
    db.ausfuehren("DELETE FROM main.LogAufgaben");
    // Old task → new task of the same sheet with the same task string (the first one).
    db.ausfuehren(R"(
      CREATE TEMP TABLE Karte AS
      SELECT o.Rowid_A AS alt, min(n.Rowid_A) AS neu, o.Rowid_AB AS blatt
      FROM alt.Aufgaben o
      JOIN main.Aufgaben n ON n.Rowid_AB = o.Rowid_AB AND n.Aufgabentext = o.Aufgabentext
                          AND n.Loesungstext = o.Loesungstext
      WHERE o.Rowid_AB IN (SELECT a.Rowid_AB FROM alt.Aufgaben a JOIN alt.Karteikasten k ON k.Rowid_A = a.Rowid_A
                           WHERE k.Zeitpunkt IS NOT NULL AND k.Zeitpunkt <> '')
      GROUP BY o.Rowid_A)");
    // Karte repeats blatt for every matched task of a sheet. IN only tests membership, so a log
    // row is copied once even if 25 tasks of its sheet match; a join would copy it 25 times.
    db.ausfuehren("INSERT INTO main.Log SELECT * FROM alt.Log WHERE Rowid_AB IN (SELECT blatt FROM temp.Karte)");
    // Karte has one row per old task, so an entry is copied at most once, under the new task's id.
    // Entries of tasks without a match, such as reworded ones, drop out.
    db.ausfuehren(
        "INSERT INTO main.LogAufgaben (Rowid_LogAufg, Rowid_A, Zeitpunkt, Inhalt) "
        "SELECT l.Rowid_LogAufg, k.neu, l.Zeitpunkt, l.Inhalt FROM alt.LogAufgaben l JOIN temp.Karte k ON k.alt = "
        "l.Rowid_A");
    db.ausfuehren(
        "UPDATE main.Karteikasten SET KK = o.KK, Zeitpunkt = o.Zeitpunkt "
        "FROM alt.Karteikasten o JOIN temp.Karte k ON k.alt = o.Rowid_A WHERE Karteikasten.Rowid_A = k.neu");
    db.ausfuehren("DELETE FROM main.Karteikasten WHERE Rowid_A = 15104");
    db.ausfuehren("COMMIT");
    for (const char* pruefung : {"SELECT count(*) FROM main.Karteikasten k WHERE NOT EXISTS (SELECT 1 FROM "
                                 "main.Aufgaben a WHERE a.Rowid_A = k.Rowid_A)",
                                 "SELECT count(*) FROM main.LogAufgaben l WHERE NOT EXISTS (SELECT 1 FROM "
                                 "main.Aufgaben a WHERE a.Rowid_A = l.Rowid_A)",
                                 "SELECT count(*) FROM main.Log l WHERE NOT EXISTS (SELECT 1 FROM "
                                 "main.Aufgabenblaetter b WHERE b.Rowid_AB = l.Rowid_AB)"}) {
      // A count without GROUP BY gives exactly one row, so one step does the whole scan.
      Sqlite_Anweisung s(db.handle(), pruefung);
      s.schritt();
    }
    db.ausfuehren("DETACH DATABASE alt");
  }
  fs::copy_file(d.Arbeitskopie, d.N, fs::copy_options::overwrite_existing);
}

// Sums up the three history tables as text, to be compared as a whole. A Log with the ids 4 and 9
// gives "2/13.0". total() yields 0.0 for an empty table where sum() would yield NULL and turn the
// whole concatenation into NULL. Equal texts mean equal counts and totals, not necessarily equal
// rows.
std::string Stand(const fs::path& datei) {
  Sqlite_Verbindung db(datei.string(), SQLITE_OPEN_READONLY);
  Sqlite_Anweisung s(
      db.handle(),
      "SELECT (SELECT count(*) || '/' || total(KK) || '/' || count(Zeitpunkt) FROM Karteikasten) || ' ' || "
      "(SELECT count(*) || '/' || total(Rowid_Log) FROM Log) || ' ' || "
      "(SELECT count(*) || '/' || total(Rowid_A) FROM LogAufgaben)");
  s.schritt();
  return s.text(0);
}

template <typename F>
void Messen(benchmark::State& state, const char* name, F&& lauf_) {
  for (auto _ : state) {
    // A run changes its files, so each iteration needs new ones; the pause keeps their copying out
    // of the time.
    state.PauseTiming();
    const Dateien d = Frisch(name);
    state.ResumeTiming();
    lauf_(d);
  }
}

}  // namespace

void Vorbereiten(const fs::path& satz, const fs::path& ordner) {
  lauf = ordner / "update";
  fs::create_directories(lauf);
  alt_satz = lauf / "alt.db";
  neu_satz = lauf / "neu.db";
  // Throws if ordner still holds the files of an earlier preparation. alt_satz stays as copied;
  // the changes below go to neu_satz alone.
  fs::copy_file(satz, alt_satz);
  fs::copy_file(satz, neu_satz);
  Sqlite_Verbindung neu(neu_satz.string());
  neu.ausfuehren("BEGIN");
  // Every tenth task reworded.
  neu.ausfuehren("UPDATE Aufgaben SET Loesungstext = Loesungstext || ' (überarbeitet)' WHERE Rowid_A % 10 = 3");
  // One sheet in forty withdrawn.
  neu.ausfuehren("DELETE FROM Karteikasten WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB % 40 = 7)");
  // The cards had to go first, because their deletion finds them through these tasks. Sheet 47 is
  // one of those removed: 47 % 40 = 7.
  neu.ausfuehren("DELETE FROM Aufgaben WHERE Rowid_AB % 40 = 7");
  for (const char* tabelle : {"Aufgabenblaetter", "GramBer_AufgBlae", "Lernpfad"})
    neu.ausfuehren((std::string("DELETE FROM ") + tabelle + " WHERE Rowid_AB % 40 = 7").c_str());
  // Fifty new sheets of 25 tasks.
  neu.ausfuehren(
      "INSERT INTO Aufgabenblaetter (Aufgabenblattnummer, Klasse, Aufgabenblattart, Rowid_GB, Aufgabenblattname, URL, "
      "Beispiel) SELECT Aufgabenblattnummer + 100000, Klasse, Aufgabenblattart, Rowid_GB, Aufgabenblattname || ' neu', "
      "URL, "
      "Beispiel FROM Aufgabenblaetter ORDER BY Rowid_AB LIMIT 50");
  // n counts from 1 to 25 and is crossed with the sheets just added, recognised by their raised
  // number: 50 sheets give 50 × 25 = 1250 tasks. This relies on the set's own numbers not going
  // beyond 100000.
  neu.ausfuehren(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
      "INSERT INTO Aufgaben (Rowid_AB, LfdNr, Aufgabentext, Loesungstext) "
      "SELECT b.Rowid_AB, n.i, 'Neue Aufgabe ' || n.i, 'Neue Lösung ' || n.i FROM Aufgabenblaetter b, n "
      "WHERE b.Aufgabenblattnummer > 100000");
  neu.ausfuehren(
      "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) SELECT a.Rowid_A, 3, NULL FROM Aufgaben a "
      "WHERE NOT EXISTS (SELECT 1 FROM Karteikasten k WHERE k.Rowid_A = a.Rowid_A)");
  // Published without anybody's history.
  neu.ausfuehren("UPDATE Karteikasten SET KK = 3, Zeitpunkt = NULL");
  neu.ausfuehren("DELETE FROM Log");
  neu.ausfuehren("DELETE FROM LogAufgaben");
  neu.ausfuehren("COMMIT");
  // VACUUM fails inside a transaction, so it follows the COMMIT. It rewrites the file without the
  // pages the deletions left free.
  neu.ausfuehren("VACUUM");
}

void Vergleichen() {
  const Dateien programm = Frisch("vergleich_programm");
  Programm(programm);
  const Dateien referenz = Frisch("vergleich_referenz");
  Referenz(referenz);
  // Both folders began with the same two files, so a difference here comes from the updates
  // themselves. It is only reported and does not stop the benchmarks.
  const std::string p = Stand(programm.N), r = Stand(referenz.N);
  if (p != r) std::cerr << "zendrabel_bench: WARNUNG: Datenbank_Updaten: anderer Stand " << p << " / " << r << '\n';
  std::cerr << "zendrabel_bench: Datenbank_Updaten: Karteikasten/Log/LogAufgaben " << p << '\n';
}

void Datenbank_Updaten(benchmark::State& state) { Messen(state, "programm", Programm); }
void Datenbank_Updaten_Referenz(benchmark::State& state) { Messen(state, "referenz", Referenz); }

}  // namespace Update_Bench
