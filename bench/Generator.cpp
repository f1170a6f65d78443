// Writes a synthetic exercise set of a given size in the stored format, with a
// learning history that follows the card-box rules, for the benchmarks.
//
//   zendrabel_generator FILE SHEETS TASKS_PER_SHEET DAYS RUNS_PER_DAY [SEED]
//
// The history ends today (local time). The file appears only when it is
// complete, so a cache that tests for its existence never sees half a set.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Sqlite_Anweisung.h"
#include "store/Schema.h"

namespace {

// Fills a new SQLite file with topic areas, sheets, tasks, a learning path, a simulated answer
// history and the resulting card box. main parses the arguments, lets Erzeugen write under a
// temporary name and renames the result to the target. Erzeugen inserts sheets and tasks first,
// because the later rows refer to their rowids; it then plays the history day by day on an
// in-memory state per task and stores the final state last. One seeded random generator serves all
// steps, so adding, removing or moving a single draw changes everything drawn after it for the
// same seed.
struct Parameter {
  std::string datei;
  int blaetter = 0;
  int aufgaben_je_blatt = 0;
  int tage = 0;
  int laeufe_je_tag = 0;
  // Stays at this value when the optional last argument is absent.
  std::uint64_t seed = 42;
};

// The index is the kind number drawn in Erzeugen. Beispiele and the cases in Aufgabentexte use the
// same numbering, so a change of order here must be made in all three places.
constexpr std::array<std::string_view, 10> Aufgabenblattarten = {
    "Einsetzübung",        "Zuordnungsübung",     "Multiple Choice",         "Klickübung",
    "Vokabel-Ansehübung",  "Vokabel-Hörübung",    "Vokabel-Zuordnungsübung", "Vokabel-Artikelübung",
    "Vokabel-Silbenübung", "Vokabel-Einsetzübung"};

// clang-format off
constexpr std::array<std::string_view, 36> Themen = {
    "Präsens",           "Präteritum",        "Perfekt",          "Plusquamperfekt",  "Futur I",
    "Futur II",          "Imperativ",         "Konjunktiv I",     "Konjunktiv II",    "Passiv",
    "Modalverben",       "Trennbare Verben",  "Reflexive Verben", "Artikel",          "Pluralbildung",
    "Nominativ",         "Akkusativ",         "Dativ",            "Genitiv",          "Personalpronomen",
    "Possessivpronomen", "Relativsätze",      "Nebensätze",       "Wortstellung",     "Adjektivdeklination",
    "Komparation",       "Präpositionen",     "Konjunktionen",    "Negation",         "Fragesätze",
    "Zahlen",            "Uhrzeit",           "Familie",          "Schule",           "Essen und Trinken",
    "Tiere"};

// The er form also serves as a wrong choice beside the ich form in the multiple choice tasks.
struct Verb {
  std::string_view infinitiv, ich, er;
};
// clang-format on
constexpr std::array<Verb, 12> Verben = {{{"gehen", "gehe", "geht"},
                                          {"sehen", "sehe", "sieht"},
                                          {"essen", "esse", "isst"},
                                          {"trinken", "trinke", "trinkt"},
                                          {"lesen", "lese", "liest"},
                                          {"schreiben", "schreibe", "schreibt"},
                                          {"spielen", "spiele", "spielt"},
                                          {"fahren", "fahre", "fährt"},
                                          {"kaufen", "kaufe", "kauft"},
                                          {"lernen", "lerne", "lernt"},
                                          {"schlafen", "schlafe", "schläft"},
                                          {"finden", "finde", "findet"}}};

struct Vokabel {
  std::string_view artikel, wort, silben, englisch;
};
constexpr std::array<Vokabel, 12> Vokabeln = {{{"der", "Hund", "Hund", "dog"},
                                               {"die", "Katze", "Kat-ze", "cat"},
                                               {"das", "Haus", "Haus", "house"},
                                               {"der", "Apfel", "Ap-fel", "apple"},
                                               {"die", "Schule", "Schu-le", "school"},
                                               {"das", "Fenster", "Fens-ter", "window"},
                                               {"der", "Tisch", "Tisch", "table"},
                                               {"die", "Blume", "Blu-me", "flower"},
                                               {"das", "Fahrrad", "Fahr-rad", "bicycle"},
                                               {"der", "Lehrer", "Leh-rer", "teacher"},
                                               {"die", "Tomate", "To-ma-te", "tomato"},
                                               {"das", "Buch", "Buch", "book"}}};

// Indexed like Aufgabenblattarten. Each entry has three parts divided by #bt#: instruction, sample
// task and sample solution; the vocabulary kinds leave the last two empty.
constexpr std::array<std::string_view, 10> Beispiele = {
    "Setze die richtige Form des Verbs ein.#bt#Ich #i# das Haus. #ha#(sehen)#he##bt#Ich #la#sehe#le# das Haus. "
    "#ha#(sehen)#he#",
    "Wähle die passende Satzstellung.#bt#Ich #zoa##zo-oa#sehe das Haus#zo-oe##zo-oa#das Haus sehe#zo-oe##zoe#."
    "#bt#Ich #la#sehe das Haus#le#. ",
    "Kreuze alle richtigen Aussagen an.#bt#Ist das ein Haus?#mca#Der Satz ist ein Fragesatz.#mce##mca#Der Satz ist "
    "ein Befehl.#mce##bt##la#Der Satz ist ein Fragesatz.#le#",
    "Klicke die Wörter in die richtige Reihenfolge.#bt##kla#ein Haus#kle##kla#das#kle##kla#Ist#kle##bt#"
    "#kla#Ist das ein Haus?#kle#",
    "Sieh dir die Wörter und ihre Bedeutung genau an.#bt##bt#",
    "Hör dir die Wörter an und schreibe sie auf.#bt##bt#",
    "Ordne jedem Wort die richtige Bedeutung zu.#bt##bt#",
    "Wähle den richtigen Artikel.#bt##bt#",
    "Trenne die Wörter in Silben.#bt##bt#",
    "Setze das fehlende Wort ein.#bt##bt#",
};

std::string Zahl_Text(std::int64_t z) { return std::to_string(z); }

// Task and solution text in the stored markup of the sheet's kind.
std::pair<std::string, std::string> Aufgabentexte(int art, int blatt, int lfdnr) {
  // Consecutive tasks take consecutive verbs, starting one further on with each sheet: sheet 3,
  // task 10 gives 13 % 12 = 1, "sehen".
  const Verb& v = Verben[static_cast<std::size_t>(blatt + lfdnr) % Verben.size()];
  // 7 and 12 have no common factor, so the same task number runs through all twelve words over
  // twelve sheets. Sheet 2, task 1 gives 15 % 12 = 3, "Apfel".
  const Vokabel& w = Vokabeln[static_cast<std::size_t>(blatt * 7 + lfdnr) % Vokabeln.size()];
  // Words repeat after twelve tasks of a sheet; the number put into each text keeps the tasks
  // distinguishable.
  const std::string nr = Zahl_Text(lfdnr);
  std::string inf(v.infinitiv), ich(v.ich), er(v.er);
  std::string wort(w.wort), artikel(w.artikel), englisch(w.englisch);
  switch (art) {
    case 0:
      // Two gaps, #i# and #i2#, are answered by the matching pairs #la# and #la2# in the solution.
      return {"Ich #i# #ha#(" + inf + ")#he# heute zum " + nr + ". Mal und er #i2# #ha#(" + inf + ")#he# auch.",
              "#la#" + ich + "#le##la2#" + er + "#le2#"};
    case 1:
      return {"Er #zoa##zo-oa#" + er + " heute#zo-oe##zo-oa#heute " + er + "#zo-oe##zoe# zum " + nr + ". Mal.",
              "#la#" + er + " heute#le#"};
    case 2:
      // Of the three choices only the ich form is the solution; the others are the er form and the
      // infinitive with a "t" added.
      return {"Welche Form passt zu \"ich " + inf + "\" (" + nr + ")?#mca#ich " + ich + "#mce##mca#ich " + er +
                  "#mce##mca#ich " + inf + "t#mce#",
              "#la#ich " + ich + "#le#"};
    case 3:
      // The parts are listed in a different order from the solution, which starts with "Er".
      return {"#kla#" + er + "#kle##kla#Er#kle##kla#zum " + nr + ". Mal#kle#",
              "#la#Er " + er + " zum " + nr + ". Mal#le#."};
    case 7:
      return {wort + " (" + nr + ")", "#la#" + artikel + "#le#"};
    case 8:
      return {wort + " (" + nr + ")", "#la#" + std::string(w.silben) + "#le#"};
    // Kinds 4, 5, 6 and 9 share this form: the German word with its article as the task, the
    // English word as the solution.
    default:
      return {artikel + " " + wort + " (" + nr + ")", "#la#" + englisch + "#le#"};
  }
}

// A day of the history and a second of that day, as one number.
using Zeit = std::int64_t;
// Every day counts the same length because times are plain wall-clock values without daylight
// saving. Division by this gives the day, the remainder the second: 133200 is day 1, 13:00:00.
constexpr Zeit Tag_Sekunden = 86400;

// Turns a Zeit into the stored text form. Day 0 is the first day of the history and day tage - 1
// is today, so the dates depend on the day of the run even with the same seed.
class Kalender {
public:
  Kalender(int tage) {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    const std::chrono::year_month_day heute{std::chrono::year(lokal.tm_year + 1900),
                                            std::chrono::month(static_cast<unsigned>(lokal.tm_mon + 1)),
                                            std::chrono::day(static_cast<unsigned>(lokal.tm_mday))};
    // One less than tage, because today is itself a day of the history: with tage = 1 the first
    // day is today.
    erster_ = std::chrono::sys_days(heute) - std::chrono::days(tage - 1);
  }
  // "YYYY-MM-DD HH:MM:SS"
  std::string Text(Zeit z) const {
    // Adding to sys_days and converting back takes care of month ends and leap years. z must not
    // be negative; the marker -1 is tested for before this is called.
    const std::chrono::year_month_day d{erster_ + std::chrono::days(z / Tag_Sekunden)};
    const auto s = z % Tag_Sekunden;
    char puffer[32];
    // The leading zeros make the texts sort in order of time. A remainder of 48600 becomes
    // 13:30:00.
    std::snprintf(puffer, sizeof puffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()), static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return puffer;
  }

private:
  std::chrono::sys_days erster_;
};

// The box state of one task while the history is played; it sits at the same index in karten as
// the task's rowid in rowid_a.
struct Kartenzustand {
  // Box 3 is the state before the first answer, and it is stored like that for tasks never
  // practised.
  std::int8_t kk = 3;
  Zeit zeit = -1;    // last box change, -1: never answered
  // -1 equals no day, so the first answer is logged on day 0 too.
  int log_tag = -1;  // day of the last task log row
};

// The engine's numbers are fixed by the C++ standard, but those of the distributions and of
// std::shuffle are not: the same seed may give another set with another standard library.
class Zufall {
public:
  explicit Zufall(std::uint64_t seed) : g_(seed) {}
  // Both ends are included, and min must not be greater than max.
  int zahl(int min, int max) { return std::uniform_int_distribution<int>(min, max)(g_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(g_); }
  // For std::shuffle, which thereby advances the same sequence as the other draws.
  std::mt19937_64& generator() { return g_; }

private:
  std::mt19937_64 g_;
};

// Expects that datei does not exist yet, since it creates the tables itself; main removes a
// leftover beforehand.
void Erzeugen(const Parameter& p, const std::string& datei) {
  Sqlite_Verbindung verbindung(datei, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3* db = verbindung.handle();
  // The file is renamed into place only when complete: no journal needed.
  verbindung.ausfuehren("PRAGMA journal_mode = OFF");
  verbindung.ausfuehren("PRAGMA synchronous = OFF");
  // One transaction spares a commit for each INSERT. Without a journal nothing can be rolled back,
  // so after an exception main deletes the whole file.
  verbindung.ausfuehren("BEGIN");
  for (const char* sql : Schema::Erstellung) verbindung.ausfuehren(sql);
  verbindung.ausfuehren(Schema::Lernpfad);

  Zufall zufall(p.seed);
  const Kalender kalender(p.tage);

  // Topic areas
  const int themen = static_cast<int>(Themen.size());
  {
    Sqlite_Anweisung gb(db, "INSERT INTO Grammatikbereiche (Grammatikbereich) VALUES (?)");
    // The sheets below use index + 1 as Rowid_GB, which relies on the topics being inserted into
    // an empty table in exactly this order.
    for (const auto thema : Themen) gb.binden(1, thema).ausfuehren();
  }

  // Sheets, their link rows and tasks
  std::vector<std::int64_t> rowid_ab(static_cast<std::size_t>(p.blaetter));
  // Filled sheet by sheet: with T tasks per sheet, task t (from 0) of sheet b is at b * T + t. The
  // history depends on this layout.
  std::vector<std::int64_t> rowid_a;
  rowid_a.reserve(static_cast<std::size_t>(p.blaetter) * static_cast<std::size_t>(p.aufgaben_je_blatt));
  {
    Sqlite_Anweisung blatt(db,
                           "INSERT INTO Aufgabenblaetter (Aufgabenblattnummer, Klasse, Aufgabenblattart, Rowid_GB, "
                           "Aufgabenblattname, URL, Beispiel) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Sqlite_Anweisung verknuepfung(db, "INSERT INTO GramBer_AufgBlae (Rowid_GB, Rowid_AB) VALUES (?, ?)");
    Sqlite_Anweisung aufgabe(db,
                             "INSERT INTO Aufgaben (Rowid_AB, LfdNr, Aufgabentext, Loesungstext) VALUES (?, ?, ?, ?)");
    for (int b = 0; b < p.blaetter; ++b) {
      const int art = zufall.zahl(0, 9);
      const int gb = zufall.zahl(1, themen);
      const int nummer = b + 1;
      blatt.binden(1, nummer)
          .binden(2, zufall.zahl(1, 6))
          .binden(3, Aufgabenblattarten[static_cast<std::size_t>(art)])
          .binden(4, gb)
          .binden(5, std::string(Themen[static_cast<std::size_t>(gb - 1)]) + " - Übung " + Zahl_Text(nummer))
          .binden(6, "https://hilfe.zendrabel.example/uebung/" + Zahl_Text(nummer))
          .binden(7, Beispiele[static_cast<std::size_t>(art)])
          .ausfuehren();
      // Has to be read before the link row is inserted, as that insert changes the last rowid.
      rowid_ab[static_cast<std::size_t>(b)] = sqlite3_last_insert_rowid(db);
      verknuepfung.binden(1, gb).binden(2, rowid_ab[static_cast<std::size_t>(b)]).ausfuehren();
      for (int t = 1; t <= p.aufgaben_je_blatt; ++t) {
        const auto [text, loesung] = Aufgabentexte(art, nummer, t);
        aufgabe.binden(1, rowid_ab[static_cast<std::size_t>(b)])
            .binden(2, t)
            .binden(3, text)
            .binden(4, loesung)
            .ausfuehren();
        rowid_a.push_back(sqlite3_last_insert_rowid(db));
      }
    }
  }

  // Learning path: most sheets in order of their number, some switched off
  // (empty position), a few never put on it.
  {
    Sqlite_Anweisung lp(db, "INSERT INTO Lernpfad (Rowid_AB, Lernpfadposition) VALUES (?, ?)");
    for (int b = 0; b < p.blaetter; ++b) {
      // One draw decides between three cases: 0 to 4 leaves the sheet off the path, 5 to 14 gives
      // it an empty position, 15 to 99 a real one. Positions go up in tens, so the seventh sheet
      // gets 70.
      const int w = zufall.zahl(0, 99);
      if (w < 5) continue;
      lp.binden(1, rowid_ab[static_cast<std::size_t>(b)]);
      if (w < 15)
        lp.binden(2, std::string_view());
      else
        lp.binden(2, static_cast<std::int64_t>(b + 1) * 10);
      lp.ausfuehren();
    }
  }

  // The history, day by day, following the card-box rules: a pupil who
  // mostly practises a small set of favourite sheets, so that those tasks
  // collect many answers (and re-learning candidates appear).
  std::vector<Kartenzustand> karten(rowid_a.size());
  // Sheet indexes in random order; the first lieblinge entries are the favourites.
  std::vector<int> blaetter_reihenfolge(static_cast<std::size_t>(p.blaetter));
  for (int b = 0; b < p.blaetter; ++b) blaetter_reihenfolge[static_cast<std::size_t>(b)] = b;
  std::shuffle(blaetter_reihenfolge.begin(), blaetter_reihenfolge.end(), zufall.generator());
  // A tenth of the sheets, but at least one, so that drawing a favourite has a valid range: 25
  // sheets give 2, 7 sheets give 1.
  const int lieblinge = std::max(1, p.blaetter / 10);
  std::int64_t laeufe = 0, aufgabenlog = 0, nachgelernt = 0;
  {
    Sqlite_Anweisung log(db, "INSERT INTO Log (Rowid_AB, Rowid_A, Zeitpunkt, Inhalt) VALUES (?, NULL, ?, ?)");
    Sqlite_Anweisung log_a(db, "INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) VALUES (?, ?, ?)");
    const int T = p.aufgaben_je_blatt;
    std::vector<std::size_t> auswahl;
    for (int tag = 0; tag < p.tage; ++tag) {
      const Zeit tagesbeginn = static_cast<Zeit>(tag) * Tag_Sekunden;

      // Start-up re-learning now and then sets a learnt favourite task back.
      if (T > 0 && zufall.chance(0.3)) {
        // Without tasks this is not reached, since 0 to T - 1 would be no valid range.
        const int b = blaetter_reihenfolge[static_cast<std::size_t>(zufall.zahl(0, lieblinge - 1))];
        const std::size_t k = static_cast<std::size_t>(b * T + zufall.zahl(0, T - 1));
        if (karten[k].kk == 1) {
          // zeit keeps its old value, so the first answer later this day still moves the task: to
          // box 1 if right, to box 5 if wrong.
          karten[k].kk = 2;
          // Counts as the day's log row, so answers on the same day add no further one.
          karten[k].log_tag = tag;
          log_a.binden(1, rowid_a[k])
              .binden(2, kalender.Text(tagesbeginn + 7 * 3600 + 30 * 60))
              .binden(3, "Nachgelernt");
          log_a.ausfuehren();
          ++nachgelernt;
          ++aufgabenlog;
        }
      }

      // Spreads the runs over eight hours: 4 runs start 7200 seconds apart. The test avoids a
      // division by zero when there are no runs.
      const int abstand = p.laeufe_je_tag > 0 ? 8 * 3600 / p.laeufe_je_tag : 0;
      for (int lauf = 0; lauf < p.laeufe_je_tag; ++lauf) {
        // The second draw covers all sheets, favourites included: with 100 sheets, 10 of them
        // favourites, about 64 % of the runs go to a favourite.
        const int b = zufall.chance(0.6) ? blaetter_reihenfolge[static_cast<std::size_t>(zufall.zahl(0, lieblinge - 1))]
                                         : zufall.zahl(0, p.blaetter - 1);
        // The tasks not yet learnt (box 1 stays out); all of them once learnt.
        auswahl.clear();
        for (int t = 0; t < T; ++t) {
          const std::size_t k = static_cast<std::size_t>(b * T + t);
          if (karten[k].kk != 1) auswahl.push_back(k);
        }
        // With zero tasks per sheet the selection stays empty even so, and the run is logged with
        // zero counts.
        if (auswahl.empty())
          for (int t = 0; t < T; ++t) auswahl.push_back(static_cast<std::size_t>(b * T + t));
        std::shuffle(auswahl.begin(), auswahl.end(), zufall.generator());

        const int n = static_cast<int>(auswahl.size());
        // From 13:00 on, with up to 20 minutes of random delay: of 4 runs, the second starts
        // between 15:00 and 15:20.
        const Zeit start = tagesbeginn + 13 * 3600 + lauf * abstand + zufall.zahl(0, 1200);
        int richtig = 0, dauer = 0;
        for (const std::size_t k : auswahl) {
          dauer += zufall.zahl(8, 45);
          // Held at 23:59:59 at the latest; otherwise a late answer would fall on the next day and
          // upset the comparison of days below.
          const Zeit jetzt = std::min(start + dauer, tagesbeginn + Tag_Sekunden - 1);
          const bool ok = zufall.chance(0.72);
          richtig += ok;
          Kartenzustand& karte = karten[k];
          // Only a task's first answer of the day gets a log row; repeats in later runs count in
          // the run's totals alone.
          if (karte.log_tag != tag) {
            log_a.binden(1, rowid_a[k]).binden(2, kalender.Text(jetzt)).binden(3, ok ? "True" : "False");
            log_a.ausfuehren();
            karte.log_tag = tag;
            ++aufgabenlog;
          }
          // A box changes at most once a day. The test for a negative value is needed by itself:
          // -1 / 86400 is 0 in integer division, so on day 0 an unanswered task would look already
          // moved.
          if (karte.zeit < 0 || karte.zeit / Tag_Sekunden != tag) {
            // Wrong goes to box 5, the first answer ever, if right, to box 2, and any other right
            // answer one box down, to 1 at the lowest. After a mistake, right answers on four days
            // lead 5, 4, 3, 2, 1.
            karte.kk = !ok ? 5 : karte.zeit < 0 ? 2 : std::max<std::int8_t>(1, static_cast<std::int8_t>(karte.kk - 1));
            karte.zeit = jetzt;
          }
        }
        const Zeit ende = std::min(start + dauer, tagesbeginn + Tag_Sekunden - 1);
        char inhalt[64];
        // Tasks, right, wrong and duration: 10 tasks with 7 right in 245 seconds give
        // "10-7-3-04:05".
        std::snprintf(inhalt, sizeof inhalt, "%d-%d-%d-%02d:%02d", n, richtig, n - richtig, dauer / 60 % 60,
                      dauer % 60);
        log.binden(1, rowid_ab[static_cast<std::size_t>(b)]).binden(2, kalender.Text(ende)).binden(3, inhalt);
        log.ausfuehren();
        ++laeufe;
      }
    }
  }

  // The card box in its final state, one row per task.
  std::array<std::int64_t, 6> je_kasten{};
  std::int64_t ungeuebt = 0;
  {
    Sqlite_Anweisung kk(db, "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (?, ?, ?)");
    for (std::size_t k = 0; k < karten.size(); ++k) {
      kk.binden(1, rowid_a[k]).binden(2, karten[k].kk);
      if (karten[k].zeit < 0) {
        // NULL marks a task never answered; the internal -1 must not reach Kalender::Text.
        kk.binden_null(3);
        ++ungeuebt;
      } else {
        kk.binden(3, kalender.Text(karten[k].zeit));
      }
      kk.ausfuehren();
      // Boxes are numbered from 1 to 5, so slot 0 stays unused. Tasks never practised are counted
      // in box 3 here as well as in ungeuebt.
      ++je_kasten[static_cast<std::size_t>(karten[k].kk)];
    }
  }

  verbindung.ausfuehren("INSERT INTO Einstellungen (Parameter, Wert) VALUES ('DB_Version', '3')");
  verbindung.ausfuehren("COMMIT");

  std::cerr << "zendrabel_generator: " << p.blaetter << " Blätter, " << rowid_a.size() << " Aufgaben, " << laeufe
            << " Läufe, " << aufgabenlog << " Aufgabenlogzeilen (" << nachgelernt
            << " nachgelernt), Kästen 1-5: " << je_kasten[1] << '-' << je_kasten[2] << '-' << je_kasten[3] << '-'
            << je_kasten[4] << '-' << je_kasten[5] << ", ungeübt " << ungeuebt << '\n';
}

// Accepts the text only if all of it is a number that fits the type of wert: an empty text, "12x",
// "+5" or a value too large is refused, as is a minus sign for the unsigned seed.
bool Lesen(const char* text, auto& wert) {
  const std::string_view s(text);
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return fehler == std::errc() && ende == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  Parameter p;
  // The count of arguments is tested first, so no missing argument is read. Sheets and days must
  // be at least 1, while zero tasks or runs are handled in Erzeugen.
  const bool ok = (argc == 6 || argc == 7) && Lesen(argv[2], p.blaetter) && Lesen(argv[3], p.aufgaben_je_blatt) &&
                  Lesen(argv[4], p.tage) && Lesen(argv[5], p.laeufe_je_tag) && (argc == 6 || Lesen(argv[6], p.seed)) &&
                  p.blaetter > 0 && p.aufgaben_je_blatt >= 0 && p.tage > 0 && p.laeufe_je_tag >= 0;
  if (!ok) {
    std::cerr << "Aufruf: " << argv[0] << " DATEI BLÄTTER AUFGABEN_JE_BLATT TAGE LÄUFE_JE_TAG [SEED=42]\n";
    return 2;
  }
  p.datei = argv[1];
  // A suffix on the same path keeps both names in one directory, so that the rename need not cross
  // file systems.
  const std::string entsteht = p.datei + ".entsteht";
  try {
    // Clears what an interrupted run left behind; a file that does not exist is no error here.
    std::filesystem::remove(entsteht);
    const auto beginn = std::chrono::steady_clock::now();
    Erzeugen(p, entsteht);
    // The connection is local to Erzeugen and therefore gone by now. An existing target file is
    // replaced.
    std::filesystem::rename(entsteht, p.datei);
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
    std::cerr << "zendrabel_generator: " << p.datei << " in " << dauer.count() << " s\n";
  } catch (const std::exception& e) {
    std::error_code egal;
    // The overload with an error code does not throw for file errors, so a failed removal does not
    // hide the message of the real error.
    std::filesystem::remove(entsteht, egal);
    std::cerr << "zendrabel_generator: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
