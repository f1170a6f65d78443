/*
 * Ties the code of a sheet kind to the way its statement is shown and to a factory for its runner.
 * Registration walks the store's kinds, looks each code up in the table here and enters the
 * factory under the kind's name; the shared screen uses the same lookup for the form. A kind
 * without a row is passed over silently.
 */
#include "exercises/bildschirme/Grammatikrunner.h"

#include <array>

#include "exercises/bildschirme/Einsetzuebung_Runner.h"
#include "exercises/bildschirme/Klickuebung_Runner.h"
#include "exercises/bildschirme/MultipleChoice_Runner.h"
#include "exercises/bildschirme/Zuordnungsuebung_Runner.h"
#include "exercises/vocabulary/bildschirme/Ansehuebung_Runner.h"
#include "exercises/vocabulary/bildschirme/Hoeruebung_Runner.h"
#include "exercises/vocabulary/bildschirme/Silbenuebung_Runner.h"
#include "exercises/vocabulary/bildschirme/Vokabeleinsetz_Runner.h"
#include "exercises/vocabulary/bildschirme/Vokabelzuordnung_Runner.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "store/Aufgabenblattarten.h"

namespace {

// Gives the table one plain function per runner class. Each call makes a new runner that the
// caller owns, so its members start afresh.
template <typename Runner>
std::unique_ptr<Aufgabenrunner> Erzeugen() {
  return std::make_unique<Runner>();
}

// The size is written out, so a new row needs a higher count as well. The codes have to match
// those in the store's table.
const std::array<Runnerart, 10> Runnerarten{{
    {"E", Angabeform::Rollend, Erzeugen<Einsetzuebung_Runner>},
    {"Z", Angabeform::Fest, Erzeugen<Zuordnungsuebung_Runner>},
    {"M", Angabeform::Fest, Erzeugen<MultipleChoice_Runner>},
    {"K", Angabeform::Fest, Erzeugen<Klickuebung_Runner>},
    {"VA", Angabeform::Ohne, Erzeugen<Ansehuebung_Runner>},
    {"VH", Angabeform::Ohne, Erzeugen<Hoeruebung_Runner>},
    {"VZ", Angabeform::Zweizeilig, Erzeugen<Vokabel_Zuordnungsuebung_Runner>},
    {"VG", Angabeform::Zweizeilig, Erzeugen<Vokabel_Artikeluebung_Runner>},
    {"VS", Angabeform::Ohne, Erzeugen<Silbenuebung_Runner>},
    {"VE", Angabeform::Zweizeilig, Erzeugen<Vokabeleinsetz_Runner>},
}};

}  // namespace

// The comparison is exact, including upper and lower case. The pointer leads into the constant
// table, so it can be kept and must not be deleted.
const Runnerart* Runnerart_Suchen(const QString& code) {
  for (const Runnerart& art : Runnerarten)
    if (code == QLatin1String(art.code)) return &art;
  return nullptr;
}

void Grammatikrunner_Registrieren(Aufgabenblatt_Lauf& lauf) {
  for (const Aufgabenblattart& art : Aufgabenblattarten)
    if (const Runnerart* runner = Runnerart_Suchen(QString::fromLatin1(art.code)))
      lauf.Runner_Registrieren(QString::fromUtf8(art.name), runner->fabrik);
}
