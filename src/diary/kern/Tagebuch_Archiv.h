#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>

#include "diary/kern/Tagebuch_Namen.h"
#include "diary/kern/Tagebuch_Zip.h"

// The four diary files, in the order the archive holds them.
enum class Tagebuchdatei { Tage, Details, Parameter, Karteikasten };

struct Archivierung {
  bool archiv_geschrieben = true;
  bool alles_geloescht = true;
};

// The diary files on their way into the archive in the diary folder: each
// starts deflating as soon as it is handed over.
class Tagebuch_Archiv {
public:
  Tagebuch_Archiv(const Tagebuch_Dateinamen& namen, const QDateTime& zeit);

  void Datei(Tagebuchdatei datei, const QByteArray& inhalt);
  // Writes the CSV files and the archive (members Tage, Details, Parameter, Karteikasten, dated
  // zeit; every file must have been handed over), then deletes every name
  // that was in the folder before, the CSV files included. The new archive
  // itself is never deleted, also when an older one had its name.
  Archivierung Schreiben(const QString& archivname);

private:
  Tagebuch_Dateinamen namen_;
  std::array<QByteArray, 4> inhalte_;
  Zip_Packer packer_;
};
