/*
 * Fetches the real sound player from a module on first need and forwards sounds to it, or logs the
 * sound as failed.
 */
#include "shell/Nachgeladener_Soundspieler.h"

#include <utility>

#include "platform/Module.h"
#include "platform/Protokoll.h"

Nachgeladener_Soundspieler::Nachgeladener_Soundspieler() = default;

Nachgeladener_Soundspieler::~Nachgeladener_Soundspieler() = default;

void Nachgeladener_Soundspieler::Vorbereiten() {
  if (std::exchange(versucht_, true)) return;
  using Erzeugen = Soundspieler*();
  // The raw pointer from the factory passes to spieler_, which deletes it.
  if (auto* erzeugen = Modulfunktion_Als<Erzeugen>("zendrabel_sound", "zendrabel_soundspieler_erzeugen"))
    spieler_.reset(erzeugen());
}

void Nachgeladener_Soundspieler::abspielen(const QString& pfad, std::function<void()> bei_fehler) {
  Vorbereiten();
  if (spieler_) {
    spieler_->abspielen(pfad, std::move(bei_fehler));
    return;
  }
  Log(QStringLiteral("Sound spielen - Fehler bei ") + pfad + QStringLiteral(": keine Wiedergabe"));
  // Here the callback runs before abspielen returns.
  if (bei_fehler) bei_fehler();
}
