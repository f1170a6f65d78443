/*
 * Passes an address to the installed browser only if it parses strictly, uses http or https and
 * names a host; anything else is logged and refused.
 */
#include "platform/Webbrowser.h"

#include "platform/Plattform.h"
#include "platform/Protokoll.h"

bool Webseite_Oeffnen(const QString& adresse) {
  const QUrl url(adresse.trimmed(), QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid() || (schema != QStringLiteral("http") && schema != QStringLiteral("https")) ||
      url.host().isEmpty()) {
    Log(QStringLiteral("Webseite öffnen - abgelehnt, keine http- oder https-Adresse: ") + adresse);
    return false;
  }
  plattform().browser->oeffnen(url);
  return true;
}
