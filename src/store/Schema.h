#pragma once
#include <array>
#include <string>
#include <string_view>

// The tables of an exercise database: the one description of the stored
// format. The statements are used exactly as they stand (other readers of the
// file see them in sqlite_master); names and columns are read from them.
namespace Schema {

struct Tabelle {
  const char* erstellung;
  // A new file is made with it.
  bool neue_Datei;
  // Every opened file must have it; the others come in through the migrations.
  bool Pflicht;
};

inline constexpr std::array<Tabelle, 9> Tabellen = {{
    {"CREATE TABLE Grammatikbereiche (Rowid_GB INTEGER PRIMARY KEY AUTOINCREMENT, Grammatikbereich TEXT)", true, true},
    {"CREATE TABLE Aufgabenblaetter (Rowid_AB INTEGER PRIMARY KEY AUTOINCREMENT, Aufgabenblattnummer INTEGER, "
     "Klasse INTEGER, Aufgabenblattart TEXT, Rowid_GB INTEGER, Aufgabenblattname TEXT, URL TEXT, Beispiel TEXT)",
     true, true},
    {"CREATE TABLE GramBer_AufgBlae (Rowid_GB INTEGER, Rowid_AB INTEGER)", true, true},
    {"CREATE TABLE Aufgaben (Rowid_A INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_AB INTEGER, LfdNr INTEGER, "
     "Aufgabentext TEXT, Loesungstext TEXT)",
     true, true},
    {"CREATE TABLE Karteikasten (Rowid_KK INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_A INTEGER, KK INTEGER, "
     "Zeitpunkt TEXT)",
     true, true},
    {"CREATE TABLE Log (Rowid_Log INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_AB INTEGER, Rowid_A INTEGER, "
     "Zeitpunkt TEXT, Inhalt TEXT)",
     true, true},
    {"CREATE TABLE LogAufgaben (Rowid_LogAufg INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_A INTEGER, Zeitpunkt TEXT, "
     "Inhalt TEXT)",
     true, false},
    {"CREATE TABLE Einstellungen (Parameter TEXT, Wert TEXT)", true, true},
    // Its rows come from the sheets, so the migration makes it for new files too.
    {"CREATE TABLE Lernpfad (Rowid_AB INTEGER, Lernpfadposition INTEGER)", false, false},
}};

// The statements a new file is made with, in order.
inline constexpr std::array<const char*, 8> Erstellung = [] {
  std::array<const char*, 8> sql{};
  std::size_t n = 0;
  for (const Tabelle& t : Tabellen)
    if (t.neue_Datei) sql[n++] = t.erstellung;
  return sql;
}();

inline constexpr const char* LogAufgaben = Tabellen[6].erstellung;
inline constexpr const char* Lernpfad = Tabellen[8].erstellung;

// "CREATE TABLE Name (...)" gives Name.
inline std::string Name(const Tabelle& t) {
  const std::string_view sql = t.erstellung;
  const std::size_t anfang = std::string_view("CREATE TABLE ").size();
  return std::string(sql.substr(anfang, sql.find(" (") - anfang));
}

// The column names, in order and joined by ", " (each definition starts with its name).
inline std::string Spaltennamen(const Tabelle& t) {
  const std::string_view sql = t.erstellung;
  std::string_view rest = sql.substr(sql.find(" (") + 2);
  rest.remove_suffix(1);
  std::string namen;
  while (!rest.empty()) {
    const std::size_t ende = rest.find(", ");
    const std::string_view definition = rest.substr(0, ende);
    if (!namen.empty()) namen += ", ";
    namen += definition.substr(0, definition.find(' '));
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 2);
  }
  return namen;
}

}  // namespace Schema
