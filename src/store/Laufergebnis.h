#pragma once
#include <QString>
#include <optional>

// A run result "N-R-F-MM:SS" as written to the Log table.
struct Laufergebnis {
  qint64 Aufgaben = 0;
  qint64 Richtig = 0;
  qint64 Falsch = 0;
  qint64 Minuten = 0;
  qint64 Sekunden = 0;
};

// nullopt for a text of another form (a damaged or hand-edited file) and
// for a field that does not fit a 64-bit integer.
std::optional<Laufergebnis> Laufergebnis_Lesen(const QString& Inhalt);
QString Laufergebnis_Text(const Laufergebnis& ergebnis);

// a + b, held at the largest or smallest 64-bit number where it would pass it.
qint64 Summe_Begrenzt(qint64 a, qint64 b);

// Run results summed in 64 bits. Every field of a readable run fits, but a
// hand-edited file can hold runs whose sum does not: such a sum stops at the
// largest 64-bit number instead of wrapping round.
struct Laufsumme {
  qint64 Aufgaben = 0;
  qint64 Richtig = 0;
  qint64 Falsch = 0;
  qint64 Minuten = 0;   // with the whole minutes of the seconds
  qint64 Sekunden = 0;  // below 60
  void dazu(const Laufergebnis& lauf);
  void dazu(const Laufsumme& summe);
  // The whole duration in seconds, held as the sums are.
  qint64 In_Sekunden() const;
};
