#include "klasse/kern/Archivwahl.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {

bool Ist_Tagebucharchiv(const QString& datei) {
  return datei.startsWith(QLatin1String("Tagebuch_"), Qt::CaseInsensitive) &&
         datei.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

}  // namespace

std::optional<Tagebucharchiv> Archivname_Lesen(const QString& datei) {
  // The first name ends at the first ".", the last name at the first "_" and
  // six digits; the set's name may hold "_" itself, the time is the name's end.
  static const QRegularExpression muster(QStringLiteral(
      R"(^Tagebuch_(([^._]+)\.([^_]+?)_\d{6})_(.+)_(\d{4}-\d{2}-\d{2}_\d{6})\.zip$)"));
  const QRegularExpressionMatch treffer = muster.match(datei);
  if (!treffer.hasMatch()) return std::nullopt;
  const QDateTime zeitpunkt = QDateTime::fromString(treffer.captured(5), QStringLiteral("yyyy-MM-dd_HHmmss"));
  if (!zeitpunkt.isValid()) return std::nullopt;
  return Tagebucharchiv{datei, treffer.captured(1), treffer.captured(2) + QLatin1Char(' ') + treffer.captured(3),
                        treffer.captured(4), zeitpunkt};
}

Archivwahl Neueste_Waehlen(const QStringList& dateien) {
  Archivwahl wahl;
  QHash<QString, int> schreibungen;
  for (const QString& datei : dateien)
    if (Ist_Tagebucharchiv(datei)) ++schreibungen[datei.toLower()];

  QHash<std::pair<QString, QString>, Tagebucharchiv> neueste;
  for (const QString& datei : dateien) {
    if (!Ist_Tagebucharchiv(datei)) continue;
    if (schreibungen.value(datei.toLower()) > 1) {
      wahl.Probleme.push_back({datei, QStringLiteral("Ein Archiv gleichen Namens gibt es in anderer Schreibweise; "
                                                     "keines von beiden wird gelesen.")});
      continue;
    }
    std::optional<Tagebucharchiv> archiv = Archivname_Lesen(datei);
    if (!archiv) {
      wahl.Probleme.push_back({datei, QStringLiteral("Der Name folgt nicht dem Muster "
                                                     "Tagebuch_Vorname.Nachname_NNNNNN_Übungsset_JJJJ-MM-TT_HHMMSS.zip.")});
      continue;
    }
    const auto schluessel = std::pair(archiv->Uploadkennung, archiv->Uebungsset);
    auto stelle = neueste.find(schluessel);
    if (stelle == neueste.end())
      neueste.insert(schluessel, std::move(*archiv));
    else if (archiv->Zeitpunkt > stelle->Zeitpunkt)
      *stelle = std::move(*archiv);
  }
  wahl.Neueste.reserve(neueste.size());
  for (auto& archiv : neueste) wahl.Neueste.push_back(std::move(archiv));
  std::sort(wahl.Neueste.begin(), wahl.Neueste.end(), [](const Tagebucharchiv& a, const Tagebucharchiv& b) {
    return std::tie(a.Schueler, a.Uploadkennung, a.Uebungsset) < std::tie(b.Schueler, b.Uploadkennung, b.Uebungsset);
  });
  std::sort(wahl.Probleme.begin(), wahl.Probleme.end(),
            [](const Archivproblem& a, const Archivproblem& b) { return a.Archiv < b.Archiv; });
  return wahl;
}
