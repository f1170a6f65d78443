/*
 * Shows a class as a sortable, filterable table with the list of unreadable archives below it.
 * Stand_Setzen hands a reading to the source model; a proxy between that model and the table sorts
 * and filters, so a row number on screen says nothing about the place in the reading, and
 * Schuelerrolle carries that place instead. Sorting starts either at the combo box and check box
 * or at a column heading, and each side updates the other. Double click, Return and Enter end in
 * schueler_gewaehlt.
 */
#include "klasse/bildschirme/Klassen_Bildschirm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "klasse/bildschirme/Klassentabelle.h"

namespace {

// The buddy gives the mnemonic its target: Alt and the letter after & in the text move the focus
// to kumpel.
QLabel* Beschriftung(const QString& text, QWidget* kumpel, QWidget* eltern) {
  auto* label = new QLabel(text, eltern);
  label->setBuddy(kumpel);
  return label;
}

}  // namespace

Klassen_Bildschirm::Klassen_Bildschirm(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Klassenbildschirm"));
  modell_ = new Klassentabelle(this);
  ansicht_ = new QSortFilterProxyModel(this);
  ansicht_->setSourceModel(modell_);
  ansicht_->setSortRole(Sortierrolle);
  ansicht_->setSortLocaleAware(true);
  ansicht_->setFilterKeyColumn(Spalte_Schueler);
  ansicht_->setFilterCaseSensitivity(Qt::CaseInsensitive);

  auto* spalte = new QVBoxLayout(this);
  auto* kopf = new QHBoxLayout;
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("Namensfilter"));
  filter_->setAccessibleName(QStringLiteral("Name filtern"));
  filter_->setClearButtonEnabled(true);
  filter_->setMinimumWidth(220);
  kopf->addWidget(Beschriftung(QStringLiteral("&Name filtern:"), filter_, this));
  kopf->addWidget(filter_);
  kopf->addSpacing(30);
  sortierspalte_ = new QComboBox(this);
  sortierspalte_->setObjectName(QStringLiteral("Sortierspalte"));
  sortierspalte_->setAccessibleName(QStringLiteral("Sortieren nach"));
  // Entries go in by column number, so an entry's index is the column that Sortieren passes on and
  // that the heading's signal sets.
  for (int s = 0; s < Klassenspaltenzahl; ++s) sortierspalte_->addItem(Klassenspalte_Ueberschrift(s));
  kopf->addWidget(Beschriftung(QStringLiteral("&Sortieren nach:"), sortierspalte_, this));
  kopf->addWidget(sortierspalte_);
  absteigend_ = new QCheckBox(QStringLiteral("&Absteigend"), this);
  absteigend_->setObjectName(QStringLiteral("Absteigend"));
  absteigend_->setAccessibleName(QStringLiteral("Absteigend"));
  kopf->addWidget(absteigend_);
  kopf->addStretch(1);
  spalte->addLayout(kopf);

  hinweis_ = new QLabel(QStringLiteral("Noch keine Quelle geöffnet: „Quelle“ → „Ordner öffnen…“."), this);
  hinweis_->setObjectName(QStringLiteral("Hinweis"));
  spalte->addWidget(hinweis_);

  tabelle_ = new QTableView(this);
  tabelle_->setObjectName(QStringLiteral("Klassentabelle"));
  tabelle_->setAccessibleName(QStringLiteral("Klasse"));
  tabelle_->setModel(ansicht_);
  tabelle_->setSortingEnabled(true);
  tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table instead of walking its cells.
  tabelle_->setTabKeyNavigation(false);
  tabelle_->setWordWrap(false);
  tabelle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabelle_->verticalHeader()->hide();
  // The figures keep their width; the names and a long set's name give way
  // (elided, the full text in the tool tip) before the table would scroll
  // sideways.
  QHeaderView* kopfzeile = tabelle_->horizontalHeader();
  kopfzeile->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The mode of a single column can be set only once that column exists, so the model has to be in
  // place before.
  kopfzeile->setSectionResizeMode(Spalte_Schueler, QHeaderView::Stretch);
  kopfzeile->setSectionResizeMode(Spalte_Uebungsset, QHeaderView::Interactive);
  kopfzeile->setSortIndicator(Spalte_Schueler, Qt::AscendingOrder);
  spalte->addWidget(tabelle_, 1);

  probleme_ = new QTreeWidget(this);
  probleme_->setObjectName(QStringLiteral("Probleme"));
  probleme_->setAccessibleName(QStringLiteral("Probleme:"));
  probleme_->setColumnCount(2);
  probleme_->setHeaderLabels({QStringLiteral("Archiv"), QStringLiteral("Grund")});
  probleme_->setRootIsDecorated(false);
  probleme_->setUniformRowHeights(true);
  probleme_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  probleme_->header()->setStretchLastSection(true);
  probleme_->setMaximumHeight(140);
  probleme_ueberschrift_ = Beschriftung(QStringLiteral("&Probleme:"), probleme_, this);
  probleme_ueberschrift_->setObjectName(QStringLiteral("Probleme_Ueberschrift"));
  spalte->addWidget(probleme_ueberschrift_);
  spalte->addWidget(probleme_);
  probleme_ueberschrift_->hide();
  probleme_->hide();

  // As a fixed string the input matches literally, so . or * have no special meaning; a name stays
  // when it contains the input anywhere.
  connect(filter_, &QLineEdit::textChanged, ansicht_, &QSortFilterProxyModel::setFilterFixedString);
  connect(sortierspalte_, &QComboBox::currentIndexChanged, this, &Klassen_Bildschirm::Sortieren);
  connect(absteigend_, &QCheckBox::toggled, this, &Klassen_Bildschirm::Sortieren);
  // A click on a heading shows in the keyboard's controls as well.
  connect(kopfzeile, &QHeaderView::sortIndicatorChanged, this, [this](int s, Qt::SortOrder reihenfolge) {
    // Without the blockers each of the two setters could call Sortieren, the first one with the
    // new column but still the old direction.
    const QSignalBlocker sperre1(sortierspalte_), sperre2(absteigend_);
    sortierspalte_->setCurrentIndex(s);
    absteigend_->setChecked(reihenfolge == Qt::DescendingOrder);
  });
  connect(tabelle_, &QTableView::doubleClicked, this, &Klassen_Bildschirm::Zeile_Oeffnen);
  tabelle_->installEventFilter(this);
  tabelle_->viewport()->installEventFilter(this);
  setTabOrder(filter_, sortierspalte_);
  setTabOrder(sortierspalte_, absteigend_);
  setTabOrder(absteigend_, tabelle_);
  setTabOrder(tabelle_, probleme_);
}

