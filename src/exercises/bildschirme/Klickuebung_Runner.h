#pragma once
#include <QPointer>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;
class QHBoxLayout;
class QLabel;
class QPushButton;

// A task of a "Klickübung" sheet: the chunks of a sentence as buttons that
// the pupil clicks into the right order; the final punctuation is given.
class Klickuebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;
  // A chunk button was clicked: itemp is its position among the chunks.
  void callback_klick(int itemp, const QString& text);
  // "Löschen": all chunks back in stored order, the answer emptied.
  void callback_klick_neustart();
  // The check, by "Prüfen" only.
  void callback();

private:
  void Naechsten_Fokus_Setzen(std::size_t stelle);
  QPointer<Aufgabenbildschirm> bildschirm_;
  QStringList zuordnungen_;
  QString loesung_;
  QString satzzeichen_;
  QHBoxLayout* klickzeile_ = nullptr;
  std::vector<QPointer<QPushButton>> Buttons;
  QPointer<QLabel> loesungsfeld_;
  QPointer<QLabel> loesungsfeld2_;
  QPointer<QLabel> satzzeichen2_;
  QPointer<QPushButton> loeschen_;
  QPointer<QPushButton> pruefen_;
};
