#pragma once
#include <SQLiteCpp/Database.h>

#include <QString>
#include <memory>

#include "Beobachtbar.h"

// The exercise store: one open connection to the database named by
// db_filename, and the in-memory state built on it.
class Datenbank {
public:
  // Runs the whole opening sequence with its messages. When the file cannot
  // be used, the end of the program has been requested and geoeffnet() is false.
  explicit Datenbank(Beobachtbarer_Text& ergebnisbartext);
  Datenbank(const Datenbank&) = delete;
  Datenbank& operator=(const Datenbank&) = delete;

  bool geoeffnet() const { return con_ != nullptr; }
  SQLite::Database& con() { return *con_; }

  Beobachtbarer_Text& ergebnisbartext;
  QString Statistiktext;

  // Call points of the opening sequence whose work lives with the catalogue,
  // the card box and the statistics.
  void Nachlernen_Bei_Programmstart();
  void Statistiktext_Bestimmen();
  void ABL_Alle_Bestimmen();

private:
  bool Datei_Anlegen(const QString& datei);
  bool Verbinden(const QString& datei);
  bool Einstellungen_Und_Version_Laden();
  void Lernpfad_Migrieren();
  void LogAufgaben_Migrieren();
  void Hilfelinks_Migrieren();
  void Spalte_Rowid_HL_Entfernen();
  void Konsistenz_Pruefen();
  void Oeffnen_Abbrechen(const QString& datei, const QString& grund);

  std::unique_ptr<SQLite::Database> con_;
};
