/*
 * Builds the settings screen as a grid of rows and saves changed settings at once, without waiting
 * for OK. Check boxes and their observable values follow each other; number fields hand over their
 * text when they lose the focus or when Zahlenfelder_Uebernehmen is called; the language list
 * writes on selection. The database list differs: it changes programmwerte().config and emits
 * datenbank_gewaehlt, with no saving here. OK, Abbrechen and Neu only emit signals, so closing the
 * screen or creating a database is up to the receivers.
 */
#include "maintenance/bildschirme/Einstellungen_Aendern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "platform/Beobachtbar.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "practice/kern/Programmwerte.h"

namespace {

// A number field that reports losing the keyboard focus. An override, not
// an event filter: a field destroyed while it has the focus is no longer a
// line edit then and does not report.
class Zahlenfeld_Eingabe : public QLineEdit {
public:
  Zahlenfeld_Eingabe(const QString& text, QWidget* eltern, std::function<void(QLineEdit*)> verlassen)
      : QLineEdit(text, eltern), verlassen_(std::move(verlassen)) {}

protected:
  // The base class goes first, so that the line edit has finished its own handling of the lost
  // focus before the callback reads the text and perhaps opens an error box.
  void focusOutEvent(QFocusEvent* ereignis) override {
    QLineEdit::focusOutEvent(ereignis);
    verlassen_(this);
  }

private:
  std::function<void(QLineEdit*)> verlassen_;
};

// Puts the widget into a frame with abstand pixels free on its left. The frame starts as a child
// of the widget's present parent; adding the widget to the row then makes the frame its parent, so
// the caller places the frame, not the widget, in the grid.
QWidget* Mit_Abstand_Links(QWidget* widget, int abstand) {
  auto* rahmen = new QWidget(widget->parentWidget());
  auto* zeile = new QHBoxLayout(rahmen);
  zeile->setContentsMargins(abstand, 0, 0, 0);
  zeile->addWidget(widget);
  return rahmen;
}

}  // namespace

// Only a failure is shown. Nothing here takes back the value changed before the call, so a failed
// save leaves it set in memory.
void Einstellungen_Speichern_Melden() {
  if (const auto gespeichert = Einstellungen_speichern(); !gespeichert)
    plattform().dialoge->fehler(QStringLiteral("Fehler"), QStringLiteral("Die Einstellungen konnten nicht "
                                                                         "gespeichert werden: ") +
                                                              gespeichert.fehler().Grund);
}

// The codes are both what the list shows and what Sprachzeile stores, so changing one changes the
// stored value too. The static list is built on the first call, and the returned reference stays
// valid afterwards.
const QStringList& Einstellungen_Aendern::Sprachen() {
  static const QStringList sprachen = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("tr"),
                                       QStringLiteral("uk"), QStringLiteral("ro"), QStringLiteral("ru"),
                                       QStringLiteral("es")};
  return sprachen;
}

Einstellungen_Aendern::Einstellungen_Aendern(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Einstellungen_Aendern"));
  // Must exist before the first row is added: the row methods cast layout() to QGridLayout
  // unchecked. Rows use columns 0 to 2 at most, and the stretch on column 3 takes the spare width,
  // which keeps them to the left.
  auto* gitter = new QGridLayout(this);
  gitter->setContentsMargins(0, 0, 0, 0);
  gitter->setHorizontalSpacing(0);
  Kontrollkaestchen(0, QStringLiteral("Editiermodus"), Einstellung::Editiermodus);
  Kontrollkaestchen(1, QStringLiteral("Schnellhochstufung"), Einstellung::Schnellhochstufung);
  Kontrollkaestchen(2, QStringLiteral("Optimale Reihenfolge der Aufgaben"), Einstellung::Optimale_Reihenfolge);
  Kontrollkaestchen(3, QStringLiteral("Wiederholung bearbeiteter Aufgabenblätter am gleichen Tag verboten"),
                    Einstellung::Wiederholung_Verboten);
  Kontrollkaestchen(4, QStringLiteral("Erst angefangene Aufgabenblätter bearbeiten"),
                    Einstellung::Erst_Angefangene_Aufgaben);
  Zahlenfeld(5, QStringLiteral("Nachlernen ab x Fehlversuchen:"), Einstellung::nachlernen_fehlversuche);
  Zahlenfeld(6, QStringLiteral("Nachlernen ab x Tagen nach letztem Üben der Aufgabe:"),
             Einstellung::nachlernen_wartetage);
  Kontrollkaestchen(7, QStringLiteral("Nachlernen schwerer Aufgaben bei Programmstart"),
                    Einstellung::schwere_nachtrainieren);
  Zahlenfeld(8, QStringLiteral("Zahl der Aufgaben, die bei Programmstart maximal zum Nachlernen eingestellt werden:"),
             Einstellung::nachlernen_aufgaben_bei_start);
  Datenbankzeile(9);
  Sprachzeile(10);
  Knopfzeile(11);
  gitter->setColumnStretch(3, 1);
  // The keyboard starts at the first setting (Space toggles it at once),
  // also once the screen is placed and shown.
  QCheckBox* erstes = findChild<QCheckBox*>(Einstellungsname(Einstellung::Editiermodus));
  // Found by the object name that Kontrollkaestchen gave the box in row 0; without that row the
  // pointer would be null.
  erstes->setFocus(Qt::OtherFocusReason);
  // The box is also the timer's context: if the screen is destroyed before the event loop comes
  // round, the call is dropped.
  QTimer::singleShot(0, erstes, [erstes] { erstes->setFocus(Qt::OtherFocusReason); });
}

