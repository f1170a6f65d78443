#pragma once
// Reading the task and solution texts of the vocabulary kinds. No widgets.
#include <QString>
#include <QStringList>
#include <optional>

#include "exercises/kern/Aufgabenmarkup.h"

// Viewing: "#ba#" picture "#be#" and "#la#" word "#le#".
struct Ansehuebung_Teile {
  QString Bildpfad, Loesung;
  bool operator==(const Ansehuebung_Teile&) const = default;
};
Ansehuebung_Teile Ansehuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);

// Listening: the sound reference and the picture words of the block.
struct Hoeruebung_Teile {
  QString Soundverweis, Loesung;
  QStringList Bildwoerter;
  bool operator==(const Hoeruebung_Teile&) const = default;
};
Hoeruebung_Teile Hoeruebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);
// The picture folder of a sound reference: its folder with "sound" -> "bilder".
QString Hoeruebung_Bildordner(const QString& Soundverweis);
// The picture of a word in a folder listing: the first name holding "_" word
// "."; nullopt when there is none.
std::optional<QString> Hoeruebung_Bild_Finden(const QStringList& listing, const QString& wort);

// Matching and article: a sentence with a drop-down after the picture; the
// options start with an empty entry.
struct Vokabelzuordnung_Teile {
  QString Bildpfad;
  Zuordnungsuebung_Teile Aufgabe;
};
Vokabelzuordnung_Teile Vokabelzuordnung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);

// Syllables; nullopt for a text without "#kl-be#", its syllable pairs or "#le#".
struct Silbenuebung_Teile {
  QString Bildpfad, Loesung, Satzzeichen;
  QStringList Silben;
  bool operator==(const Silbenuebung_Teile&) const = default;
};
std::optional<Silbenuebung_Teile> Silbenuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);
// A syllable's button label: every blank shown as "_".
QString Silbe_Beschriften(const QString& silbe);
// Width of the answer field in characters: each syllable's length plus 2.
int Silben_Laenge(const QStringList& Silben);
// Case and outer blanks do not count.
bool Silbenuebung_Pruefen(const QString& Loesung, const QString& antwort);

// Fill-in with one gap, judged like the grammar fill-in; nullopt for a text
// without "#be#" before the gap or a solution without "#le#".
struct Vokabeleinsetz_Teile {
  QString Bildpfad;
  Einsetzuebung_Teile Aufgabe;  // Loesung2 stays empty: one gap
};
std::optional<Vokabeleinsetz_Teile> Vokabeleinsetz_Lesen(const QString& Aufgabentext, const QString& Loesungstext);
