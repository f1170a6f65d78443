/*
 * Runs the program update as a chain of steps, each started from the answer to the previous
 * download. After the version check and the question, each archive in turn is fetched, checked
 * against its signature and unpacked before the next one is requested; then the updater is started
 * and the program ended. The archive's index and bytes travel through parameters and lambda
 * captures, not through members. Every outcome leads to Beenden(), which deletes the object, so it
 * must be created with new and used for one run.
 */
#include "help/bildschirme/Programmupdate.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "help/kern/Archiv_Entpacken.h"
#include "help/kern/Signaturpruefung.h"
#include "help/kern/Versionstext.h"
#include "platform/Dateien.h"
#include "platform/Dialoge.h"
#include "platform/Http_Client.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"

namespace {

const QString Titel = QStringLiteral("Zendrabel-Programm updaten");
// The index is the nummer passed from step to step. Each name serves three times: as download,
// with ".minisig" added as signature file, and as file name in the update folder.
const QString Archive[] = {QStringLiteral("Zendrabel3.zip"), QStringLiteral("UpdateZendrabel.zip")};
// 1 GiB for each archive; the cast comes before the shift so that it is done in 64 bits.
constexpr qint64 Archivgroesse_Hoechstens = qint64(1) << 30;
constexpr int Archiv_Zeitlimit_ms = 15 * 60 * 1000;

Dialoge& dialoge() { return *plattform().dialoge; }

}  // namespace

Programmupdate::Programmupdate(QString laufende_version, QObject* eltern)
    : QObject(eltern), laufende_version_(std::move(laufende_version)) {}

// deleteLater() rather than delete, because this runs inside member functions and download
// callbacks that still have to return. Callers do nothing more with the object afterwards.
void Programmupdate::Beenden() {
  warten_.zeigen(false);
  emit beendet();
  deleteLater();
}

// The busy cursor goes before the message box opens. The reason appears in the log and in the
// message, so it has to be readable for the user.
void Programmupdate::Fehlgeschlagen(const QString& grund) {
  warten_.zeigen(false);
  Log(QStringLiteral("Programmupdate - fehlgeschlagen: ") + grund);
  dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Das Programmupdate ist fehlgeschlagen: ") + grund);
  Beenden();
}

// Unlike Fehlgeschlagen(), this shows only the file name; the reason goes to the log alone.
void Programmupdate::Nicht_Ueberprueft(const QString& datei, const QString& grund) {
  warten_.zeigen(false);
  Log(QStringLiteral("Programmupdate - ") + datei + QStringLiteral(" nicht überprüft: ") + grund);
  dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Die Datei ") + datei +
                                                 QStringLiteral(" konnte nicht überprüft werden. Das Update wird "
                                                                "nicht eingespielt."));
  Beenden();
}

void Programmupdate::Holen(const QString& datei, qint64 groessenlimit,
                           std::function<void(const Http_Ergebnis&)> weiter) {
  Http_Client* http = plattform().http;
  if (!http) return Fehlgeschlagen(QStringLiteral("Kein Netzwerkzugang."));
  Http_Anfrage anfrage;
  anfrage.adresse = QUrl(plattform().installation->Downloadbereich() + datei);
  anfrage.groessenlimit = groessenlimit;
  // The size limit also selects the time limit: the version file (4096 bytes) and signatures
  // (65536) keep the request's default, while archives get 15 minutes, 900000 ms.
  if (groessenlimit > 1024 * 1024) anfrage.zeitlimit_ms = Archiv_Zeitlimit_ms;
  warten_.zeigen(true);
  // The cursor is reset before weiter runs, since weiter may open a dialog or start the next
  // download, which sets it again.
  http->senden(anfrage, this, [this, weiter = std::move(weiter)](const Http_Ergebnis& ergebnis) {
    warten_.zeigen(false);
    weiter(ergebnis);
  });
}

void Programmupdate::starten() {
  Log(QStringLiteral("Programmupdate - Start"));
  Holen(QStringLiteral("Zendrabel_Version.txt"), 4096, [this](const Http_Ergebnis& e) {
    if (!e.ok()) return Fehlgeschlagen(e.fehler);
    Version_Pruefen(Versionstext_Lesen(e.inhalt));
  });
}

