#pragma once
#include <array>

// The tables of an exercise database. These statements are the stored
// format: used exactly as they stand.
namespace Schema {

inline constexpr std::array<const char*, 8> Erstellung = {
    "CREATE TABLE Grammatikbereiche (Rowid_GB INTEGER PRIMARY KEY AUTOINCREMENT, Grammatikbereich TEXT)",
    "CREATE TABLE Aufgabenblaetter (Rowid_AB INTEGER PRIMARY KEY AUTOINCREMENT, Aufgabenblattnummer INTEGER, "
    "Klasse INTEGER, Aufgabenblattart TEXT, Rowid_GB INTEGER, Aufgabenblattname TEXT, URL TEXT, Beispiel TEXT)",
    "CREATE TABLE GramBer_AufgBlae (Rowid_GB INTEGER, Rowid_AB INTEGER)",
    "CREATE TABLE Aufgaben (Rowid_A INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_AB INTEGER, LfdNr INTEGER, "
    "Aufgabentext TEXT, Loesungstext TEXT)",
    "CREATE TABLE Karteikasten (Rowid_KK INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_A INTEGER, KK INTEGER, "
    "Zeitpunkt TEXT)",
    "CREATE TABLE Log (Rowid_Log INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_AB INTEGER, Rowid_A INTEGER, "
    "Zeitpunkt TEXT, Inhalt TEXT)",
    "CREATE TABLE LogAufgaben (Rowid_LogAufg INTEGER PRIMARY KEY AUTOINCREMENT, Rowid_A INTEGER, Zeitpunkt TEXT, "
    "Inhalt TEXT)",
    "CREATE TABLE Einstellungen (Parameter TEXT, Wert TEXT)",
};

inline constexpr const char* LogAufgaben = Erstellung[6];

inline constexpr const char* Lernpfad = "CREATE TABLE Lernpfad (Rowid_AB INTEGER, Lernpfadposition INTEGER)";

}  // namespace Schema
