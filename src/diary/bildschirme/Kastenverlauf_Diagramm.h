#pragma once
#include <QChartView>

#include "diary/kern/Statistik.h"

// Tasks in box 1 per day over the learning period, and the forecast line
// from today to the finish date, so the progress shows at a glance.
class Kastenverlauf_Diagramm : public QChartView {
  Q_OBJECT
public:
  Kastenverlauf_Diagramm(const Kastenverlauf& verlauf, int aufgaben, QWidget* eltern);
};
