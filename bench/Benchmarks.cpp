// Times the store operations a pupil waits for on a synthetic exercise set,
// each beside a reference that computes the same figures with plain SQL
// through the C API in the same run. Prints one line per operation:
//
//   ratio <name> <median of the operation / median of the reference>
//
//   zendrabel_bench [benchmark flags] SET.db
//
// The exercise-set update is measured in Update_Benchmark.cpp.
//
// The set is copied first; the store opens the copies (it adds its indexes
// and the saving benchmark rewrites a sheet), the cached set stays as it is.
#include <benchmark/benchmark.h>

#include <zip.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Median_Reporter.h"
#include "Sqlite_Anweisung.h"
#include "Update_Benchmark.h"
#include "diary/kern/Tagebuch.h"
#include "diary/kern/Tagebuch_Export.h"
#include "platform/Dialoge.h"
#include "platform/Module.h"
#include "platform/Plattform.h"
#include "platform/Protokoll.h"
#include "platform/Uhr.h"
#include "practice/kern/Programmwerte.h"
#include "store/Aufgabenblatt_erstellt.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"

namespace fs = std::filesystem;

namespace {

// --- Seams: nobody sits in front of the benchmark --------------------------

class Ja_Dialoge : public Dialoge {
public:
  void nachricht(Dialogart, const QString&, const QString&) override { ++nachrichten; }
  // Answers yes to whatever is asked, so an operation that wants a confirmation carries on without
  // a person.
  bool frage(const QString&, const QString&) override { return true; }
  // Hands the suggested text back unchanged, as if the pupil had confirmed the dialog without
  // typing.
  std::optional<QString> text_eingabe(const QString&, const QString&, const QString& vorgabe) override {
    return vorgabe;
  }
  // Returns the default as given and does not check it against the two limits, which are ignored
  // here.
  std::optional<int> ganzzahl_eingabe(const QString&, const QString&, int vorgabe, int, int) override {
    return vorgabe;
  }
  // Nothing here chooses files or asks for a password.
  std::optional<QString> ordner_waehlen(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> speicherdatei_waehlen(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> passwort_eingabe(const QString&, const QString&) override { return std::nullopt; }
  int nachrichten = 0;
};

// "Today" is the last day of the set's history, however old the cached set is.
class Feste_Uhr : public Uhr {
public:
  explicit Feste_Uhr(QDateTime zeit) : zeit_(std::move(zeit)) {}
  // Gives the same instant on each call, so a run that crosses midnight still selects the rows of
  // the same day from first to last repetition.
  QDateTime jetzt() const override { return zeit_; }

private:
  QDateTime zeit_;
};

// --- What the benchmarks work on -------------------------------------------

constexpr std::string_view Arten_Liste =
    "'Einsetzübung', 'Zuordnungsübung', 'Multiple Choice', 'Klickübung', 'Vokabel-Ansehübung', "
    "'Vokabel-Hörübung', 'Vokabel-Zuordnungsübung', 'Vokabel-Artikelübung', 'Vokabel-Silbenübung', "
    "'Vokabel-Einsetzübung'";

// Owns the files' paths, the open stores and the reference connections for one run. It is a local
// of main, declared after the clock, the dialogs and the settings tables, so it is destroyed
// before them and its stores can still use them while closing.
struct Umgebung {
  // lesen is opened by the store and by the reference alike, since both just query it. The saving
  // pair writes, so each side has a file of its own and neither waits for the other's lock.
  fs::path lesen, speichern, speichern_referenz;
  std::unique_ptr<Datenbank> db_lesen, db_speichern;
  std::unique_ptr<Sqlite_Verbindung> ref_lesen, ref_speichern;
  std::string heute;            // YYYY-MM-DD
  std::string jetzt;            // the store's "now"
  // A row id, whereas nummer_speichern below is a sheet number. The two are different columns of
  // Aufgabenblaetter and must not be swapped.
  qint64 blatt_mitte = 0;       // Rowid_AB of a sheet in the middle
  qint64 nummer_speichern = 0;  // sheet number that the saving overwrites
  // Taken from the store's own settings in main, so that the reference filters its candidates with
  // the same limits as the store.
  int fehlversuche = 0, wartetage = 0;
  // Both saving benchmarks copy this sheet in each iteration, so the copying costs both sides the
  // same and the template itself stays unchanged.
  Aufgabenblatt_erstellt vorlage;
  // The diary export: its files' names and bytes, as the export writes them.
  std::vector<std::pair<std::string, QByteArray>> tagebuchdateien;
  fs::path referenzarchiv;
};

// The benchmark functions are registered as plain function pointers that receive just the State,
// so they reach their data through this pointer. It refers to a local of main and is usable while
// the benchmarks run there.
Umgebung* u = nullptr;

// --- References ----------------------------------------------------------------

struct Katalogzeile {
  std::int64_t rowid_ab = 0, nummer = 0, klasse = 0;
  std::string bereich, art, name, datum;
  std::int64_t aufgaben = 0, fertig = 0, ueben = 0;
  // Index i holds the number of tasks in box i + 1, so kaesten[0] stands for box 1 and kaesten[4]
  // for box 5.
  std::int64_t kaesten[5] = {};
  // Empty when the sheet has no position in Lernpfad, which keeps that case apart from a position
  // of 0.
  std::optional<std::int64_t> lernpfad;
};

// Computes the catalogue with a single grouped statement. The left joins keep a sheet that has no
// tasks or no grammar area, and count(a.Rowid_A) gives 0 there because it skips NULL. The learning
// path position comes from a subquery and not from a join, since several Lernpfad rows for one
// sheet would otherwise multiply its task counts.
std::vector<Katalogzeile> Katalog_Referenz(sqlite3* db) {
  // Static, so the text is put together on the first call and the later timed iterations do not
  // pay for it.
  static const std::string sql = std::string(R"(
    SELECT b.Rowid_AB, b.Aufgabenblattnummer, g.Grammatikbereich, b.Klasse, b.Aufgabenblattart,
           b.Aufgabenblattname, count(a.Rowid_A), sum(k.KK = 1),
           sum(k.KK <> 1 AND k.Zeitpunkt IS NOT NULL AND k.Zeitpunkt <> ''), max(k.Zeitpunkt),
           sum(k.KK = 2), sum(k.KK = 3), sum(k.KK = 4), sum(k.KK = 5),
           (SELECT l.Lernpfadposition FROM Lernpfad l WHERE l.Rowid_AB = b.Rowid_AB ORDER BY l.rowid LIMIT 1)
    FROM Aufgabenblaetter b
    LEFT JOIN Grammatikbereiche g ON g.Rowid_GB = b.Rowid_GB
    LEFT JOIN Aufgaben a ON a.Rowid_AB = b.Rowid_AB
    LEFT JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A
    WHERE b.Aufgabenblattart IN ()") +
                                 std::string(Arten_Liste) + R"()
    GROUP BY b.Rowid_AB ORDER BY b.Rowid_AB)";
  std::vector<Katalogzeile> zeilen;
  Sqlite_Anweisung s(db, sql);
  while (s.schritt()) {
    Katalogzeile z;
    z.rowid_ab = s.ganzzahl(0);
    z.nummer = s.ganzzahl(1);
    z.bereich = s.text(2);
    z.klasse = s.ganzzahl(3);
    z.art = s.text(4);
    z.name = s.text(5);
    z.aufgaben = s.ganzzahl(6);
    z.fertig = s.ganzzahl(7);
    z.ueben = s.ganzzahl(8);
    z.datum = s.text(9);
    // Being in box 1 is what counts as finished, so the first box reuses column 7 instead of a sum
    // of its own.
    z.kaesten[0] = z.fertig;
    // The sums for boxes 2 to 5 are columns 10 to 13: i = 1 reads column 10 and i = 4 reads column
    // 13. A column added to the SELECT before them shifts these numbers.
    for (int i = 1; i < 5; ++i) z.kaesten[i] = s.ganzzahl(9 + i);
    // The subquery yields NULL for a sheet outside the learning path; the type test leaves the
    // optional empty then.
    if (s.typ(14) == SQLITE_INTEGER) z.lernpfad = s.ganzzahl(14);
    zeilen.push_back(std::move(z));
  }
  return zeilen;
}

// Gives the first column of the first row, or an empty string when the statement finds no row.
std::string Einzelwert_Referenz(sqlite3* db, const char* sql) {
  Sqlite_Anweisung s(db, sql);
  return s.schritt() ? s.text(0) : std::string();
}

struct Tagessumme {
  // While results are being added, sekunden may grow beyond 59. The callers carry it into minuten
  // once at the end and then fill zeit.
  int n = 0, r = 0, f = 0, minuten = 0, sekunden = 0;
  std::string zeit;
};

// Accepts the text only if the whole of it is a number in the range of int. "12a" fails because
// from_chars stops before the a, and an empty text or an overflow fails through the error code.
bool Zahl_Lesen(std::string_view t, int& z) {
  const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), z);
  return fehler == std::errc() && ende == t.data() + t.size();
}

// Adds one result N-R-F-MM:SS to s; false for a text of another form.
bool Inhalt_Addieren(std::string_view t, Tagessumme& s) {
  // The duration's last two parts are minutes and seconds.
  const auto s1 = t.find('-'), s2 = t.find('-', s1 + 1), s3 = t.find('-', s2 + 1);
  // Searched from the end, so a duration with a part before the minutes still yields the colon in
  // front of the seconds.
  const auto d2 = t.rfind(':');
  // Exactly three hyphens are required, with the last colon after the third. If a hyphen is
  // missing, npos + 1 wraps to 0 and the next search starts again at the front; such positions do
  // no harm because this test rejects the text before they are used for cutting.
  if (s1 == std::string_view::npos || s2 == std::string_view::npos || s3 == std::string_view::npos ||
      t.find('-', s3 + 1) != std::string_view::npos || d2 == std::string_view::npos || d2 < s3)
    return false;
  // Finds where the minutes begin. In "12-10-2-05:30" there is no earlier colon, so they start
  // right after the third hyphen. In "12-10-2-1:05:30" the third hyphen is at 7 and the colons are
  // at 9 and 12, so the minutes start at 10 and read 05; the 1 before them is not added.
  const auto d1 = t.rfind(':', d2 - 1);
  const auto m_anfang = (d1 == std::string_view::npos || d1 < s3) ? s3 + 1 : d1 + 1;
  int n, r, f, m, sek;
  // The five numbers go into locals first. The sums below are touched after the last one has been
  // read, so a rejected text leaves s exactly as it was.
  if (!Zahl_Lesen(t.substr(0, s1), n) || !Zahl_Lesen(t.substr(s1 + 1, s2 - s1 - 1), r) ||
      !Zahl_Lesen(t.substr(s2 + 1, s3 - s2 - 1), f) || !Zahl_Lesen(t.substr(m_anfang, d2 - m_anfang), m) ||
      !Zahl_Lesen(t.substr(d2 + 1), sek))
    return false;
  s.n += n;
  s.r += r;
  s.f += f;
  s.minuten += m;
  s.sekunden += sek;
  return true;
}

// Pads the minutes with a blank to two places and does not turn them into hours: 5 and 7 give "
// 5:07", 125 and 7 give "125:07". Vergleichen compares this text with the store's, so the padding
// matters.
std::string Minuten_Text(int minuten, int sekunden) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%2d:%02d", minuten, sekunden);
  return puffer;
}

