// Learning path positions: setting, switching and renumbering.
// A position is an integer; an empty text keeps a sheet off the path.
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Protokoll.h"
#include "store/Datenbank.h"
#include "store/Verbindung.h"

namespace {

// Also true for a row with an empty position. The table has no unique key on Rowid_AB, so the
// writers below ask here whether to update or to insert.
bool Hat_Lernpfadzeile(SQLite::Database& con, qint64 blatt) {
  SQLite::Statement abfrage(con, "SELECT 1 FROM Lernpfad WHERE Rowid_AB = ? LIMIT 1");
  abfrage.bind(1, static_cast<int64_t>(blatt));
  return abfrage.executeStep();
}

// On the path as the catalogue sees it: the sheet's first row holds a number.
bool Auf_Dem_Lernpfad(SQLite::Database& con, qint64 blatt) {
  // The column has INTEGER affinity: a number is stored as an integer, while the empty text stays
  // text. That is why typeof can tell the two apart.
  SQLite::Statement abfrage(con,
                            "SELECT typeof(Lernpfadposition) = 'integer' FROM Lernpfad WHERE Rowid_AB = ? "
                            "ORDER BY rowid LIMIT 1");
  abfrage.bind(1, static_cast<int64_t>(blatt));
  // A sheet without a row ends at the first operand, before a column is read that does not exist.
  return abfrage.executeStep() && abfrage.getColumn(0).getInt() != 0;
}

}  // namespace

// Writes the position as given and moves no other sheet, so two sheets can share a number until
// Lernpfad_Neu_Numerieren spreads them.
Ergebnis<void> Datenbank::Lernpfadposition_Aendern(const QVariant& Aufgabenblattnummer, qint64 Lernpfadposition) {
  const auto blatt = Aufgabenblatt_Rowid_AB_Bestimmen(Aufgabenblattnummer);
  if (!blatt) return blatt.fehler();
  return Ausfuehren(QStringLiteral("Lernpfadposition ändern"), [&] {
    // The lookup and the write share the transaction; an exception before the commit rolls it
    // back.
    SQLite::Transaction transaktion(*con_);
    // The numbered parameters let both statements take the same two binds, although the INSERT
    // names them in the other order.
    SQLite::Statement schreiben(*con_, Hat_Lernpfadzeile(*con_, *blatt)
                                           ? "UPDATE Lernpfad SET Lernpfadposition = ?1 WHERE Rowid_AB = ?2"
                                           : "INSERT INTO Lernpfad (Rowid_AB, Lernpfadposition) VALUES (?2, ?1)");
    schreiben.bind(1, static_cast<int64_t>(Lernpfadposition));
    schreiben.bind(2, static_cast<int64_t>(*blatt));
    schreiben.exec();
    transaktion.commit();
  });
}

// The old position is not remembered. With 10, 20 and 30 on the path, switching the second sheet
// off and on again puts it at 31.
Ergebnis<void> Datenbank::Lernpfadposition_Togglen(const QVariant& Aufgabenblattnummer) {
  const auto blatt = Aufgabenblatt_Rowid_AB_Bestimmen(Aufgabenblattnummer);
  if (!blatt) return blatt.fehler();
  return Ausfuehren(QStringLiteral("Lernpfadposition umschalten"), [&] {
    SQLite::Transaction transaktion(*con_);
    if (Auf_Dem_Lernpfad(*con_, *blatt)) {
      // The row stays with an empty position.
      SQLite::Statement leeren(*con_, "UPDATE Lernpfad SET Lernpfadposition = '' WHERE Rowid_AB = ?");
      leeren.bind(1, static_cast<int64_t>(*blatt));
      leeren.exec();
    } else {
      // Also a sheet whose row holds no position comes back, at the end of the path.
      SQLite::Statement anhaengen(
          *con_, Hat_Lernpfadzeile(*con_, *blatt)
                     ? "UPDATE Lernpfad SET Lernpfadposition = (SELECT ifnull(max(Lernpfadposition), 0) + 1 "
                       "FROM Lernpfad WHERE typeof(Lernpfadposition) = 'integer') WHERE Rowid_AB = ?"
                     : "INSERT INTO Lernpfad (Rowid_AB, Lernpfadposition) "
                       "SELECT ?, ifnull(max(Lernpfadposition), 0) + 1 "
                       "FROM Lernpfad WHERE typeof(Lernpfadposition) = 'integer'");
      // Both statements take the sheet as their one parameter. SQLite sorts text above numbers, so
      // without the typeof filter an empty position would win max() and the sheet would land at 1.
      // On an empty path max() is NULL and ifnull makes the first position 1.
      anhaengen.bind(1, static_cast<int64_t>(*blatt));
      anhaengen.exec();
    }
    transaktion.commit();
  });
}

// The copy comes before any change: if it fails, its error is returned and the path stays as it
// was.
Ergebnis<void> Datenbank::Lernpfad_Neu_Numerieren() {
  Log(QStringLiteral("Lernpfad neu numerieren - Start"));
  if (auto kopie = Sicherungskopie_Anlegen(); !kopie) return kopie;
  const auto ergebnis = Ausfuehren(QStringLiteral("Lernpfad neu numerieren"), [&] {
    SQLite::Transaction transaktion(*con_);
    // The order is read to its end before the first update, because the updates change the very
    // column it is sorted by.
    std::vector<int64_t> zeilen;
    {
      // Equal positions keep their table order.
      SQLite::Statement abfrage(*con_,
                                "SELECT rowid FROM Lernpfad WHERE typeof(Lernpfadposition) = 'integer' "
                                "ORDER BY Lernpfadposition, rowid");
      while (abfrage.executeStep()) zeilen.push_back(abfrage.getColumn(0).getInt64());
    }
    SQLite::Statement setzen(*con_, "UPDATE Lernpfad SET Lernpfadposition = ? WHERE rowid = ?");
    int64_t position = 0;
    for (const int64_t zeile : zeilen) {
      // Raised before it is bound, so the first sheet gets 10: positions 3, 3, 7 become 10, 20,
      // 30, with nine free numbers between neighbours.
      setzen.bind(1, position += 10);
      setzen.bind(2, zeile);
      setzen.exec();
      // SQLite refuses new values for a statement that has run and was not reset.
      setzen.reset();
    }
    transaktion.commit();
  });
  if (!ergebnis) return ergebnis;
  Log(QStringLiteral("Lernpfad neu numerieren - Ende"));
  return {};
}
