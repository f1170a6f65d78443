/*
 * Builds the form for the diary upload and writes its input into the shared settings table. Text
 * fields are stored by the event filter when they lose the focus, check boxes at each toggle
 * through an observable value. "Speichern" checks the names, forms a user name if there is none
 * and asks for consent while the upload is switched on. Leaving sets verlassen_, after which the
 * event filter, Speichern and Nutzernamen_Loeschen do nothing more to the settings, and emits
 * verlassen().
 */
#include "diary/bildschirme/Einrichtung_Tagebuchupload.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "diary/kern/Uploadeinrichtung.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "practice/kern/Programmwerte.h"

namespace {

constexpr Einstellung Vorname = Einstellung::Vorname;
constexpr Einstellung Nachname = Einstellung::Nachname;
constexpr Einstellung Schulcode = Einstellung::Schulcode;
constexpr Einstellung Uploadkennung = Einstellung::Uploadkennung;
constexpr Einstellung Upload_Aktiv = Einstellung::Upload_Aktiv;
constexpr Einstellung Upload_Nach_Jeder_Uebung = Einstellung::Upload_Nach_Jeder_Uebung;

// Saving shows nothing here: a failure has been logged, and the next
// "Speichern" or the shutdown saves again and shows it.
void Still_Speichern() { (void)Einstellungen_speichern(); }

// The message is the whole reaction to a failure: both callers go on and leave the screen, with
// the new values still in the settings table.
void Speichern_Oder_Melden() {
  if (const auto gespeichert = Einstellungen_speichern(); !gespeichert)
    plattform().dialoge->fehler(QStringLiteral("Fehler"), QStringLiteral("Die Einstellungen konnten nicht "
                                                                         "gespeichert werden: ") +
                                                              gespeichert.fehler().Grund);
}

}  // namespace

