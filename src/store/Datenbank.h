#pragma once
#include <SQLiteCpp/Database.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "store/Aufgabenblatt_erstellt.h"
#include "platform/Beobachtbar.h"

// One row of the sheet catalogue, the eleven fields in the order of the
// selection list's columns.
struct ABL_Zeile {
  QVariant Aufgabenblattnummer;  // as stored (an integer in every sound file)
  QString Grammatikbereich;      // empty when the topic area is missing
  QVariant Lernjahr;
  QString Aufgabenart;  // kind code E, Z, M, K, VA, VH, VZ, VG, VS, VE
  QString Uebungsname;
  int Aufgabenzahl = 0;
  int fertig = 0;  // tasks in box 1
  int ueben = 0;   // tasks not in box 1 that were answered at least once
  QString leer;    // always empty
  QString Datum;   // last box change of any task, empty when none
  QString Kaesten; // tasks per box 1 to 5, for example 3-0-5-1-2
  QVariantList Felder() const;
};

// A task that qualifies for re-learning.
struct Nachlernkandidat {
  qint64 Rowid_A = 0;
  int Fehlversuchszahl = 0;
  QString LetzterFehler;
  QString Zeitpunkt;  // last box change
};

// The exercise store: one open connection to the database named by
// db_filename, the catalogue, the loaded sheet and task, and today's totals.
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

  // --- Catalogue and loading ---------------------------------------------
  void ABL_Alle_Bestimmen();
  void Aufgabenblatt_Laden(qint64 Rowid_AB, bool Sortiert = false);
  void Aufgabe_Laden(qint64 Rowid_A);
  // The key of the first sheet with that number; nullopt (after the warning
  // "Blattnummer existiert nicht") when there is none.
  std::optional<qint64> Aufgabenblatt_Rowid_AB_Bestimmen(const QVariant& Blattnummer);
  QStringList Themengebiete_Bestimmen();
  void Gesamtzahl_Vorhandener_Aufgaben_ermitteln();

  QMap<qint64, ABL_Zeile> ABL_D_Alle;                          // by Rowid_AB, in table order
  QMap<qint64, std::optional<qint64>> ABL_D_Lernpfadpositionen;  // nullopt: not on the path
  int ABL_D_AZAufgabenblaetter = 0;
  bool Noch_angefangene_Aufgaben = false;
  QVariantList ABL_Sortierte_Aufgabennnummern;

  qint64 AB_D_Rowid_AB = 0;
  QVariant AB_D_Aufgabenblattnummer;
  QVariant AB_D_Lernjahr;
  QString AB_D_Aufgabenblattart;
  qint64 AB_D_Rowid_GB = 0;
  QString AB_D_Aufgabenblattname;
  QString AB_D_GBName;
  QString AB_D_URL;
  QString AB_D_Angabentext;
  std::deque<qint64> AB_D_Aufgabenliste;
  int AB_D_AZAufgaben = 0;
  int AB_D_AZAufgabenAktiv = 0;
  int AB_D_AZUebrig = 0;
  int AB_D_AZRichtig = 0;
  int AB_D_AZFalsch = 0;
  QDateTime AB_D_Startzeit;
  QString AB_D_Dauer;

  QString A_D_Aufgabentext;
  QString A_D_Loesung;
  int A_D_LfdNr = 0;
  qint64 A_D_Rowid_A = 0;
  QString AB_D_Titel;
  bool AufgabenD_Richtig = false;

  QStringList GB_D_Liste;
  int Gesamtzahl_Vorhandener_Aufgaben = 0;

  // --- Card box, logs and re-learning ------------------------------------
  void KK_Updaten(qint64 Rowid_A, bool Ergebnis);
  void Logeintrag_A(qint64 Rowid_A, const QString& Zeitpunkt, const QString& Inhalt);
  void Logeintrag_AB(qint64 Rowid_AB, std::optional<qint64> Rowid_A, const QString& Zeitpunkt,
                     const QString& Inhalt);
  void Ergebnisse_heute();
  bool Schnellhochstufung_pruefen(qint64 Rowid_AB);
  std::vector<Nachlernkandidat> Statistik_Nachlernen_bestimmen();
  void Aufgabe_nachlernen(qint64 Rowid_A);
  void Nachlernen_Bei_Programmstart();

  int ER_heute_AZAufg = 0;
  int ER_heute_AZrichtig = 0;
  int ER_heute_AZfalsch = 0;
  int ER_heute_Zeit_Minuten = 0;
  int ER_heute_Zeit_Sekunden = 0;
  QString ER_heute_Zeit;
  QString Ergebnisse_heute_Text2;
  QString Statistik_Nachlernen;

  // --- Sheet storage, topic areas, learning path --------------------------
  // Results: false when done, true when refused (the message has been shown).
  bool Aufgabenblatt_Speichern(Aufgabenblatt_erstellt& Blatt);
  bool Aufgabenblatt_Loeschen(const Aufgabenblatt_erstellt& Blatt);
  void Themengebiet_Hinzufuegen(const QString& Themengebiet);
  void Themengebiet_Loeschen(const QString& Themengebiet);
  void Lernpfadposition_Aendern(const QVariant& Aufgabenblattnummer, qint64 Lernpfadposition);
  void Lernpfadposition_Togglen(const QVariant& Aufgabenblattnummer);
  bool Verlauf_Zuruecksetzen();
  bool Lernpfad_Neu_Numerieren();

  // The statistics overview text, built at every opening.
  void Statistiktext_Bestimmen();

private:
  bool Datei_Anlegen(const QString& datei);
  bool Verbinden(const QString& datei);
  bool Einstellungen_Und_Version_Laden();
  void Lernpfad_Migrieren();
  void LogAufgaben_Migrieren();
  void Hilfelinks_Migrieren();
  void Spalte_Rowid_HL_Entfernen();
  void Indizes_Anlegen();
  void Konsistenz_Pruefen();
  void Oeffnen_Abbrechen(const QString& datei, const QString& grund);
  // Copy of the open database in the working directory, named
  // "YYYY-MM-DD HH.MM.SS_" + its file name;
  // false (after an error message) when it could not be made.
  bool Sicherungskopie_Anlegen();

  std::unique_ptr<SQLite::Database> con_;
};
