/*
 * Builds the screen that the grammar and vocabulary runners share and carries one task from its
 * display to its end. The constructor reads sheet and task from the run and lays out description,
 * task area and feedback line; a runner then fills the example and task areas. A click on the
 * check button goes out as a signal, the runner judges the answer and calls Pruefung_Abschliessen,
 * which books the result and appends the continue row. Continue and abort lead into
 * Aufgabe_Beendet or Aufgabe_Abbrechen, and the first of the two to be called wins. geprueft_ and
 * beendet_ go from false to true and never back, so one screen serves one task.
 */
#include "exercises/bildschirme/Aufgabenbildschirm.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "exercises/bildschirme/Grammatikrunner.h"
#include "exercises/bildschirme/Markup_Anzeige.h"
#include "exercises/kern/Aufgabenmarkup.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "oberflaeche/Runnerbausatz.h"
#include "oberflaeche/Schriften.h"
#include "platform/Dialoge.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Sound.h"
#include "platform/Uebersetzer.h"
#include "platform/Webbrowser.h"
#include "practice/bildschirme/Arbeitsflaeche.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "practice/bildschirme/Aufgabenrunner.h"
#include "practice/kern/Programmwerte.h"
#include "store/Aufgabenblattarten.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace {

// Keeps a text field (or the area it scrolls in) as tall as its text at the
// width it has, up to `hoechstens` pixels, so that on a small screen the
// answer row below stays in sight.
void Hoehe_Folgt_Text(QTextEdit* feld, int hoechstens, QWidget* ziel = nullptr) {
  // The lambda outlives this call, so it holds the pointers and the limit by value; without a
  // separate target the field itself is resized. With a limit of 100 and a frame width of 1, a
  // text height of 61.2 gives 62 + 2 = 64 pixels, and a text height of 150 is cut to 100.
  const auto anpassen = [feld, hoechstens, ziel = ziel ? ziel : feld](const QSizeF& text) {
    ziel->setFixedHeight(std::min(hoechstens, static_cast<int>(std::ceil(text.height())) + 2 * feld->frameWidth()));
  };
  // The layout reports a new size also when a changed width wraps the text differently. The field
  // is the context object, so the connection ends with it.
  QObject::connect(feld->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, feld,
                   anpassen);
  // The signal tells only of later changes, so the present size is applied once by hand.
  anpassen(feld->document()->size());
}

// The link label opens its address on a left click.
class Linklabel : public QLabel {
public:
  using QLabel::QLabel;

protected:
  // The address opened is the label's own text, so the label has to show the complete address and
  // nothing else.
  void mousePressEvent(QMouseEvent* ereignis) override {
    QLabel::mousePressEvent(ereignis);
    if (ereignis->button() == Qt::LeftButton) Webseite_Oeffnen(text());
  }
};

// A button of the task area; Return on it does nothing (each kind says where Return checks).
QPushButton* Aufgabenknopf(const QString& text, QWidget* eltern, const QString& name) {
  QPushButton* knopf = Knopf(text, eltern, name);
  knopf->setAutoDefault(false);
  return knopf;
}

}  // namespace

// What the description shows of the sheet.
struct Aufgabenbildschirm::Beschreibung {
  QString titel, info, url, angabentext;
  Angabeform form;
};

// For "kurs.db", sheet 12 and running number 3 the result is "kurs.sound/12-3.mp3". The path is
// only put together here; whether the file exists is asked in Pruefung_Abschliessen.
QString Aufgabenbildschirm::Sounddatei(const QString& db_filename, const QVariant& blattnummer, int lfdnr) {
  QString ordner = db_filename;
  ordner.replace(QStringLiteral(".db"), QStringLiteral(".sound/"));
  return ordner + blattnummer.toString() + QLatin1Char('-') + QString::number(lfdnr) + QStringLiteral(".mp3");
}

