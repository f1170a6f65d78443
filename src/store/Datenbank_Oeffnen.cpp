// The opening sequence of the store: creation, connection, settings with the
// format test, migrations of older files and the consistency checks.
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdio>

#include "store/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "store/Einstellungen.h"
#include "store/Oeffnung_Lesen.h"
#include "store/Oeffnungsvorlauf.h"
#include "store/Schema.h"
#include "store/Verbindung.h"

namespace {

// For the opening's pass over most pages, each read once: a larger cache would
// only hold pages not read again, at the start's peak memory.
constexpr const char* Kleiner_Seitencache = "PRAGMA cache_size = -256";

bool Liefert_Zeile(SQLite::Database& con, const char* sql) {
  SQLite::Statement abfrage(con, sql);
  return abfrage.executeStep();
}

const QString Titel_Fehler = QStringLiteral("Fehler");
const QString Titel_Inkonsistenz = QStringLiteral("Datenbankinkonsistenz");
const QString Beschaedigt_Text = QStringLiteral("Die Datei ist beschädigt.");

QString Grund(const std::exception& e) { return QString::fromUtf8(e.what()); }

// DB_Version as loading the settings reads it: the later row wins, a row
// without value counts for nothing. Empty when there is none.
QString Gespeicherte_Version(SQLite::Database& con) {
  if (!con.tableExists("Einstellungen")) return {};
  SQLite::Statement abfrage(con, "SELECT Wert FROM Einstellungen WHERE Parameter = 'DB_Version' AND Wert IS NOT NULL "
                                 "ORDER BY rowid DESC LIMIT 1");
  return abfrage.executeStep() ? Text_Aus(abfrage.getColumn(0).getString()) : QString();
}

}  // namespace

Datenbank::Datenbank(QString datei_pfad, Einstellungstabelle& einstellungen, Dialoge& melder,
                     Oeffnungsvorlauf* vorlauf)
    : datei_(std::move(datei_pfad)), einstellungen_(einstellungen), melder_(melder) {
  // The look-ahead serves this opening only.
  if (vorlauf && vorlauf->Datei() == datei_) vorlauf_ = vorlauf;
  const auto nur_beim_oeffnen = qScopeGuard([this] { vorlauf_ = nullptr; });
  const QString& datei = datei_;
  Log(QStringLiteral("Datenbank öffnen - Start, Datei: ") + datei);
  if (!QFileInfo::exists(datei) && !Datei_Anlegen()) return;
  if (!Verbinden()) return;
  // A full check of every page before anything is written: a damaged file
  // (also one copied in) is refused before the pupil works in it. At the
  // program's start the look-ahead has made it on its own thread; a store
  // made later without one costs a noticeable part of its opening on a large
  // set, so it checks only when the last session on the file did not end in
  // order (its mark is still there). Damage found later is refused then.
  const QString marke = datei + QStringLiteral(".offen");
  if ((vorlauf_ || QFileInfo::exists(marke)) && !Unversehrtheit_Pruefen()) return;
  if (!Einstellungen_Und_Version_Laden()) return;
  Lernpfad_Migrieren();
  LogAufgaben_Migrieren();
  Hilfelinks_Migrieren();
  Spalte_Rowid_HL_Entfernen();
  Indizes_Anlegen();
  Konsistenz_Pruefen();
  Karteikasten_Pruefen();
  if (!beschaedigt_ && einstellungen_.Wahrheitswert(QStringLiteral("schwere_nachtrainieren")))
    Nachlernen_Bei_Programmstart();
  Statistiktext_Bestimmen();
  if (auto katalog = ABL_Alle_Bestimmen()) Katalog_Der_Oeffnung = std::move(*katalog);
  // Damage that only a later step came upon: the refusal has been shown.
  if (beschaedigt_) {
    vorbereitet_.clear();
    con_.reset();
    return;
  }
  if (!QFileInfo::exists(marke)) {
    QFile markierung(marke);
    if (markierung.open(QIODevice::WriteOnly)) marke_ = marke;
  }
  // The opening passes over most pages once with a small cache: a cache as
  // large as the file would hold all of it at the first screen. The large one
  // serves the later reads that return to the same pages.
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, Seitencache"), [&] { con_->exec(Grosser_Seitencache); });
  Log(QStringLiteral("Datenbank öffnen - Ende, Datei: ") + datei);
}

