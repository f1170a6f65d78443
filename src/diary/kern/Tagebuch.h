#pragma once
// The learning diary: the run log turned into one row per day from today
// back to the first logged day, the runs of one day, and the totals over
// all days and the last seven. Used by the diary screen and the export.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/Datenbank.h"
#include "store/Ergebnis.h"

// One day (an element of Ergebnisse_alle_list), its six fields in order.
struct Tageszeile {
  QString Datum;  // YYYY-MM-DD
  qint64 Aufgaben = 0;
  qint64 Richtig = 0;
  qint64 Falsch = 0;
  QString Zeit;    // minutes right-aligned in two places, ":", seconds: " 5:07", "125:07"
  int Fertig = 0;  // tasks in box 1 whose last box change is on or before this day
  QStringList Felder() const;
};

// One run of a day (an element of Ergebnisse_Tag_list), its nine fields in order.
struct Laufzeile {
  QString Aufgabenblattnummer;
  QString Lernjahr;
  QString Aufgabenblattname;
  QString Uhrzeit;       // HH:MM:SS
  int Aufgabenzahl = 0;  // tasks of the sheet now
  QString Bearbeitet;    // N of the run result
  QString Richtig;       // R
  QString Falsch;        // F
  QString Dauer;         // MM:SS
  QStringList Felder() const;
};

struct Tagebuch {
  std::vector<Tageszeile> Ergebnisse_alle_list;  // newest day first
  // False for an empty run log: then there are no totals either.
  bool Summen_Vorhanden = false;
  // Summed in 64 bits (see Laufsumme).
  qint64 Ergebnisse_alle_Aufgaben_Gesamt = 0;
  qint64 Ergebnisse_alle_Aufgaben_richtig_Gesamt = 0;
  qint64 Ergebnisse_alle_Aufgaben_falsch_Gesamt = 0;
  qint64 Ergebnisse_alle_Aufgaben_7d = 0;
  qint64 Ergebnisse_alle_Aufgaben_richtig_7d = 0;
  qint64 Ergebnisse_alle_Aufgaben_falsch_7d = 0;
  qint64 Ergebnisse_alle_Aufgaben_7d_av = 0;
  qint64 Ergebnisse_alle_Aufgaben_richtig_7d_av = 0;
  qint64 Ergebnisse_alle_Aufgaben_falsch_7d_av = 0;
  QString Ergebnisse_alle_Zeit_Gesamt;  // hours:minutes:seconds, 00:45:10
  QString Ergebnisse_alle_Zeit_7d;
  QString Ergebnisse_alle_Zeit_7d_av;
  // Every day's runs by the first ten characters of their time, in log
  // order; read with the rows above (Ergebnisse_alle), empty otherwise.
  QHash<QString, std::vector<Lauf_Mit_Blatt>> Laeufe_Je_Tag;
};

// The diary as of the program's clock, every day's runs with it: the whole
// log is read once.
Ergebnis<Tagebuch> Ergebnisse_alle(Datenbank& DB);
// The runs of the day Datum (only its first ten characters count), by
// learning year; runs of one year keep the log order.
std::vector<Laufzeile> Laeufe_Am(const Tagebuch& tb, const QString& Datum);
// The same, read afresh.
Ergebnis<std::vector<Laufzeile>> Ergebnisse_Tag(Datenbank& DB, const QString& Datum);

// --- The computations behind them, on data already read ---------------------

// log in Rowid_Log order; fertig as the store counts it.
Tagebuch Tagebuch_Berechnen(const std::vector<Logeintrag>& log, const std::vector<Fertig_Am_Datum>& fertig,
                            const QDateTime& jetzt);
std::vector<Laufzeile> Laufzeilen_Bilden(const std::vector<Lauf_Mit_Blatt>& laeufe);
// Tasks in box 1 whose last box change lies on or before datum (YYYY-MM-DD).
int Fertig_Bis(const std::vector<Fertig_Am_Datum>& fertig, const QString& datum);

// " 5:07": minutes in at least two places (blank-padded), seconds in two.
QString Tageszeit_Text(qint64 minuten, qint64 sekunden);
// "01:00:01": hours, minutes and seconds of a number of seconds, each in at
// least two places with leading zeros.
QString Gesamtzeit_Text(qint64 sekunden);
