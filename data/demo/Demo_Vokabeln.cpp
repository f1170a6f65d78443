/*
 * Builds the six vocabulary sheets of the demo set from one fixed word table. Small helpers wrap
 * text in paired # tags, set up a sheet's header and append numbered tasks, and Vokabelblaetter
 * runs the table through them once per kind of sheet. Wrong choices come from the same table,
 * picked by fixed index offsets and rotated by task number, so the same arguments give the same
 * sheets. Order and size of the table therefore matter as much as its words.
 */
#include "Demo_Vokabeln.h"

namespace {

const QString Bereich = QStringLiteral("Wortschatz");
const QString Seite = QStringLiteral("index.php?title=Wortschatz_Tiere_und_Dinge");

// Tag("b", "x") gives "#ba#x#be#". The content goes in unchanged, which is what lets one tag be
// nested in another, as the choice tasks do.
QString Tag(const char* name, const QString& inhalt) {
  const QString n = QString::fromLatin1(name);
  return QLatin1Char('#') + n + QStringLiteral("a#") + inhalt + QLatin1Char('#') + n + QStringLiteral("e#");
}

// Same form as Tag("l", wort). The text between the tags has to match the offered option letter
// for letter in the choice tasks.
QString Loesung(const QString& wort) { return QStringLiteral("#la#") + wort + QStringLiteral("#le#"); }

QString Mit_Artikel(const Demovokabel& v) { return v.Artikel + QLatin1Char(' ') + v.Wort; }

QString Optionen(const QStringList& optionen) {
  QString text;
  for (const QString& o : optionen) text += Tag("zo-o", o);
  return text;
}

// The right one first, then rotated by the task's place, so that it does not
// always stand in the same spot.
QStringList Gedreht(QStringList liste, int stelle) {
  // Each pass moves the front entry to the end, so k passes put the right answer at index size -
  // k, or at 0 when k is 0. The list must not be empty, because its size is the divisor.
  for (int i = 0; i < stelle % static_cast<int>(liste.size()); ++i) liste.move(0, liste.size() - 1);
  return liste;
}

const Demovokabel& Vokabel(int i) {
  const auto& alle = Demovokabeln();
  // Wraps past the end, so callers can add an offset without a check: with eight words, index 9 is
  // the second word, Katze. The reference points into the static table and stays valid.
  return alle[static_cast<std::size_t>(i) % alle.size()];
}

Aufgabenblatt_erstellt Blatt(int nummer, const QString& hilfeseite, const char* art, const QString& thema,
                             const QString& angabe) {
  Aufgabenblatt_erstellt b;
  b.Themengebiet = Bereich;
  // Joined without a separator, so hilfeseite has to bring its own trailing slash if one is
  // needed.
  b.HilfelinkURL = hilfeseite + Seite;
  b.Aufgabenblattnummer = QString::number(nummer);
  b.Jahrgang = QStringLiteral("5");
  // UTF-8 here, unlike the Latin-1 in Tag, because the kinds contain umlauts.
  b.Aufgabenblattart = QString::fromUtf8(art);
  b.Thema = thema;
  b.Angabe = angabe;
  return b;
}

void Aufgabe(Aufgabenblatt_erstellt& b, const QString& text, const QString& loesung) {
  // Numbered from the tasks already present, so the count starts at 1 and has no gaps even when a
  // sheet skips words.
  b.Aufgaben.push_back({static_cast<int>(b.Aufgaben.size()) + 1, text, loesung});
}

}  // namespace

