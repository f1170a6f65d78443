#include "maintenance/kern/Datenbank_Update.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <vector>

#include "platform/Dateien.h"
#include "platform/Hintergrund.h"
#include "platform/Protokoll.h"
#include "store/Ergebnis.h"
#include "store/Schema.h"
#include "store/Verbindung.h"

namespace {

const QString Keine_Aufgabendatenbank = QStringLiteral("Die heruntergeladene Datei ist keine Aufgabendatenbank.");

// A failure of one step, for the pupil: what was being done and why it failed.
struct Schrittfehler {
  QString text;
};

// A value moved from one database into another exactly as it is stored.
void Binden_Wie_Gespeichert(SQLite::Statement& ziel, int index, const SQLite::Column& wert) {
  switch (wert.getType()) {
    case SQLITE_INTEGER:
      ziel.bind(index, static_cast<int64_t>(wert.getInt64()));
      break;
    case SQLITE_FLOAT:
      ziel.bind(index, wert.getDouble());
      break;
    case SQLITE_TEXT:
      ziel.bind(index, wert.getString());
      break;
    case SQLITE_BLOB:
      ziel.bind(index, wert.getBlob(), wert.getBytes());
      break;
    default:
      ziel.bind(index);
  }
}

// Task and solution joined: the task's identity across the two sets. As
// stored (UTF-8), compared byte for byte as SQLite compares texts.
QByteArray Aufgabenstring(const SQLite::Statement& zeile, int text, int loesung) {
  const SQLite::Column t = zeile.getColumn(text);
  const SQLite::Column l = zeile.getColumn(loesung);
  const char* t_bytes = static_cast<const char*>(t.getBlob());
  const int t_anzahl = t.getBytes();
  const char* l_bytes = static_cast<const char*>(l.getBlob());
  const int l_anzahl = l.getBytes();
  QByteArray zusammen;
  zusammen.reserve(t_anzahl + 3 + l_anzahl);
  zusammen.append(t_bytes, t_anzahl).append("===", 3).append(l_bytes, l_anzahl);
  return zusammen;
}

// The whole database quelle into ziel through SQLite's online backup: ziel
// changes inside one write transaction of its own, so it is replaced whole
// or stays as it was.
void Kopieren(SQLite::Database& quelle, SQLite::Database& ziel) {
  SQLite::Backup kopie(ziel, quelle);
  const int ergebnis = kopie.executeStep(-1);
  if (ergebnis != SQLITE_DONE) throw SQLite::Exception(sqlite3_errstr(ergebnis), ergebnis);
}

int Zahl(SQLite::Database& con, const char* sql) {
  SQLite::Statement abfrage(con, sql);
  return abfrage.executeStep() ? abfrage.getColumn(0).getInt() : 0;
}

std::string Zeichen(SQLite::Database& con, const char* sql) {
  SQLite::Statement abfrage(con, sql);
  return abfrage.executeStep() ? abfrage.getColumn(0).getString() : std::string();
}

bool Gibt_Es(SQLite::Database& con, const char* sql) {
  SQLite::Statement abfrage(con, sql);
  return abfrage.executeStep();
}

// What a failed update wrote goes again, so that a full disk gets its room
// back for the settings saved at the end: the download, the working copy
// and a backup that was not finished. The pupil's database and every
// complete backup stay; a file that is N itself is never removed.
void Aufraeumen(const Updatedateien& d, bool sicherung_fertig) {
  QStringList weg = {d.Neu, d.Arbeitskopie, d.Arbeitskopie + QStringLiteral("-journal")};
  if (!sicherung_fertig) weg << d.Sicherung << d.Sicherung + QStringLiteral("-journal");
  const QString N = QFileInfo(d.N).canonicalFilePath();
  for (const QString& name : weg) {
    const QFileInfo datei(name);
    if (!datei.isFile() || (!N.isEmpty() && datei.canonicalFilePath() == N)) continue;
    if (QFile::remove(name))
      Log(QStringLiteral("Datenbank updaten - entfernt: ") + name);
    else
      Log(QStringLiteral("Datenbank updaten - nicht entfernt: ") + name);
  }
}

class Zusammenfuehrung {
public:
  Zusammenfuehrung(const Updatedateien& dateien, const QList<qint64>& loeschen) : d_(dateien), loeschen_(loeschen) {}

