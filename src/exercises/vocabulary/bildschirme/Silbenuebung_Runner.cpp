/*
 * Has the pupil put the syllables of a pictured word in order by clicking them. starten() builds
 * one button per syllable, the answer field and a hidden correction row. callback_klick() appends
 * a syllable to the field and hides its button, callback_klick_neustart() undoes all clicks, and
 * callback() judges the field's text and locks the input. The field's text is the only record of
 * the answer so far, and a button's index is also the index of its syllable.
 */
#include "exercises/vocabulary/bildschirme/Silbenuebung_Runner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/vocabulary/bildschirme/Vokabel_Anzeige.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"

namespace {

// The answer field and the solution line: white, left aligned, the given width.
QLineEdit* Antwortfeld(QWidget* eltern, int laenge, const QString& name) {
  auto* feld = new QLineEdit(eltern);
  feld->setObjectName(name);
  // The object name also decides what a screen reader says: "Loesungsfeld" is announced as
  // "Antwort", any other name as "Lösung". Renaming the field therefore changes its spoken name.
  feld->setAccessibleName(name == QStringLiteral("Loesungsfeld") ? QStringLiteral("Antwort")
                                                                 : QStringLiteral("Lösung"));
  feld->setFont(schriften().font_gross_fett);
  QPalette farben = feld->palette();
  farben.setColor(QPalette::Base, Qt::white);
  feld->setPalette(farben);
  // Only a lower limit: the layout may still make the field wider.
  feld->setMinimumWidth(Zeichenbreite(schriften().font_gross_fett, laenge));
  return feld;
}

}  // namespace

void Silbenuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const auto teile = Silbenuebung_Lesen(lauf.Aufgabe().A_D_Aufgabentext, lauf.Aufgabe().A_D_Loesung);
  if (!teile) {
    // Returns before teile_ and the screen are set up, so no part of a task that could not be read
    // is shown.
    Fehlerhafte_Aufgabe(*this, lauf);
    return;
  }
  teile_ = *teile;
  // The only place here that hands callback() to the screen; the other two handlers are connected
  // to their buttons below.
  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, frame, &Silbenuebung_Runner::callback);
  const Schriften& s = schriften();

  QWidget* oben = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(oben);
  spalte->setContentsMargins(0, 0, 0, 0);
  QLabel* bild = Bild_Anzeigen(teile_.Bildpfad, oben);
  if (!bild) return;
  spalte->addWidget(bild, 0, Qt::AlignLeft);
  spalte->addWidget(Trennlinie(oben));
  spalte->addWidget(Leerzeile(oben));
  auto* kopf = new QHBoxLayout;
  const QString anweisung = QStringLiteral("Ordne die Silben des angezeigten Worts in der richtigen Reihenfolge:");
  kopf->addWidget(Ueberschrift(anweisung, oben));
  // "Übersetzen" translates exactly this instruction.
  kopf->addSpacing(20);
  kopf->addWidget(bildschirm_->Uebersetzen_Knopf(oben, anweisung));
  kopf->addSpacing(20);
  kopf->addStretch(1);
  spalte->addLayout(kopf);

  // The sound is required here: a missing file ends the program when played.
  const QString sound = Soundverweis(teile_.Bildpfad);
  bildschirm_->Vokabelsound_Setzen(sound);

  QWidget* bereich = bildschirm_->Aufgabenbereich();
  QGridLayout* gitter = bildschirm_->Aufgabenraster(0);
  auto* silbenbereich = new QWidget(bereich);
  silbenbereich->setObjectName(QStringLiteral("Silbenbereich"));
  auto* silbenzeile = new QHBoxLayout(silbenbereich);
  // 5 pixels left and right of every syllable, 20 above and below.
  silbenzeile->setContentsMargins(5, 20, 5, 20);
  silbenzeile->setSpacing(10);
  for (int i = 0; i < teile_.Silben.size(); ++i) {
    auto* knopf = new QPushButton(Silbe_Beschriften(teile_.Silben[i]), silbenbereich);
    knopf->setObjectName(QStringLiteral("Silbe_%1").arg(i));
    knopf->setAccessibleName(knopf->text());
    knopf->setFont(s.font_gross_fett);
    // With autoDefault off, Return does not click a focused syllable, but Space still does.
    knopf->setAutoDefault(false);
    silbenzeile->addWidget(knopf);
    connect(knopf, &QPushButton::clicked, this, [this, i] { callback_klick(i); });
    silbenknoepfe_ << knopf;
  }
  silbenzeile->addStretch(1);
  gitter->addWidget(silbenbereich, 0, 0);
  loeschen_ = Knopf(QStringLiteral("Löschen"), bereich, QStringLiteral("Loeschen"));
  loeschen_->setAutoDefault(false);
  connect(loeschen_, &QPushButton::clicked, this, &Silbenuebung_Runner::callback_klick_neustart);
  gitter->addWidget(loeschen_, 0, 1);
  QPushButton* anhoeren = Knopf(QStringLiteral("Anhören"), bereich, QStringLiteral("Anhoeren_Aufgabe"));
  anhoeren->setAutoDefault(false);
  connect(anhoeren, &QPushButton::clicked, this, [sound] { Vokabelsound_Spielen(sound); });
  gitter->addWidget(anhoeren, 0, 2);

  // Both fields get the same length, so the solution line matches the answer above it.
  const int laenge = Silben_Laenge(teile_.Silben);
  Loesungsfeld_ = Antwortfeld(bereich, laenge, QStringLiteral("Loesungsfeld"));
  gitter->addWidget(Loesungsfeld_, 1, 0);
  gitter->addWidget(Label(teile_.Satzzeichen, s.font_gross_fett, bereich, QStringLiteral("Satzzeichen")), 1, 1,
                    Qt::AlignLeft);
  gitter->addWidget(bildschirm_->Pruefen_Knopf(bereich), 1, 1);
  gitter->addWidget(bildschirm_->Abbrechen_Knopf(bereich), 1, 2);

  // The correction row is built and filled in advance but kept hidden, so a wrong answer only has
  // to show it.
  QLineEdit* loesung = Antwortfeld(bereich, laenge, QStringLiteral("Loesungsfeld2"));
  loesung->setText(teile_.Loesung);
  loesung->setReadOnly(true);
  loesung->setTextMargins(0, 5, 0, 5);
  Textfarbe(loesung, Farbe_Richtig);
  QLabel* satzzeichen2 = Label(teile_.Satzzeichen, s.font_gross_fett, bereich, QStringLiteral("Satzzeichen2"));
  gitter->addWidget(loesung, 2, 0);
  gitter->addWidget(satzzeichen2, 2, 1, Qt::AlignLeft);
  korrektur_ = {loesung, satzzeichen2};
  for (QWidget* w : korrektur_) w->hide();
  // Column 3 holds nothing placed here and takes the spare width, which keeps the columns before
  // it together on the left.
  gitter->setColumnStretch(3, 1);

  if (!silbenknoepfe_.isEmpty()) silbenknoepfe_.first()->setFocus();
}

