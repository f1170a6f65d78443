/*
 * Parses the markup in which statements, tasks, solutions and examples are stored. The readers
 * (..._Lesen) split a text at its tags into the parts one kind of exercise needs; the formatters
 * (..._Formatieren) turn a text into a list of pieces with a style each. Both work by plain
 * searches for "#...#" tags and share the small helpers at the top, which return the whole text or
 * an empty one when a tag is missing, so the readers need few checks of their own. Nothing is kept
 * between calls.
 */
#include "exercises/kern/Aufgabenmarkup.h"

#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/Protokoll.h"

namespace {

const QString Raute = QStringLiteral("#");

// The part before the first `marke`; all of the text when it is missing.
QString Vor(const QString& text, const QString& marke) {
  const qsizetype stelle = text.indexOf(marke);
  return stelle < 0 ? text : text.left(stelle);
}

// The part behind the first `marke`; empty when it is missing.
QString Hinter(const QString& text, const QString& marke) {
  const qsizetype stelle = text.indexOf(marke);
  return stelle < 0 ? QString() : text.mid(stelle + marke.size());
}

// The part behind the first `marke` up to the next one (or the end).
QString Zwischen(const QString& text, const QString& marke) { return Vor(Hinter(text, marke), marke); }

// Non-overlapping, left to right, like every other search here.
qsizetype Anzahl(const QString& text, const QString& marke) {
  // The marker must not be empty: the search would then find the same place again and never end.
  qsizetype anzahl = 0;
  for (qsizetype stelle = text.indexOf(marke); stelle >= 0; stelle = text.indexOf(marke, stelle + marke.size()))
    ++anzahl;
  return anzahl;
}

// A hint of a task text shows in brackets inside the sentence.
QString Hilfstexte_Aufloesen(QString text) {
  return text.replace(QStringLiteral("#ha#"), QStringLiteral(" ")).remove(QStringLiteral("#he#"));
}

// "#la#answer#le#" → "answer" (also without the tags).
QString Erste_Loesung(const QString& Loesungstext) {
  return Vor(Loesungstext, QStringLiteral("#le#")).remove(QStringLiteral("#la#")).trimmed();
}

// Joins text to the last piece when the style is the same, so callers may add single characters or
// blanks and still get few pieces. Empty text adds nothing.
void Anhaengen(Textstuecke& stuecke, const QString& text, Textstil stil) {
  if (text.isEmpty()) return;
  if (!stuecke.empty() && stuecke.back().Stil == stil)
    stuecke.back().Text += text;
  else
    stuecke.push_back({text, stil});
}

// --- Statement -------------------------------------------------------------

enum Angabemarke : std::uint8_t { Marke_Unterstrichen = 1, Marke_Fett = 2, Marke_Kursiv = 4 };

// Overlapping spans show one font per character: italic over bold over underline.
Textstil Angabestil(std::uint8_t marken) {
  if (marken & Marke_Kursiv) return Textstil::Kursiv;
  if (marken & Marke_Fett) return Textstil::Fett_Unterstrichen;
  if (marken & Marke_Unterstrichen) return Textstil::Unterstrichen;
  return Textstil::Normal;
}

std::uint8_t Angabemarke_Fuer(QChar marker) {
  if (marker == QLatin1Char('u')) return Marke_Unterstrichen;
  if (marker == QLatin1Char('i')) return Marke_Kursiv;
  return Marke_Fett;  // "b", and "p" as every other letter
}

// --- Example text -----------------------------------------------------------

const QString Luecke = QStringLiteral(" _______ ");

// Cuts the hint spans out; false when their tags do not allow it.
bool Hilfstexte_Ausschneiden(QString& text) {
  const QString ha = QStringLiteral("#ha#"), he = QStringLiteral("#he#");
  const qsizetype anfaenge = Anzahl(text, ha), enden = Anzahl(text, he);
  if (anfaenge == 0) return true;
  // Every opening tag needs a closing one, and at most two spans are handled; otherwise the caller
  // falls back to the raw text.
  if (anfaenge != enden || anfaenge > 2) return false;
  // Works on copies, so text stays untouched if a later span turns out to be unreadable. For
  // "a#ha#b#he#c" the opening tag is at 1 and the closing one at 6; "a" is kept, "c" is the rest,
  // and the result is "ac".
  QString rest = text, ergebnis;
  for (qsizetype i = 0; i < anfaenge; ++i) {
    const qsizetype anfang = rest.indexOf(ha);
    const qsizetype ende = rest.indexOf(he, anfang + ha.size());
    // "#he#" before its "#ha#": the span cannot be told.
    if (anfang < 0 || ende < 0 || rest.indexOf(he) < anfang) return false;
    ergebnis += rest.left(anfang);
    rest = rest.mid(ende + he.size());
  }
  text = ergebnis + rest;
  return true;
}

void Konsole(const QString& zeile) { QTextStream(stdout) << zeile << Qt::endl; }

}  // namespace

