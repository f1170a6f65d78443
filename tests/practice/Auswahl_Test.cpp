/*
 * Checks the rules behind the worksheet selection list: row colour, visible cells, school year
 * filter, sorting, and whether a chosen sheet may be practised. Rows are built in memory and the
 * current date is passed in as text, so no result depends on the clock. The colour, sort and
 * choice rules run as tables of named cases, where each case pins one rule or one clash between
 * two rules. The tests of the sort memory also share state, because a header click writes to the
 * settings and to the program-wide direction map, and a later refresh reads from there.
 */
#include <gtest/gtest.h>

#include "practice/kern/Auswahl_Logik.h"
#include "practice/kern/Programmwerte.h"
#include "support/Test_Plattform.h"

namespace {

// Holds only the date, while rows carry date and time. A row counts as practised today when its
// day matches, so 2024-12-11 08:00:00 is today and 2024-12-10 09:00:00 is not.
const QString Heute = QStringLiteral("2024-12-11");
const QString Heute_Zeit = QStringLiteral("2024-12-11 08:00:00");
const QString Gestern_Zeit = QStringLiteral("2024-12-10 09:00:00");

// Tasks in neither count are the ones never practised: Zeile(1, 5, 2, 0) has five tasks, two
// finished, none to practise and so three untouched. Leaving out the date gives an empty one,
// which stands for a sheet never practised. The school year is fixed at 5, which the cell test
// relies on.
ABL_Zeile Zeile(int nummer, int aufgaben, int fertig, int ueben, const QString& datum = {}) {
  ABL_Zeile z;
  z.Aufgabenblattnummer = qint64(nummer);
  z.Lernjahr = qint64(5);
  z.Aufgabenzahl = aufgaben;
  z.fertig = fertig;
  z.ueben = ueben;
  z.Datum = datum;
  return z;
}

// GoogleTest builds test names from this text, so case names may hold only letters, digits and
// underscores and must be unique within their table.
std::string Name(const char* name) { return name; }

// --- Row colours -------------------------------------------------------------

struct Farbfall {
  const char* name;
  ABL_Zeile zeile;
  Zeilenfarbe farbe;
};

class Zeilenfarben : public ::testing::TestWithParam<Farbfall> {};

// Several rules can fit the same row, so the cases fix their order as well as their result.
TEST_P(Zeilenfarben, ErsteZutreffendeRegelGewinnt) {
  EXPECT_EQ(Zeilenfarbe_Bestimmen(GetParam().zeile, Heute), GetParam().farbe);
}

// The first case fits two rules: 3 of 3 tasks are finished and the sheet was practised today, yet
// green is expected, so finished is tested before today. A sheet with no tasks counts as finished,
// since 0 of 0 are done. With yesterday's date the count to practise decides: 1 gives yellow, 0
// gives white even though 2 of 5 tasks are finished.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilenfarben,
    ::testing::Values(Farbfall{"FertigUndHeuteGeuebt", Zeile(1, 3, 3, 0, Heute_Zeit), Zeilenfarbe::Gruen},
                      Farbfall{"OhneAufgaben", Zeile(1, 0, 0, 0), Zeilenfarbe::Gruen},
                      Farbfall{"HeuteGeuebt", Zeile(1, 3, 1, 2, Heute_Zeit), Zeilenfarbe::Orange},
                      Farbfall{"HeuteGeuebtNurKasten1UndNie", Zeile(1, 3, 1, 0, Heute_Zeit), Zeilenfarbe::Orange},
                      Farbfall{"Angefangen", Zeile(1, 3, 1, 1, Gestern_Zeit), Zeilenfarbe::Gelb},
                      Farbfall{"NurKasten1UndNie", Zeile(1, 5, 2, 0, Gestern_Zeit), Zeilenfarbe::Weiss},
                      Farbfall{"NieGeuebt", Zeile(1, 3, 0, 0), Zeilenfarbe::Weiss}),
    [](const auto& info) { return Name(info.param.name); });