Aufgabenbildschirm::Aufgabenbildschirm(Aufgabenblatt_Lauf& lauf, QFrame* frame) : QWidget(frame), lauf_(lauf) {
  // The sheet and the task as the screen shows them; read here only.
  const Geladenes_Blatt& blatt = lauf_.Blatt();
  const Geladene_Aufgabe& aufgabe = lauf_.Aufgabe();
  const QString code = Aufgabenblattart_Code(blatt.AB_D_Aufgabenblattart);
  // The vocabulary fill-in names itself in its start line.
  Log(code == QStringLiteral("VE") ? QStringLiteral("Aufgabe abfragen (Vokabel-Einsetzübung) - Start")
                                   : QStringLiteral("Aufgabe abfragen - Start"));
  // A kind without a row in the runner table still gets a screen, with its statement in the fixed
  // form.
  const Runnerart* art = Runnerart_Suchen(code);
  const Beschreibung beschreibung{aufgabe.AB_D_Titel,
                                  QStringLiteral("Übung ") + blatt.AB_D_Aufgabenblattnummer.toString() +
                                      QStringLiteral(", Lernjahr ") + blatt.AB_D_Lernjahr.toString() +
                                      QStringLiteral(", Grammatikhilfe: "),
                                  aufgabe.AB_D_URL, aufgabe.AB_D_Angabentext, art ? art->angabe : Angabeform::Fest};
  sounddatei_ = Sounddatei(programmwerte().config.db_filename, blatt.AB_D_Aufgabenblattnummer, aufgabe.A_D_LfdNr);

  setObjectName(QStringLiteral("Arbeitsbereich_Frame2"));
  // The frame must already have a layout. The screen is the frame's child and is destroyed with
  // it.
  frame->layout()->addWidget(this);
  spalte_ = new QVBoxLayout(this);
  spalte_->setContentsMargins(0, 0, 0, 0);
  spalte_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* beschreibungsbereich = new QWidget(this);
  beschreibungsbereich->setObjectName(QStringLiteral("Aufgabenbeschreibung_Frame"));
  auto* beschreibung_spalte = new QVBoxLayout(beschreibungsbereich);
  beschreibung_spalte->setContentsMargins(0, 0, 0, 0);
  beschreibung_spalte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Beschreibung_Anlegen(beschreibung, beschreibung_spalte);
  spalte_->addWidget(beschreibungsbereich);

  aufgabenbereich_ = new QWidget(this);
  aufgabenbereich_->setObjectName(QStringLiteral("Arbeitsbereich_Frame_Aufgabe"));
  // The left alignment keeps the task area at its own preferred width instead of stretching it
  // across the column.
  spalte_->addWidget(aufgabenbereich_, 0, Qt::AlignLeft);

  rueckmeldung_ = new Rueckmeldung(this);
  spalte_->addWidget(rueckmeldung_);
}

// Hands the end and the abort on to the runner; the template of the same name calls this first and
// then connects the check. The frame owns the returned screen, not the runner, so a runner that
// keeps it needs a pointer that notices its destruction, such as QPointer.
Aufgabenbildschirm* Aufgabenbildschirm::Fuer_Runner(Aufgabenrunner& runner, Aufgabenblatt_Lauf& lauf, QFrame* frame) {
  auto* schirm = new Aufgabenbildschirm(lauf, frame);
  connect(schirm, &Aufgabenbildschirm::weiter, &runner, &Aufgabenrunner::weiter);
  connect(schirm, &Aufgabenbildschirm::abbrechen, &runner, &Aufgabenrunner::abbrechen);
  return schirm;
}

