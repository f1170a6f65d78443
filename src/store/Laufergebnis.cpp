#include "store/Laufergebnis.h"

#include <QStringView>

namespace {

std::optional<int> Zahl(QStringView text) {
  bool ok = false;
  const int zahl = text.toInt(&ok);
  if (!ok || zahl < 0) return std::nullopt;
  return zahl;
}

}  // namespace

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
  const QStringView minuten = vorn.mid(vorn.lastIndexOf(QLatin1Char(':')) + 1);
  const auto n = Zahl(t.left(s1)), r = Zahl(t.mid(s1 + 1, s2 - s1 - 1)), f = Zahl(t.mid(s2 + 1, s3 - s2 - 1));
  const auto m = Zahl(minuten), s = Zahl(dauer.mid(d2 + 1));
  if (!n || !r || !f || !m || !s) return std::nullopt;
  return Laufergebnis{*n, *r, *f, *m, *s};
}

QString Laufergebnis_Text(const Laufergebnis& e) {
  return QStringLiteral("%1-%2-%3-%4:%5")
      .arg(e.Aufgaben)
      .arg(e.Richtig)
      .arg(e.Falsch)
      .arg(e.Minuten, 2, 10, QLatin1Char('0'))
      .arg(e.Sekunden, 2, 10, QLatin1Char('0'));
}
