/*
 * Copies data from a source into a QSaveFile piece by piece and commits after the last piece. Both
 * overloads share this loop; the one for a byte array wraps its bytes as a source. File errors go
 * through Gescheitert, which logs them and words the reason, while a stop by the source is passed
 * on without a log entry.
 */
#include "platform/Dateien.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Protokoll.h"

namespace {

QString Grund_Aus(int fehlernummer) {
  switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("Der Datenträger ist voll.");
    case EACCES:
    case EPERM:
    case EROFS:
      return QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt.");
    case EISDIR:
      return QStringLiteral("An ihrer Stelle steht ein Ordner.");
    default:
      return QStringLiteral("Die Datei lässt sich nicht schreiben.");
  }
}

// The caller gets only the German reason; path and Qt's own message go to the log.
Schreibergebnis Gescheitert(const QString& pfad, int fehlernummer, const QString& meldung) {
  const QString grund = Grund_Aus(fehlernummer);
  Log(QStringLiteral("Datei schreiben - Fehler, Datei: ") + pfad + QStringLiteral(", ") + grund +
      (meldung.isEmpty() ? QString() : QStringLiteral(" (") + meldung + QStringLiteral(")")));
  return {false, grund};
}

}  // namespace

Schreibergebnis Datei_Schreiben_Atomar(const QString& pfad, const QByteArray& inhalt) {
  // The bytes as a source that hands them out piece by piece.
  qint64 gegeben = 0;
  // 2.5 MiB are handed out as 1, 1 and 0.5 MiB; the fourth call returns 0, which ends the loop.
  return Datei_Schreiben_Atomar(pfad, [&](char* puffer, qint64 groesse) {
    const qint64 stueck = std::min(groesse, inhalt.size() - gegeben);
    std::memcpy(puffer, inhalt.constData() + gegeben, static_cast<std::size_t>(stueck));
    gegeben += stueck;
    return stueck;
  });
}

Schreibergebnis Datei_Schreiben_Atomar(const QString& pfad, const Datenquelle& quelle) {
  // Checked ahead so that a folder at this path gets its own reason.
  if (QFileInfo(pfad).isDir()) return Gescheitert(pfad, EISDIR, {});
  QSaveFile datei(pfad);
  // Unbuffered, so that every write reports its own failure: Qt's commit()
  // does not notice a failed flush of its buffer and would put a truncated
  // file in place of the old one.
  errno = 0;
  // errno was cleared before, so a failure that does not set it yields the general reason and not
  // a stale one.
  if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Gescheitert(pfad, errno, datei.errorString());
  std::vector<char> puffer(1 << 20);
  for (;;) {
    const qint64 gelesen = quelle(puffer.data(), static_cast<qint64>(puffer.size()));
    if (gelesen < 0) {
      datei.cancelWriting();
      return {false, {}};
    }
    if (gelesen == 0) break;
    errno = 0;
    const qint64 geschrieben = datei.write(puffer.data(), gelesen);
    if (geschrieben != gelesen) {
      // Error number and message are read before cancelWriting, which could change both. A
      // ResourceError counts as a full disk whatever errno says.
      const int fehlernummer = datei.error() == QFileDevice::ResourceError ? ENOSPC : errno;
      const QString meldung = datei.errorString();
      datei.cancelWriting();
      return Gescheitert(pfad, fehlernummer, meldung);
    }
  }
  errno = 0;
  if (!datei.commit()) return Gescheitert(pfad, errno, datei.errorString());
  return {};
}