Angabentext_Teile Angabentext_Zerlegen(const QString& Angabentext) {
  const QStringList teile = Angabentext.split(QStringLiteral("#bt#"));
  // value() gives an empty string for a part that is missing, so a statement without an example is
  // fine. Parts after the third are dropped.
  return {teile.value(0), teile.value(1), teile.value(2)};
}

// --- Readers ---------------------------------------------------------------

Einsetzuebung_Teile Einsetzuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  // Cuts the sentence at its gaps. "Ich #i# heim #i2# an." gives "Ich " before the first gap, "
  // heim " between the two and " an." after the second. With only one gap, all of the text behind
  // it goes to Text_Nach.
  const QString luecke = QStringLiteral("#i#"), luecke2 = QStringLiteral("#i2#");
  const QString text = Hilfstexte_Aufloesen(Aufgabentext).remove(QStringLiteral("#la#"));
  Einsetzuebung_Teile teile;
  teile.Text_Vor = Vor(text, luecke);
  teile.Text_Nach = Zwischen(text, luecke);
  // A bar separates answers that are equally valid: "ist|war" gives two entries. Only the whole
  // text is trimmed, so blanks around a bar stay in the entries.
  teile.Loesung = Erste_Loesung(Loesungstext).split(QLatin1Char('|'));
  if (text.contains(luecke2)) {
    // A copy is needed because Text_Nach is overwritten on the next line, before the text after
    // the second gap is taken from it.
    const QString nach = teile.Text_Nach;
    teile.Text_Nach = Vor(nach, luecke2);
    teile.Text_Nach2 = Zwischen(nach, luecke2);
    // Without a second answer only the empty entry fits the second gap.
    const QString zweite = Loesungstext.contains(QStringLiteral("#le2#"))
                               ? Vor(Hinter(Loesungstext, QStringLiteral("#la2#")), QStringLiteral("#le2#"))
                               : QString();
    teile.Loesung2 = zweite.trimmed().split(QLatin1Char('|'));
  }
  return teile;
}

namespace {

// Text before the block and the options of the block. The text after it is
// left to the caller: it ends at another tag in a task than in the example.
Auswahl_Teile Auswahl_Lesen(const QString& text) {
  const QString block_auf = QStringLiteral("#zoa#"), block_zu = QStringLiteral("#zoe#");
  const QString option_auf = QStringLiteral("#zo-oa#"), option_zu = QStringLiteral("#zo-oe#");
  Auswahl_Teile teile;
  // Trimming and adding one blank leaves exactly one between the sentence and the drop-down,
  // however the text was typed.
  teile.Text_Vor = Vor(text, block_auf).trimmed() + QLatin1Char(' ');
  // The empty first entry is always there, even without a block; the screens count on it when they
  // test for options.
  teile.Zuordnungen << QString();
  QString rest = Vor(Hinter(text, block_auf), block_zu).trimmed();
  // Each round takes one option off the front. From "#zo-oa#der#zo-oe##zo-oa#die#zo-oe#" the list
  // becomes empty entry, "der", "die". If a closing tag is missing, the whole rest becomes the
  // last option and the loop ends, because nothing is left behind it.
  while (!rest.isEmpty()) {
    const qsizetype auf = rest.indexOf(option_auf);
    if (auf < 0) break;  // text outside any option is no option
    rest = rest.mid(auf + option_auf.size()).trimmed();
    teile.Zuordnungen << Vor(rest, option_zu);
    rest = Hinter(rest, option_zu).trimmed();
  }
  return teile;
}

// Returns nothing when the block is not closed; otherwise one blank and the trimmed text up to
// ende, or up to the end of the text if ende does not occur.
QString Text_Nach_Auswahl(const QString& text, const QString& ende) {
  const QString block_zu = QStringLiteral("#zoe#");
  if (!text.contains(block_zu)) return {};
  return QLatin1Char(' ') + Vor(Hinter(text, block_zu), ende).trimmed();
}

}  // namespace