void Einstellungen_Aendern::Kontrollkaestchen(int zeile, const QString& text, Einstellung einstellung) {
  auto* kasten = new QCheckBox(text, this);
  kasten->setObjectName(Einstellungsname(einstellung));
  kasten->setAccessibleName(text);
  kasten->setFont(schriften().font_fliesstext);
  static_cast<QGridLayout*>(layout())->addWidget(kasten, zeile, 0, Qt::AlignLeft);
  const std::shared_ptr<Beobachtbarer_Bool> wert = Einstellungen_Dict().Bool_Objekt(einstellung);
  // A setting without an observable value still gets its box, but one that is bound to nothing.
  if (!wert) return;
  // The toggled handler below captures the bare pointer, so a shared pointer is kept here for as
  // long as the screen may use it.
  gebunden_.push_back(wert);
  // Set before the connections are made; otherwise showing a stored "on" would count as a change
  // and trigger a save.
  kasten->setChecked(wert->wert());
  // The way back, for a change made elsewhere. The two connections do not chase each other: a
  // click sets the value, the value calls setChecked with the state the box already has, and
  // toggled is not emitted again. A change from elsewhere does flip the box and so passes through
  // the handler below, including its save.
  connect(wert.get(), &Beobachtbarer_Bool::geaendert, kasten, &QCheckBox::setChecked);
  const bool editiermodus = einstellung == Einstellung::Editiermodus;
  connect(kasten, &QCheckBox::toggled, this, [this, w = wert.get(), editiermodus](bool an) {
    w->setzen(an);
    // After setzen(), so that receivers find the new value, and before the save, whose error box
    // would hold them up.
    if (editiermodus) emit editiermodus_geaendert(an);
    Einstellungen_Speichern_Melden();
  });
}

void Einstellungen_Aendern::Zahlenfeld(int zeile, const QString& text, Einstellung einstellung) {
  auto* gitter = static_cast<QGridLayout*>(layout());
  QLabel* beschriftung = Label(text, schriften().font_fliesstext, this);
  gitter->addWidget(beschriftung, zeile, 0, Qt::AlignLeft);
  QLineEdit* feld = new Zahlenfeld_Eingabe(QString::number(Einstellungen_Dict().Ganzzahl(einstellung)), this,
                                           [this](QLineEdit* verlassen) {
                                             // Leaving a field that holds a valid number saves
                                             // even if the number is the same as before.
                                             if (Zahl_Uebernehmen(verlassen)) Einstellungen_Speichern_Melden();
                                           });
  feld->setObjectName(Einstellungsname(einstellung));
  // Zahl_Uebernehmen is given only the field and reads from this property which setting it belongs
  // to.
  feld->setProperty("einstellung", static_cast<int>(einstellung));
  feld->setAccessibleName(text);
  beschriftung->setBuddy(feld);
  gitter->addWidget(Mit_Abstand_Links(feld, 10), zeile, 1, Qt::AlignLeft);
  zahlenfelder_.push_back(feld);
}

// True means that a number was written, not that it differs from the old one. " 12 " gives 12; an
// empty field, "3,5" or "99999999999", which does not fit an int, gives false, and the text stays
// in the field.
bool Einstellungen_Aendern::Zahl_Uebernehmen(QLineEdit* feld) {
  bool ganzzahl = false;
  const int zahl = feld->text().trimmed().toInt(&ganzzahl);
  // Text that is no whole number leaves the setting as it was.
  if (!ganzzahl) return false;
  Einstellungen_Dict().Ganzzahl_Setzen(static_cast<Einstellung>(feld->property("einstellung").toInt()), zahl);
  return true;
}

// Reaches a field that is still being edited and so has not reported a lost focus. Each field with
// a valid number is saved on its own: with all three valid, the settings are saved three times.
void Einstellungen_Aendern::Zahlenfelder_Uebernehmen() {
  for (QLineEdit* feld : zahlenfelder_)
    if (Zahl_Uebernehmen(feld)) Einstellungen_Speichern_Melden();
}

