// The demo exercise set that ships with the program: it opens cleanly and
// every task can be read by the reader of its kind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "exercises/kern/Aufgabenmarkup.h"
#include "platform/Installationseinstellungen.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "support/Log_Mitschnitt.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// ZENDRABEL_DEMO comes from the build and has to be a string literal, since QStringLiteral accepts
// nothing else.
const QString Demodatei = QStringLiteral(ZENDRABEL_DEMO);

// SetUp fills this by position, so the order of the fields counts: two swapped strings would still
// compile. Blattnummer and LfdNr together are also the key by which sound files are matched to
// tasks.
struct Demoaufgabe {
  int Blattnummer = 0;
  QString Art;
  int LfdNr = 0;
  QString Aufgabentext;
  QString Loesung;
  QString Angabentext;
};

class Demo : public ::testing::Test {
protected:
  // SetUp and not the constructor, because a failed ASSERT here makes gtest skip the test body,
  // which would otherwise work with a missing db or a half-filled list.
  void SetUp() override {
    const QString kopie = ordner.pfad(QStringLiteral("zendrabel-aufgaben.db"));
    ASSERT_TRUE(QFile::copy(Demodatei, kopie));
    // QFile::copy takes over the rights of the source, which may be read-only where the demo is
    // installed. The opening needs a writable file.
    QFile::setPermissions(kopie, QFile::ReadOwner | QFile::WriteOwner);
    // The copy was made under the full path and is opened by its bare name, which works only while
    // the test folder is the working directory.
    db = Oeffnen_Mit_Meldungen(QStringLiteral("zendrabel-aufgaben.db"), einstellungen, p.dialoge);
    ASSERT_TRUE(db->geoeffnet());
    ASSERT_TRUE(db->Katalog_Der_Oeffnung);
    // A copy, so the tests can go through the catalogue while they call db again. The ASSERT
    // before it guards the dereference.
    katalog = *db->Katalog_Der_Oeffnung;
    for (auto [rowid_ab, zeile] : katalog.ABL_D_Alle.asKeyValueRange()) {
      const auto blatt = db->Aufgabenblatt_Laden(rowid_ab, true);
      ASSERT_TRUE(blatt);
      for (const qint64 rowid_a : blatt->AB_D_Aufgabenliste) {
        const auto a = db->Aufgabe_Laden(rowid_a);
        ASSERT_TRUE(a);
        // toInt() gives 0 for a sheet number that is not numeric, which would then match no sound
        // file of a real sheet.
        aufgaben.push_back({zeile.Aufgabenblattnummer.toInt(), blatt->AB_D_Aufgabenblattart, a->A_D_LfdNr,
                            a->A_D_Aufgabentext, a->A_D_Loesung, a->AB_D_Angabentext});
      }
    }
  }

  // Destruction runs from the bottom up: db goes before the settings, the platform and the folder
  // it was opened with.
  Test_Ordner ordner;
  Test_Plattform p;
  Einstellungstabelle einstellungen;
  std::unique_ptr<Datenbank> db;
  Katalog katalog;
  std::vector<Demoaufgabe> aufgaben;
};

// A text as the task-text formatter shows it; a tag left over means that
// the formatter could not read it.
bool Lesbar(const QString& text) {
  // The text is formatted first and only the resulting pieces are searched, so tags that the
  // formatter understands do not count against it.
  for (const Textstueck& stueck : Aufgabentext_Formatieren(text))
    if (stueck.Text.contains(QLatin1Char('#'))) return false;
  return true;
}

bool Ohne_Tag(const QStringList& texte) {
  return std::none_of(texte.begin(), texte.end(), [](const QString& t) { return t.contains(QLatin1Char('#')); });
}

