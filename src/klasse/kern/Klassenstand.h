#pragma once
// What the uploaded diaries of a class say, pupil by pupil: the newest
// archive of each pupil and set read back, and the class table's figures.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "diary/Statistik.h"
#include "diary/Tagebuch.h"
#include "klasse/kern/Archivwahl.h"

// One pupil's diary as the archive holds it.
struct Schuelertagebuch {
  Tagebucharchiv Archiv;
  std::vector<Tageszeile> Tage;                      // newest day first, as exported
  std::vector<std::pair<QString, Laufzeile>> Laeufe; // date (YYYY-MM-DD) and run, in export order
  QString Version;                                   // "Zendrabel-Version"
  int Gesamtaufgabenzahl = 0;                        // "Gesamtaufgabenzahl"
};

// One row of the class table, as of a given moment.
struct Klassenzeile {
  QString Schueler;  // "Vorname Nachname"
  QString Uploadkennung;
  QString Uebungsset;
  QDateTime Letzter_Upload;              // from the archive's name
  std::optional<QDate> Zuletzt_Geuebt;   // newest day with tasks
  int Tage_7 = 0;                        // days with practice in the last seven days, today included
  qint64 Aufgaben_7 = 0;                 // tasks answered in them
  qint64 Falsch_7 = 0;
  std::optional<double> Fehlerquote_7;   // Falsch_7 / Aufgaben_7; none without tasks
  qint64 Uebungszeit_7_Sekunden = 0;
  int Fertig = 0;                        // finished tasks on the newest day
  int Gesamt = 0;                        // tasks of the set
  std::optional<QDate> Prognose;         // finish date by the progress statistics' forecast
  bool Ohne_Uebung_7 = true;             // no practice in the last seven days: the row is marked
};

struct Schuelerstand {
  Schuelertagebuch Tagebuch;
  Klassenzeile Zeile;
  // What the forecast and the chart of finished tasks are computed from
  // (Prognose_Berechnen, Kastenverlauf_Berechnen).
  Lernfortschritt_Zahlen Zahlen;
  std::optional<Prognose> Vorhersage;
};

struct Klassenstand {
  std::vector<Schuelerstand> Schueler;  // in the order of Archivwahl::Neueste
  std::vector<Archivproblem> Probleme;  // names not read and archives skipped, with the reason
};

// Reads the newest archives of a folder of diary archives (in parallel) and
// computes the figures as of jetzt. Nothing is written into the folder. A bad
// archive is skipped and listed; the rest of the class is read.
Klassenstand Klasse_Lesen(const QString& ordner, const QDateTime& jetzt);
