/*
 * Tests the commands that toggle, set and renumber learning path positions, and the one that
 * resets the practice history, by the rows they leave behind. Each test fills tables through t,
 * opens the database, runs the command on it and reads the tables again through t.con().
 * Renumbering and resetting must leave a backup copy with the earlier content; if that copy cannot
 * be made, or a later step of the reset fails, the tables must be as before. Failures come back in
 * the returned Ergebnis, and the failure tests also check that no dialog was recorded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

using Tabellen = std::vector<QStringList>;

// The name the default test time (2024-12-11 10:15:30) gives the backup copy.
const QString Sicherung = QStringLiteral("2024-12-11 10.15.30_aufgaben.db");

// Members are constructed in the order declared and destroyed in reverse, so t comes up after the
// folder and the platform and is gone before them.
class Lernpfad_Verlauf : public ::testing::Test {
protected:
  // Rowid order means that an updated row keeps its place and a newly inserted one comes last. The
  // typeof column is needed because the rows arrive as strings: without it the integer 41 and the
  // text '41' would look the same.
  Tabellen Lernpfad() {
    return Zeilen(t.con(), "SELECT Rowid_AB, Lernpfadposition, typeof(Lernpfadposition) FROM Lernpfad ORDER BY rowid");
  }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
};

// The path starts with an integer, an empty text and a non-numeric text, while sheet 3 has no row
// at all, so toggling meets each kind of starting state.
TEST_F(Lernpfad_Verlauf, UmschaltenHaengtAnUndNimmtVomPfad) {
  const qint64 eins = t.Blatt(1), zwei = t.Blatt(2), drei = t.Blatt(3);
  const qint64 vier = t.Blatt(4);
  t.Lernpfad(eins, 40);
  t.Lernpfad(zwei, QStringLiteral(""));
  t.Lernpfad(vier, QStringLiteral("vorne"));
  auto db = t.Oeffnen();
  const QString e = QString::number(eins), z = QString::number(zwei), d = QString::number(drei),
                v = QString::number(vier);

  // The number to toggle and the whole table expected afterwards. A QVariant lets a step pass the
  // sheet number as an integer or as text.
  struct Schritt {
    QVariant nummer;
    Tabellen lernpfad;
  };
  // The steps build on each other, so their order matters. Text does not count towards the
  // maximum: with 40, '' and 'vorne' in the table, sheet 3 gets 40 + 1 = 41. Taking a sheet off
  // the path keeps its row and sets the position to ''. A text position counts as none, so
  // toggling sheet 4 replaces 'vorne' with 42 + 1 = 43.
  const std::vector<Schritt> schritte = {
      // Highest integer position plus one.
      {3, {{e, "40", "integer"}, {z, "", "text"}, {v, "vorne", "text"}, {d, "41", "integer"}}},
      {QStringLiteral("3"), {{e, "40", "integer"}, {z, "", "text"}, {v, "vorne", "text"}, {d, "", "text"}}},
      // A row without a position puts the sheet back at the end of the path.
      {3, {{e, "40", "integer"}, {z, "", "text"}, {v, "vorne", "text"}, {d, "41", "integer"}}},
      {2, {{e, "40", "integer"}, {z, "42", "integer"}, {v, "vorne", "text"}, {d, "41", "integer"}}},
      {4, {{e, "40", "integer"}, {z, "42", "integer"}, {v, "43", "integer"}, {d, "41", "integer"}}},
      {1, {{e, "", "text"}, {z, "42", "integer"}, {v, "43", "integer"}, {d, "41", "integer"}}},
  };
  for (std::size_t i = 0; i < schritte.size(); ++i) {
    // After a failed step the later ones usually fail too, so the lowest step number in the output
    // is the one to look at.
    EXPECT_TRUE(db->Lernpfadposition_Togglen(schritte[i].nummer)) << "Schritt " << i;
    EXPECT_EQ(Lernpfad(), schritte[i].lernpfad) << "Schritt " << i;
  }
}

// With no integer in the path there is no maximum to add to, so the first position given is 1. The
// empty row of sheet 1 stays as it is.
TEST_F(Lernpfad_Verlauf, UmschaltenOhneZahlImPfadBeginntBeiEins) {
  const qint64 eins = t.Blatt(1), zwei = t.Blatt(2);
  t.Lernpfad(eins, QStringLiteral(""));
  auto db = t.Oeffnen();
  EXPECT_TRUE(db->Lernpfadposition_Togglen(2));
  EXPECT_EQ(Lernpfad(), (Tabellen{{QString::number(eins), "", "text"}, {QString::number(zwei), "1", "integer"}}));
}

class Position_Aendern : public Lernpfad_Verlauf, public ::testing::WithParamInterface<bool> {};

// Sheet 2 has two rows, and setting its position must write 7 to both, even to the one holding ''.
// Sheet 1 has none, so its 25 is inserted as a new last row. Sheet 3 keeps its 30: setting a
// position does not shift the others.
TEST_P(Position_Aendern, FuegtEinOderAendertAlleZeilenDesBlatts) {
  const bool als_text = GetParam();
  const qint64 eins = t.Blatt(1), zwei = t.Blatt(2), drei = t.Blatt(3);
  t.Lernpfad(zwei, 20);
  t.Lernpfad(zwei, QStringLiteral(""));
  t.Lernpfad(drei, 30);
  auto db = t.Oeffnen();
  // Gives the same sheet number as text or as an integer, depending on the parameter; both must
  // find the same rows.
  const auto nummer = [&](int n) { return als_text ? QVariant(QString::number(n)) : QVariant(n); };

  EXPECT_TRUE(db->Lernpfadposition_Aendern(nummer(2), 7));
  EXPECT_TRUE(db->Lernpfadposition_Aendern(nummer(1), 25));
  const QString e = QString::number(eins), z = QString::number(zwei), d = QString::number(drei);
  EXPECT_EQ(Lernpfad(),
            (Tabellen{{z, "7", "integer"}, {z, "7", "integer"}, {d, "30", "integer"}, {e, "25", "integer"}}));
}

INSTANTIATE_TEST_SUITE_P(Nummernarten, Position_Aendern, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Text" : "Zahl"; });

// A std::function is used because the commands take different arguments; each lambda binds its own
// and leaves just the database open.
struct Pfadaenderung {
  const char* name;
  std::function<Ergebnis<void>(Datenbank&)> befehl;
};
// GoogleTest finds this overload through the namespace of the type and prints the name in failure
// messages instead of the raw bytes of the object.
void PrintTo(const Pfadaenderung& fall, std::ostream* os) { *os << fall.name; }

class Unbekannte_Nummer : public Lernpfad_Verlauf, public ::testing::WithParamInterface<Pfadaenderung> {};

// Sheet 1 is the one sheet that exists, while the commands ask for number 7 or pass a null string.
// Both must give Blattnummer_Fehlt and must not insert a path row for an unknown sheet.
TEST_P(Unbekannte_Nummer, WirdAbgelehntUndAendertNichts) {
  t.Lernpfad(t.Blatt(1), 10);
  auto db = t.Oeffnen();
  const Tabellen vorher = Lernpfad();
  const auto ergebnis = GetParam().befehl(*db);
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.fehler().Art, Ablehnungsart::Blattnummer_Fehlt);
  EXPECT_EQ(Lernpfad(), vorher);
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
}

INSTANTIATE_TEST_SUITE_P(
    Befehle, Unbekannte_Nummer,
    ::testing::Values(Pfadaenderung{"Aendern", [](Datenbank& db) { return db.Lernpfadposition_Aendern(7, 5); }},
                      Pfadaenderung{"Umschalten", [](Datenbank& db) { return db.Lernpfadposition_Togglen(7); }},
                      Pfadaenderung{"LeereNummer",
                                    [](Datenbank& db) { return db.Lernpfadposition_Togglen(QString()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lernpfad_Verlauf, NeuNumerierenInZehnerschrittenMitSicherungskopie) {
  // Table order 30, 12, '', 5, 12, '': the two 12s keep it.
  std::vector<qint64> blaetter;
  // Sorted by position this is 5, 12, 12, 30, which become 10, 20, 30 and 40. Empty positions take
  // no number and stay empty text, so they leave no gap in the sequence.
  const std::vector<QVariant> positionen = {30, 12, QStringLiteral(""), 5, 12, QStringLiteral("")};
  for (std::size_t i = 0; i < positionen.size(); ++i) {
    blaetter.push_back(t.Blatt(static_cast<int>(i) + 1));
    t.Lernpfad(blaetter.back(), positionen[i]);
  }
  auto db = t.Oeffnen();
  // Taken after opening and before the command, so it can be compared with the backup: a copy made
  // after renumbering would hold the new positions and fail.
  const auto vorher = Inhalt(t.con());

  EXPECT_TRUE(db->Lernpfad_Neu_Numerieren());
  const auto b = [&](int i) { return QString::number(blaetter[i]); };
  EXPECT_EQ(Lernpfad(), (Tabellen{{b(0), "40", "integer"},
                                  {b(1), "20", "integer"},
                                  {b(2), "", "text"},
                                  {b(3), "10", "integer"},
                                  {b(4), "30", "integer"},
                                  {b(5), "", "text"}}));
  ASSERT_TRUE(QFileInfo::exists(Sicherung));
  EXPECT_EQ(Zeilen(Sicherung, "PRAGMA integrity_check"), (Tabellen{{"ok"}}));
  EXPECT_EQ(Inhalt(Sicherung), vorher);
}

// The reset must put the three tasks into box 3 without a time, empty both logs and leave the
// learning path alone. Settings are checked twice, in Einstellungen_Dict and in the table, because
// one could change without the other.
TEST_F(Lernpfad_Verlauf, VerlaufZuruecksetzenLeertKaestenLogsUndEinstellungen) {
  const qint64 blatt = t.Blatt(1);
  const qint64 a1 = t.Aufgabe(blatt, 1, 1, QStringLiteral("2024-12-01 09:00:00"));
  const qint64 a2 = t.Aufgabe(blatt, 2, 5, QStringLiteral("2024-12-02 09:00:00"));
  // Added without a box or time, so the reset is also tried on a task that has not been practised.
  const qint64 a3 = t.Aufgabe(blatt, 3);
  t.Aufgabeneintrag(a1, QStringLiteral("2024-12-01 09:00:00"), QStringLiteral("True"));
  t.Aufgabeneintrag(a2, QStringLiteral("2024-12-02 09:00:00"), QStringLiteral("False"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-02 09:05:00"), QStringLiteral("3-2-1-01:10"));
  t.Lernpfad(blatt, 10);
  // The values differ from what the reset writes, such as "Datum" against "Position im Lernpfad",
  // so a skipped key shows up. The waiting days and the language are the exceptions, as they must
  // survive.
  for (const auto& [name, wert] : std::vector<std::pair<QString, QString>>{{"Editiermodus", "True"},
                                                                           {"nachlernen_wartetage", "5"},
                                                                           {"nur2bis5", "False"},
                                                                           {"lj3", "False"},
                                                                           {"Schnellhochstufung", "False"},
                                                                           {"Sortierreihenfolge_Ueben_Col", "Datum"},
                                                                           {"Sortierreihenfolge_Ueben_Descending", "1"},
                                                                           {"Vorname", "Lena"},
                                                                           {"Uploadkennung", "Lena.Berg_004711"},
                                                                           {"Upload_Aktiv", "True"},
                                                                           {"Letzter_Upload", "2024-12-10 18:00:00"},
                                                                           {"Sprache", "fr"}})
    t.Einstellung(name, wert);
  auto db = t.Oeffnen();
  const auto vorher = Inhalt(t.con());

  EXPECT_TRUE(db->Verlauf_Zuruecksetzen());
  auto& con = t.con();
  EXPECT_EQ(
      Zeilen(con, "SELECT Rowid_A, KK, Zeitpunkt FROM Karteikasten ORDER BY rowid"),
      (Tabellen{
          {QString::number(a1), "3", "NULL"}, {QString::number(a2), "3", "NULL"}, {QString::number(a3), "3", "NULL"}}));
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM Log"), QStringLiteral("0"));
  EXPECT_EQ(Wert(con, "SELECT count(*) FROM LogAufgaben"), QStringLiteral("0"));
  EXPECT_EQ(Inhalt(con).at(QStringLiteral("Lernpfad")), vorher.at(QStringLiteral("Lernpfad")));

  EXPECT_FALSE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("Editiermodus")));
  EXPECT_EQ(Einstellungen_Dict().Text(QStringLiteral("Sortierreihenfolge_Ueben_Col")),
            QStringLiteral("Position im Lernpfad"));
  EXPECT_EQ(Einstellungen_Dict().Ganzzahl(QStringLiteral("Sortierreihenfolge_Ueben_Descending")), 0);
  // Saved to the table: the reset keys, while thresholds and language stay.
  const std::vector<std::pair<const char*, const char*>> gespeichert = {
      {"Editiermodus", "False"},
      {"nachlernen_wartetage", "5"},
      {"nur2bis5", "True"},
      {"lj3", "True"},
      {"Schnellhochstufung", "True"},
      {"schwere_nachtrainieren", "False"},
      {"Sortierreihenfolge_Ueben_Col", "Position im Lernpfad"},
      {"Sortierreihenfolge_Ueben_Descending", "0"},
      {"Vorname", ""},
      {"Nachname", ""},
      {"Schulcode", ""},
      {"Uploadkennung", ""},
      {"Upload_Aktiv", "False"},
      {"Upload_Nach_Jeder_Uebung", "False"},
      {"Letzter_Upload", ""},
      {"Sprache", "fr"},
      {"DB_Version", "3"},
  };
  // Comparing the full result with one row also catches a parameter that is missing or stored
  // twice.
  for (const auto& [name, wert] : gespeichert)
    EXPECT_EQ(Zeilen(con, std::string("SELECT Wert FROM Einstellungen WHERE Parameter = '") + name + "'"),
              (Tabellen{{QString::fromUtf8(wert)}}))
        << name;

  ASSERT_TRUE(QFileInfo::exists(Sicherung));
  EXPECT_EQ(Inhalt(Sicherung), vorher);
}

TEST_F(Lernpfad_Verlauf, VerlaufZuruecksetzenScheitertMittendrinUndAendertNichts) {
  const qint64 blatt = t.Blatt(1);
  const qint64 a = t.Aufgabe(blatt, 1, 2, QStringLiteral("2024-12-01 09:00:00"));
  // The trigger below fires per deleted row, so without a row in LogAufgaben the reset would not
  // fail.
  t.Aufgabeneintrag(a, QStringLiteral("2024-12-01 09:00:00"), QStringLiteral("True"));
  t.Laufeintrag(blatt, QStringLiteral("2024-12-01 09:05:00"), QStringLiteral("1-1-0-00:30"));
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  auto db = t.Oeffnen();
  // The last of the three steps fails.
  t.con().exec("CREATE TRIGGER Sperre BEFORE DELETE ON LogAufgaben BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
  // The earlier steps have already run when the trigger aborts, so equality with this snapshot
  // afterwards shows that they were undone.
  const auto vorher = Inhalt(t.con());

  const auto ergebnis = db->Verlauf_Zuruecksetzen();
  ASSERT_FALSE(ergebnis);
  // Keine sets a database error apart from the rejections with a kind of their own; the cause is
  // then found in Grund, which carries the trigger's message.
  EXPECT_EQ(ergebnis.fehler().Art, Ablehnungsart::Keine);
  EXPECT_TRUE(ergebnis.fehler().Grund.contains(QStringLiteral("gesperrt"))) << ergebnis.fehler().Grund.toStdString();
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Inhalt(t.con()), vorher);
  // The settings in memory must not run ahead of the table: after the failed reset the old value
  // still applies.
  EXPECT_TRUE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("Editiermodus")));
}

// A plain member function pointer is enough here, since both maintenance commands take no
// arguments and have the same return type.
struct Wartungsfall {
  const char* name;
  Ergebnis<void> (Datenbank::*befehl)();
};
void PrintTo(const Wartungsfall& fall, std::ostream* os) { *os << fall.name; }

class Ohne_Sicherungskopie : public Lernpfad_Verlauf, public ::testing::WithParamInterface<Wartungsfall> {};

// Both commands must give up before their first change when the backup fails, and name the file
// concerned in Gegenstand.
TEST_P(Ohne_Sicherungskopie, WirdNichtsGeaendert) {
  const qint64 blatt = t.Blatt(1);
  const qint64 a = t.Aufgabe(blatt, 1, 4, QStringLiteral("2024-12-01 09:00:00"));
  t.Aufgabeneintrag(a, QStringLiteral("2024-12-01 09:00:00"), QStringLiteral("True"));
  t.Lernpfad(blatt, 7);
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  auto db = t.Oeffnen();
  // A folder under the backup's name: the copy cannot be made.
  ASSERT_TRUE(QDir().mkdir(Sicherung));
  const auto vorher = Inhalt(t.con());

  // The outer parentheses are required, because a call binds more tightly than the .* operator.
  const auto ergebnis = ((*db).*GetParam().befehl)();
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.fehler().Art, Ablehnungsart::Sicherungskopie_Fehlt);
  EXPECT_EQ(ergebnis.fehler().Gegenstand, Sicherung);
  EXPECT_FALSE(ergebnis.fehler().Grund.isEmpty());
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(Inhalt(t.con()), vorher);
  EXPECT_TRUE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("Editiermodus")));
  // The command must not clear away what blocks the backup's name.
  EXPECT_TRUE(QFileInfo(Sicherung).isDir());
}

INSTANTIATE_TEST_SUITE_P(Befehle, Ohne_Sicherungskopie,
                         ::testing::Values(Wartungsfall{"VerlaufZuruecksetzen", &Datenbank::Verlauf_Zuruecksetzen},
                                           Wartungsfall{"LernpfadNeuNumerieren", &Datenbank::Lernpfad_Neu_Numerieren}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
