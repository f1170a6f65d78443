/*
 * Shows the sheets as a coloured, sortable list and turns the pupil's choice into a signal. The
 * rows come from katalog_: Katalog_Bestimmen reads it from the store, and BlattinhaltUpdaten
 * filters it by the settings, builds and sorts the rows and refreshes the counts. An edit of the
 * learning path goes to the store first, then the catalogue is reloaded and the list redrawn. Each
 * row carries its sheet's key and its insertion number, which choosing and sorting read back. Once
 * a choice or the diary request is emitted, erledigt_ stays set and blocks further input.
 */
#include "practice/bildschirme/AufgabenblattAuswaehlen.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "oberflaeche/Spalten.h"
#include "platform/Beobachtbar.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Uhr.h"
#include "practice/kern/Auswahl_Logik.h"
#include "practice/kern/Programmwerte.h"
#include "practice/kern/Tagesergebnis.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// A text's width as the sum of its characters' advances (kerning left out,
// which moves a text by a few pixels at most); each character is measured once.
class Breitenschaetzung {
public:
  // -1 marks a character not measured yet, because 0 is a possible advance.
  explicit Breitenschaetzung(const QFontMetrics& masse) : masse_(masse) { latin1_.fill(-1); }
  // Works on UTF-16 units: codes below 256 are looked up in the array, the others in the hash.
  int operator()(const QString& text) {
    int summe = 0;
    for (const QChar z : text) {
      const char16_t c = z.unicode();
      if (c < latin1_.size()) {
        if (latin1_[c] < 0) latin1_[c] = masse_.horizontalAdvance(z);
        summe += latin1_[c];
        continue;
      }
      auto breite = uebrige_.find(c);
      if (breite == uebrige_.end()) breite = uebrige_.insert(c, masse_.horizontalAdvance(z));
      summe += *breite;
    }
    return summe;
  }

private:
  // Only a reference, so the metrics must outlive this object, as the local in
  // Spaltenbreiten_Setzen does.
  const QFontMetrics& masse_;
  std::array<int, 256> latin1_;
  QHash<char16_t, int> uebrige_;
};

