#include "platform/Http_Uebersetzer.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

#include "platform/Installationseinstellungen.h"
#include "platform/Protokoll.h"

namespace {

std::optional<QString> Fehlschlag(const QString& grund) {
  // The key travels only in the request body and never reaches this line.
  Log(QStringLiteral("Übersetzung - Fehler: ") + grund);
  return std::nullopt;
}

}  // namespace

Http_Uebersetzer::Http_Uebersetzer(const Installationseinstellungen& installation, int zeitlimit_ms)
    : dienst_(installation.Uebersetzung_Dienst.trimmed()),
      schluessel_(installation.Uebersetzung_Schluessel),
      ca_datei_(installation.CA_Datei),
      zeitlimit_ms_(zeitlimit_ms) {
  while (dienst_.endsWith(QLatin1Char('/'))) dienst_.chop(1);
}

std::optional<QString> Http_Uebersetzer::Uebersetzen(const QString& text, const QString& quelle, const QString& ziel) {
  if (dienst_.isEmpty()) return Fehlschlag(QStringLiteral("kein Übersetzungsdienst eingerichtet"));
  const QUrl adresse(dienst_ + QStringLiteral("/translate"));
  if (!adresse.isValid() || (adresse.scheme() != QLatin1String("http") && adresse.scheme() != QLatin1String("https")))
    return Fehlschlag(QStringLiteral("ungültige Dienstadresse"));

  QNetworkRequest anfrage(adresse);
  anfrage.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
#if QT_CONFIG(ssl)
  if (!ca_datei_.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!tls.addCaCertificates(ca_datei_)) Log(QStringLiteral("Übersetzung - CA-Datei nicht lesbar: ") + ca_datei_);
    anfrage.setSslConfiguration(tls);
  }
#endif

  QJsonObject inhalt{{QStringLiteral("q"), text},
                     {QStringLiteral("source"), quelle},
                     {QStringLiteral("target"), ziel},
                     {QStringLiteral("format"), QStringLiteral("text")}};
  if (!schluessel_.isEmpty()) inhalt.insert(QStringLiteral("api_key"), schluessel_);

  QNetworkAccessManager netz;
  const std::unique_ptr<QNetworkReply> antwort(
      netz.post(anfrage, QJsonDocument(inhalt).toJson(QJsonDocument::Compact)));
  // Synchronous for the caller; the pupil's input waits until the answer or
  // the time limit, so the screen cannot be used half-way.
  bool abgelaufen = false;
  QEventLoop warten;
  QTimer zeitlimit;
  zeitlimit.setSingleShot(true);
  QObject::connect(antwort.get(), &QNetworkReply::finished, &warten, &QEventLoop::quit);
  QObject::connect(&zeitlimit, &QTimer::timeout, &warten, [&] {
    abgelaufen = true;
    antwort->abort();
    warten.quit();
  });
  zeitlimit.start(zeitlimit_ms_);
  if (!antwort->isFinished()) warten.exec(QEventLoop::ExcludeUserInputEvents);
  zeitlimit.stop();

  if (abgelaufen) return Fehlschlag(QStringLiteral("keine Antwort nach %1 ms").arg(zeitlimit_ms_));
  const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return Fehlschlag(QStringLiteral("keine Verbindung: ") + antwort->errorString());
  if (status.toInt() != 200) return Fehlschlag(QStringLiteral("HTTP-Status ") + QString::number(status.toInt()));
  if (antwort->error() != QNetworkReply::NoError)
    return Fehlschlag(QStringLiteral("Antwort unvollständig: ") + antwort->errorString());

  QJsonParseError lesefehler;
  const QJsonDocument dokument = QJsonDocument::fromJson(antwort->readAll(), &lesefehler);
  if (lesefehler.error != QJsonParseError::NoError || !dokument.isObject())
    return Fehlschlag(QStringLiteral("Antwort ist kein JSON-Objekt"));
  const QJsonValue uebersetzung = dokument.object().value(QStringLiteral("translatedText"));
  if (!uebersetzung.isString()) return Fehlschlag(QStringLiteral("Antwort ohne translatedText"));
  return uebersetzung.toString();
}
