// Saving and deleting sheets, adding and deleting topic areas.
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Protokoll.h"
#include "store/Datenbank.h"
#include "store/Verbindung.h"

namespace {

// Expects a query with its values already bound and returns column 0 of the first row, or nullopt
// when no row matches. The reset ends the read at once, so the statement does not keep it open.
std::optional<qint64> Erster_Schluessel(SQLite::Statement& abfrage) {
  std::optional<qint64> schluessel;
  if (abfrage.executeStep()) schluessel = abfrage.getColumn(0).getInt64();
  abfrage.reset();
  return schluessel;
}

// The next free sheet number: numbers stored as text do not count.
qint64 Naechste_Blattnummer(SQLite::Database& con) {
  const SQLite::Column hoechste = con.execAndGet(
      "SELECT max(Aufgabenblattnummer) FROM Aufgabenblaetter WHERE typeof(Aufgabenblattnummer) = 'integer'");
  // max() over no rows gives NULL, so the first sheet gets 1. With the integers 3 and 7 and the
  // text "12a" stored, the result is 8.
  return hoechste.isNull() ? 1 : hoechste.getInt64() + 1;
}

}  // namespace

// Stores a sheet as new, or replaces the one with the same number. A first call without
// Ueberschreiben is refused when the number is taken; a second call with it then replaces the
// sheet. With the flag set and an unknown number, the sheet is simply inserted. On success Blatt
// holds the number used; after a refusal or failure it holds the number it came with.
Ergebnis<void> Datenbank::Aufgabenblatt_Speichern(Aufgabenblatt_erstellt& Blatt, bool Ueberschreiben) {
  const QString nummer_vorher = Blatt.Aufgabenblattnummer;
  const QString anweisung = QStringLiteral("Aufgabenblatt speichern");
  // Replacing follows a refused first call, whose start is logged already.
  if (!Ueberschreiben) Log(QStringLiteral("Aufgabenblatt speichern - Start, Aufgabenblattnummer: ") + nummer_vorher);
  try {
    std::optional<qint64> bereich;
    {
      SQLite::Statement abfrage(
          *con_, "SELECT Rowid_GB FROM Grammatikbereiche WHERE Grammatikbereich = ? ORDER BY rowid LIMIT 1");
      abfrage.bind(1, Utf8(Blatt.Themengebiet));
      bereich = Erster_Schluessel(abfrage);
    }
    // Neither the database nor Blatt has been changed yet, so nothing has to be undone.
    if (!bereich) return Abgelehnt(Ablehnungsart::Grammatikbereich_Fehlt, anweisung);
    if (Blatt.Aufgabenblattnummer.isEmpty()) Blatt.Aufgabenblattnummer = QString::number(Naechste_Blattnummer(*con_));
    // Made only once the number is settled: lookup, update and insert all bind this same value.
    const QVariant nummer(Blatt.Aufgabenblattnummer);

    std::optional<qint64> vorhanden;
    {
      SQLite::Statement abfrage(
          *con_, "SELECT Rowid_AB FROM Aufgabenblaetter WHERE Aufgabenblattnummer = ? ORDER BY rowid LIMIT 1");
      Wert_Binden(abfrage, 1, nummer);
      vorhanden = Erster_Schluessel(abfrage);
    }
    if (vorhanden && !Ueberschreiben) {
      Blatt.Aufgabenblattnummer = nummer_vorher;
      return Abgelehnt(Ablehnungsart::Blattnummer_Vorhanden, anweisung);
    }

    // Three fields share the column Beispiel: "A", "B" and "C" are stored as "A#bt#B#bt#C". An
    // empty field still leaves its separators, so the others keep their places.
    const std::string beispiel = Utf8(Blatt.Angabe + QStringLiteral("#bt#") + Blatt.Beispielaufgabe +
                                      QStringLiteral("#bt#") + Blatt.Beispielloesung);
    // One transaction: a failure anywhere leaves the previous sheet whole,
    // never a sheet with part of its tasks or tasks without card-box rows.
    SQLite::Transaction transaktion(*con_);
    // The key under which the tasks are inserted below, whichever branch sets it.
    qint64 blatt = 0;
    if (vorhanden) {
      // The row is updated rather than deleted and inserted again, so its key stays valid for rows
      // that refer to it.
      blatt = *vorhanden;
      SQLite::Statement aendern(*con_,
                                "UPDATE Aufgabenblaetter SET Klasse = ?, Aufgabenblattart = ?, Rowid_GB = ?, "
                                "Aufgabenblattname = ?, Beispiel = ?, URL = ? WHERE Aufgabenblattnummer = ?");
      Wert_Binden(aendern, 1, Blatt.Jahrgang);
      aendern.bind(2, Utf8(Blatt.Aufgabenblattart));
      aendern.bind(3, static_cast<int64_t>(*bereich));
      aendern.bind(4, Utf8(Blatt.Thema));
      aendern.bind(5, beispiel);
      aendern.bind(6, Utf8(Blatt.HilfelinkURL));
      Wert_Binden(aendern, 7, nummer);
      aendern.exec();
      // The old tasks go with their boxes; link row and learning path row stay.
      SQLite::Statement kaesten(
          *con_, "DELETE FROM Karteikasten WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = ?)");
      // The boxes must go before the tasks: the subquery finds them through the task rows, which
      // the next statement removes.
      kaesten.bind(1, static_cast<int64_t>(blatt));
      kaesten.exec();
      SQLite::Statement aufgaben(*con_, "DELETE FROM Aufgaben WHERE Rowid_AB = ?");
      aufgaben.bind(1, static_cast<int64_t>(blatt));
      aufgaben.exec();
    } else {
      SQLite::Statement neu(*con_,
                            "INSERT INTO Aufgabenblaetter (Klasse, Aufgabenblattart, Rowid_GB, Aufgabenblattname, "
                            "Beispiel, Aufgabenblattnummer, URL) VALUES (?, ?, ?, ?, ?, ?, ?)");
      Wert_Binden(neu, 1, Blatt.Jahrgang);
      neu.bind(2, Utf8(Blatt.Aufgabenblattart));
      neu.bind(3, static_cast<int64_t>(*bereich));
      neu.bind(4, Utf8(Blatt.Thema));
      neu.bind(5, beispiel);
      Wert_Binden(neu, 6, nummer);
      neu.bind(7, Utf8(Blatt.HilfelinkURL));
      neu.exec();
      // Read before the link row is inserted, since that insert may change the last row id.
      blatt = con_->getLastInsertRowid();
      SQLite::Statement verknuepfung(*con_, "INSERT INTO GramBer_AufgBlae (Rowid_GB, Rowid_AB) VALUES (?, ?)");
      verknuepfung.bind(1, static_cast<int64_t>(*bereich));
      verknuepfung.bind(2, static_cast<int64_t>(blatt));
      verknuepfung.exec();
    }
    SQLite::Statement aufgabe(*con_,
                              "INSERT INTO Aufgaben (Rowid_AB, LfdNr, Aufgabentext, Loesungstext) VALUES (?, ?, ?, ?)");
    // Every task starts with KK 3 and no Zeitpunkt. This holds for a replaced sheet too, as its
    // old rows were deleted above.
    SQLite::Statement kasten(*con_, "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (?, 3, NULL)");
    for (const Aufgabe_erstellt& a : Blatt.Aufgaben) {
      aufgabe.bind(1, static_cast<int64_t>(blatt));
      aufgabe.bind(2, a.LfdNr);
      aufgabe.bind(3, Utf8(a.Aufgabentext));
      aufgabe.bind(4, Utf8(a.Loesungstext));
      aufgabe.exec();
      // The statement is prepared once for all tasks and must be reset before it can be bound
      // again.
      aufgabe.reset();
      // The last row id is still that of the task just inserted: a task with key 41 gets a box row
      // with Rowid_A 41. No other insert may come between the two.
      kasten.bind(1, static_cast<int64_t>(con_->getLastInsertRowid()));
      kasten.exec();
      kasten.reset();
    }
    // Nothing is final before this line: an exception on the way destroys transaktion uncommitted,
    // which rolls everything back.
    transaktion.commit();
  } catch (const std::exception& e) {
    // Built before the number is put back, so the error names the number that was tried.
    const Speicherfehler fehler = Speicherfehler_Aus(
        QStringLiteral("Aufgabenblatt speichern, Aufgabenblattnummer ") + Blatt.Aufgabenblattnummer, e);
    // Nothing was stored, so an empty number asks for the next free one again.
    Blatt.Aufgabenblattnummer = nummer_vorher;
    return fehler;
  }
  Log(QStringLiteral("Aufgabenblatt speichern - Ende, Aufgabenblattnummer: ") + Blatt.Aufgabenblattnummer);
  return {};
}

