// The card box, the two practice logs, today's totals and fast promotion.
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>

#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "store/Datenbank.h"
#include "store/Kasten_Lesen.h"
#include "store/Laufergebnis.h"
#include "store/Oeffnung_Lesen.h"
#include "store/Oeffnungsvorlauf.h"
#include "store/Verbindung.h"

// A task without a card-box row is no failure: the result is a success holding an empty optional,
// so callers have to test both levels. If a task has several rows, the one with the lowest rowid
// answers, which is also the row Doppelte_Kastenzeilen_Loeschen keeps.
Ergebnis<std::optional<Kastenstand>> Datenbank::Kastenstand_Lesen(qint64 Rowid_A) {
  return Ausfuehren(QStringLiteral("Karteikasten aktualisieren"), [&]() -> std::optional<Kastenstand> {
    static const std::string sql = "SELECT " + KK_Gelesen +
                                   ", ifnull(k.Zeitpunkt, '') FROM Karteikasten k WHERE k.Rowid_A = ? "
                                   "ORDER BY k.rowid LIMIT 1";
    SQLite::Statement lesen(*con_, sql);
    lesen.bind(1, static_cast<int64_t>(Rowid_A));
    if (!lesen.executeStep()) {
      Log(QStringLiteral("Karteikasten - kein Eintrag für Rowid_A: ") + QString::number(Rowid_A));
      return std::nullopt;
    }
    return Kastenstand{lesen.getColumn(0).getInt(), Spaltentext(lesen.getColumn(1))};
  });
}

// Tasks without a card-box row are absent from the list, and a task with several rows appears once
// for each. As the order is by rowid, the first pair of a task is the one Kastenstand_Lesen would
// return.
Ergebnis<std::vector<std::pair<qint64, Kastenstand>>> Datenbank::Kastenstaende_Blatt(qint64 Rowid_AB) {
  return Ausfuehren(QStringLiteral("Karteikasten eines Blatts lesen"), [&] {
    static const std::string sql = "SELECT k.Rowid_A, " + KK_Gelesen +
                                   ", ifnull(k.Zeitpunkt, '') FROM Aufgaben a "
                                   "JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A WHERE a.Rowid_AB = ? "
                                   "ORDER BY k.rowid";
    SQLite::Statement lesen(*con_, sql);
    lesen.bind(1, static_cast<int64_t>(Rowid_AB));
    std::vector<std::pair<qint64, Kastenstand>> staende;
    while (lesen.executeStep())
      staende.emplace_back(lesen.getColumn(0).getInt64(),
                           Kastenstand{lesen.getColumn(1).getInt(), Spaltentext(lesen.getColumn(2))});
    return staende;
  });
}

// The changes are written together or not at all: an exception before the commit makes the
// transaction's destructor roll back. Rows are updated, never inserted, so a change for a task
// without a card-box row has no effect and raises no error.
Ergebnis<void> Datenbank::Kaesten_Setzen(const std::vector<std::pair<qint64, Kastenaenderung>>& aenderungen) {
  return Ausfuehren(QStringLiteral("Karteikasten aktualisieren"), [&] {
    if (aenderungen.empty()) return;
    SQLite::Transaction transaktion(*con_);
    // A time left NULL keeps the row's own, whatever its type.
    SQLite::Statement schreiben(*con_,
                                "UPDATE Karteikasten SET KK = ?, Zeitpunkt = ifnull(?, Zeitpunkt) WHERE Rowid_A = ?");
    for (const auto& [aufgabe, neu] : aenderungen) {
      schreiben.bind(1, neu.KK);
      // Bindings survive a reset. Without the explicit NULL in the other branch, a change that has
      // no time would write the time of the change before it.
      if (neu.Zeitpunkt)
        schreiben.bind(2, Utf8(*neu.Zeitpunkt));
      else
        schreiben.bind(2);
      schreiben.bind(3, static_cast<int64_t>(aufgabe));
      schreiben.exec();
      // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
      // next round depends on this.
      schreiben.reset();
    }
    transaktion.commit();
  });
}

