#include "diary/kern/Tagebuch.h"

#include <QHash>
#include <algorithm>
#include <cstdio>

#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "store/Laufergebnis.h"

namespace {

QDateTime Zeitpunkt_Lesen(const QString& text) {
  return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Written by hand: QDate::toString reads its format anew on every call, and
// the diary writes one date per day of two years.
QString Datumstext(const QDate& datum) {
  char puffer[16];
  const int laenge = std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", datum.year(), datum.month(), datum.day());
  return QString::fromLatin1(puffer, laenge);
}

}  // namespace

QStringList Tageszeile::Felder() const {
  return {Datum, QString::number(Aufgaben), QString::number(Richtig), QString::number(Falsch),
          Zeit,  QString::number(Fertig)};
}

QStringList Laufzeile::Felder() const {
  return {Aufgabenblattnummer,
          Lernjahr,
          Aufgabenblattname,
          Uhrzeit,
          QString::number(Aufgabenzahl),
          Bearbeitet,
          Richtig,
          Falsch,
          Dauer};
}

QString Tageszeit_Text(qint64 minuten, qint64 sekunden) {
  char puffer[48];
  const int laenge = std::snprintf(puffer, sizeof puffer, "%2lld:%02lld", minuten, sekunden);
  return QString::fromLatin1(puffer, laenge);
}

QString Gesamtzeit_Text(qint64 sekunden) {
  const qint64 stunden = sekunden / 3600;
  return QStringLiteral("%1:%2:%3")
      .arg(stunden, 2, 10, QLatin1Char('0'))
      .arg((sekunden / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

int Fertig_Bis(const std::vector<Fertig_Am_Datum>& fertig, const QString& datum) {
  int anzahl = 0;
  for (const Fertig_Am_Datum& f : fertig)
    if (f.Datum <= datum) anzahl += f.Anzahl;
  return anzahl;
}

Tagebuch Tagebuch_Berechnen(const std::vector<Logeintrag>& log, const std::vector<Fertig_Am_Datum>& fertig,
                            const QDateTime& jetzt) {
  Tagebuch tb;
  if (log.empty()) return tb;
  tb.Summen_Vorhanden = true;
  // The first entry is the row with the smallest key, not the earliest time.
  const QDateTime erster = Zeitpunkt_Lesen(log.front().Zeitpunkt);
  if (!erster.isValid()) {
    Log(QStringLiteral("Tagebuch - erster Logeintrag ohne lesbaren Zeitpunkt, Rowid_Log: ") +
        QString::number(log.front().Rowid_Log));
  }
  // Each day's sums, by the first ten characters of the run's time.
  QHash<QString, Laufsumme> tage;
  tage.reserve(static_cast<qsizetype>(log.size()));
  for (const Logeintrag& e : log) {
    const auto ergebnis = Laufergebnis_Lesen(e.Inhalt);
    if (!ergebnis) {
      Log(QStringLiteral("Tagebuch - Laufergebnis nicht lesbar, Rowid_Log: ") + QString::number(e.Rowid_Log) +
          QStringLiteral(", Inhalt: ") + e.Inhalt);
      continue;
    }
    tage[e.Zeitpunkt.left(10)].dazu(*ergebnis);
  }
  // Finished tasks per day: a running sum over the dates in text order.
  std::vector<Fertig_Am_Datum> fertig_sortiert = fertig;
  std::sort(fertig_sortiert.begin(), fertig_sortiert.end(),
            [](const Fertig_Am_Datum& a, const Fertig_Am_Datum& b) { return a.Datum < b.Datum; });
  std::vector<int> bis_dahin(fertig_sortiert.size() + 1, 0);
  for (std::size_t i = 0; i < fertig_sortiert.size(); ++i) bis_dahin[i + 1] = bis_dahin[i] + fertig_sortiert[i].Anzahl;
  const auto fertig_bis = [&](const QString& datum) {
    const auto nach = std::upper_bound(fertig_sortiert.begin(), fertig_sortiert.end(), datum,
                                       [](const QString& d, const Fertig_Am_Datum& f) { return d < f.Datum; });
    return bis_dahin[static_cast<std::size_t>(nach - fertig_sortiert.begin())];
  };

  Laufsumme gesamt, sieben;
  if (erster.isValid()) {
    // The days keep the current time of day: the day before the first
    // entry belongs to the list once that time of day has been reached.
    const QDate heute = jetzt.date();
    const QTime uhrzeit = jetzt.time();
    const QDate letzter = erster.date().addDays(-1);
    const QDate sieben_ab = heute.addDays(-6);
    for (QDate tag = heute; tag > letzter || (tag == letzter && uhrzeit >= erster.time()); tag = tag.addDays(-1)) {
      const QString datum = Datumstext(tag);
      const auto it = tage.constFind(datum);
      const Laufsumme s = it == tage.cend() ? Laufsumme{} : *it;
      gesamt.dazu(s);
      if (tag >= sieben_ab) sieben.dazu(s);
      Tageszeile zeile;
      zeile.Datum = datum;
      zeile.Aufgaben = s.Aufgaben;
      zeile.Richtig = s.Richtig;
      zeile.Falsch = s.Falsch;
      zeile.Zeit = Tageszeit_Text(s.Minuten, s.Sekunden);
      zeile.Fertig = fertig_bis(datum);
      tb.Ergebnisse_alle_list.push_back(std::move(zeile));
    }
  }
  // Built newest first already; the sort keeps that order whatever happens above.
  std::stable_sort(tb.Ergebnisse_alle_list.begin(), tb.Ergebnisse_alle_list.end(),
                   [](const Tageszeile& a, const Tageszeile& b) { return a.Datum > b.Datum; });

  tb.Ergebnisse_alle_Aufgaben_Gesamt = gesamt.Aufgaben;
  tb.Ergebnisse_alle_Aufgaben_richtig_Gesamt = gesamt.Richtig;
  tb.Ergebnisse_alle_Aufgaben_falsch_Gesamt = gesamt.Falsch;
  tb.Ergebnisse_alle_Aufgaben_7d = sieben.Aufgaben;
  tb.Ergebnisse_alle_Aufgaben_richtig_7d = sieben.Richtig;
  tb.Ergebnisse_alle_Aufgaben_falsch_7d = sieben.Falsch;
  // Always over seven days, also when the first day is more recent.
  tb.Ergebnisse_alle_Aufgaben_7d_av = sieben.Aufgaben / 7;
  tb.Ergebnisse_alle_Aufgaben_richtig_7d_av = sieben.Richtig / 7;
  tb.Ergebnisse_alle_Aufgaben_falsch_7d_av = sieben.Falsch / 7;
  tb.Ergebnisse_alle_Zeit_Gesamt = Gesamtzeit_Text(gesamt.In_Sekunden());
  tb.Ergebnisse_alle_Zeit_7d = Gesamtzeit_Text(sieben.In_Sekunden());
  // The fraction of a second is cut off only at the end: whole numbers
  // divide exactly, where a double would round a large sum.
  tb.Ergebnisse_alle_Zeit_7d_av = Gesamtzeit_Text(sieben.In_Sekunden() / 7);
  return tb;
}

std::vector<Laufzeile> Laufzeilen_Bilden(const std::vector<Lauf_Mit_Blatt>& laeufe) {
  // Learning year as sort key: a year that is no whole number (a
  // hand-edited or missing sheet) comes after the others.
  std::vector<std::pair<std::pair<bool, qlonglong>, Laufzeile>> zeilen;
  zeilen.reserve(laeufe.size());
  for (const Lauf_Mit_Blatt& l : laeufe) {
    Laufzeile z;
    z.Aufgabenblattnummer = l.Aufgabenblattnummer.toString();
    z.Lernjahr = l.Klasse.toString();
    z.Aufgabenblattname = l.Aufgabenblattname;
    const qsizetype blank = l.Lauf.Zeitpunkt.indexOf(QLatin1Char(' '));
    if (blank >= 0) z.Uhrzeit = l.Lauf.Zeitpunkt.mid(blank + 1);
    z.Aufgabenzahl = l.Aufgabenzahl;
    // A result of another form shows its counts empty.
    if (Laufergebnis_Lesen(l.Lauf.Inhalt)) {
      const QString& t = l.Lauf.Inhalt;
      const qsizetype s1 = t.indexOf(QLatin1Char('-')), s2 = t.indexOf(QLatin1Char('-'), s1 + 1),
                      s3 = t.indexOf(QLatin1Char('-'), s2 + 1);
      z.Bearbeitet = t.left(s1);
      z.Richtig = t.mid(s1 + 1, s2 - s1 - 1);
      z.Falsch = t.mid(s2 + 1, s3 - s2 - 1);
      z.Dauer = t.mid(s3 + 1);
    }
    bool zahl = false;
    const qlonglong jahr = z.Lernjahr.trimmed().toLongLong(&zahl);
    zeilen.push_back({{!zahl, zahl ? jahr : 0}, std::move(z)});
  }
  std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Laufzeile> sortiert;
  sortiert.reserve(zeilen.size());
  for (auto& z : zeilen) sortiert.push_back(std::move(z.second));
  return sortiert;
}

Ergebnis<Tagebuch> Ergebnisse_alle(Datenbank& DB) {
  // One read for the day rows and every day's runs: a query per day costs
  // a read transaction (locks, a look at the file) each.
  auto laeufe = DB.Alle_Laeufe_Mit_Blatt();
  if (!laeufe) return laeufe.fehler();
  auto fertig = DB.Fertig_Je_Datum();
  if (!fertig) return fertig.fehler();
  std::vector<Logeintrag> log;
  log.reserve(laeufe->size());
  for (const Lauf_Mit_Blatt& lauf : *laeufe) log.push_back(lauf.Lauf);
  Tagebuch tb = Tagebuch_Berechnen(log, *fertig, plattform().uhr->jetzt());
  for (Lauf_Mit_Blatt& lauf : *laeufe) tb.Laeufe_Je_Tag[lauf.Lauf.Zeitpunkt.left(10)].push_back(std::move(lauf));
  return tb;
}

std::vector<Laufzeile> Laeufe_Am(const Tagebuch& tb, const QString& Datum) {
  const auto gefunden = tb.Laeufe_Je_Tag.constFind(Datum.left(10));
  return gefunden == tb.Laeufe_Je_Tag.constEnd() ? std::vector<Laufzeile>{} : Laufzeilen_Bilden(*gefunden);
}

Ergebnis<std::vector<Laufzeile>> Ergebnisse_Tag(Datenbank& DB, const QString& Datum) {
  const auto tb = Ergebnisse_alle(DB);
  if (!tb) return tb.fehler();
  return Laeufe_Am(*tb, Datum);
}
