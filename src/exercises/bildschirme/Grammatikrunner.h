#pragma once
#include <QString>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenblatt_Lauf;

// The exercise screens of this build, keyed by the kind's code from the
// store's table of kinds (store/Aufgabenblattarten.h), which alone holds the
// names. A kind without a row here has no exercise screen yet.
struct Runnerart {
  const char* code;
  Angabeform angabe;  // how the common screen shows the statement
  Runnerfabrik fabrik;
};

// The row of a kind code; nullptr for a kind without exercise screen.
const Runnerart* Runnerart_Suchen(const QString& code);

// Enters the runner of every kind in the store's table that has one into the
// run's dispatch table, under the kind's name.
void Grammatikrunner_Registrieren(Aufgabenblatt_Lauf& lauf);
