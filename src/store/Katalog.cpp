// The sheet catalogue, loading a sheet and loading a task.
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Zufall.h"
#include "store/Aufgabenblattarten.h"
#include "store/Blattzahlen.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "store/Kasten_Lesen.h"
#include "store/Oeffnung_Lesen.h"
#include "store/Oeffnungsvorlauf.h"
#include "store/Verbindung.h"

namespace {

// Binds the name of each sheet type to consecutive placeholders, counted from 1 as SQLite does.
// The ten placeholders in Katalog_Lesen have to match the number of entries: one entry more would
// be bound out of range and throw, one fewer would leave a NULL that matches no sheet.
void Arten_Binden(SQLite::Statement& abfrage, int erster_index) {
  for (std::size_t i = 0; i < Aufgabenblattarten.size(); ++i)
    abfrage.bind(erster_index + static_cast<int>(i), Aufgabenblattarten[i].name);
}

}  // namespace

Meldung Grammatikbereich_Fehlt_Meldung() {
  return {Meldungsart::Fehler, QStringLiteral("Fehler"),
          QStringLiteral("Grammatikbereich existiert nicht, Inkonsistenz in der Datenbank. Bitte Feler melden.")};
}

Meldung Blattnummer_Fehlt_Meldung() {
  return {Meldungsart::Warnung, QStringLiteral("Fehler"), QStringLiteral("Blattnummer existiert nicht")};
}

QVariantList ABL_Zeile::Felder() const {
  return {Aufgabenblattnummer,
          Grammatikbereich,
          Lernjahr,
          Aufgabenart,
          Uebungsname,
          Aufgabenzahl,
          fertig,
          ueben,
          leer,
          Datum,
          Kaesten};
}

// Builds the catalogue on the connection it is given, so it does not depend on a Datenbank object.
// Figures and sheets come from separate queries, and the caller has to hold a read transaction if
// both are to show the same state, as ABL_Alle_Bestimmen does. Sheets of a type outside the bound
// list do not appear.
Gelesener_Katalog Katalog_Lesen(SQLite::Database& con) {
  Gelesener_Katalog gelesen;
  Katalog& katalog = gelesen.katalog;
  // The sheets' figures are counted in one pass over tasks and card box,
  // then joined here.
  const std::unordered_map<qint64, Blattzahlen> gezaehlte = Blattzahlen_Zaehlen(con);
  // The outer join keeps a sheet whose topic area is missing, and the fourth column marks it for
  // ohne_bereich. If a sheet has several rows in Lernpfad, the one with the lowest rowid gives its
  // position.
  static const std::string sql = R"(
    SELECT b.Rowid_AB, b.Aufgabenblattnummer, g.Grammatikbereich, g.Rowid_GB IS NULL, b.Klasse,
           b.Aufgabenblattart, b.Aufgabenblattname,
           (SELECT l.Lernpfadposition FROM Lernpfad l WHERE l.Rowid_AB = b.Rowid_AB ORDER BY l.rowid LIMIT 1)
    FROM Aufgabenblaetter b
    LEFT JOIN Grammatikbereiche g ON g.Rowid_GB = b.Rowid_GB
    WHERE b.Aufgabenblattart IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
    ORDER BY b.rowid)";
  SQLite::Statement abfrage(con, sql);
  Arten_Binden(abfrage, 1);
  while (abfrage.executeStep()) {
    const qint64 blatt = abfrage.getColumn(0).getInt64();
    ABL_Zeile zeile;
    zeile.Aufgabenblattnummer = Spaltenwert(abfrage.getColumn(1));
    zeile.Grammatikbereich = Spaltentext(abfrage.getColumn(2));
    if (abfrage.getColumn(3).getInt()) gelesen.ohne_bereich.push_back(blatt);
    zeile.Lernjahr = Spaltenwert(abfrage.getColumn(4));
    zeile.Aufgabenart = Aufgabenblattart_Code(Spaltentext(abfrage.getColumn(5)));
    zeile.Uebungsname = Spaltentext(abfrage.getColumn(6));
    // A sheet that was not counted has no entry in the map and gets default figures instead of
    // being left out.
    const auto gezaehlt = gezaehlte.find(blatt);
    const Blattzahlen zahlen = gezaehlt == gezaehlte.end() ? Blattzahlen{} : gezaehlt->second;
    zeile.Aufgabenzahl = zahlen.Aufgaben;
    zeile.fertig = zahlen.Kasten[1];
    zeile.ueben = zahlen.Geuebt;
    zeile.Datum = zahlen.Zuletzt;
    // With 4, 0, 3, 1 and 2 tasks in boxes 1 to 5 this gives "4-0-3-1-2". The first number equals
    // fertig, as box 1 means learnt.
    zeile.Kaesten = QStringLiteral("%1-%2-%3-%4-%5")
                        .arg(zahlen.Kasten[1])
                        .arg(zahlen.Kasten[2])
                        .arg(zahlen.Kasten[3])
                        .arg(zahlen.Kasten[4])
                        .arg(zahlen.Kasten[5]);
    katalog.ABL_D_Alle.insert(blatt, zeile);
    const SQLite::Column position = abfrage.getColumn(7);
    // The key is entered even without a usable position, so every sheet in ABL_D_Alle is found
    // here too. A position that is NULL or not a whole number becomes an empty optional.
    katalog.ABL_D_Lernpfadpositionen.insert(
        blatt, position.isInteger() ? std::optional<qint64>(position.getInt64()) : std::nullopt);
  }
  katalog.ABL_D_AZAufgabenblaetter = static_cast<int>(katalog.ABL_D_Alle.size());
  return gelesen;
}

