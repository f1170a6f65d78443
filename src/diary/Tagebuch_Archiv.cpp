#include "diary/Tagebuch_Archiv.h"

#include <QDir>
#include <QFile>

#include "diary/Tagebuch_CSV.h"
#include "diary/Tagebuch_Zip.h"
#include "platform/Protokoll.h"

namespace {

QString Im_Ordner(const QString& name) { return Tagebuchordner + QLatin1Char('/') + name; }

// The CSV files lie in the folder as the archive holds them; the archive is
// made from the same bytes, so a file that could not be written still goes in.
void Csv_Schreiben(const QString& name, const QByteArray& inhalt) {
  QFile datei(Im_Ordner(name));
  if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(inhalt) != inhalt.size() ||
      !datei.flush())
    Log(QStringLiteral("Tagebuch Export - Datei nicht geschrieben: ") + name);
}

}  // namespace

Archivierung Tagebuch_Archivieren(const Tagebuchzeilen& zeilen, const Tagebuch_Dateinamen& namen,
                                  const QString& archivname, const QDateTime& zeit) {
  Archivierung ergebnis;
  const std::vector<Zipeintrag> eintraege = {{namen.Tage, CSV_Datei(zeilen.Tage)},
                                             {namen.Details, CSV_Datei(zeilen.Details)},
                                             {namen.Parameter, CSV_Datei(zeilen.Parameter)},
                                             {namen.Karteikasten, CSV_Datei(zeilen.Karteikasten)}};
  for (const Zipeintrag& e : eintraege) Csv_Schreiben(e.name, e.inhalt);

  const QStringList vorher =
      QDir(Tagebuchordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  ergebnis.archiv_geschrieben = static_cast<bool>(Zip_Schreiben(Im_Ordner(archivname), eintraege, zeit));

  for (const QString& name : vorher) {
    // An export within the same second has just replaced it: that is the new archive.
    if (name == archivname) continue;
    // A folder is not deleted (QFile removes files and links only).
    if (!QFile::remove(Im_Ordner(name))) {
      Log(QStringLiteral("Tagebuch Export - nicht gelöscht: ") + name);
      ergebnis.alles_geloescht = false;
    }
  }
  return ergebnis;
}

