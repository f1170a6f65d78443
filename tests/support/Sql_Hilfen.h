/*
 * Turns SQLite query results into text rows that tests can compare with plain literals. Single
 * values and whole-database snapshots are both built on the row reader. The overloads that take a
 * file name open it read-only for the length of one call and pass that connection on, so they
 * leave the file's data alone.
 */
#pragma once
#include <SQLiteCpp/SQLiteCpp.h>

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// All rows of a query, each column as text ("NULL" for NULL).
inline std::vector<QStringList> Zeilen(SQLite::Database& con, const std::string& sql) {
  std::vector<QStringList> zeilen;
  SQLite::Statement abfrage(con, sql);
  while (abfrage.executeStep()) {
    QStringList zeile;
    for (int i = 0; i < abfrage.getColumnCount(); ++i) {
      const SQLite::Column spalte = abfrage.getColumn(i);
      // NULL is checked first because getString gives an empty string for it, which could not be
      // told from stored empty text.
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
  // No row gives a null QString, while a row holding NULL gives the text "NULL".
  return z.empty() || z.front().isEmpty() ? QString() : z.front().front();
}

// The whole content of a database, table by table in rowid order, every
// value quoted (so 7, '7' and NULL differ): for "nothing changed" checks.
inline std::map<QString, std::vector<QStringList>> Inhalt(SQLite::Database& con) {
  std::map<QString, std::vector<QStringList>> inhalt;
  for (const QStringList& tabelle : Zeilen(con, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    const std::string name = tabelle.front().toStdString();
    std::string spalten = "rowid";
    for (const QStringList& spalte : Zeilen(con, "SELECT name FROM pragma_table_info('" + name + "')"))
      spalten += ", quote(\"" + spalte.front().toStdString() + "\")";
    // The rowid leads each row, so a row deleted and inserted again under another rowid counts as
    // a change even when its columns are equal.
    inhalt[tabelle.front()] = Zeilen(con, "SELECT " + spalten + " FROM \"" + name + "\" ORDER BY rowid");
  }
  return inhalt;
}

inline std::map<QString, std::vector<QStringList>> Inhalt(const QString& datei) {
  SQLite::Database con(datei.toStdString(), SQLite::OPEN_READONLY);
  return Inhalt(con);
}