// Works in two stages: first the catalogue is read or taken from the look-ahead, then the missing
// topic areas are counted. ohne_bereich lives outside the lambda because the second stage needs it
// after the transaction has ended.
Ergebnis<Katalog> Datenbank::ABL_Alle_Bestimmen() {
  std::vector<qint64> ohne_bereich;
  auto ergebnis = Ausfuehren(QStringLiteral("Aufgabenblattliste bestimmen"), [&] {
    // At the opening the look-ahead may have read it already.
    const Vorlauf_Katalog* vorab = vorlauf_ ? vorlauf_->Katalog() : nullptr;
    Gelesener_Katalog gelesen;
    if (vorab) {
      // Copied, because the look-ahead's result is const here and remains its own.
      gelesen = vorab->gelesen;
    } else {
      // One read transaction for the whole computation.
      SQLite::Transaction transaktion(*con_);
      gelesen = Katalog_Lesen(*con_);
      transaktion.commit();
    }
    ohne_bereich = std::move(gelesen.ohne_bereich);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // catalogue would be copied.
    return std::move(gelesen.katalog);
  });
  // lastKey must not be called on an empty map, so a failure or an empty catalogue leaves here.
  if (!ergebnis || ergebnis->ABL_D_Alle.isEmpty()) return ergebnis;
  // Every sheet counts as loaded once: each one without its topic area is
  // reported, the last one by its loading.
  const qint64 letztes = ergebnis->ABL_D_Alle.lastKey();
  // With 3, 8 and 12 in ohne_bereich and 12 as the last sheet, the loop counts 2 and the loading
  // below adds the third. The last sheet is the one with the greatest key, not the last row read.
  // If its loading fails, it is not counted.
  for (qint64 blatt : ohne_bereich)
    if (blatt != letztes) ++ergebnis->ABL_D_Fehlende_Grammatikbereiche;
  const auto geladen = Aufgabenblatt_Laden(letztes);
  if (geladen && geladen->AB_D_Grammatikbereich_Fehlt) ++ergebnis->ABL_D_Fehlende_Grammatikbereiche;
  return ergebnis;
}

