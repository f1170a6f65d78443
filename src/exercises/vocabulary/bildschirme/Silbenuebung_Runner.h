#pragma once
#include <QList>
#include <QPointer>

#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;
class QLineEdit;
class QPushButton;
class QWidget;

// A syllable task: the picture's word built by clicking its syllables in order.
class Silbenuebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;
  void callback_klick(int index);
  void callback_klick_neustart();  // "Löschen"
  void callback();                 // "Prüfen"

private:
  QPointer<Aufgabenbildschirm> bildschirm_;
  Silbenuebung_Teile teile_;
  QList<QPointer<QPushButton>> silbenknoepfe_;
  QPointer<QPushButton> loeschen_;
  QPointer<QLineEdit> Loesungsfeld_;
  QList<QWidget*> korrektur_;
};
