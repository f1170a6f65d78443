#pragma once
#include <QString>
#include <optional>

// A run result "N-R-F-MM:SS" as written to the Log table.
struct Laufergebnis {
  int Aufgaben = 0;
  int Richtig = 0;
  int Falsch = 0;
  int Minuten = 0;
  int Sekunden = 0;
};

// nullopt for a text of another form (a damaged or hand-edited file).
std::optional<Laufergebnis> Laufergebnis_Lesen(const QString& Inhalt);
QString Laufergebnis_Text(const Laufergebnis& ergebnis);
