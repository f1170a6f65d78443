/*
 * Checks how the store saves, overwrites, refuses and deletes exercise sheets and topic areas in a
 * real SQLite database. The tests fill the tables through t, open the store, run an operation and
 * read the rows back with plain SQL. What must not change is read before the operation and
 * compared afterwards, as the whole content for failures and as chosen queries for successes. The
 * outcome travels in the return value alone, so the list of shown dialogs has to stay empty
 * throughout.
 */
#include <gtest/gtest.h>

#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

using Tabellen = std::vector<QStringList>;

// Builds a sheet with fixed texts and tasks numbered from 1 to aufgaben. An empty nummer leaves
// the choice of the number to the store. Angabe, Beispiel and Lösung are separate here, but the
// tests expect them joined with #bt# in the single column Beispiel.
Aufgabenblatt_erstellt Neues_Blatt(const QString& nummer, int aufgaben,
                                   const QString& bereich = QStringLiteral("Verben")) {
  Aufgabenblatt_erstellt b{bereich,
                           QStringLiteral("https://hilfe.example/neu"),
                           nummer,
                           QStringLiteral("6"),
                           QStringLiteral("Multiple Choice"),
                           QStringLiteral("Neues Blatt"),
                           QStringLiteral("Angabe neu"),
                           QStringLiteral("Beispiel #b#neu#/b#"),
                           QStringLiteral("Lösung neu"),
                           {}};
  for (int i = 1; i <= aufgaben; ++i)
    b.Aufgaben.push_back({i, QStringLiteral("Neue Aufgabe %1").arg(i), QStringLiteral("Neue Lösung %1").arg(i)});
  return b;
}

std::string Zahl(qint64 wert) { return std::to_string(wert); }

// GoogleTest builds a new fixture for each test, so no rows carry over. The members are destroyed
// in reverse order, which keeps the folder and the platform alive until t is gone.
class Aufgabenblatt_Speicher : public ::testing::Test {
protected:
  // A sheet with tasks in several boxes, run and task log rows and a learning path row.
  qint64 Geuebtes_Blatt(int nummer, int aufgaben) {
    const qint64 blatt = t.Blatt(nummer);
    for (int i = 1; i <= aufgaben; ++i) {
      // Spreads the tasks over boxes 1 to 5: task 1 goes to box 2, task 4 to box 5, task 5 to box
      // 1. The day stays between 1 and 9, because the text already holds its leading zero; task 8
      // gets 09, task 9 gets 01.
      const qint64 a = t.Aufgabe(blatt, i, 1 + i % 5, QStringLiteral("2024-12-0%1 09:00:00").arg(1 + i % 9));
      t.Aufgabeneintrag(a, QStringLiteral("2024-12-01 09:00:00"), QStringLiteral("True"));
    }
    t.Laufeintrag(blatt, QStringLiteral("2024-12-01 09:05:00"), QStringLiteral("4-3-1-02:10"));
    t.Lernpfad(blatt, nummer * 10);
    return blatt;
  }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
};

struct Nummernfall {
  const char* name;
  int vorhandene_blaetter;
  QString erwartet;
};
// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// Nummernfall. It prints the case name in place of the raw bytes.
void PrintTo(const Nummernfall& fall, std::ostream* os) { *os << fall.name; }

class Naechste_Nummer : public Aufgabenblatt_Speicher, public ::testing::WithParamInterface<Nummernfall> {};

