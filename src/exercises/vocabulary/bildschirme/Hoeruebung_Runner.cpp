/*
 * Lets the pupil pick the picture that matches a word and its sound. starten() resolves the files,
 * builds the fixed upper part and calls callback_Bilderstart() for the pictures. A click goes
 * through callback() to ablauf_, which judges it and later reports back through Signal_Vorbei(): a
 * right click books and ends the task, a wrong one builds the pictures again. The index of a
 * button is also the index into bildpfade_, so both lists must keep the same order.
 */
#include "exercises/vocabulary/bildschirme/Hoeruebung_Runner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/vocabulary/bildschirme/Vokabel_Anzeige.h"
#include "exercises/vocabulary/kern/Bildskalierung.h"
#include "exercises/vocabulary/kern/Hoeruebung_Ablauf.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Arbeitsflaeche.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"

namespace {

constexpr int Bildgroesse = 200;

// Both palette roles get the colour and the background is filled, so that it shows around the icon
// as well. The change lasts as long as the button; the next round gets its neutral look from new
// buttons.
void Hintergrund(QPushButton* knopf, const QColor& farbe) {
  QPalette farben = knopf->palette();
  farben.setColor(QPalette::Button, farbe);
  farben.setColor(QPalette::Window, farbe);
  knopf->setPalette(farben);
  knopf->setAutoFillBackground(true);
}

}  // namespace

void Hoeruebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  lauf_ = &lauf;
  teile_ = Hoeruebung_Lesen(lauf.Aufgabe().A_D_Aufgabentext, lauf.Aufgabe().A_D_Loesung);
  bildschirm_ = new Aufgabenbildschirm(lauf, frame);
  connect(bildschirm_, &Aufgabenbildschirm::weiter, this, &Aufgabenrunner::weiter);
  connect(bildschirm_, &Aufgabenbildschirm::abbrechen, this, &Aufgabenrunner::abbrechen);

  const Hoerbilder bilder = Hoerbilder_Finden(teile_.Soundverweis, teile_.Bildwoerter);
  // This return comes before ablauf_ is created and before a picture button exists, so no round
  // can begin with an incomplete set.
  if (!bilder.Fehlend.isEmpty()) {
    Bildfile_Fehlt(bilder.Fehlend);
    return;
  }
  bildpfade_ = bilder.Pfade;
  ablauf_ = new Hoeruebung_Ablauf(teile_.Loesung, 1000, this);
  connect(ablauf_, &Hoeruebung_Ablauf::Signal_Vorbei, this, &Hoeruebung_Runner::Signal_Vorbei);

  const Schriften& s = schriften();
  QWidget* oben = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(oben);
  spalte->setContentsMargins(0, 0, 0, 0);
  auto* wortzeile = new QHBoxLayout;
  wortzeile->addWidget(
      Label(teile_.Loesung, s.font_gross_fett, oben, QStringLiteral("Wort"), QMargins(50, 20, 50, 20)));
  // "Anhören" plays the reference of the task text, without the existence test.
  QPushButton* anhoeren = Knopf(QStringLiteral("Anhören"), oben, QStringLiteral("Anhoeren"));
  const QString verweis = teile_.Soundverweis;
  connect(anhoeren, &QPushButton::clicked, this, [verweis] { Vokabelsound_Spielen(verweis); });
  wortzeile->addWidget(anhoeren);
  // "Übersetzen" translates the word, 20 pixels of space on either side.
  wortzeile->addSpacing(20);
  wortzeile->addWidget(bildschirm_->Uebersetzen_Knopf(oben, teile_.Loesung));
  wortzeile->addSpacing(20);
  abbrechen_ = bildschirm_->Abbrechen_Knopf(oben);
  wortzeile->addWidget(abbrechen_);
  wortzeile->addStretch(1);
  spalte->addLayout(wortzeile);
  spalte->addWidget(Trennlinie(oben));
  spalte->addWidget(Leerzeile(oben));
  spalte->addWidget(Ueberschrift(QStringLiteral("Klicke auf das passende Bild:"), oben));

  // Played at the start of each round, unlike the reference behind "Anhören", which is used as the
  // task text gives it.
  soundfile_ = Verweis_Falls_Vorhanden(teile_.Soundverweis);
  callback_Bilderstart();
}

