#include "klasse/kern/Archivwahl.h"

#include <QHash>
#include <QStringView>
#include <algorithm>
#include <utility>

namespace {

bool Ist_Tagebucharchiv(const QString& datei) {
  return datei.startsWith(QLatin1String("Tagebuch_"), Qt::CaseInsensitive) &&
         datei.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

}  // namespace

namespace {

bool Ziffern(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar z) { return z >= u'0' && z <= u'9'; });
}

// A name's parts, pointing into the name: choosing among 50,000 names
// compares the time texts (YYYY-MM-DD_HHMMSS sorts by time) and makes
// strings and a QDateTime (which asks the time zone) only for those chosen.
struct Namensteile {
  QStringView Uploadkennung, Vorname, Nachname, Uebungsset, Zeit;
  QStringView Schluessel;  // "Tagebuch_" K "_" D: one per pupil and set
};

// "Tagebuch_" K "_" D "_" T ".zip": the first name ends at the first ".", the
// last name at the next "_" and six digits; the set's name may hold "_"
// itself, the time is the name's end.
std::optional<Namensteile> Namensteile_Lesen(QStringView datei) {
  constexpr qsizetype Anfang = 9;  // "Tagebuch_"
  constexpr qsizetype Ende = 22;   // "_" YYYY-MM-DD_HHMMSS ".zip"
  if (datei.size() < Anfang + Ende || !datei.startsWith(u"Tagebuch_") || !datei.endsWith(u".zip")) return std::nullopt;
  Namensteile t;
  t.Zeit = datei.mid(datei.size() - 21, 17);
  if (datei[datei.size() - Ende] != u'_' || t.Zeit[4] != u'-' || t.Zeit[7] != u'-' || t.Zeit[10] != u'_' ||
      !Ziffern(t.Zeit.mid(0, 4)) || !Ziffern(t.Zeit.mid(5, 2)) || !Ziffern(t.Zeit.mid(8, 2)) ||
      !Ziffern(t.Zeit.mid(11, 6)))
    return std::nullopt;
  const auto zahl = [&](qsizetype ab, qsizetype laenge) { return t.Zeit.mid(ab, laenge).toInt(); };
  if (!QDate(zahl(0, 4), zahl(5, 2), zahl(8, 2)).isValid() || !QTime(zahl(11, 2), zahl(13, 2), zahl(15, 2)).isValid())
    return std::nullopt;
  const QStringView mitte = datei.mid(Anfang, datei.size() - Anfang - Ende);
  const qsizetype punkt = mitte.indexOf(u'.');
  if (punkt <= 0) return std::nullopt;
  t.Vorname = mitte.left(punkt);
  if (t.Vorname.contains(u'_')) return std::nullopt;
  const qsizetype strich = mitte.indexOf(u'_', punkt + 1);
  if (strich < 0 || strich == punkt + 1 || mitte.size() < strich + 9) return std::nullopt;
  t.Nachname = mitte.mid(punkt + 1, strich - punkt - 1);
  if (!Ziffern(mitte.mid(strich + 1, 6)) || mitte[strich + 7] != u'_') return std::nullopt;
  t.Uploadkennung = mitte.left(strich + 7);
  t.Uebungsset = mitte.mid(strich + 8);
  if (t.Uebungsset.contains(u'\n')) return std::nullopt;
  t.Schluessel = datei.left(datei.size() - Ende);
  return t;
}

}  // namespace

std::optional<Tagebucharchiv> Archivname_Lesen(const QString& datei) {
  const std::optional<Namensteile> t = Namensteile_Lesen(datei);
  if (!t) return std::nullopt;
  // Also a local time that does not exist (a clock change) is no valid name.
  const QDateTime zeitpunkt = QDateTime::fromString(t->Zeit.toString(), QStringLiteral("yyyy-MM-dd_HHmmss"));
  if (!zeitpunkt.isValid()) return std::nullopt;
  return Tagebucharchiv{datei, t->Uploadkennung.toString(),
                        t->Vorname.toString() + QLatin1Char(' ') + t->Nachname.toString(), t->Uebungsset.toString(),
                        zeitpunkt};
}

Archivwahl Neueste_Waehlen(const QStringList& dateien) {
  Archivwahl wahl;
  const QString muster_fehlt = QStringLiteral(
      "Der Name folgt nicht dem Muster Tagebuch_Vorname.Nachname_NNNNNN_Übungsset_JJJJ-MM-TT_HHMMSS.zip.");
  std::vector<QString> klein(static_cast<std::size_t>(dateien.size()));
  QHash<QString, int> schreibungen;
  schreibungen.reserve(dateien.size());
  for (qsizetype i = 0; i < dateien.size(); ++i) {
    if (!Ist_Tagebucharchiv(dateien[i])) continue;
    klein[static_cast<std::size_t>(i)] = dateien[i].toLower();
    ++schreibungen[klein[static_cast<std::size_t>(i)]];
  }

  // Per pupil and set the newest name: its place in the list and its time.
  QHash<QStringView, std::pair<qsizetype, QStringView>> neueste;
  neueste.reserve(dateien.size() / 8);
  for (qsizetype i = 0; i < dateien.size(); ++i) {
    const QString& datei = dateien[i];
    if (!Ist_Tagebucharchiv(datei)) continue;
    if (schreibungen.value(klein[static_cast<std::size_t>(i)]) > 1) {
      wahl.Probleme.push_back({datei, QStringLiteral("Ein Archiv gleichen Namens gibt es in anderer Schreibweise; "
                                                     "keines von beiden wird gelesen.")});
      continue;
    }
    const std::optional<Namensteile> t = Namensteile_Lesen(datei);
    if (!t) {
      wahl.Probleme.push_back({datei, muster_fehlt});
      continue;
    }
    auto stelle = neueste.find(t->Schluessel);
    if (stelle == neueste.end())
      neueste.insert(t->Schluessel, {i, t->Zeit});
    else if (t->Zeit > stelle->second)
      *stelle = {i, t->Zeit};
  }
  wahl.Neueste.reserve(static_cast<std::size_t>(neueste.size()));
  for (const auto& [i, zeit] : std::as_const(neueste)) {
    std::optional<Tagebucharchiv> archiv = Archivname_Lesen(dateien[i]);
    if (archiv)
      wahl.Neueste.push_back(std::move(*archiv));
    else
      wahl.Probleme.push_back({dateien[i], muster_fehlt});
  }
  std::sort(wahl.Neueste.begin(), wahl.Neueste.end(), [](const Tagebucharchiv& a, const Tagebucharchiv& b) {
    return std::tie(a.Schueler, a.Uploadkennung, a.Uebungsset) < std::tie(b.Schueler, b.Uploadkennung, b.Uebungsset);
  });
  std::sort(wahl.Probleme.begin(), wahl.Probleme.end(),
            [](const Archivproblem& a, const Archivproblem& b) { return a.Archiv < b.Archiv; });
  return wahl;
}
