/*
 * Translates a sheet between the authoring syntax and the stored tag markup, in both directions.
 * On saving, the field is cut into tasks at "_", and a converter chosen by the kind name splits
 * example and tasks at "*", wraps the pieces in tags and stops at the first error. On loading, the
 * matching loader swaps tags back for "*", "|" and "~", finding them through one tag-by-tag reader
 * so that both directions agree on where a tag begins. The functions share constants but no
 * changing state. A new kind needs a branch in both public conversions.
 */
#include "editor/kern/Autorensyntax.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <string_view>

#include "store/Aufgabenblattarten.h"

namespace {

// These names are fetched during static initialisation, so Aufgabenblattart_Name must already work
// then. Both public conversions compare them with the given kind by exact equality.
const QString Einsetzuebung = Aufgabenblattart_Name(Blattart::Einsetzuebung);
const QString Zuordnungsuebung = Aufgabenblattart_Name(Blattart::Zuordnungsuebung);
const QString Vokabel_Zuordnungsuebung = Aufgabenblattart_Name(Blattart::Vokabel_Zuordnungsuebung);
const QString Multiple_Choice = Aufgabenblattart_Name(Blattart::Multiple_Choice);
const QString Klickuebung = Aufgabenblattart_Name(Blattart::Klickuebung);

// These four characters have no escape: one typed as ordinary text still counts as a separator and
// changes the counts checked below.
const QChar Stern = QLatin1Char('*');
const QChar Strich = QLatin1Char('|');
const QChar Tilde = QLatin1Char('~');
const QChar Unterstrich = QLatin1Char('_');

const QString Falscher_Typ = QStringLiteral("Der Aufgabentyp scheint falsch gewählt zu sein.");
const QString Sterne_Im_Beispiel = QStringLiteral("Falsche Zahl von * im Beispiel.");

QString Sterne_In_Aufgabe(int n) { return QStringLiteral("Falsche Zahl von * in Aufgabe %1.").arg(n); }

// Takes its own copy and drops the "~" wherever it stands, because an option counts as correct
// when it contains one, not just when it starts with one.
QString Ohne_Tilde(QString text) { return text.remove(Tilde); }

// The tags a stored text may hold: the author's own, which the save keeps as
// typed, and those the save writes.
constexpr std::array<std::string_view, 24> Tags = {
    "#ha#",  "#he#",  "#ia#", "#ie#", "#ua#",  "#ue#",  "#ba#",    "#be#",    "#pa#",  "#pe#",  "#la#",  "#le#",
    "#la2#", "#le2#", "#i#",  "#i2#", "#zoa#", "#zoe#", "#zo-oa#", "#zo-oe#", "#kla#", "#kle#", "#mca#", "#mce#"};

// The length of the tag at text[i] ("#" there), or 0 when none begins there.
qsizetype Taglaenge(QStringView text, qsizetype i) {
  // The tags in the table have "#" just at their ends, so the next "#" closes the candidate. In
  // "#x#la#" the candidate at 0 is "#x#", which is unknown and gives 0.
  const qsizetype ende = text.indexOf(QLatin1Char('#'), i + 1);
  if (ende < 0) return 0;
  const QStringView tag = text.sliced(i, ende - i + 1);
  for (const std::string_view t : Tags)
    if (tag == QLatin1StringView(t.data(), static_cast<qsizetype>(t.size()))) return tag.size();
  return 0;
}

// Where `tag` begins at or after `ab`, read tag by tag from the start, so that
// the author's "#ue#le#ua#" holds no "#le#" and "#kla#ua#kle#" no "#ua#".
// -1 when missing.
qsizetype Tag_Finden(const QString& text, const QString& tag, qsizetype ab = 0) {
  // The scan starts at the beginning even when `ab` is larger. Starting at `ab` could take the
  // closing "#" of one tag for the opening of another.
  qsizetype i = text.indexOf(QLatin1Char('#'));
  while (i >= 0) {
    // A prefix test, so `tag` may also be a sequence such as "#kle##kla#" or a tag pair with text
    // between, as long as it begins on a tag boundary.
    if (i >= ab && QStringView(text).sliced(i).startsWith(tag)) return i;
    // A known tag is stepped over whole; a stray "#" moves the scan by one character, so that it
    // may still be followed by a real tag.
    i = text.indexOf(QLatin1Char('#'), i + std::max<qsizetype>(1, Taglaenge(text, i)));
  }
  return -1;
}

// Every `tag` found by Tag_Finden replaced by `ersatz`.
QString Tag_Ersetzen(const QString& text, const QString& tag, const QString& ersatz) {
  QString ergebnis;
  qsizetype von = 0;
  // The search runs on the unchanged text from `von` on, so inserted text is not searched again.
  // `tag` must not be empty, or `von` would stop advancing.
  for (qsizetype i = Tag_Finden(text, tag); i >= 0; i = Tag_Finden(text, tag, von)) {
    ergebnis += QStringView(text).sliced(von, i - von);
    ergebnis += ersatz;
    von = i + tag.size();
  }
  ergebnis += QStringView(text).sliced(von);
  return ergebnis;
}

// The text between the first `auf` and the following `zu`; nullopt when missing.
std::optional<QString> Zwischen(const QString& text, const QString& auf, const QString& zu) {
  // An empty pair such as "#la##le#" gives an empty string, not nullopt. The loaders rely on this
  // difference between an empty solution and a missing one.
  const qsizetype a = Tag_Finden(text, auf);
  if (a < 0) return std::nullopt;
  const qsizetype b = Tag_Finden(text, zu, a + auf.size());
  if (b < 0) return std::nullopt;
  return text.mid(a + auf.size(), b - a - auf.size());
}

// --- Einsetzübung ------------------------------------------------------------

std::optional<Umwandlungsfehler> Einsetzuebung_Umwandeln(const QString& beispiel, const QStringList& aufgaben,
                                                         Markuptexte& m) {
  // Splitting gives one piece more than there are stars, so 1, 3 and 5 pieces stand for 0, 2 and 4
  // stars. The pieces with odd index are the gaps.
  const QStringList b = beispiel.split(Stern);
  switch (b.size()) {
    // An example without stars is stored as one empty gap, and Einsetzbeispiel_Laden turns it back
    // into "**".
    case 1:
      m.Beispielaufgabe = QStringLiteral("#i#");
      m.Beispielloesung = QStringLiteral("#la##le#");
      break;
    case 3:
    case 5:
      // "Ich *sehe* das Haus." gives the task "Ich #i# das Haus." and the solution "Ich
      // #la#sehe#le# das Haus." The solution repeats the whole sentence, since the loader rebuilds
      // the example from it alone.
      m.Beispielaufgabe = b[0] + QStringLiteral("#i#") + b[2];
      m.Beispielloesung = b[0] + QStringLiteral("#la#") + b[1] + QStringLiteral("#le#") + b[2];
      if (b.size() == 5) {
        m.Beispielaufgabe += QStringLiteral("#i#") + b[4];
        m.Beispielloesung += QStringLiteral("#la2#") + b[3] + QStringLiteral("#le2#") + b[4];
      }
      break;
    default:
      return Umwandlungsfehler{QStringLiteral("Im Beispiel ist die Zahl der * Zeichen nicht 0, 2 oder 4.")};
  }
  for (int n = 1; n <= aufgaben.size(); ++n) {
    const QString& a = aufgaben[n - 1];
    // Unlike the example, a task keeps just the answers in its solution and numbers its second
    // gap. "Ich *esse* Brot und *trinke* Tee" becomes "Ich #i# Brot und #i2# Tee" with
    // "#la#esse#le##la2#trinke#le2#". Without stars the text stays as typed, with an empty
    // solution.
    const QStringList s = a.split(Stern);
    Aufgabe_erstellt aufgabe{n, a, QStringLiteral("#la##le#")};
    if (s.size() == 3 || s.size() == 5) {
      aufgabe.Loesungstext = QStringLiteral("#la#") + s[1] + QStringLiteral("#le#");
      aufgabe.Aufgabentext = s[0] + QStringLiteral("#i#") + s[2];
      if (s.size() == 5) {
        aufgabe.Loesungstext += QStringLiteral("#la2#") + s[3] + QStringLiteral("#le2#");
        aufgabe.Aufgabentext += QStringLiteral("#i2#") + s[4];
      }
    } else if (s.size() != 1) {
      return Umwandlungsfehler{QStringLiteral("In Aufgabe %1 ist die Zahl der * Zeichen nicht 0, 2 oder 4.").arg(n), n};
    }
    m.Aufgaben.push_back(aufgabe);
  }
  return std::nullopt;
}

// --- Zuordnungsübung ---------------------------------------------------------

const QString Leerer_Optionsblock = QStringLiteral("#zoa##zo-oa##zo-oe##zoe#");

// "~gehe|geht" becomes "#zoa##zo-oa#gehe#zo-oe##zo-oa#geht#zo-oe##zoe#". The "~" is dropped, so
// the task text does not reveal the solution.
QString Optionsblock(const QStringList& optionen) {
  QString block = QStringLiteral("#zoa#");
  for (const QString& option : optionen)
    block += QStringLiteral("#zo-oa#") + Ohne_Tilde(option) + QStringLiteral("#zo-oe#");
  return block + QStringLiteral("#zoe#");
}

// The first check counts over the whole field: n tasks have n-1 "_" and need n "~". A trailing "_"
// after two complete tasks makes a third, empty one, so 2 "~" meet a required 3 and the save is
// refused. Two marks in one task and none in another still pass here; the loop below catches the
// task without one.
std::optional<Umwandlungsfehler> Zuordnungsuebung_Umwandeln(const QString& beispiel, const QString& feld,
                                                            const QStringList& aufgaben, Markuptexte& m) {
  if (!feld.contains(Strich) || feld.count(Tilde) != feld.count(Unterstrich) + 1)
    return Umwandlungsfehler{Falscher_Typ};
  const QStringList b = beispiel.split(Stern);
  if (b.size() == 3) {
    // An example needs no marked option: `richtige` then stays empty and the solution is stored as
    // "#la##le#". The tasks below are stricter.
    const QStringList optionen = b[1].split(Strich);
    QString richtige;
    for (const QString& option : optionen)
      if (option.contains(Tilde)) richtige += Ohne_Tilde(option);
    m.Beispielaufgabe = b[0] + Optionsblock(optionen) + b[2];
    m.Beispielloesung = b[0] + QStringLiteral("#la#") + richtige + QStringLiteral("#le#") + b[2];
  } else if (b.size() == 1) {
    m.Beispielaufgabe = Leerer_Optionsblock;
    m.Beispielloesung = QStringLiteral("#la##le#");
  } else {
    return Umwandlungsfehler{Sterne_Im_Beispiel};
  }
  for (int n = 1; n <= aufgaben.size(); ++n) {
    const QStringList s = aufgaben[n - 1].split(Stern);
    if (s.size() == 1) {
      m.Aufgaben.push_back({n, Leerer_Optionsblock, QStringLiteral("#la##le#")});
      continue;
    }
    if (s.size() != 3) return Umwandlungsfehler{Sterne_In_Aufgabe(n), n};
    const QStringList optionen = s[1].split(Strich);
    // The optional tells "no option marked" from "the empty option marked": a lone "~" gives an
    // empty solution, which is valid.
    std::optional<QString> richtig;
    for (const QString& option : optionen)
      if (option.contains(Tilde)) richtig = Ohne_Tilde(option);
    if (!richtig)
      return Umwandlungsfehler{QStringLiteral("In mindestens einer Aufgabe ist keine Lösung mit '~' markiert."), n};
    m.Aufgaben.push_back(
        {n, s[0] + Optionsblock(optionen) + s[2], QStringLiteral("#la#") + *richtig + QStringLiteral("#le#")});
  }
  return std::nullopt;
}

// --- Klickübung --------------------------------------------------------------

QString Klickbausteine(const QString& bausteine) {
  return QStringLiteral("#kla#") + QString(bausteine).replace(Strich, QStringLiteral("#kle##kla#")) +
         QStringLiteral("#kle#");
}

// Lower-casing lets the chunk "ich" match the "Ich" that opens a sentence.
QSet<QString> Woerter(const QStringList& teile) {
  QSet<QString> menge;
  for (const QString& teil : teile) menge.insert(teil.toLower());
  return menge;
}

// The chunks hold exactly the words of the sentence; case, order and
// repetitions do not count, an empty word from a double blank does.
bool Woerter_Passen(const QString& bausteine, const QString& satz) {
  // A chunk may hold several words, so blanks are turned into separators too: "Schule|gehe
  // in|die|ich" yields schule, gehe, in, die, ich, the same set as "Ich gehe in die Schule".
  return Woerter(QString(bausteine).replace(QLatin1Char(' '), Strich).split(Strich)) ==
         Woerter(satz.split(QLatin1Char(' ')));
}

// A task has three stars: "*du|singen|kannst*Kannst Du singen*?" splits into an empty piece, the
// chunks, the sentence and the punctuation. The count is first checked over the whole field, then
// per task, because a surplus in one task can hide a lack in another.
std::optional<Umwandlungsfehler> Klickuebung_Umwandeln(const QString& beispiel, const QString& feld,
                                                       const QStringList& aufgaben, Markuptexte& m) {
  if (!feld.contains(Strich) || feld.count(Stern) != 3 * (feld.count(Unterstrich) + 1))
    return Umwandlungsfehler{Falscher_Typ};
  const QStringList b = beispiel.split(Stern);
  if (b.size() == 4) {
    m.Beispielaufgabe = Klickbausteine(b[1]);
    // Here sentence and punctuation are joined inside one tag pair, so Klickbeispiel_Laden has to
    // find the punctuation again by its position at the end.
    m.Beispielloesung = QStringLiteral("#kla#") + b[2] + b[3] + QStringLiteral("#kle#");
  } else if (b.size() == 1) {
    m.Beispielaufgabe = m.Beispielloesung = QStringLiteral("#kla##kle#");
  } else {
    return Umwandlungsfehler{Sterne_Im_Beispiel};
  }
  for (int n = 1; n <= aufgaben.size(); ++n) {
    const QStringList s = aufgaben[n - 1].split(Stern);
    if (s.size() != 1 && s.size() != 4) return Umwandlungsfehler{Sterne_In_Aufgabe(n), n};
    // A task without stars has neither chunks nor sentence: it cannot pass.
    if (s.size() == 1 || !Woerter_Passen(s[1], s[2]))
      return Umwandlungsfehler{QStringLiteral("In Aufgabe %1 passt die Lösung nicht zur Aufgabe.").arg(n), n};
    // In a task the punctuation stays behind "#le#", as in "#la#Kannst Du singen#le#?", which
    // keeps it separable on loading.
    m.Aufgaben.push_back({n, Klickbausteine(s[1]), QStringLiteral("#la#") + s[2] + QStringLiteral("#le#") + s[3]});
  }
  return std::nullopt;
}

// --- Multiple Choice ---------------------------------------------------------

Gespeicherte_Aufgabe Ankreuzaufgabe(const QStringList& s) {
  // Needs at least two pieces, the question and the choices; the callers handle input without
  // stars first. "Q*~A|B|~C*" gives "Q#mca#A#mce##mca#B#mce##mca#C#mce#" and "#la#A#le##la#C#le#".
  // With no "~" the solution stays empty, which is allowed: no choice is correct.
  Gespeicherte_Aufgabe a;
  a.Aufgabentext = s[0] + QStringLiteral("#mca#") +
                   Ohne_Tilde(QString(s[1]).replace(Strich, QStringLiteral("#mce##mca#"))) + QStringLiteral("#mce#");
  for (const QString& auswahl : s[1].split(Strich))
    if (auswahl.contains(Tilde))
      a.Loesungstext += QStringLiteral("#la#") + Ohne_Tilde(auswahl) + QStringLiteral("#le#");
  return a;
}

// Two stars per task are required over the whole field, but no number of "~", since a question may
// have several correct choices or none.
std::optional<Umwandlungsfehler> Multiple_Choice_Umwandeln(const QString& beispiel, const QString& feld,
                                                           const QStringList& aufgaben, Markuptexte& m) {
  if (!feld.contains(Strich) || feld.count(Stern) != 2 * (feld.count(Unterstrich) + 1))
    return Umwandlungsfehler{Falscher_Typ};
  const QStringList b = beispiel.split(Stern);
  // An even number of pieces means an odd number of stars, that is, an unclosed choice list.
  if (b.size() % 2 == 0) return Umwandlungsfehler{Sterne_Im_Beispiel};
  if (b.size() == 1) {
    m.Beispielaufgabe = QStringLiteral("#mca##mce#");
    m.Beispielloesung = QStringLiteral("#la##le#");
  } else {
    const Gespeicherte_Aufgabe a = Ankreuzaufgabe(b);
    m.Beispielaufgabe = a.Aufgabentext;
    m.Beispielloesung = a.Loesungstext;
  }
  for (int n = 1; n <= aufgaben.size(); ++n) {
    const QStringList s = aufgaben[n - 1].split(Stern);
    if (s.size() == 1) {
      // The solution is entirely empty here, not "#la##le#": Ankreuzaufgabe_Laden reads the latter
      // as an empty choice marked correct and would return "*~*" instead of "**".
      m.Aufgaben.push_back({n, QStringLiteral("#mca##mce#"), QString()});
      continue;
    }
    if (s.size() != 3) return Umwandlungsfehler{Sterne_In_Aufgabe(n), n};
    const Gespeicherte_Aufgabe a = Ankreuzaufgabe(s);
    m.Aufgaben.push_back({n, a.Aufgabentext, a.Loesungstext});
  }
  return std::nullopt;
}

// Statement, "#bt#", example task, "#bt#", example solution must split back
// into exactly these three: a "#bt#" in a part, or one that only arises at a
// joint, would shift every exercise screen of the sheet.
bool Beispiel_Trennbar(const QString& angabe, const Markuptexte& m) {
  const QString bt = QStringLiteral("#bt#");
  const QString ganz = angabe + bt + m.Beispielaufgabe + bt + m.Beispielloesung;
  // The contents are compared, not just the number of parts. A statement ending in "#bt" makes
  // "#bt#bt#" at the joint, which splits too early: there are still three parts, but the first has
  // lost its end and the second begins with "bt#".
  return ganz.split(bt) == QStringList{angabe, m.Beispielaufgabe, m.Beispielloesung};
}

}  // namespace

