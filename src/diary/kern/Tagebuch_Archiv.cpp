#include "diary/kern/Tagebuch_Archiv.h"

#include <QDir>
#include <QFile>

#include "platform/Protokoll.h"

namespace {

QString Im_Ordner(const QString& name) { return Tagebuchordner + QLatin1Char('/') + name; }

// The CSV files lie in the folder as the archive holds them; the archive is
// made from the same bytes, so a file that could not be written still goes in.
void Csv_Schreiben(const QString& name, const QByteArray& inhalt) {
  QFile datei(Im_Ordner(name));
  if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(inhalt) != inhalt.size() || !datei.flush())
    Log(QStringLiteral("Tagebuch Export - Datei nicht geschrieben: ") + name);
}

}  // namespace

Tagebuch_Archiv::Tagebuch_Archiv(const Tagebuch_Dateinamen& namen, const QDateTime& zeit)
    : namen_(namen), packer_(4, zeit) {}

void Tagebuch_Archiv::Datei(Tagebuchdatei datei, const QByteArray& inhalt) {
  const auto platz = static_cast<std::size_t>(datei);
  const QString name = namen_.alle().at(static_cast<qsizetype>(platz));
  inhalte_.at(platz) = inhalt;
  packer_.Packen(platz, {name, inhalt});
}

Archivierung Tagebuch_Archiv::Schreiben(const QString& archivname) {
  Archivierung ergebnis;
  const QStringList namen = namen_.alle();
  for (std::size_t platz = 0; platz < inhalte_.size(); ++platz)
    Csv_Schreiben(namen.at(static_cast<qsizetype>(platz)), inhalte_[platz]);
  const QStringList vorher =
      QDir(Tagebuchordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  ergebnis.archiv_geschrieben = static_cast<bool>(packer_.Schreiben(Im_Ordner(archivname)));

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