// Finds the rows whose box or time is not sound and returns the log lines for them; writing them
// is left to the caller. One row can give two lines, one for KK and one for Zeitpunkt. quote()
// keeps the stored type visible: the text '3' appears in quotes, the number 3 without. A KK of 7
// is reported as read as box 5, a KK of 0 as box 3.
std::vector<QString> Kastenzeilen_Beanstanden(SQLite::Database& con) {
  static const std::string sql =
      "SELECT k.Rowid_A, k.KK IS NULL, quote(k.KK), " + KK_Gelesen +
      ", typeof(k.KK) = 'integer' AND k.KK BETWEEN 1 AND 5, typeof(k.Zeitpunkt) IN ('text', 'null'), "
      "quote(k.Zeitpunkt) FROM Karteikasten k "
      "WHERE typeof(k.KK) <> 'integer' OR k.KK NOT BETWEEN 1 AND 5 OR typeof(k.Zeitpunkt) NOT IN ('text', 'null') "
      "ORDER BY k.rowid";
  std::vector<QString> zeilen;
  SQLite::Statement abfrage(con, sql);
  while (abfrage.executeStep()) {
    const QString kasten = QString::number(abfrage.getColumn(3).getInt());
    const QString aufgabe = QString::number(abfrage.getColumn(0).getInt64());
    // For a missing KK the SQL test is false AND NULL, which gives 0, so such a row counts as
    // unsound here and the NULL column then picks the wording.
    const bool kasten_gesund = abfrage.getColumn(4).getInt() != 0;
    if (!kasten_gesund && abfrage.getColumn(1).getInt())
      zeilen.push_back(QStringLiteral("Karteikasten - KK fehlt, als Kasten ") + kasten +
                       QStringLiteral(" gelesen, Rowid_A: ") + aufgabe);
    else if (!kasten_gesund)
      zeilen.push_back(QStringLiteral("Karteikasten - KK ungültig: ") + Spaltentext(abfrage.getColumn(2)) +
                       QStringLiteral(", als Kasten ") + kasten + QStringLiteral(" gelesen, Rowid_A: ") + aufgabe);
    // A time that is no text counts as answered, but dates nothing.
    if (!abfrage.getColumn(5).getInt())
      zeilen.push_back(QStringLiteral("Karteikasten - Zeitpunkt ungültig: ") + Spaltentext(abfrage.getColumn(6)) +
                       QStringLiteral(", als beantwortet ohne Datum gelesen, Rowid_A: ") + aufgabe);
  }
  return zeilen;
}

// Returns each doubled task with the lowest rowid among its rows, the one to keep. Rows whose task
// does not exist are left out by the EXISTS, so the deletion does not touch them.
std::vector<Doppelte_Kastenzeilen> Doppelte_Kastenzeilen_Suchen(SQLite::Database& con) {
  // Along the index on Rowid_A; only the few doubled keys are looked up as tasks.
  SQLite::Statement abfrage(con,
                            "SELECT k.Rowid_A, min(k.rowid) FROM Karteikasten k GROUP BY k.Rowid_A "
                            "HAVING count(*) > 1 AND EXISTS (SELECT 1 FROM Aufgaben a WHERE a.Rowid_A = k.Rowid_A)");
  std::vector<Doppelte_Kastenzeilen> doppelte;
  while (abfrage.executeStep()) doppelte.push_back({abfrage.getColumn(0).getInt64(), abfrage.getColumn(1).getInt64()});
  return doppelte;
}

// Reduces every doubled task to one card-box row, using the look-ahead's findings when there are
// any and searching itself otherwise. The result of the run is dropped on purpose: a failure here
// does not stop Karteikasten_Pruefen from going on to its check.
void Datenbank::Doppelte_Kastenzeilen_Loeschen() {
  std::vector<QString> zeilen;
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, doppelte Karteikastenzeilen löschen"), [&] {
    const Vorlauf_Befunde* vorab = vorlauf_ ? vorlauf_->Befunde() : nullptr;
    const std::vector<Doppelte_Kastenzeilen> doppelte = vorab ? vorab->Doppelte : Doppelte_Kastenzeilen_Suchen(*con_);
    // In the usual case nothing is doubled, and no transaction is opened.
    if (doppelte.empty()) return;
    std::vector<QString> geloescht;
    SQLite::Transaction transaktion(*con_);
    SQLite::Statement loeschen(*con_, "DELETE FROM Karteikasten WHERE Rowid_A = ? AND rowid <> ?");
    for (const Doppelte_Kastenzeilen& d : doppelte) {
      loeschen.bind(1, static_cast<int64_t>(d.Rowid_A));
      loeschen.bind(2, static_cast<int64_t>(d.Rowid_KK));
      // exec returns the number of deleted rows. With the rows 4, 9 and 12 for one task, row 4
      // stays and the count is 2. A count of 0 leaves no log line.
      const int anzahl = loeschen.exec();
      loeschen.reset();
      if (anzahl > 0)
        geloescht.push_back(QStringLiteral("Karteikasten - mehrere Zeilen, Rowid_KK %1 behalten, gelöscht: %2, "
                                           "Rowid_A: %3")
                                .arg(d.Rowid_KK)
                                .arg(anzahl)
                                .arg(d.Rowid_A));
    }
    transaktion.commit();
    // Handed over only after the commit. If anything fails earlier, zeilen stays empty and the log
    // does not report deletions that were rolled back.
    zeilen = std::move(geloescht);
  });
  for (const QString& zeile : zeilen) Log(zeile);
}