// Empty tasks are kept, so n "_" give n+1 tasks and an empty field gives one. The whole-field
// counts and the numbers in error messages depend on this.
QStringList Aufgaben_Trennen(const QString& Aufgabenfeld) {
  QStringList aufgaben = Aufgabenfeld.split(Unterstrich);
  for (QString& a : aufgaben) a = a.trimmed();
  return aufgaben;
}

// Counts tasks as Aufgaben_Trennen does, so a number from an Umwandlungsfehler points at the same
// task here. In "a_ b " task 2 starts as [2, 5) and is trimmed to [3, 4). A blank task gives an
// empty range.
std::optional<Textbereich> Aufgabe_Im_Feld(const QString& Aufgabenfeld, int N) {
  if (N < 1) return std::nullopt;
  qsizetype anfang = 0;
  for (int n = 1; n < N; ++n) {
    anfang = Aufgabenfeld.indexOf(Unterstrich, anfang);
    if (anfang < 0) return std::nullopt;
    ++anfang;
  }
  qsizetype ende = Aufgabenfeld.indexOf(Unterstrich, anfang);
  if (ende < 0) ende = Aufgabenfeld.size();
  while (anfang < ende && Aufgabenfeld.at(anfang).isSpace()) ++anfang;
  while (ende > anfang && Aufgabenfeld.at(ende - 1).isSpace()) --ende;
  return Textbereich{anfang, ende};
}

