#include "klasse/kern/Klassenstand.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/Hintergrund.h"
#include "store/Laufergebnis.h"

namespace {

QString Datumstext(const QDate& datum) { return datum.toString(QStringLiteral("yyyy-MM-dd")); }

// Seconds of a day's time " 5:07"; the archive's check has read it already.
qint64 Sekunden(const QString& zeit) {
  const qsizetype doppelpunkt = zeit.indexOf(QLatin1Char(':'));
  return zeit.left(doppelpunkt).trimmed().toLongLong() * 60 + zeit.mid(doppelpunkt + 1).toLongLong();
}

}  // namespace

Lernfortschritt_Zahlen Lernfortschritt_Aus_Tagebuch(const Schuelertagebuch& tb) {
  Lernfortschritt_Zahlen z;
  z.Aufgaben = tb.Gesamtaufgabenzahl;
  // The card-box file holds exactly the rows with a box change.
  z.Angefasst = tb.Beantwortet;
  // The day rows carry "tasks in box 1 with a box change on or before this
  // day": the newest is box 1 as of the export, except tasks in box 1 that
  // never changed box or whose change is dated after the export day. The
  // archive holds no LogAufgaben, so the practised-task counts and the error
  // histogram stay empty; the forecast and the curve do not use them.
  z.Kasten1 = tb.Tage.empty() ? 0 : tb.Tage.front().Fertig;
  // The store's Fertig per date, from the differences between successive
  // days. Exact from the diary's first day on; tasks whose box change lies
  // before it are all dated on that first day, so a cut-off date before the
  // first day (the forecast's 30-day mark) counts them as not yet finished.
  for (auto tag = tb.Tage.rbegin(); tag != tb.Tage.rend(); ++tag) {
    const int vorher = tag == tb.Tage.rbegin() ? 0 : std::prev(tag)->Fertig;
    if (tag->Fertig != vorher) z.Fertig.push_back({tag->Datum, tag->Fertig - vorher});
  }
  // The run log's first time and its dates: the details hold every run of
  // the listed days, that is every run from the first logged day on (a run
  // dated before the log's first row, or after the export, is not in them).
  z.Log_Vorhanden = !tb.Tage.empty();
  z.Erster_Lerntag = tb.Erster_Lauf;
  z.Lerntage = tb.Lauftage;
  return z;
}

Schuelerstand Schuelerstand_Berechnen(Schuelertagebuch tagebuch, const QDateTime& jetzt) {
  Schuelerstand s;
  s.Tagebuch = std::move(tagebuch);
  const Schuelertagebuch& tb = s.Tagebuch;
  s.Zahlen = Lernfortschritt_Aus_Tagebuch(tb);
  s.Vorhersage = Prognose_Berechnen(s.Zahlen, jetzt);

  Klassenzeile& z = s.Zeile;
  z.Schueler = tb.Archiv.Schueler;
  z.Uploadkennung = tb.Archiv.Uploadkennung;
  z.Uebungsset = tb.Archiv.Uebungsset;
  z.Letzter_Upload = tb.Archiv.Zeitpunkt;
  z.Gesamt = tb.Gesamtaufgabenzahl;
  z.Fertig = tb.Tage.empty() ? 0 : tb.Tage.front().Fertig;
  if (s.Vorhersage && s.Vorhersage->Fertigdatum) z.Prognose = s.Vorhersage->Fertigdatum;
  // Today and the six days before, compared as text (the dates are checked
  // YYYY-MM-DD); days after today (a clock set back) do not count.
  const QString heute = Datumstext(jetzt.date());
  const QString erster = Datumstext(jetzt.date().addDays(-6));
  for (const Tageszeile& tag : tb.Tage) {
    if (tag.Aufgaben > 0 && !z.Zuletzt_Geuebt)
      z.Zuletzt_Geuebt = QDate::fromString(tag.Datum, QStringLiteral("yyyy-MM-dd"));
    if (tag.Datum > heute || tag.Datum < erster) continue;
    if (tag.Aufgaben > 0) ++z.Tage_7;
    z.Aufgaben_7 = Summe_Begrenzt(z.Aufgaben_7, tag.Aufgaben);
    z.Falsch_7 = Summe_Begrenzt(z.Falsch_7, tag.Falsch);
    z.Uebungszeit_7_Sekunden = Summe_Begrenzt(z.Uebungszeit_7_Sekunden, Sekunden(tag.Zeit));
  }
  if (z.Aufgaben_7 > 0) z.Fehlerquote_7 = static_cast<double>(z.Falsch_7) / static_cast<double>(z.Aufgaben_7);
  z.Ohne_Uebung_7 = z.Tage_7 == 0;
  return s;
}

