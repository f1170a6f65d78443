#include "diary/Tagebuch_CSV.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// Bytes of the UTF-8 sequence that starts with this byte.
size_t Sequenzlaenge(unsigned char erstes) {
  if ((erstes & 0xE0) == 0xC0) return 2;
  if ((erstes & 0xF0) == 0xE0) return 3;
  if ((erstes & 0xF8) == 0xF0) return 4;
  return 1;
}

// One iconv converter for all the fields of a file: opening one costs more
// than converting a title.
class Wandler {
public:
  Wandler() : iconv_(iconv_open("WINDOWS-1252", "UTF-8")) {}
  ~Wandler() {
    if (offen()) iconv_close(iconv_);
  }
  Wandler(const Wandler&) = delete;
  Wandler& operator=(const Wandler&) = delete;

  void Anhaengen(QByteArray& ziel, const QString& text) {
    if (!offen()) {  // without the converter only ASCII is certain
      for (const char32_t c : text.toUcs4()) ziel += c < 0x80 ? static_cast<char>(c) : '?';
      return;
    }
    const QByteArray utf8 = text.toUtf8();
    const qsizetype anfang = ziel.size();
    ziel.resize(anfang + utf8.size());  // never more bytes than UTF-8 has
    char* ein = const_cast<char*>(utf8.constData());
    size_t ein_rest = static_cast<size_t>(utf8.size());
    char* aus = ziel.data() + anfang;
    size_t aus_rest = static_cast<size_t>(utf8.size());
    while (ein_rest > 0) {
      if (iconv(iconv_, &ein, &ein_rest, &aus, &aus_rest) != static_cast<size_t>(-1)) break;
      if (errno != EILSEQ && errno != EINVAL) break;
      // A character the code page does not hold: "?" in its place.
      const size_t laenge = std::min(Sequenzlaenge(static_cast<unsigned char>(*ein)), ein_rest);
      *aus++ = '?';
      --aus_rest;
      ein += laenge;
      ein_rest -= laenge;
    }
    ziel.truncate(aus - ziel.constData());
  }

private:
  bool offen() const { return iconv_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t iconv_;
};

void Feld_Anhaengen(QByteArray& ziel, const QString& feld, Wandler& wandler) {
  bool ascii = true, quoten = false;
  for (const QChar z : feld) {
    if (z.unicode() >= 0x80) ascii = false;
    if (z == u',' || z == u'"' || z == u'\r' || z == u'\n') quoten = true;
  }
  const QString form =
      quoten ? QLatin1Char('"') + QString(feld).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')
             : feld;
  // Most fields are numbers and dates: byte for byte.
  if (ascii) {
    for (const QChar z : form) ziel += static_cast<char>(z.unicode());
  } else {
    wandler.Anhaengen(ziel, form);
  }
}

}  // namespace

QByteArray Windows_1252(const QString& text) {
  Wandler wandler;
  QByteArray ergebnis;
  wandler.Anhaengen(ergebnis, text);
  return ergebnis;
}

QByteArray CSV_Datei(const std::vector<QStringList>& zeilen) {
  Wandler wandler;
  QByteArray datei;
  for (const QStringList& zeile : zeilen) {
    for (qsizetype i = 0; i < zeile.size(); ++i) {
      if (i > 0) datei += ',';
      Feld_Anhaengen(datei, zeile[i], wandler);
    }
    datei += "\r\n";
  }
  return datei;
}
