#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "oberflaeche/Schriften.h"
#include "platform/Module.h"

// Memory that the sound and font libraries keep until the process ends is no
// leak of ours (the same list as tests/lsan.supp, for runs outside ./test).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgst\nleak:libdbus\nleak:libpulse\n";
}

int main(int argc, char** argv) {
  // Test discovery runs the program without the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QTemporaryDir laufzeit;
  QFile::setPermissions(laufzeit.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
  spdlog::set_level(spdlog::level::warn);
  QApplication anwendung(argc, argv);
  Schriften_Erzeugen();
  Modulordner_Hinzufuegen(QStringLiteral(ZENDRABEL_MODULORDNER));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
