#pragma once
#include <QObject>
#include <functional>
#include <memory>

class Aufgabenblatt_Lauf;
class QFrame;

// The exercise screen of one sheet kind, made anew for every presentation of
// a task. It reads the loaded task and sheet from the store, builds its
// screen in the given workspace frame, books the judged answer through
// Aufgabenblatt_Lauf::Antwort_Buchen and ends with one of its two signals.
class Aufgabenrunner : public QObject {
  Q_OBJECT
public:
  virtual void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) = 0;
signals:
  void weiter();     // "Weiter": the run goes on
  void abbrechen();  // "Abbrechen": the run ends without result
};

using Runnerfabrik = std::function<std::unique_ptr<Aufgabenrunner>()>;
