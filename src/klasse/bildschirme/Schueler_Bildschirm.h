#pragma once
#include <QDateTime>
#include <QWidget>

#include "klasse/kern/Klassenstand.h"

class QPushButton;
class QTreeWidget;

// One pupil's page: the day rows (newest first), the runs of the chosen day
// and the chart of finished tasks with the forecast line.
// "Zurück zur Klasse" or Escape leads back to the table.
class Schueler_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Schueler_Bildschirm(const Schuelerstand& schueler, const QDateTime& jetzt, QWidget* eltern);

  QTreeWidget* Tage() const { return tage_; }
  QTreeWidget* Laeufe() const { return laeufe_; }
  QPushButton* Zurueck_Knopf() const { return zurueck_; }

signals:
  void zurueck();

private:
  void Laeufe_Zeigen();

  const Schuelerstand& schueler_;
  QTreeWidget* tage_;
  QTreeWidget* laeufe_;
  QPushButton* zurueck_;
};

// "TT.MM.JJJJ" for the diary's "YYYY-MM-DD"; anything else as it is.
QString Tag_Anzeigen(const QString& datum);