// The widest text of a column. Shaping every text of a large set costs a
// noticeable part of the start, so they are ranked by their estimated width
// and only the few widest distinct ones are shaped.
int Breitester_Text(const QFontMetrics& masse, Breitenschaetzung& schaetzung, const std::vector<QStringList>& zeilen,
                    int spalte) {
  // The pointers refer into zeilen, which saves copying the texts and holds because zeilen does
  // not change here.
  std::vector<std::pair<int, const QString*>> geschaetzt;
  geschaetzt.reserve(zeilen.size());
  for (const QStringList& zeile : zeilen) geschaetzt.emplace_back(schaetzung(zeile[spalte]), &zeile[spalte]);
  std::sort(geschaetzt.begin(), geschaetzt.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // The estimate leaves kerning out, so the first in the ranking need not be the widest. If two
  // texts are estimated at 120 and 119 but really take 116 and 118, the result is 118.
  constexpr std::size_t Kandidaten = 8;
  std::vector<const QString*> geformt;
  int breitester = 0;
  for (const auto& [schaetzwert, text] : geschaetzt) {
    if (geformt.size() == Kandidaten) break;
    // A repeated text would use up one of the places without adding a new width.
    if (std::any_of(geformt.begin(), geformt.end(), [text](const QString* t) { return *t == *text; })) continue;
    geformt.push_back(text);
    breitester = std::max(breitester, masse.horizontalAdvance(*text));
  }
  return breitester;
}

// Both roles are answered for column 0 only, so a reader must ask there.
constexpr int Rolle_Rowid_AB = Qt::UserRole;
constexpr int Rolle_Einfuegung = Qt::UserRole + 1;
// Index of "AB-Nr" in Spaltenformen(). choose() turns the text of this cell back into a sheet key,
// so the index must follow any change of the column order.
constexpr int Spalte_Nummer = 1;

struct Spaltenform {
  const char* Ueberschrift;
  int Breite;
  Qt::Alignment Ausrichtung;
};

// Headings, widths and alignments in the order of Auswahlspalten().
const std::array<Spaltenform, 11>& Spaltenformen() {
  static const std::array<Spaltenform, 11> formen{{
      {"Pos LP", 50, Qt::AlignCenter},
      {"AB-Nr", 50, Qt::AlignCenter},
      {"Themengebiet", 315, Qt::AlignLeft | Qt::AlignVCenter},
      {"Lernjahr", 55, Qt::AlignCenter},
      {"Art", 25, Qt::AlignCenter},
      {"Thema des Aufgabenblattes", 400, Qt::AlignLeft | Qt::AlignVCenter},
      {"A-AZ", 50, Qt::AlignCenter},
      {"fertig", 50, Qt::AlignCenter},
      {"üben", 50, Qt::AlignCenter},
      {"Kästen 1-5", 100, Qt::AlignCenter},
      {"Datum", 95, Qt::AlignCenter},
  }};
  return formen;
}

// A row of the list. Its texts, colour, alignments and keys are answered here
// rather than stored per cell: a large set has thousands of rows, made at
// every start. The texts never change; a new row replaces a changed one.
class Auswahlzeile : public QTreeWidgetItem {
public:
  // einfuegung is the row's place before sorting, counted from 0 without gaps; sortby uses it as
  // an index.
  Auswahlzeile(QStringList zellen, qint64 Rowid_AB, int einfuegung, const QColor& farbe)
      : zellen_(std::move(zellen)), rowid_ab_(Rowid_AB), einfuegung_(einfuegung), hintergrund_(farbe) {}

  // Roles not handled here and columns out of range go on to the base class.
  QVariant data(int spalte, int rolle) const override {
    switch (rolle) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        if (spalte >= 0 && spalte < zellen_.size()) return zellen_[spalte];
        break;
      case Qt::BackgroundRole:
        return hintergrund_;
      case Qt::TextAlignmentRole:
        if (spalte >= 0 && spalte < static_cast<int>(Spaltenformen().size()))
          return static_cast<int>(Spaltenformen()[static_cast<std::size_t>(spalte)].Ausrichtung);
        break;
      case Rolle_Rowid_AB:
        if (spalte == 0) return rowid_ab_;
        break;
      case Rolle_Einfuegung:
        if (spalte == 0) return einfuegung_;
        break;
    }
    return QTreeWidgetItem::data(spalte, rolle);
  }

private:
  QStringList zellen_;
  qint64 rowid_ab_;
  int einfuegung_;
  QBrush hintergrund_;
};

QColor Farbe(Zeilenfarbe farbe) {
  switch (farbe) {
    case Zeilenfarbe::Gruen:
      return QColor(0, 255, 0);
    case Zeilenfarbe::Orange:
      return QColor(255, 165, 0);
    case Zeilenfarbe::Gelb:
      return QColor(255, 255, 0);
    case Zeilenfarbe::Weiss:
      // White is the value after the switch, so the function also returns a colour for a number
      // outside the enumeration.
      break;
  }
  return QColor(255, 255, 255);
}

bool Eingeschaltet(Einstellung schluessel) { return Einstellungen_Dict().Wahrheitswert(schluessel); }

QString Blanks(int anzahl) { return QString(anzahl, QLatin1Char(' ')); }

// A learning path change that was not stored.
void Lernpfadfehler_Zeigen(const Ergebnis<void>& ergebnis) {
  if (ergebnis) return;
  // A missing sheet number has a message of its own; any other refusal shows the reason that came
  // with the result.
  if (ergebnis.fehler().Art == Ablehnungsart::Blattnummer_Fehlt)
    plattform().dialoge->zeigen(Blattnummer_Fehlt_Meldung());
  else
    plattform().dialoge->fehler(
        QStringLiteral("Fehler"),
        QStringLiteral("Die Lernpfadposition konnte nicht gespeichert werden.\nGrund: ") + ergebnis.fehler().Grund);
}

}  // namespace

