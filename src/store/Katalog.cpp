// The sheet catalogue, loading a sheet and loading a task.
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/Aufgabenblattarten.h"
#include "store/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "store/Programmwerte.h"
#include "platform/Protokoll.h"
#include "store/Verbindung.h"
#include "platform/Zufall.h"

namespace {

void Grammatikbereich_Fehlt() {
  plattform().dialoge->fehler(
      QStringLiteral("Fehler"),
      QStringLiteral("Grammatikbereich existiert nicht, Inkonsistenz in der Datenbank. Bitte Feler melden."));
}

void Arten_Binden(SQLite::Statement& abfrage, int erster_index) {
  for (std::size_t i = 0; i < Aufgabenblattarten.size(); ++i)
    abfrage.bind(erster_index + static_cast<int>(i), Aufgabenblattarten[i].name);
}

}  // namespace

QVariantList ABL_Zeile::Felder() const {
  return {Aufgabenblattnummer, Grammatikbereich, Lernjahr, Aufgabenart, Uebungsname, Aufgabenzahl,
          fertig,              ueben,            leer,     Datum,       Kaesten};
}

void Datenbank::ABL_Alle_Bestimmen() {
  ABL_D_Alle.clear();
  ABL_D_Lernpfadpositionen.clear();
  ABL_D_AZAufgabenblaetter = 0;
  std::vector<qint64> ohne_bereich;
  try {
    // One read transaction for the whole computation; the figures of all
    // sheets come from one statement.
    SQLite::Transaction transaktion(*con_);
    SQLite::Statement abfrage(*con_, R"(
      SELECT b.Rowid_AB, b.Aufgabenblattnummer, g.Grammatikbereich, g.Rowid_GB IS NULL, b.Klasse,
             b.Aufgabenblattart, b.Aufgabenblattname,
             ifnull(s.Aufgaben, 0), ifnull(s.K1, 0), ifnull(s.Geuebt, 0), ifnull(s.Zuletzt, ''),
             ifnull(s.K2, 0), ifnull(s.K3, 0), ifnull(s.K4, 0), ifnull(s.K5, 0),
             (SELECT l.Lernpfadposition FROM Lernpfad l WHERE l.Rowid_AB = b.Rowid_AB ORDER BY l.rowid LIMIT 1)
      FROM Aufgabenblaetter b
      LEFT JOIN Grammatikbereiche g ON g.Rowid_GB = b.Rowid_GB
      LEFT JOIN (SELECT a.Rowid_AB AS Blatt, count(DISTINCT a.Rowid_A) AS Aufgaben,
                        sum(k.KK = 1) AS K1, sum(k.KK = 2) AS K2, sum(k.KK = 3) AS K3,
                        sum(k.KK = 4) AS K4, sum(k.KK = 5) AS K5,
                        sum(k.KK <> 1 AND ifnull(k.Zeitpunkt, '') <> '') AS Geuebt,
                        max(nullif(k.Zeitpunkt, '')) AS Zuletzt
                 FROM Aufgaben a LEFT JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A
                 GROUP BY a.Rowid_AB) s ON s.Blatt = b.Rowid_AB
      WHERE b.Aufgabenblattart IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
      ORDER BY b.rowid)");
    Arten_Binden(abfrage, 1);
    while (abfrage.executeStep()) {
      const qint64 blatt = abfrage.getColumn(0).getInt64();
      ABL_Zeile zeile;
      zeile.Aufgabenblattnummer = Spaltenwert(abfrage.getColumn(1));
      zeile.Grammatikbereich = Spaltentext(abfrage.getColumn(2));
      if (abfrage.getColumn(3).getInt()) ohne_bereich.push_back(blatt);
      zeile.Lernjahr = Spaltenwert(abfrage.getColumn(4));
      zeile.Aufgabenart = Aufgabenblattart_Code(Spaltentext(abfrage.getColumn(5)));
      zeile.Uebungsname = Spaltentext(abfrage.getColumn(6));
      zeile.Aufgabenzahl = abfrage.getColumn(7).getInt();
      zeile.fertig = abfrage.getColumn(8).getInt();
      zeile.ueben = abfrage.getColumn(9).getInt();
      zeile.Datum = Spaltentext(abfrage.getColumn(10));
      zeile.Kaesten = QStringLiteral("%1-%2-%3-%4-%5")
                          .arg(zeile.fertig)
                          .arg(abfrage.getColumn(11).getInt())
                          .arg(abfrage.getColumn(12).getInt())
                          .arg(abfrage.getColumn(13).getInt())
                          .arg(abfrage.getColumn(14).getInt());
      ABL_D_Alle.insert(blatt, zeile);
      const SQLite::Column position = abfrage.getColumn(15);
      ABL_D_Lernpfadpositionen.insert(
          blatt, position.isInteger() ? std::optional<qint64>(position.getInt64()) : std::nullopt);
    }
    abfrage.reset();
    transaktion.commit();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Aufgabenblattliste bestimmen - Fehler: ") + QString::fromUtf8(e.what()));
  }
  ABL_D_AZAufgabenblaetter = static_cast<int>(ABL_D_Alle.size());

  if (ABL_D_Alle.isEmpty()) {
    AB_D_AZAufgabenAktiv = AB_D_AZUebrig = AB_D_AZRichtig = AB_D_AZFalsch = 0;
    ER_heute_AZAufg = ER_heute_AZrichtig = ER_heute_AZfalsch = 0;
    ER_heute_Zeit_Minuten = ER_heute_Zeit_Sekunden = 0;
    ER_heute_Zeit = QStringLiteral(" 0:00");
    return;
  }
  // Every sheet counts as loaded once: each one without its topic area is
  // reported, the last one by its loading, which it stays as.
  const qint64 letztes = ABL_D_Alle.lastKey();
  for (qint64 blatt : ohne_bereich)
    if (blatt != letztes) Grammatikbereich_Fehlt();
  AB_D_Rowid_AB = letztes;
  Aufgabenblatt_Laden(letztes);
}