bool Datenbank::Unversehrtheit_Pruefen() {
  // Reads every page once (a few hundredths of a second on a large set):
  // a file with damaged pages is refused before the pupil works in it.
  QString einzelheit;
  if (const Vorlauf_Pruefung* vorab = vorlauf_ ? vorlauf_->Pruefung() : nullptr) {
    einzelheit = vorab->Befund;
  } else {
    const auto befund = ::Ausfuehren(QStringLiteral("Datenbank öffnen, Unversehrtheit prüfen"), [&] {
      SQLite::Statement pruefung(*con_, "PRAGMA quick_check(1)");
      return pruefung.executeStep() ? Spaltentext(pruefung.getColumn(0)) : QString();
    });
    einzelheit = befund ? *befund : befund.fehler().Grund;
  }
  if (einzelheit == QStringLiteral("ok")) return true;
  Log(QStringLiteral("Datenbank öffnen - Datei beschädigt: ") + einzelheit);
  beschaedigt_ = true;
  einstellungen_ = Einstellungstabelle{};
  Oeffnen_Abbrechen(Beschaedigt_Text);
  return false;
}

void Datenbank::Beschaedigung_Melden(const Speicherfehler& fehler) {
  if (beschaedigt_) return;
  beschaedigt_ = true;
  Log(QStringLiteral("Datenbank - Datei beschädigt, keine weiteren Schreibvorgänge: ") + datei_ +
      QStringLiteral(", ") + fehler.Anweisung);
  // Nothing more goes into the file, the settings at the end neither.
  einstellungen_ = Einstellungstabelle{};
  Ablehnung_Zeigen(Beschaedigt_Text);
  if (bei_beschaedigung_) bei_beschaedigung_();
}

Speicherfehler Datenbank::Beschaedigt_Fehler(const QString& Anweisung) const {
  return {Anweisung, Speicherfehler_Grund(SQLITE_CORRUPT, {}), SQLITE_CORRUPT};
}

Datenbank::~Datenbank() {
  // The session on the file ends in order; the mark of an unusable file stays.
  if (!marke_.isEmpty() && !beschaedigt_) QFile::remove(marke_);
}

void Datenbank::Oeffnen_Abbrechen(const QString& grund) {
  vorbereitet_.clear();
  con_.reset();
  Log(QStringLiteral("Datenbank öffnen - Fehler, Datei: ") + datei_ + QStringLiteral(", ") + grund);
  Ablehnung_Zeigen(grund);
}

void Datenbank::Ablehnung_Zeigen(const QString& grund) {
  melder_.fehler(Titel_Fehler, QStringLiteral("Die Datenbank „%1“ kann nicht benutzt werden.\n%2\n"
                                              "Das Programm wird beendet.")
                                   .arg(datei_, grund));
  ende_ = Programmende_Verlangt::Geordnet;
}

