#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "diary/Tagebuch_Namen.h"

// The rows of the four diary files, each a list of text fields.
struct Tagebuchzeilen {
  std::vector<QStringList> Tage;          // the day rows, newest day first (6 fields)
  std::vector<QStringList> Details;       // per day row its run rows, the date in front (10 fields)
  std::vector<QStringList> Parameter;     // program version and number of tasks (2 fields)
  std::vector<QStringList> Karteikasten;  // Rowid_A and Rowid_KK of every answered card-box row
};

struct Archivierung {
  bool archiv_geschrieben = true;
  bool alles_geloescht = true;
};

// Writes the four CSV files and the archive (members in the order Tage,
// Details, Parameter, Karteikasten, dated zeit) into the diary folder, then
// deletes every name that was in the folder before the archive was written,
// the CSV files included. The new archive itself is never deleted, also when
// an older one had its name.
Archivierung Tagebuch_Archivieren(const Tagebuchzeilen& zeilen, const Tagebuch_Dateinamen& namen,
                                  const QString& archivname, const QDateTime& zeit);