// The table is built on the first call and shared by all later ones. An empty syllable list keeps
// a word off the syllable sheet, an empty sentence keeps it off the fill-in sheet. Reordering the
// rows changes which words the listening and matching sheets use, since those go by index.
const std::vector<Demovokabel>& Demovokabeln() {
  // clang-format off
  static const std::vector<Demovokabel> woerter = {
      {QStringLiteral("1"), QStringLiteral("Hund"), QStringLiteral("der"), U'\U0001F436', {},
       QStringLiteral("Am Nachmittag gehe ich mit dem #i# spazieren."), QStringLiteral("Hund")},
      {QStringLiteral("2"), QStringLiteral("Katze"), QStringLiteral("die"), U'\U0001F431',
       {QStringLiteral("ze"), QStringLiteral("Kat")}, QStringLiteral("Unsere #i# schläft auf dem Sofa."),
       QStringLiteral("Katze")},
      {QStringLiteral("3"), QStringLiteral("Maus"), QStringLiteral("die"), U'\U0001F42D', {}, {}, {}},
      {QStringLiteral("4"), QStringLiteral("Vogel"), QStringLiteral("der"), U'\U0001F426',
       {QStringLiteral("gel"), QStringLiteral("Vo")}, {}, {}},
      {QStringLiteral("5"), QStringLiteral("Apfel"), QStringLiteral("der"), U'\U0001F34E',
       {QStringLiteral("fel"), QStringLiteral("Ap")}, QStringLiteral("In der Pause esse ich einen #i#."),
       QStringLiteral("Apfel")},
      {QStringLiteral("6"), QStringLiteral("Buch"), QStringLiteral("das"), U'\U0001F4D6', {},
       QStringLiteral("Im Unterricht lesen wir ein spannendes #i#."), QStringLiteral("Buch")},
      {QStringLiteral("7"), QStringLiteral("Fahrrad"), QStringLiteral("das"), U'\U0001F6B2',
       {QStringLiteral("rad"), QStringLiteral("Fahr")}, QStringLiteral("Ich fahre mit dem #i# zur Schule."),
       QStringLiteral("Fahrrad|Rad")},
      {QStringLiteral("8"), QStringLiteral("Schultasche"), QStringLiteral("die"), U'\U0001F392',
       {QStringLiteral("ta"), QStringLiteral("sche"), QStringLiteral("Schul")},
       QStringLiteral("Meine Hefte und Stifte sind in der #i#."), QStringLiteral("Schultasche")},
  };
  // clang-format on
  return woerter;
}

QString Demo_Bildpfad(const Demovokabel& v) {
  return Demo_Bildordner + QLatin1Char('/') + v.Schluessel + QLatin1Char('_') + v.Wort + QStringLiteral(".png");
}

