/*
 * Moves tasks between the boxes after an answer or for a whole sheet. Kastenwechsel works out the
 * change without touching the store; the other two functions read the old state, ask it for the
 * change and write the result. A store failure goes back to the caller.
 */
#include "practice/kern/Kastenwechsel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Uhr.h"

// On a later day a right answer takes box 3 to 2; box 1 stays 1 but gets the new time. The
// promotion comes first, so the limit of one move a day does not hold it back.
std::optional<Kastenaenderung> Kastenwechsel(const Kastenstand& alt, Kastenanlass anlass, const QString& jetzt) {
  if (anlass == Kastenanlass::Schnellhochstufung) return Kastenaenderung{1, std::nullopt};
  const bool richtig = anlass == Kastenanlass::Richtig;
  if (alt.Zeitpunkt.isEmpty()) return Kastenaenderung{richtig ? 2 : 5, jetzt};
  if (alt.Zeitpunkt.left(10) == jetzt.left(10)) return std::nullopt;
  return Kastenaenderung{richtig ? std::max(1, alt.KK - 1) : 5, jetzt};
}

Ergebnis<void> KK_Updaten(Datenbank& db, qint64 Rowid_A, bool richtig) {
  const auto gelesen = db.Kastenstand_Lesen(Rowid_A);
  if (!gelesen) return gelesen.fehler();
  // No stored state for this task counts as success, and nothing is written.
  if (!*gelesen) return {};
  const auto neu = Kastenwechsel(**gelesen, richtig ? Kastenanlass::Richtig : Kastenanlass::Falsch, jetzt());
  if (!neu) return {};
  return db.Kaesten_Setzen({{Rowid_A, *neu}});
}

Ergebnis<bool> Schnellhochstufung_pruefen(Datenbank& db, qint64 Rowid_AB) {
  const auto zulaessig = db.Schnellhochstufung_Zulaessig(Rowid_AB);
  if (!zulaessig || !*zulaessig) return zulaessig;
  const auto staende = db.Kastenstaende_Blatt(Rowid_AB);
  if (!staende) return staende.fehler();
  const QString zeit = jetzt();
  std::vector<std::pair<qint64, Kastenaenderung>> aenderungen;
  for (const auto& [aufgabe, stand] : *staende)
    if (const auto neu = Kastenwechsel(stand, Kastenanlass::Schnellhochstufung, zeit))
      aenderungen.emplace_back(aufgabe, *neu);
  // The changes of the whole sheet go to the store in one call.
  if (const auto gesetzt = db.Kaesten_Setzen(aenderungen); !gesetzt) return gesetzt.fehler();
  return true;
}