Einrichtung_Tagebuchupload::Einrichtung_Tagebuchupload(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Einrichtung_Tagebuchupload"));
  gitter_ = new QGridLayout(this);
  gitter_->setContentsMargins(0, 0, 0, 0);
  gitter_->setHorizontalSpacing(10);  // each field 10 px right of its label
  // Grid rows 0 to 2 stay empty.
  for (int zeile = 0; zeile < 3; ++zeile) gitter_->setRowMinimumHeight(zeile, 0);

  vorname_ = Feld(QStringLiteral("Vorname:"), Vorname, 3);
  nachname_ = Feld(QStringLiteral("Nachname:"), Nachname, 4);
  schulcode_ = Feld(QStringLiteral("Schulcode (falls vorhanden):"), Schulcode, 5);

  const Einstellungstabelle& e = Einstellungen_Dict();
  const QString kennung = e.enthaelt(Uploadkennung) ? QStringLiteral("Nutzername für Upload: ") + e.Text(Uploadkennung)
                                                    : QStringLiteral("Nutzername für Upload:");
  // The label is filled only here, so a user name formed by "Speichern" shows when the screen is
  // built again.
  QLabel* nutzername = Label(kennung, schriften().font_fliesstext, this, QStringLiteral("Nutzername"));
  gitter_->addWidget(nutzername, 6, 0, 1, 2, Qt::AlignLeft);
  gitter_->addWidget(Kontrollkaestchen(QStringLiteral("Upload aktiv?"), Upload_Aktiv), 7, 0, 1, 2, Qt::AlignLeft);
  gitter_->addWidget(Kontrollkaestchen(QStringLiteral("Upload nach jeder Übung?"), Upload_Nach_Jeder_Uebung), 8, 0, 1,
                     2, Qt::AlignLeft);

  auto* knopfrahmen = new QWidget(this);
  auto* knoepfe = new QHBoxLayout(knopfrahmen);
  knoepfe->setContentsMargins(5, 5, 5, 5);
  knoepfe->setSpacing(10);  // 5 px around each button
  QPushButton* speichern = Taste(QStringLiteral("Speichern"), QStringLiteral("Speichern"));
  QPushButton* abbrechen = Taste(QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"));
  QPushButton* loeschen = Taste(QStringLiteral("Nutzernamen löschen"), QStringLiteral("Nutzernamen_loeschen"));
  for (QPushButton* knopf : {speichern, abbrechen, loeschen}) {
    knopf->setParent(knopfrahmen);
    knoepfe->addWidget(knopf);
  }
  gitter_->addWidget(knopfrahmen, 9, 0, 1, 2, Qt::AlignLeft);
  gitter_->setColumnStretch(2, 1);
  // Row 10 and column 2 hold nothing and take the spare room, which keeps the form at the top
  // left.
  gitter_->setRowStretch(10, 1);

  // Queued: the screen is taken down only after the button's own handler returned.
  connect(speichern, &QPushButton::clicked, this, &Einrichtung_Tagebuchupload::Speichern, Qt::QueuedConnection);
  // "Abbrechen" takes nothing back: texts and ticks that were stored while the screen was open
  // stay stored.
  connect(abbrechen, &QPushButton::clicked, this, &Einrichtung_Tagebuchupload::Verlassen, Qt::QueuedConnection);
  connect(loeschen, &QPushButton::clicked, this, &Einrichtung_Tagebuchupload::Nutzernamen_Loeschen,
          Qt::QueuedConnection);

  setTabOrder(vorname_, nachname_);
  setTabOrder(nachname_, schulcode_);
  // Once the screen stands in the window; before that the focus would be lost.
  QTimer::singleShot(0, vorname_, [f = vorname_] { f->setFocus(Qt::OtherFocusReason); });
}

// Makes one labelled text field in the given grid row, filled from its setting and watched by
// eventFilter.
QLineEdit* Einrichtung_Tagebuchupload::Feld(const QString& beschriftung, Einstellung einstellung, int zeile) {
  QLabel* label = Label(beschriftung, schriften().font_fliesstext, this);
  auto* feld = new QLineEdit(Einstellungen_Dict().Text(einstellung), this);
  feld->setObjectName(Einstellungsname(einstellung));
  feld->setAccessibleName(beschriftung);
  // The event filter reads this number back to learn which setting a field belongs to, so one
  // filter serves all three fields.
  feld->setProperty("einstellung", static_cast<int>(einstellung));
  label->setBuddy(feld);
  feld->installEventFilter(this);
  gitter_->addWidget(label, zeile, 0, Qt::AlignLeft);
  gitter_->addWidget(feld, zeile, 1, Qt::AlignLeft);
  return feld;
}

// Ties a check box to its setting in both directions.
QCheckBox* Einrichtung_Tagebuchupload::Kontrollkaestchen(const QString& text, Einstellung einstellung) {
  auto* kasten = new QCheckBox(text, this);
  kasten->setObjectName(Einstellungsname(einstellung));
  kasten->setAccessibleName(text);
  kasten->setFont(schriften().font_fliesstext);
  const std::shared_ptr<Beobachtbarer_Bool> wert = Einstellungen_Dict().Bool_Objekt(einstellung);
  // Without an observable value the box is returned unbound: it starts unticked and a click stores
  // nothing.
  if (!wert) return kasten;
  // The screen shares ownership, because the toggled handler below holds only a raw pointer.
  gebunden_.push_back(wert);
  // Done before the signals are connected, so showing the stored value does not save the settings.
  kasten->setChecked(wert->wert());
  // The two connections cannot chase each other. If the user ticks the box, the handler finds true
  // against a stored false and stores true; a setChecked(true) coming back meets a box that is
  // already ticked and emits nothing.
  connect(wert.get(), &Beobachtbarer_Bool::geaendert, kasten, &QCheckBox::setChecked);
  connect(kasten, &QCheckBox::toggled, this, [w = wert.get()](bool an) {
    if (an == w->wert()) return;  // the setting itself changed the box
    w->setzen(an);
    Still_Speichern();
  });
  return kasten;
}

// Makes a button that also reacts to Return.
QPushButton* Einrichtung_Tagebuchupload::Taste(const QString& text, const QString& name) {
  QPushButton* knopf = Knopf(text, this, name);
  knopf->setAutoDefault(true);  // Return on the focused button clicks it
  return knopf;
}

bool Einrichtung_Tagebuchupload::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Stored as typed, without any check; once the screen is left nothing more is.
  if (ereignis->type() == QEvent::FocusOut && !verlassen_)
    if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
      // The property holds the number that Feld put there; the cast turns it back into the
      // setting.
      Einstellungen_Dict().Text_Setzen(static_cast<Einstellung>(feld->property("einstellung").toInt()), feld->text());
      Still_Speichern();
    }
  // The event is passed on and not swallowed, so the field still handles its own loss of focus.
  return QWidget::eventFilter(objekt, ereignis);
}

