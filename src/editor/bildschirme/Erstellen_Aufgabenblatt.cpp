/*
 * Builds the screen on which exercise sheets are written, loaded, changed and deleted, and
 * connects its buttons to the database. Saving reads the fields into one record, converts example
 * and tasks from the author's syntax into markup and stores the result; loading runs the opposite
 * way, from the sheet's number through its key and its tasks back into the fields. The fields
 * themselves hold the working state, so an unsaved sheet exists only there. Refusals by the
 * database come back as results and are turned into dialogs here.
 */
#include "editor/bildschirme/Erstellen_Aufgabenblatt.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "editor/kern/Autorensyntax.h"
#include "editor/kern/Vorlagen.h"
#include "exercises/kern/Aufgabenmarkup.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "platform/Beobachtbar.h"
#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Webbrowser.h"
#include "practice/bildschirme/Arbeitsflaeche.h"
#include "store/Aufgabenblattarten.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

// Lines of the task field, growing linearly with the screen's height: 720 gives 12, 1024 gives 12
// + 304 * 18 / 304 = 30, and 600 gives 4.9, rounded to 5. Very low screens still get one line.
int Aufgabenzeilen(int Bildschirmhoehe) {
  return std::max(1, static_cast<int>(std::lround(12 + (Bildschirmhoehe - 720) * 18.0 / 304)));
}

namespace {

// Looked up at each call; plattform().dialoge must be set before the screen shows its first
// message.
Dialoge& dialoge() { return *plattform().dialoge; }

// A zeichen of 0 leaves the width to the layout, as the help link's field does; otherwise the
// field is fixed at that many characters.
QLineEdit* Eingabe(const QString& name, int zeichen, QWidget* eltern) {
  auto* feld = new QLineEdit(eltern);
  feld->setObjectName(name);
  feld->setAccessibleName(name);
  if (zeichen > 0) feld->setFixedWidth(Zeichenbreite(feld->font(), zeichen));
  return feld;
}

// beschriftung: the label in front, the name of the field the keyboard is in.
QComboBox* Auswahl(const QString& name, const QString& beschriftung, int zeichen, QWidget* eltern) {
  auto* feld = new QComboBox(eltern);
  feld->setObjectName(name);
  feld->setAccessibleName(name);
  feld->setEditable(true);
  feld->lineEdit()->setAccessibleName(beschriftung);
  // Typed text stays in the field as the current text, but Enter does not add it to the list.
  feld->setInsertPolicy(QComboBox::NoInsert);
  feld->setFixedWidth(Zeichenbreite(feld->font(), zeichen));
  return feld;
}

// A multi-line field of the given size; Tab leaves it.
QPlainTextEdit* Textfeld(const QString& name, int zeilen, QWidget* eltern) {
  auto* feld = new QPlainTextEdit(eltern);
  feld->setObjectName(name);
  feld->setAccessibleName(name);
  feld->setTabChangesFocus(true);
  const QFontMetrics m(feld->font());
  // Frame and document margin count on both sides; without them the last of the wanted lines would
  // be cut off.
  const int rand = 2 * (feld->frameWidth() + static_cast<int>(std::ceil(feld->document()->documentMargin())));
  feld->setFixedHeight(m.lineSpacing() * zeilen + rand);
  // The scroll bar's width is added on top, so that 120 characters still fit when it is shown.
  feld->setFixedWidth(Zeichenbreite(feld->font(), 120) + rand + feld->verticalScrollBar()->sizeHint().width());
  return feld;
}

QPushButton* Knopf_Mit_Rand(const QString& text, const QString& name, QWidget* eltern) {
  QPushButton* knopf = Knopf(text, eltern, name);
  knopf->setMinimumWidth(knopf->minimumWidth() + 20);  // 10 pixels on each side
  return knopf;
}

const QString Speicherfehler_Text = QStringLiteral(
    "Unerwarteter Fehler beim Abspeichern eines neu erstellten Aufgabenblattes. Bitte Screenshot des "
    "Aufgabenblatts machen.");

// Switches nur2bis5 off, so that a load sees every task, and back however it ends.
class Alle_Aufgaben {
public:
  // The old value is read before it is overwritten, so the order of the members e_ and vorher_
  // matters: the setting is read through the parameter and put back through the reference. The
  // settings table must outlive this object.
  explicit Alle_Aufgaben(Einstellungstabelle& e) : e_(e), vorher_(e.Wahrheitswert(Einstellung::nur2bis5)) {
    e_.Bool_Setzen(Einstellung::nur2bis5, false);
  }
  ~Alle_Aufgaben() { e_.Bool_Setzen(Einstellung::nur2bis5, vorher_); }
  // Not copyable, as every copy would write the setting back at its own end, perhaps while another
  // load still needs it off.
  Alle_Aufgaben(const Alle_Aufgaben&) = delete;
  Alle_Aufgaben& operator=(const Alle_Aufgaben&) = delete;

private:
  Einstellungstabelle& e_;
  bool vorher_;
};

}  // namespace

