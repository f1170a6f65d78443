#pragma once
#include <QWidget>

#include "klasse/kern/Klassenstand.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class QTreeWidget;
class Klassentabelle;

// The class table: one row per pupil and set, sortable by every column (by
// a click on the heading or, by keyboard, "Sortieren nach"), a filter for
// names, and the archives that could not be read under "Probleme".
// Double click or Return on a row asks for the pupil's page.
class Klassen_Bildschirm : public QWidget {
  Q_OBJECT
public:
  explicit Klassen_Bildschirm(QWidget* eltern);
  void Stand_Setzen(const Klassenstand& stand);

  QTableView* Tabelle() const { return tabelle_; }
  // The rows as shown: sorted and filtered.
  QSortFilterProxyModel* Ansicht() const { return ansicht_; }
  QLineEdit* Namensfilter() const { return filter_; }
  QComboBox* Sortierspalte() const { return sortierspalte_; }
  QCheckBox* Absteigend() const { return absteigend_; }
  QTreeWidget* Probleme() const { return probleme_; }

signals:
  // Index into Klassenstand::Schueler.
  void schueler_gewaehlt(int schueler);

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
  void Zeile_Oeffnen(const QModelIndex& index);
  void Sortieren();
  // No sideways scrolling: the figures keep their width, the names share the rest.
  void Spalten_Einpassen();

  Klassentabelle* modell_;
  QSortFilterProxyModel* ansicht_;
  QLineEdit* filter_;
  QComboBox* sortierspalte_;
  QCheckBox* absteigend_;
  QLabel* hinweis_;
  QTableView* tabelle_;
  QLabel* probleme_ueberschrift_;
  QTreeWidget* probleme_;
};
