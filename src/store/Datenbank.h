#pragma once
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Meldung.h"
#include "store/Aufgabenblatt_erstellt.h"
#include "store/Ergebnis.h"

class Einstellungstabelle;
class Oeffnungsvorlauf;

// One row of the sheet catalogue, the eleven fields in the order of the
// selection list's columns.
struct ABL_Zeile {
  QVariant Aufgabenblattnummer;  // as stored (an integer in every sound file)
  QString Grammatikbereich;      // empty when the topic area is missing
  QVariant Lernjahr;
  QString Aufgabenart;  // kind code E, Z, M, K, VA, VH, VZ, VG, VS, VE
  QString Uebungsname;
  int Aufgabenzahl = 0;
  int fertig = 0;   // tasks in box 1
  int ueben = 0;    // tasks not in box 1 that were answered at least once
  QString leer;     // always empty
  QString Datum;    // last box change of any task, empty when none
  QString Kaesten;  // tasks per box 1 to 5, for example 3-0-5-1-2
  QVariantList Felder() const;
};

// The catalogue: every sheet of the ten kinds, by Rowid_AB in table order.
struct Katalog {
  QMap<qint64, ABL_Zeile> ABL_D_Alle;
  QMap<qint64, std::optional<qint64>> ABL_D_Lernpfadpositionen;  // nullopt: not on the path
  int ABL_D_AZAufgabenblaetter = 0;
  // Sheets whose topic area is missing: each is told once, with
  // Grammatikbereich_Fehlt_Meldung().
  int ABL_D_Fehlende_Grammatikbereiche = 0;
};

// A loaded sheet with the keys of the tasks to practise.
struct Geladenes_Blatt {
  qint64 AB_D_Rowid_AB = 0;
  QVariant AB_D_Aufgabenblattnummer;
  QVariant AB_D_Lernjahr;
  QString AB_D_Aufgabenblattart;
  qint64 AB_D_Rowid_GB = 0;
  QString AB_D_Aufgabenblattname;
  QString AB_D_GBName;  // empty when the topic area is missing
  QString AB_D_URL;
  QString AB_D_Angabentext;
  // Shuffled unless loaded sorted; only boxes 2 to 5 when nur2bis5 is on.
  std::vector<qint64> AB_D_Aufgabenliste;
  int AB_D_AZAufgaben = 0;  // every task of the sheet
  // Its topic area is missing (AB_D_GBName is empty); the loader tells it.
  bool AB_D_Grammatikbereich_Fehlt = false;
};

// A loaded task with the sheet texts its screen shows.
struct Geladene_Aufgabe {
  qint64 A_D_Rowid_A = 0;
  QString A_D_Aufgabentext;
  QString A_D_Loesung;
  int A_D_LfdNr = 0;
  qint64 AB_D_Rowid_AB = 0;
  QString AB_D_Titel;
  QString AB_D_Angabentext;
  QString AB_D_URL;
};

// The sums of today's logged runs, in 64 bits (see Laufsumme).
struct Ergebnisse_Heute {
  qint64 ER_heute_AZAufg = 0;
  qint64 ER_heute_AZrichtig = 0;
  qint64 ER_heute_AZfalsch = 0;
  qint64 ER_heute_Zeit_Minuten = 0;
  qint64 ER_heute_Zeit_Sekunden = 0;
  QString ER_heute_Zeit = QStringLiteral(" 0:00");
};

// A task's card-box row as the box rules read it (see Kasten_Lesen.h).
struct Kastenstand {
  int KK = 3;
  QString Zeitpunkt;  // empty: never answered
};

// A task's new box; its time only when that changes too.
struct Kastenaenderung {
  int KK = 3;
  std::optional<QString> Zeitpunkt;
};

// A card-box row that has been answered: its task and its own key.
struct Beantwortete_Kastenzeile {
  QVariant Rowid_A;  // as stored
  qint64 Rowid_KK = 0;
};

