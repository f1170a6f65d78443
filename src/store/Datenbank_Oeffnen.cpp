// The opening sequence of the store: creation, connection, settings with the
// format test, migrations of older files and the consistency checks.
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdio>

#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "store/Datenbank.h"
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
  SQLite::Statement abfrage(con,
                            "SELECT Wert FROM Einstellungen WHERE Parameter = ? AND Wert IS NOT NULL "
                            "ORDER BY rowid DESC LIMIT 1");
  abfrage.bind(1, Einstellungsname(Einstellung::DB_Version).toStdString());
  return abfrage.executeStep() ? Text_Aus(abfrage.getColumn(0).getString()) : QString();
}

// --- Migrations: what older files lack, step by step -------------------------

bool Ohne_Lernpfad(SQLite::Database& con) { return !con.tableExists("Lernpfad"); }
void Lernpfad_Anlegen(SQLite::Database& con) {
  SQLite::Transaction transaktion(con);
  con.exec(Schema::Lernpfad);
  con.exec(
      "INSERT INTO Lernpfad (Rowid_AB, Lernpfadposition) SELECT Rowid_AB, '' FROM Aufgabenblaetter ORDER BY rowid");
  transaktion.commit();
}

bool Ohne_LogAufgaben(SQLite::Database& con) { return !con.tableExists("LogAufgaben"); }
void LogAufgaben_Anlegen(SQLite::Database& con) { con.exec(Schema::LogAufgaben); }

bool Mit_Hilfelinks(SQLite::Database& con) { return con.tableExists("Hilfelinks"); }
void Hilfelinks_Uebernehmen(SQLite::Database& con) {
  // One transaction: a failure in the middle keeps the old links.
  SQLite::Transaction transaktion(con);
  con.exec("UPDATE Aufgabenblaetter SET URL = ''");
  SQLite::Statement links(con,
                          "UPDATE Aufgabenblaetter SET URL = ? || (SELECT h.Hilfelink FROM Hilfelinks h "
                          "WHERE h.Rowid_HL = Aufgabenblaetter.Rowid_HL) "
                          "WHERE EXISTS (SELECT 1 FROM Hilfelinks h WHERE h.Rowid_HL = Aufgabenblaetter.Rowid_HL "
                          "AND h.Hilfelink IS NOT NULL)");
  links.bind(1, Utf8(plattform().installation->Hilfeseite));
  links.exec();
  con.exec("UPDATE Aufgabenblaetter SET Rowid_HL = ''");
  con.exec("DROP TABLE Hilfelinks");
  transaktion.commit();
}

bool Mit_Spalte_Rowid_HL(SQLite::Database& con) {
  return Liefert_Zeile(con, "SELECT 1 FROM pragma_table_info('Aufgabenblaetter') WHERE name = 'Rowid_HL'");
}
void Spalte_Rowid_HL_Entfernen(SQLite::Database& con) { con.exec("ALTER TABLE Aufgabenblaetter DROP COLUMN Rowid_HL"); }

// IF NOT EXISTS makes a present index cost nothing: the step runs at every opening.
bool Immer(SQLite::Database&) { return true; }
void Indizes_Anlegen(SQLite::Database& con) {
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
  SQLite::Transaction transaktion(con);
  for (const char* sql : indizes) con.exec(sql);
  transaktion.commit();
}

// The steps that bring an older file to the current format, numbered in
// their order: each runs when it detects what it changes, as a statement of
// its own whose failure is logged and does not stop the opening. The indexes
// come last: they name tables that the steps before may add.
struct Migrationsschritt {
  int nummer;
  const char* was;  // the statement's name in the log
  bool (*erkennen)(SQLite::Database&);
  void (*ausfuehren)(SQLite::Database&);
  const char* protokoll;  // logged once it is done; nullptr: nothing
};

constexpr Migrationsschritt Migrationsschritte[] = {
    {1, "Tabelle Lernpfad anlegen", Ohne_Lernpfad, Lernpfad_Anlegen, "Datenbank öffnen - Tabelle Lernpfad angelegt"},
    {2, "Tabelle LogAufgaben anlegen", Ohne_LogAufgaben, LogAufgaben_Anlegen,
     "Datenbank öffnen - Tabelle LogAufgaben angelegt"},
    {3, "Hilfelinks übernehmen", Mit_Hilfelinks, Hilfelinks_Uebernehmen, "Datenbank öffnen - Hilfelinks übernommen"},
    {4, "Spalte Rowid_HL entfernen", Mit_Spalte_Rowid_HL, Spalte_Rowid_HL_Entfernen, nullptr},
    {5, "Indizes anlegen", Immer, Indizes_Anlegen, nullptr},
};

constexpr bool Fortlaufend_Nummeriert() {
  int n = 0;
  for (const Migrationsschritt& s : Migrationsschritte)
    if (s.nummer != ++n) return false;
  return true;
}
static_assert(Fortlaufend_Nummeriert(), "migration steps are numbered 1, 2, 3, ... in their order");

}  // namespace

