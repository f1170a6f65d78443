#pragma once
#include <QTimer>
#include <QWidget>

class QLabel;

// The separate window of the exercise-set update: 800 x 600, centred on the
// screen, one message. From its opening it counts the seconds into the
// message, driven by a timer, so the pupil sees that the program works.
// It keeps the main window from input while it stands and cannot be closed
// by the pupil; the update closes it.
class Wartefenster : public QWidget {
  Q_OBJECT
public:
  explicit Wartefenster(const QSize& bildschirm);
  // The message's whole text; stops the counter.
  void Meldung_Setzen(const QString& text);
  QString Meldung() const;
  int Sekunden() const { return sekunden_; }
  // Left and top edge on a screen of the given size.
  static QPoint Position(const QSize& bildschirm);
  void Schliessen();

protected:
  void closeEvent(QCloseEvent* ereignis) override;

private:
  QLabel* meldung_;
  QTimer uhr_;
  int sekunden_ = 0;
  bool schliessen_erlaubt_ = false;
};
