#include "shell/Applikation.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "diary/bildschirme/Einrichtung_Tagebuchupload.h"
#include "diary/bildschirme/Statistik_Bildschirme.h"
#include "diary/bildschirme/Tagebuch_Bildschirm.h"
#include "diary/bildschirme/Tagebuch_uploaden.h"
#include "diary/kern/Tagebuch_Export.h"
#include "diary/kern/Tagebuch_Upload.h"
#include "editor/bildschirme/Erstellen_Aufgabenblatt.h"
#include "exercises/bildschirme/Grammatikrunner.h"
#include "help/bildschirme/Hilfe_Bildschirme.h"
#include "help/bildschirme/Programmupdate.h"
#include "maintenance/bildschirme/Datenbankupdate.h"
#include "maintenance/bildschirme/Einstellungen_Aendern.h"
#include "oberflaeche/Schriften.h"
#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"
#include "platform/Prozessliste.h"
#include "platform/Ressourcen.h"
#include "platform/Uhr.h"
#include "practice/kern/Programmwerte.h"
#include "practice/kern/Tagesergebnis.h"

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

// The first letter of the text that no other entry of the same menu has
// taken yet becomes its mnemonic, so Alt and one letter always choose.
QString Mit_Kuerzel(const char* text, QString& vergeben) {
  QString t = QString::fromUtf8(text);
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i).toLower();
    if (!c.isLetter() || vergeben.contains(c)) continue;
    vergeben += c;
    return t.insert(i, QLatin1Char('&'));
  }
  return t;
}

// The scrolling workspace keeps the widget with the keyboard in sight: when
// the focus moves by keyboard, when a screen grows around it (a check adds
// rows) and when the workspace itself gets smaller. A focus that a mouse
// press gives is left where it is: scrolling between press and release would
// move the button away from under the pointer and lose the click.
class Rollbereich : public QScrollArea {
public:
  explicit Rollbereich(QWidget* eltern) : QScrollArea(eltern) {
    // Once the layouts have placed everything: at the event itself the
    // children still stand where they were.
    nachher_.setSingleShot(true);
    nachher_.setInterval(0);
    connect(&nachher_, &QTimer::timeout, this, [this] {
      // The window's focus widget: it holds the keyboard also while the
      // window is not the active one.
      QWidget* fokus = window()->focusWidget();
      if (fokus && widget() && widget()->isAncestorOf(fokus)) ensureWidgetVisible(fokus);
    });
    connect(qApp, &QApplication::focusChanged, this, [this] {
      if (QGuiApplication::mouseButtons() == Qt::NoButton) Fokus_Zeigen();
    });
  }
  void setWidget(QWidget* inhalt) {
    QScrollArea::setWidget(inhalt);
    inhalt->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (objekt == widget() && ereignis->type() == QEvent::Resize) Fokus_Zeigen();
    return QScrollArea::eventFilter(objekt, ereignis);
  }
  void resizeEvent(QResizeEvent* ereignis) override {
    QScrollArea::resizeEvent(ereignis);
    Fokus_Zeigen();
  }

private:
  void Fokus_Zeigen() {
    if (isVisible()) nachher_.start();
  }
  QTimer nachher_;
};

// A bar keeps its text on one line while the window has room for it; on a
// narrow screen the text takes a second line instead of widening the window.
class Leistenlabel : public QLabel {
public:
  using QLabel::QLabel;
  QSize sizeHint() const override {
    const int einrueckung =
        indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const QMargins raender = contentsMargins();
    const int breite =
        fontMetrics().horizontalAdvance(text()) + einrueckung + 2 * margin() + raender.left() + raender.right() + 2;
    return {breite, heightForWidth(breite)};
  }
  QSize minimumSizeHint() const override {
    return {fontMetrics().averageCharWidth() * 12, QLabel::minimumSizeHint().height()};
  }
};

