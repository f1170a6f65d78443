#pragma once
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "klasse/bildschirme/Schueler_Bildschirm.h"
#include "klasse/kern/Klassenstand.h"

class QAction;
class QSettings;
class QStackedWidget;
class Klassen_Bildschirm;

// Reads a folder of diary archives as of a moment; runs on a worker.
using Klassenleser = std::function<Klassenstand(const QString& ordner, const QDateTime& jetzt)>;

// The class view's window: the menus, the class table and a pupil's page in
// its place. Reading runs in the background; the window stays usable.
class Klassenfenster : public QMainWindow {
  Q_OBJECT
public:
  Klassenfenster(Klassenleser leser, QSettings& einstellungen, QWidget* eltern = nullptr);

  // At the start: the folder named on the command line, else the last
  // source, else the teacher is asked for one.
  void Starten(const QStringList& argumente);
  // Reads the folder in the background; nothing while a reading runs.
  void Ordner_Oeffnen(const QString& ordner);
  // "Ordner öffnen…": asks for a folder and opens it.
  void Ordner_Waehlen();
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
  void Gelesen(const QString& ordner, const QDateTime& jetzt, Klassenstand stand);
  void Aktionen_Anpassen();
  void Seite_Zeigen(int schueler);
  std::optional<QString> Exportdatei(const QString& titel, const QString& endung, const QString& filter);

  Klassenleser leser_;
  QSettings& einstellungen_;
  std::optional<Klassenstand> stand_;
  QDateTime stand_jetzt_;
  QString quelle_;
  bool liest_ = false;
  QStackedWidget* stapel_;
  Klassen_Bildschirm* klasse_;
  QPointer<Schueler_Bildschirm> seite_;
  QAction* ordner_oeffnen_;
  QAction* csv_;
  QAction* pdf_;
};
