#pragma once
// What a WebDAV folder lists: the answer to PROPFIND with "Depth: 1" read
// into plain file names. Only names that can safely become a file of the
// cache folder come through; the folder itself and subfolders are passed over.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "klasse/kern/Archivwahl.h"

struct Freigabedatei {
  QString Name;                   // decoded, a plain file name
  std::optional<qint64> Groesse;  // getcontentlength, when the server gave it
};

struct Freigabeliste {
  std::vector<Freigabedatei> Dateien;   // in the order listed, each name once
  std::vector<Archivproblem> Probleme;  // entries refused: no plain name of a file in this folder
  QString Fehler;                       // German; the answer is no readable listing
};

// A name that stays inside the folder it is put into: not empty, no "/" or
// "\", not "." or "..", no control characters.
bool Einfacher_Dateiname(const QString& name);

// antwort: the body of a 207 answer. ordnerpfad: the listed folder's decoded
// path, ending in "/". An href may be a path or a whole address, percent-encoded.
Freigabeliste Mehrfachstatus_Lesen(const QByteArray& antwort, const QString& ordnerpfad);
