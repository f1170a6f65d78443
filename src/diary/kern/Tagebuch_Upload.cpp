/*
 * Sends the exported archive to the upload server with an HTTP PUT, and tests whether that server
 * can be reached. An upload picks its token, reads the archive named by glob_Uploadfilename into
 * memory, and then either gives up with a reason or hands a request to the Http_Client. An export
 * has to have set that name before. Results come as German text through the callback, not as a
 * return value, and the log gets the details of an upload.
 */
#include "diary/kern/Tagebuch_Upload.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include "diary/kern/Tagebuch_Namen.h"
#include "platform/Http_Client.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Spaeter.h"
#include "practice/kern/Programmwerte.h"
#include "store/Einstellungen.h"

namespace {

const QString Log_Upload = QStringLiteral("Tagebuch Upload: ");
const QString Nicht_Lesbar = QStringLiteral("Tagebuch Upload: FEHLER. Tagebuch kann nicht hochgeladen werden");
const QString Keine_Verbindung = QStringLiteral("FEHLER. Keine Internetverbindung zur Uploadseite");
const QString Log_Grund = QStringLiteral("Tagebuch Upload - Grund: ");

// The first line of uld.ini, without the line breaks at either end.
QString Uld_Token(const QString& datei) {
  QFile f(datei);
  // A file that cannot be opened gives an empty token, for which Uploadzugang_Waehlen takes the
  // standard one.
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Reads at most 4096 bytes and keeps the line break, which the loops below strip. If the first
  // line is blank, the result is empty; later lines are not tried.
  QByteArray zeile = f.readLine(4096);
  while (!zeile.isEmpty() && (zeile.front() == '\r' || zeile.front() == '\n')) zeile.remove(0, 1);
  while (!zeile.isEmpty() && (zeile.back() == '\r' || zeile.back() == '\n')) zeile.chop(1);
  return QString::fromUtf8(zeile);
}

QString Sekunden(const QElapsedTimer& uhr) { return QString::number(uhr.nsecsElapsed() / 1e9, 'f', 6); }

// Both ways out of Tagebuch_Upload end here. The time runs from the start of the upload, so it
// includes the wait for the server.
void Beenden(const QElapsedTimer& uhr, const QString& status, const Uploadstatus_Fertig& fertig) {
  Log(QStringLiteral("Tagebuch Upload - Rechenzeit: ") + Sekunden(uhr) + QLatin1Char('s'));
  fertig(status);
}

}  // namespace

Uploadzugang Uploadzugang_Waehlen(Einstellungstabelle& einstellungen, const Installationseinstellungen& installation,
                                  const QString& uld_datei) {
  // Creates a missing entry as empty, so the setting exists from the first call on.
  if (!einstellungen.enthaelt(Einstellung::Schulcode)) einstellungen.Text_Setzen(Einstellung::Schulcode, QString());
  const QString schulcode = einstellungen.Text(Einstellung::Schulcode);
  if (!schulcode.isEmpty()) {
    // The code is looked up in lower case, so the keys of Schulcodes must be lower case to be
    // found.
    const auto gefunden = installation.Schulcodes.constFind(schulcode.toLower());
    if (gefunden != installation.Schulcodes.constEnd()) return {*gefunden, QStringLiteral("Schulcode: ") + schulcode};
    // An unknown code gets the standard token; the ULD file is read only when no code is set.
    return {installation.Upload_Standardtoken, QStringLiteral("Kein gültiger Schulcode")};
  }
  const QString token = Uld_Token(uld_datei);
  // The status is the same whether the token came from the file or is the standard one.
  return {token.isEmpty() ? installation.Upload_Standardtoken : token, QStringLiteral("ULD File versucht")};
}

// Slashes at the end of share make no difference to the result. The name is percent-encoded, a
// blank becoming %20, which leaves pure ASCII for fromLatin1.
QString Uploadadresse(const QString& share, const QString& archivname) {
  QString basis = share;
  while (basis.endsWith(QLatin1Char('/'))) basis.chop(1);
  return basis + QStringLiteral("/public.php/webdav/") + QString::fromLatin1(QUrl::toPercentEncoding(archivname));
}

