/*
 * Replaces the exercise set by a downloaded one, in a chain of steps: starten asks and sends the
 * download, Heruntergeladen gives the file to a worker, Zusammenfuehrung_Beendet shows the
 * worker's result. Failures before the merge leave the chain through Fehlgeschlagen. Both ways
 * meet in Abschliessen, which asks for the program's end and schedules the object's deletion. The
 * file names in dateien_ are fixed once at the start, so that download and merge work on the same
 * files.
 */
#include "maintenance/bildschirme/Datenbankupdate.h"

#include <QDir>

#include "maintenance/bildschirme/Wartefenster.h"
#include "platform/Dialoge.h"
#include "platform/Hintergrund.h"
#include "platform/Http_Client.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"

namespace {

const QString Titel = QStringLiteral("Datenbank updaten");
const QString Nicht_Geupdatet = QStringLiteral("Die Datenbank wurde NICHT geupdated.");
// A whole exercise set with its history; the area may be slow.
constexpr qint64 Groesse_Hoechstens = qint64(1) << 30;

Dialoge& dialoge() { return *plattform().dialoge; }

}  // namespace

Datenbankupdate::Datenbankupdate(QString db_filename, QSize bildschirm, QObject* eltern)
    : QObject(eltern), db_filename_(std::move(db_filename)), bildschirm_(bildschirm) {}

// Also covers an object destroyed in the middle of a run, for example with its parent. fenster_ is
// a QPointer and reads as null when the window has been deleted already.
Datenbankupdate::~Datenbankupdate() {
  warten_.zeigen(false);
  if (fenster_) fenster_->Schliessen();
}

void Datenbankupdate::starten() {
  // "Ja" replaces the exercise set: Return answers "Nein".
  if (!dialoge().frage_nein_vorgabe(QStringLiteral("Aufgaben aus Datenbank mit neueren Aufgaben updaten?"),
                                    QStringLiteral("Datenbank updaten? Informationen zum Lernverlauf bleiben erhalten. "
                                                   "Die alte Datenbank wird als Backup gespeichert."))) {
    // A refusal comes before the window, the folder or a request exists, so it skips Abschliessen
    // and does not end the program.
    dialoge().information(Titel, Nicht_Geupdatet);
    emit beendet();
    deleteLater();
    return;
  }
  Log(QStringLiteral("Datenbank updaten - Start"));
  fenster_ = new Wartefenster(bildschirm_);
  fenster_->show();
  Updatestatus.clear();
  warten_.zeigen(true);
  dateien_ = Updatedateien::Fuer(db_filename_, plattform().uhr->jetzt());
  if (!QDir().mkpath(QString::fromLatin1(Updateordner)))
    return Fehlgeschlagen(QStringLiteral("Der Ordner Update kann nicht angelegt werden."));
  Http_Client* http = plattform().http;
  if (!http) return Fehlgeschlagen(QStringLiteral("Kein Netzwerkzugang."));
  Http_Anfrage anfrage;
  anfrage.adresse = Downloadadresse(plattform().installation->Downloadbereich(), db_filename_);
  anfrage.groessenlimit = Groesse_Hoechstens;
  // Copied into the request here: changing Zeitlimit_ms after starten() no longer affects this
  // download.
  anfrage.zeitlimit_ms = Zeitlimit_ms;
  anfrage.ziel_datei = dateien_.Neu;  // streamed to disk, never whole in memory
  http->senden(anfrage, this, [this](const Http_Ergebnis& antwort) { Heruntergeladen(antwort); });
}

void Datenbankupdate::Heruntergeladen(const Http_Ergebnis& antwort) {
  if (!antwort.ok())
    return Fehlgeschlagen(QStringLiteral("Die neue Datenbank konnte nicht heruntergeladen werden: ") + antwort.fehler +
                          QLatin1Char('.'));
  Log(QStringLiteral("Datenbank updaten - heruntergeladen: ") + dateien_.Neu);
  // The worker gets copies of everything it reads; its result comes back here.
  Im_Hintergrund(
      this,
      [dateien = dateien_, loeschen = plattform().installation->Update_Karteikasten_Loeschen] {
        return Datenbank_Updaten(dateien, loeschen);
      },
      [this](Updateergebnis e) { Zusammenfuehrung_Beendet(e); });
}

// With ersetzt set and an empty Bericht the status becomes "Update fertig."; without ersetzt it is
// still empty from starten(), and the window gets an empty text. Abbruchgrund is tested first, so
// when it is filled, Fehler is not shown.
void Datenbankupdate::Zusammenfuehrung_Beendet(const Updateergebnis& e) {
  const bool geupdatet = e.ersetzt;
  if (geupdatet) Updatestatus = e.Bericht.isEmpty() ? QStringLiteral("Update fertig.") : e.Bericht;
  if (fenster_) fenster_->Meldung_Setzen(Updatestatus);
  warten_.zeigen(false);
  if (!e.Abbruchgrund.isEmpty())
    dialoge().fehler(QStringLiteral("Abbruch"), e.Abbruchgrund);
  else if (!geupdatet)
    dialoge().fehler(QStringLiteral("Fehler"), e.Fehler);
  Abschliessen(geupdatet);
}

// Callers must return right after this: Abschliessen has by then reported the end and scheduled
// the deletion.
void Datenbankupdate::Fehlgeschlagen(const QString& grund) {
  Log(QStringLiteral("Datenbank updaten - fehlgeschlagen: ") + grund);
  if (fenster_) fenster_->Meldung_Setzen(QString());
  warten_.zeigen(false);
  dialoge().fehler(QStringLiteral("Fehler"), grund);
  Abschliessen(false);
}

void Datenbankupdate::Abschliessen(bool geupdatet) {
  Log(QStringLiteral("Datenbank updaten - Ende, ") +
      (geupdatet ? QStringLiteral("geupdated") : QStringLiteral("nicht geupdated")));
  dialoge().information(Titel, geupdatet ? QStringLiteral("Die Datenbank wurde geupdated. Bitte SCHLIESSE (!) jetzt "
                                                          "Zendrabel und starte das Programm neu.")
                                         : Nicht_Geupdatet);
  if (fenster_) fenster_->Schliessen();
  // The program ends in order either way: the next start opens N afresh.
  plattform().ende->geordnet();
  // The object is still alive for the receivers, which can read Updatestatus; deleteLater() acts
  // only once control is back in the event loop.
  emit beendet();
  deleteLater();
}
