/*
 * Cuts tagged task and solution texts into the parts the vocabulary screens need. Small helpers
 * take the text before a tag, behind it or inside a block, and the readers combine them. The
 * syllable and fill-in readers give nullopt when required tags are absent; the others return what
 * they find, so a malformed text shows up there as empty parts.
 */
#include "exercises/vocabulary/kern/Vokabel_Lesen.h"

namespace {

const QString ba = QStringLiteral("#ba#"), be = QStringLiteral("#be#"), la = QStringLiteral("#la#"),
              le = QStringLiteral("#le#"), zoa = QStringLiteral("#zoa#"), zoe = QStringLiteral("#zoe#"),
              zo_ba = QStringLiteral("#zo-ba#"), zo_be = QStringLiteral("#zo-be#"), zo_oa = QStringLiteral("#zo-oa#"),
              zo_oe = QStringLiteral("#zo-oe#"), kl_ba = QStringLiteral("#kl-ba#"), kl_be = QStringLiteral("#kl-be#"),
              kla = QStringLiteral("#kla#"), kle = QStringLiteral("#kle#"), i_tag = QStringLiteral("#i#");

QString Hilfstext_Aufloesen(QString text) {
  return text.replace(QStringLiteral("#ha#"), QStringLiteral(" ")).remove(QStringLiteral("#he#"));
}

// The text before the first tag; all of it without the tag.
QString Vor(const QString& text, const QString& tag) {
  const qsizetype stelle = text.indexOf(tag);
  return stelle < 0 ? text : text.left(stelle);
}

// The text behind the first tag up to the next one (or the end); empty without the tag.
QString Nach(const QString& text, const QString& tag) {
  const qsizetype stelle = text.indexOf(tag);
  if (stelle < 0) return {};
  return Vor(text.mid(stelle + tag.size()), tag);
}

// "#la#" word "#le#": the part before the first "#le#", "#la#" removed, trimmed.
QString Wort(const QString& Loesungstext) { return Vor(Loesungstext, le).remove(la).trimmed(); }

// The trimmed text between the first "#zoa#" and the next "#zoe#". Empty without "#zoa#"; without
// "#zoe#" it runs to the end.
QString Block(const QString& text) {
  const qsizetype stelle = text.indexOf(zoa);
  if (stelle < 0) return {};
  return Vor(text.mid(stelle + zoa.size()), zoe).trimmed();
}

}  // namespace

Ansehuebung_Teile Ansehuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  QString pfad = Hilfstext_Aufloesen(Aufgabentext);
  pfad.remove(i_tag).remove(ba).remove(be);
  return {pfad, Wort(Loesungstext)};
}

Hoeruebung_Teile Hoeruebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  const QString block = Block(Hilfstext_Aufloesen(Aufgabentext));
  Hoeruebung_Teile teile;
  teile.Soundverweis = Vor(block, zo_be).remove(zo_ba);
  QStringList stuecke = QString(block).remove(zo_oe).split(zo_oa);
  // The piece before the first "#zo-oa#" is the sound reference, not a word. Splitting an empty
  // block still gives one empty piece, so there is something to remove.
  stuecke.removeFirst();
  teile.Bildwoerter = stuecke;
  teile.Loesung = Wort(Loesungstext);
  return teile;
}

QString Hoeruebung_Bildordner(const QString& Soundverweis) {
  // Just the first folder counts: "set1.sound/17.mp3" gives "set1.bilder".
  return Vor(Soundverweis, QStringLiteral("/")).replace(QStringLiteral("sound"), QStringLiteral("bilder"));
}

std::optional<QString> Hoeruebung_Bild_Finden(const QStringList& listing, const QString& wort) {
  // Both delimiters are needed: "_Hund." finds "3_Hund.png" but not "4_Hunde.png".
  const QString muster = QLatin1Char('_') + wort + QLatin1Char('.');
  for (const QString& name : listing)
    if (name.contains(muster)) return name;
  return std::nullopt;
}