// Runs weiter once the widget has been drawn: after its paint event, on a
// zero timer, when the painted pixels have reached the window. A window
// that is not exposed (minimised at start) draws nothing; after a second
// the opening goes on all the same.
class Gezeichnet_Weiter : public QObject {
public:
  Gezeichnet_Weiter(QWidget* widget, QObject* eltern, std::function<void()> weiter)
      : QObject(eltern), widget_(widget), weiter_(std::move(weiter)) {
    widget->installEventFilter(this);
    widget->update();
    QTimer::singleShot(1000, this, &Gezeichnet_Weiter::ausfuehren);
  }

protected:
  bool eventFilter(QObject*, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::Paint) QTimer::singleShot(0, this, &Gezeichnet_Weiter::ausfuehren);
    return false;
  }

private:
  void ausfuehren() {
    if (!weiter_) return;
    if (widget_) widget_->removeEventFilter(this);
    const std::function<void()> weiter = std::exchange(weiter_, {});
    deleteLater();
    weiter();
  }
  QPointer<QWidget> widget_;
  std::function<void()> weiter_;
};

void Nach_Dem_Zeichnen(QWidget* widget, QObject* eltern, std::function<void()> weiter) {
  new Gezeichnet_Weiter(widget, eltern, std::move(weiter));
}

QLabel* Leiste(Beobachtbarer_Text& text, QWidget* eltern, const QString& name, const QFont& schrift) {
  auto* label = new Leistenlabel(text.wert(), eltern);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
  label->setFont(schrift);
  label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  label->setWordWrap(true);
  QObject::connect(&text, &Beobachtbarer_Text::geaendert, label, &QLabel::setText);
  return label;
}

// A maintenance command that changed nothing: no backup copy, or its change failed.
void Wartung_Abgelehnt(const Speicherfehler& fehler, const QString& misslungen) {
  if (fehler.Art == Ablehnungsart::Sicherungskopie_Fehlt)
    plattform().dialoge->fehler(QStringLiteral("Fehler"),
                                QStringLiteral("Die Sicherungskopie „%1“ konnte nicht angelegt werden.\n%2\n"
                                               "Die Datenbank wurde nicht verändert.")
                                    .arg(fehler.Gegenstand, fehler.Grund));
  else
    plattform().dialoge->fehler(QStringLiteral("Fehler"), misslungen + fehler.Grund);
}

}  // namespace

Applikation::Applikation(QMainWindow& master_, std::unique_ptr<Oeffnungsvorlauf> vorlauf)
    : master(master_), vorlauf_(std::move(vorlauf)) {
  master.setWindowState(master.windowState() | Qt::WindowMaximized);
  Zendrabel_Version = QStringLiteral("3.7.21");
  programmwerte().Zendrabel_Version = Zendrabel_Version;
  Titel_Setzen();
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
  // The workspace scrolls when a screen is higher than the window (a school
  // laptop has 768 pixels), so every button and both bars stay reachable.
  auto* rollbereich = new Rollbereich(Hauptflaeche);
  rollbereich->setObjectName(QStringLiteral("Arbeitsbereich_Rollbereich"));
  rollbereich->setAccessibleName(QStringLiteral("Arbeitsbereich"));  // Tab stops on it to scroll
  // Not by a click: a click on a label or between widgets would take the
  // keyboard from the screen's button (Return would no longer press it).
  rollbereich->setFocusPolicy(Qt::TabFocus);
  rollbereich->setWidgetResizable(true);
  rollbereich->setFrameShape(QFrame::NoFrame);
  Arbeitsbereich_Traeger_ = new QWidget;
  Arbeitsbereich_Traeger_->setObjectName(QStringLiteral("Arbeitsbereich_Traeger"));
  auto* traeger_layout = new QVBoxLayout(Arbeitsbereich_Traeger_);
  traeger_layout->setContentsMargins(0, 0, 0, 0);
  traeger_layout->addStretch(1);
  rollbereich->setWidget(Arbeitsbereich_Traeger_);
  layout->addWidget(rollbereich, 1);
  master.setCentralWidget(Hauptflaeche);
  Menues_Anlegen();
  Leisten_Anlegen();
  Grammatikrunner_Registrieren(Lauf_);
  Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.__init__"));

  // The window stands before anything is asked or loaded, so that the
  // questions and messages of the opening have it behind them. Its menus
  // wait for the store.
  Menues_Sperren();
  master.show();
  Nach_Dem_Zeichnen(&master, this, [this] { Oeffnung_Fortsetzen(); });
}

