/*
 * Turns a caught exception into the store's failure value: the SQLite code is taken from it,
 * translated into a German reason and kept beside that reason. Speicherfehler_Aus does this for
 * Ausfuehren and writes the log line on the way. The damage test and the reason look at the low
 * byte alone, so an extended code falls under its primary one.
 */
#include "store/Ergebnis.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include "platform/Protokoll.h"

bool Speicherfehler::Beschaedigt() const {
  // For example, SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, which is SQLITE_CORRUPT.
  const int art = Code & 0xff;
  return art == SQLITE_CORRUPT || art == SQLITE_NOTADB;
}

QString Speicherfehler_Grund(int code, const QString& meldung) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return QStringLiteral("Die Datenbank lässt sich nicht beschreiben.");
    case SQLITE_FULL:
      return QStringLiteral("Der Datenträger ist voll.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("Die Datenbankdatei ist beschädigt.");
    case SQLITE_IOERR:
      return QStringLiteral("Die Datenbankdatei lässt sich nicht lesen oder schreiben.");
    default:
      return QStringLiteral("Datenbankfehler (%1).").arg(meldung);
  }
}

Speicherfehler Speicherfehler_Aus(const QString& Anweisung, const std::exception& e) {
  const QString meldung = QString::fromUtf8(e.what());
  // An exception that is not SQLite's keeps this general code and so gets the default reason,
  // which quotes its text.
  int code = SQLITE_ERROR;
  // An exception made from a bare result code has no extended one.
  if (const auto* sql = dynamic_cast<const SQLite::Exception*>(&e))
    code = sql->getExtendedErrorCode() >= 0 ? sql->getExtendedErrorCode() : sql->getErrorCode();
  Log(Anweisung + QStringLiteral(" - Fehler: ") + meldung);
  Speicherfehler fehler;
  fehler.Anweisung = Anweisung;
  fehler.Grund = Speicherfehler_Grund(code, meldung);
  fehler.Code = code;
  return fehler;
}
