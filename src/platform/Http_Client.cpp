#include "platform/Http_Client.h"

#include <QAuthenticator>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <memory>
#include <utility>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#include <QSslError>
#endif

#include "platform/Protokoll.h"
#include "platform/Spaeter.h"

namespace {

// What one running request knows; shared by the handlers on its reply.
struct Laufende_Anfrage {
  QPointer<QObject> kontext;
  Http_Client::Fertig fertig;
  QUrl ursprung;
  QString benutzer;
  QString passwort;
  bool anmeldung_gegeben = false;
  qint64 groessenlimit = 0;
  QByteArray inhalt;
  std::unique_ptr<QSaveFile> datei;  // where the body goes instead of inhalt
  qint64 empfangen = 0;
  QString eigener_grund;  // why we aborted it ourselves
  bool zertifikat_abgelehnt = false;
  bool beendet = false;
};

QString Sekunden(int ms) {
  if (ms == 1000) return QStringLiteral("1 Sekunde");
  return QLocale(QLocale::German).toString(ms / 1000.0) + QStringLiteral(" Sekunden");
}

bool Gleicher_Server(const QUrl& a, const QUrl& b) {
  const auto standardport = [](const QUrl& u) { return u.scheme() == QLatin1String("https") ? 443 : 80; };
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(standardport(a)) == b.port(standardport(b));
}

// abort() ends the reply at once, so the finished handler sees the reason;
// within that handler the reason alone is set.
void Abbrechen(Laufende_Anfrage& z, QNetworkReply& antwort, const QString& grund) {
  if (z.eigener_grund.isEmpty()) z.eigener_grund = grund;
  if (!z.beendet) antwort.abort();
}

// What the network layer may hold of a body before we take it.
constexpr qint64 Lesepuffer = 256 * 1024;

// Takes what has arrived: into the file or the body, unless it would pass the limit.
void Stueck_Nehmen(Laufende_Anfrage& z, QNetworkReply& antwort) {
  if (z.empfangen + antwort.bytesAvailable() > z.groessenlimit) {
    Abbrechen(z, antwort, QStringLiteral("Die Antwort ist zu groß"));
    return;
  }
  const QByteArray stueck = antwort.readAll();
  z.empfangen += stueck.size();
  // An error page's body goes to memory, not into the file.
  const int status = antwort.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!z.datei || status / 100 != 2) {
    z.inhalt += stueck;
  } else if (z.datei->write(stueck) != stueck.size()) {
    Abbrechen(z, antwort, QStringLiteral("Die Datei kann nicht geschrieben werden"));
  }
}

QString Http_Fehler(int status) {
  QString text = QStringLiteral("HTTP-Fehler %1").arg(status);
  if (status == 401) return text + QStringLiteral(" (Anmeldung abgelehnt)");
  if (status == 403) return text + QStringLiteral(" (Zugriff verweigert)");
  if (status == 404) return text + QStringLiteral(" (nicht gefunden)");
  if (status >= 500) return text + QStringLiteral(" (Fehler im Server)");
  return text;
}

// Built from fixed texts only: Qt's errorString() may quote the address,
// and an address may carry a token.
QString Grund(const Laufende_Anfrage& z, QNetworkReply::NetworkError fehler, int status) {
  if (!z.eigener_grund.isEmpty()) return z.eigener_grund;
  switch (fehler) {
    case QNetworkReply::TooManyRedirectsError:
      return QStringLiteral("Zu viele Weiterleitungen");
    case QNetworkReply::InsecureRedirectError:
      return QStringLiteral("Weiterleitung von https nach http abgelehnt");
    case QNetworkReply::ProtocolUnknownError:  // only a redirect can lead there
      return QStringLiteral("Weiterleitung zu einer ungültigen Adresse abgelehnt");
    case QNetworkReply::SslHandshakeFailedError:
      return z.zertifikat_abgelehnt ? QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig")
                                    : QStringLiteral("Keine sichere Verbindung zum Server möglich");
    default:
      break;
  }
  if (status >= 200 && status < 300)
    return fehler == QNetworkReply::NoError ? QString() : QStringLiteral("Die Antwort kam nicht vollständig an");
  if (status != 0) return Http_Fehler(status);
  switch (fehler) {
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("Der Server wurde nicht gefunden");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("Der Server hat die Verbindung ohne Antwort beendet");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      return QStringLiteral("Keine Verbindung zum Server");
    default:
      return QStringLiteral("Die Anfrage ist gescheitert (Netzwerkfehler %1)").arg(static_cast<int>(fehler));
  }
}

}  // namespace

