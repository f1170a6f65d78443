#pragma once
#include <QString>
#include <functional>

class QObject;
class Einstellungstabelle;
struct Installationseinstellungen;

// Which share token the upload uses, and the first line of its status.
struct Uploadzugang {
  QString Token;  // secret: never logged or shown
  QString Status;
};

// By the setting Schulcode (added as empty text when absent): a code found in
// the installation's table in lower case gives its token ("Schulcode: " and
// the code as typed), an unknown one the default token ("Kein gültiger
// Schulcode"); no code gives the first line of uld_datei without its line
// breaks, or the default token when that file is missing, unreadable or
// empty ("ULD File versucht").
Uploadzugang Uploadzugang_Waehlen(Einstellungstabelle& einstellungen, const Installationseinstellungen& installation,
                                  const QString& uld_datei = QStringLiteral("uld.ini"));

// The address of an archive on the share: the share address, "/public.php/webdav/"
// and the percent-encoded name.
QString Uploadadresse(const QString& share, const QString& archivname);

struct Uploadgrenzen {
  int verbindungstest_ms = 10000;
  int upload_ms = 60000;
};

using Uploadstatus_Fertig = std::function<void(const QString& status)>;

// The upload of the archive last exported (glob_Uploadfilename in the diary
// folder) by HTTP PUT to the installation's share, through the program's
// asynchronous client; only over https, as the token goes with it. fertig gets the status text (one or two lines) once,
// from the event loop; never when kontext is destroyed first. Log lines as
// the upload goes; the token never appears in them.
void Tagebuch_Upload(QObject* kontext, Uploadstatus_Fertig fertig, Uploadgrenzen grenzen = {});

// Any answer of the share address: "Internetverbindung OK"; none:
// "FEHLER: Keine Internetverbindung".
void Internetverbindung_Pruefen(QObject* kontext, Uploadstatus_Fertig fertig, Uploadgrenzen grenzen = {});
