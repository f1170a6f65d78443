/*
 * Implements the program's dialog interface with Qt, so callers get their answer as a plain return
 * value.
 */
#pragma once
#include "platform/Dialoge.h"

// Modal dialogs over the active window, with exactly the given titles.
class Qt_Dialoge : public Dialoge {
public:
  void nachricht(Dialogart art, const QString& titel, const QString& text) override;
  bool frage(const QString& titel, const QString& text) override;
  // Enter pressed at once answers No here, but Yes in frage.
  bool frage_nein_vorgabe(const QString& titel, const QString& text) override;
  std::optional<QString> text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) override;
  // The number lies within minimum and maximum, both included.
  std::optional<int> ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe, int minimum,
                                      int maximum) override;
  // vorgabe is the folder in which the chooser opens, not a fallback: cancelling gives nullopt.
  std::optional<QString> ordner_waehlen(const QString& titel, const QString& vorgabe) override;
  std::optional<QString> speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                               const QString& filter) override;
  std::optional<QString> passwort_eingabe(const QString& titel, const QString& text) override;
};