AufgabenblattAuswaehlen::AufgabenblattAuswaehlen(Datenbankgriff db, const Laufzaehler& zaehler,
                                                 Beobachtbarer_Text& ergebnisbartext, int screen_height,
                                                 QWidget* eltern)
    : QWidget(eltern), db_(std::move(db)), zaehler_(zaehler), ergebnisbartext_(ergebnisbartext) {
  setObjectName(QStringLiteral("AufgabenblattAuswaehlen"));
  // The store's opening computed the catalogue a moment ago; later screens need a fresh one.
  if (db_->Katalog_Der_Oeffnung) {
    katalog_ = std::move(*db_->Katalog_Der_Oeffnung);
    // An optional that was moved from still holds a value, so only reset() makes the next screen
    // read the store.
    db_->Katalog_Der_Oeffnung.reset();
  } else {
    Katalog_Bestimmen();
  }

  QFont fliesstext = QApplication::font();
  fliesstext.setPointSize(12);
  setFont(fliesstext);
  QFont fett = fliesstext;
  fett.setBold(true);

  // The blanks that space the row give way first on a narrow screen, so the
  // row never grows wider than the window.
  const auto abstand = [this](const QString& text) {
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A minimum of 0 would mean "none set" and bring back the width of the blanks.
    label->setMinimumWidth(std::max(1, label->fontMetrics().horizontalAdvance(text.trimmed())));
    return label;
  };
  auto* kopf = new QHBoxLayout;
  // Side by side without gaps of their own, as described: the blanks space
  // the groups, and the row fits a screen 1,280 pixels wide.
  kopf->setSpacing(2);
  auto* aufforderung = new QLabel(QStringLiteral("Bitte Übung wählen:"), this);
  aufforderung->setFont(fett);
  kopf->addWidget(aufforderung);
  kopf->addWidget(abstand(Blanks(11)));
  // This box does not redraw the list, unlike the year boxes and the one for finished sheets,
  // whose settings BlattinhaltUpdaten reads.
  kopf->addWidget(Kontrollkaestchen(QStringLiteral("Nur Aufgaben aus Kästen 2-5 üben"), Einstellung::nur2bis5, false));
  kopf->addWidget(abstand(Blanks(11) + QStringLiteral("Anzeigen des Lernjahrs: ")));
  for (int jahr = 1; jahr <= 6; ++jahr)
    kopf->addWidget(Kontrollkaestchen(QString::number(jahr), Lernjahr_Einstellung(jahr), true));
  kopf->addWidget(abstand(Blanks(11)));
  kopf->addWidget(
      Kontrollkaestchen(QStringLiteral("Fertige Aufgabenblätter anzeigen?"), Einstellung::fertige_anzeigen, true));
  kopf->addStretch();

  liste_ = new QTreeWidget(this);
  liste_->setObjectName(QStringLiteral("Aufgabenblattliste"));
  liste_->setAccessibleName(QStringLiteral("Aufgabenblätter"));
  liste_->setColumnCount(static_cast<int>(Spaltenformen().size()));
  liste_->setRootIsDecorated(false);
  liste_->setItemsExpandable(false);
  liste_->setIndentation(0);
  liste_->setUniformRowHeights(true);
  liste_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view must not sort by itself, because sortby puts the rows in order and relies on them
  // staying there.
  liste_->setSortingEnabled(false);
  liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList ueberschriften;
  for (const Spaltenform& form : Spaltenformen()) ueberschriften << QString::fromUtf8(form.Ueberschrift);
  liste_->setHeaderLabels(ueberschriften);
  QHeaderView* kopfzeile = liste_->header();
  kopfzeile->setStretchLastSection(false);
  kopfzeile->setSectionsMovable(false);
  kopfzeile->setSectionsClickable(true);
  // Every row counts when the widths are measured, however long the list.
  kopfzeile->setResizeContentsPrecision(-1);
  for (int i = 0; i < static_cast<int>(Spaltenformen().size()); ++i)
    liste_->headerItem()->setTextAlignment(i, Qt::AlignCenter);
  // A heading click passes true and so may reverse the direction; a refresh of the list passes
  // false.
  connect(kopfzeile, &QHeaderView::sectionClicked, this, [this](int spalte) {
    if (!erledigt_ && spalte >= 0 && spalte < Auswahlspalten().size()) sortby(Auswahlspalten()[spalte], true);
  });
  // Keys arrive at the list and mouse events at its viewport, so eventFilter has to watch both.
  liste_->installEventFilter(this);
  liste_->viewport()->installEventFilter(this);
  // A screen exactly 1000 pixels high still gets 20 rows.
  Liste_Hoehe_Setzen(screen_height > 1000 ? 35 : 20);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setAccessibleName(ok->text());
  connect(ok, &QPushButton::clicked, this, &AufgabenblattAuswaehlen::choose);
  auto* tagebuch = new QPushButton(QStringLiteral("Tagebuch"), this);
  tagebuch->setObjectName(QStringLiteral("Tagebuch"));
  tagebuch->setAccessibleName(tagebuch->text());
  connect(tagebuch, &QPushButton::clicked, this, &AufgabenblattAuswaehlen::Tagebuch_Oeffnen);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->setContentsMargins(5, 5, 5, 5);
  knoepfe->setSpacing(10);
  knoepfe->addWidget(ok);
  knoepfe->addWidget(tagebuch);
  knoepfe->addStretch();

  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->addLayout(kopf);
  spalte->addWidget(liste_);
  spalte->addLayout(knoepfe);

  // Comes last because it needs both the catalogue and liste_.
  BlattinhaltUpdaten();
}

