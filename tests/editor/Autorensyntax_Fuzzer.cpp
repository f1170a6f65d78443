// libFuzzer target: both directions of the authoring syntax end on any text
// without a crash, a hang or a sanitizer report, and whatever the save
// accepts comes back from a load to the same stored texts, the documented
// exceptions aside.
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "editor/kern/Autorensyntax.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

const QStringList Arten = {QStringLiteral("Einsetzübung"), QStringLiteral("Zuordnungsübung"),
                           QStringLiteral("Multiple Choice"), QStringLiteral("Klickübung"),
                           QStringLiteral("Vokabel-Zuordnungsübung")};

// Only the hint and emphasis tags belong to the authoring syntax; any other
// "#" is markup typed by hand, which a load reads back as markup.
bool Nur_Autorentags(const QString& text) {
  static const QStringList erlaubt = {"#ha#", "#he#", "#ua#", "#ue#", "#ia#", "#ie#", "#ba#", "#be#", "#pa#", "#pe#"};
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) != QLatin1Char('#')) continue;
    if (!erlaubt.contains(text.mid(i, 4))) return false;
    i += 3;
  }
  return true;
}

// Options or choices of a task that are equal once their "~" is gone.
bool Doppelte_Optionen(const QString& aufgabe) {
  const QStringList s = aufgabe.split(QLatin1Char('*'));
  if (s.size() < 3) return false;
  QStringList optionen = s[1].split(QLatin1Char('|'));
  for (QString& o : optionen) o.remove(QLatin1Char('~'));
  return QSet<QString>(optionen.begin(), optionen.end()).size() != optionen.size();
}

// The whole-field check counts "|" and "~" in text that the save drops or
// that the load marks differently. A matching task without "*" (empty ones
// too) is saved as an empty block and loads as "*~*", one "~" more than the
// author wrote; a "~" in other text may have made up for it the first time.
bool Feldpruefung_Darf_Ablehnen(int art, const QStringList& aufgaben) {
  for (const QString& a : aufgaben) {
    const QStringList s = a.split(QLatin1Char('*'));
    if (art == 1 && (Doppelte_Optionen(a) || s.size() == 1)) return true;
    if (art == 2 && s.size() == 3 && !s[2].isEmpty()) return true;
    if (art == 3 && s.size() == 4 && !s[0].isEmpty()) return true;
  }
  return false;
}

bool Gleich(const Markuptexte& a, const Markuptexte& b) {
  if (a.Beispielaufgabe != b.Beispielaufgabe || a.Beispielloesung != b.Beispielloesung) return false;
  if (a.Aufgaben.size() != b.Aufgaben.size()) return false;
  for (std::size_t i = 0; i < a.Aufgaben.size(); ++i)
    if (a.Aufgaben[i].LfdNr != b.Aufgaben[i].LfdNr || a.Aufgaben[i].Aufgabentext != b.Aufgaben[i].Aufgabentext ||
        a.Aufgaben[i].Loesungstext != b.Aufgaben[i].Loesungstext)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  const int art = daten[0] % Arten.size();
  const QString eingabe =
      QString::fromUtf8(reinterpret_cast<const char*>(daten + 1), static_cast<qsizetype>(groesse - 1));
  // Record separators split the input into the editor's fields, or into stored texts.
  const QStringList teile = eingabe.split(QChar(0x1e));

  // Markup → authoring syntax on any stored texts.
  std::vector<Gespeicherte_Aufgabe> gespeichert;
  for (qsizetype i = 2; i + 1 < teile.size(); i += 2) gespeichert.push_back({teile[i], teile[i + 1]});
  const auto geladen = In_Autorensyntax_Umwandeln(Arten[art], teile.value(0), teile.value(1), gespeichert);
  Pruefen(geladen.has_value());  // the vocabulary matching kind loads like matching

  // Authoring syntax → markup and back.
  const QString angabe = teile.value(0), beispiel = teile.value(1), feld = teile.value(2);
  const Umwandlung u = In_Markup_Umwandeln(Arten[art], angabe, beispiel, feld);
  if (art == 4) {
    Pruefen(std::holds_alternative<Umwandlungsfehler>(u));
    return 0;
  }
  if (!std::holds_alternative<Markuptexte>(u)) return 0;
  const Markuptexte& m = std::get<Markuptexte>(u);
  const QStringList aufgaben = Aufgaben_Trennen(feld);
  Pruefen(m.Aufgaben.size() == static_cast<std::size_t>(aufgaben.size()));
  if (!Nur_Autorentags(beispiel) || !Nur_Autorentags(feld)) return 0;

  std::vector<Gespeicherte_Aufgabe> zurueck;
  for (const Aufgabe_erstellt& a : m.Aufgaben) zurueck.push_back({a.Aufgabentext, a.Loesungstext});
  const auto t = In_Autorensyntax_Umwandeln(Arten[art], m.Beispielaufgabe, m.Beispielloesung, zurueck);
  Pruefen(t.has_value());
  const Umwandlung erneut = In_Markup_Umwandeln(Arten[art], angabe, t->Beispiel, t->Aufgaben);
  if (const auto* f = std::get_if<Umwandlungsfehler>(&erneut)) {
    // A click example without sentence loads as "**".
    const bool klickbeispiel = art == 3 && f->Meldung == QStringLiteral("Falsche Zahl von * im Beispiel.") &&
                               m.Beispielloesung == QStringLiteral("#kla##kle#");
    const bool feldpruefung = f->Meldung == QStringLiteral("Der Aufgabentyp scheint falsch gewählt zu sein.") &&
                              Feldpruefung_Darf_Ablehnen(art, aufgaben);
    Pruefen(klickbeispiel || feldpruefung);
    return 0;
  }
  if (Gleich(std::get<Markuptexte>(erneut), m)) return 0;
  // Saved again, but with other texts: only when the load had to mark
  // options or choices that the author's text did not tell apart.
  bool mehrdeutig = art == 2 && std::any_of(aufgaben.begin(), aufgaben.end(), Doppelte_Optionen);
  if (art == 1 || art == 2) mehrdeutig = mehrdeutig || Doppelte_Optionen(beispiel);
  const QStringList s = beispiel.split(QLatin1Char('*'));
  if (art == 1 && s.size() == 3) {
    // A matching example with other than one "~" stores the marked options joined.
    const QStringList optionen = s[1].split(QLatin1Char('|'));
    mehrdeutig = mehrdeutig || std::count_if(optionen.begin(), optionen.end(),
                                             [](const QString& o) { return o.contains(QLatin1Char('~')); }) != 1;
  }
  Pruefen(mehrdeutig);
  return 0;
}