void Datenbank::Karteikasten_Pruefen() {
  // Has to come first, so that the check below describes the rows that remain and not those about
  // to be deleted.
  Doppelte_Kastenzeilen_Loeschen();
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, Karteikasten prüfen"), [&] {
    // After a repair the look-ahead's rows no longer hold: the file has changed.
    const Vorlauf_Befunde* vorab = vorlauf_ ? vorlauf_->Befunde() : nullptr;
    // Both branches give a temporary list, copied or freshly read, and the range-for keeps it
    // alive until the loop ends.
    for (const QString& zeile : vorab ? vorab->Kastenzeilen : Kastenzeilen_Beanstanden(*con_)) Log(zeile);
  });
}

// The first entry of a day stands. A later call for the same task and day writes nothing, drops
// its Inhalt and still returns success, so the caller cannot tell from the result whether a row
// was added. The day is the first ten characters of Zeitpunkt.
Ergebnis<void> Datenbank::Logeintrag_A(qint64 Rowid_A, const QString& Zeitpunkt, const QString& Inhalt) {
  return Ausfuehren(QStringLiteral("Logeintrag Aufgabe"), [&] {
    // One row per task and day; a "Nachgelernt" row of the day counts too.
    SQLite::Statement heute(*con_, "SELECT 1 FROM LogAufgaben WHERE Rowid_A = ? AND instr(Zeitpunkt, ?) > 0 LIMIT 1");
    heute.bind(1, static_cast<int64_t>(Rowid_A));
    heute.bind(2, Utf8(Zeitpunkt.left(10)));
    if (heute.executeStep()) return;
    heute.reset();
    SQLite::Statement einfuegen(*con_, "INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?)");
    einfuegen.bind(1, static_cast<int64_t>(Rowid_A));
    einfuegen.bind(2, Utf8(Zeitpunkt));
    einfuegen.bind(3, Utf8(Inhalt));
    einfuegen.exec();
  });
}

// Unlike Logeintrag_A this adds a row on every call, with no check for an earlier one of the same
// day. A missing Rowid_A is stored as NULL. Any row written here also makes
// Schnellhochstufung_Zulaessig refuse the sheet from then on.
Ergebnis<void> Datenbank::Logeintrag_AB(qint64 Rowid_AB, std::optional<qint64> Rowid_A, const QString& Zeitpunkt,
                                        const QString& Inhalt) {
  return Ausfuehren(QStringLiteral("Logeintrag Aufgabenblatt"), [&] {
    SQLite::Statement einfuegen(*con_, "INSERT INTO Log (Rowid_AB, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?, ?)");
    einfuegen.bind(1, static_cast<int64_t>(Rowid_AB));
    if (Rowid_A)
      einfuegen.bind(2, static_cast<int64_t>(*Rowid_A));
    else
      einfuegen.bind(2);
    einfuegen.bind(3, Utf8(Zeitpunkt));
    einfuegen.bind(4, Utf8(Inhalt));
    einfuegen.exec();
  });
}

// Adds up the results of today's rows in Log. The date is read once, before the query, so both
// bounds belong to the same day even if midnight passes meanwhile.
Ergebnis<Ergebnisse_Heute> Datenbank::Ergebnisse_heute() {
  const QString heute = jetzt().left(10);
  // Every text that begins with today's date lies in [heute, heute with its
  // last character raised by one).
  QString morgen_grenze = heute;
  // A date ending in 6 gets a bound ending in 7. One ending in 9 gets a colon, the character right
  // after 9, so the bound still sorts behind every text that begins with the date.
  if (!morgen_grenze.isEmpty()) morgen_grenze.back() = QChar(morgen_grenze.back().unicode() + 1);
  return Ausfuehren(QStringLiteral("Ergebnisse heute"), [&] {
    Laufsumme summe;
    // Asked after every run: the statement is prepared once.
    SQLite::Statement& abfrage =
        Vorbereitet("SELECT Rowid_Log, Inhalt FROM Log WHERE Zeitpunkt >= ? AND Zeitpunkt < ?");
    // The prepared statement outlives this call, so it must be left reset on every way out,
    // including an exception. One left in the middle of its rows would hold the read open and
    // refuse the next bindings.
    Zuruecksetzen zurueck{abfrage};
    abfrage.bind(1, Utf8(heute));
    abfrage.bind(2, Utf8(morgen_grenze));
    while (abfrage.executeStep()) {
      const QString inhalt = Spaltentext(abfrage.getColumn(1));
      const auto ergebnis = Laufergebnis_Lesen(inhalt);
      // An unreadable row is logged and passed over, so it is missing from the totals but does not
      // make the whole query fail.
      if (!ergebnis) {
        Log(QStringLiteral("Ergebnisse heute - Laufergebnis nicht lesbar, Rowid_Log: ") +
            QString::number(abfrage.getColumn(0).getInt64()) + QStringLiteral(", Inhalt: ") + inhalt);
        continue;
      }
      summe.dazu(*ergebnis);
    }
    Ergebnisse_Heute er;
    er.ER_heute_AZAufg = summe.Aufgaben;
    er.ER_heute_AZrichtig = summe.Richtig;
    er.ER_heute_AZfalsch = summe.Falsch;
    er.ER_heute_Zeit_Minuten = summe.Minuten;
    er.ER_heute_Zeit_Sekunden = summe.Sekunden;
    // 5 minutes and 7 seconds give " 5:07". The width of 2 is a minimum: 125 minutes stay "125"
    // and are not turned into hours.
    er.ER_heute_Zeit = QStringLiteral("%1:%2")
                           .arg(er.ER_heute_Zeit_Minuten, 2, 10, QLatin1Char(' '))
                           .arg(er.ER_heute_Zeit_Sekunden, 2, 10, QLatin1Char('0'));
    return er;
  });
}

