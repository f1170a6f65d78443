/*
 * Builds the process-wide table of services that the rest of the program reaches through
 * plattform(). The entries start as implementations that work without a GUI: browser and sound
 * only write to the log, and translation answers with no result. Callers get a mutable reference,
 * so assigning another pointer replaces that service for everyone who asks afterwards.
 */
#include "platform/Plattform.h"

#include <QDebug>

#include "platform/Dialoge.h"
#include "platform/Installationseinstellungen.h"
#include "platform/Programmende.h"
#include "platform/Protokoll.h"
#include "platform/Prozessliste.h"
#include "platform/Sound.h"
#include "platform/Spaeter.h"
#include "platform/Uebersetzer.h"
#include "platform/Uhr.h"
#include "platform/Webbrowser.h"
#include "platform/Zufall.h"

namespace {

// Until the GUI installs its own: nothing is opened or played, only logged.
class Protokoll_Webbrowser : public Webbrowser {
public:
  void oeffnen(const QUrl& adresse) override {
    Log(QStringLiteral("Webseite öffnen ohne Oberfläche - ") + adresse.toString());
  }
};

class Protokoll_Soundspieler : public Soundspieler {
public:
  void abspielen(const QString& pfad, std::function<void()>) override {
    Log(QStringLiteral("Sound spielen ohne Oberfläche - ") + pfad);
  }
};

// Until a translation service is set up: no translation.
class Kein_Uebersetzer : public Uebersetzer {
public:
  // The empty answer goes through the event loop, because the interface promises that fertig never
  // runs before this call returns.
  void Uebersetzen(const QString&, const QString&, const QString&, QObject* kontext, Fertig fertig) override {
    Spaeter_Aufrufen(kontext, [fertig = std::move(fertig)] { fertig(std::nullopt); });
  }
};

}  // namespace

Plattform& plattform() {
  static System_Uhr uhr;
  static System_Zufall zufall;
  static Protokoll_Dialoge dialoge;
  static Standard_Programmende ende;
  static Protokoll_Webbrowser browser;
  static Protokoll_Soundspieler sound;
  static const Installationseinstellungen installation;
  static const Proc_Prozessliste prozesse;
  static Kein_Uebersetzer uebersetzer;
  // The raw pointers stay valid because the objects above are function-local statics, built at the
  // first call and kept until the process exits.
  static Plattform p{&uhr, &zufall, &dialoge, &ende, &browser, &sound, &installation, &prozesse, &uebersetzer, nullptr};
  return p;
}
