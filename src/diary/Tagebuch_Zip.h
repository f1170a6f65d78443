#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/Dateien.h"

struct Zipeintrag {
  QString name;  // stored as it is, without a folder
  QByteArray inhalt;
};

// Writes a ZIP archive whose members are the entries in this order, each
// compressed with deflate and dated zeit. libzip writes beside the target and
// renames at the end, so a failure leaves no half archive. Failures are logged.
Schreibergebnis Zip_Schreiben(const QString& pfad, const std::vector<Zipeintrag>& eintraege, const QDateTime& zeit);
