/*
 * Starts the class overview program: sets up the services the window needs, opens the window and
 * runs the event loop. The dialogs and the HTTP client are locals of main that other code reaches
 * through plattform(), so they are registered before the window is created.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "klasse/bildschirme/Klassenfenster.h"
#include "klasse/kern/Passwortspeicher.h"
#include "platform/Http_Client.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Plattform.h"
#include "platform/Ressourcen.h"
#include "shell/Qt_Dialoge.h"

namespace {

// The one place the window's reading meets the folder source.
Klassenstand Ordner_Lesen(const QString& ordner, const QDateTime& jetzt) { return Klasse_Lesen(ordner, jetzt); }

}  // namespace

int main(int argc, char* argv[]) {
  QApplication anwendung(argc, argv);
  // The teacher's settings: ~/.config/Zendrabel/zendrabel-klasse.conf
  QCoreApplication::setOrganizationName(QStringLiteral("Zendrabel"));
  QCoreApplication::setApplicationName(QStringLiteral("zendrabel-klasse"));
  QTranslator uebersetzung;
  if (uebersetzung.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    anwendung.installTranslator(&uebersetzung);
  Qt_Dialoge dialoge;
  plattform().dialoge = &dialoge;
  // A school's share may carry a certificate of the school's own CA.
  const auto installation = Installationseinstellungen::Laden(resource_path(QStringLiteral("installation.ini")));
  Http_Client http(installation.CA_Datei);
  plattform().http = &http;
  Schluesselbund schluesselbund;

  // Constructed without arguments, QSettings finds its storage by the organization and application
  // names, which therefore have to be set before this line.
  QSettings einstellungen;
  Klassenfenster fenster(Ordner_Lesen, einstellungen, schluesselbund);
  fenster.showMaximized();
  fenster.Starten(anwendung.arguments().mid(1));
  const int code = anwendung.exec();
  // Both pointers aim at locals of main; cleared here, they do not dangle once those are
  // destroyed.
  plattform().http = nullptr;
  plattform().dialoge = nullptr;
  return code;
}
