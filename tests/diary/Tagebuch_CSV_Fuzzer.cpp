// libFuzzer target: the diary's CSV reader ends on any bytes without a
// crash, a hang or a sanitizer report; a refusal names its row and keeps no
// rows; the row-by-row reader agrees with the whole-file one; and what it
// accepts is what the writer writes: written back and read again, the same
// rows, in no more bytes, and the very same bytes where no quote stood.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "diary/kern/Tagebuch_CSV.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
  const Csv_Gelesen gelesen = CSV_Lesen(bytes);

  Csv_Leser leser(bytes);
  std::vector<Csv_Feld> felder;
  std::vector<QStringList> zeilen;
  while (leser.Zeile(felder)) {
    Pruefen(!felder.empty());
    QStringList zeile;
    for (const Csv_Feld& feld : felder) {
      Pruefen(feld.anfang >= bytes.constData() && feld.anfang <= feld.ende &&
              feld.ende <= bytes.constData() + bytes.size());
      zeile << feld.Text();
    }
    zeilen.push_back(zeile);
    Pruefen(leser.Nummer() == static_cast<qsizetype>(zeilen.size()));
  }
  Pruefen(leser.Fehler() == gelesen.Fehler);

  if (!gelesen) {
    Pruefen(gelesen.Zeilen.empty());
    Pruefen(gelesen.Fehler->startsWith(QStringLiteral("Zeile %1: ").arg(zeilen.size() + 1)));
    return 0;
  }
  Pruefen(zeilen == gelesen.Zeilen);
  Pruefen(bytes.isEmpty() == gelesen.Zeilen.empty());

  const QByteArray geschrieben = CSV_Datei(gelesen.Zeilen);
  const Csv_Gelesen wieder = CSV_Lesen(geschrieben);
  Pruefen(static_cast<bool>(wieder));
  Pruefen(wieder.Zeilen == gelesen.Zeilen);
  // Only needless quotes can go; without any quote the writer wrote exactly these bytes.
  Pruefen(geschrieben.size() <= bytes.size());
  if (!bytes.contains('"')) Pruefen(geschrieben == bytes);
  return 0;
}