Zuordnungsuebung_Teile Zuordnungsuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  const QString text = Hilfstexte_Aufloesen(Aufgabentext);
  // Hints are resolved before the split, so they can stand in the sentence as well as in an
  // option.
  Zuordnungsuebung_Teile teile{Auswahl_Lesen(text), Erste_Loesung(Loesungstext)};
  teile.Text_Nach = Text_Nach_Auswahl(text, QStringLiteral("#zoe#"));
  return teile;
}

Auswahl_Teile Zuordnungsbeispiel_Lesen(const QString& Angabentext) {
  Auswahl_Teile teile = Auswahl_Lesen(Angabentext_Zerlegen(Angabentext).Beispielaufgabe);
  // The text after the block reaches up to the example solution.
  teile.Text_Nach = Text_Nach_Auswahl(Angabentext, QStringLiteral("#bt#"));
  return teile;
}

MultipleChoice_Teile MultipleChoice_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  // "Was? #mca#rot#mce##mca#blau#mce#" gives the question "Was? " and the choices "rot" and
  // "blau". Without any choice tag the whole text is the question and the list of choices stays
  // empty.
  const QString auf = QStringLiteral("#mca#"), zu = QStringLiteral("#mce#");
  const QString text = Hilfstexte_Aufloesen(Aufgabentext);
  MultipleChoice_Teile teile;
  teile.Frage = Vor(text, auf).trimmed() + QLatin1Char(' ');
  const qsizetype erste = text.indexOf(auf);
  if (erste >= 0) {
    const qsizetype anfang = erste + auf.size();
    // The last closing tag ends the list. If none follows the first opening tag, everything up to
    // the end of the text belongs to the choices.
    const qsizetype letzte = text.lastIndexOf(zu);
    const QString auswahl = letzte >= anfang ? text.mid(anfang, letzte - anfang) : text.mid(anfang);
    // Splits only where a closing tag is directly followed by an opening one; with anything in
    // between, even a blank, both choices stay in one entry.
    teile.Zuordnungen = auswahl.split(zu + auf);
  }
  // The outermost tags survive the split and are removed piece by piece. An empty solution text
  // gives a list with one empty entry, not an empty list.
  for (QString loesung : Loesungstext.split(QStringLiteral("#le##la#")))
    teile.Loesung << loesung.remove(QStringLiteral("#la#")).remove(QStringLiteral("#le#"));
  return teile;
}

Klickuebung_Teile Klickuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  // Cuts five characters off each end without looking at them, so the text must start and end with
  // its tags. "#kla#Ich#kle##kla#gehe#kle#" becomes "Ich#kle##kla#gehe" and then "Ich" and "gehe".
  // A text of ten characters or fewer gives one empty chunk.
  const qsizetype tagbreite = 5;  // "#kla#" in front, "#kle#" at the end
  const QString innen = Aufgabentext.size() > 2 * tagbreite
                            ? Aufgabentext.mid(tagbreite, Aufgabentext.size() - 2 * tagbreite)
                            : QString();
  // The punctuation stands behind the closing tag of the solution: "#la#Ich gehe#le#." gives the
  // answer "Ich gehe" and the mark ".".
  return {innen.split(QStringLiteral("#kle##kla#")), Erste_Loesung(Loesungstext),
          Zwischen(Loesungstext, QStringLiteral("#le#")).trimmed()};
}

// --- Statement ---------------------------------------------------------------

QString Angabe_Vorbereiten(const QString& Angabentext) {
  QString angabe = Angabentext_Zerlegen(Angabentext).Angabe;
  // A stop that already has its blank gets a second one, which the next step takes away: "a. b"
  // becomes "a.  b" and then "a. b" again, while "a.b" becomes "a. b".
  angabe.replace(QLatin1Char('.'), QStringLiteral(". "));
  // One pass: three blanks in a row become two.
  angabe.replace(QStringLiteral("  "), QStringLiteral(" "));
  return angabe;
}

