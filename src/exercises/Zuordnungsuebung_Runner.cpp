/*
 * Runs a matching task: a sentence whose single gap is an editable drop-down. starten splits text
 * and solution into teile_, opens the shared screen and builds the example and the task with a
 * hidden correction row. callback judges the text in the drop-down, puts a coloured label in its
 * place and, if the answer was wrong, reveals that row before the screen finishes the check. The
 * check may also yield no result; then nothing changes and the task stays open.
 */
#include "exercises/Zuordnungsuebung_Runner.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exercises/Aufgabenbildschirm.h"
#include "practice/Aufgabenblatt_Lauf.h"
#include "store/Datenbank.h"
#include "exercises/Markup_Anzeige.h"
#include "oberflaeche/Schriften.h"
#include "exercises/Zuordnungs_Pruefung.h"

namespace {

const QColor Gruen = Qt::darkGreen;
const QColor Rot = Qt::red;

QLabel* Label(const QString& text, const QFont& schrift, QWidget* eltern, const QColor& farbe = {}) {
  auto* label = new QLabel(text, eltern);
  label->setTextFormat(Qt::PlainText);
  label->setFont(schrift);
  // A default-constructed QColor is invalid, so leaving out the colour keeps the label's normal
  // palette.
  if (farbe.isValid()) {
    QPalette farben = label->palette();
    farben.setColor(QPalette::WindowText, farbe);
    label->setPalette(farben);
  }
  return label;
}

QWidget* Text(QWidget* eltern, const QString& text, const QString& name) {
  QWidget* rahmen = Aufgabentext_Anzeigen(eltern, text);
  rahmen->setObjectName(name);
  return rahmen;
}

// An editable drop-down in the default font, as wide as its longest option
// plus 5 characters, starting empty.
QComboBox* Auswahlliste(QWidget* eltern, const QStringList& Zuordnungen, const QString& name,
                        const QString& beschreibung) {
  auto* auswahl = new QComboBox(eltern);
  auswahl->setObjectName(name);
  auswahl->setAccessibleName(beschreibung);
  // Some screens enlarge drop-downs; these keep the toolkit's default font.
  auswahl->setFont(schriften().default_font);
  // Has to come before the completer and clearEditText calls: both work on the line edit, which
  // exists only once the list is editable.
  auswahl->setEditable(true);
  // What is typed is the answer as typed: no completion, no new entries.
  auswahl->setCompleter(nullptr);
  auswahl->setInsertPolicy(QComboBox::NoInsert);
  auswahl->addItems(Zuordnungen);
  // Adding items to an empty drop-down selects the first one, so the selection is cleared after
  // addItems; otherwise an answer would already be filled in.
  auswahl->setCurrentIndex(-1);
  auswahl->clearEditText();
  auswahl->setMinimumContentsLength(Auswahlbreite(Zuordnungen));
  // Under this policy the size hint follows the character count set above and not the items. If
  // the longest option has 12 characters, the list is laid out for 17.
  auswahl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auswahl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return auswahl;
}

}  // namespace

// teile_ and bildschirm_ must be set before the build steps that read them, and auswahl_ can take
// the focus only after Aufgabe_Anlegen has created it.
void Zuordnungsuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const Geladene_Aufgabe& aufgabe = lauf.Aufgabe();
  teile_ = Zuordnungsuebung_Lesen(aufgabe.A_D_Aufgabentext, aufgabe.A_D_Loesung);
  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, Aufgabenbildschirm::Art::Zuordnungsuebung, frame);
  Beispiel_Anlegen(aufgabe.AB_D_Angabentext);
  Aufgabe_Anlegen();
  auswahl_->setFocus();
}

void Zuordnungsuebung_Runner::Beispiel_Anlegen(const QString& Angabentext) {
  const Schriften& s = schriften();
  QWidget* bereich = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(bereich);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->addWidget(Label(QStringLiteral("Beispielaufgabe:"), s.font_gross_fett, bereich, Qt::blue));

  // The statement is read twice: here for the sentence with its options, further down for the
  // sample solution. With fewer than two options there is nothing to choose, and the two texts
  // stand side by side without a drop-down.
  const Auswahl_Teile beispiel = Zuordnungsbeispiel_Lesen(Angabentext);
  auto* zeile = new QHBoxLayout;
  zeile->setSpacing(0);
  zeile->addWidget(Text(bereich, beispiel.Text_Vor, QStringLiteral("Beispiel_Text_Vor")));
  // The example drop-down is only there to be looked at: no Return, no effect.
  if (beispiel.Zuordnungen.size() >= 2)
    zeile->addWidget(Auswahlliste(bereich, beispiel.Zuordnungen, QStringLiteral("Beispiel_Auswahl"),
                                  QStringLiteral("Beispielauswahl")));
  zeile->addWidget(Text(bereich, beispiel.Text_Nach, QStringLiteral("Beispiel_Text_Nach")));
  zeile->addStretch(1);
  spalte->addLayout(zeile);

  spalte->addWidget(Label(QStringLiteral(" "), QFont(QStringLiteral("Helvetica"), 10), bereich));
  spalte->addWidget(Label(QStringLiteral("Beispiellösung:"), s.font_gross_fett, bereich, Qt::blue));
  // Its height is two lines plus 8 pixels, so a line spacing of 20 gives 48.
  QTextEdit* loesung = Beispieltext_Anzeigen(bereich, Angabentext_Zerlegen(Angabentext).Beispielloesung, false);
  loesung->setObjectName(QStringLiteral("Beispielloesung"));
  // Two lines high, the default width of 80 characters.
  loesung->setFixedSize(Aufgabenbildschirm::Zeichenbreite(s.font_gross, 80),
                        QFontMetrics(s.font_gross).lineSpacing() * 2 + 8);
  loesung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  spalte->addWidget(loesung, 0, Qt::AlignLeft);
}