// Creates the fields from top to bottom, then connects the buttons, and only then fills the list
// of subject areas, since that needs the finished drop-down.
Erstellen_Aufgabenblatt::Erstellen_Aufgabenblatt(Arbeitsflaeche& flaeche, QWidget* eltern)
    : QWidget(eltern), flaeche_(flaeche) {
  setObjectName(QStringLiteral("Erstellen_Aufgabenblatt"));
  // No minimum width of its own: one below what the layout needs would let
  // the grids squeeze their fixed fields over each other on a narrow screen.
  const int breite = std::max(0, flaeche_.Bildschirmbreite() - 50);
  auto* spalte = new QVBoxLayout(this);
  // For captions that stand on a row of their own; long text wraps at breite, which is the
  // screen's width less 50, for example 974 on a screen 1024 wide.
  const auto beschriftung = [&](const QString& text, QWidget* eltern_) {
    QLabel* label = Label(text, schriften().font_fliesstext, eltern_);
    label->setWordWrap(true);
    // The described width where there is room: fixed, it would not leave
    // the block's margins any, and the grid would push "Neu" over the
    // drop-down's arrow.
    label->setMaximumWidth(breite);
    return label;
  };

  auto* block_thema = new QFrame(this);
  block_thema->setObjectName(QStringLiteral("Block_Themengebiet"));
  auto* gitter = new QGridLayout(block_thema);
  gitter->addWidget(beschriftung(QStringLiteral("Themengebiet:"), block_thema), 0, 0, 1, 4);
  themengebiet_ = Auswahl(QStringLiteral("Themengebiet"), QStringLiteral("Themengebiet:"), 90, block_thema);
  gitter->addWidget(themengebiet_, 1, 0);
  QPushButton* neu = Knopf_Mit_Rand(QStringLiteral("Neu"), QStringLiteral("Knopf_Themengebiet_Neu"), block_thema);
  QPushButton* weg =
      Knopf_Mit_Rand(QStringLiteral("Löschen"), QStringLiteral("Knopf_Themengebiet_Loeschen"), block_thema);
  gitter->addWidget(neu, 1, 1);
  gitter->addWidget(weg, 1, 2);
  // The empty fourth column takes the spare width, so the buttons stay next to the drop-down while
  // captions and help link span the whole row.
  gitter->setColumnStretch(3, 1);
  gitter->addWidget(beschriftung(QStringLiteral("Hilfelink:"), block_thema), 2, 0, 1, 4);
  hilfelink_ = Eingabe(QStringLiteral("Hilfelink"), 0, block_thema);
  gitter->addWidget(hilfelink_, 3, 0, 1, 4);
  spalte->addWidget(block_thema);

  auto* block_blatt = new QFrame(this);
  block_blatt->setObjectName(QStringLiteral("Block_Themenbeschreibung"));
  auto* zeilen = new QGridLayout(block_blatt);
  const QStringList titel = {QStringLiteral("Blattnummer:"), QStringLiteral("Jahrgang:"),
                             QStringLiteral("Aufgabenblattart:"), QStringLiteral("Thema:")};
  // Captions go into row 0 and their fields into row 1, so the order of titel must match the
  // columns used below.
  for (int i = 0; i < titel.size(); ++i)
    zeilen->addWidget(Label(titel[i], schriften().font_fliesstext, block_blatt), 0, i);
  blattnummer_ = Eingabe(QStringLiteral("Blattnummer"), 10, block_blatt);
  jahrgang_ = Eingabe(QStringLiteral("Jahrgang"), 10, block_blatt);
  jahrgang_->setText(QStringLiteral("1"));
  art_ = Auswahl(QStringLiteral("Aufgabenblattart"), titel[2], 30, block_blatt);
  // Only the first Grammatikarten entries of the table are offered; as the field is editable,
  // another kind can still be typed or set by a load.
  for (std::size_t i = 0; i < Grammatikarten; ++i) art_->addItem(QString::fromUtf8(Aufgabenblattarten[i].name));
  art_->setCurrentIndex(0);
  // Eingabe fixes both minimum and maximum at 90 characters. Only the minimum is lowered
  // afterwards, so the field can shrink to 20 but not grow past 90.
  thema_ = Eingabe(QStringLiteral("Thema"), 90, block_blatt);
  // Where the row has no room for 90 characters the title gives way (its
  // text scrolls), so that "Vorlage einfügen" stays on screen.
  thema_->setMinimumWidth(Zeichenbreite(thema_->font(), 20));
  zeilen->addWidget(blattnummer_, 1, 0);
  zeilen->addWidget(jahrgang_, 1, 1);
  zeilen->addWidget(art_, 1, 2);
  zeilen->addWidget(thema_, 1, 3);
  // Created after the four fields, so the Tab key reaches these buttons after the title, although
  // they stand in the row above it.
  QPushButton* hilfe = Knopf_Mit_Rand(QStringLiteral("Hilfe"), QStringLiteral("Knopf_Hilfe"), block_blatt);
  QPushButton* vorlage =
      Knopf_Mit_Rand(QStringLiteral("Vorlage einfügen"), QStringLiteral("Knopf_Vorlage"), block_blatt);
  zeilen->addWidget(hilfe, 0, 4);
  zeilen->addWidget(vorlage, 0, 5);
  // The title takes the room up to its 90 characters, the end of the row the rest.
  zeilen->setColumnStretch(3, 100);
  zeilen->setColumnStretch(6, 1);
  spalte->addWidget(block_blatt);

  spalte->addWidget(beschriftung(QStringLiteral("Angabe:"), this));
  angabe_ = Textfeld(QStringLiteral("Angabe"), 4, this);
  spalte->addWidget(angabe_);
  spalte->addWidget(beschriftung(QStringLiteral("Beispiel:"), this));
  beispiel_ = Textfeld(QStringLiteral("Beispiel"), 2, this);
  spalte->addWidget(beispiel_);
  spalte->addWidget(beschriftung(QStringLiteral("Aufgaben:"), this));
  aufgaben_ = Textfeld(QStringLiteral("Aufgaben"), Aufgabenzeilen(flaeche_.Bildschirmhoehe()), this);
  aufgaben_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // At most the described height; on a low screen only what is left above the
  // button row (at least four lines), so that "Speichern" stays in sight.
  aufgaben_->setMinimumHeight(std::min(aufgaben_->maximumHeight(), QFontMetrics(aufgaben_->font()).lineSpacing() * 4));
  aufgaben_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The stretch of 10 against 1 for the empty space at the end gives this field the spare height
  // first; the maximum set by Textfeld still limits it.
  spalte->addWidget(aufgaben_, 10);

  auto* block_knoepfe = new QFrame(this);
  block_knoepfe->setObjectName(QStringLiteral("Block_Buttons"));
  auto* reihe = new QHBoxLayout(block_knoepfe);
  QPushButton* laden = Knopf_Mit_Rand(QStringLiteral("Laden"), QStringLiteral("Knopf_Laden"), block_knoepfe);
  QPushButton* speichern =
      Knopf_Mit_Rand(QStringLiteral("Speichern"), QStringLiteral("Knopf_Speichern"), block_knoepfe);
  QPushButton* loeschen = Knopf_Mit_Rand(QStringLiteral("Löschen"), QStringLiteral("Knopf_Loeschen"), block_knoepfe);
  QPushButton* abbrechen =
      Knopf_Mit_Rand(QStringLiteral("Abbrechen"), QStringLiteral("Knopf_Abbrechen"), block_knoepfe);
  for (QPushButton* k : {laden, speichern, loeschen, abbrechen}) reihe->addWidget(k);
  reihe->addStretch(1);
  spalte->addWidget(block_knoepfe);
  spalte->addStretch(1);

  connect(neu, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Neues_Themengebiet);
  connect(weg, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Themengebiet_Loeschen);
  connect(hilfe, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Hilfe);
  connect(vorlage, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Vorlage_Einfuegen);
  connect(laden, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Laden_Aufgabenblatt);
  connect(speichern, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Speichern_Aufgabenblatt);
  connect(loeschen, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Loeschen_Aufgabenblatt);
  connect(abbrechen, &QPushButton::clicked, this, &Erstellen_Aufgabenblatt::Abbrechen);

  // Needs themengebiet_ to exist, and leaves the first subject area selected.
  Themengebiete_Lesen();
  flaeche_.Statusleiste().setzen(QStringLiteral("Status: Erstellen: Einsetzaufgabe"));
  // The keyboard starts at the first field, also once the screen is shown.
  themengebiet_->setFocus(Qt::OtherFocusReason);
  // The drop-down is the timer's context object, so the call is dropped if the screen is destroyed
  // before the event loop runs.
  QTimer::singleShot(0, themengebiet_, [feld = themengebiet_] { feld->setFocus(Qt::OtherFocusReason); });
}