bool Datenbank::Datei_Anlegen() {
  const QString& datei = datei_;
  try {
    SQLite::Database neu = Verbindung_Oeffnen(datei, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Transaction transaktion(neu);
    for (const char* sql : Schema::Erstellung) neu.exec(sql);
    transaktion.commit();
    return true;
  } catch (const std::exception& e) {
    std::puts("Fehler beim Datenbank Anlegen");
    // A half-made file would pass for an existing database at the next start.
    QFile::remove(datei);
    QFile::remove(datei + QStringLiteral("-journal"));
    Oeffnen_Abbrechen(QStringLiteral("Sie konnte nicht angelegt werden: ") + Grund(e));
    return false;
  }
}

bool Datenbank::Verbinden() {
  const QString& datei = datei_;
  try {
    con_ = std::make_unique<SQLite::Database>(Verbindung_Oeffnen(datei));
  } catch (const std::exception& e) {
    Oeffnen_Abbrechen(QStringLiteral("Sie lässt sich nicht öffnen: ") + Grund(e));
    return false;
  }
  try {
    Liefert_Zeile(*con_, "SELECT count(*) FROM sqlite_master");
    con_->exec(Kleiner_Seitencache);
  } catch (const SQLite::Exception& e) {
    if (e.getErrorCode() == SQLITE_NOTADB)
      Oeffnen_Abbrechen(QStringLiteral("Die Datei ist keine SQLite-Datenbank."));
    else if (e.getErrorCode() == SQLITE_BUSY)
      Oeffnen_Abbrechen(QStringLiteral("Sie wird gerade von einem anderen Programm benutzt."));
    else
      Oeffnen_Abbrechen(QStringLiteral("Sie lässt sich nicht lesen: ") + Grund(e));
    return false;
  }
  // An old format is told before the other checks of the file, also when tables are missing.
  const QString version =
      Ausfuehren(QStringLiteral("Datenbank öffnen, Datenbankformat lesen"), [&] { return Gespeicherte_Version(*con_); })
          .oder(QString());
  if (version == QStringLiteral("1") || version == QStringLiteral("2")) {
    Log(QStringLiteral("Datenbank öffnen - Datenbankformat zu alt: ") + version);
    vorbereitet_.clear();
    con_.reset();
    melder_.warnung(Titel_Fehler, QStringLiteral("Das Datenbankformat ist zu alt und kann nicht verwendet werden."));
    ende_ = Programmende_Verlangt::Sofort;
    return false;
  }
  const QFileInfo info(datei);
  if (sqlite3_db_readonly(con_->getHandle(), "main") == 1 || !info.isWritable() ||
      !QFileInfo(info.absolutePath()).isWritable()) {
    Oeffnen_Abbrechen(QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt."));
    return false;
  }
  for (const char* tabelle :
       {"Grammatikbereiche", "Aufgabenblaetter", "GramBer_AufgBlae", "Aufgaben", "Karteikasten", "Log",
        "Einstellungen"}) {
    if (!con_->tableExists(tabelle)) {
      Oeffnen_Abbrechen(QStringLiteral("Sie ist keine Aufgabendatenbank (die Tabelle %1 fehlt).")
                                   .arg(QString::fromLatin1(tabelle)));
      return false;
    }
  }
  // Takes the write lock and gives it back at once: tells whether another
  // program holds the file, before anything is written.
  try {
    con_->exec("BEGIN IMMEDIATE");
    con_->exec("ROLLBACK");
  } catch (const std::exception& e) {
    Oeffnen_Abbrechen(QStringLiteral("Sie wird gerade von einem anderen Programm benutzt."));
    return false;
  }
  return true;
}

bool Datenbank::Einstellungen_Und_Version_Laden() {
  try {
    Einstellungen_Laden(*con_, einstellungen_);
  } catch (const std::exception& e) {
    Oeffnen_Abbrechen(QStringLiteral("Die Einstellungen lassen sich nicht lesen: ") + Grund(e));
    return false;
  }
  return true;
}

void Datenbank::Lernpfad_Migrieren() {
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, Tabelle Lernpfad anlegen"), [&] {
    if (con_->tableExists("Lernpfad")) return;
    SQLite::Transaction transaktion(*con_);
    con_->exec(Schema::Lernpfad);
    con_->exec(
        "INSERT INTO Lernpfad (Rowid_AB, Lernpfadposition) SELECT Rowid_AB, '' FROM Aufgabenblaetter ORDER BY rowid");
    transaktion.commit();
    Log(QStringLiteral("Datenbank öffnen - Tabelle Lernpfad angelegt"));
  });
}

void Datenbank::LogAufgaben_Migrieren() {
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, Tabelle LogAufgaben anlegen"), [&] {
    if (con_->tableExists("LogAufgaben")) return;
    con_->exec(Schema::LogAufgaben);
    Log(QStringLiteral("Datenbank öffnen - Tabelle LogAufgaben angelegt"));
  });
}

