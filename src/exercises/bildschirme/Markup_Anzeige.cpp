/*
 * Turns marked-up text into widgets. The public functions let the formatters of Aufgabenmarkup cut
 * a text into styled pieces, and Format picks a font, and for some pieces colours, from the shared
 * schriften() by kind of text and style. Statement and example pieces go through Fuellen into a
 * read-only text edit, while a task text becomes a row of labels.
 */
#include "exercises/bildschirme/Markup_Anzeige.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"

namespace {

// The kind of text decides the base font: the same style gives a larger, bold font in a task text
// than in a statement or an example.
enum class Formatierer { Angabe, Aufgabentext, Beispieltext };

QTextCharFormat Format(Formatierer f, Textstil stil) {
  const Schriften& s = schriften();
  QTextCharFormat format;
  QFont schrift;
  switch (f) {
    case Formatierer::Angabe:
      schrift = stil == Textstil::Unterstrichen        ? s.font_gross_unterstrichen
                : stil == Textstil::Fett_Unterstrichen ? s.font_gross_fett_unterstrichen
                : stil == Textstil::Kursiv             ? s.font_gross_kursiv
                                                       : s.font_gross;
      break;
    // A task text is bold already, so Unterstrichen and Fett_Unterstrichen share one font here,
    // and any style without a case of its own falls back to plain bold.
    case Formatierer::Aufgabentext:
      schrift = stil == Textstil::Unterstrichen || stil == Textstil::Fett_Unterstrichen
                    ? s.font_sehr_gross_fett_unterstrichen
                : stil == Textstil::Kursiv ? s.font_sehr_gross_fett_kursiv
                                           : s.font_sehr_gross_fett;
      break;
    case Formatierer::Beispieltext:
      schrift = stil == Textstil::Unterstrichen                        ? s.font_gross_unterstrichen
                : stil == Textstil::Kursiv                             ? s.font_gross_kursiv
                : stil == Textstil::Betont || stil == Textstil::Luecke ? s.font_gross_fett
                                                                       : s.font_gross;
      if (stil == Textstil::Betont) format.setForeground(Qt::darkGreen);
      // White on white hides the underscores of the gap, yet they still take up their width, so
      // the gap shows as a white bar in the line.
      if (stil == Textstil::Luecke) {
        format.setForeground(Qt::white);
        format.setBackground(Qt::white);
      }
      break;
  }
  format.setFont(schrift);
  return format;
}

// Replaces the whole content, so it can be called again on the same field. Inserting goes through
// a separate cursor; the final move puts the field's own cursor at the start, so a long text shows
// from its top.
void Fuellen(QTextEdit* feld, const Textstuecke& stuecke, Formatierer f) {
  feld->clear();
  QTextCursor cursor(feld->document());
  for (const Textstueck& stueck : stuecke) cursor.insertText(stueck.Text, Format(f, stueck.Stil));
  feld->moveCursor(QTextCursor::Start);
}

}  // namespace

QTextEdit* Textfeld(QWidget* eltern) {
  auto* feld = new QTextEdit(eltern);
  feld->setReadOnly(true);
  feld->setFrameStyle(QFrame::NoFrame);
  feld->setLineWrapMode(QTextEdit::WidgetWidth);
  // The field lies on the window's background.
  QPalette farben = feld->palette();
  farben.setColor(QPalette::Base, farben.color(QPalette::Window));
  feld->setPalette(farben);
  // Without focus the field stays out of the tab order, and the keyboard goes from one input to
  // the next.
  feld->setFocusPolicy(Qt::NoFocus);
  return feld;
}

void Angabe_Anzeigen(QTextEdit* feld, const QString& Angabentext) {
  Fuellen(feld, Angabe_Formatieren(Angabentext), Formatierer::Angabe);
}

// Takes only the font out of Format, so a colour set there would not reach these labels. With
// margins and spacing at zero, the blanks inside the pieces are the only gaps between them.
QWidget* Aufgabentext_Anzeigen(QWidget* eltern, const QString& Text, const QString& name) {
  auto* rahmen = new QWidget(eltern);
  rahmen->setObjectName(name);
  auto* zeile = new QHBoxLayout(rahmen);
  zeile->setContentsMargins(0, 0, 0, 0);
  zeile->setSpacing(0);
  for (const Textstueck& stueck : Aufgabentext_Formatieren(Text))
    zeile->addWidget(Label(stueck.Text, Format(Formatierer::Aufgabentext, stueck.Stil).font(), rahmen));
  return rahmen;
}

QTextEdit* Beispieltext_Anzeigen(QWidget* eltern, const QString& Text, bool HilfstextUnterdruecken) {
  QTextEdit* feld = Textfeld(eltern);
  Fuellen(feld, Beispieltext_Formatieren(Text, HilfstextUnterdruecken), Formatierer::Beispieltext);
  return feld;
}
