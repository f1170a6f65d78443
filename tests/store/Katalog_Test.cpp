/*
 * Checks the catalogue, which holds one line of figures per exercise sheet, and the loading of
 * single sheets and tasks. Tests plant sheets, areas and tasks through Testdatenbank and then open
 * the store, which computes the catalogue once and keeps it in Katalog_Der_Oeffnung;
 * ABL_Alle_Bestimmen() computes it again on demand. Damaged card-box rows must count alike in the
 * catalogue, in loading and in the statistics, and one test compares the figures with an
 * independent calculation in SQL. Messages raised while opening collect in p.dialoge, so tests
 * that expect some take them out before going on.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>
#include <set>

#include "practice/kern/Programmwerte.h"
#include "practice/kern/Tagesergebnis.h"
#include "store/Aufgabenblattarten.h"
#include "store/Datenbank.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

const QString Gestern = QStringLiteral("2024-12-10 09:00:00");

// Shares its name with the store's catalogue type, which therefore has to be written ::Katalog
// inside the tests.
class Katalog : public ::testing::Test {
protected:
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
};

// The named kinds stand at their places in the table: each gives its stored name and code.
TEST(Aufgabenblattarten, BenannteArtenMitNameUndCode) {
  // Ten kinds with their names as stored in the sheets. The code is looked up by name and not by
  // enum value, so a wrong name would show up in both checks.
  const struct {
    Blattart art;
    const char* name;
    const char* code;
  } faelle[] = {
      {Blattart::Einsetzuebung, "Einsetzübung", "E"},
      {Blattart::Zuordnungsuebung, "Zuordnungsübung", "Z"},
      {Blattart::Multiple_Choice, "Multiple Choice", "M"},
      {Blattart::Klickuebung, "Klickübung", "K"},
      {Blattart::Vokabel_Ansehuebung, "Vokabel-Ansehübung", "VA"},
      {Blattart::Vokabel_Hoeruebung, "Vokabel-Hörübung", "VH"},
      {Blattart::Vokabel_Zuordnungsuebung, "Vokabel-Zuordnungsübung", "VZ"},
      {Blattart::Vokabel_Artikeluebung, "Vokabel-Artikelübung", "VG"},
      {Blattart::Vokabel_Silbenuebung, "Vokabel-Silbenübung", "VS"},
      {Blattart::Vokabel_Einsetzuebung, "Vokabel-Einsetzübung", "VE"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Aufgabenblattart_Name(f.art), QString::fromUtf8(f.name));
    EXPECT_EQ(Aufgabenblattart_Code(Aufgabenblattart_Name(f.art)), QString::fromLatin1(f.code)) << f.name;
  }
}

// One sheet with tasks in all boxes, one without tasks, one of an unknown kind and one with an
// unreadable path position.
TEST_F(Katalog, ZeileMitKastenverteilungUndLernpfad) {
  const qint64 blatt = t.Blatt(4);
  // Three learnt tasks, answered on the first three days of December.
  for (int i = 1; i <= 3; ++i) t.Aufgabe(blatt, i, 1, QStringLiteral("2024-12-0%1 08:00:00").arg(i));
  t.Aufgabe(blatt, 4, 2, Gestern);
  t.Aufgabe(blatt, 5, 3, QStringLiteral("2024-12-11 07:00:00"));
  t.Aufgabe(blatt, 6, 4, Gestern);
  t.Aufgabe(blatt, 7, 5, Gestern);
  // No box and no time given: these three count as box 3 but not as being practised.
  for (int i = 8; i <= 10; ++i) t.Aufgabe(blatt, i);
  t.Lernpfad(blatt, 30);
  const qint64 leer = t.Blatt(5, QStringLiteral("Vokabel-Hörübung"));
  t.Lernpfad(leer, QString());
  t.Blatt(6, QStringLiteral("Lückentext"));  // not one of the ten kinds
  const qint64 text_position = t.Blatt(7, QStringLiteral("Klickübung"));
  // The first row cannot be read as a number. The valid 12 after it must not step in, so the sheet
  // ends up without a position.
  t.Lernpfad(text_position, QStringLiteral("vorne"));
  t.Lernpfad(text_position, 12);  // only the first row counts

  auto db = t.Oeffnen();
  ASSERT_TRUE(db->Katalog_Der_Oeffnung);
  // Without the leading :: the name would mean the fixture class.
  const ::Katalog k = *db->Katalog_Der_Oeffnung;
  // Four sheets were made; the one of unknown kind is left out of the count and of the keys.
  EXPECT_EQ(k.ABL_D_AZAufgabenblaetter, 3);
  ASSERT_EQ(k.ABL_D_Alle.keys(), (QList<qint64>{blatt, leer, text_position}));
  // Ten tasks, three learnt, four in boxes 2 to 5 with a time. Box 3 shows 4 because the three new
  // tasks join the one placed there: 3-1-4-1-1. The date is the latest answer on the sheet.
  EXPECT_EQ(k.ABL_D_Alle[blatt].Felder(), (QVariantList{qint64(4), "Verben", qint64(5), "E", "Blatt 4", 10, 3, 4, "",
                                                        "2024-12-11 07:00:00", "3-1-4-1-1"}));
  // A sheet without tasks keeps its line, with zeros and an empty date.
  EXPECT_EQ(k.ABL_D_Alle[leer].Felder(),
            (QVariantList{qint64(5), "Verben", qint64(5), "VH", "Blatt 5", 0, 0, 0, "", "", "0-0-0-0-0"}));
  EXPECT_EQ(k.ABL_D_Lernpfadpositionen.value(blatt), std::optional<qint64>(30));
  EXPECT_EQ(k.ABL_D_Lernpfadpositionen.value(leer), std::nullopt);
  // value() gives an empty optional for a missing key as well, so the contains() check below tells
  // a sheet without a position from one that was forgotten.
  EXPECT_EQ(k.ABL_D_Lernpfadpositionen.value(text_position), std::nullopt);
  EXPECT_TRUE(k.ABL_D_Lernpfadpositionen.contains(text_position));

  // Computed again later, the same catalogue.
  const auto neu = db->ABL_Alle_Bestimmen();
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->ABL_D_Alle.keys(), k.ABL_D_Alle.keys());
  EXPECT_EQ(neu->ABL_D_Alle[blatt].Felder(), k.ABL_D_Alle[blatt].Felder());
  EXPECT_EQ(neu->ABL_D_Lernpfadpositionen, k.ABL_D_Lernpfadpositionen);
}

// Loads the second of two sheets, so that fields or tasks taken from the wrong sheet would be
// noticed.
TEST_F(Katalog, GeladenesBlattMitSeinenFeldern) {
  const qint64 erstes = t.Blatt(1);
  t.Aufgabe(erstes, 1);
  const qint64 letztes = t.Blatt(2, QStringLiteral("Multiple Choice"));
  t.Aufgabe(letztes, 1, 2, Gestern);
  t.Aufgabe(letztes, 2, 1, Gestern);
  auto db = t.Oeffnen();
  const auto geladen = db->Aufgabenblatt_Laden(letztes);
  ASSERT_TRUE(geladen);
  EXPECT_EQ(geladen->AB_D_Rowid_AB, letztes);
  EXPECT_EQ(geladen->AB_D_Aufgabenblattnummer, QVariant(qint64(2)));
  EXPECT_EQ(geladen->AB_D_Lernjahr, QVariant(qint64(5)));
  EXPECT_EQ(geladen->AB_D_Aufgabenblattart, QStringLiteral("Multiple Choice"));
  EXPECT_EQ(geladen->AB_D_Aufgabenblattname, QStringLiteral("Blatt 2"));
  EXPECT_EQ(geladen->AB_D_GBName, QStringLiteral("Verben"));
  // Counts all tasks of the sheet, while the list holds just those due for practice.
  EXPECT_EQ(geladen->AB_D_AZAufgaben, 2);
  EXPECT_EQ(geladen->AB_D_Aufgabenliste.size(), 1u);  // nur2bis5 leaves out the learnt task
}

// Rows edited by hand count as the boxes the card box moves them from, in the
// catalogue, in loading and in the statistics alike.
TEST_F(Katalog, BeschaedigteKastenzeilenZaehlenAlsGesundeKaesten) {
  const qint64 blatt = t.Blatt(1);
  std::vector<qint64> zu_ueben;
  zu_ueben.push_back(t.Aufgabe(blatt, 1, QVariant(), Gestern));  // box 3, started
  zu_ueben.push_back(t.Aufgabe(blatt, 2, QVariant()));           // box 3, never answered
  zu_ueben.push_back(t.Aufgabe(blatt, 3, 9, Gestern));           // box 5
  zu_ueben.push_back(t.Aufgabe(blatt, 4, 0, Gestern));           // box 3, not learnt
  t.Aufgabe(blatt, 5, 1, Gestern);
  // Counts towards the six tasks but towards no box, which is why the box figures add up to five.
  t.Aufgabe_Ohne_Karteikasten(blatt, 6);
  auto db = t.Oeffnen();
  p.dialoge.entnehmen();  // the task without card-box row is reported

  ASSERT_TRUE(db->Katalog_Der_Oeffnung);
  // Three are being practised: tasks 1, 3 and 4. Task 2 was never answered, and task 5 is learnt.
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle[blatt].Felder(),
            (QVariantList{qint64(1), "Verben", qint64(5), "E", "Blatt 1", 6, 1, 3, "", Gestern, "1-0-3-0-1"}));
  // The second argument asks for table order; without it the list comes mixed and could not be
  // compared with zu_ueben.
  const auto geladen = db->Aufgabenblatt_Laden(blatt, true);  // nur2bis5 is on
  ASSERT_TRUE(geladen);
  // The task without a card-box row is missing from the list along with the learnt one.
  EXPECT_EQ(geladen->AB_D_Aufgabenliste, zu_ueben);
  const auto stand = db->Statistik_Nachlernen_bestimmen();
  ASSERT_TRUE(stand);
  // Split into lines so that contains() compares whole lines. The shares refer to all six tasks: 1
  // of 6 is 16.7%, 3 of 6 is 50.0%.
  const QStringList zeilen = stand->Statistik_Nachlernen.split(QLatin1Char('\n'));
  EXPECT_TRUE(zeilen.contains(QStringLiteral("   Zahl der Aufgaben in Kasten 1: 1  (16.7%)")))
      << stand->Statistik_Nachlernen.toStdString();
  EXPECT_TRUE(zeilen.contains(QStringLiteral("   Zahl der Aufgaben in Übung: 3  (50.0%)")))
      << stand->Statistik_Nachlernen.toStdString();
}

// Two sheets have lost their area, and one between them is intact. The opening reports once per
// affected sheet.
TEST_F(Katalog, FehlenderGrammatikbereichWirdJeBlattEinmalGemeldet) {
  const qint64 weg = t.Bereich(QStringLiteral("gelöscht"));
  t.Blatt(1, QStringLiteral("Einsetzübung"), weg);
  t.Blatt(2);
  const qint64 letztes = t.Blatt(3, QStringLiteral("Einsetzübung"), weg);
  t.con().exec("DELETE FROM Grammatikbereiche WHERE Grammatikbereich = 'gelöscht'");
  // Removes the links as well, so these sheets point to no area at all, not even to a deleted one.
  t.con().exec("DELETE FROM GramBer_AufgBlae WHERE Rowid_GB NOT IN (SELECT Rowid_GB FROM Grammatikbereiche)");
  auto db = t.Oeffnen();
  const Dialogeintrag meldung{Dialogart::Fehler, "Fehler",
                              "Grammatikbereich existiert nicht, Inkonsistenz in der Datenbank. Bitte Feler melden."};
  // Taking the messages out empties the list, which the last check of this test depends on.
  EXPECT_EQ(p.dialoge.entnehmen(), (std::vector<Dialogeintrag>{meldung, meldung}));
  // The sheet remains in the catalogue with an empty area name instead of being dropped.
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle[letztes].Grammatikbereich, QString());

  // Reading the catalogue again counts the same two; loading the sheet tells its own.
  const auto katalog = db->ABL_Alle_Bestimmen();
  ASSERT_TRUE(katalog);
  EXPECT_EQ(katalog->ABL_D_Fehlende_Grammatikbereiche, 2);
  const auto geladen = db->Aufgabenblatt_Laden(letztes);
  ASSERT_TRUE(geladen);
  EXPECT_EQ(geladen->AB_D_GBName, QString());
  // Loading hands the finding back as a flag and opens no dialog itself; the text for it comes
  // from Grammatikbereich_Fehlt_Meldung(), which matches the one shown at the opening.
  EXPECT_TRUE(geladen->AB_D_Grammatikbereich_Fehlt);
  EXPECT_EQ(Grammatikbereich_Fehlt_Meldung(), (Meldung{Meldungsart::Fehler, meldung.titel, meldung.text}));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
}

// Hand-edited card-box rows of every kind: the catalogue's figures are
// those of the whole calculation done in SQL.
TEST_F(Katalog, ZahlenWieEineRechnungInSql) {
  // This sheet collects the odd values of KK: NULL, text, too large, too small, a fraction, and a
  // task with no row at all.
  const qint64 blatt = t.Blatt(1);
  const qint64 a1 = t.Aufgabe(blatt, 1, QVariant(), QStringLiteral("2024-12-01 08:00:00"));
  const qint64 a2 = t.Aufgabe(blatt, 2, QStringLiteral("x"), QString());
  t.Aufgabe(blatt, 3, 9, Gestern);
  t.Aufgabe(blatt, 4, 0, QStringLiteral("2024-12-11 07:00:00"));
  // Lies after the test clock's day, which shows that the latest time is taken as stored and not
  // limited to today.
  t.Aufgabe(blatt, 5, 1, QStringLiteral("2024-12-12 07:00:00"));  // learnt: no "geübt", but the latest time
  t.Aufgabe_Ohne_Karteikasten(blatt, 6);
  const qint64 zweites = t.Blatt(2);
  const qint64 b1 = t.Aufgabe(zweites, 1, 2, QString());
  t.Aufgabe(zweites, 2, 4, Gestern);
  const qint64 b3 = t.Aufgabe(zweites, 3, 5, QStringLiteral("zz"));
  t.Blatt(3);  // no tasks
  const qint64 nur_blob_blatt = t.Blatt(4);
  const qint64 nur_blob = t.Aufgabe(nur_blob_blatt, 1, 2, QStringLiteral("2030-01-01 00:00:00"));
  // A blob for a time: answered, but no date (SQL's max() would rank it above every text).
  t.con().exec("UPDATE Karteikasten SET Zeitpunkt = CAST(Zeitpunkt AS BLOB) WHERE Rowid_A IN (" + std::to_string(b3) +
               ", " + std::to_string(nur_blob) + ")");
  // A fraction is no valid box, so it counts as 3 and is not rounded to a neighbouring one.
  t.Aufgabe(blatt, 7, 2.5, QStringLiteral("20241213"));
  // The sheet of a task whose second row is learnt: that row counts for nothing.
  const qint64 zweite_zeile = t.Blatt(5);
  const qint64 h1 = t.Aufgabe(zweite_zeile, 1);
  // Only a task's first row counts; a row for no task and a task of no sheet count nowhere.
  t.con().exec("INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (" + std::to_string(a1) +
               ", 2, '2024-12-02 08:00:00'), (" + std::to_string(a2) + ", 1, '2031-01-01 00:00:00'), (" +
               std::to_string(b1) + ", 5, 7), (" + std::to_string(h1) +
               ", 1, '2026-12-01 10:00:00'), (99999, 1, '2030-01-01 00:00:00'), ('abc', 1, '2031-01-01 00:00:00')");
  // Its sheet id is a text that matches no sheet, so the task must not turn up in any line of the
  // catalogue.
  t.con().exec("INSERT INTO Aufgaben (Rowid_AB, LfdNr) VALUES ('kein Blatt', 1)");
  // The calculation as one statement over each task's first row, the rule
  // of the store's reading of KK.
  const std::string kk =
      "(CASE WHEN k.Rowid_KK IS NULL THEN NULL WHEN typeof(k.KK) <> 'integer' OR k.KK < 1 THEN 3 "
      "WHEN k.KK > 5 THEN 5 ELSE k.KK END)";
  // The LEFT JOIN keeps tasks without a card-box row: they are counted, but their box is NULL and
  // adds to no sum. The subquery with min(rowid) limits each task to its first row. ifnull() is
  // needed because sum() and max() over nothing but NULL give NULL. A blob passes the test for an
  // answer but is kept out of max().
  SQLite::Statement sql(
      t.con(), "SELECT a.Rowid_AB, count(DISTINCT a.Rowid_A), ifnull(sum(" + kk + " = 1), 0), ifnull(sum(" + kk +
                   " <> 1 AND ifnull(k.Zeitpunkt, '') <> ''), 0), "
                   "ifnull(max(CASE typeof(k.Zeitpunkt) WHEN 'text' THEN nullif(k.Zeitpunkt, '') END), ''), "
                   "ifnull(sum(" +
                   kk + " = 1), 0) || '-' || ifnull(sum(" + kk +
                   " = 2), 0) || '-' || "
                   "ifnull(sum(" +
                   kk + " = 3), 0) || '-' || ifnull(sum(" + kk +
                   " = 4), 0) || '-' || "
                   "ifnull(sum(" +
                   kk +
                   " = 5), 0) "
                   "FROM Aufgaben a LEFT JOIN Karteikasten k ON k.rowid = "
                   "(SELECT min(rowid) FROM Karteikasten WHERE Rowid_A = a.Rowid_A) "
                   "GROUP BY a.Rowid_AB");
  std::map<qint64, QVariantList> erwartet;
  // The task with the text as sheet id forms a group too. Read as an integer that id is 0, so the
  // group lies apart from the real sheets.
  while (sql.executeStep())
    erwartet[sql.getColumn(0).getInt64()] = {sql.getColumn(1).getInt(), sql.getColumn(2).getInt(),
                                             sql.getColumn(3).getInt(), QString::fromStdString(sql.getColumn(4)),
                                             QString::fromStdString(sql.getColumn(5))};

  auto db = t.Oeffnen();
  p.dialoge.entnehmen();
  ASSERT_TRUE(db->Katalog_Der_Oeffnung);
  // Goes through the catalogue and not through the SQL result, since a sheet without tasks has no
  // group there and is expected to show zeros.
  for (const auto& [rowid, zeile] : db->Katalog_Der_Oeffnung->ABL_D_Alle.asKeyValueRange()) {
    const QVariantList gezaehlt{zeile.Aufgabenzahl, zeile.fertig, zeile.ueben, zeile.Datum, zeile.Kaesten};
    const auto e = erwartet.find(rowid);
    EXPECT_EQ(gezaehlt, e == erwartet.end() ? (QVariantList{0, 0, 0, "", "0-0-0-0-0"}) : e->second) << rowid;
  }
  // 2.5 is no whole number: box 3. The number 20241213 is kept as text and sorts last.
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle[blatt].Kaesten, QStringLiteral("1-0-4-0-1"));
  // Compared as text: at the fifth character the digit 1 ranks above the hyphen of 2024-12-12, so
  // this value wins.
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle[blatt].Datum, QStringLiteral("20241213"));
  // The task is new, so it shows in box 3 and is not being practised. Had its second row counted,
  // it would appear as learnt in 2026.
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle[zweite_zeile].Felder(),
            (QVariantList{qint64(5), "Verben", qint64(5), "E", "Blatt 5", 1, 0, 0, "", "", "0-0-1-0-0"}));
  // The blob that replaced zz is ignored, and so is the second row of the first task, which leaves
  // yesterday's answer.
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_Alle[zweites].Datum, Gestern);
  const ABL_Zeile& blob = db->Katalog_Der_Oeffnung->ABL_D_Alle[nur_blob_blatt];
  // Answered, so the task counts as being practised, yet there is no date to show.
  EXPECT_EQ((QVariantList{blob.ueben, blob.Datum}), (QVariantList{1, ""}));
}

// An empty database still yields a catalogue and daily totals; zero is a result here and not a
// failure.
TEST_F(Katalog, OhneBlaetterSindAlleZaehlerNull) {
  auto db = t.Oeffnen();
  ASSERT_TRUE(db->Katalog_Der_Oeffnung);
  EXPECT_TRUE(db->Katalog_Der_Oeffnung->ABL_D_Alle.isEmpty());
  EXPECT_EQ(db->Katalog_Der_Oeffnung->ABL_D_AZAufgabenblaetter, 0);
  const auto heute = db->Ergebnisse_heute();
  ASSERT_TRUE(heute);
  EXPECT_EQ(heute->ER_heute_AZAufg, 0);
  EXPECT_EQ(Ergebnisse_heute_Text2(*heute, Laufzaehler{}),
            QStringLiteral("Heute: Gesamt: 0  Richtig: 0  Falsch: 0  Zeit:  0:00"));
}

// kaesten lists the boxes in task order, and erwartet names the tasks by their place in it,
// counted from 1.
struct Ladefall {
  const char* name;
  bool nur2bis5;
  std::vector<int> kaesten;   // 0: no card-box row
  std::vector<int> erwartet;  // running numbers in the list
};

void PrintTo(const Ladefall& f, std::ostream* os) { *os << f.name; }

class Aufgabenblatt_Laden : public Katalog, public ::testing::WithParamInterface<Ladefall> {};

TEST_P(Aufgabenblatt_Laden, AufgabenlisteNachKaesten) {
  const Ladefall& f = GetParam();
  // Written before the opening, since that is when the settings are loaded.
  t.Einstellung(QStringLiteral("nur2bis5"), f.nur2bis5 ? QStringLiteral("True") : QStringLiteral("False"));
  const qint64 blatt = t.Blatt(1);
  // Maps the database's ids back to running numbers, so expectations do not depend on which ids
  // were handed out.
  std::map<qint64, int> nummer;
  for (std::size_t i = 0; i < f.kaesten.size(); ++i) {
    const int lfd = static_cast<int>(i) + 1;
    const qint64 a =
        f.kaesten[i] ? t.Aufgabe(blatt, lfd, f.kaesten[i], Gestern) : t.Aufgabe_Ohne_Karteikasten(blatt, lfd);
    nummer[a] = lfd;
  }
  auto db = t.Oeffnen();
  p.dialoge.entnehmen();  // the fixture's missing card-box rows are reported
  const auto geladen = db->Aufgabenblatt_Laden(blatt, true);
  ASSERT_TRUE(geladen);
  std::vector<int> liste;
  for (qint64 a : geladen->AB_D_Aufgabenliste) liste.push_back(nummer[a]);
  EXPECT_EQ(liste, f.erwartet);
  // The total covers the sheet as a whole, including tasks the filter left out.
  EXPECT_EQ(geladen->AB_D_AZAufgaben, static_cast<int>(f.kaesten.size()));
}

// With nur2bis5 on, boxes 1, 2, none, 5, 3 leave tasks 2, 4 and 5: the learnt one and the one
// without a row drop out. With it off all five are listed. A fully learnt sheet gives an empty
// list, and loading it still succeeds.
INSTANTIATE_TEST_SUITE_P(Faelle, Aufgabenblatt_Laden,
                         ::testing::Values(Ladefall{"AlleGelernt", true, {1, 1, 1}, {}},
                                           Ladefall{"Nur2bis5", true, {1, 2, 0, 5, 3}, {2, 4, 5}},
                                           Ladefall{"Alle", false, {1, 2, 0, 5, 3}, {1, 2, 3, 4, 5}},
                                           Ladefall{"OhneAufgaben", true, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Katalog, GemischtDieselbenAufgabenSortiertInTabellenreihenfolge) {
  const qint64 blatt = t.Blatt(1);
  std::vector<qint64> tabelle;
  // Twelve tasks have 479001600 possible orders, so two equal shuffles are very unlikely. With two
  // or three tasks the inequality checks below would often fail by chance.
  for (int i = 1; i <= 12; ++i) tabelle.push_back(t.Aufgabe(blatt, i));
  auto db = t.Oeffnen();
  EXPECT_EQ(db->Aufgabenblatt_Laden(blatt, true)->AB_D_Aufgabenliste, tabelle);
  const std::vector<qint64> einmal = db->Aufgabenblatt_Laden(blatt)->AB_D_Aufgabenliste;
  const std::vector<qint64> zweimal = db->Aufgabenblatt_Laden(blatt)->AB_D_Aufgabenliste;
  // Sets leave the order aside, so this shows that mixing neither loses a task nor brings in a
  // foreign one.
  EXPECT_EQ(std::set<qint64>(einmal.begin(), einmal.end()), std::set<qint64>(tabelle.begin(), tabelle.end()));
  EXPECT_NE(einmal, tabelle);
  // The second load is mixed anew and does not repeat the order of the first.
  EXPECT_NE(einmal, zweimal);
}

TEST_F(Katalog, AufgabeLadenUndNachschlagen) {
  const qint64 bereich = t.Bereich(QStringLiteral("Satzbau"));
  const qint64 blatt = t.Blatt(8, QStringLiteral("Klickübung"), bereich);
  t.Blatt(8, QStringLiteral("Klickübung"), bereich);  // a second sheet with the same number
  const qint64 aufgabe = t.Aufgabe(blatt, 3, 3, {}, QStringLiteral("#la#Kannst Du singen#le#?"), QStringLiteral("Ja"));
  auto db = t.Oeffnen();
  // The task brings along the title, instruction text and address of its sheet, so one call is
  // enough to show it.
  const auto a = db->Aufgabe_Laden(aufgabe);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->A_D_Rowid_A, aufgabe);
  EXPECT_EQ(a->A_D_Aufgabentext, QStringLiteral("#la#Kannst Du singen#le#?"));
  EXPECT_EQ(a->A_D_Loesung, QStringLiteral("Ja"));
  EXPECT_EQ(a->A_D_LfdNr, 3);
  EXPECT_EQ(a->AB_D_Rowid_AB, blatt);
  EXPECT_EQ(a->AB_D_Titel, QStringLiteral("Blatt 8"));
  EXPECT_EQ(a->AB_D_Angabentext, QStringLiteral("Angabe#bt#Beispiel#bt#Lösung"));
  EXPECT_EQ(a->AB_D_URL, QStringLiteral("https://hilfe.example/8"));

  // Two sheets carry the number 8, and the one entered first is returned. oder(0) supplies 0 if
  // the lookup was refused, so a failure appears as a wrong id.
  EXPECT_EQ(db->Aufgabenblatt_Rowid_AB_Bestimmen(8).oder(0), blatt);
  // The number is accepted as text as well, as it would come from an input field.
  EXPECT_EQ(db->Aufgabenblatt_Rowid_AB_Bestimmen(QStringLiteral("8")).oder(0), blatt);
  const auto fehlt = db->Aufgabenblatt_Rowid_AB_Bestimmen(99);
  ASSERT_FALSE(fehlt);
  // The refusal carries its reason as a kind, and the message text is fetched separately. The
  // lookup itself shows no dialog, as the empty list further down confirms.
  EXPECT_EQ(fehlt.fehler().Art, Ablehnungsart::Blattnummer_Fehlt);
  EXPECT_EQ(Blattnummer_Fehlt_Meldung(), (Meldung{Meldungsart::Warnung, "Fehler", "Blattnummer existiert nicht"}));
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});

  // Both sheets belong to this area, and it is listed once.
  EXPECT_EQ(*db->Themengebiete_Bestimmen(), (QStringList{"Satzbau"}));
  EXPECT_EQ(*db->Gesamtzahl_Vorhandener_Aufgaben_ermitteln(), 1);
}

}  // namespace
