#pragma once
// Judging a matching answer and sizing its drop-down. No widgets.
#include <QString>
#include <QStringList>
#include <optional>

struct Zuordnungs_Ergebnis {
  QString Antwort;  // trimmed, as it is shown after the check
  bool Richtig = false;
  bool operator==(const Zuordnungs_Ergebnis&) const = default;
};

// nullopt while the drop-down's text is empty: the screen keeps waiting.
// A text of blanks is an answer (the empty one) and is judged.
std::optional<Zuordnungs_Ergebnis> Zuordnungsuebung_Pruefen(const QString& Loesung, const QString& text);

// Width of a drop-down in characters: its longest option plus 5.
int Auswahlbreite(const QStringList& Zuordnungen);