// A task that qualifies for re-learning.
struct Nachlernkandidat {
  qint64 Rowid_A = 0;
  int Fehlversuchszahl = 0;
  QString LetzterFehler;
  QString Zeitpunkt;  // last box change
};

// One row of the run log as stored.
struct Logeintrag {
  qint64 Rowid_Log = 0;
  QString Zeitpunkt;
  QString Inhalt;
};

// A run of the log with what its sheet says now; a sheet deleted since
// leaves the sheet fields empty.
struct Lauf_Mit_Blatt {
  Logeintrag Lauf;
  bool Blatt_Vorhanden = false;
  QVariant Aufgabenblattnummer;
  QVariant Klasse;
  QString Aufgabenblattname;
  int Aufgabenzahl = 0;  // tasks of the sheet at the time of reading
};

// How many learnt tasks had their last box change on one date.
struct Fertig_Am_Datum {
  QString Datum;  // the first ten characters of the card-box time
  int Anzahl = 0;
};

// The counts behind the learning progress text, read in one go.
struct Lernfortschritt_Zahlen {
  int Aufgaben = 0;            // rows of Aufgaben
  int Angefasst = 0;           // card-box rows with a time
  int Kasten1 = 0;             // card-box rows in box 1
  int In_LogAufgaben = 0;      // distinct tasks in LogAufgaben
  int Kasten2bis5_Geuebt = 0;  // card-box rows in boxes 2 to 5 whose task is in LogAufgaben
  int Kasten1_Geuebt = 0;      // the same in box 1
  int Nie_Falsch = 0;          // of those, tasks without a wrong first answer
  struct Fehlerzahl {
    int Fehler = 0;  // wrong first answers
    qint64 Rowid_A = 0;
  };
  // Every task in box 1 with at least one wrong first answer, most errors first.
  std::vector<Fehlerzahl> Fehlerzahlen;
  QString Erster_Lerntag;  // smallest time of the run log, empty without runs
  bool Log_Vorhanden = false;
  int Lerntage = 0;  // distinct dates of the run log
  std::vector<Fertig_Am_Datum> Fertig;
};

struct Nachlernstand {
  std::vector<Nachlernkandidat> Kandidaten;
  QString Statistik_Nachlernen;
};

// The messages several callers show for a refusal of the store.
Meldung Grammatikbereich_Fehlt_Meldung();
Meldung Blattnummer_Fehlt_Meldung();

// The exercise store on one database file: its own connection, the opening
// sequence with its migrations and checks, and every query of the program.
// It shows nothing and never ends the program: operations return what
// happened, the opening leaves its messages for its owner and tells what the
// end of an opening asks for.
class Datenbank {
public:
  enum class Programmende_Verlangt { Nein, Geordnet, Sofort };

  // Runs the whole opening sequence on datei (created when missing) and
  // loads the settings into einstellungen. When the file cannot be used,
  // geoeffnet() is false and Ende() tells how the program must end. What a
  // look-ahead of the same file has read is taken where it still holds.
  Datenbank(QString datei, Einstellungstabelle& einstellungen, Oeffnungsvorlauf* vorlauf = nullptr);
  Datenbank(const Datenbank&) = delete;
  Datenbank& operator=(const Datenbank&) = delete;
  ~Datenbank();

  bool geoeffnet() const { return con_ != nullptr; }
  Programmende_Verlangt Ende() const { return ende_; }
  // Called once, with the refusal message, when an operation finds the file
  // damaged after the opening; from then on every operation fails without
  // touching it.
  void Bei_Beschaedigung(std::function<void(const Meldung&)> rueckruf) { bei_beschaedigung_ = std::move(rueckruf); }
  bool beschaedigt() const { return beschaedigt_; }
  const QString& Datei() const { return datei_; }
  SQLite::Database& con() { return *con_; }
  Einstellungstabelle& Einstellungen() { return einstellungen_; }