TEST(Auswahl_Logik, FarbnamenUndZellen) {
  EXPECT_EQ(Farbname(Zeilenfarbe::Gruen), QStringLiteral("green"));
  EXPECT_EQ(Farbname(Zeilenfarbe::Orange), QStringLiteral("orange"));
  EXPECT_EQ(Farbname(Zeilenfarbe::Gelb), QStringLiteral("yellow"));
  EXPECT_EQ(Farbname(Zeilenfarbe::Weiss), QStringLiteral("white"));

  Test_Plattform p;  // fresh program-wide values
  EXPECT_EQ(Auswahlspalten(), programmwerte().Spaltenliste_Ueben);
  // The counts 10, 3 and 4 differ, so two swapped columns would show up in the comparison below.
  ABL_Zeile z = Zeile(12, 10, 3, 4, Gestern_Zeit);
  z.Grammatikbereich = QStringLiteral("Verben");
  z.Aufgabenart = QStringLiteral("E");
  z.Uebungsname = QStringLiteral("Blatt 12");
  z.Kaesten = QStringLiteral("3-1-4-1-1");
  // Cell order must match the column list checked above, because cells and headers are paired only
  // by position. The learning path position comes first and is passed separately, as it is not
  // part of the row.
  EXPECT_EQ(Auswahl_Zellen(z, 30),
            (QStringList{"30", "12", "Verben", "5", "E", "Blatt 12", "10", "3", "4", "3-1-4-1-1", Gestern_Zeit}));
  // A sheet without a position still gets its first cell, only empty. Dropping it would shift the
  // other cells one column to the left.
  EXPECT_EQ(Auswahl_Zellen(z, std::nullopt).front(), QString());
}

TEST(Auswahl_Logik, Lernjahre) {
  // The flags stand for years 1 to 6 in order, so the last two switch on 5 and 6.
  const Lernjahre nur_5_und_6{false, false, false, false, true, true};
  EXPECT_TRUE(Lernjahr_Angezeigt(qint64(5), nur_5_und_6));
  // The year may arrive as a number or as text, and both must be understood.
  EXPECT_TRUE(Lernjahr_Angezeigt(QStringLiteral("6"), nur_5_und_6));
  EXPECT_FALSE(Lernjahr_Angezeigt(qint64(1), nur_5_und_6));
  // Year 7 lies beyond the six flags and must be turned down without reading past them. A missing
  // year is hidden too.
  EXPECT_FALSE(Lernjahr_Angezeigt(qint64(7), nur_5_und_6));
  EXPECT_FALSE(Lernjahr_Angezeigt(QVariant(), nur_5_und_6));
}

TEST(Auswahl_Logik, LernpfadpositionAusDerEingabe) {
  // Blanks around the number are ignored, but the rest must be a whole number: "12a" and "2.5"
  // yield nothing instead of 12 or 2. Zero and negative numbers are valid positions, so callers
  // must test whether a value is present, not whether it is nonzero.
  const std::vector<std::pair<const char*, std::optional<qint64>>> faelle = {{"25", 25},
                                                                             {" 35 ", 35},
                                                                             {"-3", -3},
                                                                             {"0", 0},
                                                                             {"", std::nullopt},
                                                                             {"  ", std::nullopt},
                                                                             {"zehn", std::nullopt},
                                                                             {"2.5", std::nullopt},
                                                                             {"12a", std::nullopt}};
  // The quotes in the failure message make the empty and the blank input distinguishable.
  for (const auto& [eingabe, position] : faelle)
    EXPECT_EQ(Lernpfadposition_Lesen(QString::fromLatin1(eingabe)), position) << '"' << eingabe << '"';
}

// --- Sorting -----------------------------------------------------------------

struct Sortierfall {
  const char* name;
  const char* spalte;
  QStringList zellen;
  bool absteigend;
  std::vector<int> erwartet;  // positions in the order of adding
};

class Sortieren : public ::testing::TestWithParam<Sortierfall> {};

