/*
 * Shows a picture with its word, plays the sound once at the start and again on request, and waits
 * for the pupil to continue. The screen's weiter and abbrechen are passed on to the runner, while
 * the row's own weiter goes to callback() first, which books the task before the screen is told
 * that it is over.
 */
#include "exercises/vocabulary/bildschirme/Ansehuebung_Runner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/vocabulary/bildschirme/Vokabel_Anzeige.h"
#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"

void Ansehuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  lauf_ = &lauf;
  const Ansehuebung_Teile teile = Ansehuebung_Lesen(lauf.Aufgabe().A_D_Aufgabentext, lauf.Aufgabe().A_D_Loesung);
  bildschirm_ = new Aufgabenbildschirm(lauf, frame);
  connect(bildschirm_, &Aufgabenbildschirm::weiter, this, &Aufgabenrunner::weiter);
  connect(bildschirm_, &Aufgabenbildschirm::abbrechen, this, &Aufgabenrunner::abbrechen);

  QWidget* bereich = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(bereich);
  spalte->setContentsMargins(0, 0, 0, 0);
  QLabel* bild = Bild_Anzeigen(teile.Bildpfad, bereich);
  // A null picture has already been reported, and the rest of the screen, including the row that
  // leads to callback(), is not built.
  if (!bild) return;
  spalte->addWidget(bild, 0, Qt::AlignLeft);
  spalte->addWidget(Ueberschrift(QStringLiteral("Merke dir das Wort:"), bereich, QMargins(20, 0, 0, 0)), 0,
                    Qt::AlignLeft);
  spalte->addWidget(
      Label(teile.Loesung, schriften().font_gross_fett, bereich, QStringLiteral("Wort"), QMargins(50, 20, 50, 20)), 0,
      Qt::AlignLeft);

  const QString sound = Verweis_Falls_Vorhanden(Soundverweis(teile.Bildpfad));
  // The continue row of every kind, here from the start: nothing to check.
  auto* zeile = new Weiterzeile(bildschirm_->Aufgabenbereich(), Weiterzeile::Anhoeren::Zwischen);
  auto* zeilenlayout = new QVBoxLayout(bildschirm_->Aufgabenbereich());
  zeilenlayout->setContentsMargins(0, 0, 0, 0);
  zeilenlayout->addWidget(zeile);
  connect(zeile, &Weiterzeile::weiter, this, &Ansehuebung_Runner::callback);
  connect(zeile, &Weiterzeile::abbrechen, bildschirm_.data(), &Aufgabenbildschirm::Aufgabe_Abbrechen);
  // The lambda keeps its own copy of sound, because the local variable is gone once starten()
  // returns.
  connect(zeile, &Weiterzeile::anhoeren, this, [sound] { Vokabelsound_Spielen(sound); });
  zeile->Weiter_Knopf()->setFocus();
  Vokabelsound_Spielen(sound);
}

void Ansehuebung_Runner::callback() {
  // bildschirm_ is a QPointer and turns null when the screen is destroyed, so a late click books
  // nothing.
  if (!bildschirm_ || !lauf_) return;
  lauf_->Antwort_Buchen(true);
  bildschirm_->Aufgabe_Beendet();
}
