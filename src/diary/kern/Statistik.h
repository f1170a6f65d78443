#pragma once
// The learning progress statistics: the text with its error histogram and
// the forecast of the learning days still needed, and the box-1 curve the
// chart draws from the same figures.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "store/Datenbank.h"
#include "store/Ergebnis.h"

// The error histogram: error count -> tasks with exactly that many wrong
// first answers, keys in their display order.
using Fehlerhistogramm = std::vector<std::pair<int, std::vector<qint64>>>;

// Keys in the order the counts first appear (most errors first), then those
// of 1, 2 and 3 that are missing, with empty lists.
Fehlerhistogramm Fehlerhistogramm_Bilden(const std::vector<Lernfortschritt_Zahlen::Fehlerzahl>& fehlerzahlen);

// The forecast block; only with at least one run in the log.
struct Prognose {
  QString Erster_Lerntag;  // as stored, YYYY-MM-DD HH:MM:SS
  QDate Erster_Tag;
  int Tage = 1;
  int Lerntage = 0;
  int FertigHeute = 0;
  int Fertig30 = 0;
  int Rest = 0;
  int W = 1;
  // Missing when nothing reached box 1 within the window.
  std::optional<qint64> Resttage;
  std::optional<QDate> Fertigdatum;
};

std::optional<Prognose> Prognose_Berechnen(const Lernfortschritt_Zahlen& zahlen, const QDateTime& jetzt);

QString Lernfortschritt_Text(const Lernfortschritt_Zahlen& zahlen, const std::optional<Prognose>& prognose);

// Tasks in box 1 by the end of each day from the first learning day to
// today, and the forecast line from today to the finish date.
struct Kastenverlauf {
  std::vector<std::pair<QDate, int>> Kasten1;
  std::vector<std::pair<QDate, int>> Prognoselinie;  // empty without a finish date
};
Kastenverlauf Kastenverlauf_Berechnen(const Lernfortschritt_Zahlen& zahlen, const Prognose& prognose,
                                      const QDateTime& jetzt);

struct Lernfortschritt {
  QString Statistik_Lernfortschritt;
  Lernfortschritt_Zahlen Zahlen;
  std::optional<Prognose> Vorhersage;
};

// All of it as of the program's clock.
Ergebnis<Lernfortschritt> Statistik_Lernfortschritt_bestimmen(Datenbank& DB);

// "Vokabeln nachlernen": sets back the candidates in list order, at most
// four, and returns the notice for the pupil.
QString Vokabeln_Nachlernen(Datenbank& DB, const std::vector<Nachlernkandidat>& kandidaten);
