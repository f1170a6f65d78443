#pragma once
// Which uploaded diary archives the class view reads: per pupil and exercise
// set only the newest, chosen by name alone, so older uploads are never opened.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What an archive's name "Tagebuch_" K "_" D "_" T ".zip" tells.
struct Tagebucharchiv {
  QString Datei;          // the name as listed
  QString Uploadkennung;  // K: "Vorname.Nachname_NNNNNN"
  QString Schueler;       // "Vorname Nachname"
  QString Uebungsset;     // D: the exercise set's database name without ".db"
  QDateTime Zeitpunkt;    // T: when the pupil's program exported it
};

struct Archivproblem {
  QString Archiv;  // the file name
  QString Grund;   // German, for the "Probleme" list
};

struct Archivwahl {
  std::vector<Tagebucharchiv> Neueste;  // ordered by pupil, then set
  std::vector<Archivproblem> Probleme;
};

// nullopt when the name does not follow the pattern (also a date that does not exist).
std::optional<Tagebucharchiv> Archivname_Lesen(const QString& datei);

// Names that are no diary archive at all (other files in the folder) are
// passed over; a diary archive whose name cannot be read, and names that
// differ only in case, are problems and take no part in the choice.
Archivwahl Neueste_Waehlen(const QStringList& dateien);