void Datenbank::Hilfelinks_Migrieren() {
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, Hilfelinks übernehmen"), [&] {
    if (!con_->tableExists("Hilfelinks")) return;
    // One transaction: a failure in the middle keeps the old links.
    SQLite::Transaction transaktion(*con_);
    con_->exec("UPDATE Aufgabenblaetter SET URL = ''");
    SQLite::Statement links(*con_,
                            "UPDATE Aufgabenblaetter SET URL = ? || (SELECT h.Hilfelink FROM Hilfelinks h "
                            "WHERE h.Rowid_HL = Aufgabenblaetter.Rowid_HL) "
                            "WHERE EXISTS (SELECT 1 FROM Hilfelinks h WHERE h.Rowid_HL = Aufgabenblaetter.Rowid_HL "
                            "AND h.Hilfelink IS NOT NULL)");
    links.bind(1, Utf8(plattform().installation->Hilfeseite));
    links.exec();
    con_->exec("UPDATE Aufgabenblaetter SET Rowid_HL = ''");
    con_->exec("DROP TABLE Hilfelinks");
    transaktion.commit();
    Log(QStringLiteral("Datenbank öffnen - Hilfelinks übernommen"));
  });
}

void Datenbank::Spalte_Rowid_HL_Entfernen() {
  try {
    con_->exec("ALTER TABLE Aufgabenblaetter DROP COLUMN Rowid_HL");
  } catch (const std::exception&) {
    // Absent in current files.
  }
}

void Datenbank::Indizes_Anlegen() {
  // Extra indexes for the per-sheet and per-task look-ups; the tables stay
  // as they are and other readers of the file ignore them.
  static const char* const indizes[] = {
      // With the running number: the per-sheet look-ups and the duplicate check.
      "CREATE INDEX IF NOT EXISTS Index_Aufgaben_Rowid_AB_LfdNr ON Aufgaben (Rowid_AB, LfdNr)",
      "DROP INDEX IF EXISTS Index_Aufgaben_Rowid_AB",
      "CREATE INDEX IF NOT EXISTS Index_Karteikasten_Rowid_A ON Karteikasten (Rowid_A)",
      "CREATE INDEX IF NOT EXISTS Index_Karteikasten_KK ON Karteikasten (KK, Rowid_A, Zeitpunkt)",
      "CREATE INDEX IF NOT EXISTS Index_LogAufgaben_Rowid_A ON LogAufgaben (Rowid_A, Inhalt, Zeitpunkt)",
      "CREATE INDEX IF NOT EXISTS Index_Log_Rowid_AB ON Log (Rowid_AB)",
      "CREATE INDEX IF NOT EXISTS Index_Log_Zeitpunkt ON Log (Zeitpunkt)",
      "CREATE INDEX IF NOT EXISTS Index_Lernpfad_Rowid_AB ON Lernpfad (Rowid_AB)",
      "CREATE INDEX IF NOT EXISTS Index_Aufgabenblaetter_Nummer ON Aufgabenblaetter (Aufgabenblattnummer)",
  };
  (void)Ausfuehren(QStringLiteral("Datenbank öffnen, Indizes anlegen"), [&] {
    SQLite::Transaction transaktion(*con_);
    for (const char* sql : indizes) con_->exec(sql);
    transaktion.commit();
  });
}

