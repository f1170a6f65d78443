#pragma once
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "klasse/bildschirme/Schueler_Bildschirm.h"
#include "klasse/kern/Freigabe.h"
#include "klasse/kern/Klassenstand.h"

class Passwortspeicher;
class QAction;
class QSettings;
class QStackedWidget;
class Klassen_Bildschirm;

// Reads a folder of diary archives as of a moment; runs on a worker.
using Klassenleser = std::function<Klassenstand(const QString& ordner, const QDateTime& jetzt)>;

// The class view's window: the menus, the class table and a pupil's page in
// its place. Reading runs in the background; the window stays usable. A
// share's app password is kept in passwoerter only; optionen say where its
// archives are cached. Shares go through the platform's HTTP client.
class Klassenfenster : public QMainWindow {
  Q_OBJECT
public:
  Klassenfenster(Klassenleser leser, QSettings& einstellungen, Passwortspeicher& passwoerter,
                 Freigabeoptionen optionen = {}, QWidget* eltern = nullptr);

  // At the start: the folder named on the command line, else the last
  // source (a folder or a share), else the teacher is asked for a folder.
  void Starten(const QStringList& argumente);
  // Reads the folder in the background; nothing while a reading runs.
  void Ordner_Oeffnen(const QString& ordner);
  // "Ordner öffnen…": asks for a folder and opens it.
  void Ordner_Waehlen();
  // Fetches the share's newest archives and reads them, all in the
  // background. The password comes from the keyring, else the teacher is
  // asked, again after a refusal; one that worked is kept in the keyring.
  // A failure leaves the class on show as it was.
  void Freigabe_Lesen(const Freigabe& freigabe);
  // "Freigabe (WebDAV) öffnen…": asks for the address and the user and opens it.
  void Freigabe_Waehlen();
  void CSV_Speichern();
  void PDF_Speichern();
  // The pupil's page; its runs are read from the archive first when the
  // class was read without them.
  void Schueler_Zeigen(int schueler);
  void Zurueck_Zur_Klasse();

  bool Liest() const { return liest_; }
  Klassen_Bildschirm* Klasse() const { return klasse_; }
  Schueler_Bildschirm* Schuelerseite() const { return seite_; }

signals:
  // A reading has ended and its result is on show.
  void gelesen();

private:
  // Where a reading comes from: a folder, or a share fetched into its cache folder.
  struct Quelle {
    QString Ordner;
    std::optional<Freigabe> Aus_Freigabe;
    std::vector<Archivproblem> Probleme;  // the share's names that were not fetched
  };
  void Warten_Beginnen(const QString& meldung);
  void Warten_Beenden();
  void Lesen_Starten(const Quelle& quelle, const QString& meldung);
  void Gelesen(const Quelle& quelle, const QDateTime& jetzt, Klassenstand stand);
  void Quelle_Merken(const Quelle& quelle);
  std::optional<Freigabe> Letzte_Freigabe() const;
  void Passwort_Erfragen(const Freigabe& freigabe, const QString& hinweis);
  void Freigabe_Laden(const Freigabe& freigabe, const QString& passwort, bool aus_schluesselbund);
  void Freigabe_Geladen(const Freigabe& freigabe, const QString& passwort, bool aus_schluesselbund,
                        const Freigabeergebnis& ergebnis);
  void Aktionen_Anpassen();
  void Seite_Zeigen(int schueler);
  std::optional<QString> Exportdatei(const QString& titel, const QString& endung, const QString& filter);

  Klassenleser leser_;
  QSettings& einstellungen_;
  Passwortspeicher& passwoerter_;
  const Freigabeoptionen freigabeoptionen_;
  std::optional<Klassenstand> stand_;
  QDateTime stand_jetzt_;
  QString stand_meldung_;  // the status line of the reading on show
  bool liest_ = false;
  QStackedWidget* stapel_;
  Klassen_Bildschirm* klasse_;
  QPointer<Schueler_Bildschirm> seite_;
  QAction* ordner_oeffnen_;
  QAction* freigabe_oeffnen_;
  QAction* csv_;
  QAction* pdf_;
};
