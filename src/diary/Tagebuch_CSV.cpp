/*
 * Builds a CSV file in memory as Windows-1252 bytes. Each field first passes Trennen, which looks
 * at the row-start flag, and is then appended to one growing buffer: numbers and pure ASCII text
 * directly, other text through the iconv converter that the object opens once. Zeilenende sets the
 * flag again, so a row must be ended before the next one starts. CSV_Datei runs this sequence for
 * a finished list of rows.
 */
#include "diary/Tagebuch_CSV.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// Bytes of the UTF-8 sequence that starts with this byte.
size_t Sequenzlaenge(unsigned char erstes) {
  // The high bits of the first byte give the length: 0xC3 & 0xE0 is 0xC0, so "ä" (C3 A4) counts 2.
  if ((erstes & 0xE0) == 0xC0) return 2;
  if ((erstes & 0xF0) == 0xE0) return 3;
  if ((erstes & 0xF8) == 0xF0) return 4;
  return 1;
}

const iconv_t Kein_Wandler = reinterpret_cast<iconv_t>(-1);

// Appends the characters below 0x80 as they are: most fields are numbers and dates.
void Ascii_Anhaengen(QByteArray& ziel, QStringView text) {
  const qsizetype anfang = ziel.size();
  ziel.resize(anfang + text.size());
  // Taken after resize(), which may move the buffer.
  char* aus = ziel.data() + anfang;
  for (const QChar z : text) *aus++ = static_cast<char>(z.unicode());
}

bool Ist_Ascii(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar z) { return z.unicode() < 0x80; });
}

}  // namespace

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
    // Goes by code points, so a character stored as a surrogate pair gives one "?" and not two.
    for (const char32_t c : text.toUcs4()) datei_ += c < 0x80 ? static_cast<char>(c) : '?';
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  const qsizetype anfang = datei_.size();
  datei_.resize(anfang + utf8.size());  // never more bytes than UTF-8 has
  char* ein = const_cast<char*>(utf8.constData());
  size_t ein_rest = static_cast<size_t>(utf8.size());
  char* aus = datei_.data() + anfang;
  size_t aus_rest = static_cast<size_t>(utf8.size());
  while (ein_rest > 0) {
    // iconv moves both pointers past what it has converted, so after an error ein stands on the
    // character that failed.
    if (iconv(static_cast<iconv_t>(iconv_), &ein, &ein_rest, &aus, &aus_rest) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // A character the code page does not hold: "?" in its place.
    const size_t laenge = std::min(Sequenzlaenge(static_cast<unsigned char>(*ein)), ein_rest);
    *aus++ = '?';
    --aus_rest;
    // Skips the whole sequence: a 3-byte character leaves one "?" and the loop goes on behind it.
    ein += laenge;
    ein_rest -= laenge;
  }
  // Cuts off the unused reserve: "ä" took 2 bytes of room and filled 1.
  datei_.truncate(aus - datei_.constData());
}

void Csv_Datei::Trennen() {
  if (!zeilenanfang_) datei_ += ',';
  zeilenanfang_ = false;
}

void Csv_Datei::Feld(QStringView feld) {
  Trennen();
  const bool quoten = std::any_of(feld.begin(), feld.end(), [](QChar z) {
    return z == u',' || z == u'"' || z == u'\r' || z == u'\n';
  });
  if (!quoten) {
    Kodiert_Anhaengen(feld);
    return;
  }
  datei_ += '"';
  // The field a"b ends up as "a""b" with its outer quotes.
  Kodiert_Anhaengen(feld.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")));
  datei_ += '"';
}

void Csv_Datei::Zahl(qint64 zahl) {
  Trennen();
  // The longest qint64 has 19 digits and a sign, so 24 characters suffice.
  char puffer[24];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, zahl).ptr;
  datei_.append(puffer, ende - puffer);
}

void Csv_Datei::Felder(const QStringList& felder) {
  for (const QString& feld : felder) Feld(feld);
}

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
  // Returned by value, because Bytes() refers to a member of the local object.
  return datei.Bytes();
}