// Finds the sheet's key by its number, then removes the sheet and its dependent rows. When the
// lookup fails, its error is returned before anything is written.
Ergebnis<void> Datenbank::Aufgabenblatt_Loeschen(const Aufgabenblatt_erstellt& Blatt) {
  const QString nummer = Blatt.Aufgabenblattnummer;
  Log(QStringLiteral("Aufgabenblatt löschen - Start, Aufgabenblattnummer: ") + nummer);
  const auto blatt = Aufgabenblatt_Rowid_AB_Bestimmen(nummer);
  if (!blatt) return blatt.fehler();
  const auto schluessel = static_cast<int64_t>(*blatt);
  bool verknuepfung_geloescht = false;
  try {
    // One transaction: either the whole sheet goes or nothing does.
    SQLite::Transaction transaktion(*con_);
    SQLite::Statement verknuepfung(*con_, "DELETE FROM GramBer_AufgBlae WHERE Rowid_AB = ?");
    verknuepfung.bind(1, schluessel);
    verknuepfung.exec();
    verknuepfung_geloescht = true;
    // The task log rows and the learning path row stay: the diary keeps them.
    for (const char* sql :
         {"DELETE FROM Aufgabenblaetter WHERE Rowid_AB = ?",
          "DELETE FROM Karteikasten WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = ?)",
          "DELETE FROM Aufgaben WHERE Rowid_AB = ?", "DELETE FROM Log WHERE Rowid_AB = ?"}) {
      // The statements run in list order; the card-box rows are found through the tasks, so the
      // tasks must still be there.
      SQLite::Statement loeschen(*con_, sql);
      loeschen.bind(1, schluessel);
      loeschen.exec();
    }
    transaktion.commit();
  } catch (const std::exception& e) {
    Speicherfehler fehler =
        Speicherfehler_Aus(QStringLiteral("Aufgabenblatt löschen, Aufgabenblattnummer ") + nummer, e);
    // The flag tells a failure up to and including the link delete from a later one. Either way
    // the link row is still there afterwards, since the rollback restores it.
    if (!verknuepfung_geloescht) fehler.Art = Ablehnungsart::Verknuepfung_Nicht_Geloescht;
    return fehler;
  }
  Log(QStringLiteral("Aufgabenblatt löschen - Ende, Aufgabenblattnummer: ") + nummer);
  return {};
}

