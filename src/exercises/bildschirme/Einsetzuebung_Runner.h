#pragma once
#include <QPointer>

#include "exercises/kern/Aufgabenmarkup.h"
#include "oberflaeche/Runnerbausatz.h"
#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;
class QFont;
class QLineEdit;

// A fill-in task: a sentence with one or two gaps that the pupil types into.
class Einsetzuebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;

  // Pixel width of an entry field that holds the given number of characters
  // of its font.
  static int Feldbreite(const QFont& schrift, int zeichen);

  // "Prüfen" and Return in an entry field before the check.
  void callback();

protected:
  // The task rows; the vocabulary fill-in shares them.
  void Aufgabe_Anlegen();
  // Characters of entry and correction field after a wrong answer.
  virtual int Korrekturzeichen(const QStringList& Loesung, int luecke) const;

private:
  void Beispiel_Anlegen(const QString& Angabentext);
  void Return_Gedrueckt(QLineEdit* feld);
  void Korrektur_Fuellen(QLineEdit* eingabe, QLineEdit* korrektur, const QStringList& Loesung, int luecke,
                         bool luecke_richtig);

protected:
  QPointer<Aufgabenbildschirm> bildschirm_;
  Einsetzuebung_Teile teile_;
  QPointer<QLineEdit> eingabe1_, eingabe2_, korrektur1_, korrektur2_;
  Korrekturraster raster_;
};
