/*
 * Lets the pupil build an answer by clicking chunks of text one after the other into a white
 * field. starten makes a button for each chunk and a hidden row with the solution; a click appends
 * the chunk and takes its button out of the row, and starting over brings them all back. Buttons
 * keeps its order throughout, and only layout, visibility and enabled state change, so an index
 * stands for the same chunk all the time. The check compares the built text with the solution and
 * passes the result to the shared screen.
 */
#include "exercises/bildschirme/Klickuebung_Runner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/kern/Aufgabenmarkup.h"
#include "exercises/kern/Klick_Pruefung.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "store/Datenbank.h"

namespace {

// The white field the answer is built in.
QLabel* Antwortfeld(QWidget* eltern, const QString& name, int zeichen, const QMargins& innenabstand = {}) {
  QLabel* feld = Label(QString(), schriften().font_gross_fett, eltern, name, innenabstand);
  feld->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A label paints its Window colour only when it fills its own background; without this the white
  // set below would not show.
  feld->setAutoFillBackground(true);
  QPalette farben = feld->palette();
  farben.setColor(QPalette::Window, Qt::white);
  feld->setPalette(farben);
  feld->setMinimumWidth(Zeichenbreite(feld->font(), zeichen));
  // An empty field is as tall as one line of text, so the row does not jump at the first click.
  feld->setMinimumHeight(QFontMetrics(feld->font()).height());
  return feld;
}

}  // namespace

void Klickuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const Geladene_Aufgabe& aufgabe = lauf.Aufgabe();
  const Klickuebung_Teile teile = Klickuebung_Lesen(aufgabe.A_D_Aufgabentext, aufgabe.A_D_Loesung);
  zuordnungen_ = teile.Zuordnungen;
  loesung_ = teile.Loesung;
  satzzeichen_ = teile.Satzzeichen;

  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, frame, &Klickuebung_Runner::callback);
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  QGridLayout* raster = bildschirm_->Aufgabenraster(0);
  raster->setColumnStretch(0, 1);

  auto* klickbereich = new QWidget(bereich);
  klickbereich->setObjectName(QStringLiteral("Klickbereich"));
  klickzeile_ = new QHBoxLayout(klickbereich);
  klickzeile_->setContentsMargins(5, 20, 5, 20);
  klickzeile_->setSpacing(10);  // 5 pixels on either side of every chunk
  klickzeile_->setAlignment(Qt::AlignLeft);
  int zeichen = 0;
  for (qsizetype i = 0; i < zuordnungen_.size(); ++i) {
    const QString& stueck = zuordnungen_[i];
    // Adds the length of each chunk plus 2. "Ich", "gehe" and "heim" give 5 + 6 + 6 = 17
    // characters, the minimum width of both answer fields.
    zeichen += static_cast<int>(stueck.size()) + 2;
    auto* knopf = new QPushButton(stueck, klickbereich);
    knopf->setObjectName(QStringLiteral("Stueck_%1").arg(i));
    knopf->setAccessibleName(stueck);
    knopf->setFont(schriften().font_gross_fett);
    knopf->setAutoDefault(false);  // Return does nothing before the check
    // The handler gets index and text by value. The index is what tells two chunks with the same
    // text apart.
    const int itemp = static_cast<int>(i);
    connect(knopf, &QPushButton::clicked, this, [this, itemp, stueck] { callback_klick(itemp, stueck); });
    klickzeile_->addWidget(knopf);
    Buttons.emplace_back(knopf);
  }
  // The area keeps its size when the chunks leave it: the rows below stay put.
  klickbereich->setMinimumSize(klickbereich->sizeHint());
  raster->addWidget(klickbereich, 0, 0, Qt::AlignLeft);

  loeschen_ = Knopf(QStringLiteral("Löschen"), bereich, QStringLiteral("Loeschen"));
  connect(loeschen_, &QPushButton::clicked, this, &Klickuebung_Runner::callback_klick_neustart);
  auto* loeschen_zelle = new QHBoxLayout;
  loeschen_zelle->addSpacing(20);
  loeschen_zelle->addWidget(loeschen_);
  loeschen_zelle->addSpacing(20);
  raster->addLayout(loeschen_zelle, 0, 1, 1, 2, Qt::AlignLeft);

  loesungsfeld_ = Antwortfeld(bereich, QStringLiteral("Loesungsfeld"), zeichen);
  raster->addWidget(loesungsfeld_, 1, 0);
  // Punctuation, then "Prüfen" 20 pixels further right, so the punctuation stays visible.
  auto* pruefen_zelle = new QHBoxLayout;
  pruefen_zelle->setSpacing(0);
  pruefen_zelle->addWidget(Label(satzzeichen_, schriften().font_gross_fett, bereich, QStringLiteral("Satzzeichen")));
  pruefen_zelle->addSpacing(20);
  pruefen_ = bildschirm_->Pruefen_Knopf(bereich);
  pruefen_zelle->addWidget(pruefen_);
  raster->addLayout(pruefen_zelle, 1, 1, Qt::AlignLeft);
  raster->addWidget(bildschirm_->Abbrechen_Knopf(bereich), 1, 2, Qt::AlignLeft);

  // Shown only after a wrong answer.
  loesungsfeld2_ = Antwortfeld(bereich, QStringLiteral("Loesungsfeld2"), zeichen, QMargins(0, 5, 0, 5));
  loesungsfeld2_->setText(loesung_);
  Textfarbe(loesungsfeld2_, Farbe_Richtig);
  loesungsfeld2_->hide();
  raster->addWidget(loesungsfeld2_, 2, 0);
  satzzeichen2_ = Label(satzzeichen_, schriften().font_gross_fett, bereich, QStringLiteral("Satzzeichen2"));
  satzzeichen2_->hide();
  raster->addWidget(satzzeichen2_, 2, 1, Qt::AlignLeft);

  // A task without chunks has no button to focus.
  if (!Buttons.empty()) Buttons.front()->setFocus();
}

