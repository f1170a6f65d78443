/*
 * Main window that opens a class from a folder or a WebDAV share, shows it, and exports it. A
 * folder goes straight to Lesen_Starten; a share first passes through password lookup, perhaps a
 * password dialog, and loading, and then takes the same way. Gelesen receives the result, replaces
 * stand_ and fills the class table. liest_ is set from the start of such a chain to its end and
 * locks out opening, exporting and pupil pages, so whichever way a chain ends, it has to reach
 * Warten_Beenden. Pupil pages are built on demand from stand_ and must go before it is replaced.
 */
#include "klasse/bildschirme/Klassenfenster.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QSaveFile>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <iterator>

#include "klasse/bildschirme/Klassen_Bildschirm.h"
#include "klasse/bildschirme/Klassenexport.h"
#include "klasse/bildschirme/Schueler_Bildschirm.h"
#include "klasse/kern/Passwortspeicher.h"
#include "platform/Dialoge.h"
#include "platform/Hintergrund.h"
#include "platform/Plattform.h"
#include "platform/Uhr.h"

namespace {

// The last source: its kind, and the last folder and share (never a password).
const QString Schluessel_Art = QStringLiteral("Quelle/Art");
const QString Schluessel_Ordner = QStringLiteral("Quelle/Ordner");
const QString Schluessel_Freigabe = QStringLiteral("Quelle/Freigabe");
const QString Schluessel_Benutzer = QStringLiteral("Quelle/Benutzer");
const QString Art_Freigabe = QStringLiteral("Freigabe");
const QString Art_Ordner = QStringLiteral("Ordner");
// Apart from the source folder, so exporting does not change where the next class is looked for.
const QString Schluessel_Exportordner = QStringLiteral("Export/Ordner");

const QString Freigabetitel = QStringLiteral("Freigabe (WebDAV) öffnen");

// Why an address cannot be a share's; empty when it can. The password goes
// with every request, so never over plain http.
QString Adressfehler(const QUrl& adresse) {
  // Tested first to give plain http its own explanation; the general check below would refuse it
  // as well, but with the wrong reason.
  if (adresse.scheme() == QLatin1String("http"))
    return QStringLiteral(
        "Die Adresse beginnt mit http://: Benutzername und App-Passwort gingen so unverschlüsselt durchs Netz. "
        "Eine Freigabe wird nur über https:// geöffnet.");
  // An empty address or one typed without a scheme, such as schule.example/freigabe, ends here
  // too.
  if (!adresse.isValid() || adresse.scheme() != QLatin1String("https") || adresse.host().isEmpty())
    return QStringLiteral(
        "Das ist keine Adresse einer Freigabe. Sie beginnt mit https://, zum Beispiel "
        "https://schule.example/freigabe/Klasse 7b/.");
  return {};
}

// For messages: toDisplayString leaves out a password.
QString Name(const Freigabe& freigabe) { return Ordneradresse(freigabe.Adresse).toDisplayString(); }

QAction* Aktion(QMenu* menue, const QString& text, const QString& name, const QKeySequence& taste = {}) {
  QAction* aktion = menue->addAction(text);
  aktion->setObjectName(name);
  aktion->setShortcut(taste);
  return aktion;
}

}  // namespace