// Rebuilds the list from the database and selects its first entry. A failed read counts as an
// empty list, for which value(0) gives an empty text instead of reading past the end.
void Erstellen_Aufgabenblatt::Themengebiete_Lesen() {
  const QStringList namen = flaeche_.DB().Themengebiete_Bestimmen().oder({});
  themengebiet_->clear();
  themengebiet_->addItems(namen);
  themengebiet_->setCurrentText(namen.value(0));
}

void Erstellen_Aufgabenblatt::Neues_Themengebiet() {
  const auto name = dialoge().text_eingabe(QStringLiteral("Neues Themengebiet"),
                                           QStringLiteral("Bitte Namen des neuen Themengebietes eingeben:"), {});
  // A cancelled dialog and an empty name both end here, before the database is touched.
  if (!name || name->isEmpty()) return;
  if (const auto ergebnis = flaeche_.DB().Themengebiet_Hinzufuegen(*name); !ergebnis)
    dialoge().fehler(
        QStringLiteral("Fehler"),
        QStringLiteral("Der Grammatikbereich konnte nicht angelegt werden.\nGrund: ") + ergebnis.fehler().Grund);
  themengebiet_->addItem(*name);
  themengebiet_->setCurrentText(flaeche_.DB().Themengebiete_Bestimmen().oder({}).value(0));
}

