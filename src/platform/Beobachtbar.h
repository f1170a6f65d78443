/*
 * Holds a bool or a text and signals real changes only. That ends the loop of a two-way binding: a
 * widget calls setzen, geaendert updates the widget, and its second setzen finds an equal value
 * and returns.
 */
#pragma once
// Observable values: widgets bind to them both ways, the store writes them.
#include <QObject>
#include <QString>

class Beobachtbarer_Bool : public QObject {
  Q_OBJECT
public:
  explicit Beobachtbarer_Bool(bool wert = false) : wert_(wert) {}
  bool wert() const { return wert_; }
  void setzen(bool wert) {
    if (wert == wert_) return;
    // Stored before the signal, so that a slot reading wert() or calling setzen again meets the
    // new value.
    wert_ = wert;
    emit geaendert(wert_);
  }
signals:
  void geaendert(bool wert);

private:
  bool wert_;
};

class Beobachtbarer_Text : public QObject {
  Q_OBJECT
public:
  explicit Beobachtbarer_Text(QString wert = {}) : wert_(std::move(wert)) {}
  const QString& wert() const { return wert_; }
  void setzen(const QString& wert) {
    if (wert == wert_) return;
    wert_ = wert;
    emit geaendert(wert_);
  }
signals:
  void geaendert(const QString& wert);

private:
  QString wert_;
};