void Zuordnungsuebung_Runner::Aufgabe_Anlegen() {
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  // Kept as a member because callback later puts the answer into row 0, column 1 of this grid.
  gitter_ = new QGridLayout(bereich);
  gitter_->setContentsMargins(0, 0, 0, 0);
  gitter_->setHorizontalSpacing(0);

  auswahl_ = Auswahlliste(bereich, teile_.Zuordnungen, QStringLiteral("Auswahl"), QStringLiteral("Auswahl"));
  // Return is caught on the inner line edit, so it submits the answer just as "Prüfen" does.
  connect(auswahl_->lineEdit(), &QLineEdit::returnPressed, this, &Zuordnungsuebung_Runner::callback);
  auto* loesung = Label(teile_.Loesung, schriften().font_sehr_gross_fett, bereich, Gruen);
  loesung->setObjectName(QStringLiteral("Korrektur"));

  const QList<QWidget*> aufgabe{Text(bereich, teile_.Text_Vor, QStringLiteral("Text_Vor")), auswahl_.data(),
                                Text(bereich, teile_.Text_Nach, QStringLiteral("Text_Nach"))};
  const QList<QWidget*> korrektur{Text(bereich, teile_.Text_Vor, QStringLiteral("Korrektur_Text_Vor")), loesung,
                                  Text(bereich, teile_.Text_Nach, QStringLiteral("Korrektur_Text_Nach"))};
  for (int spalte = 0; spalte < aufgabe.size(); ++spalte) {
    gitter_->addWidget(aufgabe[spalte], 0, spalte, Qt::AlignLeft | Qt::AlignVCenter);
    gitter_->addWidget(korrektur[spalte], 1, spalte, Qt::AlignLeft | Qt::AlignVCenter);
    korrektur[spalte]->hide();
    // The whole row is remembered, solution included: its text is known from the start, so the
    // check merely has to show it.
    korrekturzeile_ << korrektur[spalte];
  }

  auto* knoepfe = new QWidget(bereich);
  auto* zeile = new QHBoxLayout(knoepfe);
  zeile->setContentsMargins(20, 0, 0, 0);
  zeile->setSpacing(40);
  pruefen_ = Aufgabenbildschirm::Knopf(QStringLiteral("Prüfen"), knoepfe);
  pruefen_->setObjectName(QStringLiteral("Pruefen"));
  connect(pruefen_, &QPushButton::clicked, this, &Zuordnungsuebung_Runner::callback);
  abbrechen_ = bildschirm_->Abbrechen_Knopf(knoepfe);
  zeile->addWidget(pruefen_);
  zeile->addWidget(abbrechen_);
  // Texts and drop-down take columns 0 to 2, the buttons 3; the empty column 4 takes the spare
  // width so that the sentence stays together.
  gitter_->addWidget(knoepfe, 0, 3, Qt::AlignLeft | Qt::AlignVCenter);
  gitter_->setColumnStretch(4, 1);
}

void Zuordnungsuebung_Runner::callback() {
  // The drop-down is gone after a completed check, so it is tested along with the screen before
  // its text is read.
  if (!bildschirm_ || bildschirm_->geprueft() || !auswahl_) return;
  const auto ergebnis = Zuordnungsuebung_Pruefen(teile_.Loesung, auswahl_->currentText());
  // Leaving before anything is removed keeps buttons and drop-down working and geprueft() false,
  // so another attempt is possible.
  if (!ergebnis) return;
  Aufgabenbildschirm::Entfernen({pruefen_.data(), abbrechen_.data()});

  // The answer takes the drop-down's place; a label has no Return binding.
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  const Schriften& s = schriften();
  QLabel* antwort = ergebnis->Richtig ? Label(ergebnis->Antwort, s.font_sehr_gross_fett, bereich, Gruen)
                                      : Label(ergebnis->Antwort, s.font_durchgestrichen, bereich, Rot);
  antwort->setObjectName(QStringLiteral("Antwort"));
  // Holds the column at the drop-down's width so that the text behind the gap does not jump: if
  // the list was 180 pixels wide and the answer needs 60, the column stays at 180.
  gitter_->setColumnMinimumWidth(1, auswahl_->sizeHint().width());
  gitter_->addWidget(antwort, 0, 1);
  // Deletion waits for the event loop, so hiding keeps the list from sharing the cell with the
  // answer until then. Deleting at once is not possible, as this call may come from the list's own
  // Return signal.
  auswahl_->hide();
  auswahl_->deleteLater();
  if (!ergebnis->Richtig)
    for (QWidget* w : korrekturzeile_)
      if (w) w->show();
  // Called after the answer and any correction are in place; it books the result, adds the
  // continue row and moves the focus there.
  bildschirm_->Pruefung_Abschliessen(ergebnis->Richtig, true);
}
