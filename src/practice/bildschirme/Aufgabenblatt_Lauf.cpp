/*
 * Runs one exercise sheet from loading to the result screen. Aufgabenblatt_Abfragen loads the
 * sheet and fills stand_, then Naechste_Aufgabe shows one task at a time through a runner made for
 * the sheet's kind. The runner's signals come back queued to Nach_Runner, which fetches the next
 * task or ends the run; once stand_ has no more tasks, Lauf_Abschliessen stores the result and
 * shows it. Answers are logged as they are judged, but the card box moves only when the runner is
 * finished. After a failed write, buchung_gescheitert_ blocks further bookings until the next
 * start.
 */
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Beobachtbar.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "practice/bildschirme/Arbeitsflaeche.h"
#include "practice/bildschirme/Ergebnisanzeige.h"
#include "practice/kern/Kastenwechsel.h"
#include "practice/kern/Programmwerte.h"
#include "store/Aufgabenblattarten.h"
#include "store/Einstellungen.h"
#include "store/Laufergebnis.h"

namespace {

const QString Logvorsatz = QStringLiteral("Aufgabenblatt bearbeiten - ");

}  // namespace

Aufgabenblatt_Lauf::Aufgabenblatt_Lauf(Arbeitsflaeche& flaeche) : flaeche_(flaeche) {}

Aufgabenblatt_Lauf::~Aufgabenblatt_Lauf() = default;

Datenbank& Aufgabenblatt_Lauf::DB() { return flaeche_.DB(); }

// Has to happen before a sheet of this kind is started, because Naechste_Aufgabe looks the factory
// up for each task. Registering the same kind again replaces the earlier factory.
void Aufgabenblatt_Lauf::Runner_Registrieren(const QString& Aufgabenblattart, Runnerfabrik fabrik) {
  runner_.insert(Aufgabenblattart, std::move(fabrik));
}

// Holds sheet numbers, not row keys, in the order in which Naechstes_Aufgabenblatt steps through
// them.
void Aufgabenblatt_Lauf::Reihenfolge_Setzen(QVariantList reihenfolge) {
  ABL_Sortierte_Aufgabennnummern = std::move(reihenfolge);
}

QString Aufgabenblatt_Lauf::Laufzaehler_Text(int gesamt, int richtig, int fehler, int rest) {
  return QStringLiteral("Gesamt: %1  Richtig: %2  Fehler: %3  Rest: %4").arg(gesamt).arg(richtig).arg(fehler).arg(rest);
}