void Datenbank::Aufgabenblatt_Laden(qint64 Rowid_AB, bool Sortiert) {
  AB_D_AZRichtig = 0;
  AB_D_AZFalsch = 0;
  bool bereich_fehlt = false;
  std::vector<qint64> liste;
  A_D_Aufgabentext.clear();
  A_D_Loesung.clear();
  AB_D_AZAufgaben = 0;
  try {
    SQLite::Statement blatt(*con_, R"(
      SELECT b.Aufgabenblattnummer, b.Klasse, b.Aufgabenblattart, b.Rowid_GB, b.Aufgabenblattname, b.URL,
             b.Beispiel, g.Grammatikbereich, g.Rowid_GB IS NULL
      FROM Aufgabenblaetter b LEFT JOIN Grammatikbereiche g ON g.Rowid_GB = b.Rowid_GB
      WHERE b.Rowid_AB = ?)");
    blatt.bind(1, static_cast<int64_t>(Rowid_AB));
    if (!blatt.executeStep()) {
      Log(QStringLiteral("Aufgabenblatt laden - kein Aufgabenblatt mit Rowid_AB: ") + QString::number(Rowid_AB));
      AB_D_Aufgabenliste.clear();
      AB_D_AZAufgabenAktiv = AB_D_AZUebrig = 0;
      return;
    }
    AB_D_Aufgabenblattnummer = Spaltenwert(blatt.getColumn(0));
    AB_D_Lernjahr = Spaltenwert(blatt.getColumn(1));
    AB_D_Aufgabenblattart = Spaltentext(blatt.getColumn(2));
    AB_D_Rowid_GB = blatt.getColumn(3).getInt64();
    AB_D_Aufgabenblattname = Spaltentext(blatt.getColumn(4));
    AB_D_URL = Spaltentext(blatt.getColumn(5));
    AB_D_Angabentext = Spaltentext(blatt.getColumn(6));
    AB_D_GBName = Spaltentext(blatt.getColumn(7));
    bereich_fehlt = blatt.getColumn(8).getInt() != 0;
    blatt.reset();

    const bool nur2bis5 = Einstellungen_Dict().Wahrheitswert(QStringLiteral("nur2bis5"));
    SQLite::Statement aufgaben(*con_, R"(
      SELECT a.Rowid_A, a.Aufgabentext, a.Loesungstext,
             (SELECT k.KK FROM Karteikasten k WHERE k.Rowid_A = a.Rowid_A ORDER BY k.rowid LIMIT 1)
      FROM Aufgaben a WHERE a.Rowid_AB = ? ORDER BY a.rowid)");
    aufgaben.bind(1, static_cast<int64_t>(Rowid_AB));
    while (aufgaben.executeStep()) {
      if (AB_D_AZAufgaben++ == 0) {
        A_D_Aufgabentext = Spaltentext(aufgaben.getColumn(1));
        A_D_Loesung = Spaltentext(aufgaben.getColumn(2));
      }
      const SQLite::Column kasten = aufgaben.getColumn(3);
      // Only tasks still to learn; a task without card-box row cannot be moved.
      if (nur2bis5 && (kasten.isNull() || kasten.getInt() == 1)) continue;
      liste.push_back(aufgaben.getColumn(0).getInt64());
    }
  } catch (const std::exception& e) {
    Log(QStringLiteral("Aufgabenblatt laden - Fehler: ") + QString::fromUtf8(e.what()));
  }
  if (bereich_fehlt) {
    AB_D_GBName.clear();
    Grammatikbereich_Fehlt();
  }
  AB_D_AZAufgabenAktiv = AB_D_AZUebrig = static_cast<int>(liste.size());
  if (!Sortiert) plattform().zufall->mischen(liste);
  AB_D_Aufgabenliste.assign(liste.begin(), liste.end());
}

