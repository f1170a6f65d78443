/*
 * Turns the counts from the database into the progress text, a forecast of the finish date and the
 * points of the chart. Statistik_Lernfortschritt_bestimmen reads the counts, has the forecast made
 * from them and then the text from both; Kastenverlauf_Berechnen takes the same counts and an
 * existing forecast. Days are compared as yyyy-MM-dd text, which sorts like the calendar.
 * Vokabeln_Nachlernen stands apart: it acts on a list of candidates and returns a notice.
 */
#include "diary/kern/Statistik.h"

#include <algorithm>
#include <cmath>

#include "diary/kern/Tagebuch.h"
#include "platform/Plattform.h"
#include "platform/Uhr.h"
#include "store/Prozentanteil.h"

namespace {

QString Datumstext(const QDate& datum) { return datum.toString(QStringLiteral("yyyy-MM-dd")); }

QString Zeile(const char* text, qint64 zahl, qint64 ganzes = 0) {
  return QString::fromUtf8(text) + QString::number(zahl) + Prozentanteil(zahl, ganzes) + QLatin1Char('\n');
}

}  // namespace

// The linear search keeps the keys in order of appearance, where a map would sort them. Counts 5,
// 2, 2 for tasks 11, 4, 9 give 5: [11], 2: [4, 9], then the empty 1 and 3.
Fehlerhistogramm Fehlerhistogramm_Bilden(const std::vector<Lernfortschritt_Zahlen::Fehlerzahl>& fehlerzahlen) {
  Fehlerhistogramm h;
  for (const auto& f : fehlerzahlen) {
    auto it = std::find_if(h.begin(), h.end(), [&](const auto& e) { return e.first == f.Fehler; });
    if (it == h.end()) it = h.insert(h.end(), {f.Fehler, {}});
    it->second.push_back(f.Rowid_A);
  }
  for (int zahl : {1, 2, 3})
    if (std::none_of(h.begin(), h.end(), [&](const auto& e) { return e.first == zahl; })) h.push_back({zahl, {}});
  return h;
}

std::optional<Prognose> Prognose_Berechnen(const Lernfortschritt_Zahlen& z, const QDateTime& jetzt) {
  if (!z.Log_Vorhanden) return std::nullopt;
  Prognose p;
  p.Erster_Lerntag = z.Erster_Lerntag;
  p.Erster_Tag = QDate::fromString(z.Erster_Lerntag.left(10), QStringLiteral("yyyy-MM-dd"));
  // A first day that cannot be read gives no forecast: there is nothing to count from.
  if (!p.Erster_Tag.isValid()) return std::nullopt;
  const QDate heute = jetzt.date();
  // Calendar days; a first day in the future (clock set back) counts as today.
  p.Tage = static_cast<int>(std::max<qint64>(1, p.Erster_Tag.daysTo(heute)));
  p.Lerntage = z.Lerntage;
  p.FertigHeute = Fertig_Bis(z.Fertig, Datumstext(heute));
  // The difference of two running totals: 120 finished by today and 90 by the day 30 days ago make
  // 30 in the window.
  const int vor30 = Fertig_Bis(z.Fertig, Datumstext(jetzt.addDays(-30).date()));
  p.Fertig30 = p.FertigHeute - vor30;
  p.Rest = z.Aufgaben - p.FertigHeute;
  // Someone who began 10 days ago is measured over 10 days, not 30, or the daily rate would come
  // out too low.
  p.W = p.Tage > 30 ? 30 : p.Tage;
  // With nothing finished in the window the rate would be 0 and the division below impossible;
  // Resttage and Fertigdatum then stay empty.
  if (p.Fertig30 != 0) {
    const double je_tag = static_cast<double>(p.Fertig30) / static_cast<double>(p.W);
    // The fraction is cut off and a day added: 45 tasks in 30 days are 1.5 a day, so 100 left give
    // 66.67, cut to 66, plus 1 = 67. An even quotient gets the extra day too.
    p.Resttage = static_cast<qint64>(std::trunc(static_cast<double>(p.Rest) / je_tag)) + 1;
    p.Fertigdatum = jetzt.addDays(*p.Resttage).date();
  }
  return p;
}

