// The backup copy made before the maintenance commands change the database.
#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "store/Datenbank.h"
#include "store/Verbindung.h"

namespace {

// The copy's own wording where its target file is the cause; the store's otherwise.
QString Grund(int code, const QString& meldung) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return QStringLiteral("Die Datei lässt sich im Arbeitsverzeichnis nicht anlegen oder beschreiben.");
    case SQLITE_NOTADB:
      return QStringLiteral("Unter diesem Namen liegt schon eine andere Datei.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
      return Speicherfehler_Grund(code, meldung);
    default:
      return QStringLiteral("Beim Kopieren ist ein Fehler aufgetreten (%1).").arg(meldung);
  }
}

}  // namespace

Ergebnis<void> Datenbank::Sicherungskopie_Anlegen() {
  const QString ziel =
      QString(jetzt()).replace(QLatin1Char(':'), QLatin1Char('.')) + QLatin1Char('_') + QFileInfo(datei_).fileName();
  const bool gab_es_schon = QFileInfo::exists(ziel);
  QString grund;
  try {
    // SQLite's online backup: a consistent copy of the open database, also
    // while another connection writes; a byte copy could catch a half write.
    SQLite::Database kopie = Verbindung_Oeffnen(ziel, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup sicherung(kopie, *con_);
    const int ergebnis = sicherung.executeStep(-1);
    if (ergebnis != SQLITE_DONE) grund = Grund(ergebnis, QString::fromUtf8(sqlite3_errstr(ergebnis)));
  } catch (const SQLite::Exception& e) {
    grund = Grund(e.getErrorCode(), QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    grund = Grund(SQLITE_ERROR, QString::fromUtf8(e.what()));
  }
  if (grund.isEmpty()) {
    Log(QStringLiteral("Sicherungskopie angelegt: ") + ziel);
    return {};
  }
  // An unfinished copy must not pass for a backup later.
  if (!gab_es_schon) QFile::remove(ziel);
  Log(QStringLiteral("Sicherungskopie - Fehler, Datei: ") + ziel + QStringLiteral(", ") + grund);
  Speicherfehler fehler = Abgelehnt(Ablehnungsart::Sicherungskopie_Fehlt, QStringLiteral("Sicherungskopie"));
  fehler.Grund = grund;
  fehler.Gegenstand = ziel;
  return fehler;
}