Textstuecke Angabe_Formatieren(const QString& Angabentext) {
  const QString angabe = Angabe_Vorbereiten(Angabentext);
  QString feld = angabe;
  // One set of flags per character of feld. The two must keep the same length, so every cut in
  // feld is repeated in marken.
  std::vector<std::uint8_t> marken(static_cast<std::size_t>(feld.size()), 0);
  // The fallback for markup that cannot be read: the whole statement as one normal piece, tags
  // included.
  const auto unformatiert = [&angabe] {
    Textstuecke stuecke;
    Anhaengen(stuecke, angabe, Textstil::Normal);
    return stuecke;
  };
  // Each round takes out the first pair of the marker behind the first "#".
  for (qsizetype raute = feld.indexOf(Raute); raute >= 0; raute = feld.indexOf(Raute)) {
    if (raute + 1 >= feld.size()) return unformatiert();
    const QChar marker = feld[raute + 1];
    const qsizetype auf = feld.indexOf(Raute + marker + QStringLiteral("a#"));
    const qsizetype zu = feld.indexOf(Raute + marker + QStringLiteral("e#"));
    // Also catches a missing closing tag, since -1 is less than auf + 4, as well as one that comes
    // before the opening tag.
    if (auf < 0 || zu < auf + 4) return unformatiert();
    for (qsizetype i = auf + 4; i < zu; ++i) marken[static_cast<std::size_t>(i)] |= Angabemarke_Fuer(marker);
    // The rear tag goes first, because removing the front one would shift zu. In "#ua#ab#ue#" auf
    // is 0 and zu is 6; characters 4 and 5 are marked, and "ab" is left with both flags. Each
    // round shortens feld by eight characters, so the loop ends.
    feld.remove(zu, 4);
    marken.erase(marken.begin() + zu, marken.begin() + zu + 4);
    feld.remove(auf, 4);
    marken.erase(marken.begin() + auf, marken.begin() + auf + 4);
  }
  Textstuecke stuecke;
  // Goes character by character because spans may overlap; Anhaengen joins neighbours of the same
  // style again.
  for (qsizetype i = 0; i < feld.size(); ++i)
    Anhaengen(stuecke, feld.sliced(i, 1), Angabestil(marken[static_cast<std::size_t>(i)]));
  return stuecke;
}

// --- Task text ---------------------------------------------------------------

Textstuecke Aufgabentext_Formatieren(const QString& Text) {
  static const std::array<QString, 8> tags = {QStringLiteral("#ia#"), QStringLiteral("#ie#"), QStringLiteral("#ua#"),
                                              QStringLiteral("#ue#"), QStringLiteral("#ba#"), QStringLiteral("#be#"),
                                              QStringLiteral("#pa#"), QStringLiteral("#pe#")};
  const auto hat_tag = [](const QString& text) {
    for (const QString& tag : tags)
      if (text.contains(tag)) return true;
    return false;
  };
  Textstuecke labels;
  QString rest = Text;
  while (hat_tag(rest)) {
    // Plain text in front becomes a piece of its own, so that the split below starts at a tag. A
    // "#" is sure to be found, since the loop runs only while a tag is left.
    if (!rest.startsWith(Raute)) {
      const qsizetype raute = rest.indexOf(Raute);
      labels.push_back({rest.left(raute), Textstil::Normal});
      rest = rest.mid(raute);
      continue;
    }
    // rest = "#" name "#" content "#" name2 "#" remainder
    const QStringList teile = rest.split(Raute);
    // Splitting "#ua#Hund#ue# bellt" gives an empty part, "ua", "Hund", "ue" and " bellt", hence
    // at least five parts. The order of the tests matters: only after teile[3] is known to be a
    // tag name may front() be called on it.
    const bool lesbar = teile.size() >= 5 &&
                        (teile[1] == QLatin1String("ia") || teile[1] == QLatin1String("ua") ||
                         teile[1] == QLatin1String("ba") || teile[1] == QLatin1String("pa")) &&
                        std::find(tags.begin(), tags.end(), Raute + teile[3] + Raute) != tags.end() &&
                        teile[3].front() == teile[1].front();
    if (!lesbar) {
      Log(QStringLiteral("Parsingfehler: ") + Text);
      rest = Text;
      break;
    }
    labels.push_back({teile[2], teile[1] == QLatin1String("ia") ? Textstil::Kursiv : Textstil::Unterstrichen});
    // Four "#" and the three parts between them: for "#ua#Hund#ue# bellt" that is 2 + 4 + 2 + 4 =
    // 12, and " bellt" remains.
    const qsizetype vor_rest = teile[1].size() + teile[2].size() + teile[3].size() + 4;
    rest = rest.mid(vor_rest);
  }
  // Added even when it is empty, so the result has at least one piece.
  labels.push_back({rest, Textstil::Normal});
  return labels;
}