// Loads a sheet with the list of its tasks, in rowid order if Sortiert is set and shuffled
// otherwise. An unknown Rowid_AB is logged but no failure: the result then holds just that key and
// an empty list, so callers cannot rely on success alone to know that the sheet exists.
Ergebnis<Geladenes_Blatt> Datenbank::Aufgabenblatt_Laden(qint64 Rowid_AB, bool Sortiert) {
  bool bereich_fehlt = false;
  auto ergebnis =
      Ausfuehren(QStringLiteral("Aufgabenblatt laden"), [&] {
        Geladenes_Blatt geladen;
        geladen.AB_D_Rowid_AB = Rowid_AB;
        SQLite::Statement blatt(*con_, R"(
      SELECT b.Aufgabenblattnummer, b.Klasse, b.Aufgabenblattart, b.Rowid_GB, b.Aufgabenblattname, b.URL,
             b.Beispiel, g.Grammatikbereich, g.Rowid_GB IS NULL
      FROM Aufgabenblaetter b LEFT JOIN Grammatikbereiche g ON g.Rowid_GB = b.Rowid_GB
      WHERE b.Rowid_AB = ?)");
        blatt.bind(1, static_cast<int64_t>(Rowid_AB));
        if (!blatt.executeStep()) {
          Log(QStringLiteral("Aufgabenblatt laden - kein Aufgabenblatt mit Rowid_AB: ") + QString::number(Rowid_AB));
          return geladen;
        }
        geladen.AB_D_Aufgabenblattnummer = Spaltenwert(blatt.getColumn(0));
        geladen.AB_D_Lernjahr = Spaltenwert(blatt.getColumn(1));
        geladen.AB_D_Aufgabenblattart = Spaltentext(blatt.getColumn(2));
        // A NULL key reads as 0. Whether the topic area exists is decided by the joined row below,
        // not by this value.
        geladen.AB_D_Rowid_GB = blatt.getColumn(3).getInt64();
        geladen.AB_D_Aufgabenblattname = Spaltentext(blatt.getColumn(4));
        geladen.AB_D_URL = Spaltentext(blatt.getColumn(5));
        geladen.AB_D_Angabentext = Spaltentext(blatt.getColumn(6));
        geladen.AB_D_GBName = Spaltentext(blatt.getColumn(7));
        bereich_fehlt = blatt.getColumn(8).getInt() != 0;
        blatt.reset();

        const bool nur2bis5 = einstellungen_.Wahrheitswert(Einstellung::nur2bis5);
        static const std::string sql = R"(
      SELECT a.Rowid_A,
             (SELECT )" + KK_Gelesen + R"( FROM Karteikasten k WHERE k.Rowid_A = a.Rowid_A ORDER BY k.rowid LIMIT 1)
      FROM Aufgaben a WHERE a.Rowid_AB = ? ORDER BY a.rowid)";
        SQLite::Statement aufgaben(*con_, sql);
        aufgaben.bind(1, static_cast<int64_t>(Rowid_AB));
        while (aufgaben.executeStep()) {
          // Counted before the filter, so the number covers the whole sheet: with ten tasks, four
          // of them in box 1, and nur2bis5 set, it is 10 while the list holds 6.
          ++geladen.AB_D_AZAufgaben;
          const SQLite::Column kasten = aufgaben.getColumn(1);
          // Only tasks still to learn; a task without card-box row cannot be moved.
          if (nur2bis5 && (kasten.isNull() || kasten.getInt() == 1)) continue;
          geladen.AB_D_Aufgabenliste.push_back(aufgaben.getColumn(0).getInt64());
        }
        return geladen;
      });
  // Done outside the lambda, on the finished result. The flag is what ABL_Alle_Bestimmen evaluates
  // for the last sheet.
  if (bereich_fehlt && ergebnis) {
    ergebnis->AB_D_GBName.clear();
    ergebnis->AB_D_Grammatikbereich_Fehlt = true;
  }
  if (ergebnis && !Sortiert) plattform().zufall->mischen(ergebnis->AB_D_Aufgabenliste);
  return ergebnis;
}

