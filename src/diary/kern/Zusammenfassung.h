#pragma once
// The summary rows under the diary's details: all days, the last seven
// days and their daily average.
#include <QString>
#include <QStringList>
#include <vector>

#include "diary/kern/Tagebuch.h"

// 100 × teil ÷ ganzes to the nearest whole number, halves to the even one
// (12.5 gives 12, 37.5 gives 38); computed on whole numbers, so no binary
// fraction tips a half.
qint64 Prozent_Gerundet(qint64 teil, qint64 ganzes);

// The wrong count in five places, a blank, and the share in two: "   12 ( 8%)".
QString Falsch_Spalte(qint64 falsch, qint64 aufgaben);

// Rows of Zeitraum, Aufgabenzahl, Richtig, Falsch, Dauer (h:min:sec); a row
// with no tasks ends the list before it.
std::vector<QStringList> Zusammenfassung_Zeilen(const Tagebuch& tb);
