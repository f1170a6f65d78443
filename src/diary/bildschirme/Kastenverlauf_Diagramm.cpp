/*
 * Draws the number of tasks in box 1 per day as a line and, if there is one, the forecast as a
 * dashed second line. The constructor does all the work: it fills the series, tracks the highest
 * count on the way, and then sets up a date axis and a count axis that both lines share. The
 * extern "C" function at the end lets the chart be created by name from outside the module.
 */
#include "diary/bildschirme/Kastenverlauf_Diagramm.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace {

// Noon puts each point in the middle of its day, between the axis limits of 00:00 and 23:59 set
// below.
qreal Zeitwert(const QDate& tag) { return static_cast<qreal>(QDateTime(tag, QTime(12, 0)).toMSecsSinceEpoch()); }

}  // namespace

Kastenverlauf_Diagramm::Kastenverlauf_Diagramm(const Kastenverlauf& verlauf, int aufgaben, QWidget* eltern)
    // Made with its chart: setChart() would leave the view's default chart
    // to its caller, and nobody would delete it.
    : QChartView(new QChart, eltern) {
  setObjectName(QStringLiteral("Kastenverlauf"));
  setAccessibleName(QStringLiteral("Aufgaben in Kasten 1"));
  setRenderHint(QPainter::Antialiasing);
  QChart* chart = this->chart();
  chart->setTitle(QStringLiteral("Aufgaben in Kasten 1"));
  chart->legend()->setAlignment(Qt::AlignBottom);

  auto* kasten1 = new QLineSeries(chart);
  kasten1->setName(QStringLiteral("Aufgaben in Kasten 1"));
  // Starting from aufgaben lets the axis reach the total even when all counts lie below it: with
  // 200 tasks and at most 80 in box 1 it still spans 200.
  int hoechstwert = aufgaben;
  for (const auto& [tag, anzahl] : verlauf.Kasten1) {
    kasten1->append(Zeitwert(tag), anzahl);
    hoechstwert = std::max(hoechstwert, anzahl);
  }
  chart->addSeries(kasten1);
  // Stays null without a forecast; the axis loop below skips it then.
  QLineSeries* prognose = nullptr;
  if (!verlauf.Prognoselinie.empty()) {
    prognose = new QLineSeries(chart);
    prognose->setName(QStringLiteral("Prognose"));
    for (const auto& [tag, anzahl] : verlauf.Prognoselinie) {
      prognose->append(Zeitwert(tag), anzahl);
      hoechstwert = std::max(hoechstwert, anzahl);
    }
    QPen stift = prognose->pen();
    stift.setStyle(Qt::DashLine);
    stift.setWidth(2);
    prognose->setPen(stift);
    chart->addSeries(prognose);
  }

  auto* zeitachse = new QDateTimeAxis(chart);
  zeitachse->setFormat(QStringLiteral("dd.MM.yy"));
  zeitachse->setTickCount(6);
  auto* zahlachse = new QValueAxis(chart);
  zahlachse->setLabelFormat(QStringLiteral("%d"));
  // With no tasks and no points the range would be 0 to 0; the lower limit makes it 0 to 1.
  zahlachse->setRange(0, std::max(1, hoechstwert));
  zahlachse->applyNiceNumbers();
  chart->addAxis(zeitachse, Qt::AlignBottom);
  chart->addAxis(zahlachse, Qt::AlignLeft);
  // A series can be attached only to axes of its own chart, so series and axes must have been
  // added before this loop.
  for (QLineSeries* reihe : {kasten1, prognose}) {
    if (!reihe) continue;
    reihe->attachAxis(zeitachse);
    reihe->attachAxis(zahlachse);
  }
  // A single day still gets a visible span.
  if (!verlauf.Kasten1.empty()) {
    // The first entry is taken as the earliest day and the last one as the latest, so the lists
    // must be in date order.
    QDate von = verlauf.Kasten1.front().first;
    QDate bis = verlauf.Prognoselinie.empty() ? verlauf.Kasten1.back().first : verlauf.Prognoselinie.back().first;
    // With 3 May as the only day, the axis runs from 3 May 00:00 to 4 May 23:59.
    if (bis <= von) bis = von.addDays(1);
    zeitachse->setRange(QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(23, 59)));
  }
}

// The entry of the chart's module (diary/Diagrammmodul.h).
extern "C" QWidget* zendrabel_kastenverlauf_erzeugen(const Kastenverlauf* verlauf, int aufgaben, QWidget* eltern) {
  // verlauf is read only during construction, so the caller may pass a temporary; the parent
  // widget owns the chart.
  return new Kastenverlauf_Diagramm(*verlauf, aufgaben, eltern);
}
