#include "maintenance/kern/Datenbank_Update.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <vector>

#include "platform/Dateien.h"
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
QByteArray Bytes(const SQLite::Column& spalte) {
  return QByteArray(static_cast<const char*>(spalte.getBlob()), spalte.getBytes());
}
QByteArray Aufgabenstring(const SQLite::Statement& zeile, int text, int loesung) {
  return Bytes(zeile.getColumn(text)) + "===" + Bytes(zeile.getColumn(loesung));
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
      Sicherung_Anlegen();
      sicherung_fertig_ = true;
      Log(QStringLiteral("Datenbank updaten - Sicherungskopie angelegt: ") + d_.Sicherung);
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
      Analysieren(neu, alt);
      Schritt(QStringLiteral("Den Lernverlauf übertragen"));
      Uebertragen(alt, arbeit);
      Schritt(QStringLiteral("Die Arbeitskopie prüfen"));
      if (!Pruefen(arbeit)) return e_;
    } catch (const std::exception& fehler) {
      Fehlgeschlagen(fehler);
      Aufraeumen(d_, sicherung_fertig_);
    } catch (const Schrittfehler& fehler) {
      e_.Fehler = fehler.text;
      Aufraeumen(d_, sicherung_fertig_);
    }
    return e_;
  }

private:
  void Zeile(const QString& text) { e_.Bericht += text + QLatin1Char('\n'); }
  void Schritt(const QString& name) { schritt_ = name; }
  void Fehlgeschlagen(const std::exception& fehler) {
    const Speicherfehler f = Speicherfehler_Aus(QStringLiteral("Datenbank updaten, ") + schritt_, fehler);
    e_.Fehler = schritt_ + QStringLiteral(" ist fehlgeschlagen: ") + f.Grund;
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
  void Sicherung_Anlegen() {
    SQLite::Database alt = Verbindung_Oeffnen(d_.N, SQLite::OPEN_READONLY);
    SQLite::Transaction lesen(alt);
    SQLite::Statement(alt, "SELECT count(*) FROM sqlite_master").executeStep();
    if (Zeichen(alt, "PRAGMA journal_mode") == "wal") {
      SQLite::Database sicherung = Verbindung_Oeffnen(d_.Sicherung, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      Kopieren(alt, sicherung);
    } else {
      QFile quelle(d_.N);
      if (!quelle.open(QIODevice::ReadOnly))
        throw Schrittfehler{schritt_ + QStringLiteral(" ist fehlgeschlagen: Die Datenbank lässt sich nicht lesen.")};
      bool gelesen = true;
      const Schreibergebnis s = Datei_Schreiben_Atomar(d_.Sicherung, [&](char* puffer, qint64 groesse) -> qint64 {
        const qint64 anzahl = quelle.read(puffer, groesse);
        gelesen = anzahl >= 0;
        return anzahl;
      });
      if (!s)
        throw Schrittfehler{schritt_ + QStringLiteral(" ist fehlgeschlagen: ") +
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

    // Worked: a task with a card-box time, the time of its last answer.
    static const char* const Bearbeitet =
        " FROM Aufgaben a JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A "
        "WHERE k.Zeitpunkt IS NOT NULL AND k.Zeitpunkt <> ''";
    Zeile(QStringLiteral("\"Alte\" Datenbank: %1 Aufgaben bearbeitet")
              .arg(Zahl(alt, (std::string("SELECT count(DISTINCT a.Rowid_A)") + Bearbeitet).c_str())));
    std::vector<qint64> bearbeitete_blaetter;
    {
      SQLite::Statement blaetter(alt, std::string("SELECT DISTINCT a.Rowid_AB") + Bearbeitet + " ORDER BY a.Rowid_AB");
      while (blaetter.executeStep()) bearbeitete_blaetter.push_back(blaetter.getColumn(0).getInt64());
    }
    Zeile(QStringLiteral("\"Alte\" Datenbank: %1 Aufgabenblätter bearbeitet").arg(bearbeitete_blaetter.size()));
    Zeile({});

    const QSet<qint64> bearbeitet(bearbeitete_blaetter.begin(), bearbeitete_blaetter.end());
    // The old tasks of the worked sheets in table order; the new ones by
    // sheet and task string, the first one of each string.
    struct Alte_Aufgabe {
      qint64 Rowid_A;
      QByteArray text;
      QByteArray aufgabenstring;
    };
    QHash<qint64, std::vector<Alte_Aufgabe>> alte_aufgaben;
    {
      SQLite::Statement aufgaben(alt,
                                 "SELECT Rowid_AB, Rowid_A, Aufgabentext, Loesungstext FROM Aufgaben ORDER BY rowid");
      while (aufgaben.executeStep()) {
        const qint64 blatt = aufgaben.getColumn(0).getInt64();
        if (!bearbeitet.contains(blatt)) continue;
        alte_aufgaben[blatt].push_back(
            {aufgaben.getColumn(1).getInt64(), Bytes(aufgaben.getColumn(2)), Aufgabenstring(aufgaben, 2, 3)});
      }
    }
    QHash<QPair<qint64, QByteArray>, qint64> neue_aufgaben;
    {
      SQLite::Statement aufgaben(neu,
                                 "SELECT Rowid_AB, Rowid_A, Aufgabentext, Loesungstext FROM Aufgaben ORDER BY rowid");
      while (aufgaben.executeStep()) {
        const qint64 blatt = aufgaben.getColumn(0).getInt64();
        if (!bearbeitet.contains(blatt)) continue;
        // The first task of a string counts.
        const QPair<qint64, QByteArray> schluessel{blatt, Aufgabenstring(aufgaben, 2, 3)};
        if (!neue_aufgaben.contains(schluessel)) neue_aufgaben.insert(schluessel, aufgaben.getColumn(1).getInt64());
      }
    }

    Zeile(QStringLiteral("Analysiere Portierbarkeit der Aufgabenblätter"));
    int identisch = 0;
    int abweichend = 0;
    for (const qint64 blatt : bearbeitete_blaetter) {
      const std::vector<Alte_Aufgabe>& aufgaben = alte_aufgaben[blatt];
      // The old key is looked up by the task text alone: of two tasks with
      // the same text, both find the first one.
      QHash<QByteArray, qint64> erste_mit_text;
      for (const Alte_Aufgabe& a : aufgaben)
        if (!erste_mit_text.contains(a.text)) erste_mit_text.insert(a.text, a.Rowid_A);
      bool alle_gefunden = true;
      for (const Alte_Aufgabe& a : aufgaben) {
        const auto neue = neue_aufgaben.constFind({blatt, a.aufgabenstring});
        if (neue == neue_aufgaben.cend()) {
          Zeile(QStringLiteral("Es fehlt die Aufgabe: ") + QString::fromUtf8(a.aufgabenstring));
          ++abweichend;
          alle_gefunden = false;
          continue;
        }
        const qint64 alter_schluessel = erste_mit_text.value(a.text);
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
    SQLite::Transaction transaktion(arbeit);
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
    arbeit.exec("DELETE FROM Log");
    arbeit.exec("DELETE FROM LogAufgaben");

    Zeile(QStringLiteral("Start Portierung"));
    Zeile(QStringLiteral("--- Aufgabenblätter mit portierbaren Aufgaben im Logfile übertragen ---"));
    int anzahl = 0;
    {
      SQLite::Statement lesen(alt, "SELECT Rowid_Log, Rowid_AB, Rowid_A, Zeitpunkt, Inhalt FROM Log ORDER BY rowid");
      SQLite::Statement schreiben(
          arbeit, "INSERT INTO Log (Rowid_Log, Rowid_AB, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?, ?, ?)");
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
    anzahl = 0;
    {
      SQLite::Statement lesen(alt, "SELECT Rowid_LogAufg, Rowid_A, Zeitpunkt, Inhalt FROM LogAufgaben ORDER BY rowid");
      SQLite::Statement schreiben(
          arbeit, "INSERT INTO LogAufgaben (Rowid_LogAufg, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?, ?)");
      while (lesen.executeStep()) {
        const auto neu = Neuer_Schluessel(lesen.getColumn(1));
        if (!neu) continue;
        Binden_Wie_Gespeichert(schreiben, 1, lesen.getColumn(0));
        schreiben.bind(2, static_cast<int64_t>(*neu));
        Binden_Wie_Gespeichert(schreiben, 3, lesen.getColumn(2));
        Binden_Wie_Gespeichert(schreiben, 4, lesen.getColumn(3));
        schreiben.exec();
        schreiben.reset();
        ++anzahl;
      }
    }
    Zeile(QStringLiteral("Es wurden %1 Aufgabenlogs übertragen").arg(anzahl));

    Zeile(QStringLiteral("--- Portierbare Aufgaben im Karteikasten mit Wert und Zeitpunkt übertragen ---"));
    anzahl = 0;
    {
      // Last row first: of the old set's doubled rows the first, which the
      // store reads, is written last.
      SQLite::Statement lesen(alt, "SELECT Rowid_A, KK, Zeitpunkt FROM Karteikasten ORDER BY rowid DESC");
      // A new set's doubled rows all get it; all but the first go below.
      SQLite::Statement schreiben(arbeit, "UPDATE Karteikasten SET KK = ?, Zeitpunkt = ? WHERE Rowid_A = ?");
      while (lesen.executeStep()) {
        const auto neu = Neuer_Schluessel(lesen.getColumn(0));
        if (!neu) continue;
        Binden_Wie_Gespeichert(schreiben, 1, lesen.getColumn(1));
        Binden_Wie_Gespeichert(schreiben, 2, lesen.getColumn(2));
        schreiben.bind(3, static_cast<int64_t>(*neu));
        schreiben.exec();
        schreiben.reset();
        ++anzahl;
      }
    }
    Zeile(QStringLiteral("Es wurden %1 Karteikasteneinträge übertragen").arg(anzahl));

    SQLite::Statement loeschen(arbeit, "DELETE FROM Karteikasten WHERE Rowid_A = ?");
    for (const qint64 schluessel : loeschen_) {
      loeschen.bind(1, static_cast<int64_t>(schluessel));
      loeschen.exec();
      loeschen.reset();
    }
    // One row per task, the first, as the store keeps it: a set with doubled rows must not double the pupil's.
    arbeit.exec(
        "DELETE FROM Karteikasten WHERE Rowid_A IN (SELECT k.Rowid_A FROM Karteikasten k GROUP BY k.Rowid_A "
        "HAVING count(*) > 1 AND EXISTS (SELECT 1 FROM Aufgaben a WHERE a.Rowid_A = k.Rowid_A)) "
        "AND rowid > (SELECT min(k.rowid) FROM Karteikasten k WHERE k.Rowid_A = Karteikasten.Rowid_A)");
    transaktion.commit();
  }

  std::optional<qint64> Neuer_Schluessel(const SQLite::Column& alter) const {
    if (alter.getType() != SQLITE_INTEGER) return std::nullopt;
    const auto neu = schluessel_.constFind(alter.getInt64());
    if (neu == schluessel_.cend()) return std::nullopt;
    return *neu;
  }

  // The checks of the working copy; false after an abort.
  bool Pruefen(SQLite::Database& arbeit) {
    if (Gibt_Es(arbeit,
                "SELECT 1 FROM Karteikasten k WHERE NOT EXISTS "
                "(SELECT 1 FROM Aufgaben a WHERE a.Rowid_A = k.Rowid_A) LIMIT 1"))
      Zeile(QStringLiteral("Datenbankinkonsistenz, Karteikasteneinträge ohne Aufgaben."));
    e_.Updatestatus = QString();
    if (Gibt_Es(arbeit,
                "SELECT 1 FROM LogAufgaben l WHERE NOT EXISTS "
                "(SELECT 1 FROM Aufgaben a WHERE a.Rowid_A = l.Rowid_A) LIMIT 1"))
      return Abbrechen(
          QStringLiteral("Es Aufgaben in LogAufgaben, die nicht in der Aufgaben-Tabelle enthalten sind. "
                         "Neues File wird nicht erstellt, Abbruch."));
    if (Gibt_Es(arbeit,
                "SELECT 1 FROM Log l WHERE NOT EXISTS "
                "(SELECT 1 FROM Aufgabenblaetter b WHERE b.Rowid_AB = l.Rowid_AB) LIMIT 1"))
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
