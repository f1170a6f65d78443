/*
 * Runs a multiple choice task: it reads question, choices and solution from the current task, lays
 * them out in a grid and checks the ticks once. starten fills the members that callback later
 * needs, above all the choices, the solution, the grid and the common box width. callback gathers
 * the ticks, has them judged and puts a new, locked box in the place of each old one. The index of
 * a choice ties its text, its box, its grid row and its verdict together.
 */
#include "exercises/bildschirme/MultipleChoice_Runner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <functional>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/bildschirme/Markup_Anzeige.h"
#include "exercises/kern/Aufgabenmarkup.h"
#include "exercises/kern/MultipleChoice_Pruefung.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "store/Datenbank.h"

namespace {

// A check box on which Return starts the check; once it shows the
// solution, it keeps its state.
class Auswahlkasten : public QCheckBox {
public:
  using QCheckBox::QCheckBox;
  // Left empty, Return goes the normal way of QCheckBox; the boxes built after the check rely on
  // that and get no function.
  std::function<void()> bei_eingabe;
  bool fest = false;

protected:
  // Qt calls this when the user toggles the box, but not for setChecked, so code can still set the
  // state of a locked box.
  void nextCheckState() override {
    if (!fest) QCheckBox::nextCheckState();
  }
  void keyPressEvent(QKeyEvent* ereignis) override {
    if (bei_eingabe && (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter)) {
      bei_eingabe();
      return;
    }
    QCheckBox::keyPressEvent(ereignis);
  }
};

// A box for one choice, as wide as the longest choice plus the box itself.
Auswahlkasten* Kasten(const QString& text, int breite, QWidget* eltern) {
  auto* kasten = new Auswahlkasten(text, eltern);
  kasten->setFont(schriften().font_sehr_gross);
  kasten->setAccessibleName(text);
  QStyleOptionButton option;
  option.initFrom(kasten);
  // The left edge of the contents is where the label starts, which is the room the indicator and
  // its gap need in the current style.
  const int kaestchen = kasten->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, kasten).left();
  kasten->setMinimumWidth(Zeichenbreite(kasten->font(), breite) + std::max(0, kaestchen));
  return kasten;
}

}  // namespace

// The texts are read first because the common width must be known before the first box is built.
void MultipleChoice_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const Geladene_Aufgabe& aufgabe = lauf.Aufgabe();
  const MultipleChoice_Teile teile = MultipleChoice_Lesen(aufgabe.A_D_Aufgabentext, aufgabe.A_D_Loesung);
  zuordnungen_ = teile.Zuordnungen;
  loesung_ = teile.Loesung;
  // Counted in characters; Kasten turns the number into pixels with the font of the box.
  for (const QString& z : zuordnungen_) breite_ = std::max(breite_, static_cast<int>(z.size()));

  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, frame, &MultipleChoice_Runner::callback);
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  raster_ = bildschirm_->Aufgabenraster(20);
  raster_->addWidget(Aufgabentext_Anzeigen(bereich, teile.Frage, QStringLiteral("Frage")), 0, 0,
                     Qt::AlignLeft | Qt::AlignTop);
  raster_->addWidget(bildschirm_->Pruefen_Knopf(bereich), 0, 1, Qt::AlignLeft | Qt::AlignTop);
  raster_->addWidget(bildschirm_->Abbrechen_Knopf(bereich), 0, 2, Qt::AlignLeft | Qt::AlignTop);

  for (qsizetype i = 0; i < zuordnungen_.size(); ++i) {
    Auswahlkasten* kasten = Kasten(zuordnungen_[i], breite_, bereich);
    kasten->setObjectName(QStringLiteral("Auswahl_%1").arg(i));
    kasten->bei_eingabe = [this] { callback(); };
    // Row 0 holds the question and the buttons, so choice i sits in row i + 1, below the two
    // buttons in columns 1 and 2. callback puts its new boxes into the same cells.
    raster_->addWidget(kasten, static_cast<int>(i) + 1, 1, 1, 2, Qt::AlignLeft);
    CheckButtons.emplace_back(kasten);
  }
  // A task without choices leaves the vector empty, and front() must not be called then.
  if (!CheckButtons.empty()) CheckButtons.front()->setFocus();
}

void MultipleChoice_Runner::callback() {
  // The screen may be gone, which makes the QPointer null, or the check may be done already; a
  // second run would judge the solution shown instead of the pupil's ticks.
  if (!bildschirm_ || bildschirm_->geprueft()) return;
  std::vector<bool> angekreuzt;
  // A box that no longer exists counts as not ticked, so the list keeps one entry per choice and
  // the indices still match.
  for (const auto& kasten : CheckButtons) angekreuzt.push_back(kasten && kasten->isChecked());
  const MultipleChoice_Urteil urteil = MultipleChoice_Pruefen(zuordnungen_, loesung_, angekreuzt);

  // The boxes now show the solution, their colours the pupil's mistakes.
  for (std::size_t i = 0; i < CheckButtons.size(); ++i) {
    Entfernen({CheckButtons[i]});
    Auswahlkasten* neu = Kasten(zuordnungen_[static_cast<qsizetype>(i)], breite_, bildschirm_->Aufgabenbereich());
    neu->setObjectName(QStringLiteral("Auswahl_%1").arg(i));
    // Tick and colour come from different lists: Auswahl_Korrekt sets the tick, Auswahl_Richtig
    // the colour. A box can therefore be ticked and still be coloured as a mistake.
    neu->setChecked(urteil.Auswahl_Korrekt[i]);
    neu->fest = true;
    Textfarbe(neu, Antwortfarbe(urteil.Auswahl_Richtig[i]));
    // The shown solution stays as it is until the pupil goes on.
    neu->setFocusPolicy(Qt::NoFocus);
    // Mouse, keyboard focus and toggling are each shut off, while the box stays enabled and so is
    // not greyed out.
    neu->setAttribute(Qt::WA_TransparentForMouseEvents);
    raster_->addWidget(neu, static_cast<int>(i) + 1, 1, 1, 2, Qt::AlignLeft);
    CheckButtons[i] = neu;
  }
  bildschirm_->Pruefung_Abschliessen(urteil.Richtig, false);
}
