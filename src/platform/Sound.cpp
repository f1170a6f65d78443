/*
 * Checks a sound path before the installed player gets it; a missing file and a failed playback
 * both end in Soundfile_Fehlt, which logs, warns and then requests the orderly end of the program.
 */
#include "platform/Sound.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"

void Soundfile_Fehlt(const QString& datei) {
  Log(QStringLiteral("Sound spielen - Soundfile fehlt: ") + datei);
  plattform().dialoge->warnung(QStringLiteral("Fehler"), QStringLiteral("Soundfile fehlt: ") + datei);
  plattform().ende->geordnet();
}

void Sound_Spielen(const QString& Soundfile) {
  if (Soundfile.isEmpty()) return;
  const QStringList teile = Soundfile.split(QLatin1Char('/'));
  // Without a "/" the whole text is the file name in the working directory.
  const QString ordner = teile.size() > 1 ? teile.at(0) : QString();
  const QString datei = teile.size() > 1 ? teile.at(1) : teile.at(0);
  const QString pfad = ordner.isEmpty() ? datei : ordner + QLatin1Char('/') + datei;
  // "klang/" splits into "klang" and an empty file name and is reported as missing.
  if ((!ordner.isEmpty() && !QFileInfo(ordner).isDir()) || datei.isEmpty() || !QFileInfo(pfad).isFile()) {
    Soundfile_Fehlt(datei);
    return;
  }
  // The name is captured by value, since playback may fail after this function has returned.
  plattform().sound->abspielen(pfad, [datei] { Soundfile_Fehlt(datei); });
}