void Applikation::Oeffnung_Fortsetzen() {
  if (plattform().ende->angefordert() || !Einzelinstanz_Pruefen()) {
    emit Oeffnung_Beendet();
    return;
  }
  QWidget* wartemeldung = Wartemeldungen_Zeigen();
  // The store opens once the pupil can read that it is loading.
  Nach_Dem_Zeichnen(wartemeldung, this, [this] {
    if (!plattform().ende->angefordert()) Oeffnung_Abschliessen();
    emit Oeffnung_Beendet();
  });
}

void Applikation::Oeffnung_Abschliessen() {
  Datenbank_Oeffnen();
  // The end may also have been asked for while one of its messages was open.
  if (!DB_ || !DB_->geoeffnet() || plattform().ende->angefordert()) return;
  Menues_Freigeben();
  Ergebnisse_heute_Anzeigen(*DB_, Lauf_.Zaehler(), ergebnisbartext);
  Ueben_Aufgabenblatt_Waehlen();
  Nach_Dem_Zeichnen(Arbeitsbereich_Frame(), this, [this] { emit Erster_Bildschirm_Gezeichnet(); });
}

Applikation::~Applikation() {
  // Uploads still running end with this object; so does their cursor.
  if (uploads_laufend_ > 0) QApplication::restoreOverrideCursor();
  // The session on the file ends with the program's controller, also while
  // a screen still holds the handle.
  DB_.Schliessen();
}

void Applikation::Menues_Anlegen() {
  menubar_ = master.menuBar();
  QString kaskaden_kuerzel;
  for (const Kaskade& k : Menuetabelle()) {
    QMenu* menue = menubar_->addMenu(Mit_Kuerzel(k.text, kaskaden_kuerzel));
    menue->setObjectName(QString::fromLatin1(k.objekt));
    menue->setTearOffEnabled(false);
    menues_ << menue;
    QString kuerzel;
    for (const Eintrag& e : k.eintraege) {
      QAction* aktion = menue->addAction(Mit_Kuerzel(e.text, kuerzel));
      aktion->setObjectName(QString::fromLatin1(e.objekt));
    }
  }
  erstellen_ = Menue(QStringLiteral("Menue_Erstellen"));
  // An accessibility client can trigger an entry of a disabled menu: the
  // entry then does nothing (a run, an update or the opening goes on).
  const auto verbinden = [this](const char* objekt, auto&& handlung) {
    QAction* aktion = menubar_->findChild<QAction*>(QString::fromLatin1(objekt));
    auto* menue = qobject_cast<QMenu*>(aktion->parent());
    Q_ASSERT(menue);
    connect(aktion, &QAction::triggered, this, [aktion, menue, handlung] {
      if (aktion->isEnabled() && menue->menuAction()->isEnabled()) handlung();
    });
  };
  verbinden("Aktion_Einstellungen", [this] { Einstellungen_Aendern(); });
  verbinden("Aktion_Beenden", [] { plattform().ende->geordnet(); });
  verbinden("Aktion_Aufgabenblatt_waehlen", [this] { Ueben_Aufgabenblatt_Waehlen(); });
  verbinden("Aktion_Verlauf_zuruecksetzen", [this] { Verlauf_Zuruecksetzen(); });
  verbinden("Aktion_Lernpfad_neu_numerieren", [this] { Lernpfad_Neu_Numerieren(); });
  verbinden("Aktion_Datenbank_updaten", [this] { Datenbank_Updaten(); });
  verbinden("Aktion_Verfuegbare_Aufgaben", [this] { Statistik_Verfuegbar(); });
  verbinden("Aktion_Tagebuch", [this] { Statistik_Tagebuch(); });
  verbinden("Aktion_Einrichtung_Tagebuchupload", [this] { Einrichtung_Tagebuchupload(); });
  verbinden("Aktion_Tagebuch_uploaden", [this] { Tagebuch_uploaden(); });
  verbinden("Aktion_Lernfortschrittsstatistik", [this] { Statistik_Lernfortschrittsstatistik(); });
  verbinden("Aktion_Nachlernen", [this] { Statistik_Nachlernen(); });
  verbinden("Aktion_Aufgabenblatt", [this] { Erstellen_Aufgabenblatt(); });
  verbinden("Aktion_Hilfe", [this] { Hilfe_Hilfe(); });
  verbinden("Aktion_Programm_updaten", [this] { Hilfe_Programmupdate(); });
  verbinden("Aktion_Info", [this] { Hilfe_Info(); });
}