  Updateergebnis ausfuehren() {
    try {
      Schritt(QStringLiteral("Die heruntergeladene Datei prüfen"));
      if (const QString grund = Aufgabendatenbank_Pruefen(d_.Neu); !grund.isEmpty()) {
        Log(QStringLiteral("Datenbank updaten - Download abgelehnt: ") + grund);
        e_.Fehler = grund;
        Aufraeumen(d_, false);
        return e_;
      }
      SQLite::Database neu = Verbindung_Oeffnen(d_.Neu, SQLite::OPEN_READONLY);
      Schritt(QStringLiteral("Die Sicherungskopie anlegen"));
      Datei_Entfernen(d_.Sicherung);
      // The copy (and its wait for the disk) goes on beside the working copy
      // and the comparison, which only read N; nothing is written to N
      // before it is complete.
      sicherung_.emplace([this, schritt = schritt_]() -> std::optional<QString> {
        try {
          Sicherung_Anlegen(schritt);
          return std::nullopt;
        } catch (const Schrittfehler& fehler) {
          return fehler.text;
        } catch (const std::exception& fehler) {
          return Fehlertext(schritt, fehler);
        }
      });
      SQLite::Database alt = Verbindung_Oeffnen(d_.N, SQLite::OPEN_READONLY);
      Schritt(QStringLiteral("Die Arbeitskopie anlegen"));
      Datei_Entfernen(d_.Arbeitskopie);
      SQLite::Database arbeit = Verbindung_Oeffnen(d_.Arbeitskopie, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      // Private until the last step: a crash before it leaves a useless
      // working copy and N as it was, so the copy need not survive one.
      arbeit.exec("PRAGMA synchronous = OFF");
      arbeit.exec("PRAGMA journal_mode = MEMORY");
      arbeit.exec("PRAGMA cache_size = -65536");
      Kopieren(neu, arbeit);
      // A published set in WAL mode made the copy a WAL file, and the final
      // copy would make N one. Left to rollback, N keeps its own mode.
      arbeit.exec("PRAGMA journal_mode = DELETE");
      arbeit.exec("PRAGMA journal_mode = MEMORY");

      Schritt(QStringLiteral("Die Aufgaben vergleichen"));
      const qsizetype bericht_vorher = e_.Bericht.size();
      Analysieren(neu, alt);
      if (const std::optional<QString> fehler = Sicherung_Abwarten()) {
        // As if the comparison had not begun: the pupil reads why the update stopped.
        e_.Bericht.truncate(bericht_vorher);
        throw Schrittfehler{*fehler};
      }
      Schritt(QStringLiteral("Den Lernverlauf übertragen"));
      Uebertragen(alt, arbeit);
      Schritt(QStringLiteral("Die Arbeitskopie prüfen"));
      if (!Pruefen(arbeit)) return e_;
    } catch (const std::exception& fehler) {
      // A failed copy came first: its reason is the one the pupil reads.
      const std::optional<QString> sicherung = Sicherung_Abwarten();
      e_.Fehler = sicherung ? *sicherung : Fehlertext(schritt_, fehler);
      Aufraeumen(d_, sicherung_fertig_);
    } catch (const Schrittfehler& fehler) {
      e_.Fehler = Sicherung_Abwarten().value_or(fehler.text);
      Aufraeumen(d_, sicherung_fertig_);
    }
    return e_;
  }

private:
  void Zeile(const QString& text) { e_.Bericht += text + QLatin1Char('\n'); }
  void Schritt(const QString& name) { schritt_ = name; }
  static QString Fehlertext(const QString& schritt, const std::exception& fehler) {
    const Speicherfehler f = Speicherfehler_Aus(QStringLiteral("Datenbank updaten, ") + schritt, fehler);
    return schritt + QStringLiteral(" ist fehlgeschlagen: ") + f.Grund;
  }
  // Waits for the backup copy, once; its failure, if it failed.
  std::optional<QString> Sicherung_Abwarten() {
    if (!sicherung_) return std::nullopt;
    const std::optional<QString> fehler = sicherung_->Abwarten();
    sicherung_.reset();
    if (fehler) return fehler;
    sicherung_fertig_ = true;
    Log(QStringLiteral("Datenbank updaten - Sicherungskopie angelegt: ") + d_.Sicherung);
    return std::nullopt;
  }
  void Datei_Entfernen(const QString& datei) {
    for (const QString& name : {datei, datei + QStringLiteral("-journal")})
      if (QFileInfo::exists(name) && !QFile::remove(name))
        throw Schrittfehler{schritt_ + QStringLiteral(" ist fehlgeschlagen: Die Datei ") + name +
                            QStringLiteral(" lässt sich nicht ersetzen.")};
  }

  // The old database byte for byte. A read transaction of a connection of
  // its own holds the shared lock, so no writer changes the file until the
  // last byte is copied. The file of a WAL database lacks what its log
  // holds: that one goes through the backup API.
  void Sicherung_Anlegen(const QString& schritt) const {
    SQLite::Database alt = Verbindung_Oeffnen(d_.N, SQLite::OPEN_READONLY);
    SQLite::Transaction lesen(alt);
    SQLite::Statement(alt, "SELECT count(*) FROM sqlite_master").executeStep();
    if (Zeichen(alt, "PRAGMA journal_mode") == "wal") {
      SQLite::Database sicherung = Verbindung_Oeffnen(d_.Sicherung, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      Kopieren(alt, sicherung);
    } else {
      QFile quelle(d_.N);
      if (!quelle.open(QIODevice::ReadOnly))
        throw Schrittfehler{schritt + QStringLiteral(" ist fehlgeschlagen: Die Datenbank lässt sich nicht lesen.")};
      bool gelesen = true;
      const Schreibergebnis s = Datei_Schreiben_Atomar(d_.Sicherung, [&](char* puffer, qint64 groesse) -> qint64 {
        const qint64 anzahl = quelle.read(puffer, groesse);
        gelesen = anzahl >= 0;
        return anzahl;
      });
      if (!s)
        throw Schrittfehler{schritt + QStringLiteral(" ist fehlgeschlagen: ") +
                            (gelesen ? s.Grund : QStringLiteral("Die Datenbank lässt sich nicht lesen."))};
    }
    lesen.commit();
  }

  void Analysieren(SQLite::Database& neu, SQLite::Database& alt) {
    Zeile(QStringLiteral("Start Analyse"));
    Zeile(QStringLiteral("\"Neue\" Datenbank: %1 Aufgabenblätter")
              .arg(Zahl(neu, "SELECT count(*) FROM Aufgabenblaetter")));
    Zeile(QStringLiteral("\"Alte\" Datenbank: %1 Aufgabenblätter")
              .arg(Zahl(alt, "SELECT count(*) FROM Aufgabenblaetter")));

    // Worked: a task with a card-box time, the time of its last answer. The
    // worked sheets, each with its worked tasks, in one pass.
    int bearbeitete_aufgaben = 0;
    std::vector<qint64> bearbeitete_blaetter;
    {
      SQLite::Statement blaetter(alt,
                                 "SELECT a.Rowid_AB, count(DISTINCT a.Rowid_A) FROM Aufgaben a "
                                 "JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A "
                                 "WHERE k.Zeitpunkt IS NOT NULL AND k.Zeitpunkt <> '' "
                                 "GROUP BY a.Rowid_AB ORDER BY a.Rowid_AB");
      while (blaetter.executeStep()) {
        bearbeitete_blaetter.push_back(blaetter.getColumn(0).getInt64());
        bearbeitete_aufgaben += blaetter.getColumn(1).getInt();
      }
    }
    Zeile(QStringLiteral("\"Alte\" Datenbank: %1 Aufgaben bearbeitet").arg(bearbeitete_aufgaben));
    Zeile(QStringLiteral("\"Alte\" Datenbank: %1 Aufgabenblätter bearbeitet").arg(bearbeitete_blaetter.size()));
    Zeile({});

    const QSet<qint64> bearbeitet(bearbeitete_blaetter.begin(), bearbeitete_blaetter.end());
    // The new tasks by sheet and task string, the first one of each string,
    // read on a connection of their own beside the old ones.
    using Neue_Aufgaben = QHash<QPair<qint64, QByteArray>, qint64>;
    Hintergrundjob neue_lesen([datei = d_.Neu, bearbeitet] {
      SQLite::Database neu = Verbindung_Oeffnen(datei, SQLite::OPEN_READONLY);
      Neue_Aufgaben neue;
      SQLite::Statement aufgaben(neu,
                                 "SELECT Rowid_AB, Rowid_A, Aufgabentext, Loesungstext FROM Aufgaben ORDER BY rowid");
      while (aufgaben.executeStep()) {
        const qint64 blatt = aufgaben.getColumn(0).getInt64();
        if (!bearbeitet.contains(blatt)) continue;
        const QPair<qint64, QByteArray> schluessel{blatt, Aufgabenstring(aufgaben, 2, 3)};
        if (!neue.contains(schluessel)) neue.insert(schluessel, aufgaben.getColumn(1).getInt64());
      }
      return neue;
    });
    // The old tasks of the worked sheets in table order.
    struct Alte_Aufgabe {
      qint64 Rowid_A;
      QByteArray aufgabenstring;
      qsizetype text_laenge;  // the task text leads the task string
      QByteArrayView text() const { return QByteArrayView(aufgabenstring).first(text_laenge); }
    };
    QHash<qint64, std::vector<Alte_Aufgabe>> alte_aufgaben;
    {
      SQLite::Statement aufgaben(alt,
                                 "SELECT Rowid_AB, Rowid_A, Aufgabentext, Loesungstext FROM Aufgaben ORDER BY rowid");
      while (aufgaben.executeStep()) {
        const qint64 blatt = aufgaben.getColumn(0).getInt64();
        if (!bearbeitet.contains(blatt)) continue;
        alte_aufgaben[blatt].push_back(
            {aufgaben.getColumn(1).getInt64(), Aufgabenstring(aufgaben, 2, 3), aufgaben.getColumn(2).getBytes()});
      }
    }
    const Neue_Aufgaben neue_aufgaben = neue_lesen.Abwarten();

    Zeile(QStringLiteral("Analysiere Portierbarkeit der Aufgabenblätter"));
    int identisch = 0;
    int abweichend = 0;
    for (const qint64 blatt : bearbeitete_blaetter) {
      const std::vector<Alte_Aufgabe>& aufgaben = alte_aufgaben[blatt];
      // The old key is looked up by the task text alone: of two tasks with
      // the same text, both find the first one.
      QHash<QByteArrayView, qint64> erste_mit_text;
      for (const Alte_Aufgabe& a : aufgaben)
        if (!erste_mit_text.contains(a.text())) erste_mit_text.insert(a.text(), a.Rowid_A);
      bool alle_gefunden = true;
      for (const Alte_Aufgabe& a : aufgaben) {
        const auto neue = neue_aufgaben.constFind({blatt, a.aufgabenstring});
        if (neue == neue_aufgaben.cend()) {
          Zeile(QStringLiteral("Es fehlt die Aufgabe: ") + QString::fromUtf8(a.aufgabenstring));
          ++abweichend;
          alle_gefunden = false;
          continue;
        }
        const qint64 alter_schluessel = erste_mit_text.value(a.text());
        portierbar_.push_back(alter_schluessel);
        portierbare_blaetter_.insert(blatt);
        schluessel_.insert(alter_schluessel, *neue);
      }
      identisch += alle_gefunden;
    }
    Zeile({});
    Zeile(QStringLiteral("Aufgabenblätter mit identische Aufgabentexten: %1").arg(identisch));
    Zeile(QStringLiteral("Abweichende Aufgabentexte: %1").arg(abweichend));
    Zeile(QStringLiteral("Aufgabenblätter mit portierbaren Aufgaben: %1").arg(portierbare_blaetter_.size()));
    Zeile(QStringLiteral("Portierbare Aufgaben: %1").arg(portierbar_.size()));
  }

  // One transaction: the working copy is private, so the pupil sees no
  // difference, only the minutes of single commits are saved.
  void Uebertragen(SQLite::Database& alt, SQLite::Database& arbeit) {
    // The published set may come without it; the store adds it at every opening anyway.
    arbeit.exec("CREATE INDEX IF NOT EXISTS Index_Karteikasten_Rowid_A ON Karteikasten (Rowid_A)");
    // The old database beside the working copy, read only by the statements
    // below, and the key pairs as a table: the progress goes over in a few
    // statements instead of one per row.
    arbeit.exec("PRAGMA temp_store = MEMORY");
    SQLite::Statement anhaengen(arbeit, "ATTACH DATABASE ? AS alt");
    anhaengen.bind(1, QFile::encodeName(d_.N).toStdString());
    anhaengen.exec();
    const auto abhaengen = qScopeGuard([&arbeit] {
      try {
        arbeit.exec("DROP TABLE IF EXISTS temp.Schluessel");
        arbeit.exec("DETACH DATABASE alt");
      } catch (const std::exception&) {
        // The working copy's connection ends with the merge anyway.
      }
    });
    SQLite::Transaction transaktion(arbeit);
    arbeit.exec("CREATE TEMP TABLE Schluessel (alt INTEGER PRIMARY KEY, neu INTEGER NOT NULL)");
    {
      // In key order: each row goes to the end of the table.
      std::vector<std::pair<qint64, qint64>> paare(schluessel_.keyValueBegin(), schluessel_.keyValueEnd());
      std::sort(paare.begin(), paare.end());
      SQLite::Statement paar(arbeit, "INSERT INTO temp.Schluessel (alt, neu) VALUES (?, ?)");
      for (const auto& [alter, neuer] : paare) {
        paar.bind(1, static_cast<int64_t>(alter));
        paar.bind(2, static_cast<int64_t>(neuer));
        paar.exec();
        paar.reset();
      }
    }
    // The format has no triggers: none of the downloaded file runs while the progress goes in.
    std::vector<std::string> ausloeser;
    {
      SQLite::Statement namen(arbeit, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
      while (namen.executeStep()) ausloeser.push_back(namen.getColumn(0).getString());
    }
    for (const std::string& name : ausloeser) {
      SQLite::Statement weg(arbeit, "SELECT 'DROP TRIGGER \"' || replace(?, '\"', '\"\"') || '\"'");
      weg.bind(1, name);
      weg.executeStep();
      arbeit.exec(weg.getColumn(0).getString());
    }
    arbeit.exec("DELETE FROM main.Log");
    arbeit.exec("DELETE FROM main.LogAufgaben");

    Zeile(QStringLiteral("Start Portierung"));
    Zeile(QStringLiteral("--- Aufgabenblätter mit portierbaren Aufgaben im Logfile übertragen ---"));
    int anzahl = 0;
    {
      SQLite::Statement lesen(alt, "SELECT Rowid_Log, Rowid_AB, Rowid_A, Zeitpunkt, Inhalt FROM Log ORDER BY rowid");
      SQLite::Statement schreiben(
          arbeit, "INSERT INTO main.Log (Rowid_Log, Rowid_AB, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?, ?, ?)");
      while (lesen.executeStep()) {
        const SQLite::Column blatt = lesen.getColumn(1);
        if (blatt.getType() != SQLITE_INTEGER || !portierbare_blaetter_.contains(blatt.getInt64())) continue;
        for (int i = 0; i < 5; ++i) Binden_Wie_Gespeichert(schreiben, i + 1, lesen.getColumn(i));
        schreiben.exec();
        schreiben.reset();
        ++anzahl;
      }
    }
    Zeile(QStringLiteral("Es wurden %1 Aufgaben übertragen").arg(anzahl));

    Zeile(QStringLiteral("--- Portierbare Aufgaben im LogAufgabenfile übertragen ---"));
    // Rows whose task key is no integer match no key: the store writes integers only.
    arbeit.exec(
        "INSERT INTO main.LogAufgaben (Rowid_LogAufg, Rowid_A, Zeitpunkt, Inhalt) "
        "SELECT l.Rowid_LogAufg, s.neu, l.Zeitpunkt, l.Inhalt FROM alt.LogAufgaben l "
        "JOIN temp.Schluessel s ON s.alt = l.Rowid_A WHERE typeof(l.Rowid_A) = 'integer' ORDER BY l.rowid");
    Zeile(QStringLiteral("Es wurden %1 Aufgabenlogs übertragen").arg(arbeit.getChanges()));

    Zeile(QStringLiteral("--- Portierbare Aufgaben im Karteikasten mit Wert und Zeitpunkt übertragen ---"));
    // Every old row of a ported task counts. Of the old rows that meet in
    // one new task (the old set's doubled rows) the first, which the store
    // reads, gives the box and time; a new set's doubled rows all get them,
    // all but the first go below.
    anzahl = Zahl(arbeit,
                  "SELECT count(*) FROM alt.Karteikasten o JOIN temp.Schluessel s ON s.alt = o.Rowid_A "
                  "WHERE typeof(o.Rowid_A) = 'integer'");
    arbeit.exec(
        "UPDATE main.Karteikasten AS z SET KK = q.KK, Zeitpunkt = q.Zeitpunkt FROM "
        "(SELECT s.neu AS neu, o.KK AS KK, o.Zeitpunkt AS Zeitpunkt, min(o.rowid) FROM alt.Karteikasten o "
        "JOIN temp.Schluessel s ON s.alt = o.Rowid_A WHERE typeof(o.Rowid_A) = 'integer' GROUP BY s.neu) q "
        "WHERE z.Rowid_A = q.neu");
    Zeile(QStringLiteral("Es wurden %1 Karteikasteneinträge übertragen").arg(anzahl));

    SQLite::Statement loeschen(arbeit, "DELETE FROM main.Karteikasten WHERE Rowid_A = ?");
    for (const qint64 schluessel : loeschen_) {
      loeschen.bind(1, static_cast<int64_t>(schluessel));
      loeschen.exec();
      loeschen.reset();
    }
    // One row per task, the first, as the store keeps it: a set with doubled rows must not double the pupil's.
    arbeit.exec(
        "DELETE FROM main.Karteikasten AS z WHERE Rowid_A IN (SELECT k.Rowid_A FROM main.Karteikasten k "
        "GROUP BY k.Rowid_A HAVING count(*) > 1 "
        "AND EXISTS (SELECT 1 FROM main.Aufgaben a WHERE a.Rowid_A = k.Rowid_A)) "
        "AND rowid > (SELECT min(k.rowid) FROM main.Karteikasten k WHERE k.Rowid_A = z.Rowid_A)");
    transaktion.commit();
  }

  // The checks of the working copy; false after an abort. The first search
  // runs on a connection of its own beside the other two.
  bool Pruefen(SQLite::Database& arbeit) {
    Hintergrundjob karteikasten_ohne_aufgaben([datei = d_.Arbeitskopie] {
      SQLite::Database con = Verbindung_Oeffnen(datei, SQLite::OPEN_READONLY);
      return Gibt_Es(con,
                     "SELECT 1 FROM Karteikasten k WHERE NOT EXISTS "
                     "(SELECT 1 FROM Aufgaben a WHERE a.Rowid_A = k.Rowid_A) LIMIT 1");
    });
    const bool logaufgaben_ohne_aufgaben = Gibt_Es(arbeit,
                                                   "SELECT 1 FROM LogAufgaben l WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM Aufgaben a WHERE a.Rowid_A = l.Rowid_A) LIMIT 1");
    const bool log_ohne_blaetter = Gibt_Es(arbeit,
                                           "SELECT 1 FROM Log l WHERE NOT EXISTS "
                                           "(SELECT 1 FROM Aufgabenblaetter b WHERE b.Rowid_AB = l.Rowid_AB) LIMIT 1");
    if (karteikasten_ohne_aufgaben.Abwarten())
      Zeile(QStringLiteral("Datenbankinkonsistenz, Karteikasteneinträge ohne Aufgaben."));
    e_.Updatestatus = QString();
    if (logaufgaben_ohne_aufgaben)
      return Abbrechen(
          QStringLiteral("Es Aufgaben in LogAufgaben, die nicht in der Aufgaben-Tabelle enthalten sind. "
                         "Neues File wird nicht erstellt, Abbruch."));
    if (log_ohne_blaetter)
      return Abbrechen(
          QStringLiteral("Es Aufgaben in in Log, die nicht in Aufgabenblätter-Tabelle enthalten sind. "
                         "Neues File wird nicht erstellt, Abbruch."));
    return true;
  }

  bool Abbrechen(const QString& grund) {
    Log(QStringLiteral("Datenbank updaten - Abbruch: ") + grund);
    e_.Updatestatus = QStringLiteral("Abbruch");
    e_.Abbruchgrund = grund;
    return false;
  }

  const Updatedateien& d_;
  const QList<qint64>& loeschen_;
  Updateergebnis e_;
  QString schritt_;
  bool sicherung_fertig_ = false;
  std::optional<Hintergrundjob<std::optional<QString>>> sicherung_;  // the copy while it is being made
  std::vector<qint64> portierbar_;
  QSet<qint64> portierbare_blaetter_;
  QHash<qint64, qint64> schluessel_;  // old task key → new task key
};

// The outcome of the final copy as the log names it.
QString Kopierfehler_Text(int code, const QString& N) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return QStringLiteral("Permission denied.");
    case SQLITE_CANTOPEN:
      return QFileInfo::exists(N) && !QFileInfo(N).isWritable() ? QStringLiteral("Permission denied.")
                                                                : QStringLiteral("Error occurred while copying file.");
    default:
      return QStringLiteral("Error occurred while copying file.");
  }
}

}  // namespace

Updatedateien Updatedateien::Fuer(const QString& db_filename, const QDateTime& zeit) {
  const QString ordner = QString::fromLatin1(Updateordner) + QLatin1Char('/');
  const QString name = QFileInfo(db_filename).fileName();
  return {db_filename, ordner + name,
          ordner + zeit.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + QLatin1Char('-') + name,
          ordner + QStringLiteral("temp.db")};
}

QUrl Downloadadresse(const QString& downloadbereich, const QString& db_filename) {
  const QString N = QFileInfo(db_filename).fileName();
  const QString B = QString(N).remove(QStringLiteral(".db"));
  const auto teil = [](const QString& name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); };
  QString basis = downloadbereich;
  if (!basis.endsWith(QLatin1Char('/'))) basis += QLatin1Char('/');
  return QUrl(basis + teil(B) + QLatin1Char('/') + teil(N), QUrl::StrictMode);
}

