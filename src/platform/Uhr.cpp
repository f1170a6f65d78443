/*
 * Formats timestamps; jetzt() asks the installed clock, so a test can fix the result.
 */
#include "platform/Uhr.h"

#include "platform/Plattform.h"

QString Zeitstempel(const QDateTime& zeit) { return zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString jetzt() { return Zeitstempel(plattform().uhr->jetzt()); }