void Klickuebung_Runner::callback_klick(int itemp, const QString& text) {
  // After the check the answer stays as it was judged.
  if (!bildschirm_ || bildschirm_->geprueft() || !loesungsfeld_) return;
  loesungsfeld_->setText(Klick_Anfuegen(loesungsfeld_->text(), text));
  const auto stelle = static_cast<std::size_t>(itemp);
  if (stelle < Buttons.size() && Buttons[stelle]) {
    QPushButton* knopf = Buttons[stelle];
    // This has to be read before the button is disabled and hidden, since Qt takes the focus away
    // from such a widget.
    const bool hatte_fokus = knopf->window()->focusWidget() == knopf;
    klickzeile_->removeWidget(knopf);
    // Disabled as well: a hidden button that kept the focus would take Space again.
    knopf->setEnabled(false);
    knopf->hide();
    if (hatte_fokus) Naechsten_Fokus_Setzen(stelle);
  }
}

void Klickuebung_Runner::Naechsten_Fokus_Setzen(std::size_t stelle) {
  // The next chunk still in the click area, else the first one, else "Prüfen".
  for (std::size_t i = 1; i <= Buttons.size(); ++i) {
    // Searches in a circle: with 4 chunks and position 2 the order is 3, 0, 1, 2. The last one is
    // the button just clicked, already disabled, so if no other is left the loop runs out.
    const auto& knopf = Buttons[(stelle + i) % Buttons.size()];
    if (knopf && knopf->isEnabled()) {
      knopf->setFocus();
      return;
    }
  }
  if (pruefen_) pruefen_->setFocus();
}

void Klickuebung_Runner::callback_klick_neustart() {
  if (!bildschirm_ || bildschirm_->geprueft()) return;
  // Emptying the row first and then refilling it in the order of Buttons brings back the starting
  // order, whatever was clicked before.
  for (const auto& knopf : Buttons)
    if (knopf) klickzeile_->removeWidget(knopf);
  for (const auto& knopf : Buttons)
    if (knopf) {
      klickzeile_->addWidget(knopf);
      knopf->setEnabled(true);
      knopf->show();
    }
  loesungsfeld_->clear();
}

// Judges the text as it stands, even when no chunk was clicked.
void Klickuebung_Runner::callback() {
  if (!bildschirm_ || bildschirm_->geprueft()) return;
  // Starting over makes no sense once the answer is judged, so its button goes. Chunks still in
  // the row stay visible, but callback_klick ignores them from then on.
  Entfernen({loeschen_});
  const bool richtig = Klick_Pruefen(loesungsfeld_->text(), loesung_);
  Antwort_Faerben(loesungsfeld_, richtig);
  if (!richtig) {
    // The solution and its punctuation were filled in by starten and only need to be shown.
    loesungsfeld2_->show();
    satzzeichen2_->show();
  }
  bildschirm_->Pruefung_Abschliessen(richtig, true);
}
