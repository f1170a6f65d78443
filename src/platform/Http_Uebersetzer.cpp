/*
 * Turns one text to translate into a JSON POST and the answer back into an optional string.
 * Uebersetzen checks the configured address and key before anything is sent; the client's callback
 * then passes its result through Auswerten. Refusals and bad answers alike go through Fehlschlag,
 * so the caller gets its callback later from the event loop in both cases.
 */
#include "platform/Http_Uebersetzer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "platform/Http_Client.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Protokoll.h"
#include "platform/Spaeter.h"

namespace {

// A translation is a few sentences; anything near this size is no answer.
constexpr qint64 Groessenlimit = 1024 * 1024;

std::optional<QString> Fehlschlag(const QString& grund) {
  // The key travels only in the request body and never reaches this line.
  Log(QStringLiteral("Übersetzung - Fehler: ") + grund);
  return std::nullopt;
}

std::optional<QString> Auswerten(const Http_Ergebnis& ergebnis) {
  if (!ergebnis.ok()) return Fehlschlag(ergebnis.fehler);
  QJsonParseError lesefehler;
  const QJsonDocument dokument = QJsonDocument::fromJson(ergebnis.inhalt, &lesefehler);
  // An empty body counts as a parse error, and a valid JSON array is refused too.
  if (lesefehler.error != QJsonParseError::NoError || !dokument.isObject())
    return Fehlschlag(QStringLiteral("Antwort ist kein JSON-Objekt"));
  // A missing field yields an undefined value, which isString() rejects; an empty string passes
  // and stays distinct from nullopt.
  const QJsonValue uebersetzung = dokument.object().value(QStringLiteral("translatedText"));
  if (!uebersetzung.isString()) return Fehlschlag(QStringLiteral("Antwort ohne translatedText"));
  return uebersetzung.toString();
}

}  // namespace

// Trailing slashes go so that appending "/translate" gives exactly one: "host/api//" becomes
// "host/api". A setting of only "/" ends up empty and counts as not set up.
Http_Uebersetzer::Http_Uebersetzer(const Installationseinstellungen& installation, Http_Client& http, int zeitlimit_ms)
    : dienst_(installation.Uebersetzung_Dienst.trimmed()),
      schluessel_(installation.Uebersetzung_Schluessel),
      http_(http),
      zeitlimit_ms_(zeitlimit_ms) {
  while (dienst_.endsWith(QLatin1Char('/'))) dienst_.chop(1);
}

void Http_Uebersetzer::Uebersetzen(const QString& text, const QString& quelle, const QString& ziel, QObject* kontext,
                                   Fertig fertig) {
  // Moves fertig away, so it may run only once and the caller must return straight after. The log
  // line is written now, the callback comes later.
  const auto scheitern = [&](const QString& grund) {
    Spaeter_Aufrufen(kontext, [fertig = std::move(fertig), nichts = Fehlschlag(grund)] { fertig(nichts); });
  };
  if (dienst_.isEmpty()) return scheitern(QStringLiteral("kein Übersetzungsdienst eingerichtet"));
  const QUrl adresse(dienst_ + QStringLiteral("/translate"));
  // A missing host passes here; senden reports it through the normal callback.
  if (!adresse.isValid() || (adresse.scheme() != QLatin1String("http") && adresse.scheme() != QLatin1String("https")))
    return scheitern(QStringLiteral("ungültige Dienstadresse"));
  // The key is a secret of the installation: never in plain text on the wire.
  if (!schluessel_.isEmpty() && adresse.scheme() != QLatin1String("https"))
    return scheitern(QStringLiteral("Schlüssel wird nur über https gesendet"));

  QJsonObject inhalt{{QStringLiteral("q"), text},
                     {QStringLiteral("source"), quelle},
                     {QStringLiteral("target"), ziel},
                     {QStringLiteral("format"), QStringLiteral("text")}};
  if (!schluessel_.isEmpty()) inhalt.insert(QStringLiteral("api_key"), schluessel_);

  Http_Anfrage anfrage;
  anfrage.methode = Http_Methode::POST;
  anfrage.adresse = adresse;
  anfrage.inhaltstyp = "application/json";
  anfrage.inhalt = QJsonDocument(inhalt).toJson(QJsonDocument::Compact);
  // Zero or less starts no timer in the client.
  anfrage.zeitlimit_ms = zeitlimit_ms_;
  anfrage.groessenlimit = Groessenlimit;
  http_.senden(anfrage, kontext,
               [fertig = std::move(fertig)](const Http_Ergebnis& ergebnis) { fertig(Auswerten(ergebnis)); });
}
