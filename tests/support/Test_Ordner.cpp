/*
 * Moves the process into a temporary folder and back again, and reads and writes whole files for
 * tests. The destructor body runs before the members are destroyed, so the folder is left before
 * it is removed.
 */
#include "support/Test_Ordner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

Test_Ordner::Test_Ordner() : vorher_(QDir::currentPath()) {
  EXPECT_TRUE(ordner_.isValid());
  QDir::setCurrent(ordner_.path());
}

Test_Ordner::~Test_Ordner() { QDir::setCurrent(vorher_); }

QString Test_Ordner::pfad(const QString& name) const {
  return name.isEmpty() ? ordner_.path() : ordner_.filePath(name);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray Datei_Lesen(const QString& pfad) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) return {};
  return datei.readAll();
}

void Datei_Schreiben(const QString& pfad, const QByteArray& inhalt) {
  QFile datei(pfad);
  ASSERT_TRUE(datei.open(QIODevice::WriteOnly)) << pfad.toStdString();
  datei.write(inhalt);
}
