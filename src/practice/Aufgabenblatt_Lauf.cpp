/*
 * Drives one run through a sheet: it loads the sheet, takes tasks off the front of
 * AB_D_Aufgabenliste, shows each through a runner made for the sheet's kind and ends with the
 * result screen. The task list and the counters live in the store object; this class holds the
 * current task's key and whether it has been judged. A presentation passes through
 * Naechste_Aufgabe, Antwort_Buchen and Nach_Runner, which goes back to Naechste_Aufgabe unless the
 * run was aborted. The runner's signals arrive queued, so control returns to the event loop
 * between tasks.
 */
#include "practice/Aufgabenblatt_Lauf.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "practice/Arbeitsflaeche.h"
#include "store/Aufgabenblattarten.h"
#include "platform/Beobachtbar.h"
#include "store/Datenbank.h"
#include "platform/Dialoge.h"
#include "store/Einstellungen.h"
#include "practice/Ergebnisanzeige.h"
#include "store/Laufergebnis.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "store/Programmwerte.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"

namespace {

const QString Logvorsatz = QStringLiteral("Aufgabenblatt bearbeiten - ");

}  // namespace

Aufgabenblatt_Lauf::Aufgabenblatt_Lauf(Arbeitsflaeche& flaeche) : flaeche_(flaeche) {}

Aufgabenblatt_Lauf::~Aufgabenblatt_Lauf() = default;

Datenbank& Aufgabenblatt_Lauf::DB() { return flaeche_.DB(); }

// Registering a kind a second time replaces its factory.
void Aufgabenblatt_Lauf::Runner_Registrieren(const QString& Aufgabenblattart, Runnerfabrik fabrik) {
  runner_.insert(Aufgabenblattart, std::move(fabrik));
}

QString Aufgabenblatt_Lauf::Laufzaehler_Text(int gesamt, int richtig, int fehler, int rest) {
  return QStringLiteral("Gesamt: %1  Richtig: %2  Fehler: %3  Rest: %4").arg(gesamt).arg(richtig).arg(fehler).arg(rest);
}

