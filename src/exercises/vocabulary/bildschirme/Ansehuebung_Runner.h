#pragma once
#include <QPointer>

#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;

// A viewing task: picture, word and its sound; "Weiter" books it as right.
class Ansehuebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;
  void callback();

private:
  Aufgabenblatt_Lauf* lauf_ = nullptr;
  QPointer<Aufgabenbildschirm> bildschirm_;
};
