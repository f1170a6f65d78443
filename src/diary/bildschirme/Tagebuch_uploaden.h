#pragma once
#include <QString>
#include <QWidget>

#include "diary/kern/Tagebuch_Upload.h"
#include "oberflaeche/Wartecursor.h"
#include "store/Datenbankgriff.h"

class QLabel;
class QPushButton;

// The screen of "Tagebuch uploaden": the connectivity check, the export and
// the upload one after the other, each adding its lines to the status text.
// While the network is asked the window shows a busy cursor and stays
// usable; "Fertig" becomes usable once the upload has ended.
class Tagebuch_uploaden : public QWidget {
  Q_OBJECT
public:
  Tagebuch_uploaden(Datenbankgriff db, QWidget* eltern, Uploadgrenzen grenzen = {});
  void starten();
  QString Text() const { return text_; }

signals:
  void abgeschlossen();  // the upload has ended
  void fertig();         // "Fertig"

private:
  void Zeile_Anfuegen(const QString& zeilen);

  Datenbankgriff db_;
  Uploadgrenzen grenzen_;
  QString text_;
  QLabel* status_;
  QPushButton* fertig_;
  Wartecursor warten_;
};