// The checks run from cheap to lasting: no folder is created before the versions differ, the user
// has agreed and a key is configured.
void Programmupdate::Version_Pruefen(const QString& veroeffentlicht) {
  if (!Update_Noetig(veroeffentlicht, laufende_version_)) {
    dialoge().information(Titel, QStringLiteral("Kein Update nötig, Zendrabel ist bereits auf dem neuesten Stand."));
    return Beenden();
  }
  // "Ja" replaces the files of an earlier update.
  if (!dialoge().frage_nein_vorgabe(QStringLiteral("Zendrabel-Programm updaten?"),
                                    QStringLiteral("Neue Version von Zendrabel herunterladen und einspielen?")))
    return Beenden();
  // Without a key nothing downloaded could be checked: the installation lacks
  // it, not the archives.
  if (plattform().installation->Update_Schluessel.trimmed().isEmpty())
    return Fehlgeschlagen(
        QStringLiteral("In den Installationseinstellungen ist kein Schlüssel für Programmupdates eingerichtet."));
  // mkpath() also succeeds when the folder already exists. The path is relative to the current
  // directory, as it is again in Updater_Starten().
  if (!QDir().mkpath(QString::fromLatin1(Updateordner)))
    return Fehlgeschlagen(QStringLiteral("Der Ordner Update kann nicht angelegt werden."));
  Archiv_Holen(0);
}

// nummer must be 0 or 1; it indexes Archive unchecked.
void Programmupdate::Archiv_Holen(int nummer) {
  Holen(Archive[nummer], Archivgroesse_Hoechstens, [this, nummer](const Http_Ergebnis& e) {
    if (!e.ok()) return Fehlgeschlagen(e.fehler);
    Signatur_Holen(nummer, e.inhalt);
  });
}

// The archive is only held in memory until its signature has arrived. The lambda captures it by
// value, because the answer it came from may be gone by then; QByteArray shares its data, so this
// copies no bytes.
void Programmupdate::Signatur_Holen(int nummer, const QByteArray& archiv) {
  const QString datei = Archive[nummer];
  Holen(datei + QStringLiteral(".minisig"), 64 * 1024, [this, nummer, archiv, datei](const Http_Ergebnis& e) {
    // Without its signature an archive cannot be checked; other failures are the network's.
    if (e.status == 404) return Nicht_Ueberprueft(datei, QStringLiteral("keine Signaturdatei"));
    if (!e.ok()) return Fehlgeschlagen(e.fehler);
    const Pruefergebnis pruefung = Signatur_Pruefen(archiv, e.inhalt, plattform().installation->Update_Schluessel);
    if (!pruefung.gueltig) return Nicht_Ueberprueft(datei, pruefung.Grund);
    Archiv_Einspielen(nummer, archiv);
  });
}

// Called only after a valid signature. The ZIP is written to disk first because the unpacking
// takes a path, and its entries land in the same folder beside it.
void Programmupdate::Archiv_Einspielen(int nummer, const QByteArray& archiv) {
  const QString ordner = QString::fromLatin1(Updateordner);
  const QString pfad = ordner + QLatin1Char('/') + Archive[nummer];
  if (const Schreibergebnis s = Datei_Schreiben_Atomar(pfad, archiv); !s) return Fehlgeschlagen(s.Grund);
  const Entpackergebnis entpackt = Archiv_Entpacken(pfad, ordner);
  if (!entpackt.entpackt) return Fehlgeschlagen(entpackt.Grund);
  Log(QStringLiteral("Programmupdate - entpackt: ") + Archive[nummer]);
  // This closes the loop over the archives: 0 leads to the download of 1, and 1 to the updater.
  if (nummer == 0) return Archiv_Holen(1);
  Updater_Starten();
}

void Programmupdate::Updater_Starten() {
  // Looked up only after both archives are unpacked, so either may supply it.
  const QString programm = QDir::current().absoluteFilePath(QString::fromLatin1(Updateordner) + QLatin1Char('/') +
                                                            QString::fromLatin1(Updater));
  if (!QFile::exists(programm))
    return Fehlgeschlagen(QStringLiteral("Das Archiv enthält kein ") + QString::fromLatin1(Updater) + QLatin1Char('.'));
  // ZIP archives do not always carry the run bit.
  QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                      QFileDevice::ReadOwner | QFileDevice::ReadUser);
  // Detached, so the updater outlives this process. It works in the program's current directory,
  // not in the update folder.
  if (!QProcess::startDetached(programm, {}, QDir::currentPath()))
    return Fehlgeschlagen(QString::fromLatin1(Updater) + QStringLiteral(" kann nicht gestartet werden."));
  Log(QStringLiteral("Programmupdate - Updater gestartet"));
  dialoge().information(Titel, QStringLiteral("Neue Version von Zendrabel wird nun installiert. \nZendrabel wird "
                                              "dazu neu gestartet"));
  warten_.zeigen(false);
  // Comes after the successful start, so a failed start leaves the program running.
  plattform().ende->geordnet();
  Beenden();
}
