#include "shell/Multimedia_Soundspieler.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/Protokoll.h"

namespace {

// The one player of the process. It stays reachable until the process ends
// and is never destroyed: destroying a streaming pipeline can wait for the
// backend's threads, and the end of the program must not wait for sound.
QMediaPlayer& Der_Spieler() {
  static QMediaPlayer* const spieler = [] {
    auto* neu = new QMediaPlayer;
    neu->setAudioOutput(new QAudioOutput(neu));
    return neu;
  }();
  return *spieler;
}

// The front that started the playback on the player; only it hears its end.
const Multimedia_Soundspieler* besitzer = nullptr;

}  // namespace

Multimedia_Soundspieler::Multimedia_Soundspieler() : spieler_(Der_Spieler()) {
  // The backend may report one error twice: a playback ends only once.
  connect(&spieler_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& meldung) { Ende(false, meldung); });
  connect(&spieler_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) Ende(true, {});
    if (status == QMediaPlayer::InvalidMedia) Ende(false, QStringLiteral("ungültige Datei"));
  });
}

Multimedia_Soundspieler::~Multimedia_Soundspieler() {
  if (besitzer == this) besitzer = nullptr;
}

void Multimedia_Soundspieler::abspielen(const QString& pfad, std::function<void()> bei_fehler) {
  besitzer = this;
  pfad_ = pfad;
  bei_fehler_ = std::move(bei_fehler);
  laeuft_ = true;
  spieler_.setSource(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
  spieler_.play();
}

void Multimedia_Soundspieler::Ende(bool fehlerfrei, const QString& meldung) {
  if (!laeuft_ || besitzer != this) return;
  laeuft_ = false;
  if (!fehlerfrei) Log(QStringLiteral("Sound spielen - Fehler bei ") + pfad_ + QStringLiteral(": ") + meldung);
  const auto bei_fehler = std::move(bei_fehler_);
  bei_fehler_ = nullptr;
  emit beendet(pfad_, fehlerfrei);
  if (!fehlerfrei && bei_fehler) bei_fehler();
}
