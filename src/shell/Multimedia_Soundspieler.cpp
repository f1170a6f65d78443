#include "shell/Multimedia_Soundspieler.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>

#include "platform/Protokoll.h"

void Multimedia_Soundspieler::abspielen(const QString& pfad, std::function<void()> bei_fehler) {
  auto* spieler = new QMediaPlayer(this);
  auto* ausgabe = new QAudioOutput(spieler);
  spieler->setAudioOutput(ausgabe);
  // The backend may report one error twice: the playback ends only once.
  auto erledigt = std::make_shared<bool>(false);
  auto ende = [this, spieler, pfad, erledigt](bool fehlerfrei) {
    if (*erledigt) return false;
    *erledigt = true;
    spieler->stop();
    spieler->deleteLater();
    emit beendet(pfad, fehlerfrei);
    return true;
  };
  auto fehler = [ende, pfad, bei_fehler](const QString& meldung) {
    if (!ende(false)) return;
    Log(QStringLiteral("Sound spielen - Fehler bei ") + pfad + QStringLiteral(": ") + meldung);
    if (bei_fehler) bei_fehler();
  };
  connect(spieler, &QMediaPlayer::errorOccurred, this,
          [fehler](QMediaPlayer::Error, const QString& meldung) { fehler(meldung); });
  connect(spieler, &QMediaPlayer::mediaStatusChanged, this, [ende, fehler](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) ende(true);
    if (status == QMediaPlayer::InvalidMedia) fehler(QStringLiteral("ungültige Datei"));
  });
  spieler->setSource(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
  spieler->play();
}
