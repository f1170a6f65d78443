#include "shell/Qt_Dialoge.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/Protokoll.h"

namespace {

QWidget* Elternfenster() { return QApplication::activeWindow(); }

QMessageBox::Icon Symbol(Dialogart art) {
  switch (art) {
    case Dialogart::Warnung: return QMessageBox::Warning;
    case Dialogart::Fehler: return QMessageBox::Critical;
    case Dialogart::Frage: return QMessageBox::Question;
    default: return QMessageBox::Information;
  }
}

}  // namespace

void Qt_Dialoge::nachricht(Dialogart art, const QString& titel, const QString& text) {
  QMessageBox box(Symbol(art), titel, text, QMessageBox::Ok, Elternfenster());
  box.exec();
}

bool Qt_Dialoge::frage(const QString& titel, const QString& text) {
  QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::Yes | QMessageBox::No, Elternfenster());
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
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
  const int antwort = QInputDialog::getInt(Elternfenster(), titel, text, vorgabe, minimum, maximum, 1, &ok);
  if (!ok) return std::nullopt;
  return antwort;
}
