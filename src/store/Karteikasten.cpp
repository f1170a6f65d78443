// The card box, the two practice logs, today's totals and fast promotion.
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>

#include "store/Datenbank.h"
#include "store/Laufergebnis.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "store/Verbindung.h"

namespace {

QString Fehlertext(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

void Datenbank::KK_Updaten(qint64 Rowid_A, bool Ergebnis) {
  try {
    SQLite::Statement lesen(*con_, "SELECT KK, ifnull(Zeitpunkt, '') FROM Karteikasten WHERE Rowid_A = ? "
                                   "ORDER BY rowid LIMIT 1");
    lesen.bind(1, static_cast<int64_t>(Rowid_A));
    if (!lesen.executeStep()) {
      Log(QStringLiteral("Karteikasten - kein Eintrag für Rowid_A: ") + QString::number(Rowid_A));
      return;
    }
    const int kasten = lesen.getColumn(0).getInt();
    const QString zeitpunkt = Spaltentext(lesen.getColumn(1));
    lesen.reset();
    const QString zeitpunkt_jetzt = jetzt();
    int neu = kasten;
    if (zeitpunkt.isEmpty())
      neu = Ergebnis ? 2 : 5;
    else if (zeitpunkt.left(10) != zeitpunkt_jetzt.left(10))
      neu = Ergebnis ? std::max(1, kasten - 1) : 5;
    else
      return;  // only the first answer of a day moves a task
    SQLite::Statement schreiben(*con_, "UPDATE Karteikasten SET KK = ?, Zeitpunkt = ? WHERE Rowid_A = ?");
    schreiben.bind(1, neu);
    schreiben.bind(2, Utf8(zeitpunkt_jetzt));
    schreiben.bind(3, static_cast<int64_t>(Rowid_A));
    schreiben.exec();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Karteikasten aktualisieren - Fehler: ") + Fehlertext(e));
  }
}

void Datenbank::Logeintrag_A(qint64 Rowid_A, const QString& Zeitpunkt, const QString& Inhalt) {
  try {
    // One row per task and day; a "Nachgelernt" row of the day counts too.
    SQLite::Statement heute(*con_,
                            "SELECT 1 FROM LogAufgaben WHERE Rowid_A = ? AND instr(Zeitpunkt, ?) > 0 LIMIT 1");
    heute.bind(1, static_cast<int64_t>(Rowid_A));
    heute.bind(2, Utf8(Zeitpunkt.left(10)));
    if (heute.executeStep()) return;
    heute.reset();
    SQLite::Statement einfuegen(*con_, "INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?)");
    einfuegen.bind(1, static_cast<int64_t>(Rowid_A));
    einfuegen.bind(2, Utf8(Zeitpunkt));
    einfuegen.bind(3, Utf8(Inhalt));
    einfuegen.exec();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Logeintrag Aufgabe - Fehler: ") + Fehlertext(e));
  }
}

void Datenbank::Logeintrag_AB(qint64 Rowid_AB, std::optional<qint64> Rowid_A, const QString& Zeitpunkt,
                              const QString& Inhalt) {
  try {
    SQLite::Statement einfuegen(*con_,
                                "INSERT INTO Log (Rowid_AB, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?, ?)");
    einfuegen.bind(1, static_cast<int64_t>(Rowid_AB));
    if (Rowid_A)
      einfuegen.bind(2, static_cast<int64_t>(*Rowid_A));
    else
      einfuegen.bind(2);
    einfuegen.bind(3, Utf8(Zeitpunkt));
    einfuegen.bind(4, Utf8(Inhalt));
    einfuegen.exec();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Logeintrag Aufgabenblatt - Fehler: ") + Fehlertext(e));
  }
  // From now on the finished run counts through its log row.
  AB_D_AZFalsch = 0;
  AB_D_AZRichtig = 0;
  AB_D_AZUebrig = AB_D_AZAufgabenAktiv;
}

void Datenbank::Ergebnisse_heute() {
  const QString heute = jetzt().left(10);
  // Every text that begins with today's date lies in [heute, heute with its
  // last character raised by one).
  QString morgen_grenze = heute;
  if (!morgen_grenze.isEmpty()) morgen_grenze.back() = QChar(morgen_grenze.back().unicode() + 1);
  Laufergebnis summe;
  try {
    SQLite::Statement abfrage(*con_, "SELECT Rowid_Log, Inhalt FROM Log WHERE Zeitpunkt >= ? AND Zeitpunkt < ?");
    abfrage.bind(1, Utf8(heute));
    abfrage.bind(2, Utf8(morgen_grenze));
    while (abfrage.executeStep()) {
      const QString inhalt = Spaltentext(abfrage.getColumn(1));
      const auto ergebnis = Laufergebnis_Lesen(inhalt);
      if (!ergebnis) {
        Log(QStringLiteral("Ergebnisse heute - Laufergebnis nicht lesbar, Rowid_Log: ") +
            QString::number(abfrage.getColumn(0).getInt64()) + QStringLiteral(", Inhalt: ") + inhalt);
        continue;
      }
      summe.Aufgaben += ergebnis->Aufgaben;
      summe.Richtig += ergebnis->Richtig;
      summe.Falsch += ergebnis->Falsch;
      summe.Minuten += ergebnis->Minuten;
      summe.Sekunden += ergebnis->Sekunden;
    }
  } catch (const std::exception& e) {
    Log(QStringLiteral("Ergebnisse heute - Fehler: ") + Fehlertext(e));
  }
  ER_heute_AZAufg = summe.Aufgaben;
  ER_heute_AZrichtig = summe.Richtig;
  ER_heute_AZfalsch = summe.Falsch;
  ER_heute_Zeit_Minuten = summe.Minuten + summe.Sekunden / 60;
  ER_heute_Zeit_Sekunden = summe.Sekunden % 60;
  ER_heute_Zeit = QStringLiteral("%1:%2")
                      .arg(ER_heute_Zeit_Minuten, 2, 10, QLatin1Char(' '))
                      .arg(ER_heute_Zeit_Sekunden, 2, 10, QLatin1Char('0'));
  Ergebnisse_heute_Text2 = QStringLiteral("Heute: Gesamt: ") +
                           QString::number(ER_heute_AZAufg + AB_D_AZAufgabenAktiv - AB_D_AZUebrig) +
                           QStringLiteral("  Richtig: ") + QString::number(ER_heute_AZrichtig + AB_D_AZRichtig) +
                           QStringLiteral("  Falsch: ") + QString::number(ER_heute_AZfalsch + AB_D_AZFalsch) +
                           QStringLiteral("  Zeit: ") + ER_heute_Zeit;
  const QString bisher = ergebnisbartext.wert();
  const qsizetype ende = bisher.indexOf(QStringLiteral("Heute: "));
  ergebnisbartext.setzen((ende < 0 ? bisher : bisher.left(ende)) + Ergebnisse_heute_Text2);
}

bool Datenbank::Schnellhochstufung_pruefen(qint64 Rowid_AB) {
  Log(QStringLiteral("Schnellhochstufung prüfen für Rowid_AB: ") + QString::number(Rowid_AB));
  if (AB_D_AZFalsch != 0) return false;
  try {
    const auto gibt_es = [this, Rowid_AB](const char* sql) {
      SQLite::Statement abfrage(*con_, sql);
      abfrage.bind(1, static_cast<int64_t>(Rowid_AB));
      return abfrage.executeStep();
    };
    if (gibt_es("SELECT 1 FROM LogAufgaben l JOIN Aufgaben a ON a.Rowid_A = l.Rowid_A "
                "WHERE a.Rowid_AB = ? AND l.Inhalt = 'False' LIMIT 1"))
      return false;
    if (gibt_es("SELECT 1 FROM Log WHERE Rowid_AB = ? LIMIT 1")) return false;
    if (gibt_es("SELECT 1 FROM Aufgaben a LEFT JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A "
                "WHERE a.Rowid_AB = ? AND ifnull(k.Zeitpunkt, '') = '' LIMIT 1")) {
      Log(QStringLiteral("Keine Schnellhochstufung, nicht alle Übungen im Blatt wurden bearbeitet: ") +
          QString::number(Rowid_AB));
      return false;
    }
    SQLite::Statement hochstufen(
        *con_, "UPDATE Karteikasten SET KK = 1 WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = ?)");
    hochstufen.bind(1, static_cast<int64_t>(Rowid_AB));
    hochstufen.exec();
    return true;
  } catch (const std::exception& e) {
    Log(QStringLiteral("Schnellhochstufung - Fehler: ") + Fehlertext(e));
    return false;
  }
}
