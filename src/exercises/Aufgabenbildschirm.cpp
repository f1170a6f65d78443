/*
 * Builds the screen a grammar runner works in and carries it from display to result. The
 * constructor stacks the description, an empty task area and two unseen verdict labels; the runner
 * fills the areas, judges the answer itself and then calls Pruefung_Abschliessen, which colours a
 * verdict, books the answer and appends the continue row. The screen is left through one of two
 * signals, weiter or abbrechen, which Fuer_Runner ties to the runner. Two flags guard this path:
 * geprueft_ lets the check take effect once, beendet_ lets a single end signal out.
 */
#include "exercises/Aufgabenbildschirm.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

#include "practice/Arbeitsflaeche.h"
#include "practice/Aufgabenblatt_Lauf.h"
#include "practice/Aufgabenrunner.h"
#include "exercises/Aufgabenmarkup.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "platform/Dialoge.h"
#include "exercises/Markup_Anzeige.h"
#include "platform/Plattform.h"
#include "store/Programmwerte.h"
#include "platform/Protokoll.h"
#include "oberflaeche/Schriften.h"
#include "platform/Sound.h"
#include "platform/Uebersetzer.h"
#include "platform/Webbrowser.h"

namespace {

// Plain text is forced because titles and other database texts pass through here: a "<" or "&" in
// them must appear as typed and not be taken for markup. An empty name leaves the object name
// unset.
QLabel* Label(const QString& text, const QFont& schrift, QWidget* eltern, const QString& name = {}) {
  auto* label = new QLabel(text, eltern);
  label->setTextFormat(Qt::PlainText);
  label->setFont(schrift);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

// Recolours the label it is given and returns the same pointer, so the call can be nested inside
// addWidget.
QLabel* Blau(QLabel* label) {
  QPalette farben = label->palette();
  farben.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(farben);
  return label;
}

// The link label opens its address on a left click.
class Linklabel : public QLabel {
public:
  using QLabel::QLabel;

protected:
  // The displayed text itself is the address, so the label has to hold the bare address with no
  // words around it.
  void mousePressEvent(QMouseEvent* ereignis) override {
    QLabel::mousePressEvent(ereignis);
    if (ereignis->button() == Qt::LeftButton) Webseite_Oeffnen(text());
  }
};

// Black text undoes the hiding done in the constructor. Without autoFillBackground the label would
// not paint its Window colour and the verdict would show no green or red.
void Rueckmeldung_Faerben(QLabel* label, const QColor& hintergrund) {
  QPalette farben = label->palette();
  farben.setColor(QPalette::WindowText, Qt::black);
  farben.setColor(QPalette::Window, hintergrund);
  label->setPalette(farben);
  label->setAutoFillBackground(true);
}

}  // namespace

// The digit 0 is the unit of measure, so in a proportional font the result is an estimate for real
// text. With a 9 pixel wide "0", 80 characters give 720 pixels.
int Aufgabenbildschirm::Zeichenbreite(const QFont& schrift, int zeichen) {
  return QFontMetrics(schrift).horizontalAdvance(QLatin1Char('0')) * zeichen;
}

// Null entries are skipped. Deletion is deferred because the check is usually started by a click
// on one of these very buttons, and deleting a sender while its signal is still running would
// crash. Once detached, a widget has no parent to delete it, so deleteLater is what frees it.
void Aufgabenbildschirm::Entfernen(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) {
    if (!widget) continue;
    widget->setEnabled(false);
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
  }
}

QPushButton* Aufgabenbildschirm::Knopf(const QString& text, QWidget* eltern) {
  auto* knopf = new QPushButton(text, eltern);
  knopf->setAccessibleName(text);
  // Ten digits plus 20 pixels for the frame: a 7 pixel wide "0" gives 90. As a minimum it still
  // lets a longer caption widen the button.
  knopf->setMinimumWidth(Zeichenbreite(knopf->font(), 10) + 20);
  return knopf;
}

// With "daten/kurs.db", sheet 12 and running number 3 the result is "daten/kurs.sound/12-3.mp3".
// The path is only put together here; whether the file exists is for the caller to test.
QString Aufgabenbildschirm::Sounddatei(const QString& db_filename, const QVariant& blattnummer, int lfdnr) {
  QString ordner = db_filename;
  ordner.replace(QStringLiteral(".db"), QStringLiteral(".sound/"));
  return ordner + blattnummer.toString() + QLatin1Char('-') + QString::number(lfdnr) + QStringLiteral(".mp3");
}

