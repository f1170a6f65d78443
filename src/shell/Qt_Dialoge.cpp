/*
 * Answers the program's questions and messages with Qt's modal dialogs, each of which blocks in an
 * event loop of its own until the user is done. Text and number inputs report a cancel through
 * Qt's ok flag, so an empty text confirmed with OK stays distinct from a cancelled one. The folder
 * and file choosers have no such flag and report a cancel as an empty path. Both forms of the
 * yes/no question share one helper and differ only in the preselected button.
 */
#include "shell/Qt_Dialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/Protokoll.h"

namespace {

// Looked up anew for each dialog; null when no window of the program is active, and the dialog
// then has no parent.
QWidget* Elternfenster() { return QApplication::activeWindow(); }

QMessageBox::Icon Symbol(Dialogart art) {
  switch (art) {
    case Dialogart::Warnung:
      return QMessageBox::Warning;
    case Dialogart::Fehler:
      return QMessageBox::Critical;
    case Dialogart::Frage:
      return QMessageBox::Question;
    default:
      return QMessageBox::Information;
  }
}

bool Frage(const QString& titel, const QString& text, Vorgabe_Antwort vorgabe) {
  QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::Yes | QMessageBox::No, Elternfenster());
  box.setDefaultButton(vorgabe == Vorgabe_Antwort::Nein ? QMessageBox::No : QMessageBox::Yes);
  // Escape counts as No even when Yes is preselected, because No is the one button with the
  // rejecting role.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

void Qt_Dialoge::nachricht(Dialogart art, const QString& titel, const QString& text) {
  QMessageBox box(Symbol(art), titel, text, QMessageBox::Ok, Elternfenster());
  box.exec();
}

bool Qt_Dialoge::frage(const QString& titel, const QString& text) { return Frage(titel, text, Vorgabe_Antwort::Ja); }

bool Qt_Dialoge::frage_nein_vorgabe(const QString& titel, const QString& text) {
  return Frage(titel, text, Vorgabe_Antwort::Nein);
}

std::optional<QString> Qt_Dialoge::text_eingabe(const QString& titel, const QString& text, const QString& vorgabe) {
  bool ok = false;
  const QString antwort = QInputDialog::getText(Elternfenster(), titel, text, QLineEdit::Normal, vorgabe, &ok);
  if (!ok) return std::nullopt;
  return antwort;
}

std::optional<int> Qt_Dialoge::ganzzahl_eingabe(const QString& titel, const QString& text, int vorgabe, int minimum,
                                                int maximum) {
  bool ok = false;
  // The 1 is the step of the arrow buttons; the input field itself keeps the number between
  // minimum and maximum.
  const int antwort = QInputDialog::getInt(Elternfenster(), titel, text, vorgabe, minimum, maximum, 1, &ok);
  if (!ok) return std::nullopt;
  return antwort;
}

std::optional<QString> Qt_Dialoge::ordner_waehlen(const QString& titel, const QString& vorgabe) {
  const QString ordner = QFileDialog::getExistingDirectory(Elternfenster(), titel, vorgabe);
  if (ordner.isEmpty()) return std::nullopt;
  return ordner;
}

std::optional<QString> Qt_Dialoge::speicherdatei_waehlen(const QString& titel, const QString& vorschlag,
                                                         const QString& filter) {
  // The chooser itself asks before it lets an existing file be replaced.
  const QString datei = QFileDialog::getSaveFileName(Elternfenster(), titel, vorschlag, filter);
  if (datei.isEmpty()) return std::nullopt;
  return datei;
}

std::optional<QString> Qt_Dialoge::passwort_eingabe(const QString& titel, const QString& text) {
  bool ok = false;
  const QString antwort = QInputDialog::getText(Elternfenster(), titel, text, QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return antwort;
}
