#include "shell/Start.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "oberflaeche/Schriften.h"
#include "platform/Http_Client.h"
#include "platform/Http_Uebersetzer.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"
#include "platform/Ressourcen.h"
#include "practice/kern/Programmwerte.h"
#include "shell/Applikation.h"
#include "shell/Desktop_Webbrowser.h"
#include "shell/Hauptfenster.h"
#include "shell/Herunterfahren.h"
#include "shell/Konfiguration.h"
#include "shell/Nachgeladener_Soundspieler.h"
#include "shell/Qt_Dialoge.h"
#include "shell/Signalbehandlung.h"
#include "store/Oeffnungsvorlauf.h"

namespace {

// The GUI implementations of the seams, for the life of the program.
struct Gui_Plattform {
  Gui_Plattform()
      : vorher(plattform()),
        installation(Installationseinstellungen::Laden(resource_path(QStringLiteral("installation.ini")))),
        http(installation.CA_Datei),
        uebersetzer(installation, http) {
    Plattform& p = plattform();
    p.installation = &installation;
    p.dialoge = &dialoge;
    p.browser = &browser;
    p.uebersetzer = &uebersetzer;
    p.http = &http;
    p.sound = &sound;
  }
  ~Gui_Plattform() { plattform() = vorher; }

  Plattform vorher;
  Installationseinstellungen installation;
  Http_Client http;              // after installation: made from it
  Http_Uebersetzer uebersetzer;  // after both
  Qt_Dialoge dialoge;
  Desktop_Webbrowser browser;
  Nachgeladener_Soundspieler sound;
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
  // Reads the large part of the store's opening while the window is made.
  auto vorlauf = std::make_unique<Oeffnungsvorlauf>(programmwerte().config.db_filename);
  Protokoll_Oeffnen(QStringLiteral("logging.log"));

  Hauptfenster master;
  ende.Herunterfahren_Setzen([&master] { on_closing(master); });
  QObject::connect(&master, &Hauptfenster::schliessen_angefordert, &master, [&ende] { ende.geordnet(); });
  Signale_Abfangen([&ende] { ende.geordnet(); });
  Schriften_Erzeugen();

  int code = ende.code();
  {
    // Shows the window; the opening goes on in the event loop.
    Applikation app(master, std::move(vorlauf));
    // Starting the media backend takes longer than a pupil may wait for a
    // sound, but the first screen must not wait for it either: it starts once
    // the list has been drawn, well before a sheet can have been chosen.
    QObject::connect(&app, &Applikation::Erster_Bildschirm_Gezeichnet, &app, [&gui] { gui.sound.Vorbereiten(); });
    code = ende.angefordert() ? ende.code() : anwendung.exec();
  }
  Herunterfahren_Abschliessen();
  Log(QStringLiteral("Programmende - Exitcode ") + QString::number(code));
  return code;
}