QString Aufgabendatenbank_Pruefen(const QString& datei) {
  try {
    SQLite::Database con = Verbindung_Oeffnen(datei, SQLite::OPEN_READONLY);
    // Every page once: a cut-off or damaged file is refused here, not half-way through the merge.
    SQLite::Statement pruefung(con, "PRAGMA quick_check(1)");
    if (!pruefung.executeStep() || Spaltentext(pruefung.getColumn(0)) != QStringLiteral("ok"))
      return Keine_Aufgabendatenbank;
    // Every table with every column of the format: the merge reads and writes them all.
    for (const Schema::Tabelle& t : Schema::Tabellen) {
      const std::string tabelle = Schema::Name(t);
      if (!con.tableExists(tabelle)) return Keine_Aufgabendatenbank;
      SQLite::Statement(con, "SELECT " + Schema::Spaltennamen(t) + " FROM " + tabelle + " LIMIT 0");
    }
  } catch (const std::exception& e) {
    Log(QStringLiteral("Datenbank updaten - keine Aufgabendatenbank: ") + QString::fromUtf8(e.what()));
    return Keine_Aufgabendatenbank;
  }
  return {};
}

Updateergebnis Datenbank_Zusammenfuehren(const Updatedateien& dateien, const QList<qint64>& Karteikasten_Loeschen) {
  return Zusammenfuehrung(dateien, Karteikasten_Loeschen).ausfuehren();
}

