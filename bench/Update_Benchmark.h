#pragma once
// The exercise-set update on the large set: the program's merge against the
// same transfer written as ATTACH + INSERT … SELECT / UPDATE … FROM in one
// sqlite3 session, both on fresh copies of the same two files.
#include <benchmark/benchmark.h>

#include <filesystem>

namespace Update_Bench {

// Makes the pupil's database (the set) and the newer published set from it:
// 10 % of the tasks changed, some sheets removed, some added, no history.
void Vorbereiten(const std::filesystem::path& satz, const std::filesystem::path& ordner);
// Runs both once and warns when they carry different figures over.
void Vergleichen();
void Datenbank_Updaten(benchmark::State& state);
void Datenbank_Updaten_Referenz(benchmark::State& state);

}  // namespace Update_Bench