// Ties a checkbox to a setting in both directions: a change of the setting moves the tick, and a
// click writes the setting. If the settings hold no object for it, the box is returned unbound.
QCheckBox* AufgabenblattAuswaehlen::Kontrollkaestchen(const QString& text, Einstellung einstellung, bool neu_zeichnen) {
  auto* kasten = new QCheckBox(text, this);
  kasten->setObjectName(Einstellungsname(einstellung));
  kasten->setAccessibleName(text);
  const std::shared_ptr<Beobachtbarer_Bool> wert = Einstellungen_Dict().Bool_Objekt(einstellung);
  if (!wert) return kasten;
  gebunden_.push_back(wert);
  // Set before the connections exist, so the starting state neither writes the setting nor redraws
  // a list that the constructor has not made yet.
  kasten->setChecked(wert->wert());
  // setChecked emits toggled only on a real change, so the two connections do not call each other
  // endlessly.
  connect(wert.get(), &Beobachtbarer_Bool::geaendert, kasten, &QCheckBox::setChecked);
  // The raw pointer is enough, because gebunden_ holds the object as long as this screen has its
  // members.
  connect(kasten, &QCheckBox::toggled, this, [this, w = wert.get(), neu_zeichnen](bool an) {
    w->setzen(an);
    if (neu_zeichnen) BlattinhaltUpdaten();
  });
  return kasten;
}

// Changes only katalog_; the rows on screen follow when BlattinhaltUpdaten runs afterwards.
void AufgabenblattAuswaehlen::Katalog_Bestimmen() {
  // A catalogue that cannot be read leaves the list as it was; the store logged why.
  if (auto katalog = db_->ABL_Alle_Bestimmen()) {
    // One message per missing area: a count of 2 shows the dialog twice.
    for (int i = 0; i < katalog->ABL_D_Fehlende_Grammatikbereiche; ++i)
      plattform().dialoge->zeigen(Grammatikbereich_Fehlt_Meldung());
    katalog_ = std::move(*katalog);
  }
}