// Deletes the area named in the drop-down, which may also be typed text. An area still used by a
// sheet gets its own message; other refusals show the reason given by the database.
void Erstellen_Aufgabenblatt::Themengebiet_Loeschen() {
  if (const auto ergebnis = flaeche_.DB().Themengebiet_Loeschen(themengebiet_->currentText()); !ergebnis) {
    if (ergebnis.fehler().Art == Ablehnungsart::Themengebiet_Benutzt)
      dialoge().fehler(QStringLiteral("Fehler"),
                       QStringLiteral("Grammatikbereich kann nicht gelöscht werden, da er "
                                      "noch in mindestens einem Aufgabenblatt benötigt wird."));
    else
      dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Der Grammatikbereich konnte nicht gelöscht werden.\n"
                                                                "Grund: ") +
                                                     ergebnis.fehler().Grund);
  }
  // Read again after a refusal too, so the list shows what is stored, and the selection goes back
  // to the first area.
  Themengebiete_Lesen();
}

// The page is appended without a separator, so Hilfeseite has to end with its own slash.
void Erstellen_Aufgabenblatt::Hilfe() {
  Webseite_Oeffnen(plattform().installation->Hilfeseite +
                   QStringLiteral("index.php?title=ZendrabelPC#Erstellen_eigener_Aufgaben"));
}

// Looks the template up by the text in the kind field. A kind without one leaves the screen as it
// was.
void Erstellen_Aufgabenblatt::Vorlage_Einfuegen() {
  const Vorlage* v = Vorlage_Fuer(art_->currentText());
  if (!v) {
    dialoge().warnung(QStringLiteral("Funktion nicht implementiert"),
                      QStringLiteral("Für diese Aufgabenblattart gibt es noch keine Vorlage."));
    return;
  }
  // From here the old content is replaced without a question. Subject area, help link and kind are
  // not touched.
  blattnummer_->setText(QStringLiteral("9999"));
  jahrgang_->setText(QStringLiteral("1"));
  thema_->setText(v->Thema);
  angabe_->setPlainText(v->Angabe);
  beispiel_->setPlainText(v->Beispiel);
  aufgaben_->setPlainText(v->Aufgaben);
}

