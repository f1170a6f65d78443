#include "shell/Applikation.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Dialoge.h"
#include "practice/Tagesergebnis.h"
#include "exercises/Grammatikrunner.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "practice/Programmwerte.h"
#include "platform/Protokoll.h"
#include "platform/Prozessliste.h"
#include "platform/Ressourcen.h"
#include "oberflaeche/Schriften.h"

namespace {

struct Eintrag {
  const char* text;    // the label; its first letter is the mnemonic
  const char* objekt;  // objectName of the action
};

struct Kaskade {
  const char* text;
  const char* objekt;
  std::vector<Eintrag> eintraege;
};

const std::vector<Kaskade>& Menuetabelle() {
  static const std::vector<Kaskade> tabelle = {
      {"Datei",
       "Menue_Datei",
       {{"Einstellungen", "Aktion_Einstellungen"},
        {"Einrichtung Tagebuchupload", "Aktion_Einrichtung_Tagebuchupload"},
        {"Tagebuch uploaden", "Aktion_Tagebuch_uploaden"},
        {"Beenden", "Aktion_Beenden"}}},
      {"Üben", "Menue_Ueben", {{"Aufgabenblatt wählen", "Aktion_Aufgabenblatt_waehlen"}}},
      {"Erstellen",
       "Menue_Erstellen",
       {{"Aufgabenblatt", "Aktion_Aufgabenblatt"},
        {"Verlauf zurücksetzen", "Aktion_Verlauf_zuruecksetzen"},
        {"Lernpfad neu numerieren", "Aktion_Lernpfad_neu_numerieren"},
        {"Datenbank updaten", "Aktion_Datenbank_updaten"}}},
      {"Statistik",
       "Menue_Statistik",
       {{"Verfügbare Aufgaben", "Aktion_Verfuegbare_Aufgaben"},
        {"Tagebuch", "Aktion_Tagebuch"},
        {"Lernfortschrittsstatistik", "Aktion_Lernfortschrittsstatistik"},
        {"Nachlernen", "Aktion_Nachlernen"}}},
      {"Hilfe",
       "Menue_Hilfe",
       {{"Hilfe", "Aktion_Hilfe"}, {"Programm updaten", "Aktion_Programm_updaten"}, {"Info", "Aktion_Info"}}},
  };
  return tabelle;
}

QString Mit_Kuerzel(const char* text) { return QStringLiteral("&") + QString::fromUtf8(text); }

QLabel* Leiste(Beobachtbarer_Text& text, QWidget* eltern, const QString& name) {
  auto* label = new QLabel(text.wert(), eltern);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
  label->setFont(schriften().font_gross);
  label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  QObject::connect(&text, &Beobachtbarer_Text::geaendert, label, &QLabel::setText);
  return label;
}

}  // namespace

Applikation::Applikation(QMainWindow& master_) : master(master_) {
  master.setWindowState(master.windowState() | Qt::WindowMaximized);
  Zendrabel_Version = QStringLiteral("3.7.21");
  programmwerte().Zendrabel_Version = Zendrabel_Version;
  master.setWindowTitle(QStringLiteral("Zendrabel ") + Zendrabel_Version + QStringLiteral(" (") +
                        programmwerte().config.db_filename + QStringLiteral(")"));
  master.setWindowIcon(QIcon(resource_path(QStringLiteral("zendrabel.ico"))));

  if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
    screen_width = bildschirm->size().width();
    screen_height = bildschirm->size().height();
    // Without a window manager the maximised state alone leaves a small window.
    master.setGeometry(bildschirm->availableGeometry());
    master.setWindowState(master.windowState() | Qt::WindowMaximized);
  }
  Hauptflaeche = new QWidget;
  Hauptflaeche->setObjectName(QStringLiteral("Hauptflaeche"));
  auto* layout = new QVBoxLayout(Hauptflaeche);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addStretch(1);
  master.setCentralWidget(Hauptflaeche);
  Menues_Anlegen();
  Leisten_Anlegen();
  Grammatikrunner_Registrieren(Lauf);
  Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.__init__"));

  if (!Einzelinstanz_Pruefen()) return;
  Datenbank_Oeffnen();
  if (!DB_ || !DB_->geoeffnet()) return;
  Menues_Freigeben();
  Ergebnisse_heute_Anzeigen(*DB_, Lauf.Zaehler(), ergebnisbartext);
  Ueben_Aufgabenblatt_Waehlen();
}

Applikation::~Applikation() = default;

