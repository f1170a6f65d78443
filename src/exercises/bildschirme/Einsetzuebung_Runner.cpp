/*
 * Runs a fill-in task: the sentence is shown with one or two entry fields, and after a wrong
 * answer a second row shows the solution. starten splits the task text, makes the shared screen
 * and then fills its example and task areas, which exist only once the screen does. The check
 * button and Return both reach callback, which judges the entries, colours them and hands the
 * result to the shared screen. teile_ settles whether there is a second gap; without one,
 * eingabe2_ and korrektur2_ stay null.
 */
#include "exercises/bildschirme/Einsetzuebung_Runner.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exercises/bildschirme/Aufgabenbildschirm.h"
#include "exercises/bildschirme/Markup_Anzeige.h"
#include "exercises/kern/Einsetz_Pruefung.h"
#include "oberflaeche/Schriften.h"
#include "platform/Plattform.h"
#include "platform/Zufall.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "store/Datenbank.h"

namespace {

// The width is measured in the field's current font, so the font has to be set before this is
// called.
void Breite_Setzen(QLineEdit* feld, int zeichen) {
  feld->setFixedWidth(Einsetzuebung_Runner::Feldbreite(feld->font(), zeichen));
}

}  // namespace

int Einsetzuebung_Runner::Feldbreite(const QFont& schrift, int zeichen) {
  // Frame and inner margins of the line edit come on top of the characters.
  return Zeichenbreite(schrift, zeichen) + 8;
}

// A derived runner can override this to choose another width. Korrektur_Fuellen asks once for each
// gap, and the gaps are numbered from 1.
int Einsetzuebung_Runner::Korrekturzeichen(const QStringList& Loesung, int luecke) const {
  return Korrekturbreite(Loesung, luecke);
}

void Einsetzuebung_Runner::starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  const Geladene_Aufgabe& aufgabe = lauf.Aufgabe();
  teile_ = Einsetzuebung_Lesen(aufgabe.A_D_Aufgabentext, aufgabe.A_D_Loesung);
  const QString Angabentext = aufgabe.AB_D_Angabentext;

  bildschirm_ = Aufgabenbildschirm::Fuer_Runner(*this, lauf, frame, &Einsetzuebung_Runner::callback);
  Beispiel_Anlegen(Angabentext);
  Aufgabe_Anlegen();
  // The focus comes last, when the entry field has been created and placed in its row.
  eingabe1_->setFocus();
}

void Einsetzuebung_Runner::Beispiel_Anlegen(const QString& Angabentext) {
  const Angabentext_Teile angabe = Angabentext_Zerlegen(Angabentext);
  QWidget* bereich = bildschirm_->Beispielbereich();
  auto* spalte = new QVBoxLayout(bereich);
  spalte->setContentsMargins(0, 0, 0, 0);
  const QFont& schrift = schriften().font_gross;
  // Both example fields are made alike; only the solution is asked for without the help text.
  const auto feld = [&](const QString& text, bool ohne_hilfstext, const QString& name) {
    QTextEdit* f = Beispieltext_Anzeigen(bereich, text, ohne_hilfstext);
    f->setObjectName(name);
    // 3 lines of 200 characters, as far as the screen allows.
    f->setFixedHeight(QFontMetrics(schrift).lineSpacing() * 3 + 8);
    f->setMaximumWidth(Zeichenbreite(schrift, 200));
    f->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return f;
  };
  spalte->addWidget(Ueberschrift(QStringLiteral("Beispielaufgabe:"), bereich));
  spalte->addWidget(feld(angabe.Beispielaufgabe, false, QStringLiteral("Beispielaufgabe")));
  spalte->addWidget(Ueberschrift(QStringLiteral("Beispiellösung:"), bereich));
  spalte->addWidget(feld(angabe.Beispielloesung, true, QStringLiteral("Beispielloesung")));
}