// Descending is the exact reverse of ascending, ties included. For the cells 3, empty, 10, 3, 2
// ascending gives rows 1, 4, 0, 3, 2 and descending 2, 3, 0, 4, 1, so the two equal rows 0 and 3
// swap as well. Likewise, empty learning path cells stand at the end when ascending and at the
// front when descending.
TEST_P(Sortieren, SchluesselUndRichtung) {
  const Sortierfall& f = GetParam();
  EXPECT_EQ(Sortierreihenfolge(QString::fromLatin1(f.spalte), f.zellen, f.absteigend), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Sortieren,
    ::testing::Values(
        // Counters are numbers, an empty cell is -1; ties keep the order of adding.
        Sortierfall{"AufgabenzahlAuf", "Aufgabenzahl", {"3", "", "10", "3", "2"}, false, {1, 4, 0, 3, 2}},
        Sortierfall{"AufgabenzahlAb", "Aufgabenzahl", {"3", "", "10", "3", "2"}, true, {2, 3, 0, 4, 1}},
        Sortierfall{"FertigLeerVorNull", "fertig", {"0", ""}, false, {1, 0}},
        Sortierfall{"UebenAuf", "ueben", {"12", "9"}, false, {1, 0}},
        // Sheets off the learning path come last.
        Sortierfall{"LernpfadAuf", "Position im Lernpfad", {"", "20", "", "5"}, false, {3, 1, 0, 2}},
        Sortierfall{"LernpfadAb", "Position im Lernpfad", {"", "20", "", "5"}, true, {2, 0, 1, 3}},
        // Everything else compares as text.
        Sortierfall{"NummerAlsText", "Aufgabennummer", {"9", "10", "1"}, false, {2, 1, 0}},
        Sortierfall{"LeeresDatumZuerst", "Datum", {Gestern_Zeit, "", "2024-12-01 10:00:00"}, false, {1, 2, 0}},
        Sortierfall{"KaestenAb", "Kaesten", {"0-0-1-0-0", "1-0-0-0-0"}, true, {1, 0}}),
    [](const auto& info) { return Name(info.param.name); });

// Sets up the state at opening: sorted by learning path, ascending, with no click made yet. The
// platform object is a member, so it exists before SetUp writes the settings.
class Sortiergedaechtnis : public ::testing::Test {
protected:
  Test_Plattform p;
  void SetUp() override {
    Einstellungen_Dict().Text_Setzen(QStringLiteral("Sortierreihenfolge_Ueben_Col"),
                                     QStringLiteral("Position im Lernpfad"));
    Einstellungen_Dict().Ganzzahl_Setzen(QStringLiteral("Sortierreihenfolge_Ueben_Descending"), 0);
  }
  // Reads the stored setting back, so a test sees what was saved and not just what a call
  // returned.
  static QString Spalte() { return Einstellungen_Dict().Text(QStringLiteral("Sortierreihenfolge_Ueben_Col")); }
  static int Absteigend() {
    return Einstellungen_Dict().Ganzzahl(QStringLiteral("Sortierreihenfolge_Ueben_Descending"));
  }
};

const QString Lernpfad = QStringLiteral("Position im Lernpfad");
const QString Aufgabenzahl = QStringLiteral("Aufgabenzahl");
const QString Datum = QStringLiteral("Datum");

struct Kopfklick {
  QString spalte;
  bool absteigend;  // the direction on screen after the click
};

struct Klickfolge {
  const char* name;
  std::vector<Kopfklick> klicks;
};

// GoogleTest finds this function by the parameter type and prints the case name. Otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const Klickfolge& f, std::ostream* os) { *os << f.name; }

// Uses WithParamInterface because the fixture already derives from testing::Test. TestWithParam
// would bring in a second copy of that base.
class Kopfklicks : public Sortiergedaechtnis, public ::testing::WithParamInterface<Klickfolge> {};

// What the screen shows after each click is what is stored, and what a refresh
// without a click sorts by again.
TEST_P(Kopfklicks, GespeichertIstWasAngezeigtWird) {
  QString vorheriger;  // no click yet
  for (std::size_t i = 0; i < GetParam().klicks.size(); ++i) {
    const Kopfklick& k = GetParam().klicks[i];
    // A click flips the direction only if the same column was clicked just before; otherwise it
    // starts ascending. The caller has to remember the previous column and hand it in.
    EXPECT_EQ(Sortierrichtung(k.spalte, true, vorheriger), k.absteigend) << "Klick " << i;
    vorheriger = k.spalte;
    EXPECT_EQ(Spalte(), k.spalte) << "Klick " << i;
    EXPECT_EQ(Absteigend(), k.absteigend ? 1 : 0) << "Klick " << i;
    EXPECT_EQ(programmwerte().SortDict_Ueben.value(k.spalte), k.absteigend ? 1 : 0) << "Klick " << i;
    // Without a click the direction of the last click is returned, even though the column passed
    // here is the learning path and may not be the one clicked.
    EXPECT_EQ(Sortierrichtung(Lernpfad, false, vorheriger), k.absteigend) << "Klick " << i;
  }
}

// In the third case the last click on Aufgabenzahl is ascending again, although that column was
// left descending: the click on Datum in between starts it afresh.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Kopfklicks,
    ::testing::Values(Klickfolge{"AAZZweimal", {{Aufgabenzahl, false}, {Aufgabenzahl, true}}},
                      Klickfolge{"DreimalDieselbe", {{Datum, false}, {Datum, true}, {Datum, false}}},
                      Klickfolge{"AndereSpalteBeginntAufsteigend",
                                 {{Aufgabenzahl, false}, {Aufgabenzahl, true}, {Datum, false}, {Aufgabenzahl, false}}},
                      // The learning path order of the opening is no click: its first click sorts ascending.
                      Klickfolge{"ErsterKlickAufDieOeffnungsspalte", {{Lernpfad, false}, {Lernpfad, true}}}),
    [](const auto& info) { return Name(info.param.name); });