QFrame* Applikation::Arbeitsbereich_Frame() const { return Arbeitsbereich_Frame_; }

QMenu* Applikation::Menue(const QString& name) const {
  for (QMenu* m : menues_)
    if (m->objectName() == name) return m;
  return nullptr;
}

void Applikation::Leisten_Anlegen() {
  bottombar_ = new QWidget(Hauptflaeche);
  bottombar_->setObjectName(QStringLiteral("bottombar"));
  auto* zeile = new QHBoxLayout(bottombar_);
  zeile->setContentsMargins(0, 0, 0, 0);
  // Both bars in their described 14 points need about 1,400 pixels; on a
  // narrower screen they take 12 points and keep one line each.
  const QFont& schrift = screen_width < 1440 ? schriften().font_fliesstext : schriften().font_gross;
  QLabel* status = Leiste(statusbartext, bottombar_, QStringLiteral("Statusleiste"), schrift);
  // The short run counters keep their line; the long results bar gives way.
  status->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  zeile->addWidget(status);
  // All the rest of the row: at its own (wrapped) width the results bar
  // would break "Zeit:" from its value while the row had room to spare.
  zeile->addWidget(Leiste(ergebnisbartext, bottombar_, QStringLiteral("Ergebnisleiste"), schrift), 1);
  Hauptflaeche->layout()->addWidget(bottombar_);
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

QWidget* Applikation::Wartemeldungen_Zeigen() {
  QFrame* frame = Arbeitsbereich_Frame_;
  wartemeldung1_ = new QLabel(frame);
  wartemeldung1_->setFont(schriften().font_fliesstext);
  glob_Wartemeldung2_ = new QLabel(QStringLiteral("Datenbank laden ..."), frame);
  glob_Wartemeldung2_->setObjectName(QStringLiteral("glob_Wartemeldung2"));
  glob_Wartemeldung2_->setFont(schriften().font_fliesstext);
  frame->layout()->addWidget(wartemeldung1_);
  frame->layout()->addWidget(glob_Wartemeldung2_);
  return glob_Wartemeldung2_;
}

void Applikation::Titel_Setzen() {
  master.setWindowTitle(QStringLiteral("Zendrabel ") + Zendrabel_Version + QStringLiteral(" (") +
                        programmwerte().config.db_filename + QStringLiteral(")"));
}

void Applikation::Datenbank_Oeffnen() {
  // The old store ends its session on the file before the new one begins
  // (at start there is none; the settings screen opens the store again).
  DB_.Schliessen();
  DB_.Setzen(std::make_unique<Datenbank>(programmwerte().config.db_filename, Einstellungen_Dict(), vorlauf_.get()));
  vorlauf_.reset();
  for (const Meldung& meldung : DB_->Meldungen_Der_Oeffnung) plattform().dialoge->zeigen(meldung);
  switch (DB_->Ende()) {
    case Datenbank::Programmende_Verlangt::Nein:
      Sortierung_Aus_Einstellungen();
      // A file found damaged later ends the program in order, once the
      // operation that found it has returned.
      DB_->Bei_Beschaedigung([](const Meldung& ablehnung) {
        plattform().dialoge->zeigen(ablehnung);
        QTimer::singleShot(0, [] { plattform().ende->geordnet(1); });
      });
      break;
    case Datenbank::Programmende_Verlangt::Geordnet:
      plattform().ende->geordnet(1);
      break;
    case Datenbank::Programmende_Verlangt::Sofort:
      plattform().ende->sofort(1);
      break;
  }

  delete wartemeldung1_;
  delete glob_Wartemeldung2_;
}

void Applikation::Arbeitsbereich_Aufraeumen() {
  // Drop-down lists get the toolkit's font back; some exercise screens enlarge it.
  QApplication::setFont(schriften().default_font, "QComboBox");
  if (!Arbeitsbereich_Frame_) return;
  QFrame* frame = Arbeitsbereich_Frame_;
  Arbeitsbereich_Frame_ = nullptr;
  // Out of the main area at once; deleted once the handler that asked has returned.
  frame->hide();
  Arbeitsbereich_Traeger_->layout()->removeWidget(frame);
  frame->setParent(nullptr);
  frame->deleteLater();
}

QFrame* Applikation::Arbeitsbereich_Erzeugen(const QString& erzeuger) {
  Arbeitsbereich_Aufraeumen();
  auto* frame = new QFrame(Arbeitsbereich_Traeger_);
  frame->setObjectName(QStringLiteral("Arbeitsbereich_Frame"));
  frame->setProperty("myID", QStringLiteral("Name: Arbeitsbereich_Frame, Erzeuger: ") + erzeuger);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  static_cast<QVBoxLayout*>(Arbeitsbereich_Traeger_->layout())->insertWidget(0, frame);
  frame->show();
  Arbeitsbereich_Frame_ = frame;
  return frame;
}

void Applikation::Menues_Sperren() {
  for (QMenu* m : menues_) m->menuAction()->setEnabled(false);
}

void Applikation::Menues_Freigeben() {
  for (QMenu* m : menues_) m->menuAction()->setEnabled(true);
  erstellen_->menuAction()->setEnabled(Einstellungen_Dict().Wahrheitswert(Einstellung::Editiermodus));
}

void Applikation::Ueben_Aufgabenblatt_Waehlen() {
  Log(QStringLiteral("Aufgabenblatt wählen - Start"));
  Arbeitsbereich_Aufraeumen();
  statusbartext.setzen(Aufgabenblatt_Lauf::Laufzaehler_Text(0, 0, 0, 0));
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Ueben_Aufgabenblatt_Waehlen"));
  auto* auswahl = new AufgabenblattAuswaehlen(DB_, Lauf_.Zaehler(), ergebnisbartext, screen_height, frame);
  frame->layout()->addWidget(auswahl);
  // Queued: the screen is taken down only after its own handler returned.
  connect(
      auswahl, &AufgabenblattAuswaehlen::gewaehlt, this,
      [this](const Auswahlergebnis& ergebnis, const QVariantList& reihenfolge) {
        Lauf_.Reihenfolge_Setzen(reihenfolge);
        Auswahl_Verarbeiten(ergebnis);
      },
      Qt::QueuedConnection);
  connect(
      auswahl, &AufgabenblattAuswaehlen::tagebuch_gewuenscht, this, [this] { Statistik_Tagebuch(); },
      Qt::QueuedConnection);
  Log(QStringLiteral("Aufgabenblatt wählen - Ende"));
}

void Applikation::Auswahl_Verarbeiten(const Auswahlergebnis& ergebnis) {
  Arbeitsbereich_Aufraeumen();
  if (const qint64* schluessel = std::get_if<qint64>(&ergebnis)) {
    Lauf_.Aufgabenblatt_Abfragen(*schluessel);
  } else if (std::holds_alternative<QString>(ergebnis)) {
    Ueben_Aufgabenblatt_Waehlen();  // a refusal: the list comes back
  }
}

void Applikation::Auswahl_Neu_Bestimmen() {
  if (!Arbeitsbereich_Frame_) return;
  if (auto* auswahl = Arbeitsbereich_Frame_->findChild<AufgabenblattAuswaehlen*>()) auswahl->Neu_Bestimmen();
}

void Applikation::Statistik_Tagebuch() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Statistik_Tagebuch"));
  auto* tagebuch = new Tagebuch_Bildschirm(DB_, screen_width, screen_height, frame);
  frame->layout()->addWidget(tagebuch);
  // Queued: the screen is taken down only after its own handler returned.
  connect(
      tagebuch, &Tagebuch_Bildschirm::weiter, this,
      [this] {
        Arbeitsbereich_Aufraeumen();
        Ueben_Aufgabenblatt_Waehlen();
      },
      Qt::QueuedConnection);
  // The screen stays; only the export's notice may show.
  connect(
      tagebuch, &Tagebuch_Bildschirm::export_gewuenscht, this, [this] { Tagebuch_Exportieren_Und_Hochladen(); },
      Qt::QueuedConnection);
}

