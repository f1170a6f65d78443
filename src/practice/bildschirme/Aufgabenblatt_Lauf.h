#pragma once
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <memory>

#include "practice/bildschirme/Aufgabenrunner.h"
#include "practice/kern/Laufstand.h"
#include "practice/kern/Tagesergebnis.h"
#include "store/Datenbank.h"

class Arbeitsflaeche;

// The run of one sheet on screen: its tasks one by one on the runner of the
// sheet's kind, the card box after every presentation, then the result
// screen and the run log row. The order of the tasks and the counters follow
// the run's rules (Laufstand); this class owns the loaded sheet and the task
// on screen.
class Aufgabenblatt_Lauf : public QObject {
  Q_OBJECT
public:
  explicit Aufgabenblatt_Lauf(Arbeitsflaeche& flaeche);
  ~Aufgabenblatt_Lauf() override;

  // The dispatch table: sheet kind name -> runner.
  void Runner_Registrieren(const QString& Aufgabenblattart, Runnerfabrik fabrik);

  // Runs the sheet with that key.
  void Aufgabenblatt_Abfragen(qint64 Rowid_AB);
  // The sheet numbers in the order of the last choice, for "Nächstes Aufgabenblatt".
  void Reihenfolge_Setzen(QVariantList ABL_Sortierte_Aufgabennnummern);
  // The result of the task on screen: flag, counters, task log, both bars.
  // A result that cannot be written is shown once and ends the run.
  void Antwort_Buchen(bool richtig);
  // A task on screen that cannot be practised (its text cannot be read): it
  // is booked wrong once, leaves the run and no longer counts as remaining.
  void Aufgabe_Unbrauchbar();
  // Back to the selection screen ("Alle Aufgabenblätter", abort).
  void Aufgabenblatt_beenden();
  // The sheet after the current one in the list of the last choice.
  void Naechstes_Aufgabenblatt();

  // What the runner on screen shows.
  const Geladenes_Blatt& Blatt() const { return blatt_; }
  const Geladene_Aufgabe& Aufgabe() const { return aufgabe_; }
  const Laufzaehler& Zaehler() const { return stand_.Zaehler(); }
  Arbeitsflaeche& flaeche() { return flaeche_; }
  bool Status_AufgabeAbbrechen = false;

  // "Gesamt: N  Richtig: R  Fehler: F  Rest: U"
  static QString Laufzaehler_Text(int gesamt, int richtig, int fehler, int rest);
  // Minutes and seconds of a duration, two digits each, hours dropped.
  static QString Dauer_Text(qint64 sekunden);

private:
  Datenbank& DB();
  void Naechste_Aufgabe();
  void Nach_Runner(bool abbruch);
  void Lauf_Abschliessen();
  void Status_Zeigen();
  // A failed write of the run: one message per run, then the run ends.
  void Buchung_Gescheitert(const Speicherfehler& fehler);
  // A sheet or task that cannot be read: the message, back to the choice.
  void Laden_Gescheitert(const Speicherfehler& fehler);

  Arbeitsflaeche& flaeche_;
  QHash<QString, Runnerfabrik> runner_;
  std::unique_ptr<Aufgabenrunner> aktueller_runner_;
  Geladenes_Blatt blatt_;
  Geladene_Aufgabe aufgabe_;
  Laufstand stand_;
  QDateTime AB_D_Startzeit;
  QString AB_D_Dauer;
  QVariantList ABL_Sortierte_Aufgabennnummern;
  bool buchung_gescheitert_ = false;
};