void Silbenuebung_Runner::callback_klick(int index) {
  if (!bildschirm_ || bildschirm_->geprueft() || !Loesungsfeld_) return;
  // Appends the stored syllable, not the button's label, which went through Silbe_Beschriften().
  // Nothing is put between them: "Ba", "na" and "ne" give "Banane".
  Loesungsfeld_->setText(Loesungsfeld_->text() + teile_.Silben.value(index));
  // Hidden, not deleted: the indices of the other buttons stay valid and a restart can show it
  // again.
  if (QPushButton* knopf = silbenknoepfe_.value(index)) knopf->hide();
  // The keyboard goes on with the next syllable still there.
  for (QPushButton* naechster : silbenknoepfe_)
    if (naechster && naechster->isVisibleTo(naechster->parentWidget())) {
      // isVisibleTo() asks whether the button itself was hidden, so the choice does not depend on
      // the whole window being visible.
      naechster->setFocus();
      return;
    }
  // Reached when no syllable is left; the check button is then the next step for the keyboard.
  if (auto* pruefen = bildschirm_->findChild<QPushButton*>(QStringLiteral("Pruefen"))) pruefen->setFocus();
}

void Silbenuebung_Runner::callback_klick_neustart() {
  if (!bildschirm_ || bildschirm_->geprueft() || !Loesungsfeld_) return;
  // Clears the whole field, so text typed by hand goes too, not just the clicked syllables.
  Loesungsfeld_->clear();
  for (QPushButton* knopf : silbenknoepfe_)
    if (knopf) knopf->show();
  if (!silbenknoepfe_.isEmpty() && silbenknoepfe_.first()) silbenknoepfe_.first()->setFocus();
}

void Silbenuebung_Runner::callback() {
  if (!bildschirm_ || bildschirm_->geprueft() || !Loesungsfeld_) return;
  const bool richtig = Silbenuebung_Pruefen(teile_.Loesung, Loesungsfeld_->text());
  Entfernen({loeschen_});
  for (QPushButton* knopf : silbenknoepfe_)
    if (knopf) knopf->setEnabled(false);
  // Read-only stops typing but not setText(), so the click handlers need their own geprueft()
  // test.
  Loesungsfeld_->setReadOnly(true);
  Antwort_Faerben(Loesungsfeld_, richtig);
  if (!richtig)
    for (QWidget* w : korrektur_) w->show();
  // Called last, when the answer is already locked and coloured and the correction row is in its
  // final state.
  bildschirm_->Pruefung_Abschliessen(richtig, true);
}
