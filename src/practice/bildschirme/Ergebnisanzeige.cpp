/*
 * Builds the screen that closes a run: a block of aligned result lines above two buttons. The text
 * comes from a static function that needs no widget, and the constructor puts it into a label
 * once, so later changes to the figures do not reach the screen. The buttons decide nothing
 * themselves; their clicks leave as the screen's two signals.
 */
#include "practice/bildschirme/Ergebnisanzeige.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Pads the label with spaces so that the value starts at column breite; a longer label is not cut
// but pushes its value to the right. Decoding from UTF-8 first makes the ö count as one character:
// "Richtig gelöst:" has 15, so 13 spaces follow up to 28.
QString Zeile(const char* bezeichnung, int breite, const QString& wert) {
  return QString::fromUtf8(bezeichnung).leftJustified(breite, QLatin1Char(' ')) + wert;
}

}  // namespace

QString Ergebnisanzeige::Ergebnistext(const QString& titel, int gesamt, int richtig, int fehler, const QString& dauer) {
  return QStringList{QString(),
                     QStringLiteral("Ergebnisse:"),
                     QString(),
                     Zeile("Aufgabenblatt:", 25, titel),
                     Zeile("Gesamtzahl der Aufgaben:", 28, QString::number(gesamt)),
                     Zeile("Richtig gelöst:", 28, QString::number(richtig)),
                     Zeile("Fehler:", 28, QString::number(fehler)),
                     Zeile("Benötigte Zeit:", 25, dauer + QStringLiteral(" Minuten:Sekunden"))}
      .join(QLatin1Char('\n'));
}

Ergebnisanzeige::Ergebnisanzeige(const QString& titel, int gesamt, int richtig, int fehler, const QString& dauer,
                                 int breite, QWidget* eltern)
    : QWidget(eltern) {
  setObjectName(QStringLiteral("Ergebnisanzeige"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(Ergebnistext(titel, gesamt, richtig, fehler, dauer), this);
  text->setObjectName(QStringLiteral("Ergebnistext"));
  // The columns line up by counted spaces, so the font needs a fixed pitch.
  text->setFont(QFont(QStringLiteral("Courier"), 14));
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A small or negative breite still leaves 100 pixels for the text.
  text->setFixedWidth(std::max(100, breite));
  layout->addWidget(text);
  layout->addSpacing(50);

  auto* knoepfe = new QHBoxLayout;
  auto* alle = new QPushButton(QStringLiteral("Alle Aufgabenblätter"), this);
  alle->setObjectName(QStringLiteral("Alle_Aufgabenblaetter"));
  alle->setAccessibleName(alle->text());
  naechstes_ = new QPushButton(QStringLiteral("Nächstes Aufgabenblatt"), this);
  naechstes_->setObjectName(QStringLiteral("Naechstes_Aufgabenblatt"));
  naechstes_->setAccessibleName(naechstes_->text());
  // Return on the focused button goes on with the next sheet.
  naechstes_->setAutoDefault(true);
  knoepfe->addWidget(alle);
  knoepfe->addSpacing(10);
  knoepfe->addWidget(naechstes_);
  knoepfe->addStretch();
  layout->addLayout(knoepfe);
  layout->addStretch();
  connect(alle, &QPushButton::clicked, this, &Ergebnisanzeige::alle_aufgabenblaetter);
  connect(naechstes_, &QPushButton::clicked, this, &Ergebnisanzeige::naechstes_aufgabenblatt);
  naechstes_->setFocus();
}