void Datenbank::Aufgabe_Laden(qint64 Rowid_A) {
  try {
    SQLite::Statement abfrage(*con_, R"(
      SELECT a.Aufgabentext, a.Loesungstext, a.Rowid_AB, a.LfdNr, b.Aufgabenblattname, b.Beispiel, b.URL
      FROM Aufgaben a LEFT JOIN Aufgabenblaetter b ON b.Rowid_AB = a.Rowid_AB
      WHERE a.Rowid_A = ?)");
    abfrage.bind(1, static_cast<int64_t>(Rowid_A));
    if (!abfrage.executeStep()) {
      Log(QStringLiteral("Aufgabe laden - keine Aufgabe mit Rowid_A: ") + QString::number(Rowid_A));
      return;
    }
    A_D_Rowid_A = Rowid_A;
    A_D_Aufgabentext = Spaltentext(abfrage.getColumn(0));
    A_D_Loesung = Spaltentext(abfrage.getColumn(1));
    AB_D_Rowid_AB = abfrage.getColumn(2).getInt64();
    A_D_LfdNr = abfrage.getColumn(3).getInt();
    AB_D_Titel = Spaltentext(abfrage.getColumn(4));
    AB_D_Angabentext = Spaltentext(abfrage.getColumn(5));
    AB_D_URL = Spaltentext(abfrage.getColumn(6));
  } catch (const std::exception& e) {
    Log(QStringLiteral("Aufgabe laden - Fehler: ") + QString::fromUtf8(e.what()));
  }
}

std::optional<qint64> Datenbank::Aufgabenblatt_Rowid_AB_Bestimmen(const QVariant& Blattnummer) {
  try {
    SQLite::Statement abfrage(
        *con_, "SELECT Rowid_AB FROM Aufgabenblaetter WHERE Aufgabenblattnummer = ? ORDER BY rowid LIMIT 1");
    Wert_Binden(abfrage, 1, Blattnummer);
    if (abfrage.executeStep()) return abfrage.getColumn(0).getInt64();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Rowid_AB bestimmen - Fehler: ") + QString::fromUtf8(e.what()));
  }
  plattform().dialoge->warnung(QStringLiteral("Fehler"), QStringLiteral("Blattnummer existiert nicht"));
  return std::nullopt;
}

QStringList Datenbank::Themengebiete_Bestimmen() {
  GB_D_Liste.clear();
  try {
    SQLite::Statement abfrage(*con_, "SELECT Grammatikbereich FROM Grammatikbereiche ORDER BY rowid");
    while (abfrage.executeStep()) GB_D_Liste << Spaltentext(abfrage.getColumn(0));
  } catch (const std::exception& e) {
    Log(QStringLiteral("Themengebiete bestimmen - Fehler: ") + QString::fromUtf8(e.what()));
  }
  return GB_D_Liste;
}

void Datenbank::Gesamtzahl_Vorhandener_Aufgaben_ermitteln() {
  try {
    Gesamtzahl_Vorhandener_Aufgaben = con_->execAndGet("SELECT count(*) FROM Aufgaben").getInt();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Gesamtzahl Aufgaben - Fehler: ") + QString::fromUtf8(e.what()));
  }
}