TEST_F(Demo, OeffnetOhneMeldungMitJederGrammatikartZweimalHilfelinkUndLernpfad) {
  std::map<QString, int> arten;
  for (auto [rowid_ab, zeile] : katalog.ABL_D_Alle.asKeyValueRange()) {
    ++arten[zeile.Aufgabenart];
    EXPECT_GT(zeile.Aufgabenzahl, 0) << zeile.Uebungsname.toStdString();
    EXPECT_FALSE(zeile.Grammatikbereich.isEmpty()) << zeile.Uebungsname.toStdString();
    // value() gives an empty optional for a sheet that is not in the map, so a missing entry and
    // an entry without position fail alike.
    EXPECT_TRUE(katalog.ABL_D_Lernpfadpositionen.value(rowid_ab).has_value()) << zeile.Uebungsname.toStdString();
    const QString url = db->Aufgabenblatt_Laden(rowid_ab, true)->AB_D_URL;
    // The size is compared too, because a URL that is only the base would pass startsWith without
    // naming a page.
    EXPECT_TRUE(url.startsWith(Installationseinstellungen{}.Hilfeseite) &&
                url.size() > Installationseinstellungen{}.Hilfeseite.size())
        << url.toStdString();
  }
  // operator[] creates a count of 0 for a kind that never came up, so an absent kind fails like
  // one with a single sheet.
  for (const char* art : {"E", "Z", "M", "K"}) EXPECT_GE(arten[QString::fromLatin1(art)], 2) << art;
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
}