// The converters get the raw field for counting separators and the trimmed tasks for their
// contents. The vocabulary kind has no branch, so it can be loaded but is refused on saving.
Umwandlung In_Markup_Umwandeln(const QString& Aufgabenblattart, const QString& Angabe, const QString& Beispiel,
                               const QString& Aufgabenfeld) {
  const Umwandlungsfehler bt_fehler{
      QStringLiteral("Die Zeichenfolge #bt# darf in Angabe und Beispiel nicht vorkommen.")};
  if (Angabe.contains(QStringLiteral("#bt#")) || Beispiel.contains(QStringLiteral("#bt#"))) return bt_fehler;
  const QStringList aufgaben = Aufgaben_Trennen(Aufgabenfeld);
  Markuptexte m;
  std::optional<Umwandlungsfehler> fehler;
  if (Aufgabenblattart == Einsetzuebung)
    fehler = Einsetzuebung_Umwandeln(Beispiel, aufgaben, m);
  else if (Aufgabenblattart == Zuordnungsuebung)
    fehler = Zuordnungsuebung_Umwandeln(Beispiel, Aufgabenfeld, aufgaben, m);
  else if (Aufgabenblattart == Klickuebung)
    fehler = Klickuebung_Umwandeln(Beispiel, Aufgabenfeld, aufgaben, m);
  else if (Aufgabenblattart == Multiple_Choice)
    fehler = Multiple_Choice_Umwandeln(Beispiel, Aufgabenfeld, aufgaben, m);
  else
    fehler = Umwandlungsfehler{QStringLiteral("Unbekannte Aufgabenblattart.")};
  // A converter may have filled part of `m` before it failed; returning the error discards that.
  if (fehler) return *fehler;
  // Checked again on the result, because converting can create the sequence: an option "#b~t#"
  // passes the first check and becomes "#bt#" once its "~" is removed.
  if (!Beispiel_Trennbar(Angabe, m)) return bt_fehler;
  return m;
}

