/*
 * Turns rows of fields into Windows-1252 CSV bytes and such bytes back into rows. On the way out a
 * Csv_Datei appends to one growing buffer: a field first gets its comma if it needs one, then its
 * quotes and its encoded text, and the caller ends the row. On the way in a Csv_Leser moves one
 * pointer through the bytes and returns fields that merely point into them; decoding waits until a
 * field's text is asked for. The reader checks the bytes first, and the decoding relies on that.
 */
#include "diary/kern/Tagebuch_CSV.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// Bytes of the UTF-8 sequence that starts with this byte.
size_t Sequenzlaenge(unsigned char erstes) {
  // The euro sign is E2 82 AC in UTF-8: 0xE2 & 0xF0 is 0xE0, so its length is 3.
  if ((erstes & 0xE0) == 0xC0) return 2;
  if ((erstes & 0xF0) == 0xE0) return 3;
  if ((erstes & 0xF8) == 0xF0) return 4;
  // ASCII, and also a stray continuation byte, counts as one, so a caller skipping by this length
  // always moves forward.
  return 1;
}

// iconv_open reports failure as -1, not as a null pointer, so every test of the converter compares
// with this value.
const iconv_t Kein_Wandler = reinterpret_cast<iconv_t>(-1);

// Appends the characters below 0x80 as they are: most fields are numbers and dates.
void Ascii_Anhaengen(QByteArray& ziel, QStringView text) {
  // Needs a text that passed Ist_Ascii, since the cast below keeps just one byte of each
  // character.
  const qsizetype anfang = ziel.size();
  ziel.resize(anfang + text.size());
  char* aus = ziel.data() + anfang;
  for (const QChar z : text) *aus++ = static_cast<char>(z.unicode());
}

bool Ist_Ascii(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar z) { return z.unicode() < 0x80; });
}

}  // namespace

// iconv_open takes the target encoding first and the source second.
Csv_Datei::Csv_Datei() : iconv_(iconv_open("WINDOWS-1252", "UTF-8")) {}

Csv_Datei::~Csv_Datei() {
  if (iconv_ != Kein_Wandler) iconv_close(static_cast<iconv_t>(iconv_));
}

