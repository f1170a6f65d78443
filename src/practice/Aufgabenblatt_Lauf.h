#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

#include "practice/Aufgabenrunner.h"

class Arbeitsflaeche;
class Datenbank;

// The run of one sheet: its tasks one by one on the runner of the sheet's
// kind, wrong ones again at the end, the card box after every presentation,
// then the result screen and the run log row.
class Aufgabenblatt_Lauf : public QObject {
  Q_OBJECT
public:
  explicit Aufgabenblatt_Lauf(Arbeitsflaeche& flaeche);
  ~Aufgabenblatt_Lauf() override;

  // The dispatch table: sheet kind name -> runner.
  void Runner_Registrieren(const QString& Aufgabenblattart, Runnerfabrik fabrik);

  // Runs the sheet whose key is in AB_D_Rowid_AB.
  void Aufgabenblatt_Abfragen();
  // The result of the task on screen: flag, counters, task log, both bars.
  void Antwort_Buchen(bool richtig);
  // Back to the selection screen ("Alle Aufgabenblätter", abort).
  void Aufgabenblatt_beenden();
  // The sheet after the current one in the list of the last choice.
  void Naechstes_Aufgabenblatt();

  Datenbank& DB();
  Arbeitsflaeche& flaeche() { return flaeche_; }
  bool Status_AufgabeAbbrechen = false;

  // "Gesamt: N  Richtig: R  Fehler: F  Rest: U"
  static QString Laufzaehler_Text(int gesamt, int richtig, int fehler, int rest);
  // Minutes and seconds of a duration, two digits each, hours dropped.
  static QString Dauer_Text(qint64 sekunden);

private:
  void Naechste_Aufgabe();
  void Nach_Runner(bool abbruch);
  void Lauf_Abschliessen();
  void Status_Zeigen();

  Arbeitsflaeche& flaeche_;
  QHash<QString, Runnerfabrik> runner_;
  std::unique_ptr<Aufgabenrunner> aktueller_runner_;
  qint64 aktuelle_aufgabe_ = 0;
  bool beurteilt_ = false;
};
