/*
 * Provides three statistics screens: a plain text with one button, the learning progress with an
 * optional chart in a scrolled area, and the offer to practise words again. Each builds its layout
 * in the constructor, gives one button the keyboard and tells its owner through signals when it is
 * finished. The third alone holds a database handle, since its button changes stored tasks.
 */
#include "diary/bildschirme/Statistik_Bildschirme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "diary/bildschirme/Diagrammmodul.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"

namespace {

// Makes a text block that wraps at the given width instead of widening the screen.
QLabel* Textlabel(const QString& text, int umbruchbreite, QWidget* eltern, const QString& name) {
  QLabel* label = Label(text, schriften().font_fliesstext, eltern, name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  // A very narrow screen could give a negative width: 40 - 50 is -10, which becomes 1.
  label->setMaximumWidth(qMax(1, umbruchbreite));
  return label;
}

// The button has the keyboard once the screen stands in the window; Return
// on a focused button clicks it.
void Fokus_Geben(QPushButton* knopf) {
  knopf->setFocus(Qt::OtherFocusReason);
  // Runs when control is back in the event loop; with the button as context, the call is dropped
  // if the button is gone by then.
  QTimer::singleShot(0, knopf, [knopf] { knopf->setFocus(Qt::OtherFocusReason); });
}

// Makes a button at least as wide as zeichen characters plus 20 px, so short captions do not give
// tiny buttons.
QPushButton* Taste(const QString& text, int zeichen, QWidget* eltern, const QString& name) {
  QPushButton* knopf = Knopf(text, eltern, name);
  knopf->setMinimumWidth(Zeichenbreite(knopf->font(), zeichen) + 20);
  knopf->setAutoDefault(true);
  return knopf;
}

}  // namespace

Verfuegbar_Bildschirm::Verfuegbar_Bildschirm(const QString& Statistiktext, int bildschirmbreite, QWidget* eltern)
    : QWidget(eltern) {
  setObjectName(QStringLiteral("Statistik_Verfuegbar"));
  setMaximumWidth(qMax(1, bildschirmbreite - 50));
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Textlabel(Statistiktext, bildschirmbreite - 50, this, QStringLiteral("Statistiktext")));
  weiter_ = Taste(QStringLiteral("Weiter"), 10, this, QStringLiteral("Weiter"));
  spalte->addSpacing(50);
  spalte->addWidget(weiter_, 0, Qt::AlignLeft);
  spalte->addSpacing(50);
  spalte->addStretch(1);
  connect(weiter_, &QPushButton::clicked, this, &Verfuegbar_Bildschirm::weiter);
  Fokus_Geben(weiter_);
}