// After the choice the store is not read again for a screen that is done.
void AufgabenblattAuswaehlen::Neu_Bestimmen() {
  if (erledigt_) return;
  Katalog_Bestimmen();
  BlattinhaltUpdaten();
}

// Works out two widths per column: noetig just fits heading and texts, voll is at least the
// described width. With 50 described and 63 measured both are 63; with 40 measured they are 40 and
// 50.
void AufgabenblattAuswaehlen::Spaltenbreiten_Setzen(const std::vector<QStringList>& zeilen) {
  // The described widths are the least; a larger font or a long date must
  // not be cut off. Measured from the rows' texts: asking the view for
  // every cell of a large set costs a noticeable part of the start.
  const QFontMetrics masse(liste_->font());
  Breitenschaetzung schaetzung(masse);
  // Item views leave the focus margin plus one pixel on both sides of a text. A margin of 2 gives
  // 2 * (2 + 1) = 6 pixels.
  const int rand = 2 * (liste_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste_) + 1);
  std::vector<int> voll, noetig;
  for (int i = 0; i < static_cast<int>(Spaltenformen().size()); ++i) {
    int text = liste_->header()->sectionSizeHint(i);
    if (!zeilen.empty()) text = std::max(text, Breitester_Text(masse, schaetzung, zeilen, i) + rand);
    noetig.push_back(text);
    voll.push_back(std::max(Spaltenformen()[i].Breite, text));
  }
  // Where the list is narrower than its columns, the sheet's title and then
  // the topic area give way.
  Spalten_Einpassen(liste_, std::move(voll), std::move(noetig), {5, 2});
}

void AufgabenblattAuswaehlen::Liste_Hoehe_Setzen(int zeilen) {
  // One sample row tells the height a row takes in this font.
  auto* probe = new QTreeWidgetItem(liste_, QStringList(QStringLiteral("0")));
  int zeilenhoehe = liste_->sizeHintForRow(liste_->indexOfTopLevelItem(probe));
  delete probe;
  // If the view gives no usable height, the font's height plus 4 pixels takes its place.
  if (zeilenhoehe <= 0) zeilenhoehe = liste_->fontMetrics().height() + 4;
  // Heading, rows and the frame above and below add up: 25 for the heading, 20 rows of 18 and a
  // frame of 1 make 25 + 360 + 2 = 387.
  liste_->setFixedHeight(liste_->header()->sizeHint().height() + zeilen * zeilenhoehe + 2 * liste_->frameWidth());
}