Vokabelzuordnung_Teile Vokabelzuordnung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  const QString text = Hilfstext_Aufloesen(Aufgabentext);
  Vokabelzuordnung_Teile teile;
  Zuordnungsuebung_Teile& aufgabe = teile.Aufgabe;
  aufgabe.Text_Vor = Vor(text, zoa).trimmed() + QLatin1Char(' ');
  const QString block = Block(text);
  teile.Bildpfad = Vor(block, zo_be).remove(zo_ba);
  aufgabe.Zuordnungen << QString();
  // Without "#zo-be#" the rest is empty and the list keeps just its empty entry.
  QString rest = Nach(block, zo_be);
  // Each round takes one option off the front, so the rest shrinks until it is empty.
  // "#zo-oa#der#zo-oe##zo-oa#die#zo-oe#" adds "der", then "die". An option without its closing tag
  // takes all that is left and ends the loop.
  while (!rest.isEmpty()) {
    const qsizetype auf = rest.indexOf(zo_oa);
    if (auf < 0) break;  // text without an option: nothing more to offer
    rest = rest.mid(auf + zo_oa.size()).trimmed();
    aufgabe.Zuordnungen << Vor(rest, zo_oe);
    const qsizetype zu = rest.indexOf(zo_oe);
    rest = zu < 0 ? QString() : rest.mid(zu + zo_oe.size()).trimmed();
  }
  if (text.contains(zoe)) aufgabe.Text_Nach = QLatin1Char(' ') + Nach(text, zoe).trimmed();
  aufgabe.Loesung = Wort(Loesungstext);
  return teile;
}

std::optional<Silbenuebung_Teile> Silbenuebung_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  if (!Aufgabentext.contains(kl_be) || !Loesungstext.contains(le)) return std::nullopt;
  const QString silben = Nach(Aufgabentext, kl_be);
  // The length test matters because the two tags can share a "#": "#kla#kle#" starts and ends
  // correctly but has 9 characters, not the 10 of two whole tags, and the length computed below
  // would be -1.
  if (silben.size() < kla.size() + kle.size() || !silben.startsWith(kla) || !silben.endsWith(kle)) return std::nullopt;
  Silbenuebung_Teile teile;
  teile.Bildpfad = Vor(Aufgabentext, kl_be).remove(kl_ba);
  // Strips the outer tags and splits where one pair meets the next: "#kla#Hun#kle##kla#de#kle#"
  // becomes "Hun#kle##kla#de", then "Hun" and "de". The pairs must adjoin directly to be split.
  teile.Silben = silben.mid(kla.size(), silben.size() - kla.size() - kle.size()).split(kle + kla);
  teile.Loesung = Wort(Loesungstext);
  teile.Satzzeichen = Nach(Loesungstext, le).trimmed();
  return teile;
}

QString Silbe_Beschriften(const QString& silbe) { return QString(silbe).replace(QLatin1Char(' '), QLatin1Char('_')); }

int Silben_Laenge(const QStringList& Silben) {
  int laenge = 0;
  // "Hun" and "de" give (3 + 2) + (2 + 2) = 9.
  for (const QString& silbe : Silben) laenge += static_cast<int>(silbe.size()) + 2;
  return laenge;
}

bool Silbenuebung_Pruefen(const QString& Loesung, const QString& antwort) {
  return Loesung.toLower().trimmed() == antwort.toLower().trimmed();
}

std::optional<Vokabeleinsetz_Teile> Vokabeleinsetz_Lesen(const QString& Aufgabentext, const QString& Loesungstext) {
  const QString text = Hilfstext_Aufloesen(Aufgabentext).remove(la);
  if (!text.contains(be) || !Loesungstext.contains(le)) return std::nullopt;
  const QString vorne = Vor(text, i_tag);
  if (!vorne.contains(be)) return std::nullopt;  // "#be#" only behind the gap
  // "#ba#a.bilder/1_Hund.png#be#Der #i# bellt." gives the path, "Der " and " bellt."; the blanks
  // around the gap are kept. Without "#i#" the whole rest stands before the gap.
  Vokabeleinsetz_Teile teile;
  teile.Bildpfad = Vor(vorne, be).remove(ba);
  teile.Aufgabe.Text_Vor = Nach(vorne, be);
  teile.Aufgabe.Text_Nach = Nach(text, i_tag);
  teile.Aufgabe.Loesung = Wort(Loesungstext).split(QLatin1Char('|'));
  return teile;
}
