#pragma once
// Where the app password of a share is kept between openings: only in the
// desktop's keyring, never in a file, a setting or the log.
#include <QString>
#include <functional>
#include <optional>

#include "klasse/kern/Freigabe.h"

class QObject;

struct Passwortantwort {
  std::optional<QString> Passwort;  // none stored: empty optional, no Fehler
  QString Fehler;                   // German: the keyring could not be asked
};

// Every call returns at once and answers once from the event loop, unless
// kontext goes first. Entries are kept per share address and user.
class Passwortspeicher {
public:
  using Gelesen = std::function<void(const Passwortantwort&)>;
  using Erledigt = std::function<void(const QString& fehler)>;  // empty: done

  virtual ~Passwortspeicher() = default;
  virtual void Lesen(const Freigabe& freigabe, QObject* kontext, Gelesen fertig) = 0;
  virtual void Schreiben(const Freigabe& freigabe, const QString& passwort, QObject* kontext, Erledigt fertig) = 0;
  // Removing what is not there is no failure.
  virtual void Loeschen(const Freigabe& freigabe, QObject* kontext, Erledigt fertig) = 0;
};

// The entry's name in a keyring: the user and the share folder's address.
QString Passwortschluessel(const Freigabe& freigabe);

// The desktop's keyring (Secret Service or KWallet, through QtKeychain).
class Schluesselbund : public Passwortspeicher {
public:
  void Lesen(const Freigabe& freigabe, QObject* kontext, Gelesen fertig) override;
  void Schreiben(const Freigabe& freigabe, const QString& passwort, QObject* kontext, Erledigt fertig) override;
  void Loeschen(const Freigabe& freigabe, QObject* kontext, Erledigt fertig) override;
};
