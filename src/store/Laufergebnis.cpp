/*
 * Reads and writes the text in which a run's result is logged, and adds such results up. Reading
 * accepts just complete texts with non-negative numbers. A Laufsumme keeps its seconds below 60
 * and stops at the limits of qint64 instead of overflowing.
 */
#include "store/Laufergebnis.h"

#include <QStringView>
#include <limits>

namespace {

std::optional<qint64> Zahl(QStringView text) {
  bool ok = false;
  const qint64 zahl = text.toLongLong(&ok);
  if (!ok || zahl < 0) return std::nullopt;
  return zahl;
}

constexpr qint64 Groesste = std::numeric_limits<qint64>::max();

}  // namespace

qint64 Summe_Begrenzt(qint64 a, qint64 b) {
  qint64 summe = 0;
  if (!__builtin_add_overflow(a, b, &summe)) return summe;
  // A sum overflows only if both numbers have the same sign, so the sign of b tells which limit
  // was passed.
  return b > 0 ? Groesste : std::numeric_limits<qint64>::min();
}

void Laufsumme::dazu(const Laufergebnis& lauf) {
  // Seconds are brought below 60 first, as the other overload relies on it: 3 minutes and 125
  // seconds become 5 and 5.
  dazu(Laufsumme{lauf.Aufgaben, lauf.Richtig, lauf.Falsch, Summe_Begrenzt(lauf.Minuten, lauf.Sekunden / 60),
                 lauf.Sekunden % 60});
}

void Laufsumme::dazu(const Laufsumme& summe) {
  Aufgaben = Summe_Begrenzt(Aufgaben, summe.Aufgaben);
  Richtig = Summe_Begrenzt(Richtig, summe.Richtig);
  Falsch = Summe_Begrenzt(Falsch, summe.Falsch);
  Minuten = Summe_Begrenzt(Minuten, summe.Minuten);
  // Both below 60: at most one minute to carry.
  Sekunden += summe.Sekunden;
  if (Sekunden >= 60) {
    Sekunden -= 60;
    Minuten = Summe_Begrenzt(Minuten, 1);
  }
}

qint64 Laufsumme::In_Sekunden() const {
  // Divides instead of multiplying, so the test itself cannot overflow.
  if (Minuten > (Groesste - Sekunden) / 60) return Groesste;
  return Minuten * 60 + Sekunden;
}

std::optional<Laufergebnis> Laufergebnis_Lesen(const QString& Inhalt) {
  // Read in place: the diary reads every result of the log each time it opens.
  const QStringView t(Inhalt);
  const qsizetype s1 = t.indexOf(QLatin1Char('-'));
  const qsizetype s2 = s1 < 0 ? -1 : t.indexOf(QLatin1Char('-'), s1 + 1);
  const qsizetype s3 = s2 < 0 ? -1 : t.indexOf(QLatin1Char('-'), s2 + 1);
  // Exactly four fields.
  if (s3 < 0 || t.indexOf(QLatin1Char('-'), s3 + 1) >= 0) return std::nullopt;
  // The duration: the second-last part is the minutes, the last the seconds.
  const QStringView dauer = t.mid(s3 + 1);
  const qsizetype d2 = dauer.lastIndexOf(QLatin1Char(':'));
  if (d2 < 0) return std::nullopt;
  const QStringView vorn = dauer.left(d2);
  // For "03:45" no further colon is found, and -1 + 1 starts at the beginning: "03".
  const QStringView minuten = vorn.mid(vorn.lastIndexOf(QLatin1Char(':')) + 1);
  const auto n = Zahl(t.left(s1)), r = Zahl(t.mid(s1 + 1, s2 - s1 - 1)), f = Zahl(t.mid(s2 + 1, s3 - s2 - 1));
  const auto m = Zahl(minuten), s = Zahl(dauer.mid(d2 + 1));
  if (!n || !r || !f || !m || !s) return std::nullopt;
  return Laufergebnis{*n, *r, *f, *m, *s};
}

QString Laufergebnis_Text(const Laufergebnis& e) {
  // 12 tasks, 10 right, 2 wrong in 3 minutes 5 seconds give "12-10-2-03:05", which
  // Laufergebnis_Lesen reads back unchanged.
  return QStringLiteral("%1-%2-%3-%4:%5")
      .arg(e.Aufgaben)
      .arg(e.Richtig)
      .arg(e.Falsch)
      .arg(e.Minuten, 2, 10, QLatin1Char('0'))
      .arg(e.Sekunden, 2, 10, QLatin1Char('0'));
}