// Adds the parts from top to bottom, and the form decides which of them exist. For Ohne,
// angabefeld_ and aufgabenueberschrift_ stay null, so code using them has to allow for that.
void Aufgabenbildschirm::Beschreibung_Anlegen(const Beschreibung& b, QVBoxLayout* spalte) {
  const Schriften& s = schriften();
  QWidget* eltern = spalte->parentWidget();
  spalte->addWidget(Label(b.titel, s.font_gross_fett, eltern, QStringLiteral("Titel")));

  auto* info = new QHBoxLayout;
  info->setSpacing(0);
  info->addWidget(Label(b.info, s.font_klein, eltern, QStringLiteral("Infozeile")));
  auto* link = new Linklabel(b.url, eltern);
  link->setObjectName(QStringLiteral("Hilfelink"));
  // As plain text the address is not interpreted as markup, so what the pupil sees is what the
  // click opens.
  link->setTextFormat(Qt::PlainText);
  link->setFont(s.font_klein);
  link->setCursor(Qt::PointingHandCursor);
  Textfarbe(link, Qt::blue);
  info->addWidget(link);
  info->addStretch(1);
  spalte->addLayout(info);
  spalte->addWidget(Trennlinie(eltern));

  if (b.form != Angabeform::Ohne) {
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Ueberschrift(QStringLiteral("Aufgabenstellung:"), eltern));
    kopf->addWidget(Uebersetzen_Knopf(eltern, Angabe_Vorbereiten(lauf_.Aufgabe().AB_D_Angabentext)));
    kopf->addStretch(1);
    spalte->addLayout(kopf);

    angabefeld_ = Textfeld(eltern);
    angabefeld_->setObjectName(QStringLiteral("Angabe"));
    Angabe_Anzeigen(angabefeld_, b.angabentext);
    const QFontMetrics masse(s.font_gross);
    // The field shows no vertical bar of its own: in the rolling form the area around it scrolls,
    // in the other forms the height comes from a number of lines.
    angabefeld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The described widths where the workspace has room for them, the
    // workspace's width where not: never a sideways scroll bar.
    if (b.form == Angabeform::Rollend) {
      // The field takes its full size of 80 characters by 24 lines, and the scroll area below is
      // the small window that moves over it.
      angabefeld_->setFixedSize(Zeichenbreite(s.font_gross, 80), masse.lineSpacing() * 24);
      auto* rollen = new QScrollArea(eltern);
      rollen->setObjectName(QStringLiteral("Angabe_Rollbereich"));
      rollen->setAccessibleName(QStringLiteral("Angabe"));  // the keyboard scrolls it
      rollen->setFocusPolicy(Qt::TabFocus);                 // a click on the text leaves the keyboard where it is
      rollen->setWidget(angabefeld_);
      rollen->setFrameStyle(QFrame::NoFrame);
      rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      // On a small screen the area shrinks to a text that needs less than 100 pixels; otherwise it
      // is 100 pixels high whatever the text.
      if (lauf_.flaeche().Bildschirmhoehe() < Kleiner_Bildschirm)
        Hoehe_Folgt_Text(angabefeld_, 100, rollen);
      else
        rollen->setFixedHeight(100);
      rollen->setMinimumWidth(200);
      // The upper limit must not fall below the minimum of 200. A workspace 800 wide allows 750
      // pixels, while one 220 wide would give 170 and is raised to 200.
      rollen->setMaximumWidth(std::max(200, lauf_.flaeche().Bildschirmbreite() - 50));
      rollen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      spalte->addWidget(rollen);
    } else {
      // Only Fest and Zweizeilig reach this branch. With a line spacing of 20 pixels they come to
      // 20 * 10 + 8 = 208 and 20 * 2 + 8 = 48 pixels.
      const int zeilen = b.form == Angabeform::Zweizeilig ? 2 : 10;
      const int breite = Zeichenbreite(s.font_gross, 120);
      angabefeld_->setMinimumWidth(std::min(breite, Zeichenbreite(s.font_gross, 40)));
      angabefeld_->setMaximumWidth(breite);
      angabefeld_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      const int hoehe = masse.lineSpacing() * zeilen + 8;
      // Only the ten-line form gives up unused height on a small screen; the two-line form keeps
      // its fixed height everywhere.
      if (zeilen > 2 && lauf_.flaeche().Bildschirmhoehe() < Kleiner_Bildschirm)
        Hoehe_Folgt_Text(angabefeld_, hoehe);
      else
        angabefeld_->setFixedHeight(hoehe);
      spalte->addWidget(angabefeld_);
    }
    // The vocabulary picture follows its two-line statement directly.
    if (b.form != Angabeform::Zweizeilig) spalte->addWidget(Label(QStringLiteral(" "), s.font_gross, eltern));
  }

  // The example area is created in every form and stays empty until a runner puts something into
  // it.
  beispielbereich_ = new QWidget(eltern);
  beispielbereich_->setObjectName(QStringLiteral("Beispielbereich"));
  spalte->addWidget(beispielbereich_);

  if (b.form == Angabeform::Ohne) return;
  spalte->addWidget(Trennlinie(eltern));
  spalte->addWidget(Leerzeile(eltern));
  aufgabenueberschrift_ = Ueberschrift(QStringLiteral("Deine Aufgabe:"), eltern);
  spalte->addWidget(aufgabenueberschrift_);
}

