/*
 * Runs a fill-in task with one or two gaps. starten splits text and solution into teile_, opens
 * the shared screen and builds the example and the task; callback later judges the typed text
 * against teile_ and either turns the entries green or reveals a correction row beneath them. That
 * row is built hidden together with the task, so the check has only to fill and show it. Return
 * and "Prüfen" both lead to callback, which acts once per screen because geprueft() is true from
 * then on. With a single gap the second entry and correction fields are never created.
 */
#include "exercises/Einsetzuebung_Runner.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exercises/Aufgabenbildschirm.h"
#include "practice/Aufgabenblatt_Lauf.h"
#include "store/Datenbank.h"
#include "exercises/Einsetz_Pruefung.h"
#include "exercises/Markup_Anzeige.h"
#include "platform/Plattform.h"
#include "oberflaeche/Schriften.h"
#include "platform/Zufall.h"

namespace {

const QColor Gruen = Qt::darkGreen;
const QColor Rot = Qt::red;

QLabel* Ueberschrift(const QString& text, QWidget* eltern) {
  auto* label = new QLabel(text, eltern);
  label->setTextFormat(Qt::PlainText);
  label->setFont(schriften().font_gross_fett);
  QPalette farben = label->palette();
  farben.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(farben);
  return label;
}

// A line edit draws its content in the Text role; WindowText, used for the labels, would have no
// effect here.
void Textfarbe(QLineEdit* feld, const QColor& farbe) {
  QPalette farben = feld->palette();
  farben.setColor(QPalette::Text, farbe);
  feld->setPalette(farben);
}

QWidget* Text(QWidget* eltern, const QString& text, const QString& name) {
  QWidget* rahmen = Aufgabentext_Anzeigen(eltern, text);
  rahmen->setObjectName(name);
  return rahmen;
}

// Measures with the font the field has at this moment, so a font change must come before this
// call.
void Breite_Setzen(QLineEdit* feld, int zeichen) {
  feld->setFixedWidth(Einsetzuebung_Runner::Feldbreite(feld->font(), zeichen));
}

}  // namespace

// With a "0" 12 pixels wide, 10 characters give 10 * 12 + 8 = 128 pixels.
int Einsetzuebung_Runner::Feldbreite(const QFont& schrift, int zeichen) {
  // Frame and inner margins of the line edit come on top of the characters.
  return Aufgabenbildschirm::Zeichenbreite(schrift, zeichen) + 8;
}

// The order matters: the task is built from teile_, both build steps need the areas of
// bildschirm_, and eingabe1_ exists only after Aufgabe_Anlegen, so the focus is set last.
void Einsetzuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const Geladene_Aufgabe& aufgabe = lauf.Aufgabe();
  teile_ = Einsetzuebung_Lesen(aufgabe.A_D_Aufgabentext, aufgabe.A_D_Loesung);
  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, Aufgabenbildschirm::Art::Einsetzuebung, frame);
  Beispiel_Anlegen(aufgabe.AB_D_Angabentext);
  Aufgabe_Anlegen();
  eingabe1_->setFocus();
}

void Einsetzuebung_Runner::Beispiel_Anlegen(const QString& Angabentext) {
  const Angabentext_Teile angabe = Angabentext_Zerlegen(Angabentext);
  QWidget* bereich = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(bereich);
  spalte->setContentsMargins(0, 0, 0, 0);
  const QFont& schrift = schriften().font_gross;
  // Makes both example fields so that they agree in size. The fixed height is three lines plus 8
  // pixels: a line spacing of 20 gives 68.
  const auto feld = [&](const QString& text, bool ohne_hilfstext, const QString& name) {
    QTextEdit* f = Beispieltext_Anzeigen(bereich, text, ohne_hilfstext);
    f->setObjectName(name);
    // 3 lines of 200 characters, as far as the screen allows.
    f->setFixedHeight(QFontMetrics(schrift).lineSpacing() * 3 + 8);
    f->setMaximumWidth(Aufgabenbildschirm::Zeichenbreite(schrift, 200));
    f->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return f;
  };
  spalte->addWidget(Ueberschrift(QStringLiteral("Beispielaufgabe:"), bereich));
  spalte->addWidget(feld(angabe.Beispielaufgabe, false, QStringLiteral("Beispielaufgabe")));
  spalte->addWidget(Ueberschrift(QStringLiteral("Beispiellösung:"), bereich));
  spalte->addWidget(feld(angabe.Beispielloesung, true, QStringLiteral("Beispielloesung")));
}