// Converts first and stores second, so text that cannot be converted never reaches the database.
// The fields are emptied only after a successful save; on each earlier exit the author's text
// stays for correction.
void Erstellen_Aufgabenblatt::Speichern_Aufgabenblatt() {
  try {
    // Filled by position, so the order must follow the members of Aufgabenblatt_erstellt. The
    // three empty places are the example task, its solution and the tasks, which come from the
    // conversion below.
    Aufgabenblatt_erstellt satz{themengebiet_->currentText(),
                                hilfelink_->text(),
                                blattnummer_->text(),
                                jahrgang_->text(),
                                art_->currentText(),
                                thema_->text(),
                                angabe_->toPlainText(),
                                {},
                                {},
                                {}};
    const Umwandlung u =
        In_Markup_Umwandeln(satz.Aufgabenblattart, satz.Angabe, beispiel_->toPlainText(), aufgaben_->toPlainText());
    if (const auto* fehler = std::get_if<Umwandlungsfehler>(&u)) {
      dialoge().fehler(QStringLiteral("Fehler"), fehler->Meldung);
      // A number above 0 names the task at fault, which is then selected in the field; otherwise
      // the message stands alone.
      if (fehler->Aufgabe > 0) Aufgabe_Markieren(fehler->Aufgabe);
      return;
    }
    const Markuptexte& m = std::get<Markuptexte>(u);
    satz.Beispielaufgabe = m.Beispielaufgabe;
    satz.Beispielloesung = m.Beispielloesung;
    satz.Aufgaben = m.Aufgaben;
    if (!Blatt_Speichern(satz)) return;
    // Subject area, year and kind are kept for the next sheet of a series; number, help link,
    // title and texts are emptied.
    themengebiet_->setCurrentText(satz.Themengebiet);
    blattnummer_->clear();
    hilfelink_->clear();
    thema_->clear();
    jahrgang_->setText(satz.Jahrgang);
    angabe_->clear();
    beispiel_->clear();
    aufgaben_->clear();
  } catch (const std::exception&) {
    // An exception while converting or storing skips the clearing above, so the texts are still on
    // screen for the screenshot the message asks for.
    dialoge().fehler(QStringLiteral("Fehler"), Speicherfehler_Text);
  }
}

// Tries to store without overwriting and asks only when the number is already taken. Returns true
// only when the sheet is stored; after false the caller keeps its fields.
bool Erstellen_Aufgabenblatt::Blatt_Speichern(Aufgabenblatt_erstellt& satz) {
  Datenbank& db = flaeche_.DB();
  auto ergebnis = db.Aufgabenblatt_Speichern(satz);
  if (!ergebnis && ergebnis.fehler().Art == Ablehnungsart::Blattnummer_Vorhanden) {
    // The question is preset to No, so a hasty Enter does not replace an existing sheet. Declining
    // ends without a further message.
    if (!dialoge().frage_nein_vorgabe(QStringLiteral("Aufgabenblatt speichern"),
                                      QStringLiteral("Blattnummer existiert schon, überschreiben?")))
      return false;
    // The second attempt may be refused as well, for another reason; its result replaces the first
    // and goes through the same check below.
    ergebnis = db.Aufgabenblatt_Speichern(satz, true);
  }
  if (!ergebnis) {
    if (ergebnis.fehler().Art == Ablehnungsart::Grammatikbereich_Fehlt)
      dialoge().warnung(QStringLiteral("Fehler"), QStringLiteral("Grammatikbereich existiert nicht"));
    else
      dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Das Aufgabenblatt konnte nicht gespeichert werden, "
                                                                "die Datenbank bleibt unverändert.\nGrund: ") +
                                                     ergebnis.fehler().Grund);
    return false;
  }
  dialoge().information(QStringLiteral("Hinweis"), QStringLiteral("Das Aufgabenblatt wurde erfolgreich unter "
                                                                  "Aufgabenblattnummer ") +
                                                       satz.Aufgabenblattnummer + QStringLiteral(" gespeichert."));
  return true;
}

// Selects task n in the task field and gives it the keyboard; when no such task is found in the
// text, nothing changes.
void Erstellen_Aufgabenblatt::Aufgabe_Markieren(int n) {
  const auto bereich = Aufgabe_Im_Feld(aufgaben_->toPlainText(), n);
  if (!bereich) return;
  // Selected from its end back to its start, so the cursor stands at the start.
  QTextCursor cursor = aufgaben_->textCursor();
  // The range counts characters of toPlainText, where a line end is one character, as it is in
  // cursor positions; so the numbers can be used directly.
  cursor.setPosition(static_cast<int>(bereich->Ende));
  cursor.setPosition(static_cast<int>(bereich->Anfang), QTextCursor::KeepAnchor);
  aufgaben_->setTextCursor(cursor);
  aufgaben_->ensureCursorVisible();
  aufgaben_->setFocus();
}