void Applikation::Menues_Anlegen() {
  menubar = master.menuBar();
  for (const Kaskade& k : Menuetabelle()) {
    QMenu* menue = menubar->addMenu(Mit_Kuerzel(k.text));
    menue->setObjectName(QString::fromLatin1(k.objekt));
    menue->setTearOffEnabled(false);
    cascades_ << menue;
    for (const Eintrag& e : k.eintraege) {
      QAction* aktion = menue->addAction(Mit_Kuerzel(e.text));
      aktion->setObjectName(QString::fromLatin1(e.objekt));
    }
  }
  erstellen_ = Menue(QStringLiteral("Menue_Erstellen"));
  const auto verbinden = [this](const char* objekt, auto&& handlung) {
    QAction* aktion = menubar->findChild<QAction*>(QString::fromLatin1(objekt));
    connect(aktion, &QAction::triggered, this, handlung);
  };
  verbinden("Aktion_Beenden", [] { plattform().ende->geordnet(); });
  verbinden("Aktion_Aufgabenblatt_waehlen", [this] { Ueben_Aufgabenblatt_Waehlen(); });
  verbinden("Aktion_Verlauf_zuruecksetzen", [this] { Verlauf_Zuruecksetzen(); });
  verbinden("Aktion_Lernpfad_neu_numerieren", [this] { Lernpfad_Neu_Numerieren(); });
  verbinden("Aktion_Tagebuch", [this] { Statistik_Tagebuch(); });
}

QMenu* Applikation::Menue(const QString& name) const {
  for (QMenu* m : cascades_)
    if (m->objectName() == name) return m;
  return nullptr;
}

void Applikation::Leisten_Anlegen() {
  bottombar = new QWidget(Hauptflaeche);
  bottombar->setObjectName(QStringLiteral("bottombar"));
  auto* zeile = new QHBoxLayout(bottombar);
  zeile->setContentsMargins(0, 0, 0, 0);
  zeile->addWidget(Leiste(statusbartext, bottombar, QStringLiteral("Statusleiste")));
  zeile->addStretch(1);
  zeile->addWidget(Leiste(ergebnisbartext, bottombar, QStringLiteral("Ergebnisleiste")));
  Hauptflaeche->layout()->addWidget(bottombar);
}

bool Applikation::Einzelinstanz_Pruefen() {
  // One process per running copy: any other process of this program is a second copy.
  if (plattform().prozesse->Anzahl_Eigener_Prozesse() <= 1) return true;
  if (plattform().dialoge->frage(QStringLiteral("Zendrabel läuft bereits einmal"),
                                 QStringLiteral("Zendrabel läuft bereits einmal. Wirklich nochmals öffnen?")))
    return true;
  plattform().ende->geordnet();
  return false;
}

void Applikation::Datenbank_Oeffnen() {
  QFrame* frame = Arbeitsbereich_Frame;
  auto* wartemeldung1 = new QLabel(frame);
  wartemeldung1->setFont(schriften().font_fliesstext);
  auto* glob_Wartemeldung2 = new QLabel(QStringLiteral("Datenbank laden ..."), frame);
  glob_Wartemeldung2->setObjectName(QStringLiteral("glob_Wartemeldung2"));
  glob_Wartemeldung2->setFont(schriften().font_fliesstext);
  frame->layout()->addWidget(wartemeldung1);
  frame->layout()->addWidget(glob_Wartemeldung2);
  glob_Wartemeldung2->repaint();

  DB_ = std::make_unique<Datenbank>(programmwerte().config.db_filename, Einstellungen_Dict(), *plattform().dialoge);
  switch (DB_->Ende()) {
    case Datenbank::Programmende_Verlangt::Nein:
      Sortierung_Aus_Einstellungen();
      break;
    case Datenbank::Programmende_Verlangt::Geordnet:
      plattform().ende->geordnet(1);
      break;
    case Datenbank::Programmende_Verlangt::Sofort:
      plattform().ende->sofort(1);
      break;
  }

  delete wartemeldung1;
  delete glob_Wartemeldung2;
}

void Applikation::Arbeitsbereich_Aufraeumen() {
  // Drop-down lists get the toolkit's font back; some exercise screens enlarge it.
  QApplication::setFont(schriften().default_font, "QComboBox");
  if (!Arbeitsbereich_Frame) return;
  QFrame* frame = Arbeitsbereich_Frame;
  Arbeitsbereich_Frame = nullptr;
  // Out of the main area at once; deleted once the handler that asked has returned.
  frame->hide();
  Hauptflaeche->layout()->removeWidget(frame);
  frame->setParent(nullptr);
  frame->deleteLater();
}

QFrame* Applikation::Arbeitsbereich_Erzeugen(const QString& erzeuger) {
  Arbeitsbereich_Aufraeumen();
  auto* frame = new QFrame(Hauptflaeche);
  frame->setObjectName(QStringLiteral("Arbeitsbereich_Frame"));
  frame->setProperty("myID", QStringLiteral("Name: Arbeitsbereich_Frame, Erzeuger: ") + erzeuger);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  static_cast<QVBoxLayout*>(Hauptflaeche->layout())->insertWidget(0, frame);
  frame->show();
  Arbeitsbereich_Frame = frame;
  return frame;
}

