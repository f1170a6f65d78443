#pragma once
#include <QString>

// A message for the pupil as a value: the store hands these to its caller,
// which shows them through the dialogs.
enum class Meldungsart { Information, Warnung, Fehler };

struct Meldung {
  Meldungsart Art = Meldungsart::Fehler;
  QString Titel;
  QString Text;
  bool operator==(const Meldung&) const = default;
};
