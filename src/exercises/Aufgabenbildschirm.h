#pragma once
#include <QWidget>
#include <initializer_list>

class Aufgabenblatt_Lauf;
class Aufgabenrunner;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// The screen every grammar runner shares: the description area with title,
// info line, statement and example, the runner's task area, the feedback
// labels and, after the check, the continue row.
class Aufgabenbildschirm : public QWidget {
  Q_OBJECT
public:
  enum class Art { Einsetzuebung, Zuordnungsuebung, MultipleChoice, Klickuebung };

  Aufgabenbildschirm(Aufgabenblatt_Lauf& lauf, Art art, QFrame* frame);
  // The screen of a runner: its end and abort become the runner's.
  static Aufgabenbildschirm* Fuer_Runner(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf, Art art, QFrame* frame);

  // Filled by the runner: the example (fill-in and matching) and the task.
  QWidget* Beispielbereich() const { return beispielbereich_; }
  QWidget* Aufgabenbereich() const { return aufgabenbereich_; }
  QTextEdit* Angabefeld() const { return angabefeld_; }
  // "Abbrechen" of the task area, made the same way by every runner.
  QPushButton* Abbrechen_Knopf(QWidget* eltern);
  // Takes widgets of the task area away at the check ("Prüfen", "Abbrechen", …):
  // disabled, out of the screen at once, deleted later.
  static void Entfernen(std::initializer_list<QWidget*> widgets);
  // A button 10 characters wide.
  static QPushButton* Knopf(const QString& text, QWidget* eltern);
  // Width of n characters of the given font.
  static int Zeichenbreite(const QFont& schrift, int zeichen);

  // The common part of the check, after the runner judged the answer:
  // feedback, booking, continue row, task sound.
  void Pruefung_Abschliessen(bool richtig, bool mit_sound);
  bool geprueft() const { return geprueft_; }
  QPushButton* Weiter_Knopf() const { return weiter_; }

  // The task sound: db_filename with ".db" replaced by ".sound/", then
  // sheet number "-" running number ".mp3".
  static QString Sounddatei(const QString& db_filename, const QVariant& blattnummer, int lfdnr);

  void Aufgabe_Beendet();
  void Aufgabe_Abbrechen();
  void callback_Angabe_uebersetzen();

signals:
  void weiter();
  void abbrechen();

private:
  void Beschreibung_Anlegen(Art art, QVBoxLayout* spalte);
  Aufgabenblatt_Lauf& lauf_;
  QWidget* beispielbereich_ = nullptr;
  QWidget* aufgabenbereich_ = nullptr;
  QTextEdit* angabefeld_ = nullptr;
  QLabel* richtig_ = nullptr;
  QLabel* falsch_ = nullptr;
  QVBoxLayout* spalte_ = nullptr;
  QPushButton* weiter_ = nullptr;
  bool geprueft_ = false;
  bool beendet_ = false;
};
