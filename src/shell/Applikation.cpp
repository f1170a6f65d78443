#include "Applikation.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

#include "Programmwerte.h"
#include "Ressourcen.h"
#include "Schriften.h"

Applikation::Applikation(QMainWindow& master_) : master(master_) {
  master.setWindowState(master.windowState() | Qt::WindowMaximized);
  Zendrabel_Version = QStringLiteral("3.7.21");
  programmwerte().Zendrabel_Version = Zendrabel_Version;
  master.setWindowTitle(QStringLiteral("Zendrabel ") + Zendrabel_Version + QStringLiteral(" (") +
                        programmwerte().config.db_filename + QStringLiteral(")"));
  master.setWindowIcon(QIcon(resource_path(QStringLiteral("zendrabel.ico"))));

  const QScreen* bildschirm = QGuiApplication::primaryScreen();
  if (bildschirm) {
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
  master.setCentralWidget(Hauptflaeche);

  Datenbank_Oeffnen();
}

Applikation::~Applikation() = default;

void Applikation::Datenbank_Oeffnen() {
  auto* layout = Hauptflaeche->layout();
  auto* wartemeldung1 = new QLabel(Hauptflaeche);
  wartemeldung1->setFont(schriften().font_fliesstext);
  glob_Wartemeldung2 = new QLabel(QStringLiteral("Datenbank laden ..."), Hauptflaeche);
  glob_Wartemeldung2->setFont(schriften().font_fliesstext);
  layout->addWidget(wartemeldung1);
  layout->addWidget(glob_Wartemeldung2);
  QCoreApplication::processEvents();

  DB = std::make_unique<Datenbank>(ergebnisbartext);

  delete wartemeldung1;
  delete glob_Wartemeldung2;
}