// --- Markup → authoring syntax -------------------------------------------------

namespace {

// "Ich #i# Brot" with "#la#esse#le#" becomes "Ich *esse* Brot". A gap whose solution pair is
// missing keeps its tag, and a text without gaps comes back unchanged.
QString Einsetzaufgabe_Laden(const Gespeicherte_Aufgabe& a) {
  QString text = a.Aufgabentext;
  if (const auto l = Zwischen(a.Loesungstext, QStringLiteral("#la#"), QStringLiteral("#le#")))
    text = Tag_Ersetzen(text, QStringLiteral("#i#"), Stern + *l + Stern);
  if (const auto l = Zwischen(a.Loesungstext, QStringLiteral("#la2#"), QStringLiteral("#le2#")))
    text = Tag_Ersetzen(text, QStringLiteral("#i2#"), Stern + *l + Stern);
  return text;
}

// Uses the solution alone, as it holds both sentence and answers. Without a first answer pair the
// result is an empty gap.
QString Einsetzbeispiel_Laden(const QString& loesung) {
  if (Tag_Finden(loesung, QStringLiteral("#la#")) < 0 || Tag_Finden(loesung, QStringLiteral("#le#")) < 0)
    return QStringLiteral("**");
  QString text = loesung;
  for (const char* tag : {"#la#", "#le#", "#la2#", "#le2#"}) text = Tag_Ersetzen(text, QLatin1String(tag), Stern);
  return text;
}

// The order matters. The correct option is marked while its own tags still enclose it, so "gehe"
// does not match inside "gehen". The seams between options become "|" before the single option
// tags are deleted, or neighbouring options would fuse. "#zo-oa#gehe#zo-oe##zo-oa#geht#zo-oe#"
// with "gehe" ends as "~gehe|geht".
QString Zuordnung_Laden(QString text, const QString& richtig) {
  text = Tag_Ersetzen(text, QStringLiteral("#zo-oa#") + richtig + QStringLiteral("#zo-oe#"),
                      QStringLiteral("#zo-oa#~") + richtig + QStringLiteral("#zo-oe#"));
  text = Tag_Ersetzen(Tag_Ersetzen(text, QStringLiteral("#zoa#"), Stern), QStringLiteral("#zoe#"), Stern);
  text = Tag_Ersetzen(text, QStringLiteral("#zo-oe##zo-oa#"), Strich);
  return Tag_Ersetzen(Tag_Ersetzen(text, QStringLiteral("#zo-oa#"), {}), QStringLiteral("#zo-oe#"), {});
}

// Seams first here as well: "#kla#du#kle##kla#singen#kle#" becomes "*du|singen*"; replacing the
// single tags first would leave "**" between the chunks.
QString Klickbausteine_Laden(const QString& text) {
  return Tag_Ersetzen(
      Tag_Ersetzen(Tag_Ersetzen(text, QStringLiteral("#kle##kla#"), Strich), QStringLiteral("#kla#"), Stern),
      QStringLiteral("#kle#"), Stern);
}

// "#kla#Ist das ein Haus?#kle#" yields "Ist das ein Haus*?" behind the chunks. An empty sentence
// gets no third star.
QString Klickbeispiel_Laden(const QString& aufgabe, const QString& loesung) {
  QString satz = Zwischen(loesung, QStringLiteral("#kla#"), QStringLiteral("#kle#")).value_or(QString());
  if (!satz.isEmpty()) {
    // The last character is the punctuation; a surrogate pair stays whole.
    qsizetype letztes = satz.size() - 1;
    if (letztes > 0 && satz.at(letztes).isLowSurrogate() && satz.at(letztes - 1).isHighSurrogate()) --letztes;
    satz.insert(letztes, Stern);
  }
  return Klickbausteine_Laden(aufgabe) + satz;
}

QString Klickaufgabe_Laden(const Gespeicherte_Aufgabe& a) {
  const QString la = QStringLiteral("#la#"), le = QStringLiteral("#le#");
  const auto satz = Zwischen(a.Loesungstext, la, le);
  if (!satz) return a.Aufgabentext;
  // Zwischen returns the text but not its place, so the position behind "#le#" is found again with
  // the same two searches. Both succeed, since `satz` has a value.
  const qsizetype nach = Tag_Finden(a.Loesungstext, le, Tag_Finden(a.Loesungstext, la) + la.size()) + le.size();
  return Klickbausteine_Laden(a.Aufgabentext) + *satz + Stern + a.Loesungstext.mid(nach);
}

// "#la#A#le##la#C#le#" is reduced to "A|C" and split into the list of correct choices. A choice
// gets its "~" when its whole text is in that list, so choices with equal text are marked alike.
// Without a choice, or with an unclosed one, the result is empty.
QString Ankreuzaufgabe_Laden(const QString& aufgabe, const QString& loesung) {
  const QString auf = QStringLiteral("#mca#"), zu = QStringLiteral("#mce#");
  // An empty solution text marks no choice (not the empty one).
  QStringList richtige;
  if (!loesung.isEmpty())
    richtige = Tag_Ersetzen(
                   Tag_Ersetzen(Tag_Ersetzen(loesung, QStringLiteral("#le##la#"), Strich), QStringLiteral("#la#"), {}),
                   QStringLiteral("#le#"), {})
                   .split(Strich);
  qsizetype a = Tag_Finden(aufgabe, auf);
  if (a < 0) return {};
  const QString frage = aufgabe.left(a);
  QStringList auswahl;
  while (a >= 0) {
    const qsizetype e = Tag_Finden(aufgabe, zu, a + auf.size());
    if (e < 0) return {};
    const QString inhalt = aufgabe.mid(a + auf.size(), e - a - auf.size());
    auswahl << (richtige.contains(inhalt) ? Tilde + inhalt : inhalt);
    a = Tag_Finden(aufgabe, auf, e + zu.size());
  }
  return frage + Stern + auswahl.join(Strich) + Stern;
}

}  // namespace