Http_Client::Http_Client(const QString& ca_datei) : ca_datei_(ca_datei) {}

// Read at the first request, when the log file is open.
void Http_Client::Zertifikate_Laden() {
  if (std::exchange(zertifikate_geladen_, true) || ca_datei_.isEmpty()) return;
#if QT_CONFIG(ssl)
  const QList<QSslCertificate> eigene =
      QSslCertificate::fromPath(ca_datei_, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
  if (eigene.isEmpty()) {
    Log(QStringLiteral("HTTP - CA-Datei nicht lesbar: ") + ca_datei_);
    return;
  }
  // Adding to the default configuration would end Qt's loading of the
  // system CAs on demand, so the system ones are named as well.
  ca_zertifikate_ = QSslConfiguration::systemCaCertificates() + eigene;
#else
  Log(QStringLiteral("HTTP - ohne TLS gebaut, CA-Datei unbenutzt: ") + ca_datei_);
#endif
}

void Http_Client::senden(const Http_Anfrage& a, QObject* kontext, Fertig fertig) {
  Q_ASSERT(kontext);
  const QString schema = a.adresse.scheme();
  if (!a.adresse.isValid() || a.adresse.host().isEmpty() ||
      (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
    Spaeter_Aufrufen(kontext, [fertig = std::move(fertig)] {
      fertig(Http_Ergebnis{0, {}, QStringLiteral("Ungültige Serveradresse")});
    });
    return;
  }

  std::unique_ptr<QSaveFile> datei;
  if (!a.ziel_datei.isEmpty()) {
    datei = std::make_unique<QSaveFile>(a.ziel_datei);
    if (!datei->open(QIODevice::WriteOnly)) {
      Spaeter_Aufrufen(kontext, [fertig = std::move(fertig)] {
        fertig(Http_Ergebnis{0, {}, QStringLiteral("Die Datei kann nicht angelegt werden")});
      });
      return;
    }
  }

  Zertifikate_Laden();
  QNetworkRequest anfrage(a.adresse);
  // Qt follows redirects itself, never from https to http. (Checking each
  // one with UserVerifiedRedirectPolicy loses answers after the second one
  // in Qt 6.4.)
  anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  anfrage.setMaximumRedirectsAllowed(Hoechstzahl_Weiterleitungen);
  // HTTP/1.1 only: its handling of 401 and of aborts is the one the tests prove.
  anfrage.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  const bool mit_inhalt =
      a.methode == Http_Methode::PUT || a.methode == Http_Methode::POST || a.methode == Http_Methode::PROPFIND;
  if (mit_inhalt)
    anfrage.setHeader(QNetworkRequest::ContentTypeHeader,
                      a.inhaltstyp.isEmpty() ? QByteArray("application/octet-stream") : a.inhaltstyp);
  for (const auto& [name, wert] : a.kopfzeilen) anfrage.setRawHeader(name, wert);
#if QT_CONFIG(ssl)
  if (!ca_zertifikate_.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(ca_zertifikate_);
    anfrage.setSslConfiguration(tls);
  }
#endif

  // A manager keeps the credentials it was given per server and sends them
  // unasked with later requests, also in place of others. A request with
  // credentials therefore gets a manager of its own, gone with the request;
  // the shared one never sees any.
  QNetworkAccessManager* netz = a.benutzer.isEmpty() ? &netz_ : new QNetworkAccessManager(&netz_);
  QNetworkReply* antwort = nullptr;
  switch (a.methode) {
    case Http_Methode::GET:
      antwort = netz->get(anfrage);
      break;
    case Http_Methode::HEAD:
      antwort = netz->head(anfrage);
      break;
    case Http_Methode::PUT:
      antwort = netz->put(anfrage, a.inhalt);
      break;
    case Http_Methode::POST:
      antwort = netz->post(anfrage, a.inhalt);
      break;
    case Http_Methode::PROPFIND:
      antwort = netz->sendCustomRequest(anfrage, "PROPFIND", a.inhalt);
      break;
  }

  auto z = std::make_shared<Laufende_Anfrage>();
  z->kontext = kontext;
  z->fertig = std::move(fertig);
  z->ursprung = a.adresse;
  z->benutzer = a.benutzer;
  z->passwort = a.passwort;
  z->groessenlimit = a.groessenlimit;

  auto* uhr = new QTimer(antwort);
  uhr->setSingleShot(true);
  QObject::connect(uhr, &QTimer::timeout, antwort, [z, antwort, ms = a.zeitlimit_ms] {
    Abbrechen(*z, *antwort, QStringLiteral("Zeitüberschreitung nach ") + Sekunden(ms));
  });
  if (a.zeitlimit_ms > 0) uhr->start(a.zeitlimit_ms);

  z->datei = std::move(datei);
  // The network layer keeps no more than this; the rest waits in the socket.
  antwort->setReadBufferSize(Lesepuffer);
  // The body is taken as it comes and the limit checked before it is kept,
  // so an answer without end never holds more than the limit.
  QObject::connect(antwort, &QNetworkReply::readyRead, antwort, [z, antwort] { Stueck_Nehmen(*z, *antwort); });
  if (a.methode != Http_Methode::HEAD)
    QObject::connect(antwort, &QNetworkReply::metaDataChanged, antwort, [z, antwort] {
      const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
      if (laenge.isValid() && laenge.toLongLong() > z->groessenlimit)
        Abbrechen(*z, *antwort, QStringLiteral("Die Antwort ist zu groß"));
    });

#if QT_CONFIG(ssl)
  // Never ignored: the handshake fails and the reason says why.
  QObject::connect(antwort, &QNetworkReply::sslErrors, antwort,
                   [z](const QList<QSslError>&) { z->zertifikat_abgelehnt = true; });
#endif

  // The credentials answer the server's challenge, so a redirect cannot
  // take them to another server (Qt would copy an Authorization header
  // there). Given once; the next challenge stays unanswered and Qt ends the
  // reply with 401 instead of asking again.
  QObject::connect(netz, &QNetworkAccessManager::authenticationRequired, antwort,
                   [z, antwort](QNetworkReply* gefragt, QAuthenticator* anmeldung) {
                     if (gefragt != antwort || z->benutzer.isEmpty() || z->anmeldung_gegeben ||
                         !Gleicher_Server(z->ursprung, gefragt->url()))
                       return;
                     z->anmeldung_gegeben = true;
                     anmeldung->setUser(z->benutzer);
                     anmeldung->setPassword(z->passwort);
                   });

  QObject::connect(kontext, &QObject::destroyed, antwort, [z, antwort] {
    z->fertig = nullptr;  // nobody left to tell
    Abbrechen(*z, *antwort, QStringLiteral("Abgebrochen"));
  });

  QObject::connect(antwort, &QNetworkReply::finished, antwort, [z, antwort, uhr, netz, eigenes_netz = netz != &netz_] {
    if (std::exchange(z->beendet, true)) return;
    uhr->stop();
    if (antwort->isOpen()) Stueck_Nehmen(*z, *antwort);  // abort() closes it
    Http_Ergebnis ergebnis;
    const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    ergebnis.status = status.isValid() ? status.toInt() : 0;
    // Only a successful body goes into the file, and only whole.
    if (z->datei && z->eigener_grund.isEmpty() && antwort->error() == QNetworkReply::NoError &&
        ergebnis.status / 100 == 2 && !z->datei->commit())
      z->eigener_grund = QStringLiteral("Die Datei kann nicht gespeichert werden");
    ergebnis.fehler = Grund(*z, antwort->error(), ergebnis.status);
    // A body cut off by our abort or a broken connection is no answer.
    const bool abgeschnitten =
        !z->eigener_grund.isEmpty() || (ergebnis.status / 100 == 2 && !ergebnis.fehler.isEmpty());
    if (!abgeschnitten) ergebnis.inhalt = std::exchange(z->inhalt, {});
    z->datei.reset();  // uncommitted: nothing stays behind
    antwort->deleteLater();
    if (eigenes_netz) netz->deleteLater();
    // Last: the caller may delete its context or start the next request.
    Fertig fertig = std::exchange(z->fertig, nullptr);
    if (fertig && z->kontext) fertig(ergebnis);
  });
}
