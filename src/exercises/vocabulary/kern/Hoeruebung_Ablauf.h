#pragma once
// The course of one listening task without widgets: clicks, the one-second
// signal during which no click is taken, and the first try.
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class Hoeruebung_Ablauf : public QObject {
  Q_OBJECT
public:
  explicit Hoeruebung_Ablauf(QString Loesung, int signal_ms = 1000, QObject* eltern = nullptr);

  // A click on the picture with that path: whether its word is the solution
  // (exactly, case counts); nullopt while a signal runs or after the right one.
  std::optional<bool> Klick(const QString& Bildpfad);
  bool Signal_Laeuft() const { return signal_.isActive(); }
  // True until the first wrong click.
  bool Erster_Versuch() const { return erster_versuch_; }

signals:
  // The signal is over: after a right click the task is to be booked
  // (right only on the first try) and ended; after a wrong one the pictures
  // come back.
  void Signal_Vorbei(bool richtig);

private:
  QString Loesung_;
  QTimer signal_;
  bool erster_versuch_ = true;
  bool letzter_richtig_ = false;
  bool fertig_ = false;
};
