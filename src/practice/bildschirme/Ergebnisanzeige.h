/*
 * Takes the figures of the run at construction and leaves the next step to its owner through two
 * signals.
 */
#pragma once
#include <QWidget>

class QPushButton;

// The result screen of a finished run.
class Ergebnisanzeige : public QWidget {
  Q_OBJECT
public:
  Ergebnisanzeige(const QString& titel, int gesamt, int richtig, int fehler, const QString& dauer, int breite,
                  QWidget* eltern);
  static QString Ergebnistext(const QString& titel, int gesamt, int richtig, int fehler, const QString& dauer);
  QPushButton* naechstes() const { return naechstes_; }
signals:
  void alle_aufgabenblaetter();
  void naechstes_aufgabenblatt();

private:
  // A child of this screen and deleted with it.
  QPushButton* naechstes_;
};
