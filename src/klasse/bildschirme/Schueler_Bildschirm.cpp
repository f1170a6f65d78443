/*
 * Builds a pupil's page once, in the constructor, from a Schuelerstand: name and key figures, the
 * day list beside the run list, then the chart or a note in its place. Afterwards only the run
 * list changes: choosing a day makes Laeufe_Zeigen fill it anew. The page holds a reference to the
 * Schuelerstand, not a copy, so that object must outlive it, and its days must stay as they were
 * when the list was filled. Button and Escape only emit zurueck; leaving the page is up to the
 * receiver.
 */
#include "klasse/bildschirme/Schueler_Bildschirm.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "diary/bildschirme/Diagrammmodul.h"
#include "klasse/bildschirme/Klassentabelle.h"

namespace {

// The common base of both lists. The vertical bar is always on, so that the fixed width reckoned
// for the day list holds for few and many rows alike.
QTreeWidget* Liste(const QStringList& ueberschriften, const QString& name, const QString& vorgelesen, QWidget* eltern) {
  auto* liste = new QTreeWidget(eltern);
  liste->setObjectName(name);
  liste->setAccessibleName(vorgelesen);
  liste->setHeaderLabels(ueberschriften);
  liste->setRootIsDecorated(false);
  liste->setUniformRowHeights(true);
  liste->setSelectionMode(QAbstractItemView::SingleSelection);
  liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  liste->header()->setSectionsMovable(false);
  liste->header()->setStretchLastSection(false);
  liste->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Headings from the second column on stand right, above their numbers; the run list sets its
  // title column back to the left.
  for (int i = 1; i < ueberschriften.size(); ++i)
    liste->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  return liste;
}

// links_bis is the last column left as it is: 0 for the days, 1 for the runs, whose title is text.
// The new entry appends itself to the list, which then owns it.
void Zeile_Anfuegen(QTreeWidget* liste, const QStringList& felder, int links_bis) {
  auto* eintrag = new QTreeWidgetItem(liste, felder);
  for (int i = links_bis + 1; i < felder.size(); ++i) eintrag->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

QString Tag_Anzeigen(const QString& datum) {
  // Only the first ten characters count, so "2024-05-03 17:20" also gives "03.05.2024".
  const QDate tag = QDate::fromString(datum.left(10), QStringLiteral("yyyy-MM-dd"));
  return tag.isValid() ? tag.toString(QStringLiteral("dd.MM.yyyy")) : datum;
}

Schueler_Bildschirm::Schueler_Bildschirm(const Schuelerstand& schueler, const QDateTime& jetzt, QWidget* eltern)
    : QWidget(eltern), schueler_(schueler) {
  setObjectName(QStringLiteral("Schuelerseite"));
  const Klassenzeile& z = schueler.Zeile;
  auto* spalte = new QVBoxLayout(this);

  auto* titel = new QLabel(z.Schueler + QStringLiteral(" – ") + z.Uebungsset, this);
  titel->setObjectName(QStringLiteral("Schuelername"));
  QFont gross = titel->font();
  gross.setPointSizeF(gross.pointSizeF() * 1.5);
  gross.setBold(true);
  titel->setFont(gross);
  spalte->addWidget(titel);
  QStringList angaben;
  // Uses the class table's own headings and cell texts, so page and table cannot disagree:
  // "Fertig: 312 von 400 (78 %)". The order in the braces is the order on the page.
  for (int s : {Spalte_Letzter_Upload, Spalte_Zuletzt_Geuebt, Spalte_Aufgaben_7, Spalte_Fertig, Spalte_Prognose})
    angaben << Klassenspalte_Ueberschrift(s) + QStringLiteral(": ") + Klassenzelle_Text(z, s);
  auto* zusammenfassung = new QLabel(angaben.join(QStringLiteral("   ·   ")), this);
  zusammenfassung->setObjectName(QStringLiteral("Schuelerangaben"));
  zusammenfassung->setWordWrap(true);
  spalte->addWidget(zusammenfassung);

  auto* tabellen = new QHBoxLayout;
  auto* links = new QVBoxLayout;
  auto* rechts = new QVBoxLayout;
  tage_ = Liste({QStringLiteral("Datum"), QStringLiteral("Aufgaben"), QStringLiteral("Richtig"),
                 QStringLiteral("Falsch"), QStringLiteral("Dauer (min:sec)"), QStringLiteral("Fertig")},
                QStringLiteral("Tage"), QStringLiteral("Tage:"), this);
  for (const Tageszeile& tag : schueler.Tagebuch.Tage) {
    QStringList felder = tag.Felder();
    // Changes only the shown copy. The diary's own date keeps its form, which Laeufe_Zeigen needs
    // to match the runs.
    felder[0] = Tag_Anzeigen(felder[0]);
    Zeile_Anfuegen(tage_, felder, 0);
  }
  // As wide as its columns: the days never scroll sideways.
  int breite = 0;
  // Must come after the rows are filled in, as the widths are measured from the contents. The
  // heading counts too where it is wider than its column.
  for (int i = 0; i < tage_->columnCount(); ++i) {
    tage_->resizeColumnToContents(i);
    breite += std::max(tage_->columnWidth(i), tage_->header()->sectionSizeHint(i));
  }
  // Columns of 400 pixels, a bar of 16 and a frame of 1 give 400 + 16 + 2 = 418.
  tage_->setFixedWidth(breite + tage_->verticalScrollBar()->sizeHint().width() + 2 * tage_->frameWidth());
  auto* tage_label = new QLabel(QStringLiteral("&Tage:"), this);
  // With the buddy set, the label's shortcut (Alt+T) moves the focus to the day list.
  tage_label->setBuddy(tage_);
  links->addWidget(tage_label);
  links->addWidget(tage_);
  laeufe_ = Liste({QStringLiteral("Blatt"), QStringLiteral("Titel"), QStringLiteral("Uhrzeit"),
                   QStringLiteral("A gesamt"), QStringLiteral("A bearbeitet"), QStringLiteral("Richtig"),
                   QStringLiteral("Falsch"), QStringLiteral("Dauer (min:sec)")},
                  QStringLiteral("Laeufe"), QStringLiteral("Übungen des Tages:"), this);
  // The title takes what room is left; it is the only long text.
  laeufe_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  laeufe_->headerItem()->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
  auto* laeufe_label = new QLabel(QStringLiteral("Übungen des Tages:"), this);
  laeufe_label->setBuddy(laeufe_);
  rechts->addWidget(laeufe_label);
  rechts->addWidget(laeufe_);
  // Stretch 0 against 1: extra window width goes to the runs, since the day list is fixed.
  tabellen->addLayout(links, 0);
  tabellen->addLayout(rechts, 1);
  spalte->addLayout(tabellen, 1);

  QWidget* diagramm = schueler.Vorhersage ? Kastenverlauf_Diagramm_Erzeugen(
                                                Kastenverlauf_Berechnen(schueler.Zahlen, *schueler.Vorhersage, jetzt),
                                                schueler.Zahlen.Aufgaben, this)
                                          : nullptr;
  // The note appears only when there is no forecast. If there is one but the chart comes back
  // null, the page shows neither.
  if (diagramm) {
    diagramm->setMinimumHeight(220);
    // Keeps the chart itself out of the Tab order, which runs from days to runs to button.
    diagramm->setFocusPolicy(Qt::NoFocus);
    spalte->addWidget(diagramm, 1);
  } else if (!schueler.Vorhersage) {
    auto* ohne = new QLabel(QStringLiteral("Noch keine Übung: kein Verlauf."), this);
    ohne->setObjectName(QStringLiteral("Ohne_Verlauf"));
    spalte->addWidget(ohne);
  }

  zurueck_ = new QPushButton(QStringLiteral("Zurück zur Klasse"), this);
  zurueck_->setObjectName(QStringLiteral("Zurueck_zur_Klasse"));
  zurueck_->setAccessibleName(zurueck_->text());
  // Lets Enter press the focused button; Qt leaves this off by default outside a dialog.
  zurueck_->setAutoDefault(true);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(zurueck_);
  knoepfe->addStretch(1);
  spalte->addLayout(knoepfe);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape works wherever the focus is within the page, including in the lists, but not when it is
  // elsewhere in the window.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &Schueler_Bildschirm::zurueck);
  connect(zurueck_, &QPushButton::clicked, this, &Schueler_Bildschirm::zurueck);
  connect(tage_, &QTreeWidget::currentItemChanged, this, &Schueler_Bildschirm::Laeufe_Zeigen);
  setTabOrder(tage_, laeufe_);
  setTabOrder(laeufe_, zurueck_);
  // Comes after the connect above, so that this first choice already fills the run list. Without
  // days nothing is chosen and the run list stays empty.
  if (tage_->topLevelItemCount() > 0) tage_->setCurrentItem(tage_->topLevelItem(0));
  tage_->setFocus(Qt::OtherFocusReason);
}

void Schueler_Bildschirm::Laeufe_Zeigen() {
  // Cleared before the check, so that no earlier day's runs remain when no day is current.
  laeufe_->clear();
  const QTreeWidgetItem* tag = tage_->currentItem();
  if (!tag) return;
  // The row doubles as the index into Tage: the constructor added one entry per day in that order.
  // Sorting the list would break this.
  const int zeile = tage_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(tag));
  const QString datum = schueler_.Tagebuch.Tage[static_cast<std::size_t>(zeile)].Datum;
  // Goes through the whole diary's runs and keeps their order. If the diary was read without its
  // runs, the list stays empty for every day.
  for (const auto& [am, lauf] : schueler_.Tagebuch.Laeufe) {
    if (am != datum) continue;
    Zeile_Anfuegen(laeufe_,
                   {lauf.Aufgabenblattnummer, lauf.Aufgabenblattname, lauf.Uhrzeit, QString::number(lauf.Aufgabenzahl),
                    lauf.Bearbeitet, lauf.Richtig, lauf.Falsch, lauf.Dauer},
                   1);
  }
}