// An unknown Rowid_A gives a success that holds nothing but that key, and a log line. A task whose
// sheet is gone is still loaded because of the outer join; its sheet columns are then NULL.
Ergebnis<Geladene_Aufgabe> Datenbank::Aufgabe_Laden(qint64 Rowid_A) {
  return Ausfuehren(QStringLiteral("Aufgabe laden"), [&] {
    Geladene_Aufgabe aufgabe;
    aufgabe.A_D_Rowid_A = Rowid_A;
    SQLite::Statement abfrage(*con_, R"(
      SELECT a.Aufgabentext, a.Loesungstext, a.Rowid_AB, a.LfdNr, b.Aufgabenblattname, b.Beispiel, b.URL
      FROM Aufgaben a LEFT JOIN Aufgabenblaetter b ON b.Rowid_AB = a.Rowid_AB
      WHERE a.Rowid_A = ?)");
    abfrage.bind(1, static_cast<int64_t>(Rowid_A));
    if (!abfrage.executeStep()) {
      Log(QStringLiteral("Aufgabe laden - keine Aufgabe mit Rowid_A: ") + QString::number(Rowid_A));
      return aufgabe;
    }
    aufgabe.A_D_Aufgabentext = Spaltentext(abfrage.getColumn(0));
    aufgabe.A_D_Loesung = Spaltentext(abfrage.getColumn(1));
    aufgabe.AB_D_Rowid_AB = abfrage.getColumn(2).getInt64();
    aufgabe.A_D_LfdNr = abfrage.getColumn(3).getInt();
    aufgabe.AB_D_Titel = Spaltentext(abfrage.getColumn(4));
    aufgabe.AB_D_Angabentext = Spaltentext(abfrage.getColumn(5));
    aufgabe.AB_D_URL = Spaltentext(abfrage.getColumn(6));
    return aufgabe;
  });
}

// Returns the key or a refusal of the kind Blattnummer_Fehlt, and never an empty success. If
// several sheets carry the number, the one with the lowest rowid is taken.
Ergebnis<qint64> Datenbank::Aufgabenblatt_Rowid_AB_Bestimmen(const QVariant& Blattnummer) {
  const auto schluessel = Ausfuehren(QStringLiteral("Rowid_AB bestimmen"), [&]() -> std::optional<qint64> {
    SQLite::Statement abfrage(
        *con_, "SELECT Rowid_AB FROM Aufgabenblaetter WHERE Aufgabenblattnummer = ? ORDER BY rowid LIMIT 1");
    Wert_Binden(abfrage, 1, Blattnummer);
    if (abfrage.executeStep()) return abfrage.getColumn(0).getInt64();
    return std::nullopt;
  });
  // Two levels are tested: the query ran, and it found a sheet. The first star opens the Ergebnis,
  // the second the optional.
  if (schluessel && *schluessel) return **schluessel;
  // A failed look-up counts as a missing number; it has been logged.
  Speicherfehler fehler = schluessel ? Speicherfehler{} : schluessel.fehler();
  // After a failed statement its Grund and Code stay in place and only name and kind are
  // overwritten. Without one, both keep their defaults.
  fehler.Anweisung = QStringLiteral("Rowid_AB bestimmen");
  fehler.Art = Ablehnungsart::Blattnummer_Fehlt;
  return fehler;
}

// The names come in the order of their rowid, neither sorted by name nor freed of duplicates.
Ergebnis<QStringList> Datenbank::Themengebiete_Bestimmen() {
  return Ausfuehren(QStringLiteral("Themengebiete bestimmen"), [&] {
    QStringList GB_D_Liste;
    SQLite::Statement abfrage(*con_, "SELECT Grammatikbereich FROM Grammatikbereiche ORDER BY rowid");
    while (abfrage.executeStep()) GB_D_Liste << Spaltentext(abfrage.getColumn(0));
    return GB_D_Liste;
  });
}

// Counts every row in Aufgaben, including tasks whose sheet does not appear in the catalogue.
Ergebnis<int> Datenbank::Gesamtzahl_Vorhandener_Aufgaben_ermitteln() {
  return Ausfuehren(QStringLiteral("Gesamtzahl Aufgaben"),
                    [&] { return con_->execAndGet("SELECT count(*) FROM Aufgaben").getInt(); });
}
