/*
 * Builds the names of the CSV files and of the archive from the Uploadkennung and the database
 * name, passing both through the same character filter so that the names of one export match.
 */
#include "diary/kern/Tagebuch_Namen.h"

namespace {

bool Erlaubt(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U' ' || c == U'.' ||
         c == U'_' || c == U'-';
}

QString Kennung_Und_Datenbank(const QString& Uploadkennung, const QString& db_filename) {
  // Works on a copy, as remove changes the string itself. It takes out each ".db", not just one at
  // the end: "a.db.db" becomes "a".
  return Namensteil(Uploadkennung) + QLatin1Char('_') + Namensteil(QString(db_filename).remove(QStringLiteral(".db")));
}

}  // namespace

// "Müller/7" becomes "M_ller_7". What Erlaubt lets through is ASCII, so the cast to one UTF-16
// unit loses nothing.
QString Namensteil(const QString& text) {
  QString teil;
  teil.reserve(text.size());
  // By code point: a character outside the basic plane is one "_", not two.
  for (const char32_t c : text.toUcs4()) teil += Erlaubt(c) ? QChar(static_cast<char16_t>(c)) : QChar(u'_');
  return teil;
}

Tagebuch_Dateinamen Tagebuch_Dateinamen_Bilden(const QString& Uploadkennung, const QString& db_filename) {
  const QString kd = Kennung_Und_Datenbank(Uploadkennung, db_filename) + QStringLiteral(".csv");
  return {QStringLiteral("Tagebuch-Tage_") + kd, QStringLiteral("Tagebuch-Details_") + kd,
          QStringLiteral("Tagebuch-Parameter_") + kd, QStringLiteral("Tagebuch-Karteikasten_") + kd};
}

QString Tagebuch_Archivname(const QString& Uploadkennung, const QString& db_filename, const QString& zeitstempel) {
  // The colons must go before Namensteil sees them, or 07:08:09 would become 07_08_09 instead of
  // 070809.
  const QString t = QString(zeitstempel).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(':'));
  return QStringLiteral("Tagebuch_") + Kennung_Und_Datenbank(Uploadkennung, db_filename) + QLatin1Char('_') +
         Namensteil(t) + QStringLiteral(".zip");
}
