// The counts behind the learning progress statistics.
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/Datenbank.h"
#include "store/Kasten_Lesen.h"
#include "store/Verbindung.h"

// Fertig_Je_Datum runs first as a query of its own; if it fails, its error is returned and none of
// the counts below are read.
Ergebnis<Lernfortschritt_Zahlen> Datenbank::Lernfortschritt_Zaehlen() {
  auto fertig = Fertig_Je_Datum();
  if (!fertig) return fertig.fehler();
  return Ausfuehren(QStringLiteral("Lernfortschritt bestimmen"), [&] {
    Lernfortschritt_Zahlen z;
    z.Fertig = std::move(*fertig);
    // One read transaction: all figures describe the same state of the file.
    SQLite::Transaction transaktion(*con_);
    // Appended to conditions on the alias k, so the queries that use it must keep that alias.
    // EXISTS does not multiply rows: a task with five entries in LogAufgaben still counts once.
    static const std::string geuebt = " AND EXISTS (SELECT 1 FROM LogAufgaben l WHERE l.Rowid_A = k.Rowid_A)";
    // Ten scalar subselects in one row. The column numbers read below follow their order, so a
    // subselect added in the middle shifts all the later ones.
    static const std::string zaehlen =
        "SELECT (SELECT count(*) FROM Aufgaben), "
        "(SELECT count(*) FROM Karteikasten WHERE ifnull(Zeitpunkt, '') <> ''), "
        "(SELECT count(*) FROM Karteikasten k WHERE " +
        KK_Gelernt +
        "), "
        "(SELECT count(DISTINCT Rowid_A) FROM LogAufgaben), "
        "(SELECT count(*) FROM Karteikasten k WHERE " +
        KK_Gelesen + " > 1" + geuebt +
        "), "
        "(SELECT count(*) FROM Karteikasten k WHERE " +
        KK_Gelernt + geuebt +
        "), "
        "(SELECT count(*) FROM Karteikasten k WHERE " +
        KK_Gelernt + geuebt +
        " AND NOT EXISTS (SELECT 1 FROM LogAufgaben l WHERE l.Rowid_A = k.Rowid_A AND l.Inhalt = 'False')), "
        "(SELECT min(Zeitpunkt) FROM Log), "
        "(SELECT count(*) FROM Log), "
        "(SELECT count(DISTINCT substr(Zeitpunkt, 1, 10)) FROM Log)";
    SQLite::Statement zahlen(*con_, zaehlen);
    if (zahlen.executeStep()) {
      z.Aufgaben = zahlen.getColumn(0).getInt();
      z.Angefasst = zahlen.getColumn(1).getInt();
      z.Kasten1 = zahlen.getColumn(2).getInt();
      z.In_LogAufgaben = zahlen.getColumn(3).getInt();
      z.Kasten2bis5_Geuebt = zahlen.getColumn(4).getInt();
      z.Kasten1_Geuebt = zahlen.getColumn(5).getInt();
      z.Nie_Falsch = zahlen.getColumn(6).getInt();
      // The minimum over an empty Log is NULL, while the counts around it are then 0.
      z.Erster_Lerntag = Spaltentext(zahlen.getColumn(7));
      z.Log_Vorhanden = zahlen.getColumn(8).getInt() > 0;
      z.Lerntage = zahlen.getColumn(9).getInt();
    }
    // The single step above leaves the statement standing on its row; the reset ends that read
    // before the commit.
    zahlen.reset();
    // The inner join gives one row for each wrong attempt, so count(*) is the number of errors,
    // and a learnt task without any does not appear. Three 'False' entries of one task become one
    // entry with 3 and its Rowid_A.
    static const std::string fehler =
        "SELECT k.Rowid_A, count(*) AS Fehler FROM Karteikasten k "
        "JOIN LogAufgaben l ON l.Rowid_A = k.Rowid_A "
        "WHERE " +
        KK_Gelernt +
        " AND l.Inhalt = 'False' "
        "GROUP BY k.Rowid_KK ORDER BY Fehler DESC, k.Rowid_A";
    SQLite::Statement histogramm(*con_, fehler);
    while (histogramm.executeStep())
      z.Fehlerzahlen.push_back({histogramm.getColumn(1).getInt(), histogramm.getColumn(0).getInt64()});
    histogramm.reset();
    transaktion.commit();
    return z;
  });
}