const std::array<Konsistenzpruefung, Anzahl_Konsistenzpruefungen>& Konsistenzpruefungen() {
  static const std::array<Konsistenzpruefung, Anzahl_Konsistenzpruefungen> pruefungen{{
      // Fewer distinct pairs than tasks (DISTINCT, like GROUP BY, takes NULLs
      // as equal); counting along the index costs half of grouping.
      {"SELECT 1 WHERE (SELECT count(*) FROM Aufgaben) > "
       "(SELECT count(*) FROM (SELECT DISTINCT Rowid_AB, LfdNr FROM Aufgaben))",
       nullptr, "Laufende Nummer kommt in einem Aufgabenblatt doppelt vor."},
      {"SELECT 1 FROM GramBer_AufgBlae z WHERE NOT EXISTS "
       "(SELECT 1 FROM Grammatikbereiche g WHERE g.Rowid_GB = z.Rowid_GB) LIMIT 1",
       nullptr, "Grammatikbereichzuordnung ohne Grammatikbereich."},
      // Each sheet key once, not each task: the checks run at every start.
      {"SELECT 1 FROM (SELECT DISTINCT Rowid_AB FROM Aufgaben) a WHERE NOT EXISTS "
       "(SELECT 1 FROM Aufgabenblaetter b WHERE b.Rowid_AB = a.Rowid_AB) LIMIT 1",
       nullptr, "Aufgaben ohne Aufgabenblätter."},
      // Counted over the indexes: a task key is unique, so fewer distinct
      // tasks with a card-box row than tasks means a task without one, and
      // fewer card-box rows with a task than rows means a row without one.
      {"SELECT 1 WHERE (SELECT count(*) FROM Aufgaben) > "
       "(SELECT count(DISTINCT k.Rowid_A) FROM Karteikasten k JOIN Aufgaben a ON a.Rowid_A = k.Rowid_A)",
       nullptr, "Aufgaben ohne Karteikasteneintrag."},
      {"SELECT 1 WHERE (SELECT count(*) FROM Karteikasten) > "
       "(SELECT count(*) FROM Karteikasten k JOIN Aufgaben a ON a.Rowid_A = k.Rowid_A)",
       nullptr, "Karteikasteneinträge ohne Aufgaben."},
      {"SELECT 1 FROM Grammatikbereiche WHERE Grammatikbereich IS NULL LIMIT 1",
       "DELETE FROM Grammatikbereiche WHERE Grammatikbereich IS NULL", "Grammatikbereich ohne Eintrag wurde gelöscht."},
      {"SELECT 1 FROM Lernpfad WHERE Lernpfadposition = 'None' LIMIT 1",
       "DELETE FROM Lernpfad WHERE Lernpfadposition = 'None'", "Lernpfadposition ohne Eintrag wurde gelöscht."},
  }};
  return pruefungen;
}

QString Unversehrtheit_Lesen(SQLite::Database& con) {
  try {
    SQLite::Statement pruefung(con, "PRAGMA quick_check(1)");
    return pruefung.executeStep() ? Spaltentext(pruefung.getColumn(0)) : QString();
  } catch (const SQLite::Exception& e) {
    if (e.getErrorCode() != SQLITE_CORRUPT && e.getErrorCode() != SQLITE_NOTADB) throw;
    return Grund(e);
  }
}

bool Konsistenz_Suchen(SQLite::Database& con, const Konsistenzpruefung& pruefung) {
  return Liefert_Zeile(con, pruefung.suche);
}

Konsistenzbefunde Konsistenz_Suchen(SQLite::Database& con) {
  Konsistenzbefunde befunde{};
  for (std::size_t i = 0; i < befunde.size(); ++i) befunde[i] = Konsistenz_Suchen(con, Konsistenzpruefungen()[i]);
  return befunde;
}

void Datenbank::Konsistenz_Pruefen() {
  // The searches change nothing, so the look-ahead may have run them all.
  const Vorlauf_Befunde* vorab = vorlauf_ ? vorlauf_->Befunde() : nullptr;
  for (std::size_t i = 0; i < Anzahl_Konsistenzpruefungen; ++i) {
    const Konsistenzpruefung& p = Konsistenzpruefungen()[i];
    const QString meldung = QString::fromUtf8(p.meldung);
    const auto gefunden = Ausfuehren(QStringLiteral("Datenbank öffnen, Prüfung: ") + meldung, [&] {
      if (!(vorab ? vorab->Konsistenz[i] : Konsistenz_Suchen(*con_, p))) return false;
      if (p.reparatur) con_->exec(p.reparatur);
      return true;
    });
    if (!gefunden || !*gefunden) continue;
    Log(QStringLiteral("Datenbank öffnen - Datenbankinkonsistenz: ") + meldung);
    melder_.fehler(Titel_Inkonsistenz, meldung);
  }
}
