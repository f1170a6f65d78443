#include "Start.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Applikation.h"
#include "Desktop_Webbrowser.h"
#include "Hauptfenster.h"
#include "Herunterfahren.h"
#include "Http_Uebersetzer.h"
#include "Installationseinstellungen.h"
#include "Konfiguration.h"
#include "Multimedia_Soundspieler.h"
#include "Plattform.h"
#include "Programmende.h"
#include "Programmwerte.h"
#include "Protokoll.h"
#include "Qt_Dialoge.h"
#include "Ressourcen.h"
#include "Schriften.h"
#include "Signalbehandlung.h"

namespace {

// The GUI implementations of the seams, for the life of the program.
struct Gui_Plattform {
  Gui_Plattform()
      : vorher(plattform()),
        installation(Installationseinstellungen::Laden(resource_path(QStringLiteral("installation.ini")))),
        uebersetzer(installation) {
    Plattform& p = plattform();
    p.installation = &installation;
    p.dialoge = &dialoge;
    p.browser = &browser;
    p.sound = &sound;
    p.uebersetzer = &uebersetzer;
  }
  ~Gui_Plattform() { plattform() = vorher; }

  Plattform vorher;
  Installationseinstellungen installation;
  Http_Uebersetzer uebersetzer;  // after installation: made from it
  Qt_Dialoge dialoge;
  Desktop_Webbrowser browser;
  Multimedia_Soundspieler sound;
};

}  // namespace

int Programm_Starten(QApplication& anwendung) {
  // The window class name of the main window.
  QCoreApplication::setApplicationName(QStringLiteral(" Zendrabel"));
  QTranslator uebersetzung;
  if (uebersetzung.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    anwendung.installTranslator(&uebersetzung);

  Gui_Plattform gui;
  Standard_Programmende ende;
  plattform().ende = &ende;

  if (!Konfiguration_Ermitteln(programmwerte().config)) return 1;
  Protokoll_Oeffnen(QStringLiteral("logging.log"));

  Hauptfenster master;
  ende.Herunterfahren_Setzen([&master] { on_closing(master); });
  QObject::connect(&master, &Hauptfenster::schliessen_angefordert, &master, [&ende] { ende.geordnet(); });
  Signale_Abfangen([&ende] { ende.geordnet(); });
  Schriften_Erzeugen();

  int code = ende.code();
  {
    Applikation app(master);
    if (!ende.angefordert()) {
      master.show();
      code = anwendung.exec();
    } else {
      code = ende.code();
    }
  }
  Log(QStringLiteral("Programmende - Exitcode ") + QString::number(code));
  return code;
}
