#pragma once
#include <SQLiteCpp/SQLiteCpp.h>

#include <QString>
#include <QStringList>
#include <vector>

// All rows of a query, each column as text ("NULL" for NULL).
inline std::vector<QStringList> Zeilen(SQLite::Database& con, const std::string& sql) {
  std::vector<QStringList> zeilen;
  SQLite::Statement abfrage(con, sql);
  while (abfrage.executeStep()) {
    QStringList zeile;
    for (int i = 0; i < abfrage.getColumnCount(); ++i) {
      const SQLite::Column spalte = abfrage.getColumn(i);
      zeile << (spalte.isNull() ? QStringLiteral("NULL") : QString::fromStdString(spalte.getString()));
    }
    zeilen.push_back(zeile);
  }
  return zeilen;
}

inline std::vector<QStringList> Zeilen(const QString& datei, const std::string& sql) {
  SQLite::Database con(datei.toStdString(), SQLite::OPEN_READONLY);
  return Zeilen(con, sql);
}

inline QString Wert(SQLite::Database& con, const std::string& sql) {
  const auto z = Zeilen(con, sql);
  return z.empty() || z.front().isEmpty() ? QString() : z.front().front();
}
