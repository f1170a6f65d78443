#pragma once
// The words of the demo set's vocabulary sheets: animals and things of a
// pupil's day. Each word has a picture drawn from an emoji of the Noto Color
// Emoji font (zendrabel-aufgaben.bilder/KEY_Wort.png) and a sound that speaks
// it with its article (zendrabel-aufgaben.sound/KEY.mp3).
#include <QString>
#include <QStringList>
#include <vector>

#include "store/Aufgabenblatt_erstellt.h"

struct Demovokabel {
  QString Schluessel;  // the picture's key: the sound file is named after it
  QString Wort;
  QString Artikel;
  char32_t Zeichen;    // the emoji that becomes the picture
  QStringList Silben;  // in the order the syllable sheet offers them; empty: not on it
  QString Satz;        // the fill-in sentence, "#i#" for the gap
  QString Antworten;   // the fill-in's accepted answers, "|" between them
};

const std::vector<Demovokabel>& Demovokabeln();

inline const QString Demo_Bildordner = QStringLiteral("zendrabel-aufgaben.bilder");

// "zendrabel-aufgaben.bilder/KEY_Wort.png"
QString Demo_Bildpfad(const Demovokabel& v);

// The six vocabulary sheets in stored markup, numbered from erste_nummer on.
std::vector<Aufgabenblatt_erstellt> Vokabelblaetter(int erste_nummer, const QString& Hilfeseite);

// Draws every word's picture into ordner as KEY_Wort.png, using the colour
// emoji font at schriftdatei. Needs a QGuiApplication. 0 on success.
int Demobilder_Zeichnen(const QString& ordner, const QString& schriftdatei);
