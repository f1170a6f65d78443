#pragma once
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

#if QT_CONFIG(ssl)
#include <QSslCertificate>
#endif

// PROPFIND lists a WebDAV folder (its body names the properties wanted).
enum class Http_Methode { GET, PUT, POST, HEAD, PROPFIND };

struct Http_Anfrage {
  Http_Methode methode = Http_Methode::GET;
  QUrl adresse;                                     // http or https
  QByteArray inhaltstyp;                            // Content-Type of the body (PUT, POST, PROPFIND)
  QByteArray inhalt;                                // the body (PUT, POST, PROPFIND)
  QList<QPair<QByteArray, QByteArray>> kopfzeilen;  // further headers; they follow redirects, as the body does
  // Given when the server asks (HTTP authentication, Basic or another
  // scheme), and only to the server of adresse. A token alone is the user
  // with an empty password.
  QString benutzer;
  QString passwort;
  int zeitlimit_ms = 30000;                 // for the whole request, redirects included
  qint64 groessenlimit = 16 * 1024 * 1024;  // bytes of the answer body, checked as they arrive
  // When given, a successful answer's body is written to this file as it
  // arrives (the file appears whole, on success only) and the result's
  // inhalt stays empty: large downloads never sit in memory.
  QString ziel_datei;
};

struct Http_Ergebnis {
  int status = 0;     // HTTP status of the last answer; 0 when none came
  QByteArray inhalt;  // the body, also of an HTTP error; empty when it was cut off or went to ziel_datei
  QString fehler;     // why it failed, in German for the pupil; empty on success (2xx)
  bool ok() const { return fehler.isEmpty(); }
};

// The program's HTTP(S) client on one QNetworkAccessManager. Certificates are
// always verified, against the system's CAs plus the installation's extra CA
// file. At most 5 redirects, never from https to http. Reason texts and the
// log never hold secrets.
class Http_Client {
public:
  using Fertig = std::function<void(const Http_Ergebnis&)>;

  // ca_datei: PEM file of extra CA certificates (the installation's
  // CA_Datei); empty for none. An unreadable one is logged once.
  explicit Http_Client(const QString& ca_datei = {});
  Http_Client(const Http_Client&) = delete;
  Http_Client& operator=(const Http_Client&) = delete;

  // Starts the request and returns at once. fertig is called exactly once
  // from the event loop, never before senden returns. When kontext (not
  // null) is destroyed first, the request is aborted and fertig is never
  // called; the same holds for requests still running when the client goes.
  // fertig may delete kontext.
  void senden(const Http_Anfrage& anfrage, QObject* kontext, Fertig fertig);

  static constexpr int Hoechstzahl_Weiterleitungen = 5;

private:
  void Zertifikate_Laden();
  QNetworkAccessManager netz_;
  QString ca_datei_;
  bool zertifikate_geladen_ = false;
#if QT_CONFIG(ssl)
  QList<QSslCertificate> ca_zertifikate_;  // system and extra ones; empty: Qt's default
#endif
};