// The settings are held by reference, as QSettings cannot be copied, and have to outlive the
// window.
Klassenfenster::Klassenfenster(Klassenleser leser, QSettings& einstellungen, Passwortspeicher& passwoerter,
                               Freigabeoptionen optionen, QWidget* eltern)
    : QMainWindow(eltern),
      leser_(std::move(leser)),
      einstellungen_(einstellungen),
      passwoerter_(passwoerter),
      freigabeoptionen_(std::move(optionen)) {
  setObjectName(QStringLiteral("Klassenfenster"));
  setWindowTitle(QStringLiteral("Zendrabel Klassenübersicht"));

  QMenu* quelle = menuBar()->addMenu(QStringLiteral("&Quelle"));
  quelle->setObjectName(QStringLiteral("Menue_Quelle"));
  ordner_oeffnen_ =
      Aktion(quelle, QStringLiteral("&Ordner öffnen…"), QStringLiteral("Aktion_Ordner_Oeffnen"), QKeySequence::Open);
  freigabe_oeffnen_ = Aktion(quelle, QStringLiteral("&Freigabe (WebDAV) öffnen…"),
                             QStringLiteral("Aktion_Freigabe_Oeffnen"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  quelle->addSeparator();
  QAction* beenden = Aktion(quelle, QStringLiteral("&Beenden"), QStringLiteral("Aktion_Beenden"), QKeySequence::Quit);
  QMenu* exportieren = menuBar()->addMenu(QStringLiteral("&Export"));
  exportieren->setObjectName(QStringLiteral("Menue_Export"));
  csv_ = Aktion(exportieren, QStringLiteral("Tabelle als &CSV speichern…"), QStringLiteral("Aktion_CSV"));
  pdf_ = Aktion(exportieren, QStringLiteral("Bericht als &PDF speichern…"), QStringLiteral("Aktion_PDF"));

  stapel_ = new QStackedWidget(this);
  klasse_ = new Klassen_Bildschirm(stapel_);
  stapel_->addWidget(klasse_);
  setCentralWidget(stapel_);
  statusBar()->setObjectName(QStringLiteral("Statusleiste"));

  connect(ordner_oeffnen_, &QAction::triggered, this, &Klassenfenster::Ordner_Waehlen);
  connect(freigabe_oeffnen_, &QAction::triggered, this, &Klassenfenster::Freigabe_Waehlen);
  connect(beenden, &QAction::triggered, this, &QWidget::close);
  connect(csv_, &QAction::triggered, this, &Klassenfenster::CSV_Speichern);
  connect(pdf_, &QAction::triggered, this, &Klassenfenster::PDF_Speichern);
  connect(klasse_, &Klassen_Bildschirm::schueler_gewaehlt, this, &Klassenfenster::Schueler_Zeigen);
  // Nothing has been read yet, so this turns the export actions off.
  Aktionen_Anpassen();
}

// Has to run after every change of liest_ or stand_, because the actions do not follow them by
// themselves.
void Klassenfenster::Aktionen_Anpassen() {
  ordner_oeffnen_->setEnabled(!liest_);
  freigabe_oeffnen_->setEnabled(!liest_);
  const bool mit_stand = !liest_ && stand_.has_value();
  csv_->setEnabled(mit_stand);
  pdf_->setEnabled(mit_stand);
}

// The order is the argument, the last share, the last folder, then the folder dialog. A remembered
// share that is unusable falls through to the folder; an argument does not: if it is no folder, a
// message appears and nothing else is opened.
void Klassenfenster::Starten(const QStringList& argumente) {
  if (!argumente.isEmpty()) {
    // Made absolute because a successful reading remembers the path, and a relative one would
    // depend on the working directory of the next start.
    Ordner_Oeffnen(QFileInfo(argumente.first()).absoluteFilePath());
    return;
  }
  if (einstellungen_.value(Schluessel_Art).toString() == Art_Freigabe) {
    if (const std::optional<Freigabe> freigabe = Letzte_Freigabe()) {
      Freigabe_Lesen(*freigabe);
      return;
    }
  }
  const QString letzte = einstellungen_.value(Schluessel_Ordner).toString();
  // Checked here although Ordner_Oeffnen checks too: a remembered folder that has gone leads to
  // the dialog instead of an error message.
  if (!letzte.isEmpty() && QFileInfo(letzte).isDir()) {
    Ordner_Oeffnen(letzte);
    return;
  }
  Ordner_Waehlen();
}

void Klassenfenster::Ordner_Waehlen() {
  // liest_ is tested besides disabling the actions, since these methods are also called directly
  // and not just from the menu.
  if (liest_) return;
  const QString start = einstellungen_.value(Schluessel_Ordner, QDir::homePath()).toString();
  const auto ordner = plattform().dialoge->ordner_waehlen(QStringLiteral("Ordner mit Tagebüchern öffnen"), start);
  if (ordner) Ordner_Oeffnen(*ordner);
}

void Klassenfenster::Ordner_Oeffnen(const QString& ordner) {
  if (liest_) return;
  if (!QFileInfo(ordner).isDir()) {
    plattform().dialoge->fehler(
        QStringLiteral("Ordner öffnen"),
        QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(QDir::toNativeSeparators(ordner)));
    return;
  }
  // A plain folder has no share and brings no problems of its own to merge in Gelesen.
  Lesen_Starten({ordner, std::nullopt, {}},
                QStringLiteral("Lese die Tagebücher in „%1“ …").arg(QDir::toNativeSeparators(ordner)));
}

std::optional<Freigabe> Klassenfenster::Letzte_Freigabe() const {
  const Freigabe freigabe{QUrl(einstellungen_.value(Schluessel_Freigabe).toString()),
                          einstellungen_.value(Schluessel_Benutzer).toString()};
  // Settings that are missing or unusable give no share rather than an error message at the start.
  if (!Adressfehler(freigabe.Adresse).isEmpty() || freigabe.Benutzer.isEmpty()) return std::nullopt;
  return freigabe;
}

void Klassenfenster::Freigabe_Waehlen() {
  if (liest_) return;
  Dialoge& dialoge = *plattform().dialoge;
  const auto text = dialoge.text_eingabe(Freigabetitel, QStringLiteral("Adresse des Ordners auf der Freigabe:"),
                                         einstellungen_.value(Schluessel_Freigabe).toString());
  if (!text) return;
  // Credentials typed into the address are dropped: they would be remembered with it.
  const QUrl adresse = Ordneradresse(QUrl(text->trimmed(), QUrl::TolerantMode));
  // Checked before the user name is asked for, to spare a question about an address that cannot be
  // used. Freigabe_Lesen checks again because it can be reached without these dialogs.
  if (const QString fehler = Adressfehler(adresse); !fehler.isEmpty()) {
    dialoge.fehler(Freigabetitel, fehler);
    return;
  }
  const auto benutzer = dialoge.text_eingabe(Freigabetitel, QStringLiteral("Benutzername an der Freigabe:"),
                                             einstellungen_.value(Schluessel_Benutzer).toString());
  if (!benutzer) return;
  // A name of blanks becomes empty by trimming and is refused in Freigabe_Lesen.
  Freigabe_Lesen({adresse, benutzer->trimmed()});
}

// The checks come before Warten_Beginnen, so their early returns leave the window unlocked. From
// there on liest_ stays set until the password dialog is cancelled, loading fails, or the class
// has been read.
void Klassenfenster::Freigabe_Lesen(const Freigabe& freigabe) {
  if (liest_) return;
  Dialoge& dialoge = *plattform().dialoge;
  if (const QString fehler = Adressfehler(freigabe.Adresse); !fehler.isEmpty()) {
    dialoge.fehler(Freigabetitel, fehler);
    return;
  }
  if (freigabe.Benutzer.isEmpty()) {
    dialoge.fehler(Freigabetitel, QStringLiteral("Ohne Benutzernamen kann die Freigabe nicht geöffnet werden."));
    return;
  }
  // Freigabe_Laden dereferences http without a further check.
  if (!plattform().http) {
    dialoge.fehler(Freigabetitel, QStringLiteral("Ohne Netzzugang kann keine Freigabe geöffnet werden."));
    return;
  }
  Warten_Beginnen(QStringLiteral("Öffne die Freigabe %1 …").arg(Name(freigabe)));
  // freigabe is captured by value, since the caller's object need not exist any more when the
  // answer comes.
  passwoerter_.Lesen(freigabe, this, [this, freigabe](const Passwortantwort& antwort) {
    // An empty password counts as none. A failed lookup is no dead end either: its reason goes
    // above the question in the password dialog.
    if (antwort.Passwort && !antwort.Passwort->isEmpty())
      Freigabe_Laden(freigabe, *antwort.Passwort, true);
    else
      Passwort_Erfragen(freigabe, antwort.Fehler);
  });
}

// Only the cursor goes back to normal; liest_ stays set, so no second opening can start while the
// dialog is open.
void Klassenfenster::Passwort_Erfragen(const Freigabe& freigabe, const QString& hinweis) {
  unsetCursor();  // the teacher's turn
  QString text = QStringLiteral("App-Passwort von „%1“ für %2:").arg(freigabe.Benutzer, Name(freigabe));
  if (!hinweis.isEmpty()) text = hinweis + QStringLiteral("\n\n") + text;
  const auto passwort = plattform().dialoge->passwort_eingabe(Freigabetitel, text);
  if (!passwort) {
    Warten_Beenden();
    return;
  }
  // false marks the password as typed, which makes Freigabe_Geladen store it once it has worked.
  Freigabe_Laden(freigabe, *passwort, false);
}

void Klassenfenster::Freigabe_Laden(const Freigabe& freigabe, const QString& passwort, bool aus_schluesselbund) {
  // Set again because Passwort_Erfragen may have taken the busy cursor away.
  setCursor(Qt::BusyCursor);
  statusBar()->showMessage(QStringLiteral("Lade die Tagebücher von %1 …").arg(Name(freigabe)));
  Freigabe_Oeffnen(
      freigabe, passwort, *plattform().http, this,
      [this, freigabe, passwort, aus_schluesselbund](const Freigabeergebnis& ergebnis) {
        Freigabe_Geladen(freigabe, passwort, aus_schluesselbund, ergebnis);
      },
      freigabeoptionen_);
}

void Klassenfenster::Freigabe_Geladen(const Freigabe& freigabe, const QString& passwort, bool aus_schluesselbund,
                                      const Freigabeergebnis& ergebnis) {
  // Refused credentials lead back to the question, as often as needed until the share accepts,
  // another error comes up, or the teacher cancels. The hint is left empty because the reason has
  // just been shown. A keyring password that was refused is replaced this way, as the typed one
  // gets stored.
  if (ergebnis.Abgelehnt) {
    unsetCursor();
    plattform().dialoge->fehler(Freigabetitel, ergebnis.Fehler);
    Passwort_Erfragen(freigabe, {});
    return;
  }
  if (!ergebnis.Fehler.isEmpty()) {
    // Ends the waiting before the message, so the dialog does not come up with a busy cursor and
    // locked actions behind it.
    Warten_Beenden();
    plattform().dialoge->fehler(Freigabetitel, ergebnis.Fehler);
    return;
  }
  // The share took it: from now on the keyring answers, never a file.
  if (!aus_schluesselbund)
    passwoerter_.Schreiben(freigabe, passwort, this, [](const QString& fehler) {
      if (!fehler.isEmpty())
        plattform().dialoge->warnung(Freigabetitel,
                                     QStringLiteral("Das App-Passwort konnte nicht im Schlüsselbund gespeichert "
                                                    "werden; beim nächsten Öffnen wird wieder danach gefragt.\n\n") +
                                         fehler);
    });
  // From here a share is read like a folder; the share itself travels along for the display name
  // and the settings, its problems for the merge.
  Lesen_Starten({ergebnis.Ordner, freigabe, ergebnis.Probleme},
                QStringLiteral("Lese die Tagebücher von %1 …").arg(Name(freigabe)));
}

void Klassenfenster::Warten_Beginnen(const QString& meldung) {
  // Set before Aktionen_Anpassen, which reads it.
  liest_ = true;
  Aktionen_Anpassen();
  setCursor(Qt::BusyCursor);
  statusBar()->showMessage(meldung);
}

// The class on show stays, and so does its status line.
void Klassenfenster::Warten_Beenden() {
  liest_ = false;
  unsetCursor();
  // Brings back the line of the class on show, in place of the progress message.
  statusBar()->showMessage(stand_meldung_);
  Aktionen_Anpassen();
}

// Has no test of liest_: for a share it is already set, and Warten_Beginnen then merely changes
// the message.
void Klassenfenster::Lesen_Starten(const Quelle& quelle, const QString& meldung) {
  Warten_Beginnen(meldung);
  // Taken once, before the reading, and kept as stand_jetzt_, so that figures, pupil pages and
  // report refer to the same moment.
  const QDateTime jetzt = plattform().uhr->jetzt();
  Im_Hintergrund(
      this, [leser = leser_, ordner = quelle.Ordner, jetzt] { return leser(ordner, jetzt); },
      [this, quelle, jetzt](Klassenstand stand) { Gelesen(quelle, jetzt, std::move(stand)); });
}

void Klassenfenster::Gelesen(const Quelle& quelle, const QDateTime& jetzt, Klassenstand stand) {
  // The page shows the old reading; it goes before that reading does.
  if (seite_) {
    stapel_->removeWidget(seite_);
    delete seite_;
  }
  stapel_->setCurrentWidget(klasse_);
  // Both lists come in name order; the share's names that were not fetched join the reader's.
  std::vector<Archivproblem> probleme;
  // Merging needs both lists sorted by Archiv: a and d from the reader with b from the share give
  // a, b, d. Entries with equal names are both kept, the reader's first.
  std::merge(stand.Probleme.begin(), stand.Probleme.end(), quelle.Probleme.begin(), quelle.Probleme.end(),
             std::back_inserter(probleme),
             [](const Archivproblem& a, const Archivproblem& b) { return a.Archiv < b.Archiv; });
  stand.Probleme = std::move(probleme);
  stand_ = std::move(stand);
  stand_jetzt_ = jetzt;
  // Remembered only after a reading has arrived, so a cancelled or failed opening leaves the last
  // source as it was.
  Quelle_Merken(quelle);
  klasse_->Stand_Setzen(*stand_);
  const QString name = quelle.Aus_Freigabe ? Name(*quelle.Aus_Freigabe) : QDir::toNativeSeparators(quelle.Ordner);
  // For 24 pupils and 2 problems the line ends in "24 Tagebücher, 2 Probleme"; without problems
  // the second part is left out.
  stand_meldung_ = QStringLiteral("%1: %2 Tagebücher").arg(name, QString::number(stand_->Schueler.size()));
  if (!stand_->Probleme.empty()) stand_meldung_ += QStringLiteral(", %1 Probleme").arg(stand_->Probleme.size());
  // Needs stand_ and stand_meldung_ to be set already: it shows the one and enables the exports by
  // the other.
  Warten_Beenden();
  klasse_->Tabelle()->setFocus(Qt::OtherFocusReason);
  // Comes last, so whoever receives it finds the window filled and unlocked.
  emit gelesen();
}

// The one place the last source is kept, so that a start without an
// argument opens it again.
void Klassenfenster::Quelle_Merken(const Quelle& quelle) {
  // Writes the keys of its own kind and leaves the other's alone, so the last folder stays as
  // fallback and suggestion after a share was opened, and the other way round.
  if (quelle.Aus_Freigabe) {
    einstellungen_.setValue(Schluessel_Art, Art_Freigabe);
    einstellungen_.setValue(Schluessel_Freigabe, Ordneradresse(quelle.Aus_Freigabe->Adresse).toString());
    einstellungen_.setValue(Schluessel_Benutzer, quelle.Aus_Freigabe->Benutzer);
  } else {
    einstellungen_.setValue(Schluessel_Art, Art_Ordner);
    einstellungen_.setValue(Schluessel_Ordner, quelle.Ordner);
  }
}

void Klassenfenster::Schueler_Zeigen(int schueler) {
  // The table stays usable during a reading, so a double click can arrive while liest_ is set; it
  // is ignored.
  if (liest_ || !stand_ || schueler < 0 || schueler >= static_cast<int>(stand_->Schueler.size())) return;
  const Schuelerstand& s = stand_->Schueler[static_cast<std::size_t>(schueler)];
  // The page opens at once if the runs are already there, if no path leads to an archive, or if
  // the diary has no days.
  if (!s.Tagebuch.Laeufe.empty() || s.Pfad.isEmpty() || s.Tagebuch.Tage.empty()) {
    Seite_Zeigen(schueler);
    return;
  }
  // The class was read without its runs; the page reads its one archive again.
  Warten_Beginnen(QStringLiteral("Lese das Tagebuch von %1 …").arg(s.Zeile.Schueler));
  Im_Hintergrund(
      this, [pfad = s.Pfad, archiv = s.Tagebuch.Archiv] { return Archiv_Lesen(pfad, archiv); },
      [this, schueler](Archiv_Gelesen gelesen) {
        // Unlocks on success and failure alike, before a dialog or page appears.
        Warten_Beenden();
        Schuelerstand& s = stand_->Schueler[static_cast<std::size_t>(schueler)];
        if (!gelesen) {
          plattform().dialoge->fehler(QStringLiteral("Schüler anzeigen"),
                                      QStringLiteral("Das Tagebuch von %1 konnte nicht gelesen werden: %2")
                                          .arg(s.Zeile.Schueler, gelesen.Grund));
          return;
        }
        // Stored in stand_, so the next visit to this pupil finds the runs and does not read the
        // archive again.
        s.Tagebuch.Laeufe = std::move(gelesen.Tagebuch->Laeufe);
        Seite_Zeigen(schueler);
      });
}

// Callers have checked the index. The page is built on an entry of stand_, so it must not outlive
// that reading, and it gets the reading's time rather than the present one.
void Klassenfenster::Seite_Zeigen(int schueler) {
  if (seite_) {
    stapel_->removeWidget(seite_);
    delete seite_;
  }
  seite_ = new Schueler_Bildschirm(stand_->Schueler[static_cast<std::size_t>(schueler)], stand_jetzt_, stapel_);
  connect(seite_, &Schueler_Bildschirm::zurueck, this, &Klassenfenster::Zurueck_Zur_Klasse);
  stapel_->addWidget(seite_);
  stapel_->setCurrentWidget(seite_);
  seite_->Tage()->setFocus(Qt::OtherFocusReason);
}

void Klassenfenster::Zurueck_Zur_Klasse() {
  if (!seite_) return;
  stapel_->setCurrentWidget(klasse_);
  stapel_->removeWidget(seite_);
  // Later: the page may be where the key that closes it came from.
  seite_->deleteLater();
  // Cleared at once, since the deletion comes later: Gelesen and Seite_Zeigen would otherwise
  // delete the same page a second time.
  seite_ = nullptr;
  klasse_->Tabelle()->setFocus(Qt::OtherFocusReason);
}

// The suggested name carries the date of the reading, not of the export. A cancelled dialog gives
// nullopt and leaves the remembered folder; a chosen file changes it even if saving fails
// afterwards.
std::optional<QString> Klassenfenster::Exportdatei(const QString& titel, const QString& endung, const QString& filter) {
  const QString ordner = einstellungen_.value(Schluessel_Exportordner, QDir::homePath()).toString();
  const QString name =
      QStringLiteral("Klassenuebersicht_%1.%2").arg(stand_jetzt_.toString(QStringLiteral("yyyy-MM-dd")), endung);
  auto datei = plattform().dialoge->speicherdatei_waehlen(titel, QDir(ordner).filePath(name), filter);
  if (datei) einstellungen_.setValue(Schluessel_Exportordner, QFileInfo(*datei).absolutePath());
  return datei;
}

void Klassenfenster::CSV_Speichern() {
  if (liest_ || !stand_) return;
  const QString titel = QStringLiteral("Tabelle als CSV speichern");
  const auto datei = Exportdatei(titel, QStringLiteral("csv"), QStringLiteral("CSV-Dateien (*.csv)"));
  if (!datei) return;
  QSaveFile ziel(*datei);
  const QByteArray inhalt = Tabelle_Als_CSV(*klasse_->Ansicht());
  // Stops at the first step that fails. A partial write counts as failure, and until commit
  // succeeds an existing file keeps its old content.
  if (!ziel.open(QIODevice::WriteOnly) || ziel.write(inhalt) != inhalt.size() || !ziel.commit()) {
    plattform().dialoge->fehler(titel, QStringLiteral("„%1“ konnte nicht gespeichert werden: %2")
                                           .arg(QDir::toNativeSeparators(*datei), ziel.errorString()));
    return;
  }
  // Not kept in stand_meldung_, so the next end of a waiting replaces it.
  statusBar()->showMessage(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(*datei)));
}

void Klassenfenster::PDF_Speichern() {
  if (liest_ || !stand_) return;
  const QString titel = QStringLiteral("Bericht als PDF speichern");
  const auto datei = Exportdatei(titel, QStringLiteral("pdf"), QStringLiteral("PDF-Dateien (*.pdf)"));
  if (!datei) return;
  // The proxy brings the teacher's order and filter into the report. *stand_ is the reading that
  // filled the table, so the numbers under Schuelerrolle point to the right pupils.
  const QString fehler = Bericht_Als_PDF(*datei, *klasse_->Ansicht(), *stand_, stand_jetzt_);
  if (!fehler.isEmpty()) {
    plattform().dialoge->fehler(
        titel,
        QStringLiteral("„%1“ konnte nicht gespeichert werden: %2").arg(QDir::toNativeSeparators(*datei), fehler));
    return;
  }
  statusBar()->showMessage(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(*datei)));
}
