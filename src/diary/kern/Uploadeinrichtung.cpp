/*
 * Checks the names for the upload, builds the identifier from them and a drawn number, and words
 * the consent question.
 */
#include "diary/kern/Uploadeinrichtung.h"

#include "platform/Plattform.h"
#include "platform/Zufall.h"
#include "store/Einstellungen.h"

bool Uploadname_Gueltig(const QString& name) {
  if (name.isEmpty()) return false;
  for (const QChar z : name) {
    const char16_t c = z.unicode();
    // Plain code ranges, so letters with accents and hyphens are refused: "Müller" fails at the ü.
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ')) return false;
  }
  return true;
}

QString Uploadkennung_Bilden(const QString& Vorname, const QString& Nachname, int zahl) {
  // Six is a minimum width filled with zeros; a longer number would not be cut.
  return Vorname + QLatin1Char('.') + Nachname + QLatin1Char('_') +
         QStringLiteral("%1").arg(zahl, 6, 10, QLatin1Char('0'));
}

int Uploadkennung_Zahl_Ziehen() { return plattform().zufall->ganzzahl(0, 99999); }

QString Einwilligung_Text(const QString& domain) {
  return QStringLiteral("Beim Upload wird das Lerntagebuch regelmäßig zu ") + domain +
         QStringLiteral(
             " hochgeladen und die Nutzungsdaten werden ausgewertet, um aus dem Lernverhalten der Nutzer "
             "das Programm weiterzuentwickeln. Wirklich zustimmen?");
}