void Applikation::Statistik_Verfuegbar() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Statistik_Verfuegbar"));
  auto* verfuegbar = new Verfuegbar_Bildschirm(DB_->Statistiktext, screen_width, frame);
  frame->layout()->addWidget(verfuegbar);
  connect(
      verfuegbar, &Verfuegbar_Bildschirm::weiter, this, [this] { Arbeitsbereich_Aufraeumen(); }, Qt::QueuedConnection);
}

void Applikation::Statistik_Lernfortschrittsstatistik() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Statistik_Lernfortschrittsstatistik"));
  // A store that cannot be read shows an empty text; the store logged why.
  const Lernfortschritt stand = Statistik_Lernfortschritt_bestimmen(*DB_).oder({});
  auto* fortschritt =
      new Lernfortschritt_Bildschirm(stand, plattform().uhr->jetzt(), screen_width, screen_height, frame);
  frame->layout()->addWidget(fortschritt);
  connect(
      fortschritt, &Lernfortschritt_Bildschirm::abbrechen, this,
      [this] {
        Arbeitsbereich_Aufraeumen();
        Ueben_Aufgabenblatt_Waehlen();
      },
      Qt::QueuedConnection);
}

void Applikation::Statistik_Nachlernen() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Statistik_Nachlernen"));
  auto* nachlernen = new Nachlernen_Bildschirm(DB_, screen_width, frame);
  frame->layout()->addWidget(nachlernen);
  for (auto signal : {&Nachlernen_Bildschirm::fertig, &Nachlernen_Bildschirm::abbrechen})
    connect(
        nachlernen, signal, this, [this] { Arbeitsbereich_Aufraeumen(); }, Qt::QueuedConnection);
}

