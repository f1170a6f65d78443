#pragma once
#include <QString>
#include <functional>

// Plays a sound file without waiting; calls bei_fehler (once) when playback fails.
class Soundspieler {
public:
  virtual ~Soundspieler() = default;
  virtual void abspielen(const QString& pfad, std::function<void()> bei_fehler) = 0;
};

// Plays "folder/file" relative to the working directory. An empty text does
// nothing; a missing folder or file or a failed playback shows
// "Soundfile fehlt: " + file name and ends the program in order.
void Sound_Spielen(const QString& Soundfile);

// The message and the orderly end of a sound that cannot be played.
void Soundfile_Fehlt(const QString& datei);
