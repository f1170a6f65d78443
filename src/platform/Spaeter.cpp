/*
 * Posts a call to the application object's event queue and runs it only if the context object
 * still exists by then.
 */
#include "platform/Spaeter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

void Spaeter_Aufrufen(QObject* kontext, std::function<void()> aufruf) {
  Q_ASSERT(kontext && QCoreApplication::instance());
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [verbleibt = QPointer<QObject>(kontext), aufruf = std::move(aufruf)] {
        if (verbleibt) aufruf();
      },
      Qt::QueuedConnection);
}
