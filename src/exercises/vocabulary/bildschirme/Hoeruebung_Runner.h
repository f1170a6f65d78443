#pragma once
#include <QList>
#include <QPointer>

#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;
class Hoeruebung_Ablauf;
class QGridLayout;
class QPushButton;
class QWidget;

// A listening task: the word and its sound, four pictures to click; a wrong
// click shows red for a second and the pictures come back, the right one
// shows green for a second and ends the task.
class Hoeruebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;
  void callback(int index);

private:
  // Builds the picture area anew from the files; false after "Bildfile fehlt: ".
  bool callback_Bilderstart();
  void Signal_Vorbei(bool richtig);

  Aufgabenblatt_Lauf* lauf_ = nullptr;
  QPointer<Aufgabenbildschirm> bildschirm_;
  Hoeruebung_Teile teile_;
  QStringList bildpfade_;
  QString soundfile_;
  Hoeruebung_Ablauf* ablauf_ = nullptr;
  QPointer<QWidget> bildbereich_;
  QList<QPointer<QPushButton>> bildknoepfe_;
  QPointer<QPushButton> abbrechen_;
};