// Does nothing on a screen without a statement, because no heading was made there.
void Aufgabenbildschirm::Aufgabenueberschrift_Setzen(const QString& text) {
  if (aufgabenueberschrift_) aufgabenueberschrift_->setText(text);
}

void Aufgabenbildschirm::Rueckmeldung_Zeigen(bool richtig) { rueckmeldung_->Zeigen(richtig); }

void Aufgabenbildschirm::Rueckmeldung_Verbergen() { rueckmeldung_->Verbergen(); }

// Any call fills the optional, and that alone switches Pruefung_Abschliessen to the vocabulary
// branch, whatever the reference holds. It therefore has to come before the check.
void Aufgabenbildschirm::Vokabelsound_Setzen(const QString& verweis) { vokabelsound_ = verweis; }

// The grid becomes the layout of the task area, and a widget can have only one, so this is to be
// called once per screen.
QGridLayout* Aufgabenbildschirm::Aufgabenraster(int spaltenabstand) {
  auto* raster = new QGridLayout(aufgabenbereich_);
  raster->setContentsMargins(0, 0, 0, 0);
  raster->setHorizontalSpacing(spaltenabstand);
  return raster;
}

// The button knows nothing of the judging: its click becomes the screen's pruefen signal, which
// the template Fuer_Runner connects to the runner. The pointer is kept so that the check can take
// the button away; a second call would replace it.
QPushButton* Aufgabenbildschirm::Pruefen_Knopf(QWidget* eltern) {
  pruefen_ = Aufgabenknopf(QStringLiteral("Prüfen"), eltern, QStringLiteral("Pruefen"));
  connect(pruefen_, &QPushButton::clicked, this, &Aufgabenbildschirm::pruefen);
  return pruefen_;
}

// Leads straight to the abort, past the runner's check and past the booking.
QPushButton* Aufgabenbildschirm::Abbrechen_Knopf(QWidget* eltern) {
  abbrechen_ = Aufgabenknopf(QStringLiteral("Abbrechen"), eltern, QStringLiteral("Abbrechen_Aufgabe"));
  connect(abbrechen_, &QPushButton::clicked, this, &Aufgabenbildschirm::Aufgabe_Abbrechen);
  return abbrechen_;
}

QWidget* Aufgabenbildschirm::Pruefzeile(QWidget* eltern) {
  auto* knoepfe = new QWidget(eltern);
  auto* zeile = new QHBoxLayout(knoepfe);
  zeile->setContentsMargins(20, 0, 0, 0);
  zeile->setSpacing(40);
  zeile->addWidget(Pruefen_Knopf(knoepfe));
  zeile->addWidget(Abbrechen_Knopf(knoepfe));
  return knoepfe;
}