void Applikation::Tagebuch_Upload_Nach_Lauf() { Tagebuch_Exportieren_Und_Hochladen(); }

void Applikation::Tagebuch_Exportieren_Und_Hochladen() {
  // Neither status is shown; both are in the log.
  (void)Tagebuch_Export(*DB_);
  // The pupil goes on meanwhile; the cursor tells that something is under way.
  if (uploads_laufend_++ == 0) QApplication::setOverrideCursor(Qt::BusyCursor);
  Tagebuch_Upload(this, [this](const QString&) {
    if (--uploads_laufend_ == 0) QApplication::restoreOverrideCursor();
  });
}

void Applikation::Einrichtung_Tagebuchupload() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Einrichtung_Tagebuchupload"));
  auto* einrichtung = new ::Einrichtung_Tagebuchupload(frame);
  frame->layout()->addWidget(einrichtung);
  // Queued: the screen is taken down only after its own handler returned.
  connect(
      einrichtung, &::Einrichtung_Tagebuchupload::verlassen, this,
      [this] {
        Arbeitsbereich_Aufraeumen();
        Ueben_Aufgabenblatt_Waehlen();
      },
      Qt::QueuedConnection);
}

void Applikation::Tagebuch_uploaden() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Tagebuch_uploaden"));
  auto* upload = new ::Tagebuch_uploaden(DB_, frame);
  frame->layout()->addWidget(upload);
  // No other screen may take the workspace while the upload runs.
  Menues_Sperren();
  connect(upload, &::Tagebuch_uploaden::abgeschlossen, this, [this] {
    if (!plattform().ende->angefordert()) Menues_Freigeben();
  });
  connect(
      upload, &::Tagebuch_uploaden::fertig, this,
      [this] {
        Arbeitsbereich_Aufraeumen();
        Ueben_Aufgabenblatt_Waehlen();
      },
      Qt::QueuedConnection);
  upload->starten();
}

