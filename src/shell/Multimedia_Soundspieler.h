#pragma once
#include <QObject>

#include "platform/Sound.h"

// Plays through Qt Multimedia; every sound gets a player of its own that
// removes itself at the end of the file or on an error.
class Multimedia_Soundspieler : public QObject, public Soundspieler {
  Q_OBJECT
public:
  void abspielen(const QString& pfad, std::function<void()> bei_fehler) override;
signals:
  // For tests and the log: a playback ended, well or not.
  void beendet(const QString& pfad, bool fehlerfrei);
};