// Rebuilds the rows from katalog_ without reading the catalogue again. The rows must be in the
// list before sortby runs, since it works on the items it finds there.
void AufgabenblattAuswaehlen::BlattinhaltUpdaten() {
  if (erledigt_) return;
  // Read before clear(), which removes the rows and their selection with them.
  const bool vorher_ausgewaehlt = !liste_->selectedItems().isEmpty();
  liste_->clear();
  int Vorhanden = 0;
  int Fertig = 0;
  int Ueben = 0;
  // Found anew on each pass, since choose() hands it to Auswahl_Pruefen.
  noch_angefangene_aufgaben_ = false;

  const QString heute = jetzt().left(10);
  // Year 1 is at index 0, year 6 at index 5.
  Lernjahre jahre{};
  for (int jahr = 1; jahr <= 6; ++jahr)
    jahre[jahr - 1] = Einstellungen_Dict().Wahrheitswert(Lernjahr_Einstellung(jahr));
  const bool fertige_anzeigen = Eingeschaltet(Einstellung::fertige_anzeigen);

  QList<QTreeWidgetItem*> zeilen;
  std::vector<QStringList> zellen;
  for (auto it = katalog_.ABL_D_Alle.cbegin(); it != katalog_.ABL_D_Alle.cend(); ++it) {
    const ABL_Zeile& blatt = it.value();
    const Zeilenfarbe farbe = Zeilenfarbe_Bestimmen(blatt, heute);
    // Started sheets count whatever years are shown.
    if (farbe == Zeilenfarbe::Gelb) noch_angefangene_aufgaben_ = true;
    if (!Lernjahr_Angezeigt(blatt.Lernjahr, jahre)) continue;
    // The sums include finished sheets that the test below may keep out of the list, so hiding
    // those does not change the numbers in the result bar.
    Vorhanden += blatt.Aufgabenzahl;
    Fertig += blatt.fertig;
    Ueben += blatt.ueben;
    if (!fertige_anzeigen && Blatt_Fertig(blatt)) continue;
    zellen.push_back(Auswahl_Zellen(blatt, katalog_.ABL_D_Lernpfadpositionen.value(it.key())));
    // The size before the row is added is its insertion number: 0, 1, 2 and so on. Sheets skipped
    // above leave no gap, which sortby depends on.
    zeilen << new Auswahlzeile(zellen.back(), it.key(), static_cast<int>(zeilen.size()), Farbe(farbe));
  }
  liste_->addTopLevelItems(zeilen);
  sortby(Sortierspalte_Nach_Aktualisierung(), false);
  Spaltenbreiten_Setzen(zellen);

  // What is neither finished nor to be practised: 120 tasks with 45 finished and 15 to practise
  // leave 60.
  const int Nie = Vorhanden - Fertig - Ueben;
  ergebnisbartext_.setzen(QStringLiteral("Gesamt: Vorhanden: %1  Fertig: %2  Üben: %3  Nie: %4  --  ")
                              .arg(Vorhanden)
                              .arg(Fertig)
                              .arg(Ueben)
                              .arg(Nie));
  Ergebnisse_heute_Anzeigen(*db_, zaehler_, ergebnisbartext_);

  if (!vorher_ausgewaehlt && liste_->topLevelItemCount() > 0) {
    liste_->setCurrentItem(liste_->topLevelItem(0));
    liste_->setFocus();
  }
}

// Reorders the existing rows instead of making new ones, so pointers to them stay valid. A column
// name not in Auswahlspalten() changes nothing.
void AufgabenblattAuswaehlen::sortby(const QString& col, bool Richtung_wechseln) {
  const int spalte = static_cast<int>(Auswahlspalten().indexOf(col));
  if (spalte < 0) return;
  // Asked before geklickte_spalte_ changes below, because the answer depends on the column clicked
  // last time.
  const bool absteigend = Sortierrichtung(col, Richtung_wechseln, geklickte_spalte_);
  if (Richtung_wechseln)
    geklickte_spalte_ = col;
  else if (col != geklickte_spalte_)
    geklickte_spalte_.clear();

  const int anzahl = liste_->topLevelItemCount();
  // Brings the rows back into insertion order, so that the sort starts from the same order
  // whatever was sorted before. Each number from 0 to anzahl - 1 must occur exactly once: a larger
  // one would write past the vector, a missing one would leave a null pointer.
  std::vector<QTreeWidgetItem*> nach_einfuegung(anzahl, nullptr);
  QStringList zellen;
  for (int i = 0; i < anzahl; ++i) {
    QTreeWidgetItem* zeile = liste_->topLevelItem(i);
    nach_einfuegung[zeile->data(0, Rolle_Einfuegung).toInt()] = zeile;
  }
  for (QTreeWidgetItem* zeile : nach_einfuegung) zellen << zeile->text(spalte);

  // Moving the rows must not lose the pupil's selection and focus row.
  QTreeWidgetItem* aktuell = liste_->currentItem();
  const QList<QTreeWidgetItem*> ausgewaehlt = liste_->selectedItems();
  // takeChildren detaches the rows without deleting them; nach_einfuegung still points to them,
  // and they go back into the tree below.
  const QList<QTreeWidgetItem*> entnommen = liste_->invisibleRootItem()->takeChildren();
  Q_UNUSED(entnommen);
  QList<QTreeWidgetItem*> sortiert;
  // The order is a list of insertion numbers: 2, 0, 1 puts the third row first.
  for (int i : Sortierreihenfolge(col, zellen, absteigend)) sortiert << nach_einfuegung[i];
  liste_->addTopLevelItems(sortiert);
  // NoUpdate moves only the focus row; without it the call would also change the selection.
  if (aktuell) liste_->setCurrentItem(aktuell, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* zeile : ausgewaehlt) zeile->setSelected(true);
}

