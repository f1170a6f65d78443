#pragma once
// The "#"-tag markup of task, solution and example texts: the readers of the
// four grammar kinds and the display formatters every exercise screen shares.
// Pure functions from text to parts; the screens turn the parts into widgets.
// Any text gives a result: a stored text that breaks the layout the editor
// writes is shown unformatted (or its missing parts are empty), never a crash.
#include <QString>
#include <QStringList>
#include <vector>

// How a piece of formatted text looks. The fonts depend on the formatter:
//
// | Stil               | Angabe_Formatieren            | Aufgabentext_Formatieren            | Beispieltext_Formatieren
// |
// |--------------------|-------------------------------|-------------------------------------|---------------------------------|
// | Normal             | font_gross                    | font_sehr_gross_fett                | font_gross | |
// Unterstrichen      | font_gross_unterstrichen      | font_sehr_gross_fett_unterstrichen  | font_gross_unterstrichen |
// | Fett_Unterstrichen | font_gross_fett_unterstrichen | –                                   | – | | Kursiv |
// font_gross_kursiv             | font_sehr_gross_fett_kursiv         | font_gross_kursiv               | | Betont | –
// | –                                   | font_gross_fett, green text     | | Luecke             | – | – |
// font_gross_fett, white on white |
//
// All but Luecke lie on the field's background.
enum class Textstil { Normal, Unterstrichen, Fett_Unterstrichen, Kursiv, Betont, Luecke };

struct Textstueck {
  QString Text;
  Textstil Stil = Textstil::Normal;
  bool operator==(const Textstueck&) const = default;
};
using Textstuecke = std::vector<Textstueck>;

// AB_D_Angabentext: statement "#bt#" example task "#bt#" example solution.
// Missing separators leave the missing parts empty; more than two are ignored.
struct Angabentext_Teile {
  QString Angabe;
  QString Beispielaufgabe;
  QString Beispielloesung;
};
Angabentext_Teile Angabentext_Zerlegen(const QString& Angabentext);

// --- Readers -------------------------------------------------------------

// Einsetzübung. Gap 2 exists exactly when the task text holds "#i2#"; then
// Loesung2 is never empty (a solution without "#la2#…#le2#" accepts only the
// empty entry there), otherwise Loesung2 is empty even if the solution text
// has a second answer.
struct Einsetzuebung_Teile {
  QString Text_Vor;
  QString Text_Nach;
  QString Text_Nach2;
  QStringList Loesung;
  QStringList Loesung2;
  bool Zwei_Luecken() const { return !Loesung2.isEmpty(); }
};
Einsetzuebung_Teile Einsetzuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);

// A drop-down with its surroundings. Zuordnungen begins with an empty entry.
struct Auswahl_Teile {
  QString Text_Vor;
  QStringList Zuordnungen;
  QString Text_Nach;
};

// Zuordnungsübung: the task and its one correct option.
struct Zuordnungsuebung_Teile : Auswahl_Teile {
  QString Loesung;
};
Zuordnungsuebung_Teile Zuordnungsuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);
// The example task of a matching sheet (hints untouched).
Auswahl_Teile Zuordnungsbeispiel_Lesen(const QString& Angabentext);

// Multiple Choice. An empty solution text gives one empty entry in Loesung,
// which matches no real choice.
struct MultipleChoice_Teile {
  QString Frage;
  QStringList Zuordnungen;
  QStringList Loesung;
};
MultipleChoice_Teile MultipleChoice_Lesen(const QString& Aufgabentext, const QString& Loesungstext);

// Klickübung: the chunks in stored order, the sentence and its punctuation.
struct Klickuebung_Teile {
  QStringList Zuordnungen;
  QString Loesung;
  QString Satzzeichen;
};
Klickuebung_Teile Klickuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext);

// --- Formatters ----------------------------------------------------------

// The statement as shown and as translated, tags still in it.
QString Angabe_Vorbereiten(const QString& Angabentext);
// The statement field's content, runs of one style each. A statement whose
// tags do not pair up is shown unformatted, tags and all.
Textstuecke Angabe_Formatieren(const QString& Angabentext);

// One piece per label, left to right; the last one may be empty. A tag pair
// that cannot be read logs "Parsingfehler: " with the text; the pieces made
// so far stay and the whole text follows unformatted.
Textstuecke Aufgabentext_Formatieren(const QString& Text);

// The example field's content, runs of one style each.
Textstuecke Beispieltext_Formatieren(const QString& Text, bool HilfstextUnterdruecken = false);

// Prepares a text for machine translation: every "#" goes with the three
// characters after it.
QString Text_reinigen(const QString& Text);
