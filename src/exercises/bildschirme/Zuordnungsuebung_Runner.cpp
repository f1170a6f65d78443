/*
 * Runs a matching task: an example on top, below it a sentence with an editable drop-down in its
 * gap. starten reads the task into teile_, builds the example and then the task row, together with
 * a second row that holds the correction. Return in the drop-down or the check button leads to
 * callback, which judges the current text, swaps the drop-down for a coloured label and shows the
 * correction row after a wrong answer. Auswahlliste builds the drop-downs of both the example and
 * the task.
 */
#include "exercises/bildschirme/Zuordnungsuebung_Runner.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/bildschirme/Markup_Anzeige.h"
#include "exercises/kern/Zuordnungs_Pruefung.h"
#include "oberflaeche/Schriften.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "store/Datenbank.h"

namespace {

// The list starts with an empty entry: from the empty field the first Down
// shows the first option instead of choosing the empty one, which would look
// as if nothing happened.
class Erste_Option_Nach_Unten : public QObject {
public:
  using QObject::QObject;

protected:
  // The cast holds only because the filter is installed on combo boxes alone; on another kind of
  // object it would be undefined.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    auto* auswahl = static_cast<QComboBox*>(objekt);
    // Steps in only for a plain Down with nothing chosen or typed, an empty first entry and at
    // least one more behind it. Any other case returns false, and the combo box handles the key
    // itself.
    if (ereignis->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_Down ||
        static_cast<QKeyEvent*>(ereignis)->modifiers() != Qt::NoModifier || auswahl->count() < 2 ||
        !auswahl->itemText(0).isEmpty() || auswahl->currentIndex() > 0 || !auswahl->currentText().isEmpty())
      return false;
    auswahl->setCurrentIndex(1);
    // Consuming the key matters: if it were passed on, the combo box would move one entry further,
    // from the first option to the second.
    return true;
  }
};

}  // namespace

QComboBox* Auswahlliste(QWidget* eltern, const QStringList& Zuordnungen, const QString& name,
                        const QString& beschreibung) {
  auto* auswahl = new QComboBox(eltern);
  auswahl->setObjectName(name);
  auswahl->setAccessibleName(beschreibung);
  // Some screens enlarge drop-downs; these keep the toolkit's default font.
  auswahl->setFont(schriften().default_font);
  // Must come before the calls below that use lineEdit(), because a combo box has that field only
  // while it is editable.
  auswahl->setEditable(true);
  // The field inside is what has the keyboard; a screen reader says its name.
  auswahl->lineEdit()->setAccessibleName(beschreibung);
  // What is typed is the answer as typed: no completion, no new entries.
  auswahl->setCompleter(nullptr);
  auswahl->setInsertPolicy(QComboBox::NoInsert);
  auswahl->addItems(Zuordnungen);
  // Adding items to an empty combo box selects the first one; -1 takes that choice back, so the
  // list starts with nothing chosen.
  auswahl->setCurrentIndex(-1);
  auswahl->clearEditText();
  auswahl->setMinimumContentsLength(Auswahlbreite(Zuordnungen));
  // Ties the width to the minimum length set above, so it does not follow the current entry.
  auswahl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auswahl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The combo box is the parent of its filter and deletes it along with itself.
  auswahl->installEventFilter(new Erste_Option_Nach_Unten(auswahl));
  return auswahl;
}

// Both parts need bildschirm_, and auswahl_ exists only after Aufgabe_Anlegen, so the focus is set
// last.
void Zuordnungsuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const Geladene_Aufgabe& aufgabe = lauf.Aufgabe();
  teile_ = Zuordnungsuebung_Lesen(aufgabe.A_D_Aufgabentext, aufgabe.A_D_Loesung);
  const QString Angabentext = aufgabe.AB_D_Angabentext;

  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, frame, &Zuordnungsuebung_Runner::callback);
  Beispiel_Anlegen(Angabentext);
  Aufgabe_Anlegen();
  auswahl_->setFocus();
}

