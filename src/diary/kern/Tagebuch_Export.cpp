/*
 * Builds the four diary files from the store and packs them into an archive in the diary folder.
 * Both public exports create the folder, stop without an Uploadkennung and otherwise run the same
 * steps: the files go to the archive one by one as they are complete, and writing starts only when
 * all of them were read. They differ in what they report: one shows a notice, logs and returns a
 * status text, the other returns just whether the reading succeeded.
 */
#include "diary/kern/Tagebuch_Export.h"

#include <QDir>
#include <QElapsedTimer>
#include <optional>

#include "diary/kern/Tagebuch.h"
#include "diary/kern/Tagebuch_CSV.h"
#include "platform/Dialoge.h"
#include "platform/Hintergrund.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// Grund is set when gelesen is false. The two flags in archivierung start as true, so they mean
// something only once gelesen is true.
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
  const QString kennung = db.Einstellungen().Text(Einstellung::Uploadkennung);
  // One reading of the clock serves both the date given to the archive and the timestamp in its
  // name, so the two agree.
  const QDateTime zeit = plattform().uhr->jetzt();
  Tagebuch_Archiv archiv(Tagebuch_Dateinamen_Bilden(kennung, werte.config.db_filename), zeit);
  const Ergebnis<void> gelesen = Tagebuchdateien_Lesen(
      db, werte.Zendrabel_Version, [&](Tagebuchdatei datei, const QByteArray& inhalt) { archiv.Datei(datei, inhalt); });
  // Leaving here, before Schreiben, keeps the folder's files and the previous glob_Uploadfilename
  // as they were.
  if (!gelesen) {
    lauf.Grund = gelesen.fehler().Grund;
    return lauf;
  }
  lauf.gelesen = true;
  lauf.archivname = Tagebuch_Archivname(kennung, werte.config.db_filename, Zeitstempel(zeit));
  // Tagebuch_Upload finds the archive by this name.
  werte.glob_Uploadfilename = lauf.archivname;
  lauf.archivierung = archiv.Schreiben(lauf.archivname);
  return lauf;
}

// Rowid_A and Rowid_KK of the answered card-box rows.
Ergebnis<QByteArray> Karteikasten_Datei(const Ergebnis<std::vector<Beantwortete_Kastenzeile>>& kasten) {
  if (!kasten) return kasten.fehler();
  Csv_Datei datei;
  for (const Beantwortete_Kastenzeile& k : *kasten) {
    // A whole number is written directly; any other stored value goes through Feld, which quotes
    // it if needed.
    if (k.Rowid_A.typeId() == QMetaType::LongLong)
      datei.Zahl(k.Rowid_A.toLongLong());
    else
      datei.Feld(k.Rowid_A.toString());  // as stored, also when hand-edited
    datei.Zahl(k.Rowid_KK);
    datei.Zeilenende();
  }
  return datei.Bytes();
}

}  // namespace

// fertig runs on the caller's thread, in the order Details, Tage, Karteikasten, Parameter; the
// archive places them by their enum value, not by this order. A failure can come after some files
// have been handed over, so the caller must check the result before using them.
Ergebnis<void> Tagebuchdateien_Lesen(Datenbank& db, const QString& Zendrabel_Version,
                                     const std::function<void(Tagebuchdatei, const QByteArray&)>& fertig) {
  // The card-box rows are read on a worker (and a connection of its own)
  // while the diary is read here; a store found damaged reads nothing more.
  std::optional<Hintergrundjob<Ergebnis<QByteArray>>> karteikasten;
  // The worker gets a copy of the file name and does not touch db, which this thread goes on
  // using.
  if (!db.beschaedigt())
    karteikasten.emplace([datei = db.Datei()] { return Karteikasten_Datei(Beantwortete_Kastenzeilen_Lesen(datei)); });

  const Ergebnis<Tagebuch> tagebuch = Ergebnisse_alle(db);
  if (!tagebuch) return tagebuch.fehler();
  Csv_Datei tage, details;
  for (const Tageszeile& tag : tagebuch->Ergebnisse_alle_list) {
    tage.Felder(tag.Felder());
    tage.Zeilenende();
    for (const Laufzeile& lauf : Laeufe_Am(*tagebuch, tag.Datum)) {
      // A run row does not hold its day, so the date is put in front: one field plus the nine of
      // Laufzeile.
      details.Feld(tag.Datum);
      details.Felder(lauf.Felder());
      details.Zeilenende();
    }
  }
  // Details first: it takes longest to deflate.
  fertig(Tagebuchdatei::Details, details.Bytes());
  fertig(Tagebuchdatei::Tage, tage.Bytes());

  // Whether a job was started decides this, not a second look at beschaedigt(): a job under way is
  // waited for, otherwise the rows are read here through db.
  const Ergebnis<QByteArray> kasten =
      karteikasten ? karteikasten->Abwarten() : Karteikasten_Datei(db.Beantwortete_Kastenzeilen());
  if (!kasten) return kasten.fehler();
  fertig(Tagebuchdatei::Karteikasten, *kasten);

  const Ergebnis<int> aufgaben = db.Gesamtzahl_Vorhandener_Aufgaben_ermitteln();
  if (!aufgaben) return aufgaben.fehler();
  // Two rows of label and value; with 250 tasks the second is Gesamtaufgabenzahl,250.
  Csv_Datei parameter;
  parameter.Feld(u"Zendrabel-Version");
  parameter.Feld(Zendrabel_Version);
  parameter.Zeilenende();
  parameter.Feld(u"Gesamtaufgabenzahl");
  parameter.Zahl(*aufgaben);
  parameter.Zeilenende();
  fertig(Tagebuchdatei::Parameter, parameter.Bytes());
  return {};
}

QString Tagebuch_Export(Datenbank& db) {
  QElapsedTimer uhr;
  uhr.start();
  // Comes before the check of the settings, so the folder is created even when nothing is
  // exported.
  QDir().mkpath(Tagebuchordner);
  if (db.Einstellungen().Text(Einstellung::Uploadkennung).isEmpty()) {
    plattform().dialoge->information(QStringLiteral("Keine Uploadkonfiguration eingerichtet"),
                                     QStringLiteral("Bitte zunächst Einstellungen für Export und Epload einrichten."));
    return Export_Keine_Konfiguration;
  }
  const Exportlauf lauf = Exportieren(db);
  if (!lauf.gelesen) {
    Log(QStringLiteral("Tagebuch Export - Fehler: ") + lauf.Grund);
    return QStringLiteral("Fehler bei Export: ") + lauf.Grund;
  }
  QString status = Export_Ok;
  if (!lauf.archivierung.archiv_geschrieben) status = Export_Zip_Fehler;
  // Tested last, so it wins when both steps failed: the status then names the deletion, not the
  // ZIP fault.
  if (!lauf.archivierung.alles_geloescht) status = Export_Loeschfehler;
  Log(QStringLiteral("Tagebuch Export: ") + lauf.archivname);
  // Nanoseconds to seconds with six decimals: 1234567890 is logged as 1.234568s.
  Log(QStringLiteral("Tagebuch Export - Rechenzeit: ") + QString::number(uhr.nsecsElapsed() / 1e9, 'f', 6) +
      QLatin1Char('s'));
  return status;
}

bool Tagebuch_Export_Still(Datenbank& db) {
  QDir().mkpath(Tagebuchordner);
  if (db.Einstellungen().Text(Einstellung::Uploadkennung).isEmpty()) return false;
  // Also true when writing the archive or deleting old files failed; only a failed read gives
  // false.
  return Exportieren(db).gelesen;
}