// Saves a sheet without a number and follows it through the tables. After sheets 1 to 12 it must
// get 13, in an empty database 1. The sheet "99a" makes a thirteenth row in the first case, so
// counting rows would give the wrong number.
TEST_P(Naechste_Nummer, NeuesBlattMitAufgabenVerknuepfungUndKaesten) {
  const qint64 bereich = t.Bereich(QStringLiteral("Verben"));
  for (int nr = 1; nr <= GetParam().vorhandene_blaetter; ++nr)
    t.Aufgabe(t.Blatt(nr, QStringLiteral("Einsetzübung"), bereich), 1);
  // A number stored as text does not count.
  if (GetParam().vorhandene_blaetter) t.Blatt(QStringLiteral("99a"), QStringLiteral("Einsetzübung"), bereich);
  auto db = t.Oeffnen();
  Aufgabenblatt_erstellt blatt = Neues_Blatt(QString(), 3);

  EXPECT_TRUE(db->Aufgabenblatt_Speichern(blatt));
  const QString nummer = GetParam().erwartet;
  // The store writes the chosen number back into the caller's sheet.
  EXPECT_EQ(blatt.Aufgabenblattnummer, nummer);
  // The editor tells the outcome, the store shows nothing.
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  auto& con = t.con();
  // Relies on the sheet just saved having the highest Rowid_AB.
  const QString neu = Wert(con, "SELECT max(Rowid_AB) FROM Aufgabenblaetter");
  const std::string b = neu.toStdString();
  // Number and class are handed over as strings but must be stored as integers. The rows come back
  // as text, so only typeof can show the difference.
  EXPECT_EQ(Zeilen(con,
                   "SELECT Aufgabenblattnummer, typeof(Aufgabenblattnummer), Klasse, typeof(Klasse), "
                   "Aufgabenblattart, Rowid_GB, Aufgabenblattname, URL, Beispiel FROM Aufgabenblaetter "
                   "WHERE Rowid_AB = " +
                       b),
            (Tabellen{{nummer, "integer", "6", "integer", "Multiple Choice", QString::number(bereich), "Neues Blatt",
                       "https://hilfe.example/neu", "Angabe neu#bt#Beispiel #b#neu#/b##bt#Lösung neu"}}));
  EXPECT_EQ(Zeilen(con, "SELECT Rowid_GB FROM GramBer_AufgBlae WHERE Rowid_AB = " + b),
            (Tabellen{{QString::number(bereich)}}));
  // The inner join checks the pairing as well: a task without a box row would be missing, one with
  // two would appear twice. New tasks start in box 3 with no time set.
  EXPECT_EQ(Zeilen(con,
                   "SELECT a.LfdNr, a.Aufgabentext, a.Loesungstext, k.KK, k.Zeitpunkt FROM Aufgaben a "
                   "JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A WHERE a.Rowid_AB = " +
                       b + " ORDER BY a.rowid"),
            (Tabellen{{"1", "Neue Aufgabe 1", "Neue Lösung 1", "3", "NULL"},
                      {"2", "Neue Aufgabe 2", "Neue Lösung 2", "3", "NULL"},
                      {"3", "Neue Aufgabe 3", "Neue Lösung 3", "3", "NULL"}}));
  // Saving a sheet does not put it on the learning path.
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM Lernpfad WHERE Rowid_AB = " + b), QStringLiteral("0"));
}

