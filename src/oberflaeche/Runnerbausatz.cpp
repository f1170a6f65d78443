/*
 * Creates the widgets the exercise screens share and recolours them later through their palettes.
 * Headings, blank lines, separators and the two feedback texts are all made by Label(), with fonts
 * mostly from schriften(), so Schriften_Erzeugen must have run before. Korrekturraster and
 * Rueckmeldung put their parts into the layout at the start and only reveal them at the check.
 * Weiterzeile turns the clicks on its buttons into its own signals, so a screen connects to the
 * row and not to the buttons.
 */
#include "oberflaeche/Runnerbausatz.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "oberflaeche/Schriften.h"

namespace {

// Changes one role in a copy of the widget's palette and leaves the others as they were. It
// returns the widget so that a call can wrap its creation, as Ueberschrift does.
template <typename W>
W* Palettenfarbe(W* widget, QPalette::ColorRole rolle, const QColor& farbe) {
  // setColor without a colour group sets the role for active, inactive and disabled alike, so a
  // disabled widget shows the colour too.
  QPalette farben = widget->palette();
  farben.setColor(rolle, farbe);
  widget->setPalette(farben);
  return widget;
}

// A template, so that Textfarbe is chosen by the widget's type and each type gets the palette role
// it paints its text with.
template <typename W>
void Antwort_Faerben_In(W* antwort, bool richtig) {
  Textfarbe(antwort, Antwortfarbe(richtig));
  // This replaces the whole font, so a wrong answer also takes the default size; a right one keeps
  // its font.
  if (!richtig) antwort->setFont(schriften().font_durchgestrichen);
}

}  // namespace

QLabel* Textfarbe(QLabel* label, const QColor& farbe) { return Palettenfarbe(label, QPalette::WindowText, farbe); }

QAbstractButton* Textfarbe(QAbstractButton* knopf, const QColor& farbe) {
  return Palettenfarbe(knopf, QPalette::WindowText, farbe);
}

// An entry field paints its content with the Text role, so WindowText would have no effect here.
QLineEdit* Textfarbe(QLineEdit* feld, const QColor& farbe) { return Palettenfarbe(feld, QPalette::Text, farbe); }

void Antwort_Faerben(QLabel* antwort, bool richtig) { Antwort_Faerben_In(antwort, richtig); }

void Antwort_Faerben(QLineEdit* antwort, bool richtig) { Antwort_Faerben_In(antwort, richtig); }

namespace {

// Qt sets a frame's contents margins (a label is a frame) back to its frame
// width whenever it is polished, given another parent or restyled; this
// label puts its inner space back each time.
class Label_Mit_Abstand : public QLabel {
public:
  Label_Mit_Abstand(const QString& text, QWidget* eltern, const QMargins& abstand)
      : QLabel(text, eltern), abstand_(abstand) {
    setContentsMargins(abstand_);
  }

protected:
  // The base class runs first because it resets the margins while handling the event; set before
  // it, they would be lost.
  bool event(QEvent* ereignis) override {
    const bool erledigt = QLabel::event(ereignis);
    if (ereignis->type() == QEvent::Polish || ereignis->type() == QEvent::ParentChange) setContentsMargins(abstand_);
    return erledigt;
  }
  void changeEvent(QEvent* ereignis) override {
    QLabel::changeEvent(ereignis);
    if (ereignis->type() == QEvent::StyleChange) setContentsMargins(abstand_);
  }

private:
  QMargins abstand_;
};

}  // namespace

QLabel* Label(const QString& text, const QFont& schrift, QWidget* eltern, const QString& name,
              const QMargins& innenabstand) {
  // isNull() holds only when all four margins are 0; then there is nothing to restore and a plain
  // QLabel will do.
  QLabel* label = innenabstand.isNull() ? new QLabel(text, eltern) : new Label_Mit_Abstand(text, eltern, innenabstand);
  // Without this Qt guesses the format, and a text containing something like "<b>" could be shown
  // as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setFont(schrift);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QLabel* Ueberschrift(const QString& text, QWidget* eltern, const QMargins& innenabstand) {
  return Textfarbe(Label(text, schriften().font_gross_fett, eltern, {}, innenabstand), Qt::blue);
}

QLabel* Leerzeile(QWidget* eltern) {
  return Label(QStringLiteral(" "), QFont(QStringLiteral("Helvetica"), 10), eltern);
}

QLabel* Trennlinie(QWidget* eltern) { return Label(QString(108, QLatin1Char('_')), schriften().font_klein, eltern); }

// Measures the digit 0 and multiplies: at 8 pixels per digit, 10 characters give 80. In a
// proportional font this is an estimate, as wider letters need more.
int Zeichenbreite(const QFont& schrift, int zeichen) {
  return QFontMetrics(schrift).horizontalAdvance(QLatin1Char('0')) * zeichen;
}

QPushButton* Knopf(const QString& text, QWidget* eltern, const QString& name) {
  auto* knopf = new QPushButton(text, eltern);
  knopf->setAccessibleName(text);
  // With a digit 8 pixels wide this is 10 * 8 + 20 = 100. It is only a minimum, so a longer text
  // still widens the button.
  knopf->setMinimumWidth(Zeichenbreite(knopf->font(), 10) + 20);
  if (!name.isEmpty()) knopf->setObjectName(name);
  return knopf;
}

// Null entries are skipped. The caller's plain pointers dangle once the event loop has carried out
// the deletion, while the QPointers in Korrekturraster turn null.
void Entfernen(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) {
    if (!widget) continue;
    widget->setEnabled(false);
    widget->hide();
    // Without a parent the widget is no longer found or deleted through the screen; deleteLater
    // alone ends its life.
    widget->setParent(nullptr);
    widget->deleteLater();
  }
}