void Applikation::Erstellen_Aufgabenblatt() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Erstellen_Aufgabenblatt"));
  frame->layout()->addWidget(new ::Erstellen_Aufgabenblatt(*this, frame));
}

void Applikation::Verlauf_Zuruecksetzen() {
  auto& dialoge = *plattform().dialoge;
  const QString titel = QStringLiteral("Verlauf zurücksetzen");
  if (!dialoge.frage_nein_vorgabe(QStringLiteral("Verlauf zurücksetzen?"),
                                  QStringLiteral("Logfile und alle Karteikästen zurücksetzen? \nACHTUNG: Dies kann "
                                                 "nicht rückgängig gemacht werden, alle Informationen zum Lernverlauf "
                                                 "gehen verloren."))) {
    dialoge.information(titel, QStringLiteral("Logfile und Karteikästen wurden NICHT zurückgesetzt."));
    return;
  }
  if (const auto ergebnis = DB_->Verlauf_Zuruecksetzen(); !ergebnis) {
    Wartung_Abgelehnt(ergebnis.fehler(), QStringLiteral("Der Verlauf konnte nicht zurückgesetzt werden, "
                                                        "Karteikästen und Logfile bleiben unverändert.\nGrund: "));
    return;
  }
  Sortierung_Aus_Einstellungen();
  // The settings are back to their defaults, Editiermodus with them.
  Menues_Freigeben();
  // The list on show still has the old boxes and dates.
  Auswahl_Neu_Bestimmen();
  dialoge.information(titel, QStringLiteral("Logfile und Karteikästen wurden erfolgreich zurückgesetzt. Bitte "
                                            "schließe Zendrabel und starte das Programm neu."));
}

void Applikation::Lernpfad_Neu_Numerieren() {
  auto& dialoge = *plattform().dialoge;
  const QString titel = QStringLiteral("Lernpfad neu numerieren");
  // The history stays, but the positions the author chose are overwritten for good.
  if (!dialoge.frage_nein_vorgabe(
          QStringLiteral("Lernpfad neu numerieren?"),
          QStringLiteral("Lernpfad in Zehnerschritten neu numerieren? Dies erleichtert das Einfügen neuer "
                         "Lernpfadnummern? \nAlle Informationen zum Lernverlauf bleiben erhalten."))) {
    dialoge.information(titel, QStringLiteral("Lernpfad wurde NICHT neu numeriert."));
    return;
  }
  if (const auto ergebnis = DB_->Lernpfad_Neu_Numerieren(); !ergebnis) {
    Wartung_Abgelehnt(
        ergebnis.fehler(),
        QStringLiteral("Der Lernpfad konnte nicht neu numeriert werden, er bleibt unverändert.\nGrund: "));
    return;
  }
  Auswahl_Neu_Bestimmen();
  dialoge.information(titel, QStringLiteral("Lernpfad wurde neu numeriert."));
}

void Applikation::Hilfe_Hilfe() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Hilfe_Hilfe"));
  auto* hilfe = new Hilfe_Bildschirm(screen_width, plattform().installation->Hilfeseite, frame);
  frame->layout()->addWidget(hilfe);
  // Queued: the screen is taken down only after its own handler returned.
  connect(
      hilfe, &Hilfe_Bildschirm::weiter, this,
      [this] {
        Arbeitsbereich_Aufraeumen();
        Ueben_Aufgabenblatt_Waehlen();
      },
      Qt::QueuedConnection);
}

void Applikation::Hilfe_Info() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Hilfe_Info"));
  auto* info = new Info_Bildschirm(plattform().installation->Infotext, frame);
  frame->layout()->addWidget(info);
  connect(
      info, &Info_Bildschirm::weiter, this, [this] { Arbeitsbereich_Aufraeumen(); }, Qt::QueuedConnection);
}