// Both fields are always two digits wide, which Lauf_Abschliessen relies on when it cuts the text
// apart again. Minutes are taken modulo 60, so 125 seconds give "02:05" and 3725 seconds give
// "02:05" as well. A negative span, as after the clock was set back, counts as zero.
QString Aufgabenblatt_Lauf::Dauer_Text(qint64 sekunden) {
  sekunden = std::max<qint64>(0, sekunden);
  return QStringLiteral("%1:%2")
      .arg((sekunden / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

void Aufgabenblatt_Lauf::Status_Zeigen() {
  const Laufzaehler& z = stand_.Zaehler();
  flaeche_.Statusleiste().setzen(
      Laufzaehler_Text(z.AB_D_AZAufgabenAktiv, z.AB_D_AZRichtig, z.AB_D_AZFalsch, z.AB_D_AZUebrig));
}

void Aufgabenblatt_Lauf::Aufgabenblatt_Abfragen(qint64 Rowid_AB) {
  Log(Logvorsatz + QStringLiteral("Start, Rowid_AB: ") + QString::number(Rowid_AB));
  // The same object serves one run after another, so both stop flags must be cleared here; a
  // leftover flag would end the new run after its first task.
  Status_AufgabeAbbrechen = false;
  buchung_gescheitert_ = false;
  flaeche_.Arbeitsbereich_Aufraeumen();
  auto geladen = DB().Aufgabenblatt_Laden(Rowid_AB);
  if (geladen && geladen->AB_D_Grammatikbereich_Fehlt) plattform().dialoge->zeigen(Grammatikbereich_Fehlt_Meldung());
  if (!geladen) {
    Laden_Gescheitert(geladen.fehler());
    return;
  }
  if (geladen->AB_D_Aufgabenliste.empty()) {
    // A run without tasks would only log an empty result.
    Log(Logvorsatz + QStringLiteral("keine Aufgaben zum Üben"));
    plattform().dialoge->information(QStringLiteral("Hinweis"),
                                     QStringLiteral("Dieses Aufgabenblatt hat keine Aufgaben zum Üben."));
    Aufgabenblatt_beenden();
    return;
  }
  // Replaced only after the sheet has loaded and proved not empty; until then blatt_ still
  // describes the previous sheet.
  blatt_ = std::move(*geladen);
  stand_.Beginnen(blatt_.AB_D_Aufgabenliste);
  aufgabe_ = {};
  Status_Zeigen();
  // Taken after loading, so the time the database needs is not counted as practice time.
  AB_D_Startzeit = plattform().uhr->jetzt();
  Log(Logvorsatz + QStringLiteral("Aufgabenzahl zu bearbeiten: ") +
      QString::number(stand_.Zaehler().AB_D_AZAufgabenAktiv));
  Naechste_Aufgabe();
}

void Aufgabenblatt_Lauf::Naechste_Aufgabe() {
  const std::optional<qint64> vorlage = stand_.Naechste_Aufgabe();
  if (!vorlage) {
    Lauf_Abschliessen();
    return;
  }
  const qint64 naechste = *vorlage;
  Log(Logvorsatz + QStringLiteral("Loop - Aufgabennummer zu bearbeiten: ") + QString::number(naechste));
  auto geladen = DB().Aufgabe_Laden(naechste);
  if (!geladen) {
    Laden_Gescheitert(geladen.fehler());
    return;
  }
  aufgabe_ = std::move(*geladen);
  // Antwort_Buchen logs the answer under this key, so it is set before the runner can report
  // anything.
  aufgabe_.A_D_Rowid_A = naechste;

  const QString& art = blatt_.AB_D_Aufgabenblattart;
  const auto fabrik = runner_.constFind(art);
  if (fabrik == runner_.constEnd() && !Aufgabenblattart_Code(art).isEmpty()) {
    // One of the ten kinds whose exercise screen this build does not have.
    plattform().dialoge->information(
        QStringLiteral("Hinweis"),
        QStringLiteral("Aufgabenblätter der Art „") + art + QStringLiteral("“ können noch nicht geübt werden."));
    Aufgabenblatt_beenden();
    return;
  }
  // Reached only when the kind has no code either, so it is unknown altogether. The return keeps
  // the end iterator from being called as a factory below.
  if (fabrik == runner_.constEnd()) {
    plattform().dialoge->warnung(QStringLiteral("Fehler"), QStringLiteral("Unbekannte Aufgabenblattart: ") + art);
    plattform().ende->sofort(1);
    return;
  }
  flaeche_.Menues_Sperren();
  QFrame* frame = flaeche_.Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Aufgabenblatt_Abfragen"));
  aktueller_runner_ = (*fabrik)();
  // Queued: the runner's screen is taken down only after its handler returned.
  connect(
      aktueller_runner_.get(), &Aufgabenrunner::weiter, this, [this] { Nach_Runner(false); }, Qt::QueuedConnection);
  connect(
      aktueller_runner_.get(), &Aufgabenrunner::abbrechen, this, [this] { Nach_Runner(true); }, Qt::QueuedConnection);
  // Started last: the signals are already connected, so one sent while starting is not lost.
  aktueller_runner_->starten(*this, frame);
}

// stand_ judges first and the log entry follows, so the counters on show include the answer even
// when storing it fails.
void Aufgabenblatt_Lauf::Antwort_Buchen(bool richtig) {
  if (buchung_gescheitert_ || !stand_.Beurteilen(richtig)) return;  // one result per presentation
  const auto gebucht =
      DB().Logeintrag_A(aufgabe_.A_D_Rowid_A, jetzt(), richtig ? QStringLiteral("True") : QStringLiteral("False"));
  Status_Zeigen();
  Ergebnisse_heute_Anzeigen(DB(), stand_.Zaehler(), flaeche_.Ergebnisleiste());
  if (!gebucht) {
    Buchung_Gescheitert(gebucht.fehler());
    // The screen on show is taken down as by "Abbrechen", once its handler returned.
    if (aktueller_runner_)
      QMetaObject::invokeMethod(aktueller_runner_.get(), &Aufgabenrunner::abbrechen, Qt::QueuedConnection);
  }
}

// Books the task as wrong first, unless it has already been judged, and then lets stand_ record it
// as unusable. The status line is drawn again only if that changed something.
void Aufgabenblatt_Lauf::Aufgabe_Unbrauchbar() {
  Antwort_Buchen(false);
  if (stand_.Unbrauchbar()) Status_Zeigen();
}

// Only the first failure of a run is reported. The flag is set before the message and also for a
// damaged file, since the callers end the run by it.
void Aufgabenblatt_Lauf::Buchung_Gescheitert(const Speicherfehler& fehler) {
  if (buchung_gescheitert_) return;
  buchung_gescheitert_ = true;
  Log(Logvorsatz + QStringLiteral("Ergebnis nicht gespeichert: ") + fehler.Grund);
  // A damaged file has been refused by the store with its own message.
  if (fehler.Beschaedigt()) return;
  plattform().dialoge->fehler(QStringLiteral("Fehler"),
                              QStringLiteral("Dein Ergebnis konnte nicht gespeichert werden: ") + fehler.Grund);
}

void Aufgabenblatt_Lauf::Laden_Gescheitert(const Speicherfehler& fehler) {
  if (!fehler.Beschaedigt())
    plattform().dialoge->fehler(QStringLiteral("Fehler"),
                                QStringLiteral("Das Aufgabenblatt kann nicht geladen werden: ") + fehler.Grund);
  Aufgabenblatt_beenden();
}

// Both runner signals end here. Without a current runner there is nothing to take down, so a
// signal arriving after the run has ended is dropped.
void Aufgabenblatt_Lauf::Nach_Runner(bool abbruch) {
  if (!aktueller_runner_) return;
  // Giving up ownership first leaves the pointer empty for the next runner, while Qt deletes the
  // old one later from the event loop.
  aktueller_runner_.release()->deleteLater();
  if (abbruch) Status_AufgabeAbbrechen = true;
  flaeche_.Arbeitsbereich_Aufraeumen();
  // A task left before its answer was judged stays where it is.
  const std::optional<Beurteilte_Vorlage> beurteilt = stand_.Vorlage_Beenden();
  // An answer judged before "Abbrechen" still moves its card. If its log entry failed, the card
  // stays put, so box and log do not drift apart.
  if (beurteilt && !buchung_gescheitert_) {
    const auto bewegt = KK_Updaten(DB(), beurteilt->Rowid_A, beurteilt->richtig);
    if (!bewegt) Buchung_Gescheitert(bewegt.fehler());
  }
  if (Status_AufgabeAbbrechen || buchung_gescheitert_) {
    Log(Logvorsatz + QStringLiteral("Abbruchsignal"));
    Aufgabenblatt_beenden();
    return;
  }
  Naechste_Aufgabe();
}

void Aufgabenblatt_Lauf::Lauf_Abschliessen() {
  Datenbank& db = DB();
  Log(Logvorsatz + QStringLiteral("Ergebnis ins Logfile"));
  // Measured before any dialog opens, so reading the messages below does not lengthen the practice
  // time.
  AB_D_Dauer = Dauer_Text(AB_D_Startzeit.secsTo(plattform().uhr->jetzt()));

  auto& einstellungen = Einstellungen_Dict();
  if (stand_.Schnellhochstufung_Moeglich(einstellungen.Wahrheitswert(Einstellung::Schnellhochstufung))) {
    // Three outcomes: an error ends the run, false means nothing was promoted and the run goes on
    // silently, true brings the praise.
    const auto hochgestuft = Schnellhochstufung_pruefen(db, blatt_.AB_D_Rowid_AB);
    if (!hochgestuft) {
      Buchung_Gescheitert(hochgestuft.fehler());
      Aufgabenblatt_beenden();
      return;
    }
    if (*hochgestuft)
      plattform().dialoge->information(
          QStringLiteral("Schnellhochstufung"),
          QStringLiteral("Toll gemacht! Schon beim ersten Mal waren alle Aufgaben im neuen Aufgabenblatt richtig. "
                         "Alle Aufgaben kommen sofort in den Karteikasten 1."));
  }

  if (Upload_Eingerichtet(einstellungen)) {
    const QString letzter = einstellungen.Text(Einstellung::Letzter_Upload);
    // Without the setting for every run, an upload is due if none was recorded or the first ten
    // characters of the stamp differ from the current ones.
    if (einstellungen.Wahrheitswert(Einstellung::Upload_Nach_Jeder_Uebung) || letzter.isEmpty() ||
        letzter.left(10) != jetzt().left(10))
      flaeche_.Tagebuch_Upload_Nach_Lauf();
    // Must follow the comparison above; written earlier, the stamp would always match the current
    // time.
    einstellungen.Text_Setzen(Einstellung::Letzter_Upload, jetzt());
    // A failure is logged; the shutdown saves again and shows it.
    (void)Einstellungen_speichern();
  }

  // A copy, so the result screen shows the logged figures whatever Geloggt() does to stand_.
  const Laufzaehler gezaehlt = stand_.Zaehler();
  // Only a run whose first presentations add up is logged; the result screen
  // follows only when the run is stored.
  if (stand_.Vollstaendig()) {
    // "02:05" is split into 2 minutes and 5 seconds.
    const Laufergebnis ergebnis{gezaehlt.AB_D_AZAufgabenAktiv, gezaehlt.AB_D_AZRichtig, gezaehlt.AB_D_AZFalsch,
                                AB_D_Dauer.left(2).toInt(), AB_D_Dauer.right(2).toInt()};
    const auto geloggt = db.Logeintrag_AB(blatt_.AB_D_Rowid_AB, std::nullopt, jetzt(), Laufergebnis_Text(ergebnis));
    if (!geloggt) {
      Buchung_Gescheitert(geloggt.fehler());
      Aufgabenblatt_beenden();
      return;
    }
    stand_.Geloggt();
  }

  flaeche_.Arbeitsbereich_Aufraeumen();
  QFrame* frame = flaeche_.Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Aufgabenblatt_Abfragen"));
  auto* anzeige =
      new Ergebnisanzeige(blatt_.AB_D_Aufgabenblattname, gezaehlt.AB_D_AZAufgabenAktiv, gezaehlt.AB_D_AZRichtig,
                          gezaehlt.AB_D_AZFalsch, AB_D_Dauer, flaeche_.Bildschirmbreite() - 50, frame);
  frame->layout()->addWidget(anzeige);
  // Queued because both slots clear the work area that holds this result screen; its own handler
  // has to return first.
  connect(anzeige, &Ergebnisanzeige::alle_aufgabenblaetter, this, &Aufgabenblatt_Lauf::Aufgabenblatt_beenden,
          Qt::QueuedConnection);
  connect(anzeige, &Ergebnisanzeige::naechstes_aufgabenblatt, this, &Aufgabenblatt_Lauf::Naechstes_Aufgabenblatt,
          Qt::QueuedConnection);
  anzeige->naechstes()->setFocus();
}

// The common way out for an abort, a failed load or write, an empty sheet and the button for all
// sheets. Menus locked for the tasks are released here.
void Aufgabenblatt_Lauf::Aufgabenblatt_beenden() {
  Log(Logvorsatz + QStringLiteral("Beendet"));
  flaeche_.Arbeitsbereich_Aufraeumen();
  flaeche_.Menues_Freigeben();
  flaeche_.Ueben_Aufgabenblatt_Waehlen();
}

void Aufgabenblatt_Lauf::Naechstes_Aufgabenblatt() {
  Log(Logvorsatz + QStringLiteral("Beendet"));
  flaeche_.Arbeitsbereich_Aufraeumen();
  flaeche_.Menues_Freigeben();
  flaeche_.Statusleiste().setzen(Laufzaehler_Text(0, 0, 0, 0));
  flaeche_.Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Naechstes_Aufgabenblatt"));
  const QVariantList& liste = ABL_Sortierte_Aufgabennnummern;
  qsizetype stelle = -1;
  // Compared as text, so a number matches even if the two variants hold different types. With the
  // list 3, 7, 12 and sheet 7 finished, stelle is 1 and sheet 12 follows; after 12, or for a sheet
  // not in the list, the choice opens.
  for (qsizetype i = 0; i < liste.size(); ++i)
    if (liste[i].toString() == blatt_.AB_D_Aufgabenblattnummer.toString()) {
      stelle = i;
      break;
    }
  // No next sheet: back to the choice.
  if (stelle < 0 || stelle + 1 >= liste.size()) {
    flaeche_.Arbeitsbereich_Aufraeumen();
    flaeche_.Ueben_Aufgabenblatt_Waehlen();
    return;
  }
  const auto schluessel = DB().Aufgabenblatt_Rowid_AB_Bestimmen(liste[stelle + 1]);
  if (!schluessel) {
    plattform().dialoge->zeigen(Blattnummer_Fehlt_Meldung());
    return;
  }
  Aufgabenblatt_Abfragen(*schluessel);
}
