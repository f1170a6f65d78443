#pragma once
// The card box's rules: where a task moves, apart from the store that keeps
// the boxes. Box 1 means learnt, box 5 is the worst.
#include <QString>
#include <optional>

#include "store/Datenbank.h"

// What moves a task.
enum class Kastenanlass { Richtig, Falsch, Schnellhochstufung };

// The change of one task's box; none when it stays as it is. Only the first
// answer of a day moves a task: the first one ever to box 2 (right) or 5
// (wrong), on a later day one box lower (box 1 stays) or to box 5, each
// with the time now. The fast promotion puts it into box 1 and keeps its time.
std::optional<Kastenaenderung> Kastenwechsel(const Kastenstand& alt, Kastenanlass anlass, const QString& jetzt);

// Moves the task after a judged answer and stores its new box.
Ergebnis<void> KK_Updaten(Datenbank& db, qint64 Rowid_A, bool richtig);

// The fast promotion of a sheet whose run had no wrong first answer: when the
// store finds it qualifies, every task of the sheet moves. True when it did.
Ergebnis<bool> Schnellhochstufung_pruefen(Datenbank& db, qint64 Rowid_AB);