// The frame must already have a layout, since it is used without a test, and as parent it owns the
// screen. The run is kept by reference and has to outlive the screen.
Aufgabenbildschirm::Aufgabenbildschirm(Aufgabenblatt_Lauf& lauf, Art art, QFrame* frame)
    : QWidget(frame), lauf_(lauf) {
  Log(QStringLiteral("Aufgabe abfragen - Start"));
  setObjectName(QStringLiteral("Arbeitsbereich_Frame2"));
  frame->layout()->addWidget(this);
  spalte_ = new QVBoxLayout(this);
  spalte_->setContentsMargins(0, 0, 0, 0);
  spalte_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* beschreibung = new QWidget(this);
  beschreibung->setObjectName(QStringLiteral("Aufgabenbeschreibung_Frame"));
  auto* beschreibung_spalte = new QVBoxLayout(beschreibung);
  beschreibung_spalte->setContentsMargins(0, 0, 0, 0);
  beschreibung_spalte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Creates angabefeld_ and beispielbereich_, so both exist by the time the constructor returns
  // and a runner asks for them.
  Beschreibung_Anlegen(art, beschreibung_spalte);
  spalte_->addWidget(beschreibung);

  aufgabenbereich_ = new QWidget(this);
  aufgabenbereich_->setObjectName(QStringLiteral("Arbeitsbereich_Frame_Aufgabe"));
  spalte_->addWidget(aufgabenbereich_, 0, Qt::AlignLeft);

  auto* rueckmeldung = new QWidget(this);
  rueckmeldung->setObjectName(QStringLiteral("Richtig_Falsch_Frame"));
  auto* rueck_spalte = new QVBoxLayout(rueckmeldung);
  rueck_spalte->setContentsMargins(0, 0, 0, 0);
  rueck_spalte->addWidget(Label(QStringLiteral(" "), QFont(QStringLiteral("Helvetica"), 10), rueckmeldung));
  auto* rueck_zeile = new QHBoxLayout;
  // Both labels take up their room from the start, so colouring one at the check does not shift
  // the layout.
  richtig_ = Label(QStringLiteral("Richtig"), schriften().font_gross, rueckmeldung, QStringLiteral("Richtig"));
  falsch_ = Label(QStringLiteral("Falsch"), schriften().font_gross, rueckmeldung, QStringLiteral("Falsch"));
  for (QLabel* l : {richtig_, falsch_}) {
    l->setContentsMargins(30, 10, 30, 10);
    // Invisible until the check: text in the colour of the background.
    QPalette farben = l->palette();
    farben.setColor(QPalette::WindowText, farben.color(QPalette::Window));
    l->setPalette(farben);
    rueck_zeile->addWidget(l);
  }
  rueck_zeile->addStretch(1);
  rueck_spalte->addLayout(rueck_zeile);
  spalte_->addWidget(rueckmeldung);
}

// The returned screen belongs to the frame and is not the caller's to delete. The signals are
// connected before the runner gets the pointer, so no end or abort can be missed.
Aufgabenbildschirm* Aufgabenbildschirm::Fuer_Runner(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf, Art art,
                                                    QFrame* frame) {
  auto* schirm = new Aufgabenbildschirm(lauf, art, frame);
  connect(schirm, &Aufgabenbildschirm::weiter, &runner, &Aufgabenrunner::weiter);
  connect(schirm, &Aufgabenbildschirm::abbrechen, &runner, &Aufgabenrunner::abbrechen);
  return schirm;
}

