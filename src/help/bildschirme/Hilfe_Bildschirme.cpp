/*
 * Builds two simple screens, one with the fixed help text and clickable links, the other with a
 * text handed in. Both constructors stack their children in a vertical layout, using shared
 * helpers for the text label and the "Weiter" button. The button's click is passed on as the
 * weiter() signal, and whoever shows the screen decides what follows. Link addresses are completed
 * while the help screen is built, and a left press later hands them to the web browser. All
 * widgets are children of their screen and are deleted with it.
 */
#include "help/bildschirme/Hilfe_Bildschirme.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "platform/Webbrowser.h"

namespace {

constexpr int Abstand_Weiter = 50;

// Has to come last in a screen: the stretch it appends takes the spare height, so anything added
// afterwards would end up below that gap. The button is also the context object of the timer, so
// the delayed focus call is dropped if the screen is deleted first.
QPushButton* Weiter_Anlegen(QWidget* eltern, QVBoxLayout* spalte) {
  QPushButton* knopf = Knopf(QStringLiteral("Weiter"), eltern, QStringLiteral("Weiter"));
  knopf->setAutoDefault(true);  // Return on the focused button clicks it
  spalte->addSpacing(Abstand_Weiter);
  spalte->addWidget(knopf, 0, Qt::AlignLeft);
  spalte->addSpacing(Abstand_Weiter);
  spalte->addStretch(1);
  // Once the screen stands in the window; before that the focus would be lost.
  QTimer::singleShot(0, knopf, [knopf] { knopf->setFocus(Qt::OtherFocusReason); });
  knopf->setFocus(Qt::OtherFocusReason);
  return knopf;
}

// Plain text keeps characters such as "<" in a supplied text from being read as markup. With word
// wrap the height depends on the width, so both callers limit the width themselves.
QLabel* Textlabel(const QString& text, QWidget* eltern, const QString& name) {
  auto* label = new QLabel(text, eltern);
  label->setObjectName(name);
  label->setFont(schriften().font_fliesstext);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order fixes both the position on the screen and the number in the object name.
const QList<Hilfelink>& Hilfelinks() {
  static const QList<Hilfelink> links = {
      {QStringLiteral("          Hilfe Programm"), QStringLiteral("index.php?title=ZendrabelPC")},
      {QStringLiteral("          Hilfe Aufgabenerstellung"),
       QStringLiteral("index.php?title=ZendrabelPC#Erstellen_eigener_Aufgaben")},
      {QStringLiteral("          Hilfe Übungsbücher"),
       QStringLiteral("index.php?title=Eigene_%C3%9Cbungsaufgaben#Bisher_vorhandene_.C3.9Cbungsb.C3.BCcher")},
  };
  return links;
}

// join() puts a line break only between elements, so the empty strings at both ends produce the
// leading and trailing break, and those in between the blank lines.
QString Hilfetext() {
  const QStringList zeilen = {
      QString(),
      QStringLiteral("Hilfe zum Programm:"),
      QString(),
      QStringLiteral("* Das Programm erlaubt das Üben von Grammatikaufgaben verschiedener Sprachen mit Hilfe "
                     "vorhandener freier Übungsbücher. "),
      QStringLiteral("  Vorhandene Übungsbücher finden sich im Link \"Hilfe Übungsbücher\" unten."),
      QString(),
      QStringLiteral("* Geübte Benutzer können Übungsbücher auch selbst erstellen. "),
      QStringLiteral("  Eine Anleitung dazu findet sich im Link \"Hilfe Aufgabenerstellung\" unten."),
      QString(),
      QStringLiteral("* Nicht richtig gelöste Einzelaufgaben werden im Programm mit der (aus dem Vokabeltraining "
                     "bekannten) Technik des Karteikastens wiederholt:"),
      QString(),
      QStringLiteral("    * Aufgaben starten im Karteikasten drei und rutschen bei jeder Erfolgreichenbearbeitung "
                     "einen Kasten nach oben (erst nach zwei, dann nach eins)."),
      QString(),
      QStringLiteral("    * Falsch bearbeitete Aufgaben wandern sofort nach Kasten 5"),
      QString(),
      QStringLiteral("    * In jedem Lerndurchgang für ein Aufgabenblatt muss jede Einzelaufgabe am Ende noch "
                     "mindestens einmal richtig eingegeben werden."),
      QString(),
      QStringLiteral("    * Eine Aufgabe verändert ihre Kastennummer jeden Tag nur einmal, beim ersten "
                     "Lerndurchgang."),
      QString(),
      QStringLiteral(" * Aktualisierte Bedienhilfen sind noch nicht im Programm integriert, sondern finden sich im "
                     "Link \"Hilfe Programm\" unten."),
      QString(),
  };
  return zeilen.join(QLatin1Char('\n'));
}

Link_Label::Link_Label(const QString& text, QString adresse_, QWidget* eltern)
    : QLabel(text, eltern), adresse(std::move(adresse_)) {
  setTextFormat(Qt::PlainText);
  setFont(schriften().font_fliesstext);
  // The palette is changed in a copy, so only this label turns blue.
  QPalette farben = palette();
  farben.setColor(QPalette::WindowText, Qt::blue);
  setPalette(farben);
  setCursor(Qt::PointingHandCursor);
  // The leading blanks only indent the visible text; assistive tools get the name without them.
  setAccessibleName(text.trimmed());
}

// Reacts to the press, not the release. Other buttons open nothing, but every press still reaches
// QLabel.
void Link_Label::mousePressEvent(QMouseEvent* ereignis) {
  if (ereignis->button() == Qt::LeftButton) Webseite_Oeffnen(adresse);  // callback3
  QLabel::mousePressEvent(ereignis);
}

Hilfe_Bildschirm::Hilfe_Bildschirm(int bildschirmbreite, const QString& hilfeseite, QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Hilfe_Bildschirm"));
  auto* spalte = new QVBoxLayout(this);
  QLabel* text = Textlabel(Hilfetext(), this, QStringLiteral("Hilfetext"));
  // A width of 1024 gives 974; at 50 or less, qMax keeps the limit at 1 instead of zero or a
  // negative value.
  text->setMaximumWidth(qMax(1, bildschirmbreite - 50));
  spalte->addWidget(text);
  int nummer = 0;
  for (const Hilfelink& link : Hilfelinks()) {
    // The two parts are joined with nothing between them, so hilfeseite must bring its own closing
    // slash.
    auto* label = new Link_Label(link.beschriftung, hilfeseite + link.adresse, this);
    label->setObjectName(QStringLiteral("Hilfelink_%1").arg(++nummer));
    spalte->addWidget(label);
  }
  weiter_ = Weiter_Anlegen(this, spalte);
  connect(weiter_, &QPushButton::clicked, this, &Hilfe_Bildschirm::weiter);
}

Info_Bildschirm::Info_Bildschirm(const QString& infotext, QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Info_Bildschirm"));
  auto* spalte = new QVBoxLayout(this);
  QLabel* text = Textlabel(infotext, this, QStringLiteral("Infotext"));
  // The workspace scrolls, and through a scroll area a wrapped label is not
  // asked for its height at its width: it gets both here, every line shown.
  text->setFixedWidth(500);
  // Measured only after Textlabel has set font and word wrap, since both change the result; the
  // width must be the same 500 as above.
  text->setMinimumHeight(text->heightForWidth(500));
  spalte->addWidget(text);
  weiter_ = Weiter_Anlegen(this, spalte);
  connect(weiter_, &QPushButton::clicked, this, &Info_Bildschirm::weiter);
}
