#pragma once
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

class QAbstractButton;
class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The widget rules every exercise screen shares, written once: labels in the
// named fonts, the colours of a judged answer, buttons, and the two rows that
// follow the task (feedback, continue).

// A judged answer is dark green or red; the feedback line lies on green or red.
inline constexpr Qt::GlobalColor Farbe_Richtig = Qt::darkGreen;
inline constexpr Qt::GlobalColor Farbe_Falsch = Qt::red;
inline constexpr Qt::GlobalColor Hintergrund_Richtig = Qt::green;
inline constexpr Qt::GlobalColor Hintergrund_Falsch = Qt::red;
inline Qt::GlobalColor Antwortfarbe(bool richtig) { return richtig ? Farbe_Richtig : Farbe_Falsch; }

// Text colour: the window text of labels and buttons, the text of entry fields.
QLabel* Textfarbe(QLabel* label, const QColor& farbe);
QAbstractButton* Textfarbe(QAbstractButton* knopf, const QColor& farbe);
QLineEdit* Textfarbe(QLineEdit* feld, const QColor& farbe);
// The pupil's answer after the check: green, or red and struck through.
void Antwort_Faerben(QLabel* antwort, bool richtig);
void Antwort_Faerben(QLineEdit* antwort, bool richtig);

// A label that shows its text as it is (no rich text) in the given font,
// with inner space around it (inside its background, kept for its life).
QLabel* Label(const QString& text, const QFont& schrift, QWidget* eltern, const QString& name = {},
              const QMargins& innenabstand = {});
// The blue headings ("Aufgabenstellung:", "Beispielaufgabe:", …).
QLabel* Ueberschrift(const QString& text, QWidget* eltern, const QMargins& innenabstand = {});
// The blank line between two blocks: one blank in Helvetica 10.
QLabel* Leerzeile(QWidget* eltern);
// The line of underscores that closes the description.
QLabel* Trennlinie(QWidget* eltern);

// Width of n characters of the given font.
int Zeichenbreite(const QFont& schrift, int zeichen);

// Screens lower than this (a school laptop's 768 or 720 pixels) cannot hold
// every described height: there the exercise screens give way where it is
// least seen (a statement only as tall as its text, pictures in one row).
inline constexpr int Kleiner_Bildschirm = 1000;
// A button at least 10 characters wide; its text is its accessible name.
QPushButton* Knopf(const QString& text, QWidget* eltern, const QString& name = {});
// Takes widgets away at the check ("Prüfen", "Abbrechen", …): disabled, out of
// the screen at once, deleted later (one may be the sender being handled).
void Entfernen(std::initializer_list<QWidget*> widgets);

// The task as a row of widgets with its correction row under it, each widget
// under its counterpart; the correction row stays hidden until it is shown.
class Korrekturraster {
public:
  void Anlegen(QGridLayout* gitter, const QList<QWidget*>& aufgabe, const QList<QWidget*>& korrektur);
  // A widget right of the task row ("Prüfen", …); the rest of the row stretches.
  void Rechts_Anfuegen(QWidget* widget);
  void Korrektur_Zeigen();

private:
  QGridLayout* gitter_ = nullptr;
  QList<QPointer<QWidget>> korrektur_;
};

// "Richtig" and "Falsch" side by side under the task, invisible until the
// check shows one of them.
class Rueckmeldung : public QWidget {
public:
  explicit Rueckmeldung(QWidget* eltern);
  void Zeigen(bool richtig);
  // Both invisible again (the listening task after a wrong click).
  void Verbergen();

private:
  QLabel* richtig_;
  QLabel* falsch_;
};

// The row after the check: "Weiter", "Abbrechen" and, where there is something
// to hear, "Anhören" after them; the viewing exercise has it between the two.
// Return on "Weiter" or "Abbrechen" presses it.
class Weiterzeile : public QWidget {
  Q_OBJECT
public:
  enum class Anhoeren { Ohne, Hinten, Zwischen };
  Weiterzeile(QWidget* eltern, Anhoeren anhoeren);
  QPushButton* Weiter_Knopf() const { return weiter_; }

signals:
  void weiter();
  void abbrechen();
  void anhoeren();

private:
  QPushButton* weiter_;
};
