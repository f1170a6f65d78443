#pragma once
#include <QMainWindow>

// The main window. Its close button does not close it: it asks for the
// shutdown sequence, which hides the window when done.
class Hauptfenster : public QMainWindow {
  Q_OBJECT
public:
  Hauptfenster();
signals:
  void schliessen_angefordert();

protected:
  void closeEvent(QCloseEvent* ereignis) override;
};
