/*
 * Formats the platform clock's time as text like 2024-03-05 14:07:09.
 */
#include "Uhr.h"

#include "Plattform.h"

QString Zeitstempel(const QDateTime& zeit) {
  return zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString _jetzt() { return Zeitstempel(plattform().uhr->jetzt()); }