// The rows of one statement, summed here: summing in SQL needs a statement
// whose preparation alone costs more than the whole store operation.
Tagessumme Heute_Referenz(sqlite3* db, const std::string& heute) {
  // Every time of today lies in [heute, heute with its last character raised).
  std::string morgen = heute;
  // Raising the character gives an exclusive upper bound without date arithmetic. A day ending in
  // 10 becomes 11; one ending in 09 becomes "0:", because the colon follows 9 in ASCII, and that
  // still sorts above the times of the 09 and below those of the 10.
  if (!morgen.empty()) ++morgen.back();
  // Compares the bare column with two bounds instead of cutting the day out with substr, so SQLite
  // can use an index on Zeitpunkt if there is one.
  Sqlite_Anweisung a(db, "SELECT Inhalt FROM Log WHERE Zeitpunkt >= ?1 AND Zeitpunkt < ?2");
  a.binden(1, heute).binden(2, morgen);
  Tagessumme s;
  while (a.schritt()) Inhalt_Addieren(a.text(0), s);
  // Carries whole minutes out of the seconds. With 3 minutes and 125 seconds the sum becomes 5
  // minutes and 5 seconds, and the text " 5:05". The division has to come before the remainder
  // overwrites sekunden.
  s.minuten += s.sekunden / 60;
  s.sekunden %= 60;
  s.zeit = Minuten_Text(s.minuten, s.sekunden);
  return s;
}

// The diary: every day from today back to the first logged day with its
// sums and finished tasks, and every day's runs by learning year.
struct Tagebuchlauf {
  // Tagebuch_Referenz fills this struct by position, in the order number, name, time, content,
  // year, task count. Swapping two of the strings here would still compile and would mix up the
  // columns.
  std::string nummer, name, uhrzeit, inhalt;
  std::int64_t klasse = 0, aufgaben = 0;
};
struct Tagebuchtag {
  std::string datum;
  Tagessumme summe;
  // A running total: the tasks finished up to and including this day, not those finished on it.
  std::int64_t fertig = 0;
  std::vector<Tagebuchlauf> laeufe;
};