void Tagebuch_Upload(QObject* kontext, Uploadstatus_Fertig fertig, Uploadgrenzen grenzen) {
  QElapsedTimer uhr;
  uhr.start();
  const Installationseinstellungen& installation = *plattform().installation;
  const Uploadzugang zugang = Uploadzugang_Waehlen(Einstellungen_Dict(), installation);
  const QString archivname = programmwerte().glob_Uploadfilename;

  QByteArray archiv;
  bool gelesen = false;
  // With an empty name gelesen stays false, and the upload ends below with the Nicht_Lesbar
  // message.
  if (!archivname.isEmpty()) {
    QFile datei(Tagebuchordner + QLatin1Char('/') + archivname);
    if (datei.open(QIODevice::ReadOnly)) {
      archiv = datei.readAll();
      // readAll also returns what it got before an error, so the error state decides; an empty
      // file without an error counts as read.
      gelesen = datei.error() == QFileDevice::NoError;
    }
  }
  const QUrl adresse(Uploadadresse(installation.Upload_Server, archivname));
  Http_Client* http = plattform().http;
  // The token is the share's password: it never travels unencrypted.
  const QString ungesendet = !http ? QStringLiteral("Kein Netzwerkzugang")
                             : adresse.scheme() != QLatin1String("https")
                                 ? QStringLiteral("Die Uploadseite hat keine https-Adresse")
                                 : QString();
  if (!gelesen || !ungesendet.isEmpty()) {
    QString status = zugang.Status;
    // If the archive is unreadable and the network is missing too, only the archive is reported.
    if (!gelesen) {
      Log(Nicht_Lesbar + archivname);
      status += QLatin1Char('\n') + Nicht_Lesbar + archivname;
    } else {
      Log(Log_Upload + Keine_Verbindung);
      Log(Log_Grund + ungesendet);
      status += QStringLiteral("\nTagebuch-Upload: ") + Keine_Verbindung;
    }
    // The callback runs later instead of inside this call, so a caller sees the same order as with
    // a real request. uhr is copied with its start time and keeps counting.
    Spaeter_Aufrufen(kontext, [uhr, status, fertig = std::move(fertig)] { Beenden(uhr, status, fertig); });
    return;
  }

  Http_Anfrage anfrage;
  anfrage.methode = Http_Methode::PUT;
  anfrage.adresse = adresse;
  anfrage.inhalt = archiv;
  anfrage.kopfzeilen = {{"X-Requested-With", "XMLHttpRequest"}};
  anfrage.benutzer = zugang.Token;  // with an empty password
  anfrage.zeitlimit_ms = grenzen.upload_ms;
  // Limits the answer to 1048576 bytes, not the archive being sent.
  anfrage.groessenlimit = 1024 * 1024;  // the share's answer is short
  http->senden(anfrage, kontext,
               [uhr, archivname, status = zugang.Status, fertig = std::move(fertig)](const Http_Ergebnis& e) {
                 QString text = status;
                 // A success status whose answer was cut off or too large is
                 // no answer: the client says why, as for no connection.
                 const bool beantwortet = e.status != 0 && (e.ok() || e.status / 100 != 2);
                 // A 404 counts as answered even if ok() is false, since 404 / 100 is 4. A 200
                 // counts only when ok() is true, and status 0 never does.
                 if (beantwortet) {
                   const QString antwort = QStringLiteral("<Response [%1]>").arg(e.status, 3, 10, QLatin1Char('0'));
                   Log(Log_Upload + archivname);
                   Log(QStringLiteral("Tagebuch Upload - Ergebnis: ") + antwort);
                   // Success means exactly 201, Created; any other status is shown as its number,
                   // such as <Response [404]>.
                   text += e.status == 201 ? QStringLiteral("\nTagebuch-Upload erfolgreich")
                                           : QStringLiteral("\nTagebuch-Upload: ") + antwort;
                 } else {
                   Log(Log_Upload + Keine_Verbindung);
                   // Why, in the client's own words (they never hold the token).
                   Log(Log_Grund + e.fehler);
                   // Status 0 gives the general no-connection text; a broken success answer gives
                   // the client's own reason.
                   text += QStringLiteral("\nTagebuch-Upload: ") +
                           (e.status == 0 ? Keine_Verbindung : QStringLiteral("FEHLER. ") + e.fehler);
                 }
                 Beenden(uhr, text, fertig);
               });
}

void Internetverbindung_Pruefen(QObject* kontext, Uploadstatus_Fertig fertig, Uploadgrenzen grenzen) {
  // Held in a variable because two paths use it; each lambda below takes its own copy, callback
  // included.
  const auto antwort = [fertig = std::move(fertig)](bool verbunden) {
    fertig(verbunden ? QStringLiteral("Internetverbindung OK") : QStringLiteral("FEHLER: Keine Internetverbindung"));
  };
  Http_Client* http = plattform().http;
  if (!http) {
    Spaeter_Aufrufen(kontext, [antwort] { antwort(false); });
    return;
  }
  Http_Anfrage anfrage;
  // The test asks the server that uploads go to, so its result speaks for that server. Any status
  // counts as connected, even 404 or 500.
  anfrage.adresse = QUrl(plattform().installation->Upload_Server);
  anfrage.zeitlimit_ms = grenzen.verbindungstest_ms;
  anfrage.groessenlimit = 1024 * 1024;
  http->senden(anfrage, kontext, [antwort](const Http_Ergebnis& e) {
    // A page that is too large has answered all the same.
    antwort(e.status != 0);
  });
}
