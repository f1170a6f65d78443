#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

class Aufgabenblatt_Lauf;
class Aufgabenrunner;
class QFrame;
class QGridLayout;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class Rueckmeldung;
class Weiterzeile;

// How the screen shows the statement; a property of the sheet kind.
enum class Angabeform {
  Fest,        // 120 characters wide, 10 lines high
  Rollend,     // 80 x 24 characters seen through 100 pixels
  Zweizeilig,  // 120 characters wide, 2 lines high (vocabulary with a sentence)
  Ohne,        // no statement and no task heading (vocabulary with a fixed text)
};

// The screen every grammar runner shares: the description area with title,
// info line, statement and example, the runner's task area, the feedback
// line and, after the check, the continue row.
class Aufgabenbildschirm : public QWidget {
  Q_OBJECT
public:
  Aufgabenbildschirm(Aufgabenblatt_Lauf& lauf, QFrame* frame);
  // The screen of a runner: "Prüfen" runs the runner's check, the end and
  // the abort become the runner's.
  template <typename Runner>
  static Aufgabenbildschirm* Fuer_Runner(Runner& runner, Aufgabenblatt_Lauf& lauf, QFrame* frame,
                                         void (Runner::*pruefen)()) {
    Aufgabenbildschirm* schirm = Fuer_Runner(runner, lauf, frame);
    connect(schirm, &Aufgabenbildschirm::pruefen, &runner, pruefen);
    return schirm;
  }

  // Filled by the runner: the example (fill-in and matching) and the task.
  QWidget* Beispielbereich() const { return beispielbereich_; }
  QWidget* Aufgabenbereich() const { return aufgabenbereich_; }
  // The task area's grid, without margins.
  QGridLayout* Aufgabenraster(int spaltenabstand);
  QTextEdit* Angabefeld() const { return angabefeld_; }
  // "Prüfen" and "Abbrechen" of the task area, made the same way by every
  // runner and taken away by the check; "Prüfen" runs the runner's check.
  QPushButton* Pruefen_Knopf(QWidget* eltern);
  QPushButton* Abbrechen_Knopf(QWidget* eltern);
  // Both side by side, 20 pixels in and 40 apart.
  QWidget* Pruefzeile(QWidget* eltern);

  // The common part of the check, after the runner judged the answer:
  // feedback, booking, continue row, task sound.
  void Pruefung_Abschliessen(bool richtig, bool mit_sound);
  // Vocabulary kinds: the sound is the picture's, "Anhören" is always offered
  // and plays it through Sound_Spielen (an empty reference plays nothing).
  void Vokabelsound_Setzen(const QString& verweis);
  // The feedback line alone, for a kind that books without a check.
  void Rueckmeldung_Zeigen(bool richtig);
  void Rueckmeldung_Verbergen();
  // The heading above the task ("Deine Aufgabe:" unless a kind names its own).
  void Aufgabenueberschrift_Setzen(const QString& text);
  bool geprueft() const { return geprueft_; }

  // The task sound: db_filename with ".db" replaced by ".sound/", then
  // sheet number "-" running number ".mp3".
  static QString Sounddatei(const QString& db_filename, const QVariant& blattnummer, int lfdnr);

  void Aufgabe_Beendet();
  void Aufgabe_Abbrechen();
  // "Übersetzen" beside the statement, or where a kind translates a text of
  // its own: it translates that text, tags removed, and takes no focus.
  QPushButton* Uebersetzen_Knopf(QWidget* eltern, const QString& text);
  // Sends the text from German into the language of the setting "Sprache";
  // the answer shows in "Übersetzung der Aufgabenstellung:", a failure shows
  // nothing. One request at a time.
  void Uebersetzen(const QString& text);

signals:
  void pruefen();
  void weiter();
  void abbrechen();

private:
  static Aufgabenbildschirm* Fuer_Runner(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf, QFrame* frame);
  struct Beschreibung;
  void Beschreibung_Anlegen(const Beschreibung& b, QVBoxLayout* spalte);
  Aufgabenblatt_Lauf& lauf_;
  QString sounddatei_;
  std::optional<QString> vokabelsound_;
  class QLabel* aufgabenueberschrift_ = nullptr;
  QWidget* beispielbereich_ = nullptr;
  QWidget* aufgabenbereich_ = nullptr;
  QTextEdit* angabefeld_ = nullptr;
  Rueckmeldung* rueckmeldung_ = nullptr;
  QVBoxLayout* spalte_ = nullptr;
  Weiterzeile* weiterzeile_ = nullptr;
  QPointer<QPushButton> pruefen_, abbrechen_;
  bool geprueft_ = false;
  bool beendet_ = false;
};