void Datenbank_Ersetzen(const Updatedateien& d, Updateergebnis& e) {
  Log(QStringLiteral("--- Datenbankupdate ---"));
  QString ausgang;
  QString grund;
  const QFileInfo ziel(d.N);
  if (ziel.isDir()) {
    ausgang = QStringLiteral("Destination is a directory.");
    grund = QStringLiteral("An ihrer Stelle steht ein Ordner.");
  } else if (ziel.exists() && ziel.canonicalFilePath() == QFileInfo(d.Arbeitskopie).canonicalFilePath()) {
    ausgang = QStringLiteral("Source and destination represents the same file.");
    grund = QStringLiteral("Die Arbeitskopie ist die Datenbank selbst.");
  } else {
    try {
      SQLite::Database quelle = Verbindung_Oeffnen(d.Arbeitskopie, SQLite::OPEN_READONLY);
      SQLite::Database N = Verbindung_Oeffnen(d.N);
      // Into the file itself, page by page under its own write lock: the
      // store's open connection keeps a sound file and sees the new content.
      Kopieren(quelle, N);
      ausgang = QStringLiteral("File copied successfully.");
    } catch (const std::exception& fehler) {
      const Speicherfehler f = Speicherfehler_Aus(QStringLiteral("Datenbank updaten, Datenbank ersetzen"), fehler);
      ausgang = Kopierfehler_Text(f.Code, d.N);
      grund = f.Grund;
    }
  }
  Log(ausgang);
  Log(QStringLiteral("--- Ende Datenbankupdate ---"));
  if (!grund.isEmpty()) {
    e.Fehler =
        QStringLiteral("Die neue Datenbank konnte nicht nach ") + d.N + QStringLiteral(" kopiert werden: ") + grund;
    Aufraeumen(d, true);
    return;
  }
  e.ersetzt = true;
  e.Bericht += QStringLiteral("Update der Übungen erfolgreich beendet.\n");
}

Updateergebnis Datenbank_Updaten(const Updatedateien& dateien, const QList<qint64>& Karteikasten_Loeschen) {
  Updateergebnis e = Datenbank_Zusammenfuehren(dateien, Karteikasten_Loeschen);
  if (e.Fehler.isEmpty() && e.Abbruchgrund.isEmpty()) Datenbank_Ersetzen(dateien, e);
  return e;
}