std::vector<Aufgabenblatt_erstellt> Vokabelblaetter(int erste_nummer, const QString& Hilfeseite) {
  const auto& woerter = Demovokabeln();
  const int anzahl = static_cast<int>(woerter.size());
  std::vector<Aufgabenblatt_erstellt> blaetter;
  // Raised once per sheet, so a start of 10 numbers them 10 to 15 in the order they are returned.
  int nummer = erste_nummer;

  Aufgabenblatt_erstellt ansehen =
      Blatt(nummer++, Hilfeseite, "Vokabel-Ansehübung", QStringLiteral("Tiere und Dinge: Wörter ansehen"),
            QStringLiteral("Sieh dir das Bild an, hör dir das Wort an und #ba#merke#be# es dir."));
  for (const Demovokabel& v : woerter) Aufgabe(ansehen, Tag("b", Demo_Bildpfad(v)), Loesung(v.Wort));
  // push_back stores a copy, so a sheet needs all its tasks before this point.
  blaetter.push_back(ansehen);

  Aufgabenblatt_erstellt hoeren =
      Blatt(nummer++, Hilfeseite, "Vokabel-Hörübung", QStringLiteral("Tiere und Dinge: Wörter hören"),
            QStringLiteral("Hör dir das Wort an und klicke auf das #ba#passende Bild#be#."));
  // Takes the first six words, Hund to Buch.
  for (int i = 0; i < 6; ++i) {
    const Demovokabel& v = Vokabel(i);
    const QString sound = QStringLiteral("zendrabel-aufgaben.sound/") + v.Schluessel + QStringLiteral(".mp3");
    // The offsets 0, 1, 3 and 6 stay distinct modulo eight; with only six words the last would
    // wrap round to the right answer. For i = 1 the list is Katze, Maus, Apfel, Schultasche; 7 % 4
    // = 3 moves make it Schultasche, Katze, Maus, Apfel. Counting down from eight thus puts the
    // answer at index i % 4.
    const QStringList bilder =
        Gedreht({v.Wort, Vokabel(i + 1).Wort, Vokabel(i + 3).Wort, Vokabel(i + 6).Wort}, anzahl - i);
    Aufgabe(hoeren, Tag("zo", Tag("zo-b", sound) + Optionen(bilder)), Loesung(v.Wort));
  }
  blaetter.push_back(hoeren);

  Aufgabenblatt_erstellt zuordnen =
      Blatt(nummer++, Hilfeseite, "Vokabel-Zuordnungsübung", QStringLiteral("Tiere und Dinge: Wörter zuordnen"),
            QStringLiteral("Sieh dir das Bild an und wähle das #ba#passende Wort#be# mit seinem Artikel aus."));
  // Starts at the third word, so Maus to Schultasche are asked. For i = 7 the other choices wrap
  // round to Katze and Apfel.
  for (int i = 2; i < 8; ++i) {
    const Demovokabel& v = Vokabel(i);
    const QStringList optionen = Gedreht({Mit_Artikel(v), Mit_Artikel(Vokabel(i + 2)), Mit_Artikel(Vokabel(i + 5))}, i);
    Aufgabe(
        zuordnen,
        QStringLiteral("Das ist ") + Tag("zo", Tag("zo-b", Demo_Bildpfad(v)) + Optionen(optionen)) + QLatin1Char('.'),
        Loesung(Mit_Artikel(v)));
  }
  blaetter.push_back(zuordnen);

  Aufgabenblatt_erstellt artikel =
      Blatt(nummer++, Hilfeseite, "Vokabel-Artikelübung", QStringLiteral("Tiere und Dinge: der, die oder das?"),
            QStringLiteral("Sieh dir das Bild an und wähle den richtigen #ba#Artikel#be#: der, die oder das."));
  // The articles keep one fixed order here, as the right one already changes with the word.
  for (const Demovokabel& v : woerter)
    Aufgabe(artikel,
            Tag("zo", Tag("zo-b", Demo_Bildpfad(v)) +
                          Optionen({QStringLiteral("der"), QStringLiteral("die"), QStringLiteral("das")})) +
                QLatin1Char(' ') + v.Wort,
            Loesung(v.Artikel));
  blaetter.push_back(artikel);

  Aufgabenblatt_erstellt silben =
      Blatt(nummer++, Hilfeseite, "Vokabel-Silbenübung", QStringLiteral("Tiere und Dinge: Wörter aus Silben"),
            QStringLiteral("Klicke die #ba#Silben#be# in der richtigen Reihenfolge an."));
  for (const Demovokabel& v : woerter) {
    // Hund, Maus and Buch have no syllables, which leaves five tasks.
    if (v.Silben.isEmpty()) continue;
    QString text = Tag("kl-b", Demo_Bildpfad(v));
    // Syllables go out in table order, which is already shuffled: "ze", "Kat" for Katze. Joined in
    // the right order they must spell Wort, because that is the solution.
    for (const QString& silbe : v.Silben) text += Tag("kl", silbe);
    Aufgabe(silben, text, Loesung(v.Wort));
  }
  blaetter.push_back(silben);

  Aufgabenblatt_erstellt einsetzen =
      Blatt(nummer++, Hilfeseite, "Vokabel-Einsetzübung", QStringLiteral("Tiere und Dinge: Wörter einsetzen"),
            QStringLiteral("Schreibe das Wort, das du auf dem Bild siehst, in die Lücke. Achte auf die "
                           "#ba#Großschreibung#be#."));
  // The solution is Antworten rather than Wort, so Fahrrad also carries its second answer, as
  // "Fahrrad|Rad". A word given a sentence needs its answers filled in too.
  for (const Demovokabel& v : woerter)
    if (!v.Satz.isEmpty()) Aufgabe(einsetzen, Tag("b", Demo_Bildpfad(v)) + v.Satz, Loesung(v.Antworten));
  blaetter.push_back(einsetzen);
  return blaetter;
}
