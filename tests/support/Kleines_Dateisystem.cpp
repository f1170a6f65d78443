/*
 * Mounts a small tmpfs over a temporary folder so that a test can run into a full disk. The
 * constructor either completes the mount and moves into it or leaves a reason behind; the
 * destructor undoes only a completed mount. Fuellen has to come before Freigeben, which shortens
 * the file that Fuellen wrote.
 */
#include "support/Kleines_Dateisystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

Kleines_Dateisystem::Kleines_Dateisystem(const char* groesse) : vorher_(QDir::currentPath()) {
  if (::geteuid() != 0) {
    grund_ = QStringLiteral("braucht root, um ein kleines tmpfs einzuhängen (volle Platte)");
    return;
  }
  const QByteArray ort = QFile::encodeName(ordner_.path());
  const QByteArray optionen = QByteArray("size=") + groesse;
  if (::mount("tmpfs", ort.constData(), "tmpfs", MS_NOSUID | MS_NODEV, optionen.constData()) != 0) {
    grund_ = QStringLiteral("tmpfs lässt sich nicht einhängen: ") + QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  eingehaengt_ = true;
  // Entered only after mounting: a working directory set earlier would remain the folder
  // underneath.
  QDir::setCurrent(ordner_.path());
}

Kleines_Dateisystem::~Kleines_Dateisystem() {
  if (!eingehaengt_) return;
  // Leave and detach before ordner_ is destroyed, which then removes the plain folder.
  QDir::setCurrent(vorher_);
  EXPECT_EQ(::umount2(QFile::encodeName(ordner_.path()).constData(), MNT_DETACH), 0) << std::strerror(errno);
}

QString Kleines_Dateisystem::pfad(const QString& name) const {
  return name.isEmpty() ? ordner_.path() : ordner_.filePath(name);
}

// Call it only when eingehaengt() is true, otherwise the filler grows on the disk that holds the
// temporary folder.
void Kleines_Dateisystem::Fuellen() {
  const int datei =
      ::open(QFile::encodeName(pfad(QStringLiteral("Fueller"))).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(datei, 0) << std::strerror(errno);
  // Large pieces first, then single bytes for what is left of the last page.
  const std::vector<char> block(4096, 'x');
  while (::write(datei, block.data(), block.size()) > 0) {
  }
  while (::write(datei, block.data(), 1) > 0) {
  }
  // Kept before close, which may overwrite errno.
  const int fehler = errno;
  ::close(datei);
  ASSERT_EQ(fehler, ENOSPC) << std::strerror(fehler);
}

void Kleines_Dateisystem::Freigeben(qint64 bytes) {
  QFile fueller(pfad(QStringLiteral("Fueller")));
  ASSERT_GE(fueller.size(), bytes);
  ASSERT_TRUE(fueller.resize(fueller.size() - bytes)) << fueller.errorString().toStdString();
}
