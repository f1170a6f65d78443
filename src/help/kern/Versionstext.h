#pragma once
#include <QByteArray>
#include <QString>

// The version text of the download area's version file: UTF-8, without the
// blanks and line breaks around it.
QString Versionstext_Lesen(const QByteArray& datei);

// Versions are compared as text: any other text, newer or older, is an update.
bool Update_Noetig(const QString& veroeffentlicht, const QString& laufend);
