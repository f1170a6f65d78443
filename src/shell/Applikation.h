#pragma once
#include <QObject>
#include <QPointer>
#include <memory>

#include "Beobachtbar.h"
#include "Datenbank.h"

class QLabel;
class QMainWindow;
class QWidget;

// The application controller: lays out the main window, opens the store
// and owns every screen.
class Applikation : public QObject {
  Q_OBJECT
public:
  explicit Applikation(QMainWindow& master);
  ~Applikation() override;

  QMainWindow& master;
  QString Zendrabel_Version;
  int screen_width = 0;
  int screen_height = 0;
  QWidget* Hauptflaeche = nullptr;
  Beobachtbarer_Text statusbartext{QStringLiteral("Status: Start")};
  Beobachtbarer_Text ergebnisbartext;
  std::unique_ptr<Datenbank> DB;

private:
  void Datenbank_Oeffnen();
  QPointer<QLabel> glob_Wartemeldung2;
};
