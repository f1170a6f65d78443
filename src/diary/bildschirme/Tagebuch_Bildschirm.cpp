/*
 * Builds the diary screen: the table of days on the left, the selected day's runs above the table
 * of totals on the right, and the buttons below. The constructor reads the diary once into tb_,
 * and the details shown later come from that copy without another read. Left clicks and the Up and
 * Down keys are caught by the event filter and end in Tag_Waehlen, which moves the selection; the
 * change of selection then refills the details. The helpers at the top build, fill and measure
 * tables from column descriptions. Widths are taken from the texts present, so rows go in before
 * the columns are set.
 */
#include "diary/bildschirme/Tagebuch_Bildschirm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "diary/kern/Zusammenfassung.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "oberflaeche/Spalten.h"

namespace {

// Describes one column. Its place in the vector is the column index in the widget, so row texts
// must come in the same order.
struct Spalte {
  const char* ueberschrift;
  int breite;  // the least; a wider heading or text widens it
  Qt::Alignment ausrichtung;
};

constexpr Qt::Alignment Mitte = Qt::AlignCenter;
constexpr Qt::Alignment Links = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Rechts = Qt::AlignRight | Qt::AlignVCenter;

// Same order as Tageszeile::Felder(). The date must stay first, because BlattinhaltUpdaten_TB
// looks up the runs by the text in column 0.
const std::vector<Spalte> Tagesspalten = {
    {"Datum", 70, Mitte},  {"Aufgabenzahl", 80, Mitte},     {"Richtig", 50, Mitte},
    {"Falsch", 50, Mitte}, {"Dauer (min:sec)", 100, Mitte}, {"Fertig", 50, Mitte}};
// Same order as Laufzeile::Felder(). The lesson is passed by its index 2 as the column that gives
// way, in the constructor and in BlattinhaltUpdaten_TB; moving it means changing both.
const std::vector<Spalte> Detailspalten = {
    {"AB-Nr", 50, Mitte},   {"LJ", 30, Mitte},       {"Lektion", 300, Links},
    {"Uhrzeit", 70, Mitte}, {"A gesamt", 60, Mitte}, {"A bearbeitet", 80, Mitte},
    {"Richtig", 50, Mitte}, {"Falsch", 50, Mitte},   {"Dauer (min:sec)", 100, Mitte}};
// The sixth column has no heading and stays empty.
const std::vector<Spalte> Summenspalten = {
    {"Zeitraum", 120, Links}, {"Aufgabenzahl", 80, Rechts},       {"Richtig", 50, Rechts},
    {"Falsch", 50, Rechts},   {"Dauer (h:min:sec)", 100, Rechts}, {"", 100, Links}};

// Makes an empty table that looks like a flat list. The vertical scroll bar is always on, so
// Masse_Setzen can add its width without asking whether the rows overflow.
QTreeWidget* Tabelle(const std::vector<Spalte>& spalten, QWidget* eltern, const QString& name) {
  auto* t = new QTreeWidget(eltern);
  t->setObjectName(name);
  t->setColumnCount(static_cast<int>(spalten.size()));
  t->setRootIsDecorated(false);
  t->setItemsExpandable(false);
  t->setIndentation(0);
  t->setUniformRowHeights(true);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QStringList ueberschriften;
  for (const Spalte& s : spalten) ueberschriften << QString::fromUtf8(s.ueberschrift);
  t->setHeaderLabels(ueberschriften);
  // A stretched last section would take up spare width and override the widths computed in
  // Spalten_Setzen.
  t->header()->setStretchLastSection(false);
  t->header()->setSectionsMovable(false);
  for (int i = 0; i < static_cast<int>(spalten.size()); ++i)
    t->headerItem()->setTextAlignment(i, spalten[static_cast<std::size_t>(i)].ausrichtung);
  return t;
}

// Appends the rows without clearing, so a caller that refills a table clears it first. The items
// are added in one call, and the table owns them from then on.
void Zeilen_Einfuegen(QTreeWidget* t, const std::vector<Spalte>& spalten, const std::vector<QStringList>& zeilen) {
  QList<QTreeWidgetItem*> eintraege;
  for (const QStringList& felder : zeilen) {
    auto* eintrag = new QTreeWidgetItem(felder);
    // The alignment set on the header item covers only the headings; each row's cells need their
    // own.
    for (int i = 0; i < static_cast<int>(spalten.size()); ++i)
      eintrag->setTextAlignment(i, spalten[static_cast<std::size_t>(i)].ausrichtung);
    eintraege << eintrag;
  }
  t->addTopLevelItems(eintraege);
}

// Measures a temporary row, so it works on a table that is still empty; deleting the item also
// takes it out of the tree. If Qt gives no height, the font's height plus 4 px stands in.
int Zeilenhoehe(QTreeWidget* t) {
  auto* probe = new QTreeWidgetItem(t, QStringList(QStringLiteral("0")));
  const int hoehe = t->sizeHintForRow(t->indexOfTopLevelItem(probe));
  delete probe;
  return hoehe > 0 ? hoehe : QFontMetrics(t->font()).height() + 4;
}

// The columns at the described least or what the heading and the texts
// need; where the table is narrower, the columns in `nachgebend` give way
// down to their texts.
int Spalten_Setzen(QTreeWidget* t, const std::vector<Spalte>& spalten, std::vector<int> nachgebend = {}) {
  const QFontMetrics masse(t->font());
  // Room for the focus margin and one pixel on both sides of a text, plus 6 px. With a margin of 2
  // that is 2 * (2 + 1) + 6 = 12.
  const int rand = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 6;
  std::vector<int> voll, noetig;
  for (int i = 0; i < static_cast<int>(spalten.size()); ++i) {
    int text = t->header()->sectionSizeHint(i);
    for (int z = 0; z < t->topLevelItemCount(); ++z)
      text = std::max(text, masse.horizontalAdvance(t->topLevelItem(z)->text(i)) + rand);
    // The floor for a column that gives way, while voll holds the width it gets when there is
    // room. A column described with 70 whose texts need 60 gets 60 here and 70 there; with texts
    // of 84 both are 84.
    noetig.push_back(text);
    voll.push_back(std::max(spalten[static_cast<std::size_t>(i)].breite, text));
  }
  // Summed before the vectors are moved away. It is the full width even where columns then give
  // way, and Masse_Setzen sizes the table by it.
  int gesamt = 0;
  for (int breite : voll) gesamt += breite;
  Spalten_Einpassen(t, std::move(voll), std::move(noetig), std::move(nachgebend));
  return gesamt;
}

// The columns; the height for the given number of rows; the table as wide
// as its columns.
void Masse_Setzen(QTreeWidget* t, const std::vector<Spalte>& spalten, int zeilen, std::vector<int> nachgebend = {}) {
  const int gesamt = Spalten_Setzen(t, spalten, std::move(nachgebend));
  // Header, rows and the frame at top and bottom: 20 rows of 18 px under a 24 px header with a 1
  // px frame give 24 + 360 + 2 = 386.
  t->setFixedHeight(t->header()->sizeHint().height() + zeilen * Zeilenhoehe(t) + 2 * t->frameWidth());
  t->setFixedWidth(gesamt + t->verticalScrollBar()->sizeHint().width() + 2 * t->frameWidth());
}

}  // namespace