// Loads the sheet whose number is in the field. With an empty field a pop-up offers the stored
// numbers, and loading continues from its finished signal, after this method has returned.
void Erstellen_Aufgabenblatt::Laden_Aufgabenblatt() {
  const QString nummer = blattnummer_->text();
  if (!nummer.isEmpty()) {
    Laden_Mit_Nummer(nummer);
    return;
  }
  // The pop-up blocks all other input; the load goes on once it is closed.
  auto* popup = new QDialog(this);
  popup->setObjectName(QStringLiteral("Blattauswahl"));
  popup->setWindowModality(Qt::ApplicationModal);
  // Nobody else deletes the pop-up. Its deletion is deferred to the event loop, so the finished
  // handler can still read the drop-down inside it.
  popup->setAttribute(Qt::WA_DeleteOnClose);
  auto* spalte = new QVBoxLayout(popup);
  spalte->addWidget(Label(QStringLiteral("Vorhandenes Aufgabenblatt wählen:"), schriften().font_fliesstext, popup));
  auto* nummern = new QComboBox(popup);
  nummern->setObjectName(QStringLiteral("Blattauswahl_Nummern"));
  nummern->setAccessibleName(QStringLiteral("Vorhandenes Aufgabenblatt wählen:"));
  nummern->setEditable(true);
  nummern->lineEdit()->setAccessibleName(nummern->accessibleName());
  nummern->setInsertPolicy(QComboBox::NoInsert);
  // If the catalogue cannot be read, the list stays empty, but a number can still be typed.
  if (const auto katalog = flaeche_.DB().ABL_Alle_Bestimmen()) {
    // One message for each missing subject area, shown before the pop-up opens.
    for (int i = 0; i < katalog->ABL_D_Fehlende_Grammatikbereiche; ++i)
      dialoge().zeigen(Grammatikbereich_Fehlt_Meldung());
    for (const ABL_Zeile& zeile : katalog->ABL_D_Alle) nummern->addItem(zeile.Aufgabenblattnummer.toString());
  }
  // Adding the first item selects it; this undoes that, so no sheet is loaded merely because it
  // heads the list.
  nummern->setCurrentIndex(-1);
  nummern->setCurrentText(QString());
  spalte->addWidget(nummern);
  QPushButton* ok = Knopf(QStringLiteral("OK"), popup, QStringLiteral("Blattauswahl_OK"));
  spalte->addWidget(ok);
  connect(ok, &QPushButton::clicked, popup, &QDialog::accept);
  // With this as context the handler is disconnected when the screen goes first. The text is read
  // rather than the index, so typed numbers count too.
  connect(popup, &QDialog::finished, this, [this, nummern](int ergebnis) {
    Laden_Mit_Nummer(ergebnis == QDialog::Accepted ? nummern->currentText() : QString());
  });
  // Returns at once, unlike exec, so nothing that depends on the choice may follow here.
  popup->open();
}

