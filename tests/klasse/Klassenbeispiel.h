/*
 * Builds in memory the class that the screen tests show. Beispielschueler turns a list of days
 * into a diary with one run per day and has figures and forecast computed from it, while
 * Beispielklasse writes the table row's figures by hand. No code ties the two together, so a
 * changed day has to be carried over into the row. The dates are chosen around the fixed moment
 * Klassenzeit.
 */
#pragma once
// A class made by hand for the screen tests: three pupils whose figures sort
// differently as numbers and as text, one without practice in the last
// seven days, and two archives that could not be read.
#include <QDateTime>

#include "klasse/kern/Klassenstand.h"

inline const QDateTime Klassenzeit{QDate(2024, 12, 11), QTime(14, 3, 9)};

// Days are passed newest first; fertig is the total finished by that day, so Anna's newest day
// holds 312 and the one before 300.
struct Beispieltag {
  const char* datum;
  qint64 aufgaben, richtig, falsch;
  const char* zeit;
  int fertig;
};

inline Schuelerstand Beispielschueler(const QString& vorname, const QString& nachname, const QString& set,
                                      std::vector<Beispieltag> tage, int gesamt) {
  Schuelerstand s;
  Schuelertagebuch& tb = s.Tagebuch;
  tb.Archiv.Uploadkennung = vorname + QLatin1Char('.') + nachname + QStringLiteral("_123456");
  tb.Archiv.Schueler = vorname + QLatin1Char(' ') + nachname;
  tb.Archiv.Uebungsset = set;
  tb.Archiv.Zeitpunkt = Klassenzeit.addSecs(-3600);
  // The stamp in the name is Zeitpunkt written out, 14:03:09 less an hour, and has to change
  // together with Klassenzeit.
  tb.Archiv.Datei = QStringLiteral("Tagebuch_%1_%2_20241211130309.zip").arg(tb.Archiv.Uploadkennung, set);
  tb.Gesamtaufgabenzahl = gesamt;
  int lauf = 0;
  for (const Beispieltag& t : tage) {
    tb.Tage.push_back(
        {QString::fromLatin1(t.datum), t.aufgaben, t.richtig, t.falsch, QString::fromLatin1(t.zeit), t.fertig});
    Laufzeile l;
    // Counts from 1 in list order, so the newest day has sheet 1; the sheet name below needs the
    // number already raised.
    l.Aufgabenblattnummer = QString::number(++lauf);
    l.Lernjahr = QStringLiteral("5");
    l.Aufgabenblattname = QStringLiteral("Blatt %1 von %2").arg(lauf).arg(vorname);
    l.Uhrzeit = QStringLiteral("10:00:00");
    l.Aufgabenzahl = 20;
    l.Bearbeitet = QString::number(t.aufgaben);
    l.Richtig = QString::number(t.richtig);
    l.Falsch = QString::number(t.falsch);
    l.Dauer = QStringLiteral("05:00");
    tb.Laeufe.emplace_back(QString::fromLatin1(t.datum), l);
  }
  // Front is the newest day and back the oldest, so the total and the first run depend on the
  // order of the list; an empty list gives 0 and no first run.
  tb.Beantwortet = tage.empty() ? 0 : tage.front().fertig;
  tb.Lauftage = static_cast<int>(tage.size());
  if (!tage.empty()) tb.Erster_Lauf = QString::fromLatin1(tage.back().datum) + QStringLiteral(" 10:00:00");
  // The figures need the filled diary and the forecast needs the figures, so the order matters.
  s.Zahlen = Lernfortschritt_Aus_Tagebuch(tb);
  s.Vorhersage = Prognose_Berechnen(s.Zahlen, Klassenzeit);

  Klassenzeile& z = s.Zeile;
  z.Schueler = tb.Archiv.Schueler;
  z.Uploadkennung = tb.Archiv.Uploadkennung;
  z.Uebungsset = set;
  z.Letzter_Upload = tb.Archiv.Zeitpunkt;
  return s;
}

inline Klassenstand Beispielklasse() {
  Klassenstand k;
  // Anna: 9 tasks this week, 312 of 400 (78 %), finish in March.
  Schuelerstand anna =
      Beispielschueler(QStringLiteral("Anna"), QStringLiteral("Adler"), QStringLiteral("deutsch5"),
                       {{"2024-12-11", 5, 4, 1, " 3:10", 312}, {"2024-12-10", 4, 2, 2, " 4:00", 300}}, 400);
  anna.Zeile.Zuletzt_Geuebt = QDate(2024, 12, 11);
  anna.Zeile.Tage_7 = 2;
  // Sums of Anna's two days: 5 + 4 = 9 tasks, 1 + 2 = 3 wrong, 3:10 + 4:00 = 430 seconds.
  anna.Zeile.Aufgaben_7 = 9;
  anna.Zeile.Falsch_7 = 3;
  anna.Zeile.Fehlerquote_7 = 3.0 / 9;
  anna.Zeile.Uebungszeit_7_Sekunden = 430;
  anna.Zeile.Fertig = 312;
  anna.Zeile.Gesamt = 400;
  anna.Zeile.Prognose = QDate(2025, 3, 1);
  anna.Zeile.Ohne_Uebung_7 = false;
  // Ben: last practice on 20 November, 5 of 10 (50 %), no forecast.
  Schuelerstand ben = Beispielschueler(QStringLiteral("Ben"), QStringLiteral("Berg"), QStringLiteral("deutsch5"),
                                       {{"2024-11-20", 3, 3, 0, " 1:00", 5}}, 10);
  // 21 days before Klassenzeit, so the seven-day figures and the forecast are left unset.
  ben.Zeile.Zuletzt_Geuebt = QDate(2024, 11, 20);
  ben.Zeile.Fertig = 5;
  ben.Zeile.Gesamt = 10;
  ben.Zeile.Ohne_Uebung_7 = true;
  // Cem: 100 tasks on 9 December, 90 of 100 (90 %), finish in January.
  Schuelerstand cem = Beispielschueler(QStringLiteral("Cem"), QStringLiteral("Yilmaz"), QStringLiteral("englisch6"),
                                       {{"2024-12-09", 100, 95, 5, "40:00", 90}}, 100);
  cem.Zeile.Zuletzt_Geuebt = QDate(2024, 12, 9);
  cem.Zeile.Tage_7 = 1;
  cem.Zeile.Aufgaben_7 = 100;
  cem.Zeile.Falsch_7 = 5;
  cem.Zeile.Fehlerquote_7 = 0.05;
  cem.Zeile.Uebungszeit_7_Sekunden = 2400;
  cem.Zeile.Fertig = 90;
  cem.Zeile.Gesamt = 100;
  cem.Zeile.Prognose = QDate(2025, 1, 15);
  cem.Zeile.Ohne_Uebung_7 = false;
  // Not in name order: the table sorts by itself.
  k.Schueler = {std::move(cem), std::move(anna), std::move(ben)};
  // Two entries, so a problem that a test's reader appends has index 2.
  k.Probleme = {
      {QStringLiteral("Tagebuch_Dora.Dach_000001_deutsch5_20241210090000.zip"), QStringLiteral("kein ZIP-Archiv")},
      {QStringLiteral("Tagebuch_Emil_deutsch5_20241210090000.zip"), QStringLiteral("Name nicht lesbar")}};
  return k;
}