void Einsetzuebung_Runner::Aufgabe_Anlegen() {
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  auto* gitter = new QGridLayout(bereich);
  gitter->setContentsMargins(0, 0, 0, 0);
  gitter->setHorizontalSpacing(0);
  const bool zwei = teile_.Zwei_Luecken();

  const auto eingabefeld = [&](const QString& name, const QString& beschreibung) {
    auto* feld = new QLineEdit(bereich);
    feld->setObjectName(name);
    feld->setAccessibleName(beschreibung);
    feld->setFont(schriften().font_sehr_gross);
    // The field is passed along because Return_Gedrueckt treats the fields differently after the
    // check. The correction fields are connected too, though they stay hidden until then.
    connect(feld, &QLineEdit::returnPressed, this, [this, feld] { Return_Gedrueckt(feld); });
    return feld;
  };
  eingabe1_ = eingabefeld(QStringLiteral("Eingabe1"), QStringLiteral("Lücke 1"));
  // Entry widths are set at once, while the correction fields get theirs in Korrektur_Zeigen, just
  // before they appear.
  Breite_Setzen(eingabe1_, Eingabebreite(teile_.Loesung, *plattform().zufall));
  korrektur1_ = eingabefeld(QStringLiteral("Korrektur1"), QStringLiteral("Lösung Lücke 1"));
  if (zwei) {
    eingabe2_ = eingabefeld(QStringLiteral("Eingabe2"), QStringLiteral("Lücke 2"));
    Breite_Setzen(eingabe2_, Eingabebreite(teile_.Loesung2, *plattform().zufall));
    korrektur2_ = eingabefeld(QStringLiteral("Korrektur2"), QStringLiteral("Lösung Lücke 2"));
  }

  // Row 0 the task, row 1 the correction, each widget under its counterpart.
  QList<QWidget*> aufgabe{Text(bereich, teile_.Text_Vor, QStringLiteral("Text_Vor")), eingabe1_.data(),
                          Text(bereich, teile_.Text_Nach, QStringLiteral("Text_Nach"))};
  // The texts are created a second time because a widget can sit in only one cell. The same texts
  // in the same columns keep each correction right below its gap.
  QList<QWidget*> korrektur{Text(bereich, teile_.Text_Vor, QStringLiteral("Korrektur_Text_Vor")), korrektur1_.data(),
                            Text(bereich, teile_.Text_Nach, QStringLiteral("Korrektur_Text_Nach"))};
  if (zwei) {
    aufgabe << eingabe2_.data() << Text(bereich, teile_.Text_Nach2, QStringLiteral("Text_Nach2"));
    korrektur << korrektur2_.data() << Text(bereich, teile_.Text_Nach2, QStringLiteral("Korrektur_Text_Nach2"));
  }
  // Both lists must have the same length, as one index serves both rows.
  for (int spalte = 0; spalte < aufgabe.size(); ++spalte) {
    gitter->addWidget(aufgabe[spalte], 0, spalte, Qt::AlignLeft | Qt::AlignVCenter);
    gitter->addWidget(korrektur[spalte], 1, spalte, Qt::AlignLeft | Qt::AlignVCenter);
    korrektur[spalte]->hide();
    // The correction fields are left out of this list because Korrektur_Zeigen shows them itself
    // once they are filled.
    if (korrektur[spalte] != korrektur1_ && korrektur[spalte] != korrektur2_) korrekturtexte_ << korrektur[spalte];
  }

  auto* knoepfe = new QWidget(bereich);
  auto* zeile = new QHBoxLayout(knoepfe);
  zeile->setContentsMargins(20, 0, 0, 0);
  zeile->setSpacing(40);
  pruefen_ = Aufgabenbildschirm::Knopf(QStringLiteral("Prüfen"), knoepfe);
  pruefen_->setObjectName(QStringLiteral("Pruefen"));
  connect(pruefen_, &QPushButton::clicked, this, &Einsetzuebung_Runner::callback);
  abbrechen_ = bildschirm_->Abbrechen_Knopf(knoepfe);
  zeile->addWidget(pruefen_);
  zeile->addWidget(abbrechen_);
  // The buttons take the first column after the task. One gap fills columns 0 to 2, so they go
  // into 3 and the stretch into 4; two gaps fill 0 to 4, which makes it 5 and 6.
  gitter->addWidget(knoepfe, 0, static_cast<int>(aufgabe.size()), Qt::AlignLeft | Qt::AlignVCenter);
  // An empty column swallows the spare width; otherwise the grid would spread it and pull text and
  // gaps apart.
  gitter->setColumnStretch(static_cast<int>(aufgabe.size()) + 1, 1);
}