// The last argument turns the case name into the test's name, so names must be unique and consist
// of ASCII letters and digits, hence "Zwoelf".
INSTANTIATE_TEST_SUITE_P(Faelle, Naechste_Nummer,
                         ::testing::Values(Nummernfall{"NachZwoelfBlaettern", 12, "13"},
                                           Nummernfall{"LeereDatenbank", 0, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sheet 8 shrinks from 8 tasks to 6 and moves to another topic area, while sheet 9 with its 2
// tasks stands by as the neighbour. Of the 10 box rows before, 6 + 2 = 8 must be there afterwards.
TEST_F(Aufgabenblatt_Speicher, UeberschreibenErsetztNurDieAufgabenDiesesBlatts) {
  const qint64 acht = Geuebtes_Blatt(8, 8);
  Geuebtes_Blatt(9, 2);
  // The new topic area has to exist before saving; a missing one is refused even when overwriting.
  const qint64 nomen = t.Bereich(QStringLiteral("Nomen"));
  auto db = t.Oeffnen();
  auto& con = t.con();
  const std::string a8 = Zahl(acht);
  const std::string andere_aufgaben = "SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB <> " + a8;
  // Each query must give the same rows before and after. The link table is read whole, so the link
  // row of sheet 8 stays with its old topic area although its Rowid_GB changes. Both logs are read
  // whole too, so entries for the replaced tasks survive.
  const std::vector<std::string> unveraendert = {
      "SELECT * FROM Aufgaben WHERE Rowid_AB <> " + a8 + " ORDER BY rowid",
      "SELECT * FROM Karteikasten WHERE Rowid_A IN (" + andere_aufgaben + ") ORDER BY rowid",
      "SELECT * FROM Aufgabenblaetter WHERE Rowid_AB <> " + a8,
      "SELECT * FROM GramBer_AufgBlae ORDER BY rowid",
      "SELECT * FROM Lernpfad ORDER BY rowid",
      "SELECT * FROM Log ORDER BY rowid",
      "SELECT * FROM LogAufgaben ORDER BY rowid"};
  std::vector<Tabellen> vorher;
  for (const auto& sql : unveraendert) vorher.push_back(Zeilen(con, sql));

  Aufgabenblatt_erstellt blatt = Neues_Blatt(QStringLiteral("8"), 6, QStringLiteral("Nomen"));
  EXPECT_TRUE(db->Aufgabenblatt_Speichern(blatt, true));
  EXPECT_EQ(blatt.Aufgabenblattnummer, QStringLiteral("8"));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});

  // Searching by number and finding one row with the old Rowid_AB shows that the sheet was changed
  // in place. The link, log and learning path rows refer to that id and would otherwise lose their
  // sheet.
  EXPECT_EQ(Zeilen(con,
                   "SELECT Rowid_AB, Aufgabenblattnummer, Klasse, Aufgabenblattart, Rowid_GB, "
                   "Aufgabenblattname, URL, Beispiel FROM Aufgabenblaetter WHERE Aufgabenblattnummer = 8"),
            (Tabellen{{QString::number(acht), "8", "6", "Multiple Choice", QString::number(nomen), "Neues Blatt",
                       "https://hilfe.example/neu", "Angabe neu#bt#Beispiel #b#neu#/b##bt#Lösung neu"}}));
  Tabellen neue_aufgaben;
  for (int i = 1; i <= 6; ++i)
    neue_aufgaben.push_back({QString::number(i), QStringLiteral("Neue Aufgabe %1").arg(i), "3", "NULL"});
  // The left join keeps a task without a box row in the result, where it would show up as a
  // difference.
  EXPECT_EQ(Zeilen(con,
                   "SELECT a.LfdNr, a.Aufgabentext, k.KK, k.Zeitpunkt FROM Aufgaben a "
                   "LEFT JOIN Karteikasten k ON k.Rowid_A = a.Rowid_A WHERE a.Rowid_AB = " +
                       a8 + " ORDER BY a.rowid"),
            neue_aufgaben);
  // No card-box row of the old tasks is left behind.
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM Karteikasten"), QStringLiteral("8"));
  // Runs the same queries again; vorher holds the results in the same order, so the index pairs
  // them.
  for (std::size_t i = 0; i < unveraendert.size(); ++i)
    EXPECT_EQ(Zeilen(con, unveraendert[i]), vorher[i]) << unveraendert[i];
}

// One refused save: the topic area and overwrite flag to use, and the reason the store must give.
struct Ablehnungsfall {
  const char* name;
  QString bereich;
  bool ueberschreiben;
  Ablehnungsart art;
};
void PrintTo(const Ablehnungsfall& fall, std::ostream* os) { *os << fall.name; }

class Speichern_Abgelehnt : public Aufgabenblatt_Speicher, public ::testing::WithParamInterface<Ablehnungsfall> {};

// Sheets 1 to 3 exist, so number 2 is taken in every case. A refusal must leave the database and
// the caller's sheet as they were.
TEST_P(Speichern_Abgelehnt, AendertNichts) {
  for (int nr = 1; nr <= 3; ++nr) Geuebtes_Blatt(nr, 2);
  auto db = t.Oeffnen();
  const auto vorher = Inhalt(t.con());
  Aufgabenblatt_erstellt blatt = Neues_Blatt(QStringLiteral("2"), 4, GetParam().bereich);

  const auto ergebnis = db->Aufgabenblatt_Speichern(blatt, GetParam().ueberschreiben);
  // Stops the test on an unexpected success, since the lines below read the error.
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.fehler().Art, GetParam().art);
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Inhalt(t.con()), vorher);
  EXPECT_EQ(blatt.Aufgabenblattnummer, QStringLiteral("2"));
}