QString Lernfortschritt_Text(const Lernfortschritt_Zahlen& z, const std::optional<Prognose>& prognose) {
  const Fehlerhistogramm h = Fehlerhistogramm_Bilden(z.Fehlerzahlen);
  const auto laenge = [&](int zahl) -> qint64 {
    for (const auto& [schluessel, liste] : h)
      if (schluessel == zahl) return static_cast<qint64>(liste.size());
    return 0;
  };
  const qint64 summe = static_cast<qint64>(z.Fehlerzahlen.size());
  const qint64 b1 = z.Kasten1_Geuebt;
  QString t = Zeile("Zahl der vorhandenen Aufgaben: ", z.Aufgaben);
  t += Zeile("   Davon schon angefasst:                ", z.Angefasst, z.Aufgaben);
  t += Zeile("   Zahl der Aufgaben in Kasten 1:    ", z.Kasten1, z.Aufgaben);
  t += QLatin1Char('\n');
  t += Zeile("   Unterschiedliche Aufgaben in LogAufgaben: ", z.In_LogAufgaben);
  t += Zeile("      Davon in Kasten 2-5: ", z.Kasten2bis5_Geuebt);
  t += Zeile("      Davon in Kasten 1:    ", b1);
  t += Zeile("         Davon nie falsch gemacht:               ", z.Nie_Falsch, b1);
  t += Zeile("         Davon genau 1 Mal falsch gemacht: ", laenge(1), b1);
  t += Zeile("         Davon genau 2 Mal falsch gemacht: ", laenge(2), b1);
  t += Zeile("         Davon genau 3 Mal falsch gemacht: ", laenge(3), b1);
  // What the three lines above leave over: of 10 tasks with 4, 3 and 1 in them, 2 remain.
  t += Zeile("         Davon > 3 Mal falsch gemacht:         ", summe - laenge(1) - laenge(2) - laenge(3), b1);
  t += QLatin1Char('\n');
  t += QStringLiteral("Histogramm Fehlerhäufigkeit:\n");
  QString histogrammzeile;
  for (const auto& [schluessel, liste] : h)
    histogrammzeile +=
        QString::number(schluessel) + QStringLiteral(": ") + QString::number(liste.size()) + QStringLiteral(", ");
  histogrammzeile.chop(1);  // the last blank; the comma stays
  t += histogrammzeile + QLatin1Char('\n');
  t += Zeile("Summe: ", summe);
  t += QLatin1Char('\n');
  if (prognose) {
    const Prognose& p = *prognose;
    t += QStringLiteral("Erster Lerntag: ") + p.Erster_Lerntag + QLatin1Char('\n');
    // Rounded down, so 1 of 3 days shows 33. Tage is at least 1, which rules out a division by
    // zero.
    const auto prozent = static_cast<qint64>(std::floor(static_cast<double>(p.Lerntage) / p.Tage * 100.0));
    t += QStringLiteral("Gelernt an %1 von %2 Tagen (%3%)\n").arg(p.Lerntage).arg(p.Tage).arg(prozent);
    t += QStringLiteral("\nNoch unfertige Aufgaben: ") + QString::number(p.Rest) + QLatin1Char('\n');
    if (p.Resttage) {
      const qint64 r = *p.Resttage;
      // A month counts as 30 days here: 67 becomes 2 months and 7 days.
      t += QStringLiteral("Voraussichtlich noch benötigte Lerntage: %1 (%2 Monate und %3 Tage)\n")
               .arg(r)
               .arg(r / 30)
               .arg(r % 30);
      t += QStringLiteral("Fertig voraussichtlich am: ") + Datumstext(*p.Fertigdatum) + QLatin1Char('\n');
    }
  }
  t += QStringLiteral("\nDetails Fehlerhäufigkeit:\n");
  QStringList eintraege;
  // Same key order as the histogram line, for example {5: [11], 2: [4, 9], 1: [], 3: []}.
  for (const auto& [schluessel, liste] : h) {
    QStringList schluessel_liste;
    for (qint64 a : liste) schluessel_liste << QString::number(a);
    eintraege << QString::number(schluessel) + QStringLiteral(": [") + schluessel_liste.join(QStringLiteral(", ")) +
                     QLatin1Char(']');
  }
  t += QLatin1Char('{') + eintraege.join(QStringLiteral(", ")) + QStringLiteral("}\n");
  return t;
}

