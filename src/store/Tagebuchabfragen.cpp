// The reads behind the learning diary, its export and the statistics: the
// run log by day or whole, and the learnt tasks by date of their last box change.
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/Datenbank.h"
#include "store/Kasten_Lesen.h"
#include "store/Verbindung.h"

namespace {

// The runs with their sheets, as Lauf_Lesen reads them.
const std::string Laeufe_Mit_Blatt_Sql =
    "SELECT l.Rowid_Log, ifnull(l.Zeitpunkt, ''), ifnull(l.Inhalt, ''), b.Rowid_AB IS NOT NULL, "
    "b.Aufgabenblattnummer, b.Klasse, ifnull(b.Aufgabenblattname, ''), "
    "(SELECT count(*) FROM Aufgaben a WHERE a.Rowid_AB = l.Rowid_AB) "
    "FROM Log l LEFT JOIN Aufgabenblaetter b ON b.Rowid_AB = l.Rowid_AB ";

// The column numbers follow the select list of Laeufe_Mit_Blatt_Sql, so change both together. The
// LEFT JOIN keeps a run whose sheet is gone: Blatt_Vorhanden is then false, number and class come
// from NULL columns and the name is empty. The task count goes by the Rowid_AB of the run, not of
// the sheet.
Lauf_Mit_Blatt Lauf_Lesen(SQLite::Statement& abfrage) {
  Lauf_Mit_Blatt lauf;
  lauf.Lauf = {abfrage.getColumn(0).getInt64(), Spaltentext(abfrage.getColumn(1)), Spaltentext(abfrage.getColumn(2))};
  lauf.Blatt_Vorhanden = abfrage.getColumn(3).getInt() != 0;
  lauf.Aufgabenblattnummer = Spaltenwert(abfrage.getColumn(4));
  lauf.Klasse = Spaltenwert(abfrage.getColumn(5));
  lauf.Aufgabenblattname = Spaltentext(abfrage.getColumn(6));
  lauf.Aufgabenzahl = abfrage.getColumn(7).getInt();
  return lauf;
}

}  // namespace

// Prepares each SQL text once and hands out the same statement for it afterwards; vorbereitet_
// keeps ownership. Bound values and the current row carry over between callers, so a statement
// must be reset before it is bound again. If preparing throws, the entry stays null and the next
// call tries again.
SQLite::Statement& Datenbank::Vorbereitet(const std::string& sql) {
  auto& anweisung = vorbereitet_[sql];
  if (!anweisung) anweisung = std::make_unique<SQLite::Statement>(*con_, sql);
  return *anweisung;
}

// Sorted by Rowid_Log, not by time. A missing time or content arrives as empty text.
Ergebnis<std::vector<Logeintrag>> Datenbank::Log_Lesen() {
  return Ausfuehren(QStringLiteral("Log lesen"), [&] {
    std::vector<Logeintrag> eintraege;
    SQLite::Statement abfrage(*con_,
                              "SELECT Rowid_Log, ifnull(Zeitpunkt, ''), ifnull(Inhalt, '') FROM Log "
                              "ORDER BY Rowid_Log");
    while (abfrage.executeStep())
      eintraege.push_back(
          {abfrage.getColumn(0).getInt64(), Spaltentext(abfrage.getColumn(1)), Spaltentext(abfrage.getColumn(2))});
    return eintraege;
  });
}

// Cuts each time to its first ten characters and counts the learnt card-box rows for each such
// date. Dates without any are not listed, so a caller that needs a gapless series must fill them
// in. Rows without a time are left out, or they would form a group with an empty date.
Ergebnis<std::vector<Fertig_Am_Datum>> Datenbank::Fertig_Je_Datum() {
  return Ausfuehren(QStringLiteral("Fertige Aufgaben je Datum"), [&] {
    std::vector<Fertig_Am_Datum> tage;
    static const std::string sql =
        "SELECT substr(k.Zeitpunkt, 1, 10) AS Datum, count(*) FROM Karteikasten k "
        "WHERE " +
        KK_Gelernt +
        " AND ifnull(k.Zeitpunkt, '') <> '' "
        "GROUP BY Datum ORDER BY Datum";
    SQLite::Statement abfrage(*con_, sql);
    while (abfrage.executeStep()) tage.push_back({Spaltentext(abfrage.getColumn(0)), abfrage.getColumn(1).getInt()});
    return tage;
  });
}

// The whole log at once, for the export.
Ergebnis<std::vector<Lauf_Mit_Blatt>> Datenbank::Alle_Laeufe_Mit_Blatt() {
  return Ausfuehren(QStringLiteral("Alle Läufe"), [&] {
    std::vector<Lauf_Mit_Blatt> laeufe;
    // The shared text ends with a blank, so that a clause can be appended directly.
    SQLite::Statement abfrage(*con_, Laeufe_Mit_Blatt_Sql + "ORDER BY l.Rowid_Log");
    while (abfrage.executeStep()) laeufe.push_back(Lauf_Lesen(abfrage));
    return laeufe;
  });
}
