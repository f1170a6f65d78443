/*
 * Reads the published version text and compares versions for plain equality.
 */
#include "help/kern/Versionstext.h"

QString Versionstext_Lesen(const QByteArray& datei) { return QString::fromUtf8(datei).trimmed(); }

bool Update_Noetig(const QString& veroeffentlicht, const QString& laufend) { return veroeffentlicht != laufend; }
