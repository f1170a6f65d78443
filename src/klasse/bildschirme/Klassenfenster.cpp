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

#include "klasse/bildschirme/Klassen_Bildschirm.h"
#include "klasse/bildschirme/Klassenexport.h"
#include "klasse/bildschirme/Schueler_Bildschirm.h"
#include "platform/Dialoge.h"
#include "platform/Hintergrund.h"
#include "platform/Plattform.h"
#include "platform/Uhr.h"

namespace {

const QString Schluessel_Ordner = QStringLiteral("Quelle/Ordner");
const QString Schluessel_Exportordner = QStringLiteral("Export/Ordner");

QAction* Aktion(QMenu* menue, const QString& text, const QString& name, const QKeySequence& taste = {}) {
  QAction* aktion = menue->addAction(text);
  aktion->setObjectName(name);
  aktion->setShortcut(taste);
  return aktion;
}

}  // namespace

Klassenfenster::Klassenfenster(Klassenleser leser, QSettings& einstellungen, QWidget* eltern)
    : QMainWindow(eltern), leser_(std::move(leser)), einstellungen_(einstellungen) {
  setObjectName(QStringLiteral("Klassenfenster"));
  setWindowTitle(QStringLiteral("Zendrabel Klassenübersicht"));

  QMenu* quelle = menuBar()->addMenu(QStringLiteral("&Quelle"));
  quelle->setObjectName(QStringLiteral("Menue_Quelle"));
  ordner_oeffnen_ =
      Aktion(quelle, QStringLiteral("&Ordner öffnen…"), QStringLiteral("Aktion_Ordner_Oeffnen"), QKeySequence::Open);
  // The share over WebDAV joins here as a second kind of source.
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
  connect(beenden, &QAction::triggered, this, &QWidget::close);
  connect(csv_, &QAction::triggered, this, &Klassenfenster::CSV_Speichern);
  connect(pdf_, &QAction::triggered, this, &Klassenfenster::PDF_Speichern);
  connect(klasse_, &Klassen_Bildschirm::schueler_gewaehlt, this, &Klassenfenster::Schueler_Zeigen);
  Aktionen_Anpassen();
}

void Klassenfenster::Aktionen_Anpassen() {
  ordner_oeffnen_->setEnabled(!liest_);
  const bool mit_stand = !liest_ && stand_.has_value();
  csv_->setEnabled(mit_stand);
  pdf_->setEnabled(mit_stand);
}

void Klassenfenster::Starten(const QStringList& argumente) {
  if (!argumente.isEmpty()) {
    Ordner_Oeffnen(QFileInfo(argumente.first()).absoluteFilePath());
    return;
  }
  const QString letzte = einstellungen_.value(Schluessel_Ordner).toString();
  if (!letzte.isEmpty() && QFileInfo(letzte).isDir()) {
    Ordner_Oeffnen(letzte);
    return;
  }
  Ordner_Waehlen();
}

void Klassenfenster::Ordner_Waehlen() {
  if (liest_) return;
  const QString start =
      quelle_.isEmpty() ? einstellungen_.value(Schluessel_Ordner, QDir::homePath()).toString() : quelle_;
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
  liest_ = true;
  Aktionen_Anpassen();
  setCursor(Qt::BusyCursor);
  statusBar()->showMessage(QStringLiteral("Lese die Tagebücher in „%1“ …").arg(QDir::toNativeSeparators(ordner)));
  const QDateTime jetzt = plattform().uhr->jetzt();
  Im_Hintergrund(
      this, [leser = leser_, ordner, jetzt] { return leser(ordner, jetzt); },
      [this, ordner, jetzt](Klassenstand stand) { Gelesen(ordner, jetzt, std::move(stand)); });
}

