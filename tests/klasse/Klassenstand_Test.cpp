/*
 * Checks how a folder of exported diary archives becomes the rows of a class table. Diaries are
 * filled in test databases, exported by the diary's own code and laid in a folder; Klasse_Lesen
 * then reads them for a given moment, and the results are held against fixed figures, against the
 * store's own progress counts and against exact problem texts. Two further tests skip the archives
 * and feed hand-made data straight to Tagebuchdateien_Pruefen and Schuelerstand_Berechnen. The
 * exports depend on shared program state: the test clock and the version must be set before
 * Tagebuch_Export runs, and the file name is picked up from programmwerte() after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "diary/Zip_Lesen.h"
#include "diary/kern/Statistik.h"
#include "diary/kern/Tagebuch_Export.h"
#include "diary/kern/Tagebuch_Zip.h"
#include "klasse/kern/Klassenstand.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The text carries no offset, so the result is local time. A text that is not ISO gives an invalid
// QDateTime, not an error.
QDateTime Zeit(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

// The fixed "now" of these tests. The fill functions date their runs relative to this day, so
// moving it changes the seven-day sums, the forecast and the expected file dates.
const QDateTime Heute = Zeit("2024-12-11T14:03:09");

// What the pupil's program exported: the archive's name and bytes, and the
// store's own progress figures at that moment.
struct Export {
  // The bare file name without its folder, as Ablegen needs it.
  QString name;
  QByteArray bytes;
  // Counted from the database, not from the archive, so it can serve as an independent reference
  // for the forecast. Stays at its defaults if the count failed.
  Lernfortschritt_Zahlen zahlen;
};

// A diary filled by fuellen, exported by the diary's own export at zeit in a
// folder of its own.
Export Exportieren(Test_Plattform& p, const QString& kennung, const QDateTime& zeit,
                   const std::function<void(Testdatenbank&)>& fuellen) {
  Test_Ordner ordner;
  // Must come before the export: Klasse_Lesen is expected to give this very moment back as the
  // last upload.
  p.uhr.setzen(zeit);
  Testdatenbank t(QStringLiteral("mathe.db"));
  t.Einstellung(QStringLiteral("Uploadkennung"), kennung);
  fuellen(t);
  const auto db = t.Oeffnen();
  // Set before the export, because the class test reads this version back out of the archive.
  programmwerte().Zendrabel_Version = QStringLiteral("3.7.21");
  // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
  // function that returns an Export. The function therefore runs on after a failure, which is why
  // the counts are guarded again below.
  EXPECT_EQ(Tagebuch_Export(*db), QStringLiteral("Kein Fehler bei Export"));
  Export e;
  e.name = programmwerte().glob_Uploadfilename;
  e.bytes = Datei_Lesen(Tagebuchordner + QLatin1Char('/') + e.name);
  // Taken from the same open database right after the export, so archive and figures describe the
  // same state.
  auto zahlen = db->Lernfortschritt_Zaehlen();
  EXPECT_TRUE(zahlen);
  if (zahlen) e.zahlen = *zahlen;
  return e;
}

// Anna: two sheets of 12 tasks, runs from 25 October to today, five tasks
// finished over that time; a title that needs quotes and the code page.
void Anna_Fuellen(Testdatenbank& t) {
  // The variables are named after the last argument, 7 and 5. The first sheet gets seven tasks
  // below and the second five, which makes the 12 tasks of the set.
  const qint64 sieben = t.Blatt(12, QStringLiteral("Einsetzübung"), std::nullopt, 7);
  const qint64 fuenf = t.Blatt(13, QStringLiteral("Einsetzübung"), std::nullopt, 5);
  // The comma and the quotes force the CSV to quote the field and double the inner quotes; the
  // dash and the umlaut lie outside ASCII. The class test expects the title back unchanged.
  t.con().exec(
      "UPDATE Aufgabenblaetter SET Aufgabenblattname = 'Verben, \"stark\" und schwach – Übung' "
      "WHERE Rowid_AB = " +
      std::to_string(sieben));
  // Seen from 11 December, the last three lie within 30 days and the first two do not. That gives
  // the 3 / 30 = 0.1 tasks a day on which the expected finishing date rests.
  const char* fertig[] = {"2024-10-26 10:00:00", "2024-11-05 10:00:00", "2024-11-20 10:00:00", "2024-12-09 08:00:00",
                          "2024-12-11 10:00:00"};
  // Runs on across the loop and the two calls after it: tasks 1 to 5 are finished (third argument
  // 1), 6 and 7 are not (3).
  int lfdnr = 0;
  for (const char* zeit : fertig) t.Aufgabe(sieben, ++lfdnr, 1, QString::fromLatin1(zeit));
  // Has a time but is not finished, so it must count towards the total of 12 and not towards the
  // five finished.
  t.Aufgabe(sieben, ++lfdnr, 3, QStringLiteral("2024-12-10 09:00:00"));
  t.Aufgabe(sieben, ++lfdnr, 3);
  for (int i = 1; i <= 5; ++i) t.Aufgabe(fuenf, i, 3);
  // The result text reads tasks, right, wrong and minutes:seconds: 4 tasks, 3 right, 1 wrong, 5
  // minutes.
  t.Laufeintrag(sieben, QStringLiteral("2024-10-25 09:00:00"), QStringLiteral("4-3-1-05:00"));
  // Listed before the 09:00 run (learning year 5 before 7): the first run is still 09:00.
  t.Laufeintrag(fuenf, QStringLiteral("2024-10-25 11:00:00"), QStringLiteral("1-1-0-00:30"));
  t.Laufeintrag(fuenf, QStringLiteral("2024-11-05 10:00:00"), QStringLiteral("5-5-0-03:10"));
  // Six days before Heute, the oldest day that still belongs to the seven. Its 7 tasks would be
  // missing from the expected 17 if the window were one day shorter.
  t.Laufeintrag(sieben, QStringLiteral("2024-12-05 16:00:00"), QStringLiteral("7-4-3-12:59"));
  t.Laufeintrag(fuenf, QStringLiteral("2024-12-09 08:00:00"), QStringLiteral("3-3-0-00:45"));
  // Second run of 9 December: 0:45 and 59:30 add up to 60:15, so that day's time passes the hour.
  t.Laufeintrag(sieben, QStringLiteral("2024-12-09 18:00:00"), QStringLiteral("2-1-1-59:30"));
  t.Laufeintrag(sieben, QStringLiteral("2024-12-11 10:00:00"), QStringLiteral("5-4-1-02:03"));
}

// Ben practised only on 20 November and uploaded the day after.
void Ben_Fuellen(Testdatenbank& t) {
  // One finished task out of two and a single run. Read on 11 December, the whole diary lies
  // before the seven days, while the last practice and the progress must still show.
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-11-20 10:00:00"));
  t.Aufgabe(blatt, 2, 3);
  t.Laufeintrag(blatt, QStringLiteral("2024-11-20 10:00:00"), QStringLiteral("2-1-1-01:00"));
}

// Carla has not practised yet.
void Carla_Fuellen(Testdatenbank& t) { t.Aufgabe(t.Blatt(1), 1, 3); }

// Turns a forecast into one line, so that one comparison covers all these values and a failure
// prints them together. No forecast gives "keine"; a missing remaining time or finishing date
// gives "-", which keeps it distinct from 0.
QString Text(const std::optional<Prognose>& p) {
  if (!p) return QStringLiteral("keine");
  return QStringLiteral("%1 Tage %2 Lerntage %3 heute %4 fertig30 %5 rest %6 W %7 resttage %8 am %9")
      .arg(p->Erster_Lerntag)
      .arg(p->Tage)
      .arg(p->Lerntage)
      .arg(p->FertigHeute)
      .arg(p->Fertig30)
      .arg(p->Rest)
      .arg(p->W)
      .arg(p->Resttage ? QString::number(*p->Resttage) : QStringLiteral("-"))
      .arg(p->Fertigdatum ? p->Fertigdatum->toString(Qt::ISODate) : QStringLiteral("-"));
}

// Writes both curves as day=number, first the counted points, then the forecast line.
QString Text(const Kastenverlauf& v) {
  QStringList teile;
  for (const auto& [tag, zahl] : v.Kasten1)
    teile << tag.toString(Qt::ISODate) + QLatin1Char('=') + QString::number(zahl);
  // Keeps the two curves apart: without it, a point that moved from the end of one to the start of
  // the other would compare equal.
  teile << QStringLiteral("|");
  for (const auto& [tag, zahl] : v.Prognoselinie)
    teile << tag.toString(Qt::ISODate) + QLatin1Char('=') + QString::number(zahl);
  return teile.join(QLatin1Char(' '));
}

// The four members of an archive, renamed for another pupil and packed again.
QByteArray Umpacken(const QByteArray& archiv, const QString& kennung,
                    const std::function<void(std::vector<Zipeintrag>&)>& aendern = {}) {
  Test_Ordner ordner;
  // The archive goes through a file because Mitglieder reads by file name.
  Datei_Schreiben(QStringLiteral("alt.zip"), archiv);
  std::vector<Zipeintrag> eintraege;
  for (const Mitglied& m : Mitglieder(QStringLiteral("alt.zip"))) {
    // Keeps the part up to the first underscore and replaces the rest:
    // "Tagebuch-Tage_Anna.Berg_000001_mathe.csv" becomes
    // "Tagebuch-Tage_Dora.Fehl_000002_mathe.csv".
    const qsizetype strich = m.name.indexOf(QLatin1Char('_'));
    eintraege.push_back({m.name.left(strich + 1) + kennung + QStringLiteral("_mathe.csv"), m.inhalt});
  }
  // An empty function leaves the members as they are. The change comes before packing, so the new
  // archive is sound as a ZIP and only its contents are wrong.
  if (aendern) aendern(eintraege);
  EXPECT_TRUE(Zip_Schreiben(QStringLiteral("neu.zip"), eintraege, Heute));
  return Datei_Lesen(QStringLiteral("neu.zip"));
}

// Overwrites four bytes in little-endian order, as ZIP stores its numbers: 0xF0000000 becomes 00
// 00 00 F0. The place and the three bytes after it must lie inside the array.
void Schreiben_Bei(QByteArray& bytes, qsizetype stelle, quint32 wert) {
  for (int i = 0; i < 4; ++i) bytes[stelle + i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
}

// One folder entry as seen from outside. Two lists of these differ as soon as an entry was added,
// removed, resized or given a new modification time.
struct Ordnerstand {
  QString name;
  qint64 groesse;
  QDateTime geaendert;
  bool operator==(const Ordnerstand&) const = default;
};

// Sorted by name, so two listings can be compared entry by entry. Hidden files are included, so a
// leftover dot file would show too.
std::vector<Ordnerstand> Ordner_Ansehen(const QString& ordner) {
  std::vector<Ordnerstand> stand;
  for (const QFileInfo& i :
       QDir(ordner).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
    stand.push_back({i.fileName(), i.size(), i.lastModified()});
  return stand;
}

// Builds three real exports and a class folder anew for each test. The order of the members
// matters: the exports use the clock in p, so p has to be declared before them.
class Klasse_Lesen_Test : public ::testing::Test {
protected:
  Test_Plattform p;
  Test_Ordner ordner;
  Export anna = Exportieren(p, QStringLiteral("Anna.Berg_000001"), Heute, Anna_Fuellen);
  // Exported three weeks before Heute, so Ben's archive is an old upload when the class is read.
  Export ben = Exportieren(p, QStringLiteral("Ben.Cordes_000002"), Zeit("2024-11-21T10:00:00"), Ben_Fuellen);
  Export carla = Exportieren(p, QStringLiteral("Carla.Dorn_000003"), Heute, Carla_Fuellen);
  const QString klasse = ordner.pfad(QStringLiteral("klasse"));
  // Creates the class folder on first use; mkpath also succeeds when the folder is already there.
  void Ablegen(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(klasse);
    Datei_Schreiben(klasse + QLatin1Char('/') + name, bytes);
  }
};

TEST_F(Klasse_Lesen_Test, DieEchtenExporteErgebenIhreZeilen) {
  for (const Export* e : {&anna, &ben, &carla}) Ablegen(e->name, e->bytes);
  // Older uploads are never opened: their bytes would be a problem otherwise.
  Ablegen(QStringLiteral("Tagebuch_Anna.Berg_000001_mathe_2024-12-10_090000.zip"), "kein ZIP");
  // Neither a pupil nor a problem, unlike a ZIP file whose name starts with Tagebuch_ and misses
  // the pattern.
  Ablegen(QStringLiteral("notizen.txt"), "kein Tagebuch");

  const Klassenstand stand = Klasse_Lesen(klasse, Heute);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(stand.Probleme.empty()) << stand.Probleme.front().Archiv.toStdString() << ": "
                                      << stand.Probleme.front().Grund.toStdString();
  ASSERT_EQ(stand.Schueler.size(), 3u);
  const Klassenzeile& a = stand.Schueler[0].Zeile;
  EXPECT_EQ(a.Schueler, QStringLiteral("Anna Berg"));
  EXPECT_EQ(a.Uploadkennung, QStringLiteral("Anna.Berg_000001"));
  EXPECT_EQ(a.Uebungsset, QStringLiteral("mathe"));
  // The moment of the export to the second, not the time at which this test wrote the file.
  EXPECT_EQ(a.Letzter_Upload, Heute);
  EXPECT_EQ(a.Zuletzt_Geuebt, QDate(2024, 12, 11));
  // 5 December, 9 December (two runs) and today.
  EXPECT_EQ(a.Tage_7, 3);
  // The runs of 5, 9 and 11 December: 7 + 3 + 2 + 5 tasks, and below 3 + 0 + 1 + 1 wrong.
  EXPECT_EQ(a.Aufgaben_7, 17);
  EXPECT_EQ(a.Falsch_7, 5);
  EXPECT_DOUBLE_EQ(*a.Fehlerquote_7, 5.0 / 17.0);
  EXPECT_EQ(a.Uebungszeit_7_Sekunden, (12 * 60 + 59) + (60 * 60 + 15) + (2 * 60 + 3));
  EXPECT_EQ(a.Fertig, 5);
  EXPECT_EQ(a.Gesamt, 12);
  EXPECT_FALSE(a.Ohne_Uebung_7);
  // Three of five finished within 30 days (window 30): 7 tasks at 0.1 a day, 70 + 1 days.
  EXPECT_EQ(a.Prognose, QDate(2025, 2, 20));
  const Schuelertagebuch& tb = stand.Schueler[0].Tagebuch;
  EXPECT_EQ(tb.Version, QStringLiteral("3.7.21"));
  EXPECT_EQ(tb.Erster_Lauf, QStringLiteral("2024-10-25 09:00:00"));
  // Days with runs, not runs: seven runs fall on 25 October, 5 November and 5, 9 and 11 December.
  EXPECT_EQ(tb.Lauftage, 5);
  // The table keeps no runs; the pupil's page reads them from the same archive.
  EXPECT_TRUE(tb.Laeufe.empty());
  EXPECT_EQ(stand.Schueler[0].Pfad, klasse + QLatin1Char('/') + anna.name);
  // Opens the archive again by the path and the parsed name that the class reading left in the
  // pupil's entry.
  const Archiv_Gelesen seite = Archiv_Lesen(stand.Schueler[0].Pfad, tb.Archiv);
  ASSERT_TRUE(seite) << seite.Grund.toStdString();
  ASSERT_EQ(seite.Tagebuch->Laeufe.size(), 7u);
  EXPECT_EQ(seite.Tagebuch->Laeufe.front().first, QStringLiteral("2024-12-11"));
  const Laufzeile& lauf = seite.Tagebuch->Laeufe.front().second;
  EXPECT_EQ(lauf.Felder(), (QStringList{"12", "7", QStringLiteral("Verben, \"stark\" und schwach – Übung"), "10:00:00",
                                        "7", "5", "4", "1", "02:03"}));
  // Runs are listed from the newest day to the oldest.
  EXPECT_EQ(seite.Tagebuch->Laeufe.back().first, QStringLiteral("2024-10-25"));
  EXPECT_EQ(seite.Tagebuch->Laeufe.back().second.Uhrzeit, QStringLiteral("09:00:00"));

  const Klassenzeile& b = stand.Schueler[1].Zeile;
  EXPECT_EQ(b.Schueler, QStringLiteral("Ben Cordes"));
  EXPECT_EQ(b.Zuletzt_Geuebt, QDate(2024, 11, 20));
  EXPECT_EQ(b.Tage_7, 0);
  EXPECT_EQ(b.Aufgaben_7, 0);
  // No tasks in the seven days means no error rate at all, not a rate of 0, which would read as
  // faultless practice.
  EXPECT_FALSE(b.Fehlerquote_7);
  EXPECT_TRUE(b.Ohne_Uebung_7);
  EXPECT_EQ(b.Fertig, 1);
  EXPECT_EQ(b.Gesamt, 2);

  const Schuelerstand& c = stand.Schueler[2];
  EXPECT_EQ(c.Zeile.Schueler, QStringLiteral("Carla Dorn"));
  // An archive without any day is still a valid pupil: she appears in the table and is marked, but
  // has no last practice and no forecast.
  EXPECT_TRUE(c.Tagebuch.Tage.empty());
  EXPECT_FALSE(c.Zeile.Zuletzt_Geuebt);
  EXPECT_TRUE(c.Zeile.Ohne_Uebung_7);
  EXPECT_FALSE(c.Vorhersage);
  EXPECT_FALSE(c.Zeile.Prognose);
}

// The forecast and the curve from the archive are those of the pupil's own
// progress statistics, at the export and weeks later.
TEST_F(Klasse_Lesen_Test, PrognoseWieDieLernfortschrittsstatistik) {
  Ablegen(anna.name, anna.bytes);
  Ablegen(ben.name, ben.bytes);
  // The archives stay the same while the clock moves on. After 45 days, on 25 January, none of the
  // finished tasks lies within the last 30 days, so the forecast must also agree when the recent
  // pace has dropped to nothing.
  for (const QDateTime& jetzt : {Heute, Heute.addDays(1), Heute.addDays(20), Heute.addDays(45)}) {
    SCOPED_TRACE(jetzt.toString(Qt::ISODate).toStdString());
    const Klassenstand stand = Klasse_Lesen(klasse, jetzt);
    ASSERT_EQ(stand.Schueler.size(), 2u);
    for (const auto& [s, e] : {std::pair(&stand.Schueler[0], &anna), std::pair(&stand.Schueler[1], &ben)}) {
      // Calculated from the figures counted in the database at export, for the same moment as the
      // class reading.
      const std::optional<Prognose> erwartet = Prognose_Berechnen(e->zahlen, jetzt);
      ASSERT_TRUE(erwartet);
      EXPECT_EQ(Text(s->Vorhersage), Text(erwartet));
      EXPECT_EQ(s->Zeile.Prognose, erwartet->Fertigdatum);
      EXPECT_EQ(Text(Kastenverlauf_Berechnen(s->Zahlen, *s->Vorhersage, jetzt)),
                Text(Kastenverlauf_Berechnen(e->zahlen, *erwartet, jetzt)));
    }
  }
}

TEST_F(Klasse_Lesen_Test, SchlechteArchiveWerdenGelistetDerRestGezeigt) {
  Ablegen(anna.name, anna.bytes);
  Ablegen(ben.name, ben.bytes);
  // The number is a single digit behind five zeros, which gives the six digits the name pattern
  // asks for. kennung has to build the same identifier, as it also stands in the members' names.
  const auto name = [](int n) {
    return QStringLiteral("Tagebuch_Dora.Fehl_00000%1_mathe_2024-12-11_100000.zip").arg(n);
  };
  const auto kennung = [](int n) { return QStringLiteral("Dora.Fehl_00000%1").arg(n); };
  Ablegen(name(1), "Das ist kein ZIP-Archiv.");
  // The members come in the order Tage, Details, Parameter, Karteikasten, so index 2 removes the
  // parameters.
  Ablegen(name(2), Umpacken(anna.bytes, kennung(2), [](auto& e) { e.erase(e.begin() + 2); }));
  Ablegen(name(3), Umpacken(anna.bytes, kennung(3), [](auto& e) { e[0].inhalt = "2024-12-11,\"5,4,1\r\n"; }));
  // One more task on the newest day than its runs have.
  Ablegen(name(4), Umpacken(anna.bytes, kennung(4),
                            [](auto& e) { e[0].inhalt.replace("2024-12-11,5,4,1,", "2024-12-11,6,5,1,"); }));
  // A member that claims almost 4 GB, in its local and central header alike.
  QByteArray bombe = Umpacken(anna.bytes, kennung(5));
  // Byte 22 of a local header and byte 24 of a central header hold the unpacked size. The first
  // signature found belongs to the first member, the days file, which the expected message names.
  Schreiben_Bei(bombe, bombe.indexOf("PK\x03\x04") + 22, 0xF0000000u);
  Schreiben_Bei(bombe, bombe.indexOf("PK\x01\x02") + 24, 0xF0000000u);
  Ablegen(name(5), bombe);
  // The deflated bytes of the first member damaged.
  QByteArray kaputt = Umpacken(anna.bytes, kennung(6));
  const qsizetype lokal = kaputt.indexOf("PK\x03\x04");
  // The data follows the 30 fixed bytes of the local header, the name and the extra field. Only
  // the low byte of each length is read, enough below 256: the name here has 40 characters, so
  // without an extra field the data starts 70 bytes after the signature.
  const qsizetype daten = lokal + 30 + static_cast<uchar>(kaputt[lokal + 26]) + static_cast<uchar>(kaputt[lokal + 28]);
  // XOR with a value other than 0 changes the byte whatever it was.
  kaputt[daten + 3] = static_cast<char>(kaputt[daten + 3] ^ 0x55);
  Ablegen(name(6), kaputt);
  // 2 GB on disk without writing them (a sparse file): never opened.
  {
    // The folder must exist already, which the calls above have seen to. The block closes the file
    // before the folder is listed and read.
    QFile gross(klasse + QLatin1Char('/') + name(7));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    ASSERT_TRUE(gross.resize(2'000'000'000));
  }
  Ablegen(QStringLiteral("Tagebuch_kein_Muster.zip"), "egal");
  // Taken after the last file was placed and before the reading, so any difference at the end
  // comes from Klasse_Lesen.
  const std::vector<Ordnerstand> vorher = Ordner_Ansehen(klasse);

  const Klassenstand stand = Klasse_Lesen(klasse, Heute);
  ASSERT_EQ(stand.Schueler.size(), 2u);
  EXPECT_EQ(stand.Schueler[0].Zeile.Aufgaben_7, 17);
  EXPECT_EQ(stand.Schueler[1].Zeile.Schueler, QStringLiteral("Ben Cordes"));
  const auto datei = [&](int n, const char* art) {
    return QStringLiteral("Tagebuch-%1_%2_mathe.csv").arg(QLatin1String(art), kennung(n));
  };
  // Compared as a whole, so the order by file name counts too, and an extra problem for Anna or
  // Ben would fail the test.
  const std::vector<std::pair<QString, QString>> erwartet{
      {name(1), QStringLiteral("Die Datei ist kein ZIP-Archiv.")},
      {name(2), QStringLiteral("Im Archiv fehlt die Datei ") + datei(2, "Parameter") + QLatin1Char('.')},
      {name(3), datei(3, "Tage") + QStringLiteral(": Zeile 1: Ein Anführungszeichen wird nicht geschlossen.")},
      {name(4), datei(4, "Details") + QStringLiteral(": Die Läufe vom 2024-12-11 ergeben nicht die Zahlen des Tages.")},
      {name(5), QStringLiteral("Die Datei ") + datei(5, "Tage") +
                    QStringLiteral(" wäre entpackt größer als 64 MB und wird nicht entpackt.")},
      {name(6), QStringLiteral("Die Datei ") + datei(6, "Tage") + QStringLiteral(" im Archiv ist beschädigt.")},
      {name(7), QStringLiteral("Das Archiv ist größer als 100 MB und wird nicht geöffnet.")},
      {QStringLiteral("Tagebuch_kein_Muster.zip"),
       QStringLiteral(
           "Der Name folgt nicht dem Muster Tagebuch_Vorname.Nachname_NNNNNN_Übungsset_JJJJ-MM-TT_HHMMSS.zip.")},
  };
  std::vector<std::pair<QString, QString>> probleme;
  for (const Archivproblem& pr : stand.Probleme) probleme.emplace_back(pr.Archiv, pr.Grund);
  EXPECT_EQ(probleme, erwartet);
  // Nothing was written into the folder.
  EXPECT_EQ(Ordner_Ansehen(klasse), vorher);
}

// A missing folder is reported as a single problem with no pupils.
TEST(Klasse_Lesen, OhneOrdnerEinProblem) {
  Test_Ordner ordner;
  const Klassenstand stand = Klasse_Lesen(ordner.pfad(QStringLiteral("fehlt")), Heute);
  EXPECT_TRUE(stand.Schueler.empty());
  ASSERT_EQ(stand.Probleme.size(), 1u);
  EXPECT_EQ(stand.Probleme[0].Grund, QStringLiteral("Der Ordner kann nicht gelesen werden."));
}

// --- The checks on the four files -------------------------------------------

const Tagebucharchiv Testarchiv{QStringLiteral("Tagebuch_A.B_000001_x_2024-12-11_140000.zip"),
                                QStringLiteral("A.B_000001"), QStringLiteral("A B"), QStringLiteral("x"),
                                Zeit("2024-12-11T14:00:00")};

TEST(Tagebuchdateien_Pruefen, NurZahlenDieAufgehenKommenDurch) {
  // Order: days, runs, parameters, card rows. The files agree with each other: the two runs of 11
  // December give 2 + 3 tasks, 2 + 2 right, 0 + 1 wrong and 01:03 + 01:00 = 2:03, as the day says.
  // Its 2 finished tasks exceed neither the 12 of the set nor the 3 card rows.
  const std::array<QByteArray, 4> gut{
      "2024-12-11,5,4,1, 2:03,2\r\n2024-12-10,0,0,0, 0:00,1\r\n",
      "2024-12-11,12,7,\"Verben, stark\",10:00:00,7,2,2,0,01:03\r\n2024-12-11,3,5,Titel,11:00:00,4,3,2,1,01:00\r\n",
      "Zendrabel-Version,3.7.21\r\nGesamtaufgabenzahl,12\r\n", "1,1\r\n2,2\r\n3,3\r\n"};
  struct Fall {
    const char* name;
    // Index of the one file that inhalt replaces; the other three stay as in gut.
    std::size_t datei;
    QByteArray inhalt;
    const char* grund;  // "": accepted
  };
  // Some rows are built so that only the named rule can catch them: 1:63 is as many seconds as
  // 2:03, and 6 right with -1 wrong still adds up to 5. The reason names the first fault with its
  // file and, where one line is to blame, that line.
  const Fall faelle[] = {
      {"gueltig", 0, gut[0], ""},
      {"Lauf mit unlesbarem Ergebnis zaehlt nicht", 1, gut[1] + "2024-12-11,3,5,Titel,12:00:00,4,,,,\r\n", ""},
      {"Richtig und Falsch", 0, "2024-12-11,5,4,2, 2:03,2\r\n2024-12-10,0,0,0, 0:00,1\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Richtig und Falsch ergeben nicht die Aufgabenzahl."},
      {"Laeufe ergeben den Tag nicht", 1, "2024-12-11,12,7,T,10:00:00,7,4,3,1,02:03\r\n",
       "Tagebuch-Details_A.B_000001_x.csv: Die Läufe vom 2024-12-11 ergeben nicht die Zahlen des Tages."},
      {"Dauer ergibt die Zeit nicht", 1, "2024-12-11,12,7,T,10:00:00,7,5,4,1,02:04\r\n",
       "Tagebuch-Details_A.B_000001_x.csv: Die Läufe vom 2024-12-11 ergeben nicht die Zahlen des Tages."},
      {"Luecke zwischen Tagen", 0, "2024-12-11,5,4,1, 2:03,2\r\n2024-12-09,0,0,0, 0:00,1\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 2: Der Tag folgt nicht auf den vorigen (neuester zuerst)."},
      {"kein Datum", 0, "2024-12-11,5,4,1, 2:03,2\r\n2024-02-30,0,0,0, 0:00,1\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 2: Kein gültiges Datum: 2024-02-30"},
      {"Zeit ohne Leerzeichen", 0, "2024-12-11,5,4,1,2:03,2\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Die Übungszeit ist nicht lesbar: 2:03"},
      {"Datum mit Buchstabe", 0, "2024-12-11,5,4,1, 2:03,2\r\n2o24-12-10,0,0,0, 0:00,1\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 2: Kein gültiges Datum: 2o24-12-10"},
      {"Minuten mit Null vorn", 0, "2024-12-11,5,4,1,02:03,2\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Die Übungszeit ist nicht lesbar: 02:03"},
      {"Sekunden ueber 59", 0, "2024-12-11,5,4,1, 1:63,2\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Die Übungszeit ist nicht lesbar:  1:63"},
      {"negative Zahl", 0, "2024-12-11,5,6,-1, 2:03,2\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Eine Zahl ist nicht lesbar."},
      {"fuenf Felder", 0, "2024-12-11,5,4,1, 2:03\r\n", "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: 5 statt 6 Felder."},
      {"Fertig nimmt ab", 0, "2024-12-11,5,4,1, 2:03,1\r\n2024-12-10,0,0,0, 0:00,2\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 2: Fertige Aufgaben nehmen zum neueren Tag hin ab."},
      {"mehr fertig als das Set hat", 2, "Zendrabel-Version,3.7.21\r\nGesamtaufgabenzahl,1\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Mehr fertige Aufgaben als das Übungsset hat."},
      {"mehr fertig als beantwortet", 3, "1,1\r\n",
       "Tagebuch-Tage_A.B_000001_x.csv, Zeile 1: Mehr fertige Aufgaben als beantwortete Karteikastenzeilen."},
      {"Lauf ohne Tag", 1, "2024-12-01,12,7,T,10:00:00,7,5,4,1,02:03\r\n",
       "Tagebuch-Details_A.B_000001_x.csv, Zeile 1: Der Lauf gehört zu keinem Tag: 2024-12-01"},
      {"Lauf vor seinem Tag", 1,
       "2024-12-10,12,7,T,10:00:00,7,0,0,0,00:00\r\n2024-12-11,12,7,T,10:00:00,7,5,4,1,02:03\r\n",
       "Tagebuch-Details_A.B_000001_x.csv, Zeile 2: Der Lauf steht nicht bei seinem Tag."},
      {"Laufergebnis unlesbar", 1, "2024-12-11,12,7,T,10:00:00,7,5,4,x,02:03\r\n",
       "Tagebuch-Details_A.B_000001_x.csv, Zeile 1: Das Laufergebnis ist nicht lesbar."},
      {"Parameter ohne Gesamtaufgabenzahl", 2, "Zendrabel-Version,3.7.21\r\n",
       "Tagebuch-Parameter_A.B_000001_x.csv: 1 statt 2 Zeilen."},
      {"Gesamtaufgabenzahl keine Zahl", 2, "Zendrabel-Version,3.7.21\r\nGesamtaufgabenzahl,viele\r\n",
       "Tagebuch-Parameter_A.B_000001_x.csv, Zeile 2: Die Gesamtaufgabenzahl ist keine Zahl."},
      {"Rowid_KK keine Zahl", 3, "1,1\r\n2,zwei\r\n3,3\r\n",
       "Tagebuch-Karteikasten_A.B_000001_x.csv, Zeile 2: Rowid_KK ist keine Zahl."},
      {"CSV kaputt", 1, "2024-12-11,12\n",
       "Tagebuch-Details_A.B_000001_x.csv: Zeile 1: Ein Zeilenumbruch ist nicht CR LF."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A fresh copy for each case, so no change carries over to the next.
    std::array<QByteArray, 4> dateien = gut;
    dateien[f.datei] = f.inhalt;
    const Archiv_Gelesen gelesen = Tagebuchdateien_Pruefen(Testarchiv, dateien);
    EXPECT_EQ(gelesen.Grund, QString::fromUtf8(f.grund));
    // A diary is present exactly when the reason is empty; a rejected archive hands out no partial
    // data.
    EXPECT_EQ(gelesen.Tagebuch.has_value(), *f.grund == '\0');
  }
}

// --- The seven days and the mark ----------------------------------------------

TEST(Schuelerstand_Berechnen, SiebenTageBisHeuteUndDieMarkierung) {
  Schuelertagebuch tb;
  tb.Archiv = Testarchiv;
  tb.Gesamtaufgabenzahl = 40;
  // date, tasks, wrong, time
  const std::tuple<const char*, int, int, const char*> tage[] = {
      {"2024-12-11", 5, 1, " 5:07"},  {"2024-12-10", 0, 0, " 0:00"}, {"2024-12-09", 3, 0, " 1:00"},
      {"2024-12-08", 0, 0, " 0:00"},  {"2024-12-07", 0, 0, " 0:00"}, {"2024-12-06", 0, 0, " 0:00"},
      {"2024-12-05", 4, 2, "125:07"}, {"2024-12-04", 10, 5, " 0:30"}};
  // Right answers are derived as tasks minus wrong, so the rows add up. The days run from newest
  // to oldest without a gap, as the file check demands.
  for (const auto& [datum, aufgaben, falsch, zeit] : tage)
    tb.Tage.push_back({QString::fromLatin1(datum), aufgaben, aufgaben - falsch, falsch, QString::fromLatin1(zeit), 0});

  struct Fall {
    const char* jetzt;
    int tage;
    qint64 aufgaben, falsch, sekunden;
  };
  // In the first case 11, 9 and 5 December count: 5 + 3 + 4 tasks, 1 + 0 + 2 wrong, and 5:07, 1:00
  // and 125:07 as 307, 60 and 7507 seconds. With the clock on 10 December the window moves to 4 to
  // 10 December: 3 + 4 + 10 = 17 tasks. The time of day makes no difference.
  const Fall faelle[] = {
      {"2024-12-11T14:00:00", 3, 12, 3, 307 + 60 + 7507},  // today and six days back: 5 December is in
      {"2024-12-11T00:00:00", 3, 12, 3, 307 + 60 + 7507},
      {"2024-12-10T23:59:59", 3, 17, 7, 60 + 7507 + 30},  // a clock behind the upload: today's row is later
      {"2024-12-17T23:59:59", 1, 5, 1, 307},
      {"2024-12-18T00:00:00", 0, 0, 0, 0},  // a week without practice: marked
      {"2024-12-01T12:00:00", 0, 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.jetzt);
    const Klassenzeile z = Schuelerstand_Berechnen(tb, Zeit(f.jetzt)).Zeile;
    EXPECT_EQ(z.Tage_7, f.tage);
    EXPECT_EQ(z.Aufgaben_7, f.aufgaben);
    EXPECT_EQ(z.Falsch_7, f.falsch);
    EXPECT_EQ(z.Uebungszeit_7_Sekunden, f.sekunden);
    // The mark depends on days with practice inside the window alone, so rows dated after the
    // clock do not prevent it.
    EXPECT_EQ(z.Ohne_Uebung_7, f.tage == 0);
    // Without tasks there is nothing to divide by, so the rate must be absent. Where one is due,
    // value_or(-1) makes a missing rate fail the comparison, as no real rate is negative.
    if (f.aufgaben > 0)
      EXPECT_DOUBLE_EQ(z.Fehlerquote_7.value_or(-1), static_cast<double>(f.falsch) / static_cast<double>(f.aufgaben));
    else
      EXPECT_FALSE(z.Fehlerquote_7);
    // The last practice does not depend on the clock.
    EXPECT_EQ(z.Zuletzt_Geuebt, QDate(2024, 12, 11));
  }
}

}  // namespace
