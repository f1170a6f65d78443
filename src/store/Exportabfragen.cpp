// The reads of the diary export that take the whole log at once.
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/Datenbank.h"
#include "store/Verbindung.h"

namespace {

// The length comes from the column, so text with an embedded NUL is not cut short.
QString Text(const SQLite::Column& spalte) { return QString::fromUtf8(spalte.getText(), spalte.getBytes()); }

}  // namespace

// Gives one entry per log row, in the order of Rowid_Log. The outer join keeps a row whose sheet
// no longer exists: Blatt_Vorhanden is then false and the name empty. Aufgabenzahl is counted by
// the log row's own Rowid_AB, so it is the number of tasks at the time of reading, not at the time
// of the run.
Ergebnis<std::vector<Lauf_Mit_Blatt>> Datenbank::Alle_Laeufe_Mit_Blatt() {
  return Ausfuehren(QStringLiteral("Alle Läufe"), [&] {
    std::vector<Lauf_Mit_Blatt> laeufe;
    SQLite::Statement abfrage(
        *con_,
        "SELECT l.Rowid_Log, ifnull(l.Zeitpunkt, ''), ifnull(l.Inhalt, ''), b.Rowid_AB IS NOT NULL, "
        "b.Aufgabenblattnummer, b.Klasse, ifnull(b.Aufgabenblattname, ''), "
        "(SELECT count(*) FROM Aufgaben a WHERE a.Rowid_AB = l.Rowid_AB) "
        "FROM Log l LEFT JOIN Aufgabenblaetter b ON b.Rowid_AB = l.Rowid_AB ORDER BY l.Rowid_Log");
    while (abfrage.executeStep()) {
      Lauf_Mit_Blatt lauf;
      lauf.Lauf = {abfrage.getColumn(0).getInt64(), Text(abfrage.getColumn(1)), Text(abfrage.getColumn(2))};
      lauf.Blatt_Vorhanden = abfrage.getColumn(3).getInt() != 0;
      lauf.Aufgabenblattnummer = Spaltenwert(abfrage.getColumn(4));
      lauf.Klasse = Spaltenwert(abfrage.getColumn(5));
      lauf.Aufgabenblattname = Text(abfrage.getColumn(6));
      lauf.Aufgabenzahl = abfrage.getColumn(7).getInt();
      laeufe.push_back(std::move(lauf));
    }
    return laeufe;
  });
}