TEST_F(Demo, JedeAufgabeIstMitDemLeserIhrerArtLesbar) {
  ASSERT_FALSE(aufgaben.empty());
  // Each flag is set by at least one task in the loop and tested after it. Together they keep the
  // demo from losing its last example of a feature while the remaining tasks still read well.
  bool zwei_luecken = false, hilfstext = false, mehrere_richtig = false, keine_richtig = false, frage = false,
       mehrwortbaustein = false;
  for (const Demoaufgabe& a : aufgaben) {
    // The vocabulary sheets are read with their pictures and sounds by the
    // vocabulary readers (tests/exercises/Demo_Vokabel_Test.cpp).
    if (a.Art.startsWith(QStringLiteral("Vokabel-"))) continue;
    // Adds the task to every failure below. The task text is inserted last, so a percent sign
    // followed by a digit in it is not taken for a placeholder.
    SCOPED_TRACE(
        QStringLiteral("Blatt %1, Aufgabe %2: %3").arg(a.Blattnummer).arg(a.LfdNr).arg(a.Aufgabentext).toStdString());
    EXPECT_EQ(a.Angabentext.count(QStringLiteral("#bt#")), 2);
    const Textstuecke angabe = Angabe_Formatieren(a.Angabentext);
    EXPECT_TRUE(std::none_of(angabe.begin(), angabe.end(),
                             [](const Textstueck& s) { return s.Text.contains(QLatin1Char('#')); }));
    // At least one piece must have a style of its own; text that came through wholly plain would
    // mean that its marks had no effect.
    EXPECT_TRUE(
        std::any_of(angabe.begin(), angabe.end(), [](const Textstueck& s) { return s.Stil != Textstil::Normal; }));

    if (a.Art == QStringLiteral("Einsetzübung")) {
      const Einsetzuebung_Teile t = Einsetzuebung_Lesen(a.Aufgabentext, a.Loesung);
      EXPECT_TRUE(a.Aufgabentext.contains(QStringLiteral("#i#")));
      EXPECT_TRUE(std::none_of(t.Loesung.begin(), t.Loesung.end(), [](const QString& l) { return l.isEmpty(); }));
      // Both directions count: a second gap is reported exactly when the tag for it is in the
      // text. With one gap the check on Loesung2 below has nothing to object to if that list is
      // empty.
      EXPECT_EQ(t.Zwei_Luecken(), a.Aufgabentext.contains(QStringLiteral("#i2#")));
      EXPECT_TRUE(std::none_of(t.Loesung2.begin(), t.Loesung2.end(), [](const QString& l) { return l.isEmpty(); }));
      EXPECT_TRUE(Ohne_Tag(t.Loesung + t.Loesung2));
      EXPECT_TRUE(Lesbar(t.Text_Vor) && Lesbar(t.Text_Nach) && Lesbar(t.Text_Nach2));
      const Angabentext_Teile beispiel = Angabentext_Zerlegen(a.Angabentext);
      // The pass with false formats the example task and looks for a gap; the pass with true
      // formats the example solution and looks for an emphasised piece instead.
      for (const bool unterdruecken : {false, true}) {
        const Textstuecke stuecke = Beispieltext_Formatieren(
            unterdruecken ? beispiel.Beispielloesung : beispiel.Beispielaufgabe, unterdruecken);
        EXPECT_TRUE(std::any_of(stuecke.begin(), stuecke.end(), [unterdruecken](const Textstueck& s) {
          return s.Stil == (unterdruecken ? Textstil::Betont : Textstil::Luecke);
        }));
      }
      zwei_luecken |= t.Zwei_Luecken();
      hilfstext |= a.Aufgabentext.contains(QStringLiteral("#ha#("));
    } else if (a.Art == QStringLiteral("Zuordnungsübung")) {
      const Zuordnungsuebung_Teile t = Zuordnungsuebung_Lesen(a.Aufgabentext, a.Loesung);
      EXPECT_GE(t.Zuordnungen.size(), 3);
      // The first entry is skipped, so a solution found only there fails. With the minimum of
      // three entries, two are left to choose from.
      EXPECT_TRUE(t.Zuordnungen.mid(1).contains(t.Loesung)) << t.Loesung.toStdString();
      EXPECT_TRUE(Ohne_Tag(t.Zuordnungen));
      EXPECT_TRUE(Lesbar(t.Text_Vor) && Lesbar(t.Text_Nach));
      const Auswahl_Teile beispiel = Zuordnungsbeispiel_Lesen(a.Angabentext);
      EXPECT_GE(beispiel.Zuordnungen.size(), 3);
      EXPECT_TRUE(Ohne_Tag(beispiel.Zuordnungen));
      EXPECT_TRUE(Lesbar(beispiel.Text_Vor) && Lesbar(beispiel.Text_Nach));
    } else if (a.Art == QStringLiteral("Multiple Choice")) {
      const MultipleChoice_Teile t = MultipleChoice_Lesen(a.Aufgabentext, a.Loesung);
      EXPECT_GE(t.Zuordnungen.size(), 2);
      EXPECT_TRUE(Ohne_Tag(t.Zuordnungen));
      EXPECT_TRUE(Lesbar(t.Frage));
      // A list with one empty string stands for a task where no choice is right. It is kept out of
      // the loop below, since the empty string is not expected among the choices.
      const bool keine = t.Loesung == QStringList{QString()};
      if (!keine) {
        for (const QString& l : t.Loesung) EXPECT_TRUE(t.Zuordnungen.contains(l)) << l.toStdString();
      }
      keine_richtig |= keine;
      mehrere_richtig |= t.Loesung.size() >= 2;
    } else if (a.Art == QStringLiteral("Klickübung")) {
      const Klickuebung_Teile t = Klickuebung_Lesen(a.Aufgabentext, a.Loesung);
      EXPECT_TRUE(Ohne_Tag(t.Zuordnungen));
      EXPECT_FALSE(t.Satzzeichen.isEmpty());
      QStringList bausteine = t.Zuordnungen;
      // next_permutation goes upwards and stops after the last order, so only a sorted start
      // reaches every order. The blocks "bin" and "ich" first give "bin ich", then "ich bin",
      // which matches "Ich bin" because case is ignored. The number of orders grows as a
      // factorial, so long sentences make this test slow.
      std::sort(bausteine.begin(), bausteine.end());
      bool passt = false;
      do passt |= bausteine.join(QLatin1Char(' ')).compare(t.Loesung, Qt::CaseInsensitive) == 0;
      while (!passt && std::next_permutation(bausteine.begin(), bausteine.end()));
      EXPECT_TRUE(passt) << t.Loesung.toStdString();
      frage |= t.Satzzeichen == QStringLiteral("?");
      mehrwortbaustein |= std::any_of(t.Zuordnungen.begin(), t.Zuordnungen.end(),
                                      [](const QString& b) { return b.contains(QLatin1Char(' ')); });
    } else {
      // Not fatal, so the remaining tasks are still checked. A new kind of exercise needs its own
      // branch above.
      ADD_FAILURE() << "keine Grammatikart: " << a.Art.toStdString();
    }
  }
  EXPECT_TRUE(zwei_luecken);
  EXPECT_TRUE(hilfstext);
  EXPECT_TRUE(mehrere_richtig);
  EXPECT_TRUE(keine_richtig);
  EXPECT_TRUE(frage);
  EXPECT_TRUE(mehrwortbaustein);
}

