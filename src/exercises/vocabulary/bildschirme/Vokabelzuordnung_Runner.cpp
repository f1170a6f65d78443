/*
 * Builds the screen of a drop-down task: picture on top, then heading, optional sound and the
 * inherited answer row, whose drop-down gets its font and focus last.
 */
#include "exercises/vocabulary/bildschirme/Vokabelzuordnung_Runner.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/vocabulary/bildschirme/Vokabel_Anzeige.h"
#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"

void Vokabelzuordnung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  // This reader has no failure result. A text without a picture reference gives an empty path,
  // which Bild_Anzeigen treats as a missing picture.
  const Vokabelzuordnung_Teile teile =
      Vokabelzuordnung_Lesen(lauf.Aufgabe().A_D_Aufgabentext, lauf.Aufgabe().A_D_Loesung);
  teile_ = teile.Aufgabe;
  bildschirm_ =
      Aufgabenbildschirm::Fuer_Runner<Zuordnungsuebung_Runner>(*this, lauf, frame, &Zuordnungsuebung_Runner::callback);

  QWidget* oben = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(oben);
  spalte->setContentsMargins(0, 0, 0, 0);
  QLabel* bild = Bild_Anzeigen(teile.Bildpfad, oben);
  if (!bild) return;
  spalte->addWidget(bild, 0, Qt::AlignLeft);
  bildschirm_->Aufgabenueberschrift_Setzen(antwortueberschrift_);
  // A sound file that is not there becomes an empty text here, so the picture can do without one.
  bildschirm_->Vokabelsound_Setzen(Verweis_Falls_Vorhanden(Soundverweis(teile.Bildpfad)));

  Aufgabe_Anlegen();
  // This kind enlarges its drop-down while the task is shown.
  auswahl_->setFont(schriften().font_gross);
  // The opened list is a view of its own and gets the font separately.
  auswahl_->view()->setFont(schriften().font_gross);
  auswahl_->setFocus();
}
