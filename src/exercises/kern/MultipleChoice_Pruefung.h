#pragma once
#include <QStringList>
#include <vector>

// The judgement of a multiple-choice answer, choice by choice.
struct MultipleChoice_Urteil {
  // Per choice: the pupil's tick agrees with the solution.
  std::vector<bool> Auswahl_Richtig;
  // Per choice: its text is one of the correct choices (ticked afterwards).
  std::vector<bool> Auswahl_Korrekt;
  // Every choice was right.
  bool Richtig = true;
};

// Zuordnungen and Loesung as the multiple-choice reader yields them,
// Angekreuzt in the order of the choices (missing entries count as unticked).
// Texts are compared exactly, so two choices with the same text are judged
// alike, and the single empty entry of an empty solution matches no choice
// that has a text.
MultipleChoice_Urteil MultipleChoice_Pruefen(const QStringList& Zuordnungen, const QStringList& Loesung,
                                             const std::vector<bool>& Angekreuzt);
