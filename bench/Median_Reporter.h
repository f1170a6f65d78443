#pragma once
// The benchmarks' reporter: the usual table on stderr, and the medians kept
// for the ratio lines.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Median_Reporter : public benchmark::ConsoleReporter {
public:
  // No colours: the table usually ends up in a file.
  Median_Reporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& laeufe) override {
    for (const Run& lauf : laeufe) {
      if (lauf.error_occurred) fehler[lauf.run_name.function_name] = lauf.error_message;
      if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median")
        mediane[lauf.run_name.function_name] = lauf.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(laeufe);
  }
  std::map<std::string, double> mediane;
  std::map<std::string, std::string> fehler;
};