// Finds the sheet's key by its number, then loads the sheet and its tasks one by one, and fills
// the fields last. Each failure ends the load early.
void Erstellen_Aufgabenblatt::Laden_Mit_Nummer(const QString& nummer) {
  Datenbank& db = flaeche_.DB();
  // Must live until the last task is read; its destructor restores the setting on every return
  // below.
  const Alle_Aufgaben alle(db.Einstellungen());
  const auto schluessel = db.Aufgabenblatt_Rowid_AB_Bestimmen(nummer);
  if (!schluessel) {
    dialoge().zeigen(Blattnummer_Fehlt_Meldung());
    return;
  }
  const auto blatt = db.Aufgabenblatt_Laden(*schluessel, true);
  // A missing subject area is reported but does not stop the load, so the sheet can be given
  // another area and saved again.
  if (blatt && blatt->AB_D_Grammatikbereich_Fehlt) dialoge().zeigen(Grammatikbereich_Fehlt_Meldung());
  if (!blatt) {
    // An error marked as damaged gets no message here; the same holds for the tasks below.
    if (!blatt.fehler().Beschaedigt())
      dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Aufgabenblatt konnte nicht geladen werden"));
    return;
  }
  // All tasks are collected before the first field is written, so a task that cannot be read
  // leaves the screen's content as it was.
  std::vector<Gespeicherte_Aufgabe> aufgaben;
  for (const qint64 rowid_a : blatt->AB_D_Aufgabenliste) {
    const auto a = db.Aufgabe_Laden(rowid_a);
    if (!a) {
      if (!a.fehler().Beschaedigt())
        dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Aufgabenblatt konnte nicht geladen werden"));
      return;
    }
    aufgaben.push_back({a->A_D_Aufgabentext, a->A_D_Loesung});
  }
  // The stored text holds the instruction together with the example and its solution; the parts go
  // to different fields.
  const Angabentext_Teile teile = Angabentext_Zerlegen(blatt->AB_D_Angabentext);
  blattnummer_->setText(blatt->AB_D_Aufgabenblattnummer.toString());
  themengebiet_->setCurrentText(blatt->AB_D_GBName);
  hilfelink_->setText(blatt->AB_D_URL);
  jahrgang_->setText(blatt->AB_D_Lernjahr.toString());
  // In an editable drop-down this sets the text even when the kind is not in the list.
  art_->setCurrentText(blatt->AB_D_Aufgabenblattart);
  thema_->setText(blatt->AB_D_Aufgabenblattname);
  angabe_->setPlainText(teile.Angabe);
  // The reverse of the conversion done when saving. It depends on the kind of sheet, so the stored
  // kind is passed, not what the field showed before.
  const auto texte =
      In_Autorensyntax_Umwandeln(blatt->AB_D_Aufgabenblattart, teile.Beispielaufgabe, teile.Beispielloesung, aufgaben);
  if (!texte) {
    dialoge().warnung(QStringLiteral("Fehler"), QStringLiteral("Aufgabenblatt konnte nicht geladen werden"));
    return;
  }
  beispiel_->setPlainText(texte->Beispiel);
  aufgaben_->setPlainText(texte->Aufgaben);
}

// Only the number is set in the record, as it alone comes from the screen here. It is taken before
// the question, so the sheet named there is the one deleted.
void Erstellen_Aufgabenblatt::Loeschen_Aufgabenblatt() {
  Aufgabenblatt_erstellt satz;
  satz.Aufgabenblattnummer = blattnummer_->text();
  // Preset to No, as with overwriting.
  if (!dialoge().frage_nein_vorgabe(QStringLiteral("Aufgabenblatt löschen"),
                                    QStringLiteral("Soll Aufgabenblatt ") + satz.Aufgabenblattnummer +
                                        QStringLiteral(" wirklich gelöscht werden?")))
    return;
  if (const auto ergebnis = flaeche_.DB().Aufgabenblatt_Loeschen(satz); !ergebnis) {
    // Refers into ergebnis, which lives until the end of this if block.
    const Speicherfehler& fehler = ergebnis.fehler();
    if (fehler.Art == Ablehnungsart::Blattnummer_Fehlt)
      dialoge().zeigen(Blattnummer_Fehlt_Meldung());
    else if (fehler.Art == Ablehnungsart::Verknuepfung_Nicht_Geloescht)
      dialoge().warnung(QStringLiteral("Fehler"),
                        QStringLiteral("Verknüpfung zu Grammatikbereich konnte nicht gelöscht werden"));
    else
      dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Das Aufgabenblatt Nummer ") +
                                                     satz.Aufgabenblattnummer +
                                                     QStringLiteral(" konnte nicht gelöscht werden, die Datenbank "
                                                                    "bleibt unverändert.\nGrund: ") +
                                                     fehler.Grund);
    // Follows the specific message in each of the three cases.
    dialoge().warnung(QStringLiteral("Fehler"), QStringLiteral("Aufgabenblatt konnte nicht gelöscht werden."));
    return;
  }
  dialoge().warnung(
      QStringLiteral("Erfolgreich  gelöscht"),
      QStringLiteral("Aufgabenblatt Nummer ") + satz.Aufgabenblattnummer + QStringLiteral(" wurde gelöscht."));
  // Reached only after a successful deletion; a refusal returns above and leaves the screen with
  // its number and texts.
  flaeche_.Arbeitsbereich_Aufraeumen();
}

// Takes the same way out as a successful deletion, without saving the fields or asking about them.
void Erstellen_Aufgabenblatt::Abbrechen() { flaeche_.Arbeitsbereich_Aufraeumen(); }
