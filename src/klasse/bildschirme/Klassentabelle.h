#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

#include "klasse/kern/Klassenstand.h"

// The class table's columns, in their order on screen and in the exports.
enum Klassenspalte {
  Spalte_Schueler,
  Spalte_Uebungsset,
  Spalte_Letzter_Upload,
  Spalte_Zuletzt_Geuebt,
  Spalte_Tage_7,
  Spalte_Aufgaben_7,
  Spalte_Fehlerquote_7,
  Spalte_Uebungszeit_7,
  Spalte_Fertig,
  Spalte_Prognose,
  Klassenspaltenzahl
};

QString Klassenspalte_Ueberschrift(int spalte);
// What a cell shows; a row without practice in the last seven days says so
// in words, not by its colour alone.
QString Klassenzelle_Text(const Klassenzeile& zeile, int spalte);
// "312 von 400 (78 %)": the percent rounded down, so that 100 % means all.
QString Fertig_Text(int fertig, int gesamt);

// What the sorting compares: numbers and dates as numbers, names as text.
constexpr int Sortierrolle = Qt::UserRole;
// The row's place in Klassenstand::Schueler, so that a sorted and filtered
// view leads back to its pupil.
constexpr int Schuelerrolle = Qt::UserRole + 1;

class Klassentabelle : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit Klassentabelle(QObject* eltern);
  void Setzen(const Klassenstand& stand);

  int rowCount(const QModelIndex& eltern = {}) const override;
  int columnCount(const QModelIndex& eltern = {}) const override;
  QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

private:
  std::vector<Klassenzeile> zeilen_;
};