// A single insert needs no explicit transaction, as SQLite runs one statement whole or not at all.
// The log line is reached only when the insert has succeeded.
Ergebnis<void> Datenbank::Themengebiet_Hinzufuegen(const QString& Themengebiet) {
  return Ausfuehren(QStringLiteral("Grammatikbereich anlegen, ") + Themengebiet, [&] {
    SQLite::Statement neu(*con_, "INSERT INTO Grammatikbereiche (Grammatikbereich) VALUES (?)");
    neu.bind(1, Utf8(Themengebiet));
    neu.exec();
    Log(QStringLiteral("Grammatikbereich angelegt: ") + Themengebiet);
  });
}

// Deletes a topic area only while no sheet is linked to it. The work inside returns whether the
// area is in use, which leaves three outcomes: a storage error, a refusal, or the deletion.
Ergebnis<void> Datenbank::Themengebiet_Loeschen(const QString& Themengebiet) {
  const QString anweisung = QStringLiteral("Grammatikbereich löschen, ") + Themengebiet;
  const auto benutzt = Ausfuehren(anweisung, [&] {
    // Test and delete in one transaction, so no link can slip in between.
    SQLite::Transaction transaktion(*con_);
    SQLite::Statement abfrage(*con_,
                              "SELECT 1 FROM GramBer_AufgBlae z JOIN Grammatikbereiche g ON g.Rowid_GB = z.Rowid_GB "
                              "WHERE g.Grammatikbereich = ? LIMIT 1");
    abfrage.bind(1, Utf8(Themengebiet));
    // Leaves without a commit; only a read has happened, so the rollback loses nothing.
    if (abfrage.executeStep()) return true;
    abfrage.reset();
    SQLite::Statement loeschen(*con_, "DELETE FROM Grammatikbereiche WHERE Grammatikbereich = ?");
    loeschen.bind(1, Utf8(Themengebiet));
    loeschen.exec();
    transaktion.commit();
    Log(QStringLiteral("Grammatikbereich gelöscht: ") + Themengebiet);
    return false;
  });
  // Two different questions: !benutzt means the database work failed, *benutzt means it succeeded
  // and found a link.
  if (!benutzt) return benutzt.fehler();
  if (*benutzt) return Abgelehnt(Ablehnungsart::Themengebiet_Benutzt, anweisung);
  return {};
}
