#pragma once
// The catalogue's figures of every sheet, counted from one pass over the
// tasks and one over the card box.
#include <SQLiteCpp/Database.h>

#include <QString>
#include <array>
#include <unordered_map>

struct Blattzahlen {
  int Aufgaben = 0;
  std::array<int, 6> Kasten{};  // card-box rows per box 1 to 5 (index 0 unused)
  int Geuebt = 0;               // rows not in box 1 with a time
  QString Zuletzt;              // the greatest time that is text, empty when none
};

// By Rowid_AB. The card-box rows count by the store's reading of KK: a row
// that is not a whole number from 1 to 5 counts as box 3 below 1 or when not
// a number, as box 5 above 5. Every card-box row counts: the opening leaves
// one per task.
std::unordered_map<qint64, Blattzahlen> Blattzahlen_Zaehlen(SQLite::Database& con);
