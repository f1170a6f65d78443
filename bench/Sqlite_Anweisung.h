/*
 * Opens a database, prepares statements, binds, steps and reads them, and turns failing codes from
 * these calls into Sqlite_Fehler. A Sqlite_Anweisung owns its prepared statement but only borrows
 * the handle of a Sqlite_Verbindung. Parameters are bound before schritt, columns are read while
 * it returns true, and zuruecksetzen readies the statement for another round.
 */
#pragma once
// Thin RAII over the sqlite3 C API for the generator and the reference
// measurements: the references must not pay for any wrapper the store uses.
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class Sqlite_Fehler : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

inline void Pruefen(sqlite3* db, int rc, std::string_view wo) {
  // sqlite3_step reports success as ROW or DONE, so both pass beside OK. The message is that of
  // the latest call on db, so the check has to follow the failing call directly.
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    throw Sqlite_Fehler(std::string(wo) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

class Sqlite_Verbindung {
public:
  // The default mode has no CREATE flag: a missing file is an error, not a new empty database.
  explicit Sqlite_Verbindung(const std::string& datei, int modus = SQLITE_OPEN_READWRITE) {
    const int rc = sqlite3_open_v2(datei.c_str(), &db_, modus, nullptr);
    if (rc != SQLITE_OK) {
      const std::string grund = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      // A throwing constructor gets no destructor call, and sqlite3 may hand out a handle even
      // when opening fails, so it is closed here, after its message was copied.
      sqlite3_close(db_);
      throw Sqlite_Fehler("open " + datei + ": " + grund);
    }
    sqlite3_busy_timeout(db_, 2000);
  }
  ~Sqlite_Verbindung() { sqlite3_close_v2(db_); }
  Sqlite_Verbindung(const Sqlite_Verbindung&) = delete;
  Sqlite_Verbindung& operator=(const Sqlite_Verbindung&) = delete;

  sqlite3* handle() const { return db_; }
  void ausfuehren(const char* sql) {
    char* fehler = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &fehler) != SQLITE_OK) {
      const std::string grund = fehler ? fehler : "?";
      sqlite3_free(fehler);
      throw Sqlite_Fehler(std::string(sql) + ": " + grund);
    }
  }

private:
  sqlite3* db_ = nullptr;
};

class Sqlite_Anweisung {
public:
  Sqlite_Anweisung(sqlite3* db, std::string_view sql) : db_(db) {
    Pruefen(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st_, nullptr), sql);
  }
  ~Sqlite_Anweisung() { sqlite3_finalize(st_); }
  Sqlite_Anweisung(const Sqlite_Anweisung&) = delete;
  Sqlite_Anweisung& operator=(const Sqlite_Anweisung&) = delete;

  // Parameters count from 1, while the columns in the getters below count from 0.
  Sqlite_Anweisung& binden(int i, std::int64_t wert) {
    Pruefen(db_, sqlite3_bind_int64(st_, i, wert), "bind");
    return *this;
  }
  Sqlite_Anweisung& binden(int i, std::string_view text) {
    // A null pointer would bind NULL instead of the empty text.
    const char* daten = text.data() ? text.data() : "";
    // SQLITE_TRANSIENT makes sqlite3 copy the text at once, so a temporary string may be passed.
    Pruefen(db_, sqlite3_bind_text(st_, i, daten, static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
  }
  Sqlite_Anweisung& binden_null(int i) {
    Pruefen(db_, sqlite3_bind_null(st_, i), "bind");
    return *this;
  }
  // true while a row is there
  bool schritt() {
    const int rc = sqlite3_step(st_);
    Pruefen(db_, rc, sqlite3_sql(st_));
    return rc == SQLITE_ROW;
  }
  // Runs a statement without result rows and makes it ready for the next use.
  void ausfuehren() {
    schritt();
    zuruecksetzen();
  }
  void zuruecksetzen() {
    // A reset keeps the bound values; clearing them makes a parameter that is not bound again NULL
    // instead of a leftover.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }

  std::int64_t ganzzahl(int spalte) const { return sqlite3_column_int64(st_, spalte); }
  double zahl(int spalte) const { return sqlite3_column_double(st_, spalte); }
  bool ist_null(int spalte) const { return sqlite3_column_type(st_, spalte) == SQLITE_NULL; }
  int typ(int spalte) const { return sqlite3_column_type(st_, spalte); }
  std::string text(int spalte) const {
    // Fetched before the byte count, so that the count is that of the UTF-8 form. NULL comes back
    // as an empty string; ist_null tells the two apart.
    const auto* p = sqlite3_column_text(st_, spalte);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(st_, spalte)))
             : std::string();
  }

private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};
