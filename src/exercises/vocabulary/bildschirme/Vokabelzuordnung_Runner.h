#pragma once
#include "exercises/bildschirme/Zuordnungsuebung_Runner.h"

// A vocabulary matching or article task: the matching task row and check,
// with statement, picture and the picture's sound instead of the example;
// the two kinds differ only in the answer heading.
class Vokabelzuordnung_Runner : public Zuordnungsuebung_Runner {
  Q_OBJECT
public:
  explicit Vokabelzuordnung_Runner(QString Antwortueberschrift)
      : antwortueberschrift_(std::move(Antwortueberschrift)) {}
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;

private:
  QString antwortueberschrift_;
};

struct Vokabel_Zuordnungsuebung_Runner : Vokabelzuordnung_Runner {
  Vokabel_Zuordnungsuebung_Runner() : Vokabelzuordnung_Runner(QStringLiteral("Antwort:")) {}
};
struct Vokabel_Artikeluebung_Runner : Vokabelzuordnung_Runner {
  Vokabel_Artikeluebung_Runner() : Vokabelzuordnung_Runner(QStringLiteral("Wähle den passenden Artikel aus:")) {}
};