// The flag is set before anything else, so a repeated call returns at once and the answer is
// booked a single time. The buttons go next, which leaves the continue row as the way on.
void Aufgabenbildschirm::Pruefung_Abschliessen(bool richtig, bool mit_sound) {
  if (geprueft_) return;
  geprueft_ = true;
  Entfernen({pruefen_, abbrechen_});
  rueckmeldung_->Zeigen(richtig);
  lauf_.Antwort_Buchen(richtig);

  // In this branch mit_sound and the task's own sound file play no part: the vocabulary sound
  // starts at once, and the row's button repeats it.
  if (vokabelsound_) {
    weiterzeile_ = new Weiterzeile(this, Weiterzeile::Anhoeren::Hinten);
    connect(weiterzeile_, &Weiterzeile::weiter, this, &Aufgabenbildschirm::Aufgabe_Beendet);
    connect(weiterzeile_, &Weiterzeile::abbrechen, this, &Aufgabenbildschirm::Aufgabe_Abbrechen);
    const QString verweis = *vokabelsound_;
    connect(weiterzeile_, &Weiterzeile::anhoeren, this, [verweis] { Vokabelsound_Spielen(verweis); });
    spalte_->addWidget(weiterzeile_);
    // The button that held the focus may just have been taken away, so the focus is put on the
    // continue button and the keyboard can go on from there.
    weiterzeile_->Weiter_Knopf()->setFocus();
    Vokabelsound_Spielen(verweis);
    return;
  }
  // The task sound is a help: a missing or broken file leaves the screen as it is.
  const bool anhoeren = mit_sound && QFileInfo(sounddatei_).isFile();
  weiterzeile_ = new Weiterzeile(this, anhoeren ? Weiterzeile::Anhoeren::Hinten : Weiterzeile::Anhoeren::Ohne);
  connect(weiterzeile_, &Weiterzeile::weiter, this, &Aufgabenbildschirm::Aufgabe_Beendet);
  connect(weiterzeile_, &Weiterzeile::abbrechen, this, &Aufgabenbildschirm::Aufgabe_Abbrechen);
  if (anhoeren) {
    connect(weiterzeile_, &Weiterzeile::anhoeren, this, [this] { plattform().sound->abspielen(sounddatei_, {}); });
    plattform().sound->abspielen(sounddatei_, {});
  }
  spalte_->addWidget(weiterzeile_);
  weiterzeile_->Weiter_Knopf()->setFocus();
}

// The flag is shared with Aufgabe_Abbrechen, so a double click, or a Return after a click, sends
// one signal only. It is set before the emit because a receiver may call back into this screen.
void Aufgabenbildschirm::Aufgabe_Beendet() {
  if (beendet_) return;
  beendet_ = true;
  Log(QStringLiteral("Aufgabe bearbeiten - Beendet"));
  emit weiter();
}

// Uses the same flag as Aufgabe_Beendet, so an abort cannot follow an end. It books nothing
// itself, and an answer already booked by the check is left as it is.
void Aufgabenbildschirm::Aufgabe_Abbrechen() {
  if (beendet_) return;
  beendet_ = true;
  Log(QStringLiteral("Aufgabe bearbeiten - Abbruchsignal"));
  emit abbrechen();
}

// The text is cleaned and copied when the button is made; a later change of the statement does not
// reach it.
QPushButton* Aufgabenbildschirm::Uebersetzen_Knopf(QWidget* eltern, const QString& text) {
  QPushButton* knopf = Knopf(QStringLiteral("Übersetzen"), eltern, QStringLiteral("Uebersetzen"));
  // Without a focus of its own the button leaves the cursor in the entry field when it is clicked.
  knopf->setFocusPolicy(Qt::NoFocus);
  const QString gereinigt = Text_reinigen(text);
  connect(knopf, &QPushButton::clicked, this, [this, gereinigt] { Uebersetzen(gereinigt); });
  return knopf;
}

void Aufgabenbildschirm::Uebersetzen(const QString& text) {
  // The running translation is a child of the screen: a second click finds it
  // and starts nothing; it goes with the screen, and the answer with it; while
  // it lives the cursor is busy and the screen stays usable.
  const QString laufend_name = QStringLiteral("Uebersetzung_laeuft");
  if (findChild<QObject*>(laufend_name, Qt::FindDirectChildrenOnly)) return;
  auto* laufend = new QObject(this);
  laufend->setObjectName(laufend_name);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  // The cursor is restored by the destruction of the object, not by the answer, so each override
  // gets its one restore even when the screen closes while the translation is still running.
  connect(laufend, &QObject::destroyed, [] { QGuiApplication::restoreOverrideCursor(); });

  plattform().uebersetzer->Uebersetzen(text, QStringLiteral("de"), Einstellungen_Dict().Text(Einstellung::Sprache),
                                       laufend, [laufend](std::optional<QString> uebersetzt) {
                                         delete laufend;           // the cursor is back before the box shows
                                         if (!uebersetzt) return;  // no translation: the screen stays as it is
                                         plattform().dialoge->information(
                                             QStringLiteral("Übersetzung der Aufgabenstellung:"), *uebersetzt);
                                       });
}