void Klassenfenster::Gelesen(const QString& ordner, const QDateTime& jetzt, Klassenstand stand) {
  liest_ = false;
  unsetCursor();
  // The page shows the old reading; it goes before that reading does.
  if (seite_) {
    stapel_->removeWidget(seite_);
    delete seite_;
  }
  stapel_->setCurrentWidget(klasse_);
  stand_ = std::move(stand);
  stand_jetzt_ = jetzt;
  quelle_ = ordner;
  einstellungen_.setValue(Schluessel_Ordner, ordner);
  klasse_->Stand_Setzen(*stand_);
  QString meldung =
      QStringLiteral("%1: %2 Tagebücher").arg(QDir::toNativeSeparators(ordner)).arg(stand_->Schueler.size());
  if (!stand_->Probleme.empty()) meldung += QStringLiteral(", %1 Probleme").arg(stand_->Probleme.size());
  statusBar()->showMessage(meldung);
  Aktionen_Anpassen();
  klasse_->Tabelle()->setFocus(Qt::OtherFocusReason);
  emit gelesen();
}

void Klassenfenster::Schueler_Zeigen(int schueler) {
  if (liest_ || !stand_ || schueler < 0 || schueler >= static_cast<int>(stand_->Schueler.size())) return;
  const Schuelerstand& s = stand_->Schueler[static_cast<std::size_t>(schueler)];
  if (!s.Tagebuch.Laeufe.empty() || s.Pfad.isEmpty() || s.Tagebuch.Tage.empty()) {
    Seite_Zeigen(schueler);
    return;
  }
  // The class was read without its runs; the page reads its one archive again.
  liest_ = true;
  Aktionen_Anpassen();
  setCursor(Qt::BusyCursor);
  statusBar()->showMessage(QStringLiteral("Lese das Tagebuch von %1 …").arg(s.Zeile.Schueler));
  Im_Hintergrund(
      this, [pfad = s.Pfad, archiv = s.Tagebuch.Archiv] { return Archiv_Lesen(pfad, archiv); },
      [this, schueler](Archiv_Gelesen gelesen) {
        liest_ = false;
        unsetCursor();
        statusBar()->clearMessage();
        Aktionen_Anpassen();
        Schuelerstand& s = stand_->Schueler[static_cast<std::size_t>(schueler)];
        if (!gelesen) {
          plattform().dialoge->fehler(QStringLiteral("Schüler anzeigen"),
                                      QStringLiteral("Das Tagebuch von %1 konnte nicht gelesen werden: %2")
                                          .arg(s.Zeile.Schueler, gelesen.Grund));
          return;
        }
        s.Tagebuch.Laeufe = std::move(gelesen.Tagebuch->Laeufe);
        Seite_Zeigen(schueler);
      });
}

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
  seite_ = nullptr;
  klasse_->Tabelle()->setFocus(Qt::OtherFocusReason);
}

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
  if (!ziel.open(QIODevice::WriteOnly) || ziel.write(inhalt) != inhalt.size() || !ziel.commit()) {
    plattform().dialoge->fehler(titel, QStringLiteral("„%1“ konnte nicht gespeichert werden: %2")
                                           .arg(QDir::toNativeSeparators(*datei), ziel.errorString()));
    return;
  }
  statusBar()->showMessage(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(*datei)));
}

void Klassenfenster::PDF_Speichern() {
  if (liest_ || !stand_) return;
  const QString titel = QStringLiteral("Bericht als PDF speichern");
  const auto datei = Exportdatei(titel, QStringLiteral("pdf"), QStringLiteral("PDF-Dateien (*.pdf)"));
  if (!datei) return;
  const QString fehler = Bericht_Als_PDF(*datei, *klasse_->Ansicht(), *stand_, stand_jetzt_);
  if (!fehler.isEmpty()) {
    plattform().dialoge->fehler(
        titel,
        QStringLiteral("„%1“ konnte nicht gespeichert werden: %2").arg(QDir::toNativeSeparators(*datei), fehler));
    return;
  }
  statusBar()->showMessage(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(*datei)));
}
