#include "diary/Tagebuch_CSV.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

bool Braucht_Anfuehrungszeichen(const QString& feld) {
  for (const QChar z : feld)
    if (z == u',' || z == u'"' || z == u'\r' || z == u'\n') return true;
  return false;
}

// Bytes of the UTF-8 sequence that starts with this byte.
int Sequenzlaenge(unsigned char erstes) {
  if (erstes < 0x80) return 1;
  if ((erstes & 0xE0) == 0xC0) return 2;
  if ((erstes & 0xF0) == 0xE0) return 3;
  if ((erstes & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

QString CSV_Zeile(const QStringList& felder) {
  QString zeile;
  for (qsizetype i = 0; i < felder.size(); ++i) {
    if (i > 0) zeile += QLatin1Char(',');
    const QString& feld = felder[i];
    if (Braucht_Anfuehrungszeichen(feld))
      zeile += QLatin1Char('"') + QString(feld).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    else
      zeile += feld;
  }
  return zeile + QStringLiteral("\r\n");
}

QByteArray Windows_1252(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray ergebnis(utf8.size(), Qt::Uninitialized);  // never more bytes than UTF-8 has
  iconv_t wandler = iconv_open("WINDOWS-1252", "UTF-8");
  if (wandler == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter only ASCII is certain.
    ergebnis.clear();
    for (const char32_t c : text.toUcs4()) ergebnis += c < 0x80 ? static_cast<char>(c) : '?';
    return ergebnis;
  }
  char* ein = const_cast<char*>(utf8.constData());
  size_t ein_rest = static_cast<size_t>(utf8.size());
  char* aus = ergebnis.data();
  size_t aus_rest = static_cast<size_t>(ergebnis.size());
  while (ein_rest > 0) {
    if (iconv(wandler, &ein, &ein_rest, &aus, &aus_rest) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // A character the code page does not hold: "?" in its place.
    const size_t laenge = std::min<size_t>(static_cast<size_t>(Sequenzlaenge(static_cast<unsigned char>(*ein))), ein_rest);
    *aus++ = '?';
    --aus_rest;
    ein += laenge;
    ein_rest -= laenge;
  }
  iconv_close(wandler);
  ergebnis.truncate(aus - ergebnis.data());
  return ergebnis;
}

QByteArray CSV_Datei(const std::vector<QStringList>& zeilen) {
  QString text;
  for (const QStringList& zeile : zeilen) text += CSV_Zeile(zeile);
  return Windows_1252(text);
}
