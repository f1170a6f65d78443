/*
 * Runs whole sheets through Aufgabenblatt_Lauf with scripted answers and checks what reaches the
 * database, the status text, the result screen and the dialogs. A test fills the store and the
 * Drehbuch, then opens the store, registers a Skript_Runner for one sheet kind and asks for the
 * sheet. For a presented task the runner books the scripted answer and emits weiter or abbrechen,
 * which drives the run on to its result screen or back to the choice. Settings and rows must be in
 * place before the opening, and Ereignisse_Abarbeiten must run before results are read.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <deque>
#include <functional>
#include <utility>

#include "platform/Beobachtbar.h"
#include "practice/bildschirme/Arbeitsflaeche.h"
#include "practice/bildschirme/Aufgabenblatt_Lauf.h"
#include "practice/bildschirme/Ergebnisanzeige.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The two aborts differ in whether an answer is booked first: Abbruch_Vorher leaves the task
// untouched, Abbruch_Nachher books it as right and then leaves.
enum class Aktion { Richtig, Falsch, Abbruch_Vorher, Abbruch_Nachher };

// Answers each presentation from a script and records what it was shown.
struct Drehbuch {
  // Once the script is used up, further tasks are answered right, so a test need only spell out
  // the part it cares about.
  std::deque<Aktion> aktionen;
  qint64 sekunden_je_aufgabe = 0;
  std::vector<qint64> vorgelegt;          // task keys
  std::vector<qint64> blaetter;           // sheet keys
  std::vector<bool> menues_bei_vorlage;   // menus enabled while the task was shown
  std::function<void()> vor_der_antwort;  // runs on the first presentation, before its answer
};

// Answers inside starten itself, without waiting for input, so a whole run passes during event
// processing. It keeps no state of its own: script and record live in the Drehbuch it refers to,
// which must outlive it along with flaeche and uhr.
class Skript_Runner : public Aufgabenrunner {
public:
  Skript_Runner(Drehbuch& buch, Test_Flaeche& flaeche, Test_Uhr& uhr) : buch_(buch), flaeche_(flaeche), uhr_(uhr) {}
  void starten(Aufgabenblatt_Lauf& lauf, QFrame* frame) override {
    new QLabel(QStringLiteral("Aufgabe"), frame);
    buch_.vorgelegt.push_back(lauf.Aufgabe().A_D_Rowid_A);
    buch_.blaetter.push_back(lauf.Blatt().AB_D_Rowid_AB);
    buch_.menues_bei_vorlage.push_back(flaeche_.menues_frei);
    uhr_.vorstellen(buch_.sekunden_je_aufgabe);
    // exchange empties the hook before it is called, which limits it to the first presentation.
    if (buch_.vor_der_antwort) std::exchange(buch_.vor_der_antwort, nullptr)();
    const Aktion a = buch_.aktionen.empty() ? Aktion::Richtig : buch_.aktionen.front();
    // Taken off before the signals go out, so that the script already stands at the next step if
    // weiter leads straight to another task.
    if (!buch_.aktionen.empty()) buch_.aktionen.pop_front();
    switch (a) {
      case Aktion::Richtig:
        lauf.Antwort_Buchen(true);
        emit weiter();
        break;
      case Aktion::Falsch:
        lauf.Antwort_Buchen(false);
        emit weiter();
        break;
      case Aktion::Abbruch_Vorher:
        emit abbrechen();
        break;
      case Aktion::Abbruch_Nachher:
        lauf.Antwort_Buchen(true);
        emit abbrechen();
        break;
    }
  }

private:
  Drehbuch& buch_;
  Test_Flaeche& flaeche_;
  Test_Uhr& uhr_;
};

class Lauf : public ::testing::Test {
protected:
  void Vorbereiten() {
    db = t.Oeffnen();
    flaeche = std::make_unique<Test_Flaeche>(*db);
    lauf = std::make_unique<Aufgabenblatt_Lauf>(*flaeche);
    // Einsetzübung is the one kind with a runner here; sheets of other kinds show what happens
    // without one. The lambda reads flaeche when it is called, so flaeche must still be set then.
    lauf->Runner_Registrieren(QStringLiteral("Einsetzübung"),
                              [this] { return std::make_unique<Skript_Runner>(buch, *flaeche, p.uhr); });
  }
  void Starten(qint64 blatt) {
    Vorbereiten();
    lauf->Aufgabenblatt_Abfragen(blatt);
    // Lets pending events run, which carries the run to its end or its result screen before the
    // test looks.
    Ereignisse_Abarbeiten();
  }

  // Null both without a frame and without a result screen in it, so tests use it to check that no
  // result is shown.
  Ergebnisanzeige* Anzeige() { return flaeche->frame ? flaeche->frame->findChild<Ergebnisanzeige*>() : nullptr; }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  Drehbuch buch;
  // The order of these three matters: they are destroyed from the bottom up, so the run goes
  // before the surface it was given, and the surface before its database.
  std::unique_ptr<Datenbank> db;
  std::unique_ptr<Test_Flaeche> flaeche;
  std::unique_ptr<Aufgabenblatt_Lauf> lauf;
};

// Seven presentations of 65 seconds make 455 seconds, that is 07:35, and move the clock from
// 10:15:30 to 10:23:05. The wrong task is asked again after the other three until it is right; the
// repeats change neither the counts nor its box.
TEST_F(Lauf, FalscheAufgabeKommtAmEndeWiederUndZaehltEinmal) {
  const qint64 blatt = t.Blatt(1);
  for (int i = 1; i <= 4; ++i) t.Aufgabe(blatt, i);
  buch.aktionen = {Aktion::Richtig, Aktion::Falsch, Aktion::Richtig, Aktion::Richtig,
                   Aktion::Falsch,  Aktion::Falsch, Aktion::Richtig};
  buch.sekunden_je_aufgabe = 65;
  Starten(blatt);

  ASSERT_EQ(buch.vorgelegt.size(), 7u);
  const qint64 falsche = buch.vorgelegt[1];
  EXPECT_EQ(buch.vorgelegt[4], falsche);
  EXPECT_EQ(buch.vorgelegt[5], falsche);
  EXPECT_EQ(buch.vorgelegt[6], falsche);
  EXPECT_EQ(flaeche->status.wert(), QStringLiteral("Gesamt: 4  Richtig: 3  Fehler: 1  Rest: 0"));
  ASSERT_NE(Anzeige(), nullptr);
  EXPECT_EQ(Anzeige()->findChild<QLabel*>(QStringLiteral("Ergebnistext"))->text(),
            QStringLiteral("\n"
                           "Ergebnisse:\n"
                           "\n"
                           "Aufgabenblatt:           Blatt 1\n"
                           "Gesamtzahl der Aufgaben:    4\n"
                           "Richtig gelöst:             3\n"
                           "Fehler:                     1\n"
                           "Benötigte Zeit:          07:35 Minuten:Sekunden"));
  // The run row has no task key; its text gives total, right, wrong and duration, and its time is
  // that of the end of the run.
  EXPECT_EQ(Zeilen(db->con(), "SELECT Rowid_AB, Rowid_A, Zeitpunkt, Inhalt FROM Log"),
            (std::vector<QStringList>{{QString::number(blatt), "NULL", "2024-12-11 10:23:05", "4-3-1-07:35"}}));
  // The tasks start in box 3: a right first answer moves a task to 2, a wrong one puts it in 5,
  // where the later right answer leaves it.
  for (qint64 a : buch.vorgelegt)
    EXPECT_EQ(Kasten_Und_Zeit(db->con(), a).left(1), a == falsche ? QStringLiteral("5") : QStringLiteral("2"));
  // One task log row per task and day: the first answer.
  EXPECT_EQ(Wert(db->con(), "SELECT Inhalt FROM LogAufgaben WHERE Rowid_A = " + std::to_string(falsche)),
            QStringLiteral("False"));
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QStringLiteral("4"));
  // Menus stay off from the first task to the result screen.
  for (bool frei : buch.menues_bei_vorlage) EXPECT_FALSE(frei);
  EXPECT_FALSE(flaeche->menues_frei);

  Anzeige()->findChild<QPushButton*>(QStringLiteral("Alle_Aufgabenblaetter"))->click();
  Ereignisse_Abarbeiten();
  EXPECT_TRUE(flaeche->menues_frei);
  EXPECT_EQ(flaeche->auswahl, 1);
}

// The run row belongs to a finished run, so an abort leaves none, while answers already booked
// stay: box 2 for the right one, box 5 for the wrong one. The clock stands still here, hence the
// same time on both.
TEST_F(Lauf, AbbruchOhneErgebnisUndOhneLogzeile) {
  const qint64 blatt = t.Blatt(1);
  for (int i = 1; i <= 4; ++i) t.Aufgabe(blatt, i);
  buch.aktionen = {Aktion::Richtig, Aktion::Falsch, Aktion::Abbruch_Vorher};
  Starten(blatt);

  ASSERT_EQ(buch.vorgelegt.size(), 3u);
  EXPECT_EQ(Anzeige(), nullptr);
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_TRUE(flaeche->menues_frei);
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Log"), QStringLiteral("0"));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), buch.vorgelegt[0]), QStringLiteral("2 2024-12-11 10:15:30"));
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), buch.vorgelegt[1]), QStringLiteral("5 2024-12-11 10:15:30"));
  // Left before its answer was judged: it stays where it was.
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), buch.vorgelegt[2]), QStringLiteral("3 NULL"));
}

TEST_F(Lauf, AbbruchNachDerPruefungBewegtDieAufgabe) {
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  t.Aufgabe(blatt, 2);
  buch.aktionen = {Aktion::Abbruch_Nachher};
  Starten(blatt);
  ASSERT_EQ(buch.vorgelegt.size(), 1u);
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), buch.vorgelegt[0]).left(1), QStringLiteral("2"));
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Log"), QStringLiteral("0"));
}

// Whole hours are dropped: 3723 seconds are 1 hour, 2 minutes and 3 seconds and give 02:03, while
// 307 seconds give 05:07. The log and the result screen must show the same text.
TEST_F(Lauf, DauerOhneStunden) {
  EXPECT_EQ(Aufgabenblatt_Lauf::Dauer_Text(3723), QStringLiteral("02:03"));
  EXPECT_EQ(Aufgabenblatt_Lauf::Dauer_Text(307), QStringLiteral("05:07"));
  EXPECT_EQ(Aufgabenblatt_Lauf::Dauer_Text(0), QStringLiteral("00:00"));
  // A faultless first run would otherwise bring up the promotion message.
  t.Einstellung(QStringLiteral("Schnellhochstufung"), QStringLiteral("False"));
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  buch.sekunden_je_aufgabe = 3723;
  Starten(blatt);
  EXPECT_EQ(Wert(db->con(), "SELECT Inhalt FROM Log"), QStringLiteral("1-1-0-02:03"));
  ASSERT_NE(Anzeige(), nullptr);
  EXPECT_EQ(Anzeige()->findChild<QLabel*>(QStringLiteral("Ergebnistext"))->text(),
            QStringLiteral("\n"
                           "Ergebnisse:\n"
                           "\n"
                           "Aufgabenblatt:           Blatt 1\n"
                           "Gesamtzahl der Aufgaben:    1\n"
                           "Richtig gelöst:             1\n"
                           "Fehler:                     0\n"
                           "Benötigte Zeit:          02:03 Minuten:Sekunden"));
}

TEST_F(Lauf, NaechstesAufgabenblattDerReiheNach) {
  t.Einstellung(QStringLiteral("Schnellhochstufung"), QStringLiteral("False"));
  const qint64 a = t.Blatt(1), b = t.Blatt(2), c = t.Blatt(3);
  for (qint64 blatt : {a, b, c}) t.Aufgabe(blatt, 1);
  Starten(a);
  // The order holds sheet numbers and not row keys. It is set after sheet a has already been run,
  // in time for the first click on the next button.
  lauf->Reihenfolge_Setzen({qint64(1), qint64(2), qint64(3)});
  // Three clicks for three sheets: the first two start b and c, the third finds no successor.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Anzeige(), nullptr) << i;
    Anzeige()->naechstes()->click();
    Ereignisse_Abarbeiten();
  }
  EXPECT_EQ(buch.blaetter, (std::vector<qint64>{a, b, c}));
  // After the last one there is no next sheet: back to the choice.
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_TRUE(flaeche->menues_frei);
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Log"), QStringLiteral("3"));
}

// What cannot be written is never lost silently: one message per run, no
// result screen that claims success, back to the choice.
struct Schreibfehlerfall {
  const char* name;
  // Gets both connections, since an exclusive lock must come from another one, while query_only
  // acts on the connection that sets it.
  std::function<void(SQLite::Database& store, SQLite::Database& andere)> stoeren;
  const char* grund;
  const char* aufgabenlog;  // task log rows afterwards
};

void PrintTo(const Schreibfehlerfall& f, std::ostream* os) { *os << f.name; }

class Schreibfehler_Lauf : public Lauf, public ::testing::WithParamInterface<Schreibfehlerfall> {};

TEST_P(Schreibfehler_Lauf, EineMeldungKeinErgebnisZurueckZurAuswahl) {
  const Schreibfehlerfall& f = GetParam();
  t.Einstellung(QStringLiteral("Schnellhochstufung"), QStringLiteral("False"));
  const qint64 blatt = t.Blatt(1);
  for (int i = 1; i <= 3; ++i) t.Aufgabe(blatt, i);
  SQLite::Database andere(t.datei.toStdString(), SQLite::OPEN_READWRITE);
  buch.aktionen = {Aktion::Falsch, Aktion::Richtig, Aktion::Richtig, Aktion::Richtig};
  // The disturbance starts with the first task, so the opening and the start of the run still
  // succeed.
  buch.vor_der_antwort = [&] { f.stoeren(db->con(), andere); };
  Starten(blatt);

  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{
                {Dialogart::Fehler, "Fehler",
                 QStringLiteral("Dein Ergebnis konnte nicht gespeichert werden: ") + QString::fromUtf8(f.grund)}}));
  EXPECT_EQ(Anzeige(), nullptr);
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_TRUE(flaeche->menues_frei);
  // The disturbance ends; what was stored can be read again.
  try {
    // Needed for the lock case, where andere still holds the exclusive transaction and would block
    // the reads below.
    andere.exec("ROLLBACK");
  } catch (const SQLite::Exception&) {
    // no transaction open
  }
  db->con().exec("PRAGMA query_only = 0");
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Log"), QStringLiteral("0"));
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM LogAufgaben"), QString::fromLatin1(f.aufgabenlog));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schreibfehler_Lauf,
    ::testing::Values(
        Schreibfehlerfall{"AnderesProgrammSperrt",
                          [](SQLite::Database&, SQLite::Database& andere) { andere.exec("BEGIN EXCLUSIVE"); },
                          "Die Datenbank wird gerade von einem anderen Programm benutzt.", "0"},
        Schreibfehlerfall{"Schreibgeschuetzt",
                          [](SQLite::Database& store, SQLite::Database&) { store.exec("PRAGMA query_only = 1"); },
                          "Die Datenbank lässt sich nicht beschreiben.", "0"},
        Schreibfehlerfall{"LaufzeileAmEnde",
                          [](SQLite::Database&, SQLite::Database& andere) {
                            // The trigger rejects rows for Log alone, so the three task rows are
                            // stored and the failure comes at the end of the run. The RAISE text
                            // turns up in the message.
                            andere.exec(
                                "CREATE TRIGGER Log_Voll BEFORE INSERT ON Log "
                                "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END");
                          },
                          "Datenbankfehler (kein Platz).", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

class Schnellhochstufung_Lauf : public Lauf, public ::testing::WithParamInterface<bool> {};

// Both tasks are new and, with an empty script, answered right. With the setting on they end in
// box 1 at once, otherwise one step down from 3 to 2.
TEST_P(Schnellhochstufung_Lauf, MeldungNurWennEingeschaltet) {
  t.Einstellung(QStringLiteral("Schnellhochstufung"), GetParam() ? QStringLiteral("True") : QStringLiteral("False"));
  const qint64 blatt = t.Blatt(1);
  const qint64 x = t.Aufgabe(blatt, 1), y = t.Aufgabe(blatt, 2);
  Starten(blatt);
  if (GetParam()) {
    EXPECT_EQ(p.dialoge.entnehmen(),
              (std::vector<Dialogeintrag>{
                  {Dialogart::Information, "Schnellhochstufung",
                   "Toll gemacht! Schon beim ersten Mal waren alle Aufgaben im neuen Aufgabenblatt richtig. Alle "
                   "Aufgaben kommen sofort in den Karteikasten 1."}}));
  }
  const QString kasten = GetParam() ? QStringLiteral("1") : QStringLiteral("2");
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), x).left(1), kasten);
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), y).left(1), kasten);
}

INSTANTIATE_TEST_SUITE_P(Ein_Aus, Schnellhochstufung_Lauf, ::testing::Bool());

TEST_F(Lauf, KeineSchnellhochstufungNachEinemFehlerImLauf) {
  // Set back this morning, its wrong answer today writes no "False" row: only
  // the run's own count of wrong first attempts tells.
  const qint64 blatt = t.Blatt(1);
  const qint64 x = t.Aufgabe(blatt, 1, 2, QStringLiteral("2024-12-01 08:00:00"));
  t.Aufgabeneintrag(x, QStringLiteral("2024-12-11 07:00:00"), QStringLiteral("Nachgelernt"));
  // One task, wrong and then right: the run ends with nothing left to ask, yet the first answer
  // decides, so the task stays in box 5 and the row reads 1-0-1.
  buch.aktionen = {Aktion::Falsch, Aktion::Richtig};
  Starten(blatt);
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Kasten_Und_Zeit(db->con(), x).left(1), QStringLiteral("5"));
  EXPECT_EQ(Wert(db->con(), "SELECT Inhalt FROM Log"), QStringLiteral("1-0-1-00:00"));
}

struct Uploadfall {
  const char* name;
  bool nach_jeder;
  const char* letzter;
  bool upload;
};

void PrintTo(const Uploadfall& f, std::ostream* os) { *os << f.name; }

class Upload_Nach_Lauf : public Lauf, public ::testing::WithParamInterface<Uploadfall> {};

// An upload is due when the last one was on an earlier day, or on the same day if one is wanted
// after each exercise.
TEST_P(Upload_Nach_Lauf, NurWennFaellig) {
  const auto& f = GetParam();
  for (const auto& [name, wert] :
       std::vector<std::pair<const char*, const char*>>{{"Upload_Aktiv", "True"},
                                                        {"Vorname", "Lena"},
                                                        {"Nachname", "Berg"},
                                                        {"Uploadkennung", "lb7"},
                                                        {"Upload_Nach_Jeder_Uebung", f.nach_jeder ? "True" : "False"},
                                                        {"Letzter_Upload", f.letzter}})
    t.Einstellung(QString::fromLatin1(name), QString::fromLatin1(wert));
  const qint64 blatt = t.Blatt(1);
  t.Aufgabe(blatt, 1);
  t.Laufeintrag(blatt, QStringLiteral("2024-12-01 08:00:00"), QStringLiteral("1-1-0-00:10"));  // no promotion
  Starten(blatt);
  EXPECT_EQ(flaeche->uploads, f.upload ? 1 : 0);
  // The new time is expected in all four cases, also where no upload is started, and as a single
  // row, so the setting is replaced and not added a second time.
  EXPECT_EQ(Zeilen(t.datei, "SELECT Wert FROM Einstellungen WHERE Parameter = 'Letzter_Upload' ORDER BY rowid"),
            (std::vector<QStringList>{{"2024-12-11 10:15:30"}}));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Upload_Nach_Lauf,
                         ::testing::Values(Uploadfall{"HeuteSchon", false, "2024-12-11 08:00:00", false},
                                           Uploadfall{"Gestern", false, "2024-12-10 08:00:00", true},
                                           Uploadfall{"NochNie", false, "", true},
                                           Uploadfall{"NachJederUebung", true, "2024-12-11 08:00:00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Leerfall {
  const char* name;
  std::vector<int> kaesten;  // 0: a task without card-box row
};

void PrintTo(const Leerfall& f, std::ostream* os) { *os << f.name; }

class Ohne_Aufgaben_Zum_Ueben : public Lauf, public ::testing::WithParamInterface<Leerfall> {};

// A sheet with nothing to practise is not run: a note, the choice comes back
// and no run is logged.
TEST_P(Ohne_Aufgaben_Zum_Ueben, HinweisUndZurueckZurAuswahl) {
  const qint64 blatt = t.Blatt(1);
  for (std::size_t i = 0; i < GetParam().kaesten.size(); ++i) {
    const int lfd = static_cast<int>(i) + 1;
    if (GetParam().kaesten[i])
      t.Aufgabe(blatt, lfd, GetParam().kaesten[i], QStringLiteral("2024-12-01 08:00:00"));
    else
      t.Aufgabe_Ohne_Karteikasten(blatt, lfd);
  }
  // The steps of Starten are taken singly here, so that messages from the opening can be removed
  // before those of the run are checked.
  Vorbereiten();
  p.dialoge.entnehmen();  // tasks without card-box row are reported by the opening
  lauf->Aufgabenblatt_Abfragen(blatt);
  Ereignisse_Abarbeiten();

  EXPECT_EQ(p.dialoge.entnehmen(), (std::vector<Dialogeintrag>{{Dialogart::Information, "Hinweis",
                                                                "Dieses Aufgabenblatt hat keine Aufgaben zum Üben."}}));
  EXPECT_TRUE(buch.vorgelegt.empty());
  EXPECT_EQ(Anzeige(), nullptr);
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_TRUE(flaeche->menues_frei);
  EXPECT_EQ(Wert(db->con(), "SELECT count(*) FROM Log"), QStringLiteral("0"));
}

// Tasks in box 1 are done, and tasks without a card-box row do not count either, so none of the
// three sheets has anything to ask.
INSTANTIATE_TEST_SUITE_P(Faelle, Ohne_Aufgaben_Zum_Ueben,
                         ::testing::Values(Leerfall{"AlleInKasten1", {1, 1, 1}}, Leerfall{"OhneAufgaben", {}},
                                           Leerfall{"OhneKarteikasten", {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind the program does not know is treated as fatal: a warning, then the immediate end of the
// program, with no task presented.
TEST_F(Lauf, UnbekannteAufgabenblattartBeendetSofort) {
  const qint64 blatt = t.Blatt(1, QStringLiteral("Lückentext"));
  t.Aufgabe(blatt, 1);
  Starten(blatt);
  EXPECT_EQ(p.dialoge.entnehmen(),
            (std::vector<Dialogeintrag>{{Dialogart::Warnung, "Fehler", "Unbekannte Aufgabenblattart: Lückentext"}}));
  EXPECT_EQ(p.ende.art, Test_Programmende::Art::sofort);
  EXPECT_TRUE(buch.vorgelegt.empty());
}

}  // namespace

namespace {

// The counterpart to an unknown kind: this one is known but has no runner registered in
// Vorbereiten, so the run gives a note and returns to the choice while the program goes on.
TEST_F(Lauf, BekannteArtOhneUebungsbildschirmFuehrtZurueckZurAuswahl) {
  const qint64 blatt = t.Blatt(1, QStringLiteral("Vokabel-Hörübung"));
  t.Aufgabe(blatt, 1);
  Starten(blatt);
  EXPECT_EQ(
      p.dialoge.entnehmen(),
      (std::vector<Dialogeintrag>{{Dialogart::Information, "Hinweis",
                                   "Aufgabenblätter der Art „Vokabel-Hörübung“ können noch nicht geübt werden."}}));
  EXPECT_FALSE(p.ende.angefordert());
  EXPECT_EQ(flaeche->auswahl, 1);
  EXPECT_TRUE(flaeche->menues_frei);
  EXPECT_TRUE(buch.vorgelegt.empty());
}

}  // namespace
