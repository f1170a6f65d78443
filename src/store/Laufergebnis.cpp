#include "store/Laufergebnis.h"

#include <QStringList>

namespace {

std::optional<int> Zahl(const QString& text) {
  bool ok = false;
  const int zahl = text.toInt(&ok);
  if (!ok || zahl < 0) return std::nullopt;
  return zahl;
}

}  // namespace

std::optional<Laufergebnis> Laufergebnis_Lesen(const QString& Inhalt) {
  const QStringList felder = Inhalt.split(QLatin1Char('-'));
  if (felder.size() != 4) return std::nullopt;
  // The duration: the second-last part is the minutes, the last the seconds.
  const QStringList dauer = felder[3].split(QLatin1Char(':'));
  if (dauer.size() < 2) return std::nullopt;
  const auto n = Zahl(felder[0]), r = Zahl(felder[1]), f = Zahl(felder[2]);
  const auto m = Zahl(dauer[dauer.size() - 2]), s = Zahl(dauer.back());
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