// korrektur must have at least as many entries as aufgabe, since both are read with the same
// index; surplus corrections are ignored.
void Korrekturraster::Anlegen(QGridLayout* gitter, const QList<QWidget*>& aufgabe, const QList<QWidget*>& korrektur) {
  gitter_ = gitter;
  for (int spalte = 0; spalte < aufgabe.size(); ++spalte) {
    gitter->addWidget(aufgabe[spalte], 0, spalte, Qt::AlignLeft | Qt::AlignVCenter);
    gitter->addWidget(korrektur[spalte], 1, spalte, Qt::AlignLeft | Qt::AlignVCenter);
    // An explicitly hidden widget stays hidden when its parent is shown, and the grid gives it no
    // space until then.
    korrektur[spalte]->hide();
    korrektur_ << korrektur[spalte];
  }
}

// Needs Anlegen first, which sets gitter_ and the column count. With three task widgets in columns
// 0 to 2, this one goes into column 3 and column 4 takes the spare width.
void Korrekturraster::Rechts_Anfuegen(QWidget* widget) {
  const int spalte = static_cast<int>(korrektur_.size());
  gitter_->addWidget(widget, 0, spalte, Qt::AlignLeft | Qt::AlignVCenter);
  gitter_->setColumnStretch(spalte + 1, 1);
}

void Korrekturraster::Korrektur_Zeigen() {
  // An entry is null when its widget has been deleted in the meantime.
  for (QWidget* widget : korrektur_)
    if (widget) widget->show();
}

// Both labels take their place in the layout from the start, so showing one later does not move
// anything on the screen.
Rueckmeldung::Rueckmeldung(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Richtig_Falsch_Frame"));
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->addWidget(Leerzeile(this));
  auto* zeile = new QHBoxLayout;
  const QMargins innenabstand(30, 10, 30, 10);
  richtig_ = Label(QStringLiteral("Richtig"), schriften().font_gross, this, QStringLiteral("Richtig"), innenabstand);
  falsch_ = Label(QStringLiteral("Falsch"), schriften().font_gross, this, QStringLiteral("Falsch"), innenabstand);
  for (QLabel* label : {richtig_, falsch_}) {
    // Invisible until the check: text in the colour of the background.
    Textfarbe(label, label->palette().color(QPalette::Window));
    zeile->addWidget(label);
  }
  zeile->addStretch(1);
  spalte->addLayout(zeile);
}

// Touches only the label of the given result; the other keeps its state, so Verbergen belongs
// between two different results.
void Rueckmeldung::Zeigen(bool richtig) {
  QLabel* label = richtig ? richtig_ : falsch_;
  Textfarbe(label, Qt::black);
  Palettenfarbe(label, QPalette::Window, richtig ? Hintergrund_Richtig : Hintergrund_Falsch);
  // A label does not paint its own background by default, so the Window colour set above would not
  // show without this.
  label->setAutoFillBackground(true);
  // The workspace follows the keyboard; below four large pictures on a small
  // screen the line would stay out of sight, so it is brought in by itself.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* rollen = qobject_cast<QScrollArea*>(w)) {
      // Only the nearest enclosing scroll area is moved; without one, nothing happens.
      rollen->ensureWidgetVisible(label, 0, 0);
      break;
    }
}

void Rueckmeldung::Verbergen() {
  for (QLabel* label : {richtig_, falsch_}) {
    label->setAutoFillBackground(false);
    // Taking over this widget's palette drops the green or red background. It must come before the
    // next line, which reads the Window colour: otherwise the text would turn green or red instead
    // of vanishing.
    label->setPalette(palette());
    Textfarbe(label, label->palette().color(QPalette::Window));
  }
}

Weiterzeile::Weiterzeile(QWidget* eltern, Anhoeren anhoeren) : QWidget(eltern) {
  setObjectName(QStringLiteral("Weiter_Abbrechen_Frame"));
  auto* knoepfe = new QHBoxLayout(this);
  // 10 pixels of space on either side of each button, 20 above and below;
  // the buttons keep their width and stand from the left.
  knoepfe->setContentsMargins(10, 20, 10, 20);
  knoepfe->setSpacing(20);
  weiter_ = Knopf(QStringLiteral("Weiter"), this, QStringLiteral("Weiter"));
  QPushButton* abbrechen = Knopf(QStringLiteral("Abbrechen"), this, QStringLiteral("Abbrechen"));
  for (QPushButton* knopf : {weiter_, abbrechen})
    knopf->setAutoDefault(true);  // Return on the focused button presses it
  connect(weiter_, &QPushButton::clicked, this, &Weiterzeile::weiter);
  connect(abbrechen, &QPushButton::clicked, this, &Weiterzeile::abbrechen);
  // The list fixes the order once, for both the layout and the Tab key.
  QList<QPushButton*> reihe = {weiter_, abbrechen};
  if (anhoeren != Anhoeren::Ohne) {
    QPushButton* knopf = Knopf(QStringLiteral("Anhören"), this, QStringLiteral("Anhoeren"));
    connect(knopf, &QPushButton::clicked, this, &Weiterzeile::anhoeren);
    // Index 1 gives Weiter, Anhören, Abbrechen; index 2 is the end of the list and gives Weiter,
    // Abbrechen, Anhören.
    reihe.insert(anhoeren == Anhoeren::Zwischen ? 1 : 2, knopf);
  }
  for (QPushButton* knopf : reihe) knoepfe->addWidget(knopf);
  knoepfe->addStretch(1);
  // Tab follows the row.
  for (qsizetype i = 1; i < reihe.size(); ++i) setTabOrder(reihe[i - 1], reihe[i]);
}