Datenbank::Datenbank(QString datei_pfad, Einstellungstabelle& einstellungen, Oeffnungsvorlauf* vorlauf)
    : datei_(std::move(datei_pfad)), einstellungen_(einstellungen) {
  // The look-ahead serves this opening only.
  if (vorlauf && vorlauf->Datei() == datei_) vorlauf_ = vorlauf;
  oeffnung_laeuft_ = true;
  const auto nur_beim_oeffnen = qScopeGuard([this] {
    vorlauf_ = nullptr;
    oeffnung_laeuft_ = false;
  });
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
  Migrieren();
  Konsistenz_Pruefen();
  Karteikasten_Pruefen();
  if (!beschaedigt_ && einstellungen_.Wahrheitswert(Einstellung::schwere_nachtrainieren)) {
    const int anzahl = Nachlernen_Bei_Programmstart().oder(0);
    Melden({Meldungsart::Information, QStringLiteral("Hinweis"),
            anzahl > 0 ? QStringLiteral("Es wurden ") + QString::number(anzahl) +
                             QStringLiteral(" Aufgaben zum Nachlernen eingestellt.")
                       : QStringLiteral("Es sind keine Aufgaben zum Nachlernen mehr vorhanden.")});
  }
  Statistiktext = Statistiktext_Bestimmen().oder(QString());
  if (auto katalog = ABL_Alle_Bestimmen()) {
    for (int i = 0; i < katalog->ABL_D_Fehlende_Grammatikbereiche; ++i) Melden(Grammatikbereich_Fehlt_Meldung());
    Katalog_Der_Oeffnung = std::move(*katalog);
  }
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
  Log(QStringLiteral("Datenbank - Datei beschädigt, keine weiteren Schreibvorgänge: ") + datei_ + QStringLiteral(", ") +
      fehler.Anweisung);
  // Nothing more goes into the file, the settings at the end neither.
  einstellungen_ = Einstellungstabelle{};
  Ablehnung_Melden(Beschaedigt_Text);
}

Speicherfehler Datenbank::Beschaedigt_Fehler(const QString& Anweisung) const {
  Speicherfehler fehler;
  fehler.Anweisung = Anweisung;
  fehler.Grund = Speicherfehler_Grund(SQLITE_CORRUPT, {});
  fehler.Code = SQLITE_CORRUPT;
  return fehler;
}

Datenbank::~Datenbank() {
  // The session on the file ends in order; the mark of an unusable file stays.
  if (!marke_.isEmpty() && !beschaedigt_) QFile::remove(marke_);
}

void Datenbank::Oeffnen_Abbrechen(const QString& grund) {
  vorbereitet_.clear();
  con_.reset();
  Log(QStringLiteral("Datenbank öffnen - Fehler, Datei: ") + datei_ + QStringLiteral(", ") + grund);
  Ablehnung_Melden(grund);
}

void Datenbank::Ablehnung_Melden(const QString& grund) {
  ende_ = Programmende_Verlangt::Geordnet;
  Melden({Meldungsart::Fehler, Titel_Fehler,
          QStringLiteral("Die Datenbank „%1“ kann nicht benutzt werden.\n%2\nDas Programm wird beendet.")
              .arg(datei_, grund)});
}

void Datenbank::Melden(const Meldung& meldung) {
  if (oeffnung_laeuft_)
    Meldungen_Der_Oeffnung.push_back(meldung);
  else if (bei_beschaedigung_)
    bei_beschaedigung_(meldung);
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
  const QString version = Ausfuehren(QStringLiteral("Datenbank öffnen, Datenbankformat lesen"), [&] {
                            return Gespeicherte_Version(*con_);
                          }).oder(QString());
  if (version == QStringLiteral("1") || version == QStringLiteral("2")) {
    Log(QStringLiteral("Datenbank öffnen - Datenbankformat zu alt: ") + version);
    vorbereitet_.clear();
    con_.reset();
    Melden({Meldungsart::Warnung, Titel_Fehler,
            QStringLiteral("Das Datenbankformat ist zu alt und kann nicht verwendet werden.")});
    ende_ = Programmende_Verlangt::Sofort;
    return false;
  }
  const QFileInfo info(datei);
  if (sqlite3_db_readonly(con_->getHandle(), "main") == 1 || !info.isWritable() ||
      !QFileInfo(info.absolutePath()).isWritable()) {
    Oeffnen_Abbrechen(QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt."));
    return false;
  }
  for (const Schema::Tabelle& t : Schema::Tabellen) {
    const std::string tabelle = Schema::Name(t);
    if (t.Pflicht && !con_->tableExists(tabelle)) {
      Oeffnen_Abbrechen(QStringLiteral("Sie ist keine Aufgabendatenbank (die Tabelle %1 fehlt).")
                            .arg(QString::fromStdString(tabelle)));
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

void Datenbank::Migrieren() {
  for (const Migrationsschritt& schritt : Migrationsschritte) {
    (void)Ausfuehren(QStringLiteral("Datenbank öffnen, ") + QString::fromUtf8(schritt.was), [&] {
      if (!schritt.erkennen(*con_)) return;
      schritt.ausfuehren(*con_);
      if (schritt.protokoll) Log(QString::fromUtf8(schritt.protokoll));
    });
  }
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
    Melden({Meldungsart::Fehler, Titel_Inkonsistenz, meldung});
  }
}
