#pragma once
// Picture and sound references of the vocabulary kinds. No widgets.
#include <QString>
#include <QStringList>

// The sound of a picture: the path up to its first "_", ".bilder" replaced by
// ".sound", then ".mp3" ("set1.bilder/17_Hund.png" -> "set1.sound/17.mp3").
QString Soundverweis(const QString& Bildpfad);

// The word a picture shows: after the first "_" of the path up to the next
// "." or "_" ("set1.bilder/17_Hund.png" -> "Hund").
QString Bildwort(const QString& Bildpfad);

// References come from the exercise file: one that is absolute or leads out
// of the working directory (by "..", or by a symbolic link) is not followed.
bool Verweis_Sicher(const QString& verweis);

// Whether a file can be read at that reference; unsafe counts as missing.
bool Verweis_Vorhanden(const QString& verweis);

// The reference when a file is there, otherwise the empty text (optional sounds).
QString Verweis_Falls_Vorhanden(const QString& verweis);

// Plays a vocabulary sound through Sound_Spielen; an unsafe reference is a
// missing file ("Soundfile fehlt: " and the orderly end). Empty plays nothing.
void Vokabelsound_Spielen(const QString& verweis);

// The four pictures of a listening task: the picture folder listed once (by
// name), for each of the first four picture words the first file holding
// "_" word ".". Fehlend names what is missing when a picture cannot be found
// (the folder, a word's picture as "folder/*_Wort.*", or the folder alone
// when there are too few words); then
// Pfade is empty.
struct Hoerbilder {
  QStringList Pfade;
  QString Fehlend;
};
Hoerbilder Hoerbilder_Finden(const QString& Soundverweis, const QStringList& Bildwoerter);