// The layout passed in must already be set on a widget: its parentWidget() becomes the parent of
// what is created here, and a free layout would yield null.
void Aufgabenbildschirm::Beschreibung_Anlegen(Art art, QVBoxLayout* spalte) {
  Datenbank& db = lauf_.DB();
  const Schriften& s = schriften();
  QWidget* eltern = spalte->parentWidget();
  spalte->addWidget(Label(db.AB_D_Titel, s.font_gross_fett, eltern, QStringLiteral("Titel")));

  auto* info = new QHBoxLayout;
  info->setSpacing(0);
  info->addWidget(Label(QStringLiteral("Übung ") + db.AB_D_Aufgabenblattnummer.toString() +
                            QStringLiteral(", Lernjahr ") + db.AB_D_Lernjahr.toString() +
                            QStringLiteral(", Grammatikhilfe: "),
                        s.font_klein, eltern, QStringLiteral("Infozeile")));
  auto* link = new Linklabel(db.AB_D_URL, eltern);
  link->setObjectName(QStringLiteral("Hilfelink"));
  link->setTextFormat(Qt::PlainText);
  link->setFont(s.font_klein);
  link->setCursor(Qt::PointingHandCursor);
  Blau(link);
  info->addWidget(link);
  info->addStretch(1);
  spalte->addLayout(info);
  spalte->addWidget(Label(QString(108, QLatin1Char('_')), s.font_klein, eltern));

  auto* kopf = new QHBoxLayout;
  kopf->addWidget(Blau(Label(QStringLiteral("Aufgabenstellung:"), s.font_gross_fett, eltern)));
  QPushButton* uebersetzen = Knopf(QStringLiteral("Übersetzen"), eltern);
  uebersetzen->setObjectName(QStringLiteral("Uebersetzen"));
  // Without focus the button leaves the cursor in the answer field when clicked, so typing can go
  // on after a translation.
  uebersetzen->setFocusPolicy(Qt::NoFocus);
  connect(uebersetzen, &QPushButton::clicked, this, &Aufgabenbildschirm::callback_Angabe_uebersetzen);
  kopf->addWidget(uebersetzen);
  kopf->addStretch(1);
  spalte->addLayout(kopf);

  angabefeld_ = Textfeld(eltern);
  angabefeld_->setObjectName(QStringLiteral("Angabe"));
  Angabe_Anzeigen(angabefeld_, db.AB_D_Angabentext);
  const QFontMetrics masse(s.font_gross);
  if (art == Art::Einsetzuebung) {
    // A field of 80 x 24 characters seen through 100 pixels.
    angabefeld_->setFixedSize(Zeichenbreite(s.font_gross, 80), masse.lineSpacing() * 24);
    // The outer scroll area does the scrolling over the full-height field; a bar on the field as
    // well would give two for one text.
    angabefeld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rollen = new QScrollArea(eltern);
    rollen->setObjectName(QStringLiteral("Angabe_Rollbereich"));
    rollen->setWidget(angabefeld_);
    rollen->setFrameStyle(QFrame::NoFrame);
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The width is the screen less 50 pixels but at least 200: a screen of 1366 gives 1316, one of
    // 240 would give 190 and is raised to 200.
    rollen->setFixedSize(std::max(200, lauf_.flaeche().Bildschirmbreite() - 50), 100);
    spalte->addWidget(rollen);
  } else {
    angabefeld_->setFixedSize(Zeichenbreite(s.font_gross, 120), masse.lineSpacing() * 10 + 8);
    angabefeld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spalte->addWidget(angabefeld_);
  }
  spalte->addWidget(Label(QStringLiteral(" "), s.font_gross, eltern));

  // Gets no layout here, because a widget can have just one and the runner that fills the area
  // installs its own.
  beispielbereich_ = new QWidget(eltern);
  beispielbereich_->setObjectName(QStringLiteral("Beispielbereich"));
  spalte->addWidget(beispielbereich_);

  spalte->addWidget(Label(QString(108, QLatin1Char('_')), s.font_klein, eltern));
  spalte->addWidget(Label(QStringLiteral(" "), QFont(QStringLiteral("Helvetica"), 10), eltern));
  spalte->addWidget(Blau(Label(QStringLiteral("Deine Aufgabe:"), s.font_gross_fett, eltern)));
}

// The caller places the button in its own layout and removes it at the check, since the continue
// row brings an abort button of its own.
QPushButton* Aufgabenbildschirm::Abbrechen_Knopf(QWidget* eltern) {
  QPushButton* knopf = Knopf(QStringLiteral("Abbrechen"), eltern);
  knopf->setObjectName(QStringLiteral("Abbrechen_Aufgabe"));
  connect(knopf, &QPushButton::clicked, this, &Aufgabenbildschirm::Aufgabe_Abbrechen);
  return knopf;
}