Tagebuch_Bildschirm::Tagebuch_Bildschirm(Datenbankgriff db, int bildschirmbreite, int bildschirmhoehe, QWidget* eltern)
    : QWidget(eltern), db_(std::move(db)) {
  setObjectName(QStringLiteral("Statistik_Tagebuch"));
  // Leaves 50 px of the screen free, 974 of 1024; the lower bound keeps the width positive on a
  // tiny value.
  setMaximumWidth(qMax(1, bildschirmbreite - 50));
  tb_ = Ergebnisse_alle(*db_).oder({});
  const Tagebuch& tb = tb_;

  auto* gitter = new QGridLayout(this);
  const QFont& kopf = schriften().font_sehr_gross_fett;
  gitter->addWidget(Label(QStringLiteral("Tage:"), kopf, this, QStringLiteral("Tage_Ueberschrift")), 0, 0,
                    Qt::AlignLeft);
  // Three blanks in the heading's font make column 2 the gap between days and details.
  gitter->addWidget(Label(QStringLiteral("   "), kopf, this), 0, 2, Qt::AlignLeft);
  gitter->addWidget(Label(QStringLiteral("Details:"), kopf, this, QStringLiteral("Details_Ueberschrift")), 0, 3,
                    Qt::AlignLeft);

  Treeview2 = Tabelle(Tagesspalten, this, QStringLiteral("Treeview2"));
  // A screen reader names each table by the heading above it.
  Treeview2->setAccessibleName(QStringLiteral("Tage:"));
  std::vector<QStringList> tage;
  for (const Tageszeile& z : tb.Ergebnisse_alle_list) tage.push_back(z.Felder());
  Zeilen_Einfuegen(Treeview2, Tagesspalten, tage);
  // By the screen's width as described; never taller than a low screen
  // holds, or "Weiter" would leave the window.
  const int tageszeilen_passend = std::max(5, (bildschirmhoehe - 270) / Zeilenhoehe(Treeview2));
  // With rows of 20 px, a height of 768 holds (768 - 270) / 20 = 24 rows: a width of 1000 or less
  // still gets its 20, a wider screen 24 instead of 35. A height of 300 would leave 1 row and is
  // raised to 5.
  Masse_Setzen(Treeview2, Tagesspalten, std::min(bildschirmbreite > 1000 ? 35 : 20, tageszeilen_passend));
  gitter->addWidget(Treeview2, 1, 0, Qt::AlignLeft | Qt::AlignTop);

  auto* details = new QWidget(this);
  details->setObjectName(QStringLiteral("Detailbereich"));
  auto* details_spalte = new QVBoxLayout(details);
  details_spalte->setContentsMargins(0, 0, 0, 0);
  Treeview3 = Tabelle(Detailspalten, details, QStringLiteral("Treeview3"));
  Treeview3->setAccessibleName(QStringLiteral("Details:"));
  // On a narrow screen the details give way, the lesson's column first, and
  // scroll sideways only beyond that; the days and the buttons keep their place.
  Masse_Setzen(Treeview3, Detailspalten, bildschirmhoehe > 1000 ? 28 : 13, {2});
  // Masse_Setzen has fixed the width, so the maximum is the full width of the columns. Lowering
  // the minimum lets the layout shrink the table, while the maximum keeps it from growing past its
  // columns.
  const int volle_breite = Treeview3->maximumWidth();
  Treeview3->setMinimumWidth(200);
  Treeview3->setMaximumWidth(volle_breite);
  Treeview3->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  details_spalte->addWidget(Treeview3);
  details_spalte->addWidget(
      Label(QStringLiteral("Geübte Aufgaben:"), kopf, details, QStringLiteral("Geuebte_Aufgaben_Ueberschrift")), 0,
      Qt::AlignLeft);
  Treeview4 = Tabelle(Summenspalten, details, QStringLiteral("Treeview4"));
  Treeview4->setAccessibleName(QStringLiteral("Geübte Aufgaben:"));
  Treeview4->setSelectionMode(QAbstractItemView::NoSelection);
  Zeilen_Einfuegen(Treeview4, Summenspalten, Zusammenfassung_Zeilen(tb));
  Masse_Setzen(Treeview4, Summenspalten, 5);
  details_spalte->addWidget(Treeview4, 0, Qt::AlignLeft);
  details_spalte->addStretch(1);
  gitter->addWidget(details, 1, 3, Qt::AlignTop);

  auto* knopfrahmen = new QWidget(this);
  auto* knoepfe = new QHBoxLayout(knopfrahmen);
  knoepfe->setContentsMargins(0, 20, 0, 20);
  knoepfe->setSpacing(10);
  weiter_ = Knopf(QStringLiteral("Weiter"), knopfrahmen, QStringLiteral("Weiter"));
  export_ = Knopf(QStringLiteral("Export Tagebuch"), knopfrahmen, QStringLiteral("Export_Tagebuch"));
  export_->setMinimumWidth(Zeichenbreite(export_->font(), 15) + 20);
  for (QPushButton* k : {weiter_, export_}) {
    k->setAutoDefault(true);
    knoepfe->addWidget(k);
  }
  knoepfe->addStretch(1);
  // Spans all four columns, so that wide buttons do not widen the column of the days.
  gitter->addWidget(knopfrahmen, 2, 0, 1, 4, Qt::AlignLeft);
  // Spare width goes to the details and spare height to the empty row 3, which keeps the content
  // at the top left.
  gitter->setColumnStretch(3, 1);
  gitter->setRowStretch(3, 1);

  connect(weiter_, &QPushButton::clicked, this, &Tagebuch_Bildschirm::weiter);
  connect(export_, &QPushButton::clicked, this, &Tagebuch_Bildschirm::export_gewuenscht);
  // Whatever moves the selection (Page Up/Down, Home, End as well) shows that day's runs.
  connect(Treeview2, &QTreeWidget::itemSelectionChanged, this, &Tagebuch_Bildschirm::BlattinhaltUpdaten_TB);
  // Key events reach the tree itself and mouse events its viewport, so the filter has to sit on
  // both.
  Treeview2->installEventFilter(this);
  Treeview2->viewport()->installEventFilter(this);

  // Selects the newest day. This has to follow the connect above, since the selection signal is
  // what fills the details.
  if (Treeview2->topLevelItemCount() > 0) Tag_Waehlen(0);
  weiter_->setFocus(Qt::OtherFocusReason);
  // Asks for the focus again once the event loop runs, in case showing the screen has moved it
  // elsewhere. With the button as context the call is dropped if the button is gone by then.
  QTimer::singleShot(0, weiter_, [k = weiter_] { k->setFocus(Qt::OtherFocusReason); });
}