// Vocabulary sheets load through the same path as ordinary Zuordnung sheets. A task without a
// solution pair is shown with its stored markup; nullopt is kept for unknown kinds.
std::optional<Autorentexte> In_Autorensyntax_Umwandeln(const QString& Aufgabenblattart, const QString& Beispielaufgabe,
                                                       const QString& Beispielloesung,
                                                       const std::vector<Gespeicherte_Aufgabe>& Aufgaben) {
  const QString la = QStringLiteral("#la#"), le = QStringLiteral("#le#");
  Autorentexte t;
  QStringList aufgaben;
  if (Aufgabenblattart == Einsetzuebung) {
    t.Beispiel = Einsetzbeispiel_Laden(Beispielloesung);
    for (const auto& a : Aufgaben) aufgaben << Einsetzaufgabe_Laden(a);
  } else if (Aufgabenblattart == Zuordnungsuebung || Aufgabenblattart == Vokabel_Zuordnungsuebung) {
    t.Beispiel = Zuordnung_Laden(Beispielaufgabe, Zwischen(Beispielloesung, la, le).value_or(QString()));
    for (const auto& a : Aufgaben) {
      const auto richtig = Zwischen(a.Loesungstext, la, le);
      aufgaben << (richtig ? Zuordnung_Laden(a.Aufgabentext, *richtig) : a.Aufgabentext);
    }
  } else if (Aufgabenblattart == Klickuebung) {
    t.Beispiel = Klickbeispiel_Laden(Beispielaufgabe, Beispielloesung);
    for (const auto& a : Aufgaben) aufgaben << Klickaufgabe_Laden(a);
  } else if (Aufgabenblattart == Multiple_Choice) {
    t.Beispiel = Ankreuzaufgabe_Laden(Beispielaufgabe, Beispielloesung);
    for (const auto& a : Aufgaben) aufgaben << Ankreuzaufgabe_Laden(a.Aufgabentext, a.Loesungstext);
  } else {
    return std::nullopt;
  }
  // The line breaks around "_" are for reading; Aufgaben_Trennen trims them off again on the next
  // save.
  t.Aufgaben = aufgaben.join(QStringLiteral("\n_\n"));
  return t;
}