void Klassen_Bildschirm::Stand_Setzen(const Klassenstand& stand) {
  modell_->Setzen(stand);
  Spalten_Einpassen();
  hinweis_->setVisible(stand.Schueler.empty());
  // The constructor's text holds until the first reading; from then on the hint can only mean a
  // source without pupils.
  hinweis_->setText(QStringLiteral("In dieser Quelle ist kein lesbares Tagebuch."));
  probleme_->clear();
  QList<QTreeWidgetItem*> eintraege;
  for (const Archivproblem& p : stand.Probleme) eintraege << new QTreeWidgetItem(QStringList{p.Archiv, p.Grund});
  probleme_->addTopLevelItems(eintraege);
  probleme_->resizeColumnToContents(0);
  const bool mit_problemen = !stand.Probleme.empty();
  probleme_ueberschrift_->setVisible(mit_problemen);
  probleme_->setVisible(mit_problemen);
  // Row 0 of the proxy is the first row as sorted and filtered; a filter that matches no name
  // leaves nothing to select.
  if (ansicht_->rowCount() > 0) tabelle_->setCurrentIndex(ansicht_->index(0, Spalte_Schueler));
}

void Klassen_Bildschirm::Spalten_Einpassen() {
  QHeaderView* kopf = tabelle_->horizontalHeader();
  // Through the base class because sizeHintForColumn is public there but protected in QTableView.
  // This is the table, not the proxy ansicht_.
  const QAbstractItemView* ansicht = tabelle_;
  int fest = 0;
  for (int s = 0; s < Klassenspaltenzahl; ++s)
    if (s != Spalte_Schueler && s != Spalte_Uebungsset) fest += kopf->sectionSize(s);
  const int frei = tabelle_->viewport()->width() - fest;
  const int set_kopf = kopf->sectionSizeHint(Spalte_Uebungsset);
  const int set_inhalt = std::max(set_kopf, ansicht->sizeHintForColumn(Spalte_Uebungsset));
  const int namen = std::max(kopf->sectionSizeHint(Spalte_Schueler), ansicht->sizeHintForColumn(Spalte_Schueler));
  // The set's name gets its room while the pupils' names keep theirs;
  // otherwise both share what is left, the set never below its heading.
  int set = set_inhalt;
  // With frei 400, set_inhalt 300 and namen 200 the two want 500, so the set gets 400 * 300 / 500
  // = 240 and the stretched name column the other 160. With namen 100 both fit and the set keeps
  // its 300. If the figures take more than the viewport, frei is negative and the heading's width
  // wins; the inner max keeps the divisor above zero.
  if (set_inhalt + namen > frei) set = std::max(set_kopf, frei * set_inhalt / std::max(1, set_inhalt + namen));
  kopf->resizeSection(Spalte_Uebungsset, set);
}

// sortByColumn also moves the heading's sort indicator, which comes back to the lambda in the
// constructor; its blockers end the round trip there.
void Klassen_Bildschirm::Sortieren() {
  tabelle_->sortByColumn(sortierspalte_->currentIndex(),
                         absteigend_->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// index belongs to the proxy, so its row must not be used as a pupil's number. It is invalid when
// Return is pressed without a current row.
void Klassen_Bildschirm::Zeile_Oeffnen(const QModelIndex& index) {
  if (!index.isValid()) return;
  emit schueler_gewaehlt(ansicht_->data(index, Schuelerrolle).toInt());
}

bool Klassen_Bildschirm::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The event is not consumed here, so the table still handles its own resize.
  if (objekt == tabelle_->viewport() && ereignis->type() == QEvent::Resize) Spalten_Einpassen();
  if (objekt == tabelle_ && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      Zeile_Oeffnen(tabelle_->currentIndex());
      // Consumed even if no row was current, so the table never acts on the key itself.
      return true;
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}
