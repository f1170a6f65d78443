// libFuzzer target: every reader and formatter of the task markup must end
// on any text without a crash, a hang or a sanitizer report.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "exercises/kern/Aufgabenmarkup.h"

// The fuzzer is built without the log file; the parse errors go nowhere.
void Log(const QString&) {}

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const QString eingabe = QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
  // A line break splits task text and solution text, as a task's two columns.
  const qsizetype trenner = eingabe.indexOf(QLatin1Char('\n'));
  const QString text = trenner < 0 ? eingabe : eingabe.left(trenner);
  const QString loesung = trenner < 0 ? QString() : eingabe.mid(trenner + 1);

  const auto einsetz = Einsetzuebung_Lesen(text, loesung);
  Pruefen(!einsetz.Loesung.isEmpty());
  // Resolving hints and removing "#la#" may join or split a "#i2#".
  if (!text.contains(QStringLiteral("#ha#")) && !text.contains(QStringLiteral("#he#")) &&
      !text.contains(QStringLiteral("#la#")))
    Pruefen(einsetz.Zwei_Luecken() == text.contains(QStringLiteral("#i2#")));
  const auto zuordnung = Zuordnungsuebung_Lesen(text, loesung);
  Pruefen(!zuordnung.Zuordnungen.isEmpty() && zuordnung.Zuordnungen.front().isEmpty());
  const auto beispiel = Zuordnungsbeispiel_Lesen(eingabe);
  Pruefen(!beispiel.Zuordnungen.isEmpty());
  const auto mc = MultipleChoice_Lesen(text, loesung);
  Pruefen(!mc.Loesung.isEmpty());
  const auto klick = Klickuebung_Lesen(text, loesung);
  Pruefen(!klick.Zuordnungen.isEmpty());

  for (const Textstueck& s : Angabe_Formatieren(eingabe)) Pruefen(!s.Text.isEmpty());
  Pruefen(!Aufgabentext_Formatieren(eingabe).empty());
  for (bool unterdruecken : {false, true})
    for (const Textstueck& s : Beispieltext_Formatieren(eingabe, unterdruecken))
      Pruefen(s.Stil != Textstil::Luecke || s.Text == QStringLiteral(" _______ "));
  Pruefen(!Text_reinigen(Angabe_Vorbereiten(eingabe)).contains(QLatin1Char('#')));
  return 0;
}