void Applikation::Menues_Sperren() {
  for (QMenu* m : cascades_) m->menuAction()->setEnabled(false);
}

void Applikation::Menues_Freigeben() {
  for (QMenu* m : cascades_) m->menuAction()->setEnabled(true);
  erstellen_->menuAction()->setEnabled(Einstellungen_Dict().Wahrheitswert(QStringLiteral("Editiermodus")));
}

void Applikation::Ueben_Aufgabenblatt_Waehlen() {
  Log(QStringLiteral("Aufgabenblatt wählen - Start"));
  Arbeitsbereich_Aufraeumen();
  statusbartext.setzen(Aufgabenblatt_Lauf::Laufzaehler_Text(0, 0, 0, 0));
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Ueben_Aufgabenblatt_Waehlen"));
  auto* auswahl = new AufgabenblattAuswaehlen(*DB_, Lauf.Zaehler(), ergebnisbartext, screen_height, frame);
  frame->layout()->addWidget(auswahl);
  // Queued: the screen is taken down only after its own handler returned.
  connect(
      auswahl, &AufgabenblattAuswaehlen::gewaehlt, this,
      [this](const Auswahlergebnis& ergebnis, const QVariantList& reihenfolge) {
        Lauf.Reihenfolge_Setzen(reihenfolge);
        Auswahl_Verarbeiten(ergebnis);
      },
      Qt::QueuedConnection);
  connect(auswahl, &AufgabenblattAuswaehlen::tagebuch_gewuenscht, this, [this] { Statistik_Tagebuch(); },
          Qt::QueuedConnection);
}

void Applikation::Auswahl_Verarbeiten(const Auswahlergebnis& ergebnis) {
  Arbeitsbereich_Aufraeumen();
  if (const qint64* schluessel = std::get_if<qint64>(&ergebnis)) {
    Lauf.Aufgabenblatt_Abfragen(*schluessel);
  } else if (std::holds_alternative<QString>(ergebnis)) {
    Ueben_Aufgabenblatt_Waehlen();  // a refusal: the list comes back
  }
}

void Applikation::Auswahl_Neu_Bestimmen() {
  if (!Arbeitsbereich_Frame) return;
  if (auto* auswahl = Arbeitsbereich_Frame->findChild<AufgabenblattAuswaehlen*>()) auswahl->Neu_Bestimmen();
}

void Applikation::Statistik_Tagebuch() {
  // The learning diary screen arrives with the diary; until then the list of
  // sheets comes back, so the pupil is never left without a screen.
  Ueben_Aufgabenblatt_Waehlen();
}

void Applikation::Tagebuch_Upload_Nach_Lauf() {
  // The diary export and upload arrive with the diary.
}

void Applikation::Verlauf_Zuruecksetzen() {
  auto& dialoge = *plattform().dialoge;
  const QString titel = QStringLiteral("Verlauf zurücksetzen");
  if (!dialoge.frage(QStringLiteral("Verlauf zurücksetzen?"),
                     QStringLiteral("Logfile und alle Karteikästen zurücksetzen? \nACHTUNG: Dies kann nicht "
                                    "rückgängig gemacht werden, alle Informationen zum Lernverlauf gehen verloren."))) {
    dialoge.information(titel, QStringLiteral("Logfile und Karteikästen wurden NICHT zurückgesetzt."));
    return;
  }
  if (DB_->Verlauf_Zuruecksetzen()) return;  // refused; its message has been shown
  Sortierung_Aus_Einstellungen();
  // The list on show still has the old boxes and dates.
  Auswahl_Neu_Bestimmen();
  dialoge.information(titel, QStringLiteral("Logfile und Karteikästen wurden erfolgreich zurückgesetzt. Bitte "
                                            "schließe Zendrabel und starte das Programm neu."));
}

void Applikation::Lernpfad_Neu_Numerieren() {
  auto& dialoge = *plattform().dialoge;
  const QString titel = QStringLiteral("Lernpfad neu numerieren");
  if (!dialoge.frage(QStringLiteral("Lernpfad neu numerieren?"),
                     QStringLiteral("Lernpfad in Zehnerschritten neu numerieren? Dies erleichtert das Einfügen neuer "
                                    "Lernpfadnummern? \nAlle Informationen zum Lernverlauf bleiben erhalten."))) {
    dialoge.information(titel, QStringLiteral("Lernpfad wurde NICHT neu numeriert."));
    return;
  }
  if (DB_->Lernpfad_Neu_Numerieren()) return;
  Auswahl_Neu_Bestimmen();
  dialoge.information(titel, QStringLiteral("Lernpfad wurde neu numeriert."));
}
