/*
 * Turns a WebDAV multistatus answer into a list of plain file names with their sizes.
 * Mehrfachstatus_Lesen walks the XML and hands each response element to Antwort_Lesen, both moving
 * the same reader, then filters the entry by status, kind, path and name. An answer that breaks
 * off or is no multistatus yields only an error, never part of a list.
 */
#include "klasse/kern/Freigabeliste.h"

#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

const QString Dav = QStringLiteral("DAV:");

struct Eintrag {
  QString href;
  bool ordner = false;
  std::optional<qint64> groesse;
  // Also false when the status line has no code to read.
  bool gefunden = true;  // a response-level status other than 2xx: the entry is not there
};

// Compares namespace and local name, so the prefix a server chooses ("D:", "d:" or none) does not
// matter.
bool Ist(const QXmlStreamReader& xml, QLatin1String name) { return xml.namespaceUri() == Dav && xml.name() == name; }

// One <response>; the reader stands on its start and ends on its end.
Eintrag Antwort_Lesen(QXmlStreamReader& xml) {
  Eintrag eintrag;
  // Tells the response's own href and status (depth 1) from those nested deeper, such as the
  // status in a propstat. readElementText consumes the end tag too, so those branches lower the
  // depth themselves; otherwise the response's end would be missed and the next one read into this
  // entry.
  int tiefe = 0;  // below <response>
  bool im_typ = false;
  while (!xml.atEnd()) {
    const auto art = xml.readNext();
    if (art == QXmlStreamReader::StartElement) {
      ++tiefe;
      if (Ist(xml, QLatin1String("href")) && tiefe == 1) {
        eintrag.href = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        --tiefe;
      } else if (Ist(xml, QLatin1String("status")) && tiefe == 1) {
        const QStringList teile =
            xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified().split(QLatin1Char(' '));
        eintrag.gefunden = teile.value(1).startsWith(QLatin1Char('2'));
        --tiefe;
      } else if (Ist(xml, QLatin1String("resourcetype"))) {
        im_typ = true;
      } else if (Ist(xml, QLatin1String("collection")) && im_typ) {
        eintrag.ordner = true;
      } else if (Ist(xml, QLatin1String("getcontentlength"))) {
        // A property the server does not know comes empty (in a 404 propstat).
        bool zahl = false;
        const qint64 groesse = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toLongLong(&zahl);
        if (zahl && groesse >= 0) eintrag.groesse = groesse;
        --tiefe;
      }
    } else if (art == QXmlStreamReader::EndElement) {
      if (tiefe == 0) break;  // </response>
      if (Ist(xml, QLatin1String("resourcetype"))) im_typ = false;
      --tiefe;
    }
  }
  return eintrag;
}

}  // namespace

// The backslash is refused too, as it separates folders on Windows. "a..b.zip" passes, since only
// the whole names "." and ".." have a meaning as folders.
bool Einfacher_Dateiname(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar zeichen : name)
    if (zeichen == QLatin1Char('/') || zeichen == QLatin1Char('\\') || zeichen.category() == QChar::Other_Control)
      return false;
  return true;
}

Freigabeliste Mehrfachstatus_Lesen(const QByteArray& antwort, const QString& ordnerpfad) {
  Freigabeliste liste;
  QXmlStreamReader xml(antwort);
  bool multistatus = false;
  QSet<QString> schon;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (Ist(xml, QLatin1String("multistatus"))) {
      multistatus = true;
      continue;
    }
    if (!multistatus || !Ist(xml, QLatin1String("response"))) continue;
    const Eintrag eintrag = Antwort_Lesen(xml);
    if (!eintrag.gefunden || eintrag.href.isEmpty()) continue;
    // Decoded, "%2F" becomes "/" and "%2E%2E" "..": the checks below see
    // what the name would be as a file.
    const QString pfad = QUrl(eintrag.href, QUrl::TolerantMode).path(QUrl::FullyDecoded);
    if (eintrag.ordner || pfad == ordnerpfad || pfad + QLatin1Char('/') == ordnerpfad) continue;  // folders
    // With the folder "/dav/5a/", "/dav/5a/x.zip" gives "x.zip". A path outside the folder gives
    // an empty name, which the check below turns into a problem.
    QString name = pfad.startsWith(ordnerpfad) ? pfad.mid(ordnerpfad.size()) : QString();
    if (!Einfacher_Dateiname(name)) {
      liste.Probleme.push_back(
          {pfad.isEmpty() ? eintrag.href : pfad, QStringLiteral("Der Name ist kein einfacher Dateiname dieses Ordners; "
                                                                "das Archiv wird nicht geladen.")});
      continue;
    }
    // Needed for the choice: Neueste_Waehlen would count a name listed twice as two spellings and
    // reject both.
    if (schon.contains(name)) continue;
    schon.insert(name);
    liste.Dateien.push_back({std::move(name), eintrag.groesse});
  }
  // Entries read before an error are dropped as well. Planen would take names missing from a
  // cut-off list as gone from the share and delete their cached archives.
  if (xml.hasError() || !multistatus) {
    liste = {};
    liste.Fehler = QStringLiteral("Die Antwort der Freigabe ist keine lesbare WebDAV-Auflistung.");
  }
  return liste;
}
