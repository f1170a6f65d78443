/*
 * Judges clicks and, after each one it takes, runs a single-shot timer that blocks further clicks
 * and then reports the verdict.
 */
#include "exercises/vocabulary/kern/Hoeruebung_Ablauf.h"

#include "exercises/vocabulary/kern/Vokabel_Pfade.h"

Hoeruebung_Ablauf::Hoeruebung_Ablauf(QString Loesung, int signal_ms, QObject* eltern)
    : QObject(eltern), Loesung_(std::move(Loesung)) {
  signal_.setSingleShot(true);
  signal_.setInterval(signal_ms);
  connect(&signal_, &QTimer::timeout, this, [this] { emit Signal_Vorbei(letzter_richtig_); });
}

std::optional<bool> Hoeruebung_Ablauf::Klick(const QString& Bildpfad) {
  if (fertig_ || signal_.isActive()) return std::nullopt;
  letzter_richtig_ = Bildwort(Bildpfad) == Loesung_;
  // After the right picture fertig_ keeps clicks blocked even when the timer has run out.
  if (letzter_richtig_)
    fertig_ = true;
  else
    erster_versuch_ = false;
  signal_.start();
  return letzter_richtig_;
}
