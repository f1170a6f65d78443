#pragma once
#include <QPointer>

#include "exercises/Aufgabenmarkup.h"
#include "oberflaeche/Runnerbausatz.h"
#include "practice/Aufgabenrunner.h"

class Aufgabenbildschirm;
class QComboBox;
class QGridLayout;

// A matching task: one place in a sentence, filled from a drop-down whose
// text may also be typed.
class Zuordnungsuebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;

  // "Prüfen" and Return in the drop-down; an empty drop-down is no answer.
  void callback();

private:
  void Beispiel_Anlegen(const QString& Angabentext);
  void Aufgabe_Anlegen();

  QPointer<Aufgabenbildschirm> bildschirm_;
  Zuordnungsuebung_Teile teile_;
  QPointer<QComboBox> auswahl_;
  QGridLayout* gitter_ = nullptr;
  Korrekturraster raster_;
};