void Zuordnungsuebung_Runner::Beispiel_Anlegen(const QString& Angabentext) {
  const Schriften& s = schriften();
  QWidget* bereich = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(bereich);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->addWidget(Ueberschrift(QStringLiteral("Beispielaufgabe:"), bereich));

  // Zuordnungen begins with an empty entry even when the text has no options, so the test for two
  // entries below means at least one real option.
  const Auswahl_Teile beispiel = Zuordnungsbeispiel_Lesen(Angabentext);
  auto* zeile = new QHBoxLayout;
  zeile->setSpacing(0);
  zeile->addWidget(Aufgabentext_Anzeigen(bereich, beispiel.Text_Vor, QStringLiteral("Beispiel_Text_Vor")));
  // The example drop-down is only there to be looked at: no Return, no effect.
  if (beispiel.Zuordnungen.size() >= 2)
    zeile->addWidget(Auswahlliste(bereich, beispiel.Zuordnungen, QStringLiteral("Beispiel_Auswahl"),
                                  QStringLiteral("Beispielauswahl")));
  zeile->addWidget(Aufgabentext_Anzeigen(bereich, beispiel.Text_Nach, QStringLiteral("Beispiel_Text_Nach")));
  zeile->addStretch(1);
  spalte->addLayout(zeile);

  spalte->addWidget(Leerzeile(bereich));
  spalte->addWidget(Ueberschrift(QStringLiteral("Beispiellösung:"), bereich));
  QTextEdit* loesung = Beispieltext_Anzeigen(bereich, Angabentext_Zerlegen(Angabentext).Beispielloesung, false);
  loesung->setObjectName(QStringLiteral("Beispielloesung"));
  // Two lines high, the default width of 80 characters.
  loesung->setFixedSize(Zeichenbreite(s.font_gross, 80), QFontMetrics(s.font_gross).lineSpacing() * 2 + 8);
  loesung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  spalte->addWidget(loesung, 0, Qt::AlignLeft);
}

// Builds two rows of three parts each: text before, gap, text after. The correction row repeats
// the sentence so that the solution stands below the answer in the same column.
void Zuordnungsuebung_Runner::Aufgabe_Anlegen() {
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  gitter_ = bildschirm_->Aufgabenraster(0);

  auswahl_ = Auswahlliste(bereich, teile_.Zuordnungen, QStringLiteral("Auswahl"), QStringLiteral("Antwort"));
  connect(auswahl_->lineEdit(), &QLineEdit::returnPressed, this, &Zuordnungsuebung_Runner::callback);
  QLabel* loesung = Textfarbe(
      Label(teile_.Loesung, schriften().font_sehr_gross_fett, bereich, QStringLiteral("Korrektur")), Farbe_Richtig);

  const QList<QWidget*> aufgabe{Aufgabentext_Anzeigen(bereich, teile_.Text_Vor, QStringLiteral("Text_Vor")),
                                auswahl_.data(),
                                Aufgabentext_Anzeigen(bereich, teile_.Text_Nach, QStringLiteral("Text_Nach"))};
  const QList<QWidget*> korrektur{
      Aufgabentext_Anzeigen(bereich, teile_.Text_Vor, QStringLiteral("Korrektur_Text_Vor")), loesung,
      Aufgabentext_Anzeigen(bereich, teile_.Text_Nach, QStringLiteral("Korrektur_Text_Nach"))};
  raster_.Anlegen(gitter_, aufgabe, korrektur);
  raster_.Rechts_Anfuegen(bildschirm_->Pruefzeile(bereich));
}

void Zuordnungsuebung_Runner::callback() {
  // After a check the drop-down is on its way out, so a further call has to stop here, as does one
  // that comes when the screen or the drop-down is gone.
  if (!bildschirm_ || bildschirm_->geprueft() || !auswahl_) return;
  const auto ergebnis = Zuordnungsuebung_Pruefen(teile_.Loesung, auswahl_->currentText());
  // Without a result nothing has changed yet, so the pupil can still answer and check again.
  if (!ergebnis) return;

  // The answer takes the drop-down's place; a label has no Return binding.
  QLabel* antwort = Label(ergebnis->Antwort, schriften().font_sehr_gross_fett, bildschirm_->Aufgabenbereich(),
                          QStringLiteral("Antwort"));
  Antwort_Faerben(antwort, ergebnis->Richtig);
  // The label is often narrower than the drop-down; holding the column at the old width keeps the
  // text behind the gap from jumping to the left.
  gitter_->setColumnMinimumWidth(1, auswahl_->sizeHint().width());
  gitter_->addWidget(antwort, 0, 1);
  auswahl_->hide();
  // callback may be running inside returnPressed of this drop-down's own line edit, so deleting it
  // at once would destroy the sender in mid-signal. It is hidden now and deleted once control is
  // back in the event loop.
  auswahl_->deleteLater();
  if (!ergebnis->Richtig) raster_.Korrektur_Zeigen();
  bildschirm_->Pruefung_Abschliessen(ergebnis->Richtig, true);
}
