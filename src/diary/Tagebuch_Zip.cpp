/*
 * Writes a list of named byte blocks into a ZIP file through libzip. The loop only registers the
 * entries; compressing and writing happen in zip_close. Every failure goes through Gescheitert,
 * which logs the technical cause and returns one fixed text for the user.
 */
#include "diary/Tagebuch_Zip.h"

#include <zip.h>

#include <QFile>

#include "platform/Protokoll.h"

namespace {

Schreibergebnis Gescheitert(const QString& pfad, const char* grund) {
  Log(QStringLiteral("ZIP schreiben - Fehler: ") + pfad + QStringLiteral(": ") + QString::fromLocal8Bit(grund));
  return {false, QStringLiteral("Das Archiv konnte nicht geschrieben werden.")};
}

}  // namespace

Schreibergebnis Zip_Schreiben(const QString& pfad, const std::vector<Zipeintrag>& eintraege, const QDateTime& zeit) {
  int fehlercode = 0;
  // ZIP_TRUNCATE drops the members of an archive that already has this name, so old and new
  // entries do not mix.
  zip_t* archiv = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehlercode);
  if (!archiv) {
    zip_error_t fehler;
    zip_error_init_with_code(&fehler, fehlercode);
    const Schreibergebnis e = Gescheitert(pfad, zip_error_strerror(&fehler));
    zip_error_fini(&fehler);
    return e;
  }
  const auto abbrechen = [&] {
    // The message belongs to the archive object, so it must be read before zip_discard frees it.
    const Schreibergebnis e = Gescheitert(pfad, zip_strerror(archiv));
    zip_discard(archiv);
    return e;
  };
  const time_t datum = static_cast<time_t>(zeit.toSecsSinceEpoch());
  for (const Zipeintrag& eintrag : eintraege) {
    // The bytes stay in eintraege until zip_close has read them.
    zip_source_t* quelle = zip_source_buffer(archiv, eintrag.inhalt.constData(),
                                             static_cast<zip_uint64_t>(eintrag.inhalt.size()), 0);
    if (!quelle) return abbrechen();
    const zip_int64_t index = zip_file_add(archiv, eintrag.name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // libzip takes over the source only when adding succeeds; after a failure it is still ours
      // to free.
      zip_source_free(quelle);
      return abbrechen();
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archiv, i, ZIP_CM_DEFLATE, 0) != 0 || zip_file_set_mtime(archiv, i, datum, 0) != 0)
      return abbrechen();
  }
  // After a failed zip_close the archive is still open, so it has to be discarded here too.
  if (zip_close(archiv) != 0) return abbrechen();
  return {};
}