// Needs bildschirm_ and teile_ to be set, so a derived runner that calls this has to fill both
// first.
void Einsetzuebung_Runner::Aufgabe_Anlegen() {
  QWidget* bereich = bildschirm_->Aufgabenbereich();
  QGridLayout* gitter = bildschirm_->Aufgabenraster(0);
  const bool zwei = teile_.Zwei_Luecken();

  const auto eingabefeld = [&](const QString& name, const QString& beschreibung) {
    auto* feld = new QLineEdit(bereich);
    feld->setObjectName(name);
    feld->setAccessibleName(beschreibung);
    feld->setFont(schriften().font_sehr_gross);
    // The handler learns which field sent the Return, because after the check the effect depends
    // on it. The correction fields are connected in the same way.
    connect(feld, &QLineEdit::returnPressed, this, [this, feld] { Return_Gedrueckt(feld); });
    return feld;
  };
  eingabe1_ = eingabefeld(QStringLiteral("Eingabe1"), QStringLiteral("Lücke 1"));
  Breite_Setzen(eingabe1_, Eingabebreite(teile_.Loesung, *plattform().zufall));
  korrektur1_ = eingabefeld(QStringLiteral("Korrektur1"), QStringLiteral("Lösung Lücke 1"));
  if (zwei) {
    eingabe2_ = eingabefeld(QStringLiteral("Eingabe2"), QStringLiteral("Lücke 2"));
    Breite_Setzen(eingabe2_, Eingabebreite(teile_.Loesung2, *plattform().zufall));
    korrektur2_ = eingabefeld(QStringLiteral("Korrektur2"), QStringLiteral("Lösung Lücke 2"));
  }

  // The two lists keep the same order and length, 3 entries for one gap and 5 for two. Each text
  // part is made twice because a widget can stand in only one place.
  QList<QWidget*> aufgabe{Aufgabentext_Anzeigen(bereich, teile_.Text_Vor, QStringLiteral("Text_Vor")), eingabe1_.data(),
                          Aufgabentext_Anzeigen(bereich, teile_.Text_Nach, QStringLiteral("Text_Nach"))};
  QList<QWidget*> korrektur{Aufgabentext_Anzeigen(bereich, teile_.Text_Vor, QStringLiteral("Korrektur_Text_Vor")),
                            korrektur1_.data(),
                            Aufgabentext_Anzeigen(bereich, teile_.Text_Nach, QStringLiteral("Korrektur_Text_Nach"))};
  if (zwei) {
    aufgabe << eingabe2_.data() << Aufgabentext_Anzeigen(bereich, teile_.Text_Nach2, QStringLiteral("Text_Nach2"));
    korrektur << korrektur2_.data()
              << Aufgabentext_Anzeigen(bereich, teile_.Text_Nach2, QStringLiteral("Korrektur_Text_Nach2"));
  }
  raster_.Anlegen(gitter, aufgabe, korrektur);
  raster_.Rechts_Anfuegen(bildschirm_->Pruefzeile(bereich));
}

void Einsetzuebung_Runner::Return_Gedrueckt(QLineEdit* feld) {
  if (!bildschirm_) return;
  if (!bildschirm_->geprueft()) {
    // The return that follows keeps the key press that started the check from also ending the task
    // further down.
    callback();
    return;
  }
  // After the check entry field 1 keeps its Return from ending the task at
  // once; the other fields end it.
  if (feld != eingabe1_) bildschirm_->Aufgabe_Beendet();
}

void Einsetzuebung_Runner::Korrektur_Fuellen(QLineEdit* eingabe, QLineEdit* korrektur, const QStringList& Loesung,
                                             int luecke, bool luecke_richtig) {
  // value(0) gives the first solution, or an empty text for an empty list, where plain indexing
  // would not be allowed.
  korrektur->setText(Loesung.value(0));
  // A solution longer than the field shows its beginning instead of its end.
  korrektur->setCursorPosition(0);
  Textfarbe(korrektur, Farbe_Richtig);
  Antwort_Faerben(eingabe, luecke_richtig);
  // Entry and correction field get the same width, so the two rows stay aligned under each other.
  const int zeichen = Korrekturzeichen(Loesung, luecke);
  Breite_Setzen(eingabe, zeichen);
  Breite_Setzen(korrektur, zeichen);
}

// Does nothing when the screen is gone or the answer was already judged, so a late Return or click
// cannot book again. A missing second field counts as an empty entry.
void Einsetzuebung_Runner::callback() {
  if (!bildschirm_ || bildschirm_->geprueft()) return;
  const Einsetz_Ergebnis ergebnis =
      Einsetzuebung_Pruefen(teile_, eingabe1_->text(), eingabe2_ ? eingabe2_->text() : QString());
  if (ergebnis.Richtig) {
    Antwort_Faerben(eingabe1_, true);
    if (eingabe2_) Antwort_Faerben(eingabe2_, true);
  } else {
    // One wrong gap brings up the corrections for both. If gap 1 is right and gap 2 wrong, both
    // solutions appear, and entry 1 is still coloured as right.
    Korrektur_Fuellen(eingabe1_, korrektur1_, teile_.Loesung, 1, ergebnis.Luecke1_Richtig);
    if (teile_.Zwei_Luecken()) Korrektur_Fuellen(eingabe2_, korrektur2_, teile_.Loesung2, 2, ergebnis.Luecke2_Richtig);
    raster_.Korrektur_Zeigen();
  }
  bildschirm_->Pruefung_Abschliessen(ergebnis.Richtig, true);
}
