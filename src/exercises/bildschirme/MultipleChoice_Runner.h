#pragma once
#include <QPointer>
#include <QStringList>
#include <vector>

#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;
class QCheckBox;
class QGridLayout;

// A task of a "Multiple Choice" sheet: the question with one check box per
// choice; any number of choices may be correct, also none.
class MultipleChoice_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;
  // The check: "Prüfen" or Return on a check box.
  void callback();

private:
  QPointer<Aufgabenbildschirm> bildschirm_;
  QGridLayout* raster_ = nullptr;
  QStringList zuordnungen_;
  QStringList loesung_;
  std::vector<QPointer<QCheckBox>> CheckButtons;
  int breite_ = 0;
};