// Lays out an outer row holding the column links, which contains the scrolled area; text and chart
// go into the widget innen inside that area. The button frame goes into one of the two columns,
// depending on the screen height.
Lernfortschritt_Bildschirm::Lernfortschritt_Bildschirm(const Lernfortschritt& stand, const QDateTime& jetzt,
                                                       int bildschirmbreite, int bildschirmhoehe, QWidget* eltern)
    : QWidget(eltern) {
  setObjectName(QStringLiteral("Statistik_Lernfortschrittsstatistik"));
  auto* aussen = new QHBoxLayout(this);
  aussen->setContentsMargins(0, 0, 0, 0);
  auto* links = new QVBoxLayout;
  links->setContentsMargins(0, 0, 0, 0);
  aussen->addLayout(links);
  rollflaeche_ = new QScrollArea(this);
  rollflaeche_->setObjectName(QStringLiteral("Lernfortschritt_Rollflaeche"));
  rollflaeche_->setAccessibleName(QStringLiteral("Lernfortschritt"));  // Tab stops on it to scroll
  rollflaeche_->setFocusPolicy(Qt::TabFocus);  // a click on the chart leaves "Abbrechen" the keyboard
  // Leaves 50 px at the side and 150 px in height: a screen of 1024 x 768 gives an area of 974 x
  // 618. It never gets smaller than 100 x 100.
  rollflaeche_->setFixedSize(qMax(100, bildschirmbreite - 50), qMax(100, bildschirmhoehe - 150));
  rollflaeche_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The inner frame grows with its content; the area scrolls over all of it.
  rollflaeche_->setWidgetResizable(true);
  links->addWidget(rollflaeche_, 0, Qt::AlignLeft | Qt::AlignTop);
  aussen->addStretch(1);

  auto* innen = new QWidget;
  innen->setObjectName(QStringLiteral("Lernfortschritt_Innen"));
  auto* spalte = new QVBoxLayout(innen);
  spalte->addWidget(Textlabel(stand.Statistik_Lernfortschritt, bildschirmbreite - 100, innen,
                              QStringLiteral("Statistik_Lernfortschritt")));
  // There is no chart without a forecast, nor when its module cannot be loaded; text and button
  // appear all the same.
  if (stand.Vorhersage) {
    if (QWidget* diagramm = Kastenverlauf_Diagramm_Erzeugen(
            Kastenverlauf_Berechnen(stand.Zahlen, *stand.Vorhersage, jetzt), stand.Zahlen.Aufgaben, innen)) {
      // 50 px narrower than the scrolled area on usual widths, so it fits beside the scroll bar
      // that is always shown.
      diagramm->setFixedSize(qMax(200, bildschirmbreite - 100), 320);
      spalte->addWidget(diagramm, 0, Qt::AlignLeft);
    }
  }
  auto* knopfrahmen = new QWidget(innen);
  knopfrahmen->setMaximumWidth(qMax(1, bildschirmbreite - 100));
  auto* knoepfe = new QGridLayout(knopfrahmen);
  knoepfe->setContentsMargins(0, 0, 0, 0);
  abbrechen_ = Taste(QStringLiteral("Abbrechen"), 10, knopfrahmen, QStringLiteral("Abbrechen"));
  // An empty first column indents the button by 10 px.
  knoepfe->setColumnMinimumWidth(0, 10);
  knoepfe->addWidget(abbrechen_, 0, 1, Qt::AlignLeft);
  knoepfe->setColumnStretch(2, 1);
  // On a low screen the chart fills the scrolled area and "Abbrechen" would
  // lie below its visible part: there it stands under the area instead.
  QVBoxLayout* knopfspalte = bildschirmhoehe < Kleiner_Bildschirm ? links : spalte;
  knopfspalte->addSpacing(10);
  // The frame was created inside innen; adding it to links moves it to the screen itself, so it no
  // longer scrolls with the content.
  knopfspalte->addWidget(knopfrahmen);
  knopfspalte->addSpacing(10);
  spalte->addStretch(1);
  // In this case the spare height belongs below the button, which stays close under the area.
  if (knopfspalte == links) links->addStretch(1);
  // Hands innen, created without a parent, to the scroll area, which owns it from here on. Its
  // layout must already be in place for the area to size it properly.
  rollflaeche_->setWidget(innen);
  connect(abbrechen_, &QPushButton::clicked, this, &Lernfortschritt_Bildschirm::abbrechen);
  Fokus_Geben(abbrechen_);
}

Nachlernen_Bildschirm::Nachlernen_Bildschirm(Datenbankgriff db, int bildschirmbreite, QWidget* eltern)
    : QWidget(eltern), db_(std::move(db)) {
  setObjectName(QStringLiteral("Statistik_Nachlernen"));
  setMaximumWidth(qMax(1, bildschirmbreite - 50));
  // Computed once: the button works on the list the pupil saw.
  Nachlernstand stand = db_->Statistik_Nachlernen_bestimmen().oder({});
  // Only the list is moved out; the text in stand is still needed for the label below.
  kandidaten_ = std::move(stand.Kandidaten);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(
      Textlabel(stand.Statistik_Nachlernen, bildschirmbreite - 50, this, QStringLiteral("Statistik_Nachlernen")));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->setContentsMargins(10, 10, 10, 10);
  knoepfe->setSpacing(20);
  nachlernen_ = Taste(QStringLiteral("Vokabeln nachlernen"), 20, this, QStringLiteral("Vokabeln_nachlernen"));
  abbrechen_ = Taste(QStringLiteral("Abbrechen"), 10, this, QStringLiteral("Abbrechen"));
  knoepfe->addWidget(nachlernen_);
  knoepfe->addWidget(abbrechen_);
  knoepfe->addStretch(1);
  spalte->addLayout(knoepfe);
  spalte->addStretch(1);
  connect(nachlernen_, &QPushButton::clicked, this, &Nachlernen_Bildschirm::Vokabeln_Nachlernen_Ausfuehren);
  connect(abbrechen_, &QPushButton::clicked, this, &Nachlernen_Bildschirm::abbrechen);
  // "Abbrechen" has the keyboard, so pressing Return straight away does not set back any tasks.
  Fokus_Geben(abbrechen_);
}

// Sets back the tasks listed when the screen was built, shows the resulting text and reports the
// end.
void Nachlernen_Bildschirm::Vokabeln_Nachlernen_Ausfuehren() {
  // Once: a second click would set back the same tasks again.
  nachlernen_->setEnabled(false);
  // Uses the kept list and does not compute it again, so tasks that became candidates in the
  // meantime are left alone.
  const QString hinweis = Vokabeln_Nachlernen(*db_, kandidaten_);
  plattform().dialoge->information(QStringLiteral("Hinweis"), hinweis);
  // Comes last: a receiver may take the screen down, and no member is used after it.
  emit fertig();
}
