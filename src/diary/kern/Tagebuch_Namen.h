#pragma once
#include <QString>
#include <QStringList>

// The diary folder in the working directory.
inline const QString Tagebuchordner = QStringLiteral("Tagebuch");

// A name part taken from settings or Zendrabel.ini, which may have been
// edited by hand: letters A–Z and a–z, digits, the blank, ".", "_" and "-"
// stay, every other character becomes "_". So no name built from it can
// leave the diary folder.
QString Namensteil(const QString& text);

// The four CSV files of one export, in the order they go into the archive.
struct Tagebuch_Dateinamen {
  QString Tage, Details, Parameter, Karteikasten;
  QStringList alle() const { return {Tage, Details, Parameter, Karteikasten}; }
};

// K = Uploadkennung, D = db_filename without any ".db".
Tagebuch_Dateinamen Tagebuch_Dateinamen_Bilden(const QString& Uploadkennung, const QString& db_filename);
// "Tagebuch_" K "_" D "_" T ".zip", T = the timestamp "YYYY-MM-DD HH:MM:SS"
// as YYYY-MM-DD_HHMMSS.
QString Tagebuch_Archivname(const QString& Uploadkennung, const QString& db_filename, const QString& zeitstempel);