// An accepted sheet gives its key and a refused one its marker. With no row selected, or a number
// the catalogue does not know, the result stays empty. The screen is done in each of these cases,
// also after a refusal.
void AufgabenblattAuswaehlen::choose() {
  if (erledigt_) return;
  const QString heute = jetzt().left(10);
  Auswahlergebnis ergebnis;
  const QList<QTreeWidgetItem*> ausgewaehlt = liste_->selectedItems();
  if (!ausgewaehlt.isEmpty()) {
    if (const auto blatt = Rowid_AB_Zur_Nummer(katalog_.ABL_D_Alle, ausgewaehlt.first()->text(Spalte_Nummer))) {
      const auto ablehnung =
          Auswahl_Pruefen(katalog_.ABL_D_Alle.value(*blatt), heute, Eingeschaltet(Einstellung::Wiederholung_Verboten),
                          Eingeschaltet(Einstellung::Erst_Angefangene_Aufgaben), noch_angefangene_aufgaben_);
      if (ablehnung) {
        plattform().dialoge->information(ablehnung->Titel, ablehnung->Text);
        ergebnis = ablehnung->Marker;
      } else {
        ergebnis = *blatt;
      }
    }
  }
  // Read from the rows and not from the catalogue, so that the order the pupil sees goes along
  // with the choice.
  std::vector<ABL_Zeile> reihenfolge;
  for (int i = 0; i < liste_->topLevelItemCount(); ++i)
    reihenfolge.push_back(katalog_.ABL_D_Alle.value(liste_->topLevelItem(i)->data(0, Rolle_Rowid_AB).toLongLong()));
  // Set before the signal, so that events arriving while its receivers run find the screen closed.
  erledigt_ = true;
  emit gewaehlt(ergebnis, Sortierte_Aufgabennummern(reihenfolge, heute));
}

void AufgabenblattAuswaehlen::Tagebuch_Oeffnen() {
  if (erledigt_) return;
  erledigt_ = true;
  emit tagebuch_gewuenscht();
}

void AufgabenblattAuswaehlen::Lernpfadposition_Setzen(QTreeWidgetItem* zeile) {
  // Key and number are copied first, because BlattinhaltUpdaten below deletes the row.
  const qint64 blatt = zeile->data(0, Rolle_Rowid_AB).toLongLong();
  const QString nummer = zeile->text(Spalte_Nummer);
  const std::optional<qint64> bisher = katalog_.ABL_D_Lernpfadpositionen.value(blatt);
  // A text field, so that a sheet off the path starts empty: a number field
  // would offer a position, and accepting it would put the sheet on the path.
  const std::optional<QString> eingabe = plattform().dialoge->text_eingabe(
      QStringLiteral("Lernpfadposition für aktuelles Arbeitsblatt"),
      QStringLiteral("Bitte Lernpfadposition für Arbeitsblatt Nr. ") + nummer + QStringLiteral(" eingeben:"),
      bisher ? QString::number(*bisher) : QString());
  // A cancelled dialog and a text that Lernpfadposition_Lesen does not accept both leave this
  // empty, and then nothing is stored.
  const std::optional<qint64> position = eingabe ? Lernpfadposition_Lesen(*eingabe) : std::nullopt;
  if (position)
    Lernpfadfehler_Zeigen(
        db_->Lernpfadposition_Aendern(katalog_.ABL_D_Alle.value(blatt).Aufgabenblattnummer, *position));
  Katalog_Bestimmen();
  BlattinhaltUpdaten();
}