void Aufgabenbildschirm::Pruefung_Abschliessen(bool richtig, bool mit_sound) {
  if (geprueft_) return;
  // Set before anything else happens, so a repeated call can neither book the answer twice nor add
  // a second continue row.
  geprueft_ = true;
  Rueckmeldung_Faerben(richtig ? richtig_ : falsch_, richtig ? Qt::green : Qt::red);
  // Booked at the check and not at "Weiter", so the booking has been made whichever button is
  // pressed next.
  lauf_.Antwort_Buchen(richtig);

  auto* zeile = new QWidget(this);
  zeile->setObjectName(QStringLiteral("Weiter_Abbrechen_Frame"));
  auto* knoepfe = new QHBoxLayout(zeile);
  knoepfe->setContentsMargins(0, 20, 0, 20);
  knoepfe->setSpacing(20);
  weiter_ = Knopf(QStringLiteral("Weiter"), zeile);
  weiter_->setObjectName(QStringLiteral("Weiter"));
  weiter_->setAutoDefault(true);  // Return on "Weiter" ends the task
  connect(weiter_, &QPushButton::clicked, this, &Aufgabenbildschirm::Aufgabe_Beendet);
  QPushButton* abbrechen = Knopf(QStringLiteral("Abbrechen"), zeile);
  abbrechen->setObjectName(QStringLiteral("Abbrechen"));
  abbrechen->setAutoDefault(true);
  connect(abbrechen, &QPushButton::clicked, this, &Aufgabenbildschirm::Aufgabe_Abbrechen);
  // Equal stretch factors share the row evenly: two buttons get half each, and with "Anhören"
  // three get a third each.
  knoepfe->addWidget(weiter_, 1);
  knoepfe->addWidget(abbrechen, 1);

  if (mit_sound) {
    Datenbank& db = lauf_.DB();
    const QString datei =
        Sounddatei(programmwerte().config.db_filename, db.AB_D_Aufgabenblattnummer, db.A_D_LfdNr);
    // The task sound is a help: a missing or broken file leaves the screen as it is.
    if (QFileInfo(datei).isFile()) {
      QPushButton* anhoeren = Knopf(QStringLiteral("Anhören"), zeile);
      anhoeren->setObjectName(QStringLiteral("Anhoeren"));
      // The path is captured by value because the button lives on after this function and its
      // local variables have ended.
      connect(anhoeren, &QPushButton::clicked, this, [datei] { plattform().sound->abspielen(datei, {}); });
      knoepfe->addWidget(anhoeren, 1);
      plattform().sound->abspielen(datei, {});
    }
  }
  spalte_->addWidget(zeile);
  // Comes last, when the row is in the layout; with the focus here the next Return goes on to the
  // following task.
  weiter_->setFocus();
}

// Shares beendet_ with Aufgabe_Abbrechen, so whichever is called first wins and a double click on
// "Weiter" emits once. The flag is set before the signal, so a slot that calls back in finds the
// task already ended.
void Aufgabenbildschirm::Aufgabe_Beendet() {
  if (beendet_) return;
  beendet_ = true;
  Log(QStringLiteral("Aufgabe bearbeiten - Beendet"));
  emit weiter();
}

// Serves the abort button of the task area as well as the one in the continue row, so it can run
// before or after the check.
void Aufgabenbildschirm::Aufgabe_Abbrechen() {
  if (beendet_) return;
  beendet_ = true;
  Log(QStringLiteral("Aufgabe bearbeiten - Abbruchsignal"));
  emit abbrechen();
}

void Aufgabenbildschirm::callback_Angabe_uebersetzen() {
  // The running translation is a child of the screen: a second click finds it
  // and starts nothing; it goes with the screen, and the answer with it; while
  // it lives the cursor is busy and the screen stays usable.
  const QString laufend_name = QStringLiteral("Uebersetzung_laeuft");
  if (findChild<QObject*>(laufend_name, Qt::FindDirectChildrenOnly)) return;
  auto* laufend = new QObject(this);
  laufend->setObjectName(laufend_name);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  // Override cursors form a stack, so the one set above needs exactly one restore. Tying it to
  // destroyed covers both ways out: the delete in the answer and the end of the screen while a
  // translation is still running.
  connect(laufend, &QObject::destroyed, [] { QGuiApplication::restoreOverrideCursor(); });

  // The source is the stored statement and not the content of the field, so display formatting
  // cannot get into the request.
  const QString text = Text_reinigen(Angabe_Vorbereiten(lauf_.DB().AB_D_Angabentext));
  plattform().uebersetzer->Uebersetzen(text, QStringLiteral("de"), Einstellungen_Dict().Text(QStringLiteral("Sprache")),
                                       laufend, [laufend](std::optional<QString> uebersetzt) {
                                         delete laufend;  // the cursor is back before the box shows
                                         if (!uebersetzt) return;  // no translation: the screen stays as it is
                                         plattform().dialoge->information(
                                             QStringLiteral("Übersetzung der Aufgabenstellung:"), *uebersetzt);
                                       });
}