// Click, Up and Down all choose the day through here. A row that does not exist, -1 included,
// gives no item and changes nothing.
void Tagebuch_Bildschirm::Tag_Waehlen(int zeile) {
  QTreeWidgetItem* eintrag = Treeview2->topLevelItem(zeile);
  if (!eintrag) return;
  // Must be read before setCurrentItem, after which the row is selected in either case.
  const bool derselbe = eintrag->isSelected();
  Treeview2->setCurrentItem(eintrag, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Treeview2->scrollToItem(eintrag);
  // A new selection refreshes the details by itself; the same row is read again.
  if (derselbe) BlattinhaltUpdaten_TB();
}

void Tagebuch_Bildschirm::BlattinhaltUpdaten_TB() {
  const QList<QTreeWidgetItem*> ausgewaehlt = Treeview2->selectedItems();
  if (ausgewaehlt.isEmpty()) return;
  std::vector<QStringList> zeilen;
  for (const Laufzeile& l : Laeufe_Am(tb_, ausgewaehlt.first()->text(0))) zeilen.push_back(l.Felder());
  // Removes the rows but keeps the headings. The new rows are already built from tb_ at this
  // point.
  Treeview3->clear();
  Zeilen_Einfuegen(Treeview3, Detailspalten, zeilen);
  // Texts differ from day to day, so the columns are measured anew; the outer size set in the
  // constructor stays.
  Spalten_Setzen(Treeview3, Detailspalten, {2});
}

void Tagebuch_Bildschirm::OnClick_TB(const QPoint& stelle) {
  if (QTreeWidgetItem* eintrag = Treeview2->itemAt(stelle)) Tag_Waehlen(Treeview2->indexOfTopLevelItem(eintrag));
}

// Stops at the last row: with 10 days, row 9 gives min(10, 9) = 9, and Tag_Waehlen then just reads
// that day again.
void Tagebuch_Bildschirm::OnEntryDown_TB() {
  const QList<QTreeWidgetItem*> ausgewaehlt = Treeview2->selectedItems();
  if (ausgewaehlt.isEmpty()) return;
  const int zeile = Treeview2->indexOfTopLevelItem(ausgewaehlt.first());
  Tag_Waehlen(std::min(zeile + 1, Treeview2->topLevelItemCount() - 1));
}

// Moves towards the newer days and stops at row 0, where max(-1, 0) gives 0 again.
void Tagebuch_Bildschirm::OnEntryUp_TB() {
  const QList<QTreeWidgetItem*> ausgewaehlt = Treeview2->selectedItems();
  if (ausgewaehlt.isEmpty()) return;
  const int zeile = Treeview2->indexOfTopLevelItem(ausgewaehlt.first());
  Tag_Waehlen(std::max(zeile - 1, 0));
}

// Returning true swallows the event, so the tree's own handling does not move the selection a
// second time; false lets the tree handle it.
bool Tagebuch_Bildschirm::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == Treeview2 && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if (taste == Qt::Key_Down) {
      OnEntryDown_TB();
      return true;
    }
    if (taste == Qt::Key_Up) {
      OnEntryUp_TB();
      return true;
    }
    return false;
  }
  if (objekt == Treeview2->viewport()) {
    const auto art = ereignis->type();
    if (art == QEvent::MouseButtonPress || art == QEvent::MouseButtonDblClick) {
      const auto* maus = static_cast<QMouseEvent*>(ereignis);
      if (maus->button() == Qt::LeftButton) {
        // The arrow keys are only caught when the tree receives them, so a click also brings the
        // focus there.
        Treeview2->setFocus(Qt::MouseFocusReason);
        // The event comes from the viewport, so its position is already in the coordinates itemAt
        // expects.
        OnClick_TB(maus->position().toPoint());
      }
      // The selection follows only these rules; a click outside the rows changes nothing.
      return true;
    }
    // Without this the tree would see moves and releases whose press it never got, and dragging
    // could change the selection.
    if (art == QEvent::MouseButtonRelease || art == QEvent::MouseMove) return true;
  }
  return QWidget::eventFilter(objekt, ereignis);
}
