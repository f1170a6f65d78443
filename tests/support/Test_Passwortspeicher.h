/*
 * Keeps passwords in a hash and answers through callbacks queued for later. Each call is counted
 * at once and computes its key at once, but the hash and fehler are looked at only when the
 * callback runs. A test can therefore still change either between the call and the running of the
 * events.
 */
#pragma once
#include <QHash>
#include <QObject>
#include <QString>

#include "klasse/kern/Passwortspeicher.h"
#include "platform/Spaeter.h"

// The keyring in memory. It answers from the event loop, as the desktop's
// does; with fehler set it fails every call with that reason.
class Test_Passwortspeicher : public Passwortspeicher {
public:
  void Lesen(const Freigabe& freigabe, QObject* kontext, Gelesen fertig) override {
    ++aufrufe;
    Spaeter_Aufrufen(kontext, [this, schluessel = Passwortschluessel(freigabe), fertig = std::move(fertig)] {
      // A missing entry sets neither field, so it is not reported with the fehler reason.
      Passwortantwort antwort;
      if (!fehler.isEmpty())
        antwort.Fehler = fehler;
      else if (eintraege.contains(schluessel))
        antwort.Passwort = eintraege.value(schluessel);
      fertig(antwort);
    });
  }
  void Schreiben(const Freigabe& freigabe, const QString& passwort, QObject* kontext, Erledigt fertig) override {
    ++aufrufe;
    Spaeter_Aufrufen(kontext, [this, schluessel = Passwortschluessel(freigabe), passwort, fertig = std::move(fertig)] {
      if (fehler.isEmpty()) eintraege.insert(schluessel, passwort);
      // Success is reported as an empty reason, since fehler is passed on as it stands.
      fertig(fehler);
    });
  }
  void Loeschen(const Freigabe& freigabe, QObject* kontext, Erledigt fertig) override {
    ++aufrufe;
    Spaeter_Aufrufen(kontext, [this, schluessel = Passwortschluessel(freigabe), fertig = std::move(fertig)] {
      // Removing a key that is not there changes nothing and is reported like a successful
      // removal.
      if (fehler.isEmpty()) eintraege.remove(schluessel);
      fertig(fehler);
    });
  }

  QHash<QString, QString> eintraege;  // Passwortschluessel → password
  QString fehler;
  int aufrufe = 0;
};
