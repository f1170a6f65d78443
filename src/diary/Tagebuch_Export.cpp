/*
 * Exports the diary: reads it from the database into four lists of rows and hands them to
 * Tagebuch_Archivieren. Both entry points create the diary folder, stop when no Uploadkennung is
 * set, and then share Exportieren. Tagebuch_Export reports through a dialog, the log and a status
 * text, while Tagebuch_Export_Still answers with a bool alone. The name of the new archive is also
 * left in the program-wide values.
 */
#include "diary/Tagebuch_Export.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>

#include "diary/Tagebuch.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "practice/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// Check gelesen first: after a failed read only Grund is filled, and archivierung still holds its
// defaults, which are both true and look like success.
struct Exportlauf {
  bool gelesen = false;
  QString Grund;  // why the rows could not be read
  QString archivname;
  Archivierung archivierung;
};

// Steps shared by both exports, after the upload set-up has been checked.
Exportlauf Exportieren(Datenbank& db) {
  Exportlauf lauf;
  Programmwerte& werte = programmwerte();
  const Ergebnis<Tagebuchzeilen> zeilen = Tagebuchzeilen_Lesen(db, werte.Zendrabel_Version);
  if (!zeilen) {
    lauf.Grund = zeilen.fehler().Grund;
    return lauf;
  }
  lauf.gelesen = true;
  const QString kennung = db.Einstellungen().Text(QStringLiteral("Uploadkennung"));
  // The clock is read once, so the time stamp in the archive name and the date of the members
  // agree.
  const QDateTime zeit = plattform().uhr->jetzt();
  lauf.archivname = Tagebuch_Archivname(kennung, werte.config.db_filename, Zeitstempel(zeit));
  // Set before the archive is written, so the name stands here also when writing fails.
  werte.glob_Uploadfilename = lauf.archivname;
  lauf.archivierung = Tagebuch_Archivieren(*zeilen, Tagebuch_Dateinamen_Bilden(kennung, werte.config.db_filename),
                                           lauf.archivname, zeit);
  return lauf;
}

}  // namespace

// Gathers the rows for all four files or returns the first error; a partly filled result is never
// handed out.
Ergebnis<Tagebuchzeilen> Tagebuchzeilen_Lesen(Datenbank& db, const QString& Zendrabel_Version) {
  Tagebuchzeilen zeilen;
  const Ergebnis<Tagebuch> tagebuch = Ergebnisse_alle(db);
  if (!tagebuch) return tagebuch.fehler();
  // The runs of every day as Ergebnisse_Tag gives them, read in one go
  // instead of one query per day.
  const Ergebnis<std::vector<Lauf_Mit_Blatt>> laeufe = db.Alle_Laeufe_Mit_Blatt();
  if (!laeufe) return laeufe.fehler();
  QHash<QString, std::vector<Lauf_Mit_Blatt>> nach_tag;
  // The first ten characters of Zeitpunkt are the key of the day. They must be spelled exactly
  // like tag.Datum, or the lookup below finds no runs for that day. Within a day the runs keep the
  // order in which the query gave them.
  for (const Lauf_Mit_Blatt& lauf : *laeufe) nach_tag[lauf.Lauf.Zeitpunkt.left(10)].push_back(lauf);
  zeilen.Tage.reserve(tagebuch->Ergebnisse_alle_list.size());
  for (const Tageszeile& tag : tagebuch->Ergebnisse_alle_list) {
    zeilen.Tage.push_back(tag.Felder());
    const auto gefunden = nach_tag.constFind(tag.Datum);
    // A day without runs keeps its day row and gets no detail rows.
    if (gefunden == nach_tag.constEnd()) continue;
    for (const Laufzeile& lauf : Laufzeilen_Bilden(*gefunden))
      zeilen.Details.push_back(QStringList{tag.Datum} + lauf.Felder());
  }
  const Ergebnis<int> aufgaben = db.Gesamtzahl_Vorhandener_Aufgaben_ermitteln();
  if (!aufgaben) return aufgaben.fehler();
  zeilen.Parameter = {{QStringLiteral("Zendrabel-Version"), Zendrabel_Version},
                      {QStringLiteral("Gesamtaufgabenzahl"), QString::number(*aufgaben)}};
  const Ergebnis<std::vector<Beantwortete_Kastenzeile>> kasten = db.Beantwortete_Kastenzeilen();
  if (!kasten) return kasten.fehler();
  zeilen.Karteikasten.reserve(kasten->size());
  for (const Beantwortete_Kastenzeile& k : *kasten)
    zeilen.Karteikasten.push_back({k.Rowid_A.toString(), QString::number(k.Rowid_KK)});
  return zeilen;
}

QString Tagebuch_Export(Datenbank& db) {
  QElapsedTimer uhr;
  uhr.start();
  QDir().mkpath(Tagebuchordner);
  if (db.Einstellungen().Text(QStringLiteral("Uploadkennung")).isEmpty()) {
    plattform().dialoge->information(QStringLiteral("Keine Uploadkonfiguration eingerichtet"),
                                     QStringLiteral("Bitte zunächst Einstellungen für Export und Epload einrichten."));
    return Export_Keine_Konfiguration;
  }
  const Exportlauf lauf = Exportieren(db);
  // Nothing has been written or deleted at this point, so the reason goes to the log and to the
  // caller.
  if (!lauf.gelesen) {
    Log(QStringLiteral("Tagebuch Export - Fehler: ") + lauf.Grund);
    return QStringLiteral("Fehler bei Export: ") + lauf.Grund;
  }
  QString status = Export_Ok;
  // The second test overwrites the first: when both writing and deleting failed, the caller gets
  // Export_Loeschfehler.
  if (!lauf.archivierung.archiv_geschrieben) status = Export_Zip_Fehler;
  if (!lauf.archivierung.alles_geloescht) status = Export_Loeschfehler;
  Log(QStringLiteral("Tagebuch Export: ") + lauf.archivname);
  // Nanoseconds to seconds with six decimals: 1500000000 is logged as 1.500000s.
  Log(QStringLiteral("Tagebuch Export - Rechenzeit: ") + QString::number(uhr.nsecsElapsed() / 1e9, 'f', 6) +
      QLatin1Char('s'));
  return status;
}

// True means that the rows were read and the archive step was run; how writing and deleting went
// is not part of the answer.
bool Tagebuch_Export_Still(Datenbank& db) {
  QDir().mkpath(Tagebuchordner);
  if (db.Einstellungen().Text(QStringLiteral("Uploadkennung")).isEmpty()) return false;
  return Exportieren(db).gelesen;
}