  // The statistics overview text, built at every opening.
  QString Statistiktext;
  // The catalogue the opening computed; the first selection screen takes it.
  std::optional<Katalog> Katalog_Der_Oeffnung;
  // What the opening has to tell, in order; its owner shows them.
  std::vector<Meldung> Meldungen_Der_Oeffnung;

  // --- Catalogue and loading ---------------------------------------------
  // Every sheet without its topic area is counted, the last one by its loading.
  Ergebnis<Katalog> ABL_Alle_Bestimmen();
  Ergebnis<Geladenes_Blatt> Aufgabenblatt_Laden(qint64 Rowid_AB, bool Sortiert = false);
  Ergebnis<Geladene_Aufgabe> Aufgabe_Laden(qint64 Rowid_A);
  // The key of the first sheet with that number; refused with
  // Blattnummer_Fehlt when there is none.
  Ergebnis<qint64> Aufgabenblatt_Rowid_AB_Bestimmen(const QVariant& Blattnummer);
  Ergebnis<QStringList> Themengebiete_Bestimmen();
  Ergebnis<int> Gesamtzahl_Vorhandener_Aufgaben_ermitteln();

  // --- Card box, logs and re-learning ------------------------------------
  // The boxes as they are and as they become; the rules that move a task
  // live with the practice flow.
  // A task's (first) card-box row; none when it has none.
  Ergebnis<std::optional<Kastenstand>> Kastenstand_Lesen(qint64 Rowid_A);
  // The card-box rows of every task of a sheet.
  Ergebnis<std::vector<std::pair<qint64, Kastenstand>>> Kastenstaende_Blatt(qint64 Rowid_AB);
  // Stores new boxes, all or none.
  Ergebnis<void> Kaesten_Setzen(const std::vector<std::pair<qint64, Kastenaenderung>>& aenderungen);
  Ergebnis<void> Logeintrag_A(qint64 Rowid_A, const QString& Zeitpunkt, const QString& Inhalt);
  Ergebnis<void> Logeintrag_AB(qint64 Rowid_AB, std::optional<qint64> Rowid_A, const QString& Zeitpunkt,
                               const QString& Inhalt);
  Ergebnis<Ergebnisse_Heute> Ergebnisse_heute();
  // Whether the sheet qualifies for the fast promotion as far as the file
  // tells: no wrong first answer of a day to any of its tasks, no run logged
  // yet, every task answered. The run itself must have had no wrong first
  // attempt; the caller checks that.
  Ergebnis<bool> Schnellhochstufung_Zulaessig(qint64 Rowid_AB);
  Ergebnis<Nachlernstand> Statistik_Nachlernen_bestimmen();
  Ergebnis<void> Aufgabe_nachlernen(qint64 Rowid_A);
  // How many tasks were set back to box 2.
  Ergebnis<int> Nachlernen_Bei_Programmstart();
  // Every card-box row with a time, in table order (the diary export), read
  // on a read-only connection of its own.
  Ergebnis<std::vector<Beantwortete_Kastenzeile>> Beantwortete_Kastenzeilen() const;
  // Every run of the log with its sheet, by Rowid_Log: the runs of all days
  // in one read (the diary and its export).
  Ergebnis<std::vector<Lauf_Mit_Blatt>> Alle_Laeufe_Mit_Blatt();

  // --- Sheet storage, topic areas, learning path --------------------------
  // An empty number takes the next free one (written back into Blatt). A
  // number in use is refused with Blattnummer_Vorhanden unless Ueberschreiben;
  // after any refusal or failure Blatt is as it was and nothing is stored.
  Ergebnis<void> Aufgabenblatt_Speichern(Aufgabenblatt_erstellt& Blatt, bool Ueberschreiben = false);
  Ergebnis<void> Aufgabenblatt_Loeschen(const Aufgabenblatt_erstellt& Blatt);
  Ergebnis<void> Themengebiet_Hinzufuegen(const QString& Themengebiet);
  // Refused with Themengebiet_Benutzt while a sheet is linked to it.
  Ergebnis<void> Themengebiet_Loeschen(const QString& Themengebiet);
  Ergebnis<void> Lernpfadposition_Aendern(const QVariant& Aufgabenblattnummer, qint64 Lernpfadposition);
  Ergebnis<void> Lernpfadposition_Togglen(const QVariant& Aufgabenblattnummer);
  // Boxes and logs back to a fresh exercise set, the practice settings too.
  // Both refuse with Sicherungskopie_Fehlt when no backup could be made first.
  Ergebnis<void> Verlauf_Zuruecksetzen();
  Ergebnis<void> Lernpfad_Neu_Numerieren();

