#pragma once
#include <SQLiteCpp/Database.h>

#include <QFile>
#include <QString>

// Several connections share one file (the store's, the settings', later the
// merge's): each waits a while for the others' locks instead of failing.
constexpr int Wartezeit_Sperre_ms = 2000;

// A connection is only ever used by the thread that opened it, so SQLite
// need not lock it on every call.
inline SQLite::Database Verbindung_Oeffnen(const QString& datei, int modus = SQLite::OPEN_READWRITE) {
  return SQLite::Database(QFile::encodeName(datei).toStdString(), modus | SQLite::OPEN_NOMUTEX, Wartezeit_Sperre_ms);
}

// SQLite's default page cache (2 MiB) is smaller than a large exercise set:
// every diary or catalogue read would fetch its pages from the file again.
inline constexpr const char* Grosser_Seitencache = "PRAGMA cache_size = -32768";

inline std::string Utf8(const QString& text) { return text.toStdString(); }
inline QString Text_Aus(const std::string& text) { return QString::fromStdString(text); }

#include <SQLiteCpp/Statement.h>

#include <QVariant>

// Binds a value the way the INTEGER columns hold it: an integer-valued
// number or text as an integer, any other text as text, an invalid value as NULL.
inline void Wert_Binden(SQLite::Statement& abfrage, int index, const QVariant& wert) {
  if (!wert.isValid() || wert.isNull()) {
    abfrage.bind(index);
    return;
  }
  bool ganzzahl = false;
  const qlonglong zahl = wert.toString().trimmed().toLongLong(&ganzzahl);
  if (ganzzahl)
    abfrage.bind(index, static_cast<int64_t>(zahl));
  else
    abfrage.bind(index, wert.toString().toStdString());
}

// A column as QVariant: integers as qint64, NULL as an invalid value, the rest as text.
inline QVariant Spaltenwert(const SQLite::Column& spalte) {
  const int typ = spalte.getType();
  if (typ == SQLite::Null) return {};
  if (typ == SQLite::INTEGER) return QVariant::fromValue<qint64>(spalte.getInt64());
  return QString::fromStdString(spalte.getString());
}

// A text column straight from SQLite's buffer, without a std::string between.
inline QString Spaltentext(const SQLite::Column& spalte) {
  const char* text = spalte.getText();
  return QString::fromUtf8(text, spalte.getBytes());
}

// Resets a prepared statement however its use ends.
struct Zuruecksetzen {
  SQLite::Statement& anweisung;
  ~Zuruecksetzen() {
    try {
      anweisung.reset();
      anweisung.clearBindings();
    } catch (...) {  // the failure itself has been reported already
    }
  }
};
