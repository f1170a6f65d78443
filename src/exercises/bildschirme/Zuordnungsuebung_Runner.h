#pragma once
#include <QPointer>

#include "exercises/kern/Aufgabenmarkup.h"
#include "oberflaeche/Runnerbausatz.h"
#include "practice/bildschirme/Aufgabenrunner.h"

class Aufgabenbildschirm;
class QComboBox;
class QGridLayout;

// An editable drop-down in the default font, as wide as its longest option
// plus 5 characters, starting empty.
QComboBox* Auswahlliste(QWidget* eltern, const QStringList& Zuordnungen, const QString& name,
                        const QString& beschreibung);

// A matching task: one place in a sentence, filled from a drop-down whose
// text may also be typed.
class Zuordnungsuebung_Runner : public Aufgabenrunner {
  Q_OBJECT
public:
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override;

  // "Prüfen" and Return in the drop-down; an empty drop-down is no answer.
  void callback();

protected:
  // The task row with its correction row; the vocabulary kinds share it.
  void Aufgabe_Anlegen();

private:
  void Beispiel_Anlegen(const QString& Angabentext);

protected:
  QPointer<Aufgabenbildschirm> bildschirm_;
  Zuordnungsuebung_Teile teile_;
  QPointer<QComboBox> auswahl_;
  QGridLayout* gitter_ = nullptr;
  Korrekturraster raster_;
};
