/*
 * Builds the screen of a one-gap vocabulary task: read the texts, create the screen, put the
 * picture on top, then set up the inherited answer row. An unreadable text returns before a screen
 * exists, and a picture that cannot be shown returns before the answer row is set up.
 */
#include "exercises/vocabulary/bildschirme/Vokabeleinsetz_Runner.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/kern/Einsetz_Pruefung.h"
#include "exercises/vocabulary/bildschirme/Vokabel_Anzeige.h"
#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"

void Vokabeleinsetz_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const auto teile = Vokabeleinsetz_Lesen(lauf.Aufgabe().A_D_Aufgabentext, lauf.Aufgabe().A_D_Loesung);
  if (!teile) {
    Fehlerhafte_Aufgabe(*this, lauf);
    return;
  }
  teile_ = teile->Aufgabe;
  bildschirm_ =
      Aufgabenbildschirm::Fuer_Runner<Einsetzuebung_Runner>(*this, lauf, frame, &Einsetzuebung_Runner::callback);

  QWidget* oben = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(oben);
  spalte->setContentsMargins(0, 0, 0, 0);
  QLabel* bild = Bild_Anzeigen(teile->Bildpfad, oben);
  if (!bild) return;
  spalte->addWidget(bild, 0, Qt::AlignLeft);
  bildschirm_->Aufgabenueberschrift_Setzen(QStringLiteral("Antwort:"));
  // The sound is required here: a missing file ends the program when played.
  bildschirm_->Vokabelsound_Setzen(Soundverweis(teile->Bildpfad));

  Aufgabe_Anlegen();
  eingabe1_->setFocus();
}

int Vokabeleinsetz_Runner::Korrekturzeichen(const QStringList& Loesung, int) const {
  // A longer alternative does not widen the field, since just the first answer counts. For an
  // empty list value(0) gives an empty text instead of failing.
  return Zeichenzahl(Loesung.value(0)) + 1;
}