void Applikation::Hilfe_Programmupdate() {
  if (programmupdate_) return;  // one update at a time
  auto* update = new Programmupdate(Zendrabel_Version, this);
  programmupdate_ = update;
  // No sheet may start while the downloads run: the menus and the screen on
  // show wait (a run started now would be cut off by the update's end).
  Menues_Sperren();
  const QPointer<QWidget> fokus = QApplication::focusWidget();
  Arbeitsbereich_Traeger_->setEnabled(false);
  connect(update, &Programmupdate::beendet, this, [this, fokus] {
    Arbeitsbereich_Traeger_->setEnabled(true);
    if (fokus) fokus->setFocus();
    if (!plattform().ende->angefordert()) Menues_Freigeben();
  });
  update->starten();
}

void Applikation::Datenbank_Updaten() {
  if (datenbankupdate_) return;  // one update at a time
  auto* update = new Datenbankupdate(programmwerte().config.db_filename, QSize(screen_width, screen_height), this);
  datenbankupdate_ = update;
  // No sheet may start while the set is replaced.
  Menues_Sperren();
  connect(update, &Datenbankupdate::beendet, this, [this] {
    if (!plattform().ende->angefordert()) Menues_Freigeben();
  });
  update->starten();
}

void Applikation::Einstellungen_Aendern() {
  QFrame* frame = Arbeitsbereich_Erzeugen(QStringLiteral("Applikation.Einstellungen_Ändern"));
  auto* bildschirm = new ::Einstellungen_Aendern(frame);
  frame->layout()->addWidget(bildschirm);
  connect(bildschirm, &::Einstellungen_Aendern::editiermodus_geaendert, this,
          [this](bool an) { erstellen_->menuAction()->setEnabled(an); });
  connect(bildschirm, &::Einstellungen_Aendern::datenbank_gewaehlt, this, [this] { Titel_Setzen(); });
  connect(bildschirm, &::Einstellungen_Aendern::neue_datenbank, this,
          [this](const QString& name) { Neue_Datenbank(name); });
  // Queued: another screen may have taken the workspace in between.
  connect(bildschirm, &::Einstellungen_Aendern::ok, this, [this, bildschirm = QPointer(bildschirm)] {
    if (bildschirm) Einstellungen_OK(*bildschirm);
  });
  connect(bildschirm, &::Einstellungen_Aendern::abbrechen, this, [this] {
    Arbeitsbereich_Aufraeumen();
    Ueben_Aufgabenblatt_Waehlen();
  });
}

void Applikation::Einstellungen_OK(::Einstellungen_Aendern& bildschirm) {
  Log(QStringLiteral("Einstellungen ändern - OK"));
  // The full opening sequence, as at start.
  Datenbank_Oeffnen();
  if (!DB_->geoeffnet() || plattform().ende->angefordert()) return;
  Menues_Freigeben();
  Einstellungen_Speichern_Melden();
  bildschirm.Zahlenfelder_Uebernehmen();
  Ergebnisse_heute_Anzeigen(*DB_, Lauf_.Zaehler(), ergebnisbartext);
  Arbeitsbereich_Aufraeumen();
  Ueben_Aufgabenblatt_Waehlen();
}

void Applikation::Neue_Datenbank(const QString& name) {
  Log(QStringLiteral("Einstellungen ändern - neue Datenbank: ") + name);
  programmwerte().config.db_filename = name;
  Titel_Setzen();
  Datenbank_Oeffnen();
  if (!DB_->geoeffnet() || plattform().ende->angefordert()) return;
  plattform().dialoge->information(QStringLiteral("Neue Datenbank"),
                                   QStringLiteral("Datenbank ") + name + QStringLiteral(" wurde neu angelegt."));
  Einstellungen_Dict().Bool_Setzen(Einstellung::Editiermodus, false);
  erstellen_->menuAction()->setEnabled(false);
  Einstellungen_Speichern_Melden();
  Ergebnisse_heute_Anzeigen(*DB_, Lauf_.Zaehler(), ergebnisbartext);
  Arbeitsbereich_Aufraeumen();
}
