// libFuzzer target: a WebDAV listing ends on any answer without a crash, a
// hang or a sanitizer report, and whatever it lets through is a plain file
// name of the folder, each once.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "klasse/kern/Freigabeliste.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const QByteArray antwort(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
  const Freigabeliste liste = Mehrfachstatus_Lesen(antwort, QStringLiteral("/dav/Klasse 7b/"));
  Pruefen(liste.Fehler.isEmpty() || (liste.Dateien.empty() && liste.Probleme.empty()));
  QSet<QString> namen;
  for (const Freigabedatei& datei : liste.Dateien) {
    Pruefen(Einfacher_Dateiname(datei.Name));
    Pruefen(!datei.Name.contains(QLatin1Char('/')) && datei.Name != QLatin1String(".."));
    Pruefen(!namen.contains(datei.Name));
    Pruefen(!datei.Groesse || *datei.Groesse >= 0);
    namen.insert(datei.Name);
  }
  return 0;
}