void Einstellungen_Aendern::Datenbankzeile(int zeile) {
  const QString text = QStringLiteral("Name der Datenbank:");
  auto* liste = new QComboBox(this);
  liste->setObjectName(QStringLiteral("Datenbank"));
  // Every file with ".db" in its name, in the order the folder lists them
  // (backup copies and journal files too), but for the store's marks of an
  // open session.
  const QStringList dateien = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  for (const QString& datei : dateien)
    if (datei.contains(QStringLiteral(".db")) && !datei.endsWith(QStringLiteral(".offen"))) liste->addItem(datei);
  // If the configured file is not in the folder, findText gives -1 and the list shows no selection
  // instead of a wrong name.
  liste->setCurrentIndex(liste->findText(programmwerte().config.db_filename, Qt::MatchExactly));
  // activated comes only from the user's choice, not from setCurrentIndex above, but also when the
  // current entry is picked again. The name is stored before the signal, so receivers can read it
  // from config.
  connect(liste, &QComboBox::activated, this, [this, liste](int index) {
    programmwerte().config.db_filename = liste->itemText(index);
    emit datenbank_gewaehlt();
  });
  QHBoxLayout* reihe = Auswahlzeile(zeile, text, liste);
  QPushButton* neu = Knopf(QStringLiteral("Neu"), this, QStringLiteral("Neu"));
  connect(neu, &QPushButton::clicked, this, &Einstellungen_Aendern::Neu);
  reihe->addSpacing(5);
  reihe->addWidget(neu);
  reihe->addStretch(1);
}

// Returns the row unfinished: the caller appends what belongs behind the list, such as the "Neu"
// button, and then the stretch that keeps everything to the left.
QHBoxLayout* Einstellungen_Aendern::Auswahlzeile(int zeile, const QString& text, QComboBox* liste) {
  // Label and drop-down in a row of their own: the long labels of the
  // number fields do not push the 70 characters wide list off the screen.
  auto* reihe = new QHBoxLayout;
  reihe->setSpacing(0);
  QLabel* beschriftung = Label(text, schriften().font_fliesstext, this);
  liste->setAccessibleName(text);
  liste->setMinimumWidth(Zeichenbreite(liste->font(), 70));
  beschriftung->setBuddy(liste);
  reihe->addWidget(beschriftung);
  reihe->addSpacing(10);
  reihe->addWidget(liste);
  static_cast<QGridLayout*>(layout())->addLayout(reihe, zeile, 0, 1, 3, Qt::AlignLeft);
  return reihe;
}

void Einstellungen_Aendern::Sprachzeile(int zeile) {
  auto* liste = new QComboBox(this);
  liste->setObjectName(Einstellungsname(Einstellung::Sprache));
  liste->addItems(Sprachen());
  // A stored language that Sprachen() does not contain leaves the list without a selection; the
  // setting itself stays until the user picks one.
  liste->setCurrentIndex(liste->findText(Einstellungen_Dict().Text(Einstellung::Sprache), Qt::MatchExactly));
  connect(liste, &QComboBox::activated, this, [liste](int index) {
    Einstellungen_Dict().Text_Setzen(Einstellung::Sprache, liste->itemText(index));
    Einstellungen_Speichern_Melden();
  });
  Auswahlzeile(zeile, QStringLiteral("Sprache für Übersetzungen:"), liste)->addStretch(1);
}

void Einstellungen_Aendern::Knopfzeile(int zeile) {
  auto* rahmen = new QWidget(this);
  rahmen->setObjectName(QStringLiteral("Knoepfe"));
  auto* reihe = new QHBoxLayout(rahmen);
  reihe->setContentsMargins(5, 5, 5, 5);
  reihe->setSpacing(10);  // 5 px around each button
  QPushButton* ok = Knopf(QStringLiteral("OK"), rahmen, QStringLiteral("OK"));
  QPushButton* abbrechen = Knopf(QStringLiteral("Abbrechen"), rahmen, QStringLiteral("Abbrechen"));
  reihe->addWidget(ok);
  reihe->addWidget(abbrechen);
  // Queued: the screen is taken down only after its own handler returned.
  connect(ok, &QPushButton::clicked, this, &Einstellungen_Aendern::ok, Qt::QueuedConnection);
  connect(abbrechen, &QPushButton::clicked, this, &Einstellungen_Aendern::abbrechen, Qt::QueuedConnection);
  static_cast<QGridLayout*>(layout())->addWidget(rahmen, zeile, 0, 1, 3, Qt::AlignLeft);
}

// Only checks the name and passes it on; no file is created here. "mathe" becomes "mathe.db",
// while "mathe.db" stays as it is. A cancelled dialog ends without a message, whereas blanks alone
// or a bare ".db" are refused with an error box.
void Einstellungen_Aendern::Neu() {
  const std::optional<QString> antwort = plattform().dialoge->text_eingabe(
      QStringLiteral("Neue Datenbank anlegen"), QStringLiteral("Bitte Namen der neuen Datenbank eingeben:"), {});
  if (!antwort) return;
  QString name = *antwort;
  // A name, not a path: the new file stays in the working directory.
  if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name == QStringLiteral(".db")) {
    plattform().dialoge->fehler(QStringLiteral("Fehler"),
                                QStringLiteral("Der Name der Datenbank darf nicht leer sein und keinen Ordner "
                                               "enthalten."));
    return;
  }
  if (!name.endsWith(QStringLiteral(".db"))) name += QStringLiteral(".db");
  emit neue_datenbank(name);
}