// In the second case the number is taken and the topic area is missing, yet the topic area is
// reported: it takes precedence over the number.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Speichern_Abgelehnt,
    ::testing::Values(Ablehnungsfall{"NummerVorhanden", "Verben", false, Ablehnungsart::Blattnummer_Vorhanden},
                      Ablehnungsfall{"GrammatikbereichFehlt", "Gibt es nicht", false,
                                     Ablehnungsart::Grammatikbereich_Fehlt},
                      Ablehnungsfall{"GrammatikbereichFehltAuchBeimUeberschreiben", "Gibt es nicht", true,
                                     Ablehnungsart::Grammatikbereich_Fehlt}),
    [](const auto& info) { return std::string(info.param.name); });

// One save that breaks off halfway; an empty nummer stands for a new sheet.
struct Fehlerfall {
  const char* name;
  QString nummer;
  bool ueberschreiben;
};
void PrintTo(const Fehlerfall& fall, std::ostream* os) { *os << fall.name; }

class Speichern_Scheitert : public Aufgabenblatt_Speicher, public ::testing::WithParamInterface<Fehlerfall> {};

// A trigger aborts the first insert into Karteikasten, when other rows are already written. The
// store has to undo those too, for a new sheet as well as for an overwritten one, whose old tasks
// must be back.
TEST_P(Speichern_Scheitert, MittendrinUndLaesstDenVorigenStand) {
  for (int nr = 1; nr <= 3; ++nr) Geuebtes_Blatt(nr, 3);
  auto db = t.Oeffnen();
  // Fails after the sheet row and the first task have been written.
  t.con().exec("CREATE TRIGGER Kasten_Sperre BEFORE INSERT ON Karteikasten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
  // Taken once the trigger is in place, so that the save is the only thing between the two
  // snapshots.
  const auto vorher = Inhalt(t.con());
  Aufgabenblatt_erstellt blatt = Neues_Blatt(GetParam().nummer, 5);

  const auto ergebnis = db->Aufgabenblatt_Speichern(blatt, GetParam().ueberschreiben);
  ASSERT_FALSE(ergebnis);
  // Keine marks a database error as opposed to a refusal by rule; the message from the trigger
  // must reach the caller in Grund.
  EXPECT_EQ(ergebnis.fehler().Art, Ablehnungsart::Keine);
  EXPECT_TRUE(ergebnis.fehler().Grund.contains(QStringLiteral("gesperrt"))) << ergebnis.fehler().Grund.toStdString();
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Inhalt(t.con()), vorher);
  // For a new sheet this must still be empty: a number picked during the failed save must not stay
  // behind in the caller's sheet.
  EXPECT_EQ(blatt.Aufgabenblattnummer, GetParam().nummer);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Speichern_Scheitert,
                         ::testing::Values(Fehlerfall{"NeuesBlatt", "", false},
                                           Fehlerfall{"Ueberschreiben", "2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deletes the middle one of three sheets, so that rows before and after it show whether too much
// is removed.
TEST_F(Aufgabenblatt_Speicher, LoeschenEntferntBlattAufgabenKaestenVerknuepfungUndLaeufe) {
  Geuebtes_Blatt(6, 2);
  const qint64 sieben = Geuebtes_Blatt(7, 3);
  Geuebtes_Blatt(8, 2);
  auto db = t.Oeffnen();
  auto& con = t.con();
  const std::string b = Zahl(sieben);
  // Finds the tasks through the table Aufgaben, so it yields nothing once sheet 7 is deleted.
  // Queries built on it have to run before that.
  const std::string aufgaben_7 = "SELECT Rowid_A FROM Aufgaben WHERE Rowid_AB = " + b;
  // Pairs a query for the state after deleting with one that picks, beforehand, the rows expected
  // to be left.
  struct Pruefung {
    std::string nachher;  // all rows afterwards
    std::string vorher;   // the rows before that must remain
  };
  // Where both queries are alike, deleting must not touch the table at all; elsewhere the second
  // leaves out the rows of sheet 7.
  const std::vector<Pruefung> pruefungen = {
      {"SELECT * FROM Aufgabenblaetter ORDER BY rowid", "SELECT * FROM Aufgabenblaetter WHERE Rowid_AB <> " + b},
      {"SELECT * FROM Aufgaben ORDER BY rowid", "SELECT * FROM Aufgaben WHERE Rowid_AB <> " + b + " ORDER BY rowid"},
      {"SELECT * FROM Karteikasten ORDER BY rowid",
       "SELECT * FROM Karteikasten WHERE Rowid_A NOT IN (" + aufgaben_7 + ") ORDER BY rowid"},
      {"SELECT * FROM GramBer_AufgBlae ORDER BY rowid",
       "SELECT * FROM GramBer_AufgBlae WHERE Rowid_AB <> " + b + " ORDER BY rowid"},
      {"SELECT * FROM Log ORDER BY rowid", "SELECT * FROM Log WHERE Rowid_AB <> " + b + " ORDER BY rowid"},
      // The diary keeps the task log rows, the learning path keeps its row.
      {"SELECT * FROM LogAufgaben ORDER BY rowid", "SELECT * FROM LogAufgaben ORDER BY rowid"},
      {"SELECT * FROM Lernpfad ORDER BY rowid", "SELECT * FROM Lernpfad ORDER BY rowid"},
      {"SELECT * FROM Grammatikbereiche", "SELECT * FROM Grammatikbereiche"},
  };
  std::vector<Tabellen> erwartet;
  // Must run before the deletion, while the tasks of sheet 7 can still be looked up.
  for (const auto& pr : pruefungen) erwartet.push_back(Zeilen(con, pr.vorher));
  // Makes sure that sheet 7 does have task log rows, one for each of its 3 tasks; without them
  // their survival would prove nothing.
  ASSERT_EQ(Wert(con, "SELECT count(*) FROM LogAufgaben WHERE Rowid_A IN (" + aufgaben_7 + ")"), QStringLiteral("3"));

  // Only the number is filled in: it alone must be enough for the store to find the sheet.
  Aufgabenblatt_erstellt blatt;
  blatt.Aufgabenblattnummer = QStringLiteral("7");
  EXPECT_TRUE(db->Aufgabenblatt_Loeschen(blatt));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  for (std::size_t i = 0; i < pruefungen.size(); ++i)
    EXPECT_EQ(Zeilen(con, pruefungen[i].nachher), erwartet[i]) << pruefungen[i].nachher;
  // The learning path row outlives its sheet and goes on naming the deleted Rowid_AB.
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM Lernpfad WHERE Rowid_AB = " + b), QStringLiteral("1"));
}

// One deletion that must fail, either because the number is not found or because a trigger blocks
// a step.
struct Loeschfehler {
  const char* name;
  QString nummer;
  std::string ausloeser;  // a trigger that makes one step fail
  Ablehnungsart art;
};
void PrintTo(const Loeschfehler& fall, std::ostream* os) { *os << fall.name; }

class Loeschen_Abgelehnt : public Aufgabenblatt_Speicher, public ::testing::WithParamInterface<Loeschfehler> {};

// Whatever stops the deletion, the database must be the same afterwards, including rows that were
// removed before the failing step.
TEST_P(Loeschen_Abgelehnt, AendertNichts) {
  for (int nr = 6; nr <= 8; ++nr) Geuebtes_Blatt(nr, 2);
  auto db = t.Oeffnen();
  // Set only after the store is open and before the snapshot; the cases without a trigger fail on
  // their number alone.
  if (!GetParam().ausloeser.empty()) t.con().exec(GetParam().ausloeser);
  const auto vorher = Inhalt(t.con());
  Aufgabenblatt_erstellt blatt;
  blatt.Aufgabenblattnummer = GetParam().nummer;

  const auto ergebnis = db->Aufgabenblatt_Loeschen(blatt);
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.fehler().Art, GetParam().art);
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Inhalt(t.con()), vorher);
}

// An empty number is treated like an unknown one. A blocked link row has a refusal reason of its
// own, while blocked box rows come back as a plain database error with Keine.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Loeschen_Abgelehnt,
    ::testing::Values(
        Loeschfehler{"NummerFehlt", "42", "", Ablehnungsart::Blattnummer_Fehlt},
        Loeschfehler{"NummerLeer", "", "", Ablehnungsart::Blattnummer_Fehlt},
        Loeschfehler{"VerknuepfungGesperrt", "7",
                     "CREATE TRIGGER Sperre BEFORE DELETE ON GramBer_AufgBlae BEGIN SELECT RAISE(ABORT, 'x'); END",
                     Ablehnungsart::Verknuepfung_Nicht_Geloescht},
        Loeschfehler{"KarteikastenGesperrt", "7",
                     "CREATE TRIGGER Sperre BEFORE DELETE ON Karteikasten BEGIN SELECT RAISE(ABORT, 'x'); END",
                     Ablehnungsart::Keine}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows what decides whether a topic area can be deleted: rows in the link table count, the
// Rowid_GB of a sheet does not.
TEST_F(Aufgabenblatt_Speicher, ThemengebietIstNurUeberVerknuepfungenGeschuetzt) {
  const qint64 verben = t.Bereich(QStringLiteral("Verben"));
  const qint64 drei = t.Blatt(3, QStringLiteral("Einsetzübung"), verben);
  t.Aufgabe(drei, 1);
  auto db = t.Oeffnen();
  auto& con = t.con();
  // Added without a duplicate test.
  EXPECT_TRUE(db->Themengebiet_Hinzufuegen(QStringLiteral("Nomen")));
  // The same name is accepted a second time and makes a second row, which matters for the deletion
  // below.
  EXPECT_TRUE(db->Themengebiet_Hinzufuegen(QStringLiteral("Nomen")));
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM Grammatikbereiche WHERE Grammatikbereich = 'Nomen'"), QStringLiteral("2"));

  // Overwriting moves the sheet to Nomen, its link row stays with Verben.
  Aufgabenblatt_erstellt blatt = Neues_Blatt(QStringLiteral("3"), 1, QStringLiteral("Nomen"));
  // The rest of the test needs this move, so a failure ends it here.
  ASSERT_TRUE(db->Aufgabenblatt_Speichern(blatt, true));

  // Refused although no sheet names Verben in its Rowid_GB any more: the link row left by the
  // overwriting still points there.
  const auto benutzt = db->Themengebiet_Loeschen(QStringLiteral("Verben"));
  ASSERT_FALSE(benutzt);
  EXPECT_EQ(benutzt.fehler().Art, Ablehnungsart::Themengebiet_Benutzt);
  // Succeeds although sheet 3 now belongs to Nomen, since no link row says so. It goes by name, so
  // both rows called Nomen disappear and only Verben is left.
  EXPECT_TRUE(db->Themengebiet_Loeschen(QStringLiteral("Nomen")));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Zeilen(con, "SELECT Rowid_GB, Grammatikbereich FROM Grammatikbereiche"),
            (Tabellen{{QString::number(verben), "Verben"}}));
  // The sheet now names a missing topic area; loading it will report that.
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM Aufgabenblaetter b JOIN Grammatikbereiche g USING (Rowid_GB)"),
            QStringLiteral("0"));
}

}  // namespace
