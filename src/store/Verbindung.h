#pragma once
#include <SQLiteCpp/Database.h>

#include <QFile>
#include <QString>

// Several connections share one file (the store's, the settings', later the
// merge's): each waits a while for the others' locks instead of failing.
constexpr int Wartezeit_Sperre_ms = 2000;

inline SQLite::Database Verbindung_Oeffnen(const QString& datei, int modus = SQLite::OPEN_READWRITE) {
  return SQLite::Database(QFile::encodeName(datei).toStdString(), modus, Wartezeit_Sperre_ms);
}

inline std::string Utf8(const QString& text) { return text.toStdString(); }
inline QString Text_Aus(const std::string& text) { return QString::fromStdString(text); }
