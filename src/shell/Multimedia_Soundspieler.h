#pragma once
#include <QObject>

#include "platform/Sound.h"

class QMediaPlayer;

// Plays through Qt Multimedia on one player for the whole life of the
// program: making and destroying media pipelines while another one streams
// is where the backend can block the GUI thread, so the player is made once,
// never stopped synchronously and never destroyed while the program runs.
// A new sound replaces the one playing.
class Multimedia_Soundspieler : public QObject, public Soundspieler {
  Q_OBJECT
public:
  Multimedia_Soundspieler();
  ~Multimedia_Soundspieler() override;
  void abspielen(const QString& pfad, std::function<void()> bei_fehler) override;
signals:
  // For tests and the log: a playback ended, well or not. A playback
  // replaced by the next one reports nothing.
  void beendet(const QString& pfad, bool fehlerfrei);

private:
  void Ende(bool fehlerfrei, const QString& meldung);
  QMediaPlayer& spieler_;
  QString pfad_;
  std::function<void()> bei_fehler_;
  bool laeuft_ = false;  // the current playback has not reported its end yet
};
