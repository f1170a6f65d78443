#pragma once
#include <QList>
#include <QMap>
#include <QString>

// Values of the installation that belong to no exercise set. Read from a
// read-only INI file that ships with the program; every key has a safe default.
struct Installationseinstellungen {
  QString Hilfeseite = QStringLiteral("https://www.zendrabel.de/");  // base address of the help pages
  QString Upload_Server;                                             // WebDAV share address
  QMap<QString, QString> Schulcodes;                                 // school code (lower case) -> share token (secret)
  QString Upload_Standardtoken;                                      // share token without a known code (secret)
  QString Einwilligung_Domain;                                       // named in the upload consent question
  QString Infotext = QStringLiteral(                                 // information screen
      "Zendrabel – Übungsprogramm für Grammatik und Vokabeln.\n\nAutor: das Zendrabel-Team. "
      "© Zendrabel-Team, alle Rechte vorbehalten.");
  QString Uebersetzung_Dienst;      // translation service address
  QString Uebersetzung_Schluessel;  // its API key (secret)
  QString Update_Schluessel;        // public key of program updates
  QString CA_Datei;                 // extra CA certificates (PEM)
  // Task keys whose card-box row the exercise-set update deletes from the
  // new set (a correction of the published set).
  QList<qint64> Update_Karteikasten_Loeschen{15104};

  // The download area is the help site followed by "download/".
  QString Downloadbereich() const { return Hilfeseite + QStringLiteral("download/"); }

  // Reads the file; a missing or unreadable file leaves the defaults.
  static Installationseinstellungen Laden(const QString& datei);
};