  Ergebnis<QString> Statistiktext_Bestimmen();

  // --- Diary and statistics reads -----------------------------------------
  // Every run of the log, by Rowid_Log.
  Ergebnis<std::vector<Logeintrag>> Log_Lesen();
  // Tasks in box 1 with a last box change, counted per date, oldest date first.
  Ergebnis<std::vector<Fertig_Am_Datum>> Fertig_Je_Datum();
  Ergebnis<Lernfortschritt_Zahlen> Lernfortschritt_Zaehlen();

private:
  // The one error path inside the store: a damaged file is reported once
  // and never touched again.
  template <typename F>
  auto Ausfuehren(const QString& Anweisung, F&& arbeit) -> Ergebnis<std::invoke_result_t<F>> {
    if (beschaedigt_) return Beschaedigt_Fehler(Anweisung);
    auto ergebnis = ::Ausfuehren(Anweisung, std::forward<F>(arbeit));
    if (!ergebnis && ergebnis.fehler().Beschaedigt()) Beschaedigung_Melden(ergebnis.fehler());
    return ergebnis;
  }
  void Beschaedigung_Melden(const Speicherfehler& fehler);
  Speicherfehler Beschaedigt_Fehler(const QString& Anweisung) const;
  bool Unversehrtheit_Pruefen();
  bool Datei_Anlegen();
  bool Verbinden();
  bool Einstellungen_Und_Version_Laden();
  // Brings an older file to the current format, step by step.
  void Migrieren();
  void Konsistenz_Pruefen();
  // Keeps one card-box row per task, then logs each row whose box is read
  // as another one (see Kasten_Lesen.h) or whose time is no text.
  void Karteikasten_Pruefen();
  // A task's rows after its first are damage (the format has one per task):
  // they are deleted, one log line per task.
  void Doppelte_Kastenzeilen_Loeschen();
  void Oeffnen_Abbrechen(const QString& grund);
  // The refusal naming the file; the program is to end in order.
  void Ablehnung_Melden(const QString& grund);
  // During the opening into its messages, later to the damage callback.
  void Melden(const Meldung& meldung);
  // Copy of the open database in the working directory, named
  // "YYYY-MM-DD HH.MM.SS_" + its file name; refused with
  // Sicherungskopie_Fehlt when it could not be made.
  Ergebnis<void> Sicherungskopie_Anlegen();

  QString datei_;
  Einstellungstabelle& einstellungen_;
  Programmende_Verlangt ende_ = Programmende_Verlangt::Nein;
  bool beschaedigt_ = false;
  // "<file>.offen" while this instance works on the file, when it made it.
  QString marke_;
  std::function<void(const Meldung&)> bei_beschaedigung_;
  bool oeffnung_laeuft_ = false;
  Oeffnungsvorlauf* vorlauf_ = nullptr;  // during the opening only
  std::unique_ptr<SQLite::Database> con_;
  // Statements read again and again (the diary asks once per day), prepared
  // once; each is reset after use so that it holds no lock. Declared after
  // con_: they are finalised before the connection closes.
  SQLite::Statement& Vorbereitet(const std::string& sql);
  std::map<std::string, std::unique_ptr<SQLite::Statement>> vorbereitet_;
};

// The same for a worker: on the file's path, never on a store of another thread.
Ergebnis<std::vector<Beantwortete_Kastenzeile>> Beantwortete_Kastenzeilen_Lesen(const QString& datei);