// Collects sums and runs per day in a map, then walks the calendar from today back to the first
// logged day. A day without a log entry therefore still gets its row, with zero sums and the time
// " 0:00". Log entries outside that span stay in the map and do not reach the result.
std::vector<Tagebuchtag> Tagebuch_Referenz(sqlite3* db, const std::string& heute) {
  std::map<std::string, Tagebuchtag> nach_datum;
  // The day sums: one GROUP BY by day, the results added up here.
  {
    // Each day arrives as one row with its results joined by blanks, which the loop below cuts
    // apart again. This relies on a single result containing no blank.
    Sqlite_Anweisung a(db, "SELECT substr(Zeitpunkt, 1, 10) AS Tag, group_concat(Inhalt, ' ') FROM Log GROUP BY Tag");
    while (a.schritt()) {
      Tagessumme& s = nach_datum[a.text(0)].summe;
      // rest is just a view into this string, so the text needs an owner that lives until the loop
      // is done.
      const std::string alle = a.text(1);
      std::string_view rest(alle);
      while (!rest.empty()) {
        // For the last result find returns npos. substr then takes everything that is left, and
        // the loop ends before remove_prefix could be called with a wrapped length.
        const auto ende = rest.find(' ');
        Inhalt_Addieren(rest.substr(0, ende), s);
        if (ende == std::string_view::npos) break;
        rest.remove_prefix(ende + 1);
      }
    }
  }
  // Every run with its sheet in one pass.
  {
    // The left join keeps a run whose sheet is gone from Aufgabenblaetter. substr from 12 skips
    // the ten characters of the date and the separator. Ordering by Rowid_Log gives the runs of a
    // day in logging order, which the stable sort further down depends on.
    Sqlite_Anweisung a(db, R"(
      SELECT substr(l.Zeitpunkt, 1, 10), substr(l.Zeitpunkt, 12), l.Inhalt, b.Aufgabenblattnummer, b.Klasse,
             b.Aufgabenblattname, (SELECT count(*) FROM Aufgaben a WHERE a.Rowid_AB = l.Rowid_AB)
      FROM Log l LEFT JOIN Aufgabenblaetter b ON b.Rowid_AB = l.Rowid_AB ORDER BY l.Rowid_Log)");
    while (a.schritt())
      nach_datum[a.text(0)].laeufe.push_back(
          {a.text(3), a.text(5), a.text(1), a.text(2), a.ganzzahl(4), a.ganzzahl(6)});
  }
  // Finished tasks per day in ascending order of the day. The running total below reads this list
  // once from front to back and needs that order.
  std::vector<std::pair<std::string, std::int64_t>> fertig;
  {
    Sqlite_Anweisung a(db,
                       "SELECT substr(Zeitpunkt, 1, 10) AS Tag, count(*) FROM Karteikasten "
                       "WHERE KK = 1 AND ifnull(Zeitpunkt, '') <> '' GROUP BY Tag ORDER BY Tag");
    while (a.schritt()) fertig.emplace_back(a.text(0), a.ganzzahl(1));
  }
  // The first day is that of the log row with the smallest Rowid_Log, not the smallest time in the
  // table.
  const std::string erster =
      Einzelwert_Referenz(db, "SELECT substr(Zeitpunkt, 1, 10) FROM Log ORDER BY Rowid_Log LIMIT 1");
  std::vector<Tagebuchtag> tage;
  const QDate bis = QDate::fromString(QString::fromStdString(erster), QStringLiteral("yyyy-MM-dd"));
  std::size_t f = 0;
  std::int64_t summe_fertig = 0;
  std::vector<std::string> daten;
  // Lists the days newest first with both ends included, so a first entry two days ago gives three
  // days.
  for (QDate tag = QDate::fromString(QString::fromStdString(heute), QStringLiteral("yyyy-MM-dd")); tag >= bis;
       tag = tag.addDays(-1))
    daten.push_back(tag.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
  std::vector<std::int64_t> fertig_bis(daten.size());
  // Runs from the oldest day, at the back, to the newest. The test i-- > 0 lets the unsigned index
  // reach 0 without wrapping round.
  for (std::size_t i = daten.size(); i-- > 0;) {
    // f moves forward only, so no entry is added twice. With 2 tasks finished on day 1 and 1 on
    // day 3, the days 3, 2, 1 get the totals 3, 2, 2. Tasks finished before the first logged day
    // are included from the oldest day on, since the test is "up to this day". Text comparison is
    // enough because the form is year, month, day.
    for (; f < fertig.size() && fertig[f].first <= daten[i]; ++f) summe_fertig += fertig[f].second;
    fertig_bis[i] = summe_fertig;
  }
  for (std::size_t i = 0; i < daten.size(); ++i) {
    Tagebuchtag tag;
    // The entry can be moved out of the map because each day occurs once in daten. The map entries
    // carry no date of their own, hence the assignment that follows.
    if (auto it = nach_datum.find(daten[i]); it != nach_datum.end()) tag = std::move(it->second);
    tag.datum = daten[i];
    tag.summe.minuten += tag.summe.sekunden / 60;
    tag.summe.sekunden %= 60;
    tag.summe.zeit = Minuten_Text(tag.summe.minuten, tag.summe.sekunden);
    tag.fertig = fertig_bis[i];
    // Groups the runs by learning year and keeps the logging order within a year. An unstable sort
    // could swap runs of the same year, and Vergleichen checks them position by position.
    std::stable_sort(tag.laeufe.begin(), tag.laeufe.end(),
                     [](const Tagebuchlauf& a, const Tagebuchlauf& b) { return a.klasse < b.klasse; });
    tage.push_back(std::move(tag));
  }
  return tage;
}

struct Nachlernstand {
  // kasten1 and ungeuebt can overlap: an entry in box 1 without a time is counted in both.
  std::int64_t aufgaben = 0, kasten1 = 0, in_uebung = 0, ungeuebt = 0;
  struct Kandidat {
    // Filled by position from the candidate query, so the order of these members has to follow its
    // columns.
    std::int64_t rowid_a, fehlversuche;
    std::string letzter_fehler, zeitpunkt;
  };
  std::vector<Kandidat> kandidaten;
};

Nachlernstand Nachlernen_Referenz(sqlite3* db, const std::string& jetzt, int fehlversuche, int wartetage) {
  Nachlernstand st;
  {
    // Without GROUP BY the statement returns one row even if Karteikasten is empty. The task count
    // comes from Aufgaben itself, so a task that has no box entry is counted there but in none of
    // the three sums.
    Sqlite_Anweisung z(db, R"(
      SELECT (SELECT count(*) FROM Aufgaben), sum(KK = 1),
             sum(KK <> 1 AND Zeitpunkt IS NOT NULL AND Zeitpunkt <> ''),
             sum(Zeitpunkt IS NULL OR Zeitpunkt = '')
      FROM Karteikasten)");
    if (z.schritt()) {
      st.aufgaben = z.ganzzahl(0);
      st.kasten1 = z.ganzzahl(1);
      st.in_uebung = z.ganzzahl(2);
      st.ungeuebt = z.ganzzahl(3);
    }
  }
  // The store measures the age against its clock; so does the reference.
  Sqlite_Anweisung k(db, R"(
    SELECT l.Rowid_A, count(*) AS n, max(l.Zeitpunkt) AS letzter, k.Zeitpunkt
    FROM LogAufgaben l JOIN Karteikasten k ON k.Rowid_A = l.Rowid_A
    WHERE l.Inhalt = 'False' AND k.KK = 1
    GROUP BY l.Rowid_A
    HAVING n > ?1 AND julianday(?2) - julianday(k.Zeitpunkt) > ?3
    ORDER BY n DESC, letzter ASC)");
  // Both limits are exclusive. With 3 failures as the limit a task needs at least 4, and with 7
  // days it must be older than 7.0 days; julianday also counts the fraction, so 7 days and an hour
  // qualifies.
  k.binden(1, fehlversuche).binden(2, jetzt).binden(3, wartetage);
  while (k.schritt()) st.kandidaten.push_back({k.ganzzahl(0), k.ganzzahl(1), k.text(2), k.text(3)});
  // The candidates are in the order of the statement: most failures first, and among equal counts
  // the one whose last failure is longest ago. Vergleichen compares them by index.
  return st;
}

struct Blattinhalt {
  std::int64_t nummer = 0, klasse = 0, rowid_gb = 0;
  std::string art, name, url, beispiel, bereich;
  struct Aufgabe {
    std::int64_t rowid_a, lfdnr;
    std::string text, loesung;
    std::int64_t kk;
  };
  std::vector<Aufgabe> aufgaben;
};

// Loads the sheet and its tasks with one joined statement, in which the sheet's columns repeat on
// each row. An unknown row id gives no rows and so a Blattinhalt with its default values.
Blattinhalt Laden_Referenz(sqlite3* db, std::int64_t rowid_ab) {
  Blattinhalt b;
  Sqlite_Anweisung s(db, R"(
    SELECT b.Aufgabenblattnummer, b.Klasse, b.Aufgabenblattart, b.Rowid_GB, b.Aufgabenblattname, b.URL,
           b.Beispiel, g.Grammatikbereich, a.Rowid_A, a.LfdNr, a.Aufgabentext, a.Loesungstext, k.KK
    FROM Aufgabenblaetter b
    LEFT JOIN Grammatikbereiche g ON g.Rowid_GB = b.Rowid_GB
    LEFT JOIN Aufgaben a ON a.Rowid_AB = b.Rowid_AB
    LEFT JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A
    WHERE b.Rowid_AB = ?1 ORDER BY a.Rowid_A)");
  s.binden(1, rowid_ab);
  bool erste = true;
  while (s.schritt()) {
    // The sheet's own columns are the same on all rows, so they are read from the first one and
    // skipped afterwards.
    if (erste) {
      b.nummer = s.ganzzahl(0);
      b.klasse = s.ganzzahl(1);
      b.art = s.text(2);
      b.rowid_gb = s.ganzzahl(3);
      b.name = s.text(4);
      b.url = s.text(5);
      b.beispiel = s.text(6);
      b.bereich = s.text(7);
      erste = false;
    }
    // A sheet without tasks still yields one row through the left join, with NULL as its task id.
    // The test keeps the sheet's data and avoids adding a task that does not exist.
    if (!s.ist_null(8)) b.aufgaben.push_back({s.ganzzahl(8), s.ganzzahl(9), s.text(10), s.text(11), s.ganzzahl(12)});
  }
  return b;
}

// The same rows the store writes when it overwrites a sheet, in one
// transaction with prepared statements.
void Speichern_Referenz(sqlite3* db, const Aufgabenblatt_erstellt& blatt) {
  const std::string bereich_name = blatt.Themengebiet.toStdString();
  const std::int64_t nummer = blatt.Aufgabenblattnummer.toLongLong();
  // The column Beispiel holds three texts in one: A, B and C are stored as A#bt#B#bt#C.
  const std::string beispiel =
      (blatt.Angabe + QStringLiteral("#bt#") + blatt.Beispielaufgabe + QStringLiteral("#bt#") + blatt.Beispielloesung)
          .toStdString();
  // IMMEDIATE takes the write lock here and not at the first UPDATE. The statement stands before
  // the try block, so if it fails no ROLLBACK is sent for a transaction that was not begun.
  Sqlite_Anweisung beginn(db, "BEGIN IMMEDIATE");
  beginn.schritt();
  try {
    std::int64_t bereich = 0, rowid_ab = 0;
    {
      Sqlite_Anweisung s(db,
                         "SELECT Rowid_GB FROM Grammatikbereiche WHERE Grammatikbereich = ?1 ORDER BY rowid LIMIT 1");
      s.binden(1, bereich_name);
      // Both lookups come before the first change, so a missing area or sheet ends the save with
      // nothing written.
      if (!s.schritt()) throw Sqlite_Fehler("Grammatikbereich fehlt");
      bereich = s.ganzzahl(0);
    }
    {
      Sqlite_Anweisung s(db,
                         "SELECT Rowid_AB FROM Aufgabenblaetter WHERE Aufgabenblattnummer = ?1 ORDER BY rowid LIMIT 1");
      s.binden(1, nummer);
      if (!s.schritt()) throw Sqlite_Fehler("Blatt fehlt");
      rowid_ab = s.ganzzahl(0);
    }
    Sqlite_Anweisung(db,
                     "UPDATE Aufgabenblaetter SET Klasse = ?1, Aufgabenblattart = ?2, Rowid_GB = ?3, "
                     "Aufgabenblattname = ?4, Beispiel = ?5, URL = ?6 WHERE Aufgabenblattnummer = ?7")
        .binden(1, blatt.Jahrgang.toLongLong())
        .binden(2, blatt.Aufgabenblattart.toStdString())
        .binden(3, bereich)
        .binden(4, blatt.Thema.toStdString())
        .binden(5, beispiel)
        .binden(6, blatt.HilfelinkURL.toStdString())
        .binden(7, nummer)
        .ausfuehren();
    // The box entries have to go first, because they are found through the tasks. Once the tasks
    // were deleted, the subquery would return nothing and the entries would stay behind without a
    // task.
    Sqlite_Anweisung(db, "DELETE FROM Karteikasten WHERE Rowid_A IN (SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = ?1)")
        .binden(1, rowid_ab)
        .ausfuehren();
    Sqlite_Anweisung(db, "DELETE FROM Aufgaben WHERE Rowid_AB = ?1").binden(1, rowid_ab).ausfuehren();
    // This statement and the next are prepared once and bound again for each task, so 50 tasks
    // cost two preparations and not a hundred.
    Sqlite_Anweisung aufgabe(
        db, "INSERT INTO Aufgaben (Rowid_AB, LfdNr, Aufgabentext, Loesungstext) VALUES (?1, ?2, ?3, ?4)");
    // A newly saved task starts in box 3 with no time, which the other queries here count as not
    // yet practised.
    Sqlite_Anweisung kasten(db, "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (?1, 3, NULL)");
    for (const Aufgabe_erstellt& a : blatt.Aufgaben) {
      aufgabe.binden(1, rowid_ab)
          .binden(2, a.LfdNr)
          .binden(3, a.Aufgabentext.toStdString())
          .binden(4, a.Loesungstext.toStdString())
          .ausfuehren();
      // Ties the box entry to the task inserted just above. The row id is read before kasten runs;
      // after that insert it would be the id of the box entry.
      kasten.binden(1, sqlite3_last_insert_rowid(db)).ausfuehren();
    }
    // Inside the try block, so a failing COMMIT is rolled back as well and the connection is free
    // for the next BEGIN.
    Sqlite_Anweisung(db, "COMMIT").schritt();
  } catch (...) {
    // The result of the ROLLBACK is ignored on purpose of the rethrow: the caller gets the
    // exception that stopped the save.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// The same bytes into a ZIP with libzip, deflated, as the export's archive.
void Zip_Referenz(const fs::path& pfad, const std::vector<std::pair<std::string, QByteArray>>& dateien) {
  int fehler = 0;
  // ZIP_TRUNCATE empties an archive left by the previous iteration, so each one packs the same
  // entries into a new file.
  zip_t* archiv = zip_open(pfad.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
  if (!archiv) throw std::runtime_error("zip_open: " + std::to_string(fehler));
  for (const auto& [name, inhalt] : dateien) {
    // The last argument 0 means that libzip neither copies nor frees the bytes. dateien must
    // therefore stay unchanged until zip_close has returned.
    zip_source_t* quelle = zip_source_buffer(archiv, inhalt.constData(), static_cast<zip_uint64_t>(inhalt.size()), 0);
    const zip_int64_t index = zip_file_add(archiv, name.c_str(), quelle, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error(std::string("zip_file_add: ") + zip_strerror(archiv));
    zip_set_file_compression(archiv, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  // libzip compresses and writes here, not when the entries are added. Most of the measured time
  // falls into this call, and write errors first show up in its result.
  if (zip_close(archiv) != 0) throw std::runtime_error(std::string("zip_close: ") + zip_strerror(archiv));
}

// --- The benchmark pairs -------------------------------------------------------

void ABL_Alle_Bestimmen(benchmark::State& state) {
  for (auto _ : state) {
    // The catalogue is built and freed within the iteration. The reference's vector is too, so the
    // time for releasing the memory is part of both medians.
    const auto katalog = u->db_lesen->ABL_Alle_Bestimmen();
    benchmark::DoNotOptimize(katalog->ABL_D_Alle.size());
  }
}
void ABL_Alle_Bestimmen_Referenz(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Katalog_Referenz(u->ref_lesen->handle()).size());
}

void Ergebnisse_heute(benchmark::State& state) {
  for (auto _ : state) {
    const auto heute = u->db_lesen->Ergebnisse_heute();
    benchmark::DoNotOptimize(heute->ER_heute_AZAufg);
  }
}
void Ergebnisse_heute_Referenz(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Heute_Referenz(u->ref_lesen->handle(), u->heute).n);
}

void Statistik_Nachlernen_bestimmen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(u->db_lesen->Statistik_Nachlernen_bestimmen()->Kandidaten.size());
}
void Statistik_Nachlernen_bestimmen_Referenz(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Nachlernen_Referenz(u->ref_lesen->handle(), u->jetzt, u->fehlversuche, u->wartetage).kandidaten.size());
}

void Aufgabenblatt_Laden(benchmark::State& state) {
  for (auto _ : state) {
    const auto blatt = u->db_lesen->Aufgabenblatt_Laden(u->blatt_mitte);
    benchmark::DoNotOptimize(blatt->AB_D_Aufgabenliste.size());
  }
}
void Aufgabenblatt_Laden_Referenz(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Laden_Referenz(u->ref_lesen->handle(), u->blatt_mitte).aufgaben.size());
}

void Aufgabenblatt_Speichern_50(benchmark::State& state) {
  for (auto _ : state) {
    Aufgabenblatt_erstellt blatt = u->vorlage;
    // SkipWithError marks the benchmark as failed but does not leave the loop, which is why the
    // break has to follow.
    if (!u->db_speichern->Aufgabenblatt_Speichern(blatt, true)) {
      state.SkipWithError("Aufgabenblatt_Speichern hat abgelehnt");
      break;
    }
  }
}
void Aufgabenblatt_Speichern_50_Referenz(benchmark::State& state) {
  for (auto _ : state) {
    Aufgabenblatt_erstellt blatt = u->vorlage;
    Speichern_Referenz(u->ref_speichern->handle(), blatt);
  }
}

void Tagebuch_Alle_Tage(benchmark::State& state) {
  for (auto _ : state) {
    const auto tb = Ergebnisse_alle(*u->db_lesen);
    std::size_t laeufe = 0;
    // The days come from one call, the runs are then asked for day by day. The loop visits the
    // whole diary, so the timing covers the runs of each listed day as well as the sums.
    for (const Tageszeile& tag : tb->Ergebnisse_alle_list) laeufe += Laeufe_Am(*tb, tag.Datum).size();
    benchmark::DoNotOptimize(laeufe);
  }
}
void Tagebuch_Alle_Tage_Referenz(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tagebuch_Referenz(u->ref_lesen->handle(), u->heute).size());
}

void Tagebuch_Export_Lauf(benchmark::State& state) {
  for (auto _ : state) {
    // The export reports its outcome as a text; anything other than Export_Ok stops the benchmark
    // and becomes its error message.
    const QString status = Tagebuch_Export(*u->db_lesen);
    if (status != Export_Ok) {
      state.SkipWithError(status.toStdString().c_str());
      break;
    }
  }
}
void Tagebuch_Export_Lauf_Referenz(benchmark::State& state) {
  // Packs bytes that main has prepared beforehand. The reference time thus contains no database
  // reading and no formatting, and the ratio shows what the whole export costs compared with
  // packing alone.
  for (auto _ : state) Zip_Referenz(u->referenzarchiv, u->tagebuchdateien);
}

// The name is also a key: main appends _Referenz to it for the second benchmark and looks up both
// medians by these names.
struct Paar {
  const char* name;
  void (*operation)(benchmark::State&);
  void (*referenz)(benchmark::State&);
};

// The names must be unique. Two of them are also compared as text in main: Datenbank_Updaten gets
// its own number of runs, and Tagebuch_Export is checked against a time limit. Renaming either
// here alone would silently drop that treatment.
constexpr Paar Paare[] = {
    {"ABL_Alle_Bestimmen", ABL_Alle_Bestimmen, ABL_Alle_Bestimmen_Referenz},
    {"Ergebnisse_heute", Ergebnisse_heute, Ergebnisse_heute_Referenz},
    {"Statistik_Nachlernen_bestimmen", Statistik_Nachlernen_bestimmen, Statistik_Nachlernen_bestimmen_Referenz},
    {"Aufgabenblatt_Laden", Aufgabenblatt_Laden, Aufgabenblatt_Laden_Referenz},
    {"Aufgabenblatt_Speichern_50", Aufgabenblatt_Speichern_50, Aufgabenblatt_Speichern_50_Referenz},
    {"Datenbank_Updaten", Update_Bench::Datenbank_Updaten, Update_Bench::Datenbank_Updaten_Referenz},
    {"Tagebuch", Tagebuch_Alle_Tage, Tagebuch_Alle_Tage_Referenz},
    {"Tagebuch_Export", Tagebuch_Export_Lauf, Tagebuch_Export_Lauf_Referenz},
};

// --- Set-up ----------------------------------------------------------------------

std::string Einzelwert(sqlite3* db, const char* sql) {
  Sqlite_Anweisung s(db, sql);
  // When the set has no matching row, the empty string makes std::stoll in main throw, and the
  // program ends with 1 instead of measuring a wrong sheet.
  return s.schritt() ? s.text(0) : std::string();
}

// A copy through the online backup API: the source is open in the store.
void Kopieren(const fs::path& von, const fs::path& nach) {
  Sqlite_Verbindung quelle(von.string(), SQLITE_OPEN_READONLY);
  Sqlite_Verbindung ziel(nach.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3_backup* kopie = sqlite3_backup_init(ziel.handle(), "main", quelle.handle(), "main");
  // SQLite stores the reason for a failed sqlite3_backup_init in the target connection, so the
  // message is read from there.
  if (!kopie) throw Sqlite_Fehler(std::string("backup: ") + sqlite3_errmsg(ziel.handle()));
  // -1 copies all pages in a single step, so no write can slip in between two parts of the copy.
  sqlite3_backup_step(kopie, -1);
  // sqlite3_backup_finish releases the backup object and runs as an argument, that is, before
  // Pruefen can throw.
  Pruefen(ziel.handle(), sqlite3_backup_finish(kopie), "backup");
}

// The constructor does not signal a failed opening by itself; geoeffnet tells. Turning that into
// an exception here means the callers get a store that is open.
std::unique_ptr<Datenbank> Oeffnen(const fs::path& datei, Einstellungstabelle& einstellungen) {
  auto db = std::make_unique<Datenbank>(QString::fromStdString(datei.string()), einstellungen);
  if (!db->geoeffnet()) throw std::runtime_error("Datenbank nicht geöffnet: " + datei.string());
  return db;
}

// Builds the sheet that both sides save: fixed texts and 50 tasks numbered from 1. The number goes
// into each task's text, so the 50 texts differ while the solution is the same.
Aufgabenblatt_erstellt Vorlage(const QString& bereich, qint64 nummer) {
  Aufgabenblatt_erstellt b;
  b.Themengebiet = bereich;
  b.HilfelinkURL = QStringLiteral("https://hilfe.zendrabel.example/uebung/gespeichert");
  b.Aufgabenblattnummer = QString::number(nummer);
  b.Jahrgang = QStringLiteral("3");
  b.Aufgabenblattart = QStringLiteral("Einsetzübung");
  b.Thema = QStringLiteral("Perfekt - neu gespeichert");
  b.Angabe = QStringLiteral("Setze die richtige Form des Verbs ein.");
  b.Beispielaufgabe = QStringLiteral("Ich #i# das Haus. #ha#(sehen)#he#");
  b.Beispielloesung = QStringLiteral("Ich #la#habe#le# das Haus #la2#gesehen#le2#. #ha#(sehen)#he#");
  for (int i = 1; i <= 50; ++i)
    b.Aufgaben.push_back({i, QStringLiteral("Er #i# #ha#(gehen)#he# zum %1. Mal nach Hause #i2#.").arg(i),
                          QStringLiteral("#la#ist#le##la2#gegangen#le2#")});
  return b;
}

// Both sides must compute the same figures, or a ratio says nothing.
void Vergleichen(Umgebung& e) {
  // A difference is reported on stderr and the run goes on, so the ratios still appear; whoever
  // reads them has to look at the warnings too.
  auto warnung = [](const std::string& was) { std::cerr << "zendrabel_bench: WARNUNG: " << was << '\n'; };
  Datenbank& db = *e.db_lesen;
  sqlite3* ref = e.ref_lesen->handle();

  const Katalog ist = db.ABL_Alle_Bestimmen().oder({});
  const auto katalog = Katalog_Referenz(ref);
  // The loop below walks the reference's rows and would not notice a sheet that only the store
  // lists. Comparing the number of rows covers that case.
  if (static_cast<std::size_t>(ist.ABL_D_Alle.size()) != katalog.size()) warnung("Katalog: andere Zeilenzahl");
  for (const auto& z : katalog) {
    const auto it = ist.ABL_D_Alle.constFind(z.rowid_ab);
    if (it == ist.ABL_D_Alle.cend()) {
      warnung("Katalog: Blatt fehlt " + std::to_string(z.rowid_ab));
      // One missing or differing sheet is enough for the warning. Without the break, a systematic
      // difference would print a line for each sheet.
      break;
    }
    // Builds the text form of the box counts that the store keeps in Kaesten: 4 finished tasks, 2
    // in box 3 and 1 in box 4 give "4-0-2-1-0".
    const QString kaesten = QStringLiteral("%1-%2-%3-%4-%5")
                                .arg(z.kaesten[0])
                                .arg(z.kaesten[1])
                                .arg(z.kaesten[2])
                                .arg(z.kaesten[3])
                                .arg(z.kaesten[4]);
    if (it->Aufgabenzahl != z.aufgaben || it->fertig != z.fertig || it->ueben != z.ueben ||
        it->Datum.toStdString() != z.datum || it->Kaesten != kaesten ||
        ist.ABL_D_Lernpfadpositionen.value(z.rowid_ab) != z.lernpfad) {
      warnung("Katalog: andere Zahlen für Blatt " + std::to_string(z.rowid_ab));
      break;
    }
  }

  const Ergebnisse_Heute er = db.Ergebnisse_heute().oder({});
  const Tagessumme heute = Heute_Referenz(ref, e.heute);
  if (er.ER_heute_AZAufg != heute.n || er.ER_heute_AZrichtig != heute.r || er.ER_heute_AZfalsch != heute.f ||
      er.ER_heute_Zeit.toStdString() != heute.zeit)
    warnung("Ergebnisse heute: andere Summen");

  const auto kandidaten = db.Statistik_Nachlernen_bestimmen().oder({}).Kandidaten;
  const Nachlernstand stand = Nachlernen_Referenz(ref, e.jetzt, e.fehlversuche, e.wartetage);
  // Equal length is settled first, because the loop uses one index for both lists and would
  // otherwise run past the shorter one.
  bool gleich = kandidaten.size() == stand.kandidaten.size();
  for (std::size_t i = 0; gleich && i < kandidaten.size(); ++i)
    gleich = kandidaten[i].Rowid_A == stand.kandidaten[i].rowid_a &&
             kandidaten[i].Fehlversuchszahl == stand.kandidaten[i].fehlversuche;
  if (!gleich) warnung("Nachlernen: andere Kandidaten");

  const Geladenes_Blatt geladen = db.Aufgabenblatt_Laden(e.blatt_mitte).oder({});
  const Blattinhalt blatt = Laden_Referenz(ref, e.blatt_mitte);
  std::size_t offen = 0;
  // Counts the tasks outside box 1. With the setting nur2bis5 the store's list is expected to hold
  // just these: of 20 tasks with 5 in box 1 the list has 15, while AB_D_AZAufgaben still says 20.
  for (const auto& a : blatt.aufgaben) offen += a.kk != 1;
  const bool nur2bis5 = db.Einstellungen().Wahrheitswert(Einstellung::nur2bis5);
  if (geladen.AB_D_AZAufgaben != static_cast<int>(blatt.aufgaben.size()) ||
      geladen.AB_D_Aufgabenliste.size() != (nur2bis5 ? offen : blatt.aufgaben.size()) ||
      geladen.AB_D_GBName.toStdString() != blatt.bereich)
    warnung("Aufgabenblatt laden: anderer Inhalt");

  // The diary: the same days, sums, finished counts and runs in the same order.
  const auto tb = Ergebnisse_alle(db).oder({});
  const auto tage = Tagebuch_Referenz(ref, e.heute);
  std::size_t laeufe = 0;
  // The store may list more days than the reference, and the extra ones are not compared. Fewer
  // would be a difference and would also put the index below out of range.
  bool tage_gleich = tb.Ergebnisse_alle_list.size() >= tage.size();
  for (std::size_t i = 0; tage_gleich && i < tage.size(); ++i) {
    const Tageszeile& z = tb.Ergebnisse_alle_list[i];
    const Tagebuchtag& r = tage[i];
    const auto tag = Laeufe_Am(tb, z.Datum);
    // The number of runs is compared last in this condition, and the inner loop runs only if it
    // matched, so j is valid for both lists.
    tage_gleich = z.Datum.toStdString() == r.datum && z.Aufgaben == r.summe.n && z.Richtig == r.summe.r &&
                  z.Falsch == r.summe.f && z.Zeit.toStdString() == r.summe.zeit && z.Fertig == r.fertig &&
                  tag.size() == r.laeufe.size();
    for (std::size_t j = 0; tage_gleich && j < tag.size(); ++j)
      tage_gleich = tag[j].Uhrzeit.toStdString() == r.laeufe[j].uhrzeit &&
                    tag[j].Lernjahr.toStdString() == std::to_string(r.laeufe[j].klasse) &&
                    tag[j].Aufgabenzahl == r.laeufe[j].aufgaben;
    laeufe += tag.size();
  }
  if (!tage_gleich) warnung("Tagebuch: andere Tage oder Läufe");

  std::cerr << "zendrabel_bench: Tagebuch mit " << tage.size() << " Tagen und " << laeufe << " Läufen\n";
  std::cerr << "zendrabel_bench: " << katalog.size() << " Blätter im Katalog, heute " << heute.n << " Aufgaben in "
            << heute.zeit << ", " << stand.kandidaten.size() << " Nachlernkandidaten, Blatt " << e.blatt_mitte
            << " mit " << blatt.aufgaben.size() << " Aufgaben (" << offen << " offen)\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Defaults that the command line may override: repetitions for a median,
  // interleaved so that a busy moment of the machine hits both sides alike.
  std::vector<char*> argumente{argv[0]};
  // The three defaults are named, modifiable strings because the argument list needs char pointers
  // into them that stay valid while Initialize reads it.
  std::string wiederholungen = "--benchmark_repetitions=15";
  std::string mindestzeit = "--benchmark_min_time=0.2";
  std::string mischen = "--benchmark_enable_random_interleaving=true";
  // They are placed before the user's arguments. For a flag given twice the later one wins, so the
  // command line overrides them.
  for (std::string* vorgabe : {&wiederholungen, &mindestzeit, &mischen}) argumente.push_back(vorgabe->data());
  for (int i = 1; i < argc; ++i) argumente.push_back(argv[i]);
  // Counted before the closing null pointer is added, as argc does not include the one at the end
  // of argv.
  int anzahl = static_cast<int>(argumente.size());
  argumente.push_back(nullptr);
  benchmark::Initialize(&anzahl, argumente.data());
  // Initialize has removed the flags it knows and lowered anzahl. The program name and the path of
  // the set must be left; an unknown flag or a missing path ends here with 2.
  if (anzahl != 2) {
    std::cerr << "Aufruf: " << argv[0] << " [Benchmark-Optionen] SATZ.db\n";
    return 2;
  }
  // Made absolute now, because the working directory is changed further down and a relative path
  // would then point elsewhere.
  const fs::path satz = fs::absolute(argumente[1]);
  // The export's archive is written by a module of the build tree.
  Modulordner_Hinzufuegen(QStringLiteral(ZENDRABEL_MODULORDNER));
  // Qt is shown the program name alone, so it does not interpret the benchmark flags.
  // QCoreApplication keeps a reference to this variable, which must therefore live as long as app.
  int qt_argc = 1;
  QCoreApplication app(qt_argc, argv);

  // The run folder lies beside the set: klein.db gives klein.db.lauf.
  const fs::path ordner = satz.parent_path() / (satz.filename().string() + ".lauf");
  int ergebnis = 0;
  try {
    // An aborted run may have left its folder behind, and fs::copy_file below refuses to overwrite
    // an existing file.
    fs::remove_all(ordner);
    fs::create_directories(ordner);

    // Stays the current time if the log is empty or its latest entry does not have the expected
    // form.
    QDateTime jetzt = QDateTime::currentDateTime();
    {
      // Opened read-only and closed at the end of this block, before the file is copied.
      Sqlite_Verbindung satz_db(satz.string(), SQLITE_OPEN_READONLY);
      const std::string letzter = Einzelwert(satz_db.handle(), "SELECT max(Zeitpunkt) FROM Log");
      const QDateTime zeit =
          QDateTime::fromString(QString::fromStdString(letzter), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (zeit.isValid()) jetzt = zeit;
    }
    // The seams outlive the stores that use them (declared first, destroyed last).
    Feste_Uhr uhr(jetzt);
    Ja_Dialoge dialoge;
    Einstellungstabelle einstellungen_lesen, einstellungen_speichern;
    // Puts the previous platform back when the try block is left, by an exception too. It is
    // declared after the clock and the dialogs and so destroyed before them, which keeps
    // plattform() from pointing at dead objects. The stores in e are declared later still and
    // close while the fixed clock is in place.
    struct Seams_Einsetzen {
      Plattform vorher = plattform();
      ~Seams_Einsetzen() { plattform() = vorher; }
    } seams;
    // Set before the stores are opened, so that they work with the fixed time from their first
    // call on.
    plattform().uhr = &uhr;
    plattform().dialoge = &dialoge;

    Umgebung e;
    u = &e;
    e.jetzt = Zeitstempel(jetzt).toStdString();
    // The first ten characters are the date, which is all that the day queries compare.
    e.heute = e.jetzt.substr(0, 10);
    e.lesen = ordner / "lesen.db";
    e.speichern = ordner / "speichern.db";
    e.speichern_referenz = ordner / "speichern-referenz.db";
    for (const auto& ziel : {e.lesen, e.speichern}) fs::copy_file(satz, ziel);

    // The program logs to a file, flushing every line; so does the benchmark.
    Protokoll_Oeffnen(QString::fromStdString((ordner / "zendrabel.log").string()));

    e.db_lesen = Oeffnen(e.lesen, einstellungen_lesen);
    e.db_speichern = Oeffnen(e.speichern, einstellungen_speichern);
    // A second connection to the store's own file, opened after the store, so the reference finds
    // the same rows and the same indexes.
    e.ref_lesen = std::make_unique<Sqlite_Verbindung>(e.lesen.string());
    // The reference writes into a file with the indexes the store has added.
    Kopieren(e.speichern, e.speichern_referenz);
    e.ref_speichern = std::make_unique<Sqlite_Verbindung>(e.speichern_referenz.string());
    e.fehlversuche = e.db_lesen->Einstellungen().Ganzzahl(Einstellung::nachlernen_fehlversuche);
    e.wartetage = e.db_lesen->Einstellungen().Ganzzahl(Einstellung::nachlernen_wartetage);

    sqlite3* ref = e.ref_lesen->handle();
    // Integer division picks the middle: with 9 sheets the offset is 4, which is the fifth sheet.
    // The saving below takes the offset one higher and thus the next sheet.
    e.blatt_mitte = std::stoll(Einzelwert(ref,
                                          "SELECT Rowid_AB FROM Aufgabenblaetter ORDER BY Rowid_AB LIMIT 1 "
                                          "OFFSET (SELECT count(*) / 2 FROM Aufgabenblaetter)"));
    // Saving overwrites another sheet from the middle; once beforehand, so
    // that every timed save replaces 50 tasks by 50.
    e.nummer_speichern =
        std::stoll(Einzelwert(ref,
                              "SELECT Aufgabenblattnummer FROM Aufgabenblaetter ORDER BY Rowid_AB LIMIT 1 "
                              "OFFSET (SELECT count(*) / 2 + 1 FROM Aufgabenblaetter)"));
    // The third area by row id. Speichern_Referenz looks it up by this name and refuses to save if
    // it is not there.
    const QString bereich = QString::fromStdString(
        Einzelwert(ref, "SELECT Grammatikbereich FROM Grammatikbereiche ORDER BY rowid LIMIT 1 OFFSET 2"));
    e.vorlage = Vorlage(bereich, e.nummer_speichern);
    {
      Aufgabenblatt_erstellt blatt = e.vorlage;
      if (!e.db_speichern->Aufgabenblatt_Speichern(blatt, true))
        throw std::runtime_error("Aufgabenblatt_Speichern lehnt ab");
      // The reference's file gets the same first save, so that its timed saves also start from a
      // sheet with 50 tasks.
      Speichern_Referenz(e.ref_speichern->handle(), e.vorlage);
    }

    Vergleichen(e);
    Update_Bench::Vorbereiten(satz, ordner);
    Update_Bench::Vergleichen();

    // The diary export writes into Tagebuch in the working directory: the run folder.
    QDir::setCurrent(QString::fromStdString(ordner.string()));
    // The same text is passed to Tagebuch_Dateinamen_Bilden below. The two have to stay equal if
    // the reference archive is to use the names that belong to this setting.
    einstellungen_lesen.Text_Setzen(Einstellung::Uploadkennung, QStringLiteral("Bench.Mark_000001"));
    programmwerte().config.db_filename = QStringLiteral("lesen.db");
    programmwerte().Zendrabel_Version = QStringLiteral("3.7.21");
    {
      // Indexed by the value of Tagebuchdatei. The loop below pairs entry i with name i of
      // namen.alle(), so the enumeration and that list must have the same order.
      std::array<QByteArray, 4> dateien;
      const auto gelesen = Tagebuchdateien_Lesen(
          *e.db_lesen, programmwerte().Zendrabel_Version,
          [&](Tagebuchdatei datei, const QByteArray& inhalt) { dateien.at(static_cast<std::size_t>(datei)) = inhalt; });
      if (!gelesen) throw std::runtime_error("Tagebuch: " + gelesen.fehler().Grund.toStdString());
      const Tagebuch_Dateinamen namen =
          Tagebuch_Dateinamen_Bilden(QStringLiteral("Bench.Mark_000001"), programmwerte().config.db_filename);
      for (std::size_t i = 0; i < dateien.size(); ++i)
        e.tagebuchdateien.emplace_back(namen.alle().at(static_cast<qsizetype>(i)).toStdString(), dateien[i]);
      e.referenzarchiv = ordner / "referenz.zip";
      qint64 bytes = 0;
      for (const auto& datei : e.tagebuchdateien) bytes += datei.second.size();
      std::cerr << "zendrabel_bench: Tagebuch " << dateien[0].count("\r\n") << " Tage, " << dateien[1].count("\r\n")
                << " Läufe, " << dateien[3].count("\r\n") << " Kastenzeilen, " << bytes << " Bytes CSV\n";
    }

    for (const Paar& paar : Paare) {
      // Registers both halves of a pair with identical settings; a difference in unit or kind of
      // time would spoil the ratio.
      for (auto* b : {benchmark::RegisterBenchmark(paar.name, paar.operation),
                      benchmark::RegisterBenchmark((std::string(paar.name) + "_Referenz").c_str(), paar.referenz)}) {
        // Real time, because waiting for the disk is part of what is measured and CPU time would
        // leave it out. The unit also matters further down, where 1e6 stands for one second and a
        // division by 1000 gives milliseconds.
        b->UseRealTime()->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
        // A whole update takes seconds: fewer, single runs.
        if (std::string_view(paar.name) == "Datenbank_Updaten") b->Iterations(1)->Repetitions(7);
      }
    }
    Median_Reporter reporter;
    // The table and its messages go to stderr, which leaves stdout to the ratio lines for a script
    // to read.
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const Paar& paar : Paare) {
      // Has to be formed exactly as at the registration, or the reference's median is not found
      // and the pair is left out without a word.
      const std::string ref_name = std::string(paar.name) + "_Referenz";
      for (const auto& n : {std::string(paar.name), ref_name})
        if (const auto f = reporter.fehler.find(n); f != reporter.fehler.end())
          std::cerr << "zendrabel_bench: " << n << ": " << f->second << '\n';
      const auto op = reporter.mediane.find(paar.name);
      const auto re = reporter.mediane.find(ref_name);
      // A filter may have left a pair out; only complete pairs give a ratio.
      if (op == reporter.mediane.end() || re == reporter.mediane.end() || re->second <= 0) continue;
      // The median of the operation divided by that of the reference: 300 against 120 microseconds
      // prints 2.50, so a smaller figure is better for the store.
      std::printf("ratio %s %.2f\n", paar.name, op->second / re->second);
      // The export also has an absolute target: under a second on the large set.
      if (std::string(paar.name) == "Tagebuch_Export")
        std::cerr << "zendrabel_bench: " << (op->second >= 1e6 ? "WARNUNG: " : "") << "Tagebuch_Export dauert "
                  << op->second / 1000 << " ms\n";
    }
    std::fflush(stdout);
    // Cleared before e goes out of scope at the end of the block.
    u = nullptr;
  } catch (const std::exception& fehler) {
    // Failures during set-up and measuring end up here and lead to exit code 1; 2 is kept for a
    // wrong call.
    std::cerr << "zendrabel_bench: " << fehler.what() << '\n';
    ergebnis = 1;
  }
  // With an error code remove_all does not throw, so a folder that cannot be deleted does not
  // change the result of the run. The connections in e are closed by now, since the try block has
  // ended.
  std::error_code egal;
  fs::remove_all(ordner, egal);
  return ergebnis;
}