Kastenverlauf Kastenverlauf_Berechnen(const Lernfortschritt_Zahlen& z, const Prognose& p, const QDateTime& jetzt) {
  Kastenverlauf v;
  const QDate heute = jetzt.date();
  // A running sum over the dates in text order: two years of days stay cheap.
  std::vector<Fertig_Am_Datum> fertig = z.Fertig;
  std::sort(fertig.begin(), fertig.end(), [](const auto& a, const auto& b) { return a.Datum < b.Datum; });
  std::size_t naechster = 0;
  int bisher = 0;
  // A first day in the future is replaced by today, so the curve has at least one point.
  for (QDate tag = std::min(p.Erster_Tag, heute); tag <= heute; tag = tag.addDays(1)) {
    const QString datum = Datumstext(tag);
    // The index carries on from day to day. With 3 tasks on 1 March and 2 on 4 March the points
    // are 3, 3, 3, 5; entries dated before the first day go into the first point.
    for (; naechster < fertig.size() && fertig[naechster].Datum <= datum; ++naechster)
      bisher += fertig[naechster].Anzahl;
    v.Kasten1.push_back({tag, bisher});
  }
  // Two points are enough for a straight line from today's count up to all tasks on the finish
  // date.
  if (p.Fertigdatum) v.Prognoselinie = {{heute, p.FertigHeute}, {*p.Fertigdatum, z.Aufgaben}};
  return v;
}

Ergebnis<Lernfortschritt> Statistik_Lernfortschritt_bestimmen(Datenbank& DB) {
  auto zahlen = DB.Lernfortschritt_Zaehlen();
  if (!zahlen) return zahlen.fehler();
  const QDateTime jetzt = plattform().uhr->jetzt();
  Lernfortschritt l;
  l.Zahlen = std::move(*zahlen);
  // The counts must already be in l.Zahlen, and the text needs the forecast, so these steps keep
  // their order.
  l.Vorhersage = Prognose_Berechnen(l.Zahlen, jetzt);
  l.Statistik_Lernfortschritt = Lernfortschritt_Text(l.Zahlen, l.Vorhersage);
  return l;
}

// Tries the first four candidates at most, and one that cannot be set back still uses up its
// place: if the second of six fails, 3 are reported and the fifth is not tried. An empty list and
// a list where none succeeds give the same notice.
QString Vokabeln_Nachlernen(Datenbank& DB, const std::vector<Nachlernkandidat>& kandidaten) {
  constexpr std::size_t hoechstens = 4;
  int anzahl = 0;
  // Only the tasks really set back are counted.
  for (std::size_t i = 0; i < std::min(hoechstens, kandidaten.size()); ++i)
    if (DB.Aufgabe_nachlernen(kandidaten[i].Rowid_A)) ++anzahl;
  if (anzahl > 0)
    return QStringLiteral("Es wurden ") + QString::number(anzahl) +
           QStringLiteral(" Aufgaben zum Nachlernen eingestellt.");
  return QStringLiteral("Es sind keine Aufgaben zum Nachlernen mehr vorhanden. (Statistikroutine)");
}