// The two clicks leave Datum descending. The first half has to run before the optimal order is
// switched on, because the refresh after that clears the directions.
TEST_F(Sortiergedaechtnis, NachAktualisierung) {
  Sortierrichtung(Datum, true, QString());
  Sortierrichtung(Datum, true, Datum);
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Optimale_Reihenfolge"), false);
  EXPECT_EQ(Sortierspalte_Nach_Aktualisierung(), Datum);
  EXPECT_EQ(programmwerte().SortDict_Ueben.value(Datum), 1);
  EXPECT_EQ(Absteigend(), 1);

  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Optimale_Reihenfolge"), true);
  // Set to descending beforehand, so that the 0 expected below proves a reset and not just a
  // missing entry.
  programmwerte().SortDict_Ueben[Lernpfad] = 1;
  EXPECT_EQ(Sortierspalte_Nach_Aktualisierung(), Lernpfad);
  EXPECT_EQ(Spalte(), Datum);  // the remembered column stays
  EXPECT_EQ(programmwerte().SortDict_Ueben.value(Datum), 0);
  EXPECT_EQ(programmwerte().SortDict_Ueben.value(Lernpfad), 0);
  EXPECT_EQ(Absteigend(), 0);
  EXPECT_FALSE(Sortierrichtung(Lernpfad, false, Datum));
}

// --- Choosing ----------------------------------------------------------------

TEST(Auswahl_Logik, ErstesBlattMitDerNummer) {
  // The map is walked by ascending row id, not in the order written here. Number 7 occurs under
  // ids 5 and 9, and the lower id wins.
  QMap<qint64, ABL_Zeile> alle{{5, Zeile(7, 1, 0, 0)}, {3, Zeile(8, 1, 0, 0)}, {9, Zeile(7, 1, 0, 0)}};
  EXPECT_EQ(Rowid_AB_Zur_Nummer(alle, QStringLiteral("7")), std::optional<qint64>(5));
  EXPECT_EQ(Rowid_AB_Zur_Nummer(alle, QStringLiteral("8")), std::optional<qint64>(3));
  EXPECT_EQ(Rowid_AB_Zur_Nummer(alle, QStringLiteral("99")), std::nullopt);
}

const char* const Orange = "Aufgabenblatt orange";
const char* const Gruen = "Aufgabenblatt grün";
const char* const Weiss = "Aufgabenblatt weiß";

// The flags are independent inputs. A white sheet is refused only if started sheets must come
// first and such sheets still exist.
struct Regelfall {
  const char* name;
  ABL_Zeile zeile;
  bool wiederholung_verboten;
  bool erst_angefangene;
  bool noch_angefangene;
  const char* marker;  // nullptr: may be practised
};

class Auswahlregeln : public ::testing::TestWithParam<Regelfall> {};

TEST_P(Auswahlregeln, InDieserReihenfolge) {
  const Regelfall& f = GetParam();
  const auto ablehnung =
      Auswahl_Pruefen(f.zeile, Heute, f.wiederholung_verboten, f.erst_angefangene, f.noch_angefangene);
  if (!f.marker) {
    // The message is evaluated only when the check fails, which means a refusal exists and can be
    // dereferenced.
    EXPECT_FALSE(ablehnung.has_value()) << ablehnung->Marker.toStdString();
    return;
  }
  ASSERT_TRUE(ablehnung);
  // The markers contain umlauts and ß, so they have to be read as UTF-8; Latin-1 would garble
  // them.
  EXPECT_EQ(ablehnung->Marker, QString::fromUtf8(f.marker));
}