// 3725 seconds are 1:02:05 and give "02:05". A negative span, as after the clock was set back,
// gives "00:00".
QString Aufgabenblatt_Lauf::Dauer_Text(qint64 sekunden) {
  sekunden = std::max<qint64>(0, sekunden);
  return QStringLiteral("%1:%2")
      .arg((sekunden / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

void Aufgabenblatt_Lauf::Status_Zeigen() {
  Datenbank& db = DB();
  flaeche_.Statusleiste().setzen(
      Laufzaehler_Text(db.AB_D_AZAufgabenAktiv, db.AB_D_AZRichtig, db.AB_D_AZFalsch, db.AB_D_AZUebrig));
}

void Aufgabenblatt_Lauf::Aufgabenblatt_Abfragen() {
  Datenbank& db = DB();
  Log(Logvorsatz + QStringLiteral("Start, Rowid_AB: ") + QString::number(db.AB_D_Rowid_AB));
  Status_AufgabeAbbrechen = false;
  flaeche_.Arbeitsbereich_Aufraeumen();
  db.Aufgabenblatt_Laden(db.AB_D_Rowid_AB);
  Status_Zeigen();
  // Taken after loading, so the time the store needs is not part of the run's duration.
  db.AB_D_Startzeit = plattform().uhr->jetzt();
  db.AB_D_AZRichtig = 0;
  db.AB_D_AZFalsch = 0;
  Log(Logvorsatz + QStringLiteral("Aufgabenzahl zu bearbeiten: ") + QString::number(db.AB_D_Aufgabenliste.size()));
  Naechste_Aufgabe();
}

// The task leaves the list before it is shown; only Nach_Runner can put it back. An empty list,
// also one that was empty right after loading, leads straight to the result.
void Aufgabenblatt_Lauf::Naechste_Aufgabe() {
  Datenbank& db = DB();
  if (db.AB_D_Aufgabenliste.empty()) {
    Lauf_Abschliessen();
    return;
  }
  aktuelle_aufgabe_ = db.AB_D_Aufgabenliste.front();
  db.AB_D_Aufgabenliste.pop_front();
  Log(Logvorsatz + QStringLiteral("Loop - Aufgabennummer zu bearbeiten: ") + QString::number(aktuelle_aufgabe_));
  db.Aufgabe_Laden(aktuelle_aufgabe_);
  db.A_D_Rowid_A = aktuelle_aufgabe_;

  // A kind without a factory but with a code is a known one: the pupil gets a notice and returns
  // to the choice. A kind with neither ends the program with code 1.
  const auto fabrik = runner_.constFind(db.AB_D_Aufgabenblattart);
  if (fabrik == runner_.constEnd() && !Aufgabenblattart_Code(db.AB_D_Aufgabenblattart).isEmpty()) {
    // One of the ten kinds whose exercise screen this build does not have.
    plattform().dialoge->information(QStringLiteral("Hinweis"), QStringLiteral("Aufgabenblätter der Art „") +
                                                                    db.AB_D_Aufgabenblattart +
                                                                    QStringLiteral("“ können noch nicht geübt werden."));
    Aufgabenblatt_beenden();
    return;
  }
  if (fabrik == runner_.constEnd()) {
    plattform().dialoge->warnung(QStringLiteral("Fehler"),
                                 QStringLiteral("Unbekannte Aufgabenblattart: ") + db.AB_D_Aufgabenblattart);
    plattform().ende->sofort(1);
    return;
  }
  // Antwort_Buchen accepts one result again for this presentation.
  beurteilt_ = false;
  // The menus stay locked until Aufgabenblatt_beenden or Naechstes_Aufgabenblatt frees them.
  flaeche_.Menues_Sperren();
  QFrame* frame = flaeche_.Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Aufgabenblatt_Abfragen"));
  aktueller_runner_ = (*fabrik)();
  // Queued: the runner's screen is taken down only after its handler returned.
  connect(aktueller_runner_.get(), &Aufgabenrunner::weiter, this, [this] { Nach_Runner(false); },
          Qt::QueuedConnection);
  connect(aktueller_runner_.get(), &Aufgabenrunner::abbrechen, this, [this] { Nach_Runner(true); },
          Qt::QueuedConnection);
  // Started last, so that both signals are connected before the runner can emit one.
  aktueller_runner_->starten(*this, frame);
}

// The remaining count falls with each right answer, while the right and wrong counters change only
// at a task's first presentation.
void Aufgabenblatt_Lauf::Antwort_Buchen(bool richtig) {
  Datenbank& db = DB();
  if (beurteilt_) return;  // one result per presentation
  beurteilt_ = true;
  db.AufgabenD_Richtig = richtig;
  // Right plus wrong grows by one per first presentation, so once it reaches the number of active
  // tasks the rest are repeats. With 3 tasks and one wrong answer the sum is 2 + 1 = 3 after the
  // third; the repeated task then only lowers AB_D_AZUebrig.
  const bool erste_vorlage = db.AB_D_AZRichtig + db.AB_D_AZFalsch < db.AB_D_AZAufgabenAktiv;
  if (richtig) {
    --db.AB_D_AZUebrig;
    if (erste_vorlage) ++db.AB_D_AZRichtig;
  } else if (erste_vorlage) {
    ++db.AB_D_AZFalsch;
  }
  db.Logeintrag_A(db.A_D_Rowid_A, jetzt(), richtig ? QStringLiteral("True") : QStringLiteral("False"));
  Status_Zeigen();
  db.Ergebnisse_heute();
}

void Aufgabenblatt_Lauf::Nach_Runner(bool abbruch) {
  if (!aktueller_runner_) return;
  // The pointer is free for the next runner at once, while the old object lives on until the event
  // loop deletes it.
  aktueller_runner_.release()->deleteLater();
  if (abbruch) Status_AufgabeAbbrechen = true;
  flaeche_.Arbeitsbereich_Aufraeumen();
  Datenbank& db = DB();
  // A task left before its answer was judged stays where it is.
  if (beurteilt_) {
    db.KK_Updaten(aktuelle_aufgabe_, db.AufgabenD_Richtig);
    // The task goes behind those still waiting: with 1, 2, 3 and a wrong answer to 1, the order
    // becomes 2, 3, 1.
    if (!db.AufgabenD_Richtig) db.AB_D_Aufgabenliste.push_back(aktuelle_aufgabe_);
  }
  // Tested after the booking above, so an answer already judged still counts in the card box when
  // the pupil aborts.
  if (Status_AufgabeAbbrechen) {
    Log(Logvorsatz + QStringLiteral("Abbruchsignal"));
    Aufgabenblatt_beenden();
    return;
  }
  Naechste_Aufgabe();
}

// Reached only through an empty task list; an aborted run goes to Aufgabenblatt_beenden and gets
// neither a result screen nor a run log row.
void Aufgabenblatt_Lauf::Lauf_Abschliessen() {
  Datenbank& db = DB();
  Log(Logvorsatz + QStringLiteral("Ergebnis ins Logfile"));
  db.AB_D_Dauer = Dauer_Text(db.AB_D_Startzeit.secsTo(plattform().uhr->jetzt()));

  // The setting is tested first, so the store's check does not run at all when it is off.
  auto& einstellungen = Einstellungen_Dict();
  if (einstellungen.Wahrheitswert(QStringLiteral("Schnellhochstufung")) &&
      db.Schnellhochstufung_pruefen(db.AB_D_Rowid_AB))
    plattform().dialoge->information(
        QStringLiteral("Schnellhochstufung"),
        QStringLiteral("Toll gemacht! Schon beim ersten Mal waren alle Aufgaben im neuen Aufgabenblatt richtig. "
                       "Alle Aufgaben kommen sofort in den Karteikasten 1."));

  if (einstellungen.Wahrheitswert(QStringLiteral("Upload_Aktiv")) &&
      !einstellungen.Text(QStringLiteral("Vorname")).isEmpty() &&
      !einstellungen.Text(QStringLiteral("Nachname")).isEmpty() &&
      !einstellungen.Text(QStringLiteral("Uploadkennung")).isEmpty()) {
    const QString letzter = einstellungen.Text(QStringLiteral("Letzter_Upload"));
    // The first ten characters of a timestamp are its date. Without the setting for an upload
    // after each run, only the first finished run of a day starts one.
    if (einstellungen.Wahrheitswert(QStringLiteral("Upload_Nach_Jeder_Uebung")) || letzter.isEmpty() ||
        letzter.left(10) != jetzt().left(10))
      flaeche_.Tagebuch_Upload_Nach_Lauf();
    einstellungen.Text_Setzen(QStringLiteral("Letzter_Upload"), jetzt());
    Einstellungen_speichern();
  }

  flaeche_.Arbeitsbereich_Aufraeumen();
  QFrame* frame = flaeche_.Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Aufgabenblatt_Abfragen"));
  auto* anzeige = new Ergebnisanzeige(db.AB_D_Titel, db.AB_D_AZAufgabenAktiv, db.AB_D_AZRichtig, db.AB_D_AZFalsch,
                                      db.AB_D_Dauer, flaeche_.Bildschirmbreite() - 50, frame);
  frame->layout()->addWidget(anzeige);
  // Both connections are queued because their handlers clear the workspace that holds the sender.
  connect(anzeige, &Ergebnisanzeige::alle_aufgabenblaetter, this, &Aufgabenblatt_Lauf::Aufgabenblatt_beenden,
          Qt::QueuedConnection);
  connect(anzeige, &Ergebnisanzeige::naechstes_aufgabenblatt, this, &Aufgabenblatt_Lauf::Naechstes_Aufgabenblatt,
          Qt::QueuedConnection);
  anzeige->naechstes()->setFocus();

  // Dauer_Text yields two digits, a colon and two digits, so the outer pairs are minutes and
  // seconds: "02:05" gives 2 and 5.
  const Laufergebnis ergebnis{db.AB_D_AZAufgabenAktiv, db.AB_D_AZRichtig, db.AB_D_AZFalsch,
                              db.AB_D_Dauer.left(2).toInt(), db.AB_D_Dauer.right(2).toInt()};
  // Only a run whose first presentations add up is logged.
  if (db.AB_D_AZAufgabenAktiv == db.AB_D_AZRichtig + db.AB_D_AZFalsch)
    db.Logeintrag_AB(db.AB_D_Rowid_AB, std::nullopt, jetzt(), Laufergebnis_Text(ergebnis));
}

// The common way back for an abort, a kind that cannot be practised yet and the button on the
// result screen.
void Aufgabenblatt_Lauf::Aufgabenblatt_beenden() {
  Log(Logvorsatz + QStringLiteral("Beendet"));
  flaeche_.Arbeitsbereich_Aufraeumen();
  flaeche_.Menues_Freigeben();
  flaeche_.Ueben_Aufgabenblatt_Waehlen();
}

// Finds the current sheet number in the list of the last choice and runs the one behind it. With
// 4, 7, 9 and sheet 7 just done, 9 follows; after 9, or if the number is not in the list, the
// choice opens again.
void Aufgabenblatt_Lauf::Naechstes_Aufgabenblatt() {
  Log(Logvorsatz + QStringLiteral("Beendet"));
  flaeche_.Arbeitsbereich_Aufraeumen();
  flaeche_.Menues_Freigeben();
  flaeche_.Statusleiste().setzen(Laufzaehler_Text(0, 0, 0, 0));
  flaeche_.Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Naechstes_Aufgabenblatt"));
  Datenbank& db = DB();
  const QVariantList& liste = db.ABL_Sortierte_Aufgabennnummern;
  qsizetype stelle = -1;
  // The numbers are variants, so both sides are compared as text.
  for (qsizetype i = 0; i < liste.size(); ++i)
    if (liste[i].toString() == db.AB_D_Aufgabenblattnummer.toString()) {
      stelle = i;
      break;
    }
  // No next sheet: back to the choice.
  if (stelle < 0 || stelle + 1 >= liste.size()) {
    flaeche_.Arbeitsbereich_Aufraeumen();
    flaeche_.Ueben_Aufgabenblatt_Waehlen();
    return;
  }
  const auto schluessel = db.Aufgabenblatt_Rowid_AB_Bestimmen(liste[stelle + 1]);
  if (!schluessel) return;
  db.AB_D_Rowid_AB = *schluessel;
  Aufgabenblatt_Abfragen();
}
