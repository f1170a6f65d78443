#pragma once
#include "diary/kern/Statistik.h"

class QWidget;

// The chart of the tasks in box 1 (Kastenverlauf_Diagramm) from its module:
// Qt Charts is loaded with the first chart, not at every start. nullptr when
// the module cannot be loaded (the log says why).
QWidget* Kastenverlauf_Diagramm_Erzeugen(const Kastenverlauf& verlauf, int aufgaben, QWidget* eltern);