// Here the ban on repeating comes before finished, unlike in the row colours: a sheet with 3 of 3
// done today is refused as orange, and as green only once repeating is allowed. The sheet with 2
// of 5 finished and yesterday's date is coloured white but passes, because its date shows that it
// was already started.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Auswahlregeln,
    ::testing::Values(Regelfall{"HeuteGeuebt", Zeile(1, 3, 1, 2, Heute_Zeit), true, true, true, Orange},
                      Regelfall{"HeuteGeuebtErlaubt", Zeile(1, 3, 1, 2, Heute_Zeit), false, true, true, nullptr},
                      Regelfall{"FertigHeuteGeuebt", Zeile(1, 3, 3, 0, Heute_Zeit), true, true, false, Orange},
                      Regelfall{"FertigHeuteErlaubt", Zeile(1, 3, 3, 0, Heute_Zeit), false, true, false, Gruen},
                      Regelfall{"OhneAufgaben", Zeile(1, 0, 0, 0), true, true, true, Gruen},
                      Regelfall{"WeissBeiGelben", Zeile(1, 3, 0, 0), true, true, true, Weiss},
                      Regelfall{"WeissOhneGelbe", Zeile(1, 3, 0, 0), true, true, false, nullptr},
                      Regelfall{"WeissErstAngefangeneAus", Zeile(1, 3, 0, 0), true, false, true, nullptr},
                      Regelfall{"Kasten1UndNieHatDatum", Zeile(1, 5, 2, 0, Gestern_Zeit), true, true, true, nullptr},
                      Regelfall{"Gelb", Zeile(1, 3, 1, 1, Gestern_Zeit), true, true, true, nullptr}),
    [](const auto& info) { return Name(info.param.name); });

TEST(Auswahl_Logik, DieDreiMeldungen) {
  const auto orange = Auswahl_Pruefen(Zeile(1, 3, 1, 2, Heute_Zeit), Heute, true, true, true);
  const auto gruen = Auswahl_Pruefen(Zeile(1, 3, 3, 0), Heute, true, true, true);
  const auto weiss = Auswahl_Pruefen(Zeile(1, 3, 0, 0), Heute, true, true, true);
  // Stops the test here if a refusal is missing, since the lines below dereference all three.
  ASSERT_TRUE(orange && gruen && weiss);
  EXPECT_EQ(orange->Titel, QStringLiteral("Aufgabenblatt heute schon geübt"));
  EXPECT_EQ(orange->Text, QStringLiteral("Dieses Aufgabenblatt hast Du heute schon geübt, deshalb ist es orange. "
                                         "Du kannst das Aufgabenblatt erst morgen wieder üben."));
  EXPECT_EQ(gruen->Titel, QStringLiteral("Aufgabenblatt schon fertig"));
  EXPECT_EQ(gruen->Text, QStringLiteral("Dieses Aufgabenblatt ist bereits fertig, alle Aufgabe sind in Kasten 1. "
                                        "Du musst das Aufgabenblatt nicht mehr üben."));
  EXPECT_EQ(weiss->Titel, QStringLiteral("Es gibt noch angefangene (gelbe) Aufgabenblätter"));
  EXPECT_EQ(weiss->Text, QStringLiteral("Es gibt noch angefangene (gelbe) Aufgabenblätter. Mach diese zuerst, "
                                        "bevor Du weiße Aufgabenblätter bearbeitest."));
}

TEST(Auswahl_Logik, SortierteAufgabennummernOhneFertigeUndHeutige) {
  // The list keeps the order it is given, so 4, 7, 3 stays unsorted by number. Sheet 2 drops out
  // as finished, 9 as practised today and 1 because it has no tasks.
  const std::vector<ABL_Zeile> liste{Zeile(4, 3, 0, 1, Gestern_Zeit),
                                     Zeile(2, 3, 3, 0, Gestern_Zeit),
                                     Zeile(9, 3, 1, 1, Heute_Zeit),
                                     Zeile(1, 0, 0, 0),
                                     Zeile(7, 3, 0, 0),
                                     Zeile(3, 5, 2, 0, Gestern_Zeit)};
  EXPECT_EQ(Sortierte_Aufgabennummern(liste, Heute), (QVariantList{qint64(4), qint64(7), qint64(3)}));
}

}  // namespace