void AufgabenblattAuswaehlen::Lernpfad_Umschalten() {
  const QList<QTreeWidgetItem*> ausgewaehlt = liste_->selectedItems();
  if (ausgewaehlt.isEmpty()) return;
  // The place is remembered rather than the row, because the redraw deletes all rows.
  const int platz = liste_->indexOfTopLevelItem(ausgewaehlt.first());
  const qint64 blatt = ausgewaehlt.first()->data(0, Rolle_Rowid_AB).toLongLong();
  Lernpfadfehler_Zeigen(db_->Lernpfadposition_Togglen(katalog_.ABL_D_Alle.value(blatt).Aufgabenblattnummer));
  Katalog_Bestimmen();
  BlattinhaltUpdaten();
  // The same place, which after re-sorting may hold another sheet.
  if (platz >= 0 && platz < liste_->topLevelItemCount()) liste_->setCurrentItem(liste_->topLevelItem(platz));
}

// Sees the input before the list does: true swallows an event, false lets the list handle it as
// usual.
bool AufgabenblattAuswaehlen::eventFilter(QObject* objekt, QEvent* ereignis) {
  const bool auf_liste = objekt == liste_;
  const bool auf_flaeche = objekt == liste_->viewport();
  if (!auf_liste && !auf_flaeche) return QWidget::eventFilter(objekt, ereignis);
  const QEvent::Type art = ereignis->type();
  const bool eingabe = art == QEvent::KeyPress || art == QEvent::KeyRelease || art == QEvent::MouseButtonPress ||
                       art == QEvent::MouseButtonRelease || art == QEvent::MouseButtonDblClick;
  // Once the choice is made, keys and mouse buttons are swallowed, while painting and other events
  // still get through.
  if (erledigt_) return eingabe;

  if (art == QEvent::KeyPress) {
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    switch (taste->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        choose();
        return true;
      case Qt::Key_Space:
        // The learning path is the teacher's: only authoring mode edits it.
        if (!Eingeschaltet(Einstellung::Editiermodus)) return false;
        Lernpfad_Umschalten();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down: {
        // The key moves on from the selected row, not from a stale focus row.
        const QList<QTreeWidgetItem*> ausgewaehlt = liste_->selectedItems();
        if (!ausgewaehlt.isEmpty() && liste_->currentItem() != ausgewaehlt.first())
          liste_->setCurrentItem(ausgewaehlt.first(), 0, QItemSelectionModel::NoUpdate);
        // The list makes the step itself, now starting from the corrected row.
        return false;
      }
      default:
        return false;
    }
  }
  // Mouse events are handled for the viewport only, whose coordinates itemAt expects.
  if (!auf_flaeche) return false;
  if (art == QEvent::MouseButtonPress) {
    const auto* maus = static_cast<QMouseEvent*>(ereignis);
    QTreeWidgetItem* zeile = liste_->itemAt(maus->position().toPoint());
    if (maus->button() == Qt::RightButton) {
      if (zeile && Eingeschaltet(Einstellung::Editiermodus)) Lernpfadposition_Setzen(zeile);
      // Swallowed with or without authoring mode, so a right click does not move the selection.
      return true;
    }
    // A click on the empty area takes the selection away, after which OK yields an empty choice.
    if (maus->button() == Qt::LeftButton && !zeile) liste_->clearSelection();
    return false;
  }
  if (art == QEvent::MouseButtonDblClick) {
    const auto* maus = static_cast<QMouseEvent*>(ereignis);
    if (maus->button() == Qt::LeftButton && liste_->currentItem()) {
      choose();
      return true;
    }
  }
  return false;
}
