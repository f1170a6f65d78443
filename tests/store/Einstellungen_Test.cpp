/*
 * Follows settings from rows of the SQLite table Einstellungen into the map behind
 * Einstellungen_Dict() and back through Einstellungen_speichern(). Loading happens at the opening,
 * so a test that needs stored rows plants them with raw SQL first, calls Oeffnen(), checks the
 * map, saves, and then reads the file again with its own query. The map and programmwerte() are
 * reached through free functions instead of the store object, which is why the fixture sets the
 * file name before anything else. Two parameterised suites reuse the fixture: one takes a table of
 * all keys through a full round trip, the other takes rows as a person might have edited them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "store/Schema.h"
#include "support/Log_Mitschnitt.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// A relative name, resolved against the current directory. The configuration, the raw connections
// and the checks all use this one constant; a second spelling would let a test inspect a different
// file from the one the store wrote.
const QString Datei = QStringLiteral("aufgaben.db");

class Einstellungen : public ::testing::Test {
protected:
  // Members are built before this body runs, so the name is set after ordner and p exist and
  // replaces whatever the configuration held until then.
  Einstellungen() { programmwerte().config.db_filename = Datei; }

  // Builds the file as an earlier run could have left it. Rows go in exactly in the given order
  // and duplicates are allowed, which the tests for repeated keys rely on. The connection closes
  // on return, so the store later opens a file nobody else holds.
  void Anlegen(const std::vector<std::pair<std::string, std::string>>& zeilen) {
    SQLite::Database con(Datei.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const char* sql : Schema::Erstellung) con.exec(sql);
    con.exec(Schema::Lernpfad);
    // SQLite resolves table names when a statement is prepared, so this must come after the schema
    // has been executed.
    SQLite::Statement einfuegen(con, "INSERT INTO Einstellungen VALUES (?, ?)");
    for (const auto& [name, wert] : zeilen) {
      einfuegen.bind(1, name);
      einfuegen.bind(2, wert);
      einfuegen.exec();
      // A finished statement has to be reset before it takes new bindings; without this the second
      // row would fail.
      einfuegen.reset();
    }
  }

  // Reads the file and not the map, so it shows what was really saved. Ordering by rowid returns
  // the rows as they were inserted, which makes whole-table comparisons repeatable.
  std::vector<QStringList> Tabelle() {
    return Zeilen(Datei, "SELECT Parameter, Wert FROM Einstellungen ORDER BY rowid");
  }

  // As the program opens its store: the configured file, its settings map.
  std::unique_ptr<Datenbank> Oeffnen() {
    auto db = Oeffnen_Mit_Meldungen(Datei, Einstellungen_Dict(), p.dialoge);
    // The sort memory is derived from the loaded settings, so it is filled after a successful
    // opening and skipped when there is nothing to derive it from.
    if (db->geoeffnet()) Sortierung_Aus_Einstellungen();
    return db;
  }

  // Declared before p, so it is built first and torn down last. A db local to a test body is gone
  // before either of them.
  Test_Ordner ordner;
  Test_Plattform p;
};

// The table after the first save, compared including its order. Booleans are stored as the words
// True and False, numbers as digits. There are 24 rows for 28 keys: the four identity keys have no
// default and therefore no row.
const std::vector<QStringList> Standardzeilen = {
    {"nur2bis5", "True"},
    {"lj1", "True"},
    {"lj2", "True"},
    {"lj3", "True"},
    {"lj4", "True"},
    {"lj5", "True"},
    {"lj6", "True"},
    {"fertige_anzeigen", "True"},
    {"DB_Version", "3"},
    {"nachlernen_fehlversuche", "2"},
    {"nachlernen_wartetage", "10"},
    {"nachlernen_aufgaben_bei_start", "1"},
    {"schwere_nachtrainieren", "False"},
    {"Sortierreihenfolge_Ueben_Col", "Position im Lernpfad"},
    {"Sortierreihenfolge_Ueben_Descending", "0"},
    {"Editiermodus", "False"},
    {"Schnellhochstufung", "True"},
    {"Optimale_Reihenfolge", "True"},
    {"Wiederholung_Verboten", "True"},
    {"Erst_Angefangene_Aufgaben", "True"},
    {"Sprache", "en"},
    {"Upload_Aktiv", "False"},
    {"Upload_Nach_Jeder_Uebung", "False"},
    {"Letzter_Upload", ""},
};

// Opening creates the table but writes no settings; the defaults live in the map until the first
// save puts them into the file.
TEST_F(Einstellungen, LeereTabelleBekommtBeimErstenSpeichernAlleStandardwerte) {
  auto db = Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  EXPECT_TRUE(Tabelle().empty());
  // Absent means not contained at all, which differs from contained with an empty text:
  // Letzter_Upload has an empty default and does get a row.
  for (const char* identitaet : {"Vorname", "Nachname", "Schulcode", "Uploadkennung"})
    EXPECT_FALSE(Einstellungen_Dict().enthaelt(QString::fromLatin1(identitaet))) << identitaet;
  EXPECT_EQ(Einstellungen_Dict().Ganzzahl(QStringLiteral("nachlernen_wartetage")), 10);
  EXPECT_TRUE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("nur2bis5")));

  ASSERT_TRUE(Einstellungen_speichern());
  EXPECT_EQ(Tabelle(), Standardzeilen);
}

// Covers loading over existing rows: conversion of booleans, repeated keys, keys the program does
// not define, and the order of the resulting map.
TEST_F(Einstellungen, LadenWandeltWahrheitswerteUndSpaetereZeilenGewinnen) {
  // Sprache stands twice with different values, so the result shows which row counts: the later
  // one, es.
  Anlegen({{"nur2bis5", "False"},
           {"Sprache", "fr"},
           {"nachlernen_fehlversuche", "5"},
           {"Sprache", "es"},
           {"eigener", "True"},
           {"Editiermodus", "True"}});
  auto db = Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  const auto& e = Einstellungen_Dict();
  EXPECT_FALSE(e.Wahrheitswert(QStringLiteral("nur2bis5")));
  // The key has no entry in the enum, yet its stored word True still becomes an observable
  // boolean. For such keys the value decides the type.
  ASSERT_NE(e.Bool_Objekt(QStringLiteral("eigener")), nullptr);
  EXPECT_TRUE(e.Wahrheitswert(QStringLiteral("Editiermodus")));
  EXPECT_EQ(e.Text(QStringLiteral("Sprache")), QStringLiteral("es"));
  // Integers read back are text; readers convert them.
  EXPECT_TRUE(std::holds_alternative<QString>(*e.finden(QStringLiteral("nachlernen_fehlversuche"))));
  EXPECT_EQ(e.Ganzzahl(QStringLiteral("nachlernen_fehlversuche")), 5);
  // Stored keys first in table order, then the absent defaults in key order.
  EXPECT_EQ(e.eintraege()[0].first, QStringLiteral("nur2bis5"));
  // The five distinct stored keys take places 0 to 4: nur2bis5, Sprache, nachlernen_fehlversuche,
  // eigener, Editiermodus. The repeated Sprache keeps its first place and takes no second one, so
  // eigener is at 3 and not at 4.
  EXPECT_EQ(e.eintraege()[3].first, QStringLiteral("eigener"));
  // Place 5 is the first default without a stored row. nur2bis5 comes before lj1 in key order but
  // was already placed by its row.
  EXPECT_EQ(e.eintraege()[5].first, QStringLiteral("lj1"));
}

// Chooses the typed setter and getter a case goes through in the round trip.
enum class Art { Wahrheitswert, Zahl, Text };

// One key with all that is expected of it. The stored name and the enum value are kept side by
// side because files already written depend on the spelling.
struct Schluesselfall {
  Einstellung schluessel;
  const char* gespeichert;  // the row's Parameter in existing files
  Art art;
  const char* standard;  // nullptr: absent until written
  // Has to differ from the default. With equal values the round trip would pass even if nothing
  // had been saved.
  const char* anderer;   // a value other than the default, in stored form
};

// GoogleTest finds this through the argument's type and prints the key's name for a failing case
// instead of raw bytes.
void PrintTo(const Schluesselfall& f, std::ostream* os) { *os << f.gespeichert; }

using E = Einstellung;
// Must list the keys in the order of Alle_Einstellungen(), which is compared element by element.
// The stored names also become test names, so they have to be unique and consist of letters,
// digits and underscores. DB_Version is handled as text although it looks like a number.
const Schluesselfall Schluesselfaelle[] = {
    {E::nur2bis5, "nur2bis5", Art::Wahrheitswert, "True", "False"},
    {E::lj1, "lj1", Art::Wahrheitswert, "True", "False"},
    {E::lj2, "lj2", Art::Wahrheitswert, "True", "False"},
    {E::lj3, "lj3", Art::Wahrheitswert, "True", "False"},
    {E::lj4, "lj4", Art::Wahrheitswert, "True", "False"},
    {E::lj5, "lj5", Art::Wahrheitswert, "True", "False"},
    {E::lj6, "lj6", Art::Wahrheitswert, "True", "False"},
    {E::fertige_anzeigen, "fertige_anzeigen", Art::Wahrheitswert, "True", "False"},
    {E::DB_Version, "DB_Version", Art::Text, "3", "4"},
    {E::nachlernen_fehlversuche, "nachlernen_fehlversuche", Art::Zahl, "2", "7"},
    {E::nachlernen_wartetage, "nachlernen_wartetage", Art::Zahl, "10", "3"},
    {E::nachlernen_aufgaben_bei_start, "nachlernen_aufgaben_bei_start", Art::Zahl, "1", "4"},
    {E::schwere_nachtrainieren, "schwere_nachtrainieren", Art::Wahrheitswert, "False", "True"},
    {E::Sortierreihenfolge_Ueben_Col, "Sortierreihenfolge_Ueben_Col", Art::Text, "Position im Lernpfad", "Datum"},
    {E::Sortierreihenfolge_Ueben_Descending, "Sortierreihenfolge_Ueben_Descending", Art::Zahl, "0", "1"},
    {E::Editiermodus, "Editiermodus", Art::Wahrheitswert, "False", "True"},
    {E::Schnellhochstufung, "Schnellhochstufung", Art::Wahrheitswert, "True", "False"},
    {E::Optimale_Reihenfolge, "Optimale_Reihenfolge", Art::Wahrheitswert, "True", "False"},
    {E::Wiederholung_Verboten, "Wiederholung_Verboten", Art::Wahrheitswert, "True", "False"},
    {E::Erst_Angefangene_Aufgaben, "Erst_Angefangene_Aufgaben", Art::Wahrheitswert, "True", "False"},
    {E::Sprache, "Sprache", Art::Text, "en", "uk"},
    {E::Upload_Aktiv, "Upload_Aktiv", Art::Wahrheitswert, "False", "True"},
    {E::Upload_Nach_Jeder_Uebung, "Upload_Nach_Jeder_Uebung", Art::Wahrheitswert, "False", "True"},
    {E::Letzter_Upload, "Letzter_Upload", Art::Text, "", "2024-12-11 10:15:30"},
    {E::Vorname, "Vorname", Art::Text, nullptr, "Lena"},
    {E::Nachname, "Nachname", Art::Text, nullptr, "Müller"},
    {E::Schulcode, "Schulcode", Art::Text, nullptr, "BSP3"},
    {E::Uploadkennung, "Uploadkennung", Art::Text, nullptr, "Len.Mue_000001"},
};

// Guards the table's completeness: a key added to the enum and to Alle_Einstellungen() without a
// row here fails this test, as does a change of order.
TEST(Einstellungsschluessel, JederSchluesselStehtInDerTabelle) {
  std::vector<Einstellung> erwartet;
  for (const auto& f : Schluesselfaelle) erwartet.push_back(f.schluessel);
  EXPECT_EQ(Alle_Einstellungen(), erwartet);
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one Einstellungen already derives from.
class Schluessel : public Einstellungen, public ::testing::WithParamInterface<Schluesselfall> {};

// Runs once for each key: name lookup in both directions, the default, then write, save, close,
// reopen and read.
TEST_P(Schluessel, NameStandardUndHinUndZurueck) {
  const auto& f = GetParam();
  const QString name = QString::fromUtf8(f.gespeichert);
  EXPECT_EQ(Einstellungsname(f.schluessel), name);
  EXPECT_EQ(Einstellung_Mit_Namen(name), f.schluessel);
  const auto standard = Einstellungsstandard(f.schluessel);
  // An ASSERT, because the comparison of the default below needs both sides to agree on whether
  // there is one.
  ASSERT_EQ(standard.has_value(), f.standard != nullptr);
  if (standard) {
    EXPECT_EQ(Einstellungstabelle::Als_Text(*standard), QString::fromUtf8(f.standard));
  }

  // Written through the typed writer, saved, read back from a new store.
  auto db = Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  // The file is new here, so the map holds nothing but defaults: a key is contained exactly if it
  // has one.
  EXPECT_EQ(Einstellungen_Dict().enthaelt(f.schluessel), f.standard != nullptr);
  const QString anderer = QString::fromUtf8(f.anderer);
  auto& e = Einstellungen_Dict();
  // Writes through the setter that matches the kind, so the conversion to the stored word or
  // digits is part of what is checked.
  switch (f.art) {
    case Art::Wahrheitswert:
      e.Bool_Setzen(f.schluessel, anderer == QStringLiteral("True"));
      break;
    case Art::Zahl:
      e.Ganzzahl_Setzen(f.schluessel, anderer.toInt());
      break;
    case Art::Text:
      e.Text_Setzen(f.schluessel, anderer);
      break;
  }
  ASSERT_TRUE(Einstellungen_speichern());
  // Closes the store before the file is queried and opened again, so the value has to come from
  // what was saved.
  db.reset();
  // Comparing with a one-row result also shows that the key was written once and not repeated.
  EXPECT_EQ(Zeilen(Datei, "SELECT Wert FROM Einstellungen WHERE Parameter = '" + std::string(f.gespeichert) + "'"),
            (std::vector<QStringList>{{anderer}}));
  db = Oeffnen();
  // Holds for the odd values too: with DB_Version saved as 4 in place of 3 the file still opens.
  ASSERT_TRUE(db->geoeffnet());
  // Switched on, the start-up re-learning reports what it found.
  if (f.schluessel == E::schwere_nachtrainieren) {
    // Taking the message out also leaves the dialog list empty for whatever follows.
    EXPECT_EQ(p.dialoge.entnehmen().size(), 1u);
  }
  // The counterpart of the first switch. A number such as 7 was stored as the text 7 and has to
  // come back as the integer 7.
  switch (f.art) {
    case Art::Wahrheitswert:
      EXPECT_EQ(Einstellungen_Dict().Wahrheitswert(f.schluessel), anderer == "True");
      break;
    case Art::Zahl:
      EXPECT_EQ(Einstellungen_Dict().Ganzzahl(f.schluessel), anderer.toInt());
      break;
    case Art::Text:
      EXPECT_EQ(Einstellungen_Dict().Text(f.schluessel), anderer);
      break;
  }
}

// Names each case after its stored key, so one key can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Alle, Schluessel, ::testing::ValuesIn(Schluesselfaelle),
                         [](const auto& info) { return std::string(info.param.gespeichert); });

// The lookup answers with an empty optional for a name it does not know, and it compares case:
// NUR2BIS5 is not nur2bis5.
TEST(Einstellungsschluessel, UnbekannterNameHatKeinenSchluessel) {
  EXPECT_EQ(Einstellung_Mit_Namen(QStringLiteral("eigener")), std::nullopt);
  EXPECT_EQ(Einstellung_Mit_Namen(QStringLiteral("NUR2BIS5")), std::nullopt);
}

// The school year maps to its key for 1 to 6, the range run through here; year 3, for example,
// gives lj3.
TEST(Einstellungsschluessel, LernjahreEinsBisSechs) {
  for (int jahr = 1; jahr <= 6; ++jahr)
    EXPECT_EQ(Einstellungsname(Lernjahr_Einstellung(jahr)), QStringLiteral("lj%1").arg(jahr));
}

// Text that is no number does not stop loading. The integer reader falls back to the key's
// default, so viele reads as 10.
TEST_F(Einstellungen, UnlesbareZahlGiltAlsStandardwert) {
  Anlegen({{"nachlernen_wartetage", "viele"}});
  auto db = Oeffnen();
  EXPECT_EQ(Einstellungen_Dict().Ganzzahl(QStringLiteral("nachlernen_wartetage")), 10);
}

// One hand-edited row and its outcome. The same text is expected after loading and after saving,
// because saving writes the corrected value over the edited one.
struct Handzeile {
  const char* name;
  const char* parameter;
  const char* wert;     // nullptr: NULL
  const char* gelesen;  // the value as text after loading, and as saved
  bool boolesch;        // an observable boolean a check box can bind to
  const char* log;      // nullptr: the row is sound
};

void PrintTo(const Handzeile& f, std::ostream* os) { *os << f.name; }

class Von_Hand : public Einstellungen, public ::testing::WithParamInterface<Handzeile> {};

// A row edited by hand is read as the nearest sound value and named in the log.
TEST_P(Von_Hand, GiltAlsNaechsterGesunderWert) {
  const Handzeile& f = GetParam();
  // Creates the tables without rows. Anlegen() binds std::string values and so cannot write the
  // NULL that some cases need; the row is inserted separately below.
  Anlegen({});
  {
    // Opened without OPEN_CREATE, so a missing file is an error here and not a new empty database.
    // The block ends the connection before the store opens.
    SQLite::Database con(Datei.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement einfuegen(con, "INSERT INTO Einstellungen VALUES (?, ?)");
    einfuegen.bind(1, f.parameter);
    // Binding an index without a value stores NULL, which is a different case from an empty text.
    if (f.wert)
      einfuegen.bind(2, f.wert);
    else
      einfuegen.bind(2);
    einfuegen.exec();
  }
  // Declared outside the block so that the store outlives the log capture, which covers the
  // opening alone.
  std::unique_ptr<Datenbank> db;
  QStringList log;
  {
    Log_Mitschnitt mitschnitt;
    db = Oeffnen();
    log = mitschnitt.Zeilen(QStringLiteral("Einstellungen - "));
  }
  ASSERT_TRUE(db->geoeffnet());
  const QString parameter = QString::fromLatin1(f.parameter);
  EXPECT_EQ(Einstellungen_Dict().Text(parameter), QString::fromUtf8(f.gelesen));
  EXPECT_EQ(Einstellungen_Dict().Bool_Objekt(parameter) != nullptr, f.boolesch);
  // Compares the complete list: a sound row must produce no line, and an edited one exactly one.
  EXPECT_EQ(log, f.log ? QStringList{QString::fromUtf8(f.log)} : QStringList{});
  ASSERT_TRUE(Einstellungen_speichern());
  // The edited row itself is overwritten: fAlSe becomes False, ja becomes the default False, and a
  // NULL is filled in. One result row shows that no second row was added beside it.
  EXPECT_EQ(Zeilen(Datei, "SELECT Wert FROM Einstellungen WHERE Parameter = '" + std::string(f.parameter) + "'"),
            (std::vector<QStringList>{{QString::fromUtf8(f.gelesen)}}));
}

// A boolean is matched without regard to case. Anything else, like a missing value, gives way to
// the default: ja for schwere_nachtrainieren reads as False, NULL for Optimale_Reihenfolge as
// True.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Von_Hand,
    ::testing::Values(
        Handzeile{"Kleingeschrieben", "nur2bis5", "false", "False", true,
                  "Einstellungen - Wahrheitswert als False gelesen, Parameter: nur2bis5, Wert: false"},
        Handzeile{"Grossgeschrieben", "Editiermodus", "TRUE", "True", true,
                  "Einstellungen - Wahrheitswert als True gelesen, Parameter: Editiermodus, Wert: TRUE"},
        Handzeile{"Gemischt", "Schnellhochstufung", "fAlSe", "False", true,
                  "Einstellungen - Wahrheitswert als False gelesen, Parameter: Schnellhochstufung, Wert: fAlSe"},
        Handzeile{"KeinWahrheitswert", "schwere_nachtrainieren", "ja", "False", true,
                  "Einstellungen - kein Wahrheitswert, Zeile nicht gelesen, Parameter: schwere_nachtrainieren, "
                  "Wert: ja"},
        Handzeile{"WahrheitswertOhneWert", "Optimale_Reihenfolge", nullptr, "True", true,
                  "Einstellungen - Wert fehlt, Zeile nicht gelesen, Parameter: Optimale_Reihenfolge"},
        Handzeile{"TextOhneWert", "Sprache", nullptr, "en", false,
                  "Einstellungen - Wert fehlt, Zeile nicht gelesen, Parameter: Sprache"},
        Handzeile{"ZahlOhneWert", "nachlernen_wartetage", nullptr, "10", false,
                  "Einstellungen - Wert fehlt, Zeile nicht gelesen, Parameter: nachlernen_wartetage"},
        Handzeile{"GespeicherteForm", "Upload_Aktiv", "True", "True", true, nullptr},
        // Only settings that are booleans are read leniently.
        Handzeile{"TextBleibtText", "Sprache", "true", "true", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The two stored settings, column and direction, are spread over a table with one entry per
// column. Datum gets the stored 1 and the other ten columns get 0.
TEST_F(Einstellungen, SortiergedaechtnisNimmtNurDieGespeicherteSpalte) {
  Anlegen({{"Sortierreihenfolge_Ueben_Col", "Datum"}, {"Sortierreihenfolge_Ueben_Descending", "1"}});
  auto db = Oeffnen();
  const auto& sortierung = programmwerte().SortDict_Ueben;
  // Checked before the loop because value() on a Qt map also gives 0 for a missing key, which
  // would hide missing columns.
  ASSERT_EQ(sortierung.size(), 11);
  for (const QString& spalte : programmwerte().Spaltenliste_Ueben)
    EXPECT_EQ(sortierung.value(spalte), spalte == QStringLiteral("Datum") ? 1 : 0) << spalte.toStdString();
}

// Saving updates rows that exist and inserts those that do not, so repeating it leaves the file as
// it is.
TEST_F(Einstellungen, ZweimalSpeichernAendertNichtsUndNeueSchluesselWerdenEingefuegt) {
  Anlegen({{"Sprache", "fr"}, {"Sprache", "fr"}});
  auto db = Oeffnen();
  ASSERT_TRUE(Einstellungen_speichern());
  const auto einmal = Tabelle();
  ASSERT_TRUE(Einstellungen_speichern());
  EXPECT_EQ(Tabelle(), einmal);
  // Two Sprache rows plus the 23 other defaults make 25, one more than the standard table.
  EXPECT_EQ(einmal.size(), Standardzeilen.size() + 1);  // the stored duplicate stays, both updated

  // Vorname has no row yet and must be inserted, while Upload_Aktiv already has one and must be
  // updated. The later change to Lea then has to hit the row just inserted.
  Einstellungen_Dict().Text_Setzen(QStringLiteral("Vorname"), QStringLiteral("Lena"));
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Upload_Aktiv"), true);
  ASSERT_TRUE(Einstellungen_speichern());
  Einstellungen_Dict().Text_Setzen(QStringLiteral("Vorname"), QStringLiteral("Lea"));
  ASSERT_TRUE(Einstellungen_speichern());
  const auto danach = Tabelle();
  EXPECT_EQ(danach.size(), einmal.size() + 1);
  // The new row stands last, with the second value: 25 rows grew to 26 and not to 27.
  EXPECT_EQ(danach.back(), (QStringList{"Vorname", "Lea"}));
  EXPECT_EQ(Zeilen(Datei, "SELECT Wert FROM Einstellungen WHERE Parameter = 'Upload_Aktiv'"),
            (std::vector<QStringList>{{"True"}}));
}

// With nothing loaded, saving counts as successful and does not touch the disk; otherwise leaving
// the program early would produce a database holding no tasks.
TEST_F(Einstellungen, SpeichernOhneGeladeneEinstellungenLegtKeineDateiAn) {
  ASSERT_TRUE(Einstellungen_speichern());
  EXPECT_FALSE(QFile::exists(Datei));
}

TEST_F(Einstellungen, WahrheitswerteSindBeobachtbar) {
  auto db = Oeffnen();
  auto objekt = Einstellungen_Dict().Bool_Objekt(QStringLiteral("lj3"));
  ASSERT_NE(objekt, nullptr);
  // The default of lj3 is True, so setting it to false below is a real change and has to raise the
  // signal.
  QSignalSpy spion(objekt.get(), &Beobachtbarer_Bool::geaendert);
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("lj3"), false);
  // The setter changes the existing object instead of replacing it. A new object would leave
  // connected views listening to one that no longer changes.
  EXPECT_EQ(Einstellungen_Dict().Bool_Objekt(QStringLiteral("lj3")), objekt);
  ASSERT_EQ(spion.count(), 1);
  EXPECT_FALSE(spion.at(0).at(0).toBool());
  // The other direction: a change made on the object, as a check box would make it, is seen by
  // readers of the map without a further step.
  objekt->setzen(true);
  EXPECT_TRUE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("lj3")));
}

}  // namespace
