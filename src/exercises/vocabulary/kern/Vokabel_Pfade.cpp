/*
 * Derives sound and word from a picture's path, and decides which references may be followed.
 * Showing a picture, playing a sound and listing a picture folder go through the same check, which
 * works relative to the current working directory.
 */
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"

#include <QDir>
#include <QFileInfo>

#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "platform/Sound.h"

QString Soundverweis(const QString& Bildpfad) {
  // Without a "_" indexOf gives -1, and left then keeps the whole path.
  QString verweis = Bildpfad.left(Bildpfad.indexOf(QLatin1Char('_')));
  verweis.replace(QStringLiteral(".bilder"), QStringLiteral(".sound"));
  return verweis + QStringLiteral(".mp3");
}

QString Bildwort(const QString& Bildpfad) {
  const qsizetype start = Bildpfad.indexOf(QLatin1Char('_'));
  if (start < 0) return {};
  QString rest = Bildpfad.mid(start + 1);
  for (qsizetype i = 0; i < rest.size(); ++i)
    if (rest.at(i) == QLatin1Char('.') || rest.at(i) == QLatin1Char('_')) return rest.left(i);
  return rest;
}

bool Verweis_Sicher(const QString& verweis) {
  if (verweis.isEmpty() || QDir::isAbsolutePath(verweis) || verweis.startsWith(QLatin1Char('/')) ||
      verweis.startsWith(QLatin1Char('\\')))
    return false;
  // Cleaning moves a hidden climb to the front: "a/../../b" becomes "../b" and is refused, while
  // "a/../b" becomes "b" and may pass.
  const QString sauber = QDir::cleanPath(verweis);
  if (sauber == QStringLiteral("..") || sauber.startsWith(QStringLiteral("../"))) return false;
  // A link inside may point anywhere: what it resolves to must stay inside too.
  const QString arbeit = QDir::current().canonicalPath();
  const QString echt = QFileInfo(sauber).canonicalFilePath();
  if (echt.isEmpty()) return true;  // nothing there: missing, but not outside
  // The added slash keeps a neighbour out: with "/work" as working directory, "/workshop/x" would
  // otherwise match.
  return echt.startsWith(arbeit + QLatin1Char('/'));
}

bool Verweis_Vorhanden(const QString& verweis) {
  return Verweis_Sicher(verweis) && QFileInfo(verweis).isFile() && QFileInfo(verweis).isReadable();
}

QString Verweis_Falls_Vorhanden(const QString& verweis) { return Verweis_Vorhanden(verweis) ? verweis : QString(); }

void Vokabelsound_Spielen(const QString& verweis) {
  if (verweis.isEmpty()) return;
  if (!Verweis_Sicher(verweis)) {
    Soundfile_Fehlt(verweis.section(QLatin1Char('/'), -1));
    return;
  }
  Sound_Spielen(verweis);
}

Hoerbilder Hoerbilder_Finden(const QString& Soundverweis, const QStringList& Bildwoerter) {
  const QString ordner = Hoeruebung_Bildordner(Soundverweis);
  if (!Verweis_Sicher(ordner) || !QFileInfo(ordner).isDir()) return {{}, ordner};
  // Sorting by name makes the first match the same on each run when several files fit a word.
  const QStringList listing = QDir(ordner).entryList(QDir::Files, QDir::Name);
  QStringList pfade;
  for (int i = 0; i < 4; ++i) {
    // Fewer than four words fail the whole task; words beyond the fourth are ignored.
    if (i >= Bildwoerter.size()) return {{}, ordner + QLatin1Char('/')};
    const auto name = Hoeruebung_Bild_Finden(listing, Bildwoerter[i]);
    // Names the file as looked for: any name holding "_" word "."
    if (!name) return {{}, ordner + QStringLiteral("/*_") + Bildwoerter[i] + QStringLiteral(".*")};
    pfade << ordner + QLatin1Char('/') + *name;
  }
  return {pfade, {}};
}
