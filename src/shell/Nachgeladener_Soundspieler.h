#pragma once
#include <memory>

#include "platform/Sound.h"

// The program's sound seam: it loads the playback module (Qt Multimedia) when
// asked to prepare or at the first sound, whichever comes first, and hands
// every sound to the player made there. When the module cannot be loaded,
// each sound fails as a missing file does.
class Nachgeladener_Soundspieler : public Soundspieler {
public:
  Nachgeladener_Soundspieler();
  ~Nachgeladener_Soundspieler() override;
  void abspielen(const QString& pfad, std::function<void()> bei_fehler) override;
  // Loads the module and makes its player, so that the first sound starts at once.
  void Vorbereiten();

private:
  std::unique_ptr<Soundspieler> spieler_;
  bool versucht_ = false;  // the module is loaded once; a failure is not tried again
};