// --- Example text ---------------------------------------------------------------

Textstuecke Beispieltext_Formatieren(const QString& Text, bool HilfstextUnterdruecken) {
  QString text = Text;
  if (!HilfstextUnterdruecken) {
    // Here the hints stay visible and only their tags turn into blanks.
    text.replace(QStringLiteral("#ha#"), QStringLiteral(" ")).replace(QStringLiteral("#he#"), QStringLiteral(" "));
  } else if (!Hilfstexte_Ausschneiden(text)) {
    Konsole(QStringLiteral("Fehler bei der Unterdrückung der Hilfstexte, rohe Formatierung wird angezeigt"));
    text = Text;
  }
  Textstuecke stuecke;
  const QString blank = QStringLiteral(" ");
  // The content between the first two "#", the part behind `ende` next.
  const auto spanne = [&](Textstil stil, const QString& ende) {
    // On entry text starts with the tag name, its leading "#" already gone. From "la#geht#le#
    // heim" section 1 is "geht", and " heim" remains. If the closing tag is missing, the rest is
    // dropped and the loop ends.
    Anhaengen(stuecke, text.section(Raute, 1, 1).trimmed(), stil);
    Anhaengen(stuecke, blank, Textstil::Normal);
    const qsizetype stelle = text.indexOf(ende);
    text = stelle < 0 ? QString() : text.mid(stelle + ende.size());
  };
  while (!text.isEmpty()) {
    // Each round looks at the part before the next "#", which is either plain text or a tag name.
    // "Er #i# heim" gives "Er", then "i", which becomes the gap, then "heim". A "#" at the very
    // front gives an empty part that adds nothing.
    const qsizetype raute = text.indexOf(Raute);
    const QString kopf = raute < 0 ? text : text.left(raute);
    if (kopf == QLatin1String("i") || kopf == QLatin1String("i2")) {
      Anhaengen(stuecke, Luecke, Textstil::Luecke);
      Anhaengen(stuecke, blank, Textstil::Normal);
      text = raute < 0 ? QString() : text.mid(raute + 1);
    } else if (kopf == QLatin1String("la")) {
      spanne(Textstil::Betont, QStringLiteral("#le#"));
    } else if (kopf == QLatin1String("la2")) {
      spanne(Textstil::Betont, QStringLiteral("#le2#"));
    } else if (kopf == QLatin1String("ua")) {
      spanne(Textstil::Unterstrichen, QStringLiteral("#ue#"));
    } else if (kopf == QLatin1String("ba")) {
      spanne(Textstil::Unterstrichen, QStringLiteral("#be#"));
    } else if (kopf == QLatin1String("ia")) {
      spanne(Textstil::Kursiv, QStringLiteral("#ie#"));
    } else {
      // Plain text is trimmed and gets one blank behind it, so words on both sides of a tag never
      // run together; parts of blanks alone are skipped.
      if (!kopf.trimmed().isEmpty()) {
        Anhaengen(stuecke, kopf.trimmed(), Textstil::Normal);
        Anhaengen(stuecke, blank, Textstil::Normal);
      }
      text = raute < 0 ? QString() : text.mid(raute + 1);
    }
  }
  return stuecke;
}

QString Text_reinigen(const QString& Text) {
  QString text = Text;
  // Four characters is the length of a tag such as "#ua#", so "#ua#Hund#ue#" becomes "Hund". Near
  // the end of the text remove() takes only what is there, and every round removes at least the
  // "#" it found, so the loop ends.
  for (qsizetype raute = text.indexOf(Raute); raute >= 0; raute = text.indexOf(Raute)) text.remove(raute, 4);
  return text;
}