void Csv_Datei::Kodiert_Anhaengen(QStringView text) {
  if (Ist_Ascii(text)) {
    Ascii_Anhaengen(datei_, text);
    return;
  }
  if (iconv_ == Kein_Wandler) {  // without the converter only ASCII is certain
    // Going by code point makes a character stored as a surrogate pair one "?" instead of two.
    for (const char32_t c : text.toUcs4()) datei_ += c < 0x80 ? static_cast<char>(c) : '?';
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  const qsizetype anfang = datei_.size();
  datei_.resize(anfang + utf8.size());  // never more bytes than UTF-8 has
  // iconv wants a non-const input pointer but does not write through it.
  char* ein = const_cast<char*>(utf8.constData());
  size_t ein_rest = static_cast<size_t>(utf8.size());
  char* aus = datei_.data() + anfang;
  size_t aus_rest = static_cast<size_t>(utf8.size());
  // iconv moves both pointers and both remainders as it converts, and on a fault leaves ein at the
  // offending sequence. So the loop can put "?" there, skip the sequence and go on. With "a→b",
  // five bytes of UTF-8, the arrow's three bytes become one "?".
  while (ein_rest > 0) {
    if (iconv(static_cast<iconv_t>(iconv_), &ein, &ein_rest, &aus, &aus_rest) != static_cast<size_t>(-1)) break;
    // EILSEQ is a sequence that cannot be converted, EINVAL one cut off at the end of the input.
    // Any other error ends the loop, as skipping a character would not cure it.
    if (errno != EILSEQ && errno != EINVAL) break;
    // A character the code page does not hold: "?" in its place.
    const size_t laenge = std::min(Sequenzlaenge(static_cast<unsigned char>(*ein)), ein_rest);
    *aus++ = '?';
    --aus_rest;
    ein += laenge;
    ein_rest -= laenge;
  }
  // Cuts off what the worst-case resize left over: for "a→b" three of the five bytes stay.
  datei_.truncate(aus - datei_.constData());
}

// The comma goes before a field, never after one, so a row has none at its end. An empty first
// field clears the flag too: two empty fields give ",".
void Csv_Datei::Trennen() {
  if (!zeilenanfang_) datei_ += ',';
  zeilenanfang_ = false;
}

void Csv_Datei::Feld(QStringView feld) {
  Trennen();
  // Decided on the text before encoding; the four characters are ASCII and keep their byte values
  // in Windows-1252.
  const bool quoten =
      std::any_of(feld.begin(), feld.end(), [](QChar z) { return z == u',' || z == u'"' || z == u'\r' || z == u'\n'; });
  if (!quoten) {
    Kodiert_Anhaengen(feld);
    return;
  }
  datei_ += '"';
  Kodiert_Anhaengen(feld.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")));
  datei_ += '"';
}

void Csv_Datei::Zahl(qint64 zahl) {
  Trennen();
  // The longest qint64, -9223372036854775808, has 20 characters. to_chars writes no terminating
  // null, hence the length from its end pointer.
  char puffer[24];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, zahl).ptr;
  datei_.append(puffer, ende - puffer);
}

void Csv_Datei::Felder(const QStringList& felder) {
  for (const QString& feld : felder) Feld(feld);
}

// A row ended without any field is a bare CR LF, which Csv_Leser returns as a row with one empty
// field.
void Csv_Datei::Zeilenende() {
  datei_ += "\r\n";
  zeilenanfang_ = true;
}

QByteArray CSV_Datei(const std::vector<QStringList>& zeilen) {
  Csv_Datei datei;
  for (const QStringList& zeile : zeilen) {
    datei.Felder(zeile);
    datei.Zeilenende();
  }
  return datei.Bytes();
}

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where the code page defines no character.
constexpr char16_t Cp1252_80_9F[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The range test comes first so that the index stays within the 32 entries.
bool Undefiniert(unsigned char b) { return b >= 0x80 && b <= 0x9F && Cp1252_80_9F[b - 0x80] == 0; }

}  // namespace

QString Csv_Feld::Text() const {
  QString text;
  const char* p = anfang;
  // Most fields are numbers and dates.
  while (p < ende && static_cast<unsigned char>(*p) < 0x80 && *p != '"') ++p;
  // A byte gives at most one QChar, so the byte count is enough room.
  text.reserve(ende - anfang);
  text += QLatin1StringView(anfang, p);
  for (; p < ende; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    // b was read before this step, so a doubled quote adds one quote to the text.
    if (b == '"') ++p;  // the reader let only doubled quotes through
    if (b >= 0x80 && b <= 0x9F)
      text += QChar(Cp1252_80_9F[b - 0x80]);
    else
      text += QChar(b);  // the rest of the code page is Latin-1
  }
  return text;
}

bool Csv_Leser::Zeile(std::vector<Csv_Feld>& felder) {
  felder.clear();
  // The end of the bytes and an earlier fault both give false; after a fault, further calls stay
  // false and the first reason is kept.
  if (p_ == ende_ || fehler_) return false;
  const auto fehler = [&](const char* grund) {
    // nummer_ counts finished rows, so the row being read is the next one, counted from 1.
    fehler_ = QStringLiteral("Zeile %1: %2").arg(nummer_ + 1).arg(QString::fromUtf8(grund));
    felder.clear();
    return false;
  };
  // One pass per field. p_ is before ende_ at the top of each: checked on entry, and again after
  // each comma.
  for (;;) {
    Csv_Feld feld;
    if (*p_ == '"') {
      feld.anfang = ++p_;
      for (;; ++p_) {
        if (p_ == ende_) return fehler("Ein Anführungszeichen wird nicht geschlossen.");
        if (*p_ == '"') {
          // In "a""b" the second quote is followed by a third, so both are content and the field
          // spans a""b; the last quote has no such neighbour and closes the field. Commas and line
          // breaks in here are content as well.
          if (p_ + 1 < ende_ && p_[1] == '"') {
            ++p_;
            feld.gequotet = true;
            continue;
          }
          break;
        }
        if (Undefiniert(static_cast<unsigned char>(*p_))) return fehler("Ein Byte ist kein Zeichen von Windows-1252.");
      }
      feld.ende = p_++;
      felder.push_back(feld);
      // Reaching the end of the bytes passes here, because the check after this branch refuses it
      // with its own message.
      if (p_ != ende_ && *p_ != ',' && *p_ != '\r' && *p_ != '\n')
        return fehler("Nach einem schließenden Anführungszeichen folgt weder Komma noch Zeilenende.");
    } else {
      feld.anfang = p_;
      for (; p_ < ende_ && *p_ != ',' && *p_ != '\r' && *p_ != '\n'; ++p_) {
        if (*p_ == '"') return fehler("Ein Anführungszeichen steht in einem Feld ohne Anführungszeichen.");
        if (Undefiniert(static_cast<unsigned char>(*p_))) return fehler("Ein Byte ist kein Zeichen von Windows-1252.");
      }
      feld.ende = p_;
      felder.push_back(feld);
    }
    if (p_ == ende_) return fehler("Die letzte Zeile endet nicht mit CR LF.");
    if (*p_ == ',') {
      // A comma right before the end opens an empty last field without its CR LF.
      if (++p_ == ende_) return fehler("Die letzte Zeile endet nicht mit CR LF.");
      continue;
    }
    if (*p_ == '\r' && p_ + 1 < ende_ && p_[1] == '\n') {
      // Steps past the whole line end, so the next call starts at a new row or finds the end and
      // returns false without a fault.
      p_ += 2;
      ++nummer_;
      return true;
    }
    return fehler("Ein Zeilenumbruch ist nicht CR LF.");
  }
}

Csv_Gelesen CSV_Lesen(const QByteArray& bytes) {
  Csv_Gelesen gelesen;
  Csv_Leser leser(bytes);
  std::vector<Csv_Feld> felder;
  while (leser.Zeile(felder)) {
    QStringList zeile;
    zeile.reserve(static_cast<qsizetype>(felder.size()));
    for (const Csv_Feld& feld : felder) zeile.push_back(feld.Text());
    gelesen.Zeilen.push_back(std::move(zeile));
  }
  // One faulty row discards the rows read before it, so a caller never gets part of a file.
  if (leser.Fehler()) {
    gelesen.Zeilen.clear();
    gelesen.Fehler = leser.Fehler();
  }
  return gelesen;
}
