#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include "maintenance/kern/Datenbank_Update.h"

#include "maintenance/bildschirme/Wartefenster.h"
#include "oberflaeche/Wartecursor.h"

struct Http_Ergebnis;

// The exercise-set update as the pupil sees it: the question, the waiting
// window with its seconds counter, the download through the program's
// asynchronous client, the merge on a worker, the closing
// boxes and the orderly end of the program. Nothing waits in a loop of its
// own: each step is started by the end of the one before. Deletes itself
// at the end; beendet() tells that.
class Datenbankupdate : public QObject {
  Q_OBJECT
public:
  // db_filename: N; bildschirm: the size the waiting window is centred on.
  Datenbankupdate(QString db_filename, QSize bildschirm, QObject* eltern);
  ~Datenbankupdate() override;
  void starten();

  // How long the download may take.
  int Zeitlimit_ms = 10 * 60 * 1000;
  // The report as the worker left it ("Update fertig." when it was empty).
  QString Updatestatus;
  Wartefenster* Fenster() const { return fenster_; }

signals:
  void beendet();

private:
  void Heruntergeladen(const Http_Ergebnis& antwort);
  void Zusammenfuehrung_Beendet(const Updateergebnis& e);
  void Fehlgeschlagen(const QString& grund);
  void Abschliessen(bool geupdatet);

  QString db_filename_;
  QSize bildschirm_;
  Updatedateien dateien_;
  QPointer<Wartefenster> fenster_;
  Wartecursor warten_;
};
