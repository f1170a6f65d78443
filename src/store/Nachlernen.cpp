// Re-learning: learnt tasks that were often wrong go back to box 2.
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>

#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "store/Kasten_Lesen.h"
#include "store/Prozentanteil.h"
#include "store/Verbindung.h"

// A candidate is a learnt task with more wrong attempts than the setting allows whose last box
// time lies further back than the waiting days. The counts and the candidates are read in one
// transaction, so they fit together.
Ergebnis<Nachlernstand> Datenbank::Statistik_Nachlernen_bestimmen() {
  return Ausfuehren(QStringLiteral("Nachlernen bestimmen"), [&] {
    Nachlernstand stand;
    int aufgaben = 0, kasten1 = 0, in_uebung = 0, ungeuebt = 0;
    SQLite::Transaction transaktion(*con_);
    aufgaben = con_->execAndGet("SELECT count(*) FROM Aufgaben").getInt();
    // Box 1 in the rule's cheap form: the full reading of the box would be
    // worked out twice for every row.
    static const std::string zaehlen = "SELECT ifnull(sum(" + KK_Gelernt + "), 0), ifnull(sum(NOT " + KK_Gelernt +
                                       " AND ifnull(k.Zeitpunkt, '') <> ''), 0), "
                                       "ifnull(sum(ifnull(k.Zeitpunkt, '') = ''), 0) FROM Karteikasten k";
    // sum() over an empty table is NULL, hence the ifnull around each sum. A row that is not
    // learnt counts as in practice when it has a time; a row without a time counts as unpractised.
    SQLite::Statement kaesten(*con_, zaehlen);
    if (kaesten.executeStep()) {
      kasten1 = kaesten.getColumn(0).getInt();
      in_uebung = kaesten.getColumn(1).getInt();
      ungeuebt = kaesten.getColumn(2).getInt();
    }
    kaesten.reset();
    // "Now" from the program's clock in local time, as the stored times are.
    static const std::string kandidaten = R"(
      SELECT l.Rowid_A, count(*) AS Fehlversuchszahl, max(l.Zeitpunkt) AS LetzterFehler, k.Zeitpunkt
      FROM LogAufgaben l JOIN Karteikasten k ON k.Rowid_A = l.Rowid_A
      WHERE l.Inhalt = 'False' AND )" + KK_Gelernt +
                                          R"(
      GROUP BY l.Rowid_A
      HAVING count(*) > ? AND julianday(?) - julianday(k.Zeitpunkt) > ?
      ORDER BY Fehlversuchszahl DESC, LetzterFehler ASC)";
    // Both limits are strict: with settings of 3 attempts and 30 days, a task needs at least 4
    // wrong attempts and more than 30 days. For a time SQLite cannot read, julianday gives NULL,
    // the comparison is not true and the task drops out.
    SQLite::Statement abfrage(*con_, kandidaten);
    abfrage.bind(1, einstellungen_.Ganzzahl(Einstellung::nachlernen_fehlversuche));
    abfrage.bind(2, Utf8(jetzt()));
    abfrage.bind(3, einstellungen_.Ganzzahl(Einstellung::nachlernen_wartetage));
    // The order matters to Nachlernen_Bei_Programmstart, which takes from the front: most wrong
    // attempts first, and among equals the one whose last error is oldest.
    while (abfrage.executeStep())
      stand.Kandidaten.push_back({abfrage.getColumn(0).getInt64(), abfrage.getColumn(1).getInt(),
                                  Spaltentext(abfrage.getColumn(2)), Spaltentext(abfrage.getColumn(3))});
    abfrage.reset();
    transaktion.commit();
    // The shares refer to the number of tasks, not of card-box rows: 30 of 240 gives "  (12.5%)".
    // Without tasks the share is left out.
    stand.Statistik_Nachlernen =
        QStringLiteral("   Zahl der erfassten Aufgaben: ") + QString::number(aufgaben) +
        QStringLiteral("\n   Zahl der Aufgaben in Kasten 1: ") + QString::number(kasten1) +
        Prozentanteil(kasten1, aufgaben) + QStringLiteral("\n   Zahl der Aufgaben in Übung: ") +
        QString::number(in_uebung) + Prozentanteil(in_uebung, aufgaben) +
        QStringLiteral("\n   Zahl der ungeübten Aufgaben: ") + QString::number(ungeuebt) +
        Prozentanteil(ungeuebt, aufgaben) + QStringLiteral("\n\n   Zahl der nachlernbaren Aufgaben: ") +
        QString::number(stand.Kandidaten.size()) + QStringLiteral("\n\n\n");
    return stand;
  });
}

// The box change and its log entry are committed together or not at all. Zeitpunkt in the card box
// stays as it was, and so do the old 'False' entries: they count again once the task is learnt
// again.
Ergebnis<void> Datenbank::Aufgabe_nachlernen(qint64 Rowid_A) {
  return Ausfuehren(QStringLiteral("Aufgabe nachlernen"), [&] {
    SQLite::Transaction transaktion(*con_);
    SQLite::Statement kasten(*con_, "UPDATE Karteikasten SET KK = 2 WHERE Rowid_A = ?");
    kasten.bind(1, static_cast<int64_t>(Rowid_A));
    kasten.exec();
    SQLite::Statement log(*con_, "INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, 'Nachgelernt')");
    log.bind(1, static_cast<int64_t>(Rowid_A));
    log.bind(2, Utf8(jetzt()));
    log.exec();
    transaktion.commit();
  });
}

// Each task is set back in a transaction of its own, so one that fails is skipped and the rest go
// on. An error is returned only when the candidates cannot be determined.
Ergebnis<int> Datenbank::Nachlernen_Bei_Programmstart() {
  const auto stand = Statistik_Nachlernen_bestimmen();
  if (!stand) return stand.fehler();
  const auto& kandidaten = stand->Kandidaten;
  // A negative setting must become 0 before the cast: -1 as an unsigned number would be huge and
  // let every candidate through.
  const std::size_t hoechstens =
      static_cast<std::size_t>(std::max(0, einstellungen_.Ganzzahl(Einstellung::nachlernen_aufgaben_bei_start)));
  int anzahl = 0;
  // Only the tasks really set back are counted.
  for (std::size_t i = 0; i < std::min(hoechstens, kandidaten.size()); ++i)
    if (Aufgabe_nachlernen(kandidaten[i].Rowid_A)) ++anzahl;
  return anzahl;
}