// Takes the input over in a fixed order: check the names, store the texts, form the user name, ask
// for consent, save and leave. A refused name ends it early and the screen stays open.
void Einrichtung_Tagebuchupload::Speichern() {
  // Clicks arrive queued, so a second one can be delivered after the first has already left the
  // screen.
  if (verlassen_) return;
  Einstellungstabelle& e = Einstellungen_Dict();
  auto& dialoge = *plattform().dialoge;
  // A refusal warns, switches the upload off in the settings and returns; the typed names stay in
  // their fields for correction.
  const auto ablehnen = [&](const QString& text) {
    dialoge.warnung(QStringLiteral("Fehler"), text);
    e.Bool_Setzen(Upload_Aktiv, false);
  };
  if (!Uploadname_Gueltig(vorname_->text()))
    return ablehnen(
        QStringLiteral("Vorname darf nur Buchstaben, Ziffern und Leerzeichen enthalten und darf nicht "
                       "leer sein"));
  if (!Uploadname_Gueltig(nachname_->text()))
    return ablehnen(
        QStringLiteral("Nachname darf nur Buchstaben, Ziffern und Leerzeichen enthalten und darf nicht "
                       "leer sein"));
  // Reached only when both names are valid; the Schulcode is stored without a check and may be
  // empty.
  e.Text_Setzen(Vorname, vorname_->text());
  e.Text_Setzen(Nachname, nachname_->text());
  e.Text_Setzen(Schulcode, schulcode_->text());
  // Saves the texts before the consent question waits for an answer. The user name and that answer
  // come later and need the second save below.
  Still_Speichern();
  // A user name once formed stays, also when the names change.
  if (e.Text(Uploadkennung).isEmpty())
    e.Text_Setzen(Uploadkennung, Uploadkennung_Bilden(e.Text(Vorname), e.Text(Nachname), Uploadkennung_Zahl_Ziehen()));
  // Consent is given on purpose: Return answers "Nein".
  if (e.Wahrheitswert(Upload_Aktiv) &&
      !dialoge.frage_nein_vorgabe(QStringLiteral("Upload einrichten?"),
                                  Einwilligung_Text(plattform().installation->Einwilligung_Domain)))
    e.Bool_Setzen(Upload_Aktiv, false);
  // Covers what changed since the first save, and this time a failure is shown.
  Speichern_Oder_Melden();
  Verlassen();
}

void Einrichtung_Tagebuchupload::Nutzernamen_Loeschen() {
  if (verlassen_) return;
  verlassen_ = true;  // the emptied fields store nothing
  // Empties only what is displayed: with the flag set above, losing the focus no longer writes the
  // empty texts over the stored ones.
  for (QLineEdit* feld : {vorname_, nachname_, schulcode_}) feld->clear();
  Einstellungstabelle& e = Einstellungen_Dict();
  e.Bool_Setzen(Upload_Aktiv, false);
  e.Bool_Setzen(Upload_Nach_Jeder_Uebung, false);
  // Speichern forms a user name only when this text is empty, so the next save draws a new one.
  e.Text_Setzen(Uploadkennung, QString());
  Speichern_Oder_Melden();
  Verlassen();
}

// The flag is set before the signal, because a receiver may take the screen down at once and the
// fields then lose the focus.
void Einrichtung_Tagebuchupload::Verlassen() {
  verlassen_ = true;
  emit verlassen();
}