// Before the check Return in either entry judges the whole task, even if the other gap is still
// empty. It returns right after callback, so one key press cannot both check and end the task.
void Einsetzuebung_Runner::Return_Gedrueckt(QLineEdit* feld) {
  if (!bildschirm_) return;
  if (!bildschirm_->geprueft()) {
    callback();
    return;
  }
  // After the check entry field 1 keeps its Return from ending the task at
  // once; the other fields end it.
  if (feld != eingabe1_) bildschirm_->Aufgabe_Beendet();
}

void Einsetzuebung_Runner::Korrektur_Zeigen(QLineEdit* eingabe, QLineEdit* korrektur, const QStringList& Loesung,
                                            int luecke, bool luecke_richtig) {
  // Shows the first listed solution; value(0) yields an empty string for an empty list where an
  // index access would fail.
  korrektur->setText(Loesung.value(0));
  // Setting text leaves the cursor at the end, which would scroll a long solution and hide its
  // beginning.
  korrektur->setCursorPosition(0);
  Textfarbe(korrektur, Gruen);
  // A correct gap can get here when the other one was wrong: its entry turns green and is not
  // struck through, yet its solution is shown all the same.
  if (luecke_richtig) {
    Textfarbe(eingabe, Gruen);
  } else {
    Textfarbe(eingabe, Rot);
    eingabe->setFont(schriften().font_durchgestrichen);
  }
  // Both fields get the same number of characters, each measured in its own font, which is why the
  // struck-through font is set before this point.
  const int zeichen = Korrekturbreite(Loesung, luecke);
  Breite_Setzen(eingabe, zeichen);
  Breite_Setzen(korrektur, zeichen);
  korrektur->show();
}

// Ignores calls without a screen or after the check, so Return followed by a click on "Prüfen"
// judges once.
void Einsetzuebung_Runner::callback() {
  if (!bildschirm_ || bildschirm_->geprueft()) return;
  const Einsetz_Ergebnis ergebnis =
      Einsetzuebung_Pruefen(teile_, eingabe1_->text(), eingabe2_ ? eingabe2_->text() : QString());
  Aufgabenbildschirm::Entfernen({pruefen_.data(), abbrechen_.data()});
  if (ergebnis.Richtig) {
    Textfarbe(eingabe1_, Gruen);
    if (eingabe2_) Textfarbe(eingabe2_, Gruen);
  } else {
    Korrektur_Zeigen(eingabe1_, korrektur1_, teile_.Loesung, 1, ergebnis.Luecke1_Richtig);
    // If gap 1 is right and gap 2 wrong, entry 1 is green, entry 2 red and struck through, and
    // both solutions stand below.
    if (teile_.Zwei_Luecken()) Korrektur_Zeigen(eingabe2_, korrektur2_, teile_.Loesung2, 2, ergebnis.Luecke2_Richtig);
    for (QWidget* text : korrekturtexte_)
      if (text) text->show();
  }
  // Comes last because it marks the screen as checked, after which Return takes the other branch
  // in Return_Gedrueckt, and moves the focus to "Weiter".
  bildschirm_->Pruefung_Abschliessen(ergebnis.Richtig, true);
}