bool Hoeruebung_Runner::callback_Bilderstart() {
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  // A keyboard user finds the focus where it was before the pictures came back.
  int fokus = -1;
  // Must run before the old area is hidden, since hiding a widget takes the focus from its
  // children. In the first round the list is empty and fokus stays -1.
  for (int i = 0; i < bildknoepfe_.size(); ++i)
    if (bildknoepfe_[i] && bildknoepfe_[i]->hasFocus()) fokus = i;
  if (bildbereich_) {
    bildbereich_->hide();
    // The area owns its buttons, layout and group, so they all go with it. Deletion waits for the
    // event loop, hence the hide() before it.
    bildbereich_->deleteLater();
  }
  bildknoepfe_.clear();
  bildbereich_ = new QWidget(bereich);
  bildbereich_->setObjectName(QStringLiteral("Bildbereich"));
  auto* gitter = new QGridLayout(bildbereich_);
  gitter->setContentsMargins(0, 0, 0, 0);
  // The group lets the arrow keys move between the pictures.
  auto* gruppe = new QButtonGroup(bildbereich_);
  gruppe->setExclusive(false);
  // Two rows of two where the screen has room for them, else one row of four.
  const bool eine_reihe = lauf_->flaeche().Bildschirmhoehe() < Kleiner_Bildschirm;
  for (int i = 0; i < bildpfade_.size(); ++i) {
    const auto bild = Bild_Skalieren(bildpfade_[i].toStdString(), Bildgroesse, Bildgroesse);
    if (!bild) {
      Bildfile_Fehlt(bildpfade_[i]);
      return false;
    }
    // A QImage made from a foreign buffer does not own the bytes. The copy is needed because bild
    // ends with this pass of the loop.
    const QImage qbild = QImage(bild->punkte.data(), bild->breite, bild->hoehe, QImage::Format_RGBA8888).copy();
    auto* knopf = new QPushButton(bildbereich_);
    knopf->setObjectName(QStringLiteral("Bild_%1").arg(i));
    // Says where the picture is, never what it shows.
    knopf->setAccessibleName(QStringLiteral("Bild %1").arg(i + 1));
    knopf->setAccessibleDescription(QStringLiteral("Bild %1").arg(i + 1));
    knopf->setIcon(QPixmap::fromImage(qbild));
    knopf->setIconSize(QSize(Bildgroesse, Bildgroesse));
    knopf->setFixedSize(Bildgroesse + 30, Bildgroesse + 30);
    knopf->setAutoDefault(true);  // Return chooses it like Space
    gruppe->addButton(knopf);
    connect(knopf, &QPushButton::clicked, this, [this, i] { callback(i); });
    // In two rows, i = 2 lands in row 1, column 0 and i = 3 in row 1, column 1; in one row, i is
    // the column.
    gitter->addWidget(knopf, eine_reihe ? 0 : i / 2, eine_reihe ? i : i % 2);
    bildknoepfe_ << knopf;
  }
  // The layout of the task area is made in the first round and reused later; a widget can hold
  // only one layout.
  if (!bereich->layout()) {
    auto* spalte = new QVBoxLayout(bereich);
    spalte->setContentsMargins(0, 0, 0, 0);
  }
  bereich->layout()->addWidget(bildbereich_);
  bildbereich_->show();
  // The saved index still fits, because bildpfade_ does not change between rounds.
  if (fokus >= 0) bildknoepfe_[fokus]->setFocus();
  bildschirm_->Rueckmeldung_Verbergen();
  Vokabelsound_Spielen(soundfile_);
  return true;
}

void Hoeruebung_Runner::callback(int index) {
  if (!ablauf_ || !bildschirm_) return;
  const auto richtig = ablauf_->Klick(bildpfade_.value(index));
  // Tests whether there is a verdict at all, not whether it is right: a click without one changes
  // nothing on the screen, while a wrong click continues with *richtig false.
  if (!richtig) return;
  if (QPushButton* knopf = bildknoepfe_.value(index))
    Hintergrund(knopf, *richtig ? QColor(Hintergrund_Richtig) : QColor(Hintergrund_Falsch));
  bildschirm_->Rueckmeldung_Zeigen(*richtig);
  // No abort during the signal; the sound goes on.
  if (abbrechen_) abbrechen_->setEnabled(false);
}

void Hoeruebung_Runner::Signal_Vorbei(bool richtig) {
  if (!bildschirm_ || !lauf_) return;
  if (abbrechen_) abbrechen_->setEnabled(true);
  if (richtig) {
    // What gets booked is Erster_Versuch(), not richtig, which is true in this branch anyway.
    lauf_->Antwort_Buchen(ablauf_->Erster_Versuch());
    bildschirm_->Aufgabe_Beendet();
    return;
  }
  callback_Bilderstart();
}
