#pragma once
// The share itself as a source of the class view: its folder listed over
// WebDAV, the newest archive of each pupil and set fetched into a cache
// folder of our own, which is then read like any folder of archives.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

#include "klasse/kern/Archivwahl.h"

class Http_Client;

struct Freigabe {
  QUrl Adresse;      // the share folder, https
  QString Benutzer;  // logs in with the user's app password
};

// The folder's address as it is listed and cached: without credentials,
// query or fragment, its path ending in "/".
QUrl Ordneradresse(const QUrl& adresse);

// The share folder's address from the server's WebDAV address and the path
// the teacher enters (blanks and umlauts as typed).
QUrl Freigabeadresse(const QString& basis, const QString& pfad);

struct Freigabeoptionen {
  QString Cachewurzel;                         // empty: the user's cache folder
  qint64 Groessenlimit = 100LL * 1024 * 1024;  // a larger archive is not fetched
  int Gleichzeitig = 4;                        // downloads at a time
  int Zeitlimit_Liste_ms = 60000;
  int Zeitlimit_Archiv_ms = 120000;
};

struct Freigabeergebnis {
  QString Fehler;  // German: the share could not be listed; then nothing else holds
  // The share refused the user or the password (HTTP 401): worth asking again.
  bool Abgelehnt = false;
  // The cache folder: exactly the newest archive of each pupil and set that
  // could be fetched. Read it like any folder (Klasse_Lesen).
  QString Ordner;
  // Names the share lists but the folder does not hold, with the reason:
  // names that cannot be read or are not plain, archives too large or not fetched.
  std::vector<Archivproblem> Probleme;
  int Geladen = 0;  // archives fetched this time; the others were in the cache
};

// The cache folder of a share: one per address and user, below wurzel (empty: the user's cache folder).
QString Cacheordner(const Freigabe& freigabe, const QString& wurzel = {});

using Freigabe_Fertig = std::function<void(const Freigabeergebnis&)>;

// Lists the share folder (PROPFIND, Depth 1), chooses the newest archive per
// pupil and set by name and fetches (GET) those not yet in the cache folder,
// a few at a time; names carry a time, so a cached archive never changes.
// Archives no longer the newest are removed from the cache folder. Nothing is
// written to the share. Returns at once; fertig is called once from the
// event loop, unless kontext goes first (then everything stops). http must
// outlive the opening. The password is used for this opening only.
void Freigabe_Oeffnen(const Freigabe& freigabe, const QString& passwort, Http_Client& http, QObject* kontext,
                      Freigabe_Fertig fertig, const Freigabeoptionen& optionen = {});
