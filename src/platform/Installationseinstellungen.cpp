#include "platform/Installationseinstellungen.h"

#include <ini.h>

#include <QFile>

#include "platform/Protokoll.h"

namespace {

// Keys separated by commas or blanks; what is no whole number is left out (and logged).
// Split by hand: a regular expression here would compile one at every start.
QList<qint64> Schluesselliste(QString text) {
  for (QChar& zeichen : text)
    if (zeichen == QLatin1Char(',') || zeichen.isSpace()) zeichen = QLatin1Char(' ');
  QList<qint64> schluessel;
  for (const QString& teil : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 zahl = teil.toLongLong(&ok);
    if (ok)
      schluessel << zahl;
    else
      Log(QStringLiteral("Installationseinstellungen - kein Aufgabenschlüssel: ") + teil);
  }
  return schluessel;
}

int Eintrag(void* ziel, const char* abschnitt, const char* name, const char* wert) {
  auto& e = *static_cast<Installationseinstellungen*>(ziel);
  const QString a = QString::fromUtf8(abschnitt);
  const QString n = QString::fromUtf8(name);
  const QString w = QString::fromUtf8(wert);
  if (a == QStringLiteral("Schulcodes")) {
    // The pupil's code is looked up in lower case.
    e.Schulcodes.insert(n.toLower(), w);
    return 1;
  }
  if (a != QStringLiteral("Installation")) return 1;
  if (n == QStringLiteral("Hilfeseite"))
    e.Hilfeseite = w;
  else if (n == QStringLiteral("Upload_Server"))
    e.Upload_Server = w;
  else if (n == QStringLiteral("Upload_Standardtoken"))
    e.Upload_Standardtoken = w;
  else if (n == QStringLiteral("Einwilligung_Domain"))
    e.Einwilligung_Domain = w;
  // An INI value is one line; a written \n breaks the notice's line.
  else if (n == QStringLiteral("Infotext"))
    e.Infotext = QString(w).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  else if (n == QStringLiteral("Uebersetzung_Dienst"))
    e.Uebersetzung_Dienst = w;
  else if (n == QStringLiteral("Uebersetzung_Schluessel"))
    e.Uebersetzung_Schluessel = w;
  else if (n == QStringLiteral("Update_Schluessel"))
    e.Update_Schluessel = w;
  else if (n == QStringLiteral("CA_Datei"))
    e.CA_Datei = w;
  else if (n == QStringLiteral("Update_Karteikasten_Loeschen"))
    e.Update_Karteikasten_Loeschen = Schluesselliste(w);
  return 1;
}

}  // namespace

Installationseinstellungen Installationseinstellungen::Laden(const QString& datei) {
  Installationseinstellungen e;
  if (!QFile::exists(datei)) return e;
  const int fehler = ini_parse(QFile::encodeName(datei).constData(), Eintrag, &e);
  // inih reads on past a faulty line; the lines before and after it count.
  if (fehler != 0)
    Log(QStringLiteral("Installationseinstellungen - Fehler beim Lesen von ") + datei + QStringLiteral(", Zeile ") +
        QString::number(fehler));
  if (!e.Hilfeseite.isEmpty() && !e.Hilfeseite.endsWith(QLatin1Char('/'))) e.Hilfeseite += QLatin1Char('/');
  return e;
}