TEST_F(Demo, SoundsGehoerenZuVorhandenenAufgabenMitSound) {
  QString ordnername = Demodatei;
  // Derived from the shipped file and not from the copy, since SetUp copies only the database. The
  // sound folder lies beside it under the same name with another ending.
  ordnername.replace(QRegularExpression(QStringLiteral("\\.db$")), QStringLiteral(".sound"));
  const QStringList dateien = QDir(ordnername).entryList(QDir::Files);
  ASSERT_FALSE(dateien.isEmpty()) << ordnername.toStdString();
  std::set<std::pair<int, int>> mit_sound;
  // Multiple Choice tasks stay out of the set, so a sound file for one of them is reported as
  // well.
  for (const Demoaufgabe& a : aufgaben)
    if (a.Art != QStringLiteral("Multiple Choice")) mit_sound.insert({a.Blattnummer, a.LfdNr});
  // "12-3.mp3" gives sheet 12 and task 3, the same pair that was put into mit_sound.
  const QRegularExpression name(QStringLiteral("^(\\d+)-(\\d+)\\.mp3$"));
  // A picture's sound is named by the picture's key alone.
  const QRegularExpression vokabelsound(QStringLiteral("^\\d+\\.mp3$"));
  for (const QString& datei : dateien) {
    if (vokabelsound.match(datei).hasMatch()) continue;
    const auto treffer = name.match(datei);
    ASSERT_TRUE(treffer.hasMatch()) << datei.toStdString();
    // Checks one direction only: each sound needs its task, but a task without a sound file is no
    // failure.
    EXPECT_TRUE(mit_sound.count({treffer.captured(1).toInt(), treffer.captured(2).toInt()})) << datei.toStdString();
  }
}

// Every figure the statistics read from the card box and the task log.
QVariantList Felder(const Lernfortschritt_Zahlen& z) {
  QVariantList felder{z.Aufgaben,       z.Angefasst,  z.Kasten1,        z.In_LogAufgaben, z.Kasten2bis5_Geuebt,
                      z.Kasten1_Geuebt, z.Nie_Falsch, z.Erster_Lerntag, z.Log_Vorhanden,  z.Lerntage};
  for (const auto& f : z.Fehlerzahlen) felder << f.Fehler << f.Rowid_A;
  for (const auto& f : z.Fertig) felder << f.Datum << f.Anzahl;
  return felder;
}

QVariantList Felder(const Nachlernstand& stand) {
  QVariantList felder{stand.Statistik_Nachlernen};
  for (const auto& k : stand.Kandidaten) felder << k.Rowid_A << k.Fehlversuchszahl << k.LetzterFehler << k.Zeitpunkt;
  return felder;
}

