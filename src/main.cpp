#include <QApplication>

#include "shell/Start.h"

int main(int argc, char* argv[]) {
  // Qt Multimedia's ffmpeg backend crashes without a sound device.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication anwendung(argc, argv);
  return Programm_Starten(anwendung);
}
