#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "diary/kern/Tagebuch_Archiv.h"
#include "store/Ergebnis.h"

class Datenbank;

// Reads the diary files from the store — the diary's day rows, the run rows
// of each day, the number of tasks and the answered card-box rows in table
// order — and hands each to fertig as soon as it is complete.
Ergebnis<void> Tagebuchdateien_Lesen(Datenbank& db, const QString& Zendrabel_Version,
                                     const std::function<void(Tagebuchdatei, const QByteArray&)>& fertig);

inline const QString Export_Ok = QStringLiteral("Kein Fehler bei Export");
inline const QString Export_Keine_Konfiguration = QStringLiteral("Fehler bei Export: Keine Uploadkonfiguration");
inline const QString Export_Zip_Fehler = QStringLiteral("Fehler bei Export: ZIP-Fehler");
inline const QString Export_Loeschfehler = QStringLiteral("Fehler bei Export: Fehler beim Löschen alter Files");

// The diary export of the store's diary (Uploadkennung from the store's
// settings, db_filename and the version from the program-wide values): the archive named in
// glob_Uploadfilename, the folder emptied of everything else. Returns the
// status text; without Uploadkennung it shows the notice and writes nothing.
QString Tagebuch_Export(Datenbank& db);

// The same at shutdown: no message, no status, no log lines. False when it
// did not get as far as writing the archive (then nothing is to be uploaded).
bool Tagebuch_Export_Still(Datenbank& db);
