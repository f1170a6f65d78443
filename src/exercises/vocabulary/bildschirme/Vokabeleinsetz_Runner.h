#pragma once
#include "exercises/bildschirme/Einsetzuebung_Runner.h"

// A vocabulary fill-in task: the fill-in task row with one gap and its check,
// with statement, picture and the picture's (required) sound instead of the
// example.
class Vokabeleinsetz_Runner : public Einsetzuebung_Runner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;

protected:
  // Entry and correction field fit the first accepted answer plus 1.
  int Korrekturzeichen(const QStringList& Loesung, int luecke) const override;
};
