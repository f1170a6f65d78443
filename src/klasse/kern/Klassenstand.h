#pragma once
// What the uploaded diaries of a class say, pupil by pupil: the newest
// archive of each pupil and set read back, and the class table's figures.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "diary/kern/Statistik.h"
#include "diary/kern/Tagebuch.h"
#include "klasse/kern/Archivwahl.h"

// One pupil's diary as the archive holds it.
struct Schuelertagebuch {
  Tagebucharchiv Archiv;
  std::vector<Tageszeile> Tage;  // newest day first, as exported
  // Date (YYYY-MM-DD) and run, in export order. Only when read with the
  // runs: the class table needs their sums alone (see Klasse_Lesen).
  std::vector<std::pair<QString, Laufzeile>> Laeufe;
  QString Version;             // "Zendrabel-Version"
  int Gesamtaufgabenzahl = 0;  // "Gesamtaufgabenzahl"
  int Beantwortet = 0;         // rows of the card-box file: tasks with a box change
  QString Erster_Lauf;         // earliest run "YYYY-MM-DD HH:MM:SS"; empty without runs
  int Lauftage = 0;            // dates with at least one run
};

// One row of the class table, as of a given moment.
struct Klassenzeile {
  QString Schueler;  // "Vorname Nachname"
  QString Uploadkennung;
  QString Uebungsset;
  QDateTime Letzter_Upload;             // from the archive's name
  std::optional<QDate> Zuletzt_Geuebt;  // newest day with tasks
  int Tage_7 = 0;                       // days with practice in the last seven days, today included
  qint64 Aufgaben_7 = 0;                // tasks answered in them
  qint64 Falsch_7 = 0;
  std::optional<double> Fehlerquote_7;  // Falsch_7 / Aufgaben_7; none without tasks
  qint64 Uebungszeit_7_Sekunden = 0;
  int Fertig = 0;                 // finished tasks on the newest day
  int Gesamt = 0;                 // tasks of the set
  std::optional<QDate> Prognose;  // finish date by the progress statistics' forecast
  bool Ohne_Uebung_7 = true;      // no practice in the last seven days: the row is marked
};

struct Schuelerstand {
  QString Pfad;  // the archive read
  Schuelertagebuch Tagebuch;
  Klassenzeile Zeile;
  // What the forecast and the chart of finished tasks are computed from
  // (Prognose_Berechnen, Kastenverlauf_Berechnen).
  Lernfortschritt_Zahlen Zahlen;
  std::optional<Prognose> Vorhersage;
};

struct Klassenstand {
  std::vector<Schuelerstand> Schueler;  // in the order of Archivwahl::Neueste
  std::vector<Archivproblem> Probleme;  // names not read and archives skipped, with the reason
};

// An archive read and checked, or why it is skipped.
struct Archiv_Gelesen {
  std::optional<Schuelertagebuch> Tagebuch;
  QString Grund;  // German, for the "Probleme" list
  explicit operator bool() const { return Tagebuch.has_value(); }
};

// Limits checked before anything is unpacked: a diary of years of daily
// practice packs to far less than either.
inline constexpr qint64 Archiv_Hoechstgroesse = 100'000'000;      // bytes of the archive file
inline constexpr qint64 Tagebuchdatei_Hoechstgroesse = 64 << 20;  // unpacked bytes of one member

// Opens one archive (only for reading) and reads its four members by their
// names. A file over the size limit is not opened; a member whose declared
// size is over the limit is not unpacked, and no member gives more bytes
// than it declares.
// Mit_Laeufen: also keep every run (for a pupil's page), not only check them.
enum class Laeufe_Behalten { Ja, Nein };
Archiv_Gelesen Archiv_Lesen(const QString& pfad, const Tagebucharchiv& archiv,
                            Laeufe_Behalten laeufe = Laeufe_Behalten::Ja);

// The four members' bytes in the archive's order (Tage, Details, Parameter,
// Karteikasten), read as diary CSV and checked: the figures of every day add
// up, its runs sum to it, the dates follow one another, the finished tasks
// never shrink and stay within the set.
Archiv_Gelesen Tagebuchdateien_Pruefen(const Tagebucharchiv& archiv, const std::array<QByteArray, 4>& dateien,
                                       Laeufe_Behalten laeufe = Laeufe_Behalten::Ja);

// The progress figures as far as the archive holds them (see the definition
// for what it cannot give exactly).
Lernfortschritt_Zahlen Lernfortschritt_Aus_Tagebuch(const Schuelertagebuch& tagebuch);

// The row's figures, the forecast and what it is computed from, as of jetzt.
Schuelerstand Schuelerstand_Berechnen(Schuelertagebuch tagebuch, const QDateTime& jetzt);

// The names of the regular files in a folder (hidden ones too), in no
// particular order; nullopt when the folder cannot be read. Nothing is opened.
std::optional<QStringList> Archivordner_Auflisten(const QString& ordner);

// Reads the newest archives of a folder of diary archives (in parallel) and
// computes the figures as of jetzt. Nothing is written into the folder. A bad
// archive is skipped and listed; the rest of the class is read. The runs are
// checked but not kept (Tagebuch.Laeufe stays empty): a class holds hundreds
// of thousands of them, and a pupil's page reads its one archive again with
// Archiv_Lesen(Pfad, Tagebuch.Archiv).
Klassenstand Klasse_Lesen(const QString& ordner, const QDateTime& jetzt);