std::optional<QStringList> Archivordner_Auflisten(const QString& ordner) {
  // The directory entries' own file types: QDir would make a QFileInfo for
  // each of 50,000 names.
  namespace fs = std::filesystem;
  std::error_code fehler;
  fs::directory_iterator eintraege(fs::path(QFile::encodeName(ordner).toStdString()), fehler);
  if (fehler) return std::nullopt;
  QStringList namen;
  for (; eintraege != fs::directory_iterator(); eintraege.increment(fehler)) {
    if (fehler) return std::nullopt;
    std::error_code art_fehler;
    if (!eintraege->is_regular_file(art_fehler)) continue;
    namen.push_back(QFile::decodeName(QByteArray::fromStdString(eintraege->path().filename().native())));
  }
  if (fehler) return std::nullopt;
  return namen;
}

Klassenstand Klasse_Lesen(const QString& ordner, const QDateTime& jetzt) {
  Klassenstand stand;
  const QDir dir(ordner);
  // Names only: no archive is opened before the choice.
  const std::optional<QStringList> dateien = Archivordner_Auflisten(ordner);
  if (!dateien) {
    stand.Probleme.push_back({ordner, QStringLiteral("Der Ordner kann nicht gelesen werden.")});
    return stand;
  }
  Archivwahl wahl = Neueste_Waehlen(*dateien);
  stand.Probleme = std::move(wahl.Probleme);

  const std::size_t anzahl = wahl.Neueste.size();
  std::vector<Archiv_Gelesen> gelesen(anzahl);
  std::vector<std::optional<Schuelerstand>> staende(anzahl);
  // Each worker takes the next archive: one slow archive holds up no others.
  std::atomic<std::size_t> naechstes{0};
  const auto arbeit = [&] {
    for (std::size_t i; (i = naechstes.fetch_add(1)) < anzahl;) {
      const Tagebucharchiv& archiv = wahl.Neueste[i];
      const QString pfad = dir.filePath(archiv.Datei);
      Archiv_Gelesen a = Archiv_Lesen(pfad, archiv, Laeufe_Behalten::Nein);
      if (a) {
        staende[i] = Schuelerstand_Berechnen(std::move(*a.Tagebuch), jetzt);
        staende[i]->Pfad = pfad;
      } else
        gelesen[i].Grund = std::move(a.Grund);
    }
  };
  const std::size_t jobs =
      std::min<std::size_t>(anzahl, static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())));
  std::vector<Hintergrundjob<void>> laeufe;
  laeufe.reserve(jobs);
  for (std::size_t j = 0; j < jobs; ++j) laeufe.emplace_back(arbeit);
  for (Hintergrundjob<void>& lauf : laeufe) lauf.Abwarten();

  for (std::size_t i = 0; i < anzahl; ++i) {
    if (staende[i])
      stand.Schueler.push_back(std::move(*staende[i]));
    else
      stand.Probleme.push_back({wahl.Neueste[i].Datei, std::move(gelesen[i].Grund)});
  }
  std::stable_sort(stand.Probleme.begin(), stand.Probleme.end(),
                   [](const Archivproblem& a, const Archivproblem& b) { return a.Archiv < b.Archiv; });
  return stand;
}