// Allowed when the sheet has no task logged with 'False', no row of its own in Log, and no task
// without an answer time. The checks run in that order and stop at the first that refuses; only
// the last one logs its refusal. A sheet without tasks and without log rows passes all three.
Ergebnis<bool> Datenbank::Schnellhochstufung_Zulaessig(qint64 Rowid_AB) {
  Log(QStringLiteral("Schnellhochstufung prüfen für Rowid_AB: ") + QString::number(Rowid_AB));
  return Ausfuehren(QStringLiteral("Schnellhochstufung"), [&] {
    const auto gibt_es = [this, Rowid_AB](const char* sql) {
      SQLite::Statement abfrage(*con_, sql);
      abfrage.bind(1, static_cast<int64_t>(Rowid_AB));
      return abfrage.executeStep();
    };
    if (gibt_es("SELECT 1 FROM LogAufgaben l JOIN Aufgaben a ON a.Rowid_A = l.Rowid_A "
                "WHERE a.Rowid_AB = ? AND l.Inhalt = 'False' LIMIT 1"))
      return false;
    if (gibt_es("SELECT 1 FROM Log WHERE Rowid_AB = ? LIMIT 1")) return false;
    // The outer join makes a task without a card-box row show up with a NULL time, so it counts as
    // not yet answered, just like an empty time.
    if (gibt_es("SELECT 1 FROM Aufgaben a LEFT JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A "
                "WHERE a.Rowid_AB = ? AND ifnull(k.Zeitpunkt, '') = '' LIMIT 1")) {
      Log(QStringLiteral("Keine Schnellhochstufung, nicht alle Übungen im Blatt wurden bearbeitet: ") +
          QString::number(Rowid_AB));
      return false;
    }
    return true;
  });
}

// Reads through a separate connection opened by file name and leaves con_ alone. A store already
// marked as damaged answers with that failure without opening the file.
Ergebnis<std::vector<Beantwortete_Kastenzeile>> Datenbank::Beantwortete_Kastenzeilen() const {
  if (beschaedigt_) return Beschaedigt_Fehler(QStringLiteral("Beantwortete Kastenzeilen"));
  // Without the store's damage report, which may show a message: the reads
  // on the store's own connection around this one make it.
  return Beantwortete_Kastenzeilen_Lesen(datei_);
}

// Needs nothing but the file name, so it works without a Datenbank object.
Ergebnis<std::vector<Beantwortete_Kastenzeile>> Beantwortete_Kastenzeilen_Lesen(const QString& datei) {
  return ::Ausfuehren(QStringLiteral("Beantwortete Kastenzeilen"), [&datei] {
    std::vector<Beantwortete_Kastenzeile> zeilen;
    SQLite::Database con = Verbindung_Oeffnen(datei, SQLite::OPEN_READONLY);
    // Declared after con so that it is destroyed first: a statement has to be finalized before its
    // connection closes. A number in Zeitpunkt differs from '' and therefore counts as answered,
    // in line with what Kastenzeilen_Beanstanden logs about such rows.
    SQLite::Statement abfrage(con,
                              "SELECT Rowid_A, Rowid_KK FROM Karteikasten WHERE ifnull(Zeitpunkt, '') <> '' "
                              "ORDER BY Rowid_KK");
    while (abfrage.executeStep())
      zeilen.push_back({Spaltenwert(abfrage.getColumn(0)), abfrage.getColumn(1).getInt64()});
    return zeilen;
  });
}
