#include "store/Blattzahlen.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace {

// A statement on SQLite's own interface: this pass reads every task and
// card-box row, where the wrapper's object per column value would cost more
// than the reading itself.
class Durchlauf {
public:
  Durchlauf(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql, -1, &anweisung_, nullptr) != SQLITE_OK)
      throw SQLite::Exception(db_, sqlite3_errcode(db_));
  }
  ~Durchlauf() { sqlite3_finalize(anweisung_); }
  Durchlauf(const Durchlauf&) = delete;
  Durchlauf& operator=(const Durchlauf&) = delete;

  bool Zeile() {
    const int rc = sqlite3_step(anweisung_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SQLite::Exception(db_, rc);
  }
  int Typ(int spalte) const { return sqlite3_column_type(anweisung_, spalte); }
  qint64 Zahl(int spalte) const { return sqlite3_column_int64(anweisung_, spalte); }
  int Laenge(int spalte) const { return sqlite3_column_bytes(anweisung_, spalte); }
  // Valid until the next step.
  std::string_view Textbytes(int spalte) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(anweisung_, spalte));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(anweisung_, spalte))};
  }

private:
  sqlite3* db_;
  sqlite3_stmt* anweisung_ = nullptr;
};

// The rule of KK_Gelesen (Kasten_Lesen.h), which the store's statements use.
int Kasten_Gelesen(const Durchlauf& zeile, int spalte) {
  if (zeile.Typ(spalte) != SQLITE_INTEGER) return 3;
  const qint64 kk = zeile.Zahl(spalte);
  return kk < 1 ? 3 : kk > 5 ? 5 : static_cast<int>(kk);
}

}  // namespace

std::unordered_map<qint64, Blattzahlen> Blattzahlen_Zaehlen(SQLite::Database& con) {
  struct Zaehlung {
    Blattzahlen zahlen;
    bool datum = false;
    std::string spaetester;  // as stored, UTF-8
  };
  sqlite3* db = con.getHandle();
  std::unordered_map<qint64, Zaehlung> blaetter;
  // Only whole numbers can equal a sheet's or a task's key.
  std::unordered_map<qint64, Zaehlung*> blatt_der_aufgabe;
  Durchlauf aufgaben(db, "SELECT Rowid_A, Rowid_AB FROM Aufgaben");
  while (aufgaben.Zeile()) {
    if (aufgaben.Typ(1) != SQLITE_INTEGER) continue;
    Zaehlung& blatt = blaetter[aufgaben.Zahl(1)];
    ++blatt.zahlen.Aufgaben;
    blatt_der_aufgabe.emplace(aufgaben.Zahl(0), &blatt);
  }

  Durchlauf kasten(db, "SELECT Rowid_A, KK, Zeitpunkt FROM Karteikasten");
  while (kasten.Zeile()) {
    if (kasten.Typ(0) != SQLITE_INTEGER) continue;
    const auto aufgabe = blatt_der_aufgabe.find(kasten.Zahl(0));
    if (aufgabe == blatt_der_aufgabe.end()) continue;
    Zaehlung& blatt = *aufgabe->second;
    const int box = Kasten_Gelesen(kasten, 1);
    ++blatt.zahlen.Kasten[static_cast<std::size_t>(box)];
    // A time is any value but NULL and the empty text.
    const int typ = kasten.Typ(2);
    if (typ == SQLITE_NULL || (typ == SQLITE_TEXT && kasten.Laenge(2) == 0)) continue;
    if (box != 1) ++blatt.zahlen.Geuebt;
    // The latest date is the greatest text, byte by byte as SQLite compares
    // texts; a blob or number there is damage and dates nothing.
    if (typ != SQLITE_TEXT) continue;
    const std::string_view text = kasten.Textbytes(2);
    if (!blatt.datum || text > blatt.spaetester) {
      blatt.spaetester = text;
      blatt.datum = true;
    }
  }

  std::unordered_map<qint64, Blattzahlen> zahlen;
  zahlen.reserve(blaetter.size());
  for (auto& [blatt, zaehlung] : blaetter) {
    if (zaehlung.datum) zaehlung.zahlen.Zuletzt = QString::fromStdString(zaehlung.spaetester);
    zahlen.emplace(blatt, std::move(zaehlung.zahlen));
  }
  return zahlen;
}
