#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

// The files of one exercise-set update, relative to the working directory.
struct Updatedateien {
  QString N;             // the pupil's database, replaced at the end
  QString Neu;           // "Update/" + N: the downloaded new database
  QString Sicherung;     // "Update/YYYY-MM-DD HHMMSS-" + N: the old database as it was
  QString Arbeitskopie;  // "Update/temp.db": the new database with the progress merged in

  // The names for the database db_filename at the given time.
  static Updatedateien Fuer(const QString& db_filename, const QDateTime& zeit);
};

inline constexpr const char* Updateordner = "Update";

// Download area + B + "/" + N, where B is N without any ".db"; both parts
// are taken as plain names, whatever they contain.
QUrl Downloadadresse(const QString& downloadbereich, const QString& db_filename);

// Why a downloaded file cannot be merged; empty when it is an exercise
// database with the nine tables and every column the merge reads.
QString Aufgabendatenbank_Pruefen(const QString& datei);

struct Updateergebnis {
  QString Bericht;       // the report lines, each ending in a line break
  QString Updatestatus;  // "" once the checks were passed, "Abbruch" after an abort
  QString Abbruchgrund;  // text of the "Abbruch" box after an abort
  QString Fehler;        // why the update failed otherwise (German); empty when it did not
  bool ersetzt = false;  // N holds the merged set
};

// The merge, for the worker thread: checks the downloaded database, makes
// the backup copy and the working copy, carries the run log, the task log
// and the card box of every unchanged task over, checks the result and puts
// it into N through SQLite's backup API. It uses connections of its own
// only. N changes only in that last step, all at once or not at all.
// Karteikasten_Loeschen: task keys whose card-box row is deleted from the
// working copy (an installation setting).
Updateergebnis Datenbank_Updaten(const Updatedateien& dateien, const QList<qint64>& Karteikasten_Loeschen);

// Its two parts: everything up to the checks of the working copy, which
// leaves N alone, and the final copy of the working copy into N (only after
// a merge without failure or abort; it completes the report).
Updateergebnis Datenbank_Zusammenfuehren(const Updatedateien& dateien, const QList<qint64>& Karteikasten_Loeschen);
void Datenbank_Ersetzen(const Updatedateien& dateien, Updateergebnis& ergebnis);
