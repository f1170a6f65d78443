#include "platform/Hintergrund.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <algorithm>

#include "platform/Protokoll.h"

namespace hintergrund_intern {

void Starten(std::function<void()> lauf) {
  // The global pool: the application waits for it before it ends.
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->maxThreadCount() < 4) pool->setMaxThreadCount(4);
  pool->start(std::move(lauf));
}

void Zustellen(QPointer<QObject> kontext, std::function<void()> aufruf) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // Queued on the application object, which outlives every worker; the
  // context is looked at only on the GUI thread.
  QMetaObject::invokeMethod(
      app,
      [kontext = std::move(kontext), aufruf = std::move(aufruf)] {
        if (kontext) aufruf();
      },
      Qt::QueuedConnection);
}

void Scheitern_Melden(const char* grund) {
  Log(QStringLiteral("Hintergrundarbeit gescheitert: ") + QString::fromUtf8(grund));
}

}  // namespace hintergrund_intern
