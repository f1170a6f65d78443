#pragma once
// The read-only parts of the opening, on any connection to the file: the
// store runs them on its own connection, the look-ahead (Oeffnungsvorlauf.h)
// on one of its own before the store opens. Each throws on an SQL error.
#include <SQLiteCpp/Database.h>

#include <QString>
#include <array>
#include <vector>

#include "store/Datenbank.h"

struct Konsistenzpruefung {
  const char* suche;
  const char* reparatur;  // nullptr: only reported
  const char* meldung;
};
inline constexpr std::size_t Anzahl_Konsistenzpruefungen = 7;
using Konsistenzbefunde = std::array<bool, Anzahl_Konsistenzpruefungen>;

// Reads every page once: "ok", or what it found (also why a read stopped at
// a damaged page); throws on any other failure.
QString Unversehrtheit_Lesen(SQLite::Database& con);

// In the order the opening reports them.
const std::array<Konsistenzpruefung, Anzahl_Konsistenzpruefungen>& Konsistenzpruefungen();
// Whether each search finds a row.
bool Konsistenz_Suchen(SQLite::Database& con, const Konsistenzpruefung& pruefung);
Konsistenzbefunde Konsistenz_Suchen(SQLite::Database& con);

// One log line for each card-box row whose box is read as another one and
// for each whose time is neither text nor empty (a blob, a number).
std::vector<QString> Kastenzeilen_Beanstanden(SQLite::Database& con);

// A task with more than one card-box row and the row that stays: the first,
// which loading and the box update read.
struct Doppelte_Kastenzeilen {
  qint64 Rowid_A = 0;
  qint64 Rowid_KK = 0;
};
// Every task with more than one card-box row, by Rowid_A; rows of no task
// are left to the consistency checks.
std::vector<Doppelte_Kastenzeilen> Doppelte_Kastenzeilen_Suchen(SQLite::Database& con);

struct Gelesener_Katalog {
  Katalog katalog;
  std::vector<qint64> ohne_bereich;  // sheets whose topic area is missing, in table order
};
// Reads in the caller's transaction, if any.
Gelesener_Katalog Katalog_Lesen(SQLite::Database& con);