// A demo sheet whose every task has a second, learnt row (an exercise-set
// update from a set with doubled rows leaves such a file) opens as the demo
// itself: the second rows are deleted, one log line per task, and no figure
// of the catalogue, the re-learning or the statistics counts them.
TEST(Demo_Blatt_Verdoppelt, ZaehltWieDasDemo) {
  Test_Ordner ordner;
  Test_Plattform p;
  const QString einfach = QStringLiteral("einfach.db"), doppelt = QStringLiteral("doppelt.db");
  // Both copies get the same changes, so the doubled rows inserted later are the only difference
  // between them.
  for (const QString& name : {einfach, doppelt}) {
    ASSERT_TRUE(QFile::copy(Demodatei, name));
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
    SQLite::Database con(name.toStdString(), SQLite::OPEN_READWRITE);
    // A learnt task with two wrong first answers: a re-learning candidate.
    con.exec(
        "UPDATE Karteikasten SET KK = 1, Zeitpunkt = '2024-11-01 08:00:00' "
        "WHERE Rowid_A = (SELECT min(Rowid_A) FROM Aufgaben)");
    for (const char* tag : {"2024-10-01", "2024-10-02"})
      con.exec(std::string("INSERT INTO LogAufgaben (Rowid_A, Zeitpunkt, Inhalt) SELECT min(Rowid_A), '") + tag +
               " 09:00:00', 'False' FROM Aufgaben");
    // With this setting at 1, the two wrong answers above make the task a candidate. Otherwise
    // both candidate lists could be empty and their comparison would prove nothing.
    con.exec("INSERT INTO Einstellungen VALUES ('nachlernen_fehlversuche', '1')");
  }
  std::vector<QStringList> erste_zeilen;
  {
    SQLite::Database con(doppelt.toStdString(), SQLite::OPEN_READWRITE);
    // Used for reading the first rows and for inserting the second ones, so both statements mean
    // the same sheet. It looks only at Aufgaben, which the insert leaves alone.
    const std::string blatt = "(SELECT Rowid_AB FROM Aufgaben ORDER BY rowid LIMIT 1)";
    // Has to run before the insert, or the second rows would be in the expected list as well.
    erste_zeilen = Zeilen(con,
                          "SELECT k.Rowid_KK, k.Rowid_A FROM Karteikasten k JOIN Aufgaben a ON a.Rowid_A = k.Rowid_A "
                          "WHERE a.Rowid_AB = " +
                              blatt + " ORDER BY k.Rowid_A");
    ASSERT_GE(erste_zeilen.size(), 5u);
    // The new rows are given higher Rowid_KK values than the existing ones, so the original row of
    // each task is the first and the one to be kept. Box 1 with a date would change the figures if
    // it were counted.
    con.exec(
        "INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) SELECT Rowid_A, 1, '2024-12-01 08:00:00' "
        "FROM Aufgaben WHERE Rowid_AB = " +
        blatt + " ORDER BY rowid");
  }

  // One settings table per file, so that the second opening cannot overwrite what the first one
  // loaded.
  Einstellungstabelle einstellungen_einfach, einstellungen_doppelt;
  const auto db_einfach_besitz = Oeffnen_Mit_Meldungen(einfach, einstellungen_einfach, p.dialoge);
  Datenbank& db_einfach = *db_einfach_besitz;
  ASSERT_TRUE(db_einfach.geoeffnet());
  QStringList logzeilen;
  std::unique_ptr<Datenbank> db_doppelt;
  {
    // Begins after the first opening, so the lines belong to the doubled file alone.
    Log_Mitschnitt log;
    db_doppelt = Oeffnen_Mit_Meldungen(doppelt, einstellungen_doppelt, p.dialoge);
    logzeilen = log.Zeilen(QStringLiteral("Karteikasten - "));
  }
  ASSERT_TRUE(db_doppelt->geoeffnet());
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});

  QStringList erwartet;
  // The rows were read in the order of Rowid_A, which is also the order in which the log lines are
  // expected.
  for (const QStringList& zeile : erste_zeilen)
    erwartet << QStringLiteral("Karteikasten - mehrere Zeilen, Rowid_KK %1 behalten, gelöscht: 1, Rowid_A: %2")
                    .arg(zeile[0], zeile[1]);
  EXPECT_EQ(logzeilen, erwartet);
  const std::string kasten = "SELECT * FROM Karteikasten ORDER BY rowid";
  // Compares all columns including Rowid_KK, so a row that was deleted and written anew under
  // another number would be noticed.
  EXPECT_EQ(Zeilen(db_doppelt->con(), kasten), Zeilen(db_einfach.con(), kasten));

  ASSERT_TRUE(db_einfach.Katalog_Der_Oeffnung && db_doppelt->Katalog_Der_Oeffnung);
  const Katalog& k_einfach = *db_einfach.Katalog_Der_Oeffnung;
  const Katalog& k_doppelt = *db_doppelt->Katalog_Der_Oeffnung;
  // Fatal, because the loop looks up the keys of one catalogue in the other; on a const map a
  // missing key would only give a default value.
  ASSERT_EQ(k_doppelt.ABL_D_Alle.keys(), k_einfach.ABL_D_Alle.keys());
  for (const qint64 rowid_ab : k_einfach.ABL_D_Alle.keys())
    EXPECT_EQ(k_doppelt.ABL_D_Alle[rowid_ab].Felder(), k_einfach.ABL_D_Alle[rowid_ab].Felder()) << rowid_ab;
  EXPECT_EQ(db_doppelt->Statistiktext, db_einfach.Statistiktext);

  const auto stand_einfach = db_einfach.Statistik_Nachlernen_bestimmen();
  const auto stand_doppelt = db_doppelt->Statistik_Nachlernen_bestimmen();
  ASSERT_TRUE(stand_einfach && stand_doppelt);
  // Makes sure that there is a candidate to compare; its count of 2 comes from the two 'False'
  // entries written above.
  ASSERT_EQ(stand_einfach->Kandidaten.size(), 1u);
  EXPECT_EQ(stand_einfach->Kandidaten[0].Fehlversuchszahl, 2);
  EXPECT_EQ(Felder(*stand_doppelt), Felder(*stand_einfach));

  const auto zahlen_einfach = db_einfach.Lernfortschritt_Zaehlen();
  const auto zahlen_doppelt = db_doppelt->Lernfortschritt_Zaehlen();
  // Both results are tested before they are dereferenced, since a failed count gives no value.
  ASSERT_TRUE(zahlen_einfach && zahlen_doppelt);
  EXPECT_EQ(Felder(*zahlen_doppelt), Felder(*zahlen_einfach));
}

}  // namespace
