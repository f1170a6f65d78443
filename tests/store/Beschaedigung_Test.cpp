#include <gtest/gtest.h>

#include <QFile>

#include "platform/Dialoge.h"
#include "practice/kern/Kastenwechsel.h"
#include "practice/kern/Programmwerte.h"
#include "store/Datenbank.h"
#include "store/Oeffnungsvorlauf.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// A small exercise set with the store's indexes, closed again.
class Beschaedigung : public ::testing::Test {
protected:
  void SetUp() override {
    const qint64 blatt = t.Blatt(1);
    for (int i = 1; i <= 40; ++i)
      aufgabe = t.Aufgabe(blatt, i, 3, {}, QStringLiteral("Aufgabe %1 mit etwas Text").arg(i), QStringLiteral("x"));
    t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
    t.Oeffnen().reset();
    seitengroesse = Wert(t.con(), "PRAGMA page_size").toInt();
  }

  // Flips the header of the page that holds the root of a table or index.
  void Seite_Beschaedigen(const std::string& objekt) {
    const int seite = Wert(t.con(), "SELECT rootpage FROM sqlite_master WHERE name = '" + objekt + "'").toInt();
    ASSERT_GT(seite, 1) << objekt;
    QByteArray inhalt = Datei_Lesen(t.datei);
    const qsizetype anfang = static_cast<qsizetype>(seite - 1) * seitengroesse;
    for (qsizetype i = 0; i < 8; ++i) inhalt[anfang + i] = static_cast<char>(inhalt[anfang + i] ^ 0x5a);
    // A new change counter: an open connection reads the pages again.
    inhalt[27] = static_cast<char>(inhalt[27] + 1);
    Datei_Schreiben(t.datei, inhalt);
  }

  void Erwarte_Ablehnung() {
    const auto d = p.dialoge.entnehmen();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].art, Dialogart::Fehler);
    EXPECT_EQ(d[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(d[0].text, QStringLiteral("Die Datenbank „aufgaben.db“ kann nicht benutzt werden.\n"
                                        "Die Datei ist beschädigt.\nDas Programm wird beendet."));
  }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  qint64 aufgabe = 0;
  int seitengroesse = 0;
};

class Beschaedigt_Beim_Oeffnen : public Beschaedigung, public ::testing::WithParamInterface<const char*> {};

TEST_P(Beschaedigt_Beim_Oeffnen, WirdAbgelehntUndNichtBeschrieben) {
  Seite_Beschaedigen(GetParam());
  Datei_Schreiben(t.datei + QStringLiteral(".offen"), {});  // the last session did not end in order
  const QByteArray vorher = Datei_Lesen(t.datei);
  auto db = t.Oeffnen();
  EXPECT_FALSE(db->geoeffnet());
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Geordnet);
  Erwarte_Ablehnung();
  // The end of the program writes no settings into it either.
  EXPECT_TRUE(Einstellungen_speichern());
  db.reset();
  EXPECT_EQ(Datei_Lesen(t.datei), vorher);
}

INSTANTIATE_TEST_SUITE_P(Seiten, Beschaedigt_Beim_Oeffnen,
                         ::testing::Values("Aufgaben", "Karteikasten", "Index_Aufgaben_Rowid_AB_LfdNr",
                                           "Index_Karteikasten_KK"));

// The repair of a task's second row writes nothing into a damaged file,
// also when no full check ran before it.
TEST_F(Beschaedigung, ZweiteKastenzeileBleibtInBeschaedigterDatei) {
  t.con().exec("INSERT INTO Karteikasten (Rowid_A, KK) VALUES (" + std::to_string(aufgabe) + ", 1)");
  Seite_Beschaedigen("Index_Karteikasten_Rowid_A");
  const QByteArray vorher = Datei_Lesen(t.datei);
  auto db = t.Oeffnen();
  EXPECT_FALSE(db->geoeffnet());
  Erwarte_Ablehnung();
  EXPECT_TRUE(Einstellungen_speichern());
  db.reset();
  EXPECT_EQ(Datei_Lesen(t.datei), vorher);
}

// At the program's start every page is checked, on the look-ahead's thread,
// also after an orderly end: a damaged file copied in is refused before
// anything is written. The page of sqlite_sequence is read by nothing else
// before the first booking.
class Beschaedigt_Beim_Start : public Beschaedigung, public ::testing::WithParamInterface<const char*> {};

TEST_P(Beschaedigt_Beim_Start, WirdOhneMarkeAbgelehntUndNichtBeschrieben) {
  Seite_Beschaedigen(GetParam());
  ASSERT_FALSE(QFile::exists(t.datei + QStringLiteral(".offen")));
  const QByteArray vorher = Datei_Lesen(t.datei);
  Oeffnungsvorlauf vorlauf(t.datei);
  auto db = t.Oeffnen(&vorlauf);
  EXPECT_FALSE(db->geoeffnet());
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Geordnet);
  Erwarte_Ablehnung();
  EXPECT_TRUE(Einstellungen_speichern());
  db.reset();
  EXPECT_EQ(Datei_Lesen(t.datei), vorher);
}

INSTANTIATE_TEST_SUITE_P(Seiten, Beschaedigt_Beim_Start,
                         ::testing::Values("sqlite_sequence", "Aufgaben", "Karteikasten",
                                           "Index_Aufgaben_Rowid_AB_LfdNr", "Index_Karteikasten_KK"));

// The opening takes the look-ahead's check while the file is as it was
// read, and does not read every page again on its own thread: a repair
// whose change counter is put back is not seen.
TEST_F(Beschaedigung, DieOeffnungNimmtDiePruefungDesVorlaufs) {
  const QByteArray heil = Datei_Lesen(t.datei);
  Seite_Beschaedigen("sqlite_sequence");
  const QByteArray beschaedigt = Datei_Lesen(t.datei);
  Oeffnungsvorlauf vorlauf(t.datei);
  const Vorlauf_Pruefung* pruefung = vorlauf.Pruefung();
  ASSERT_NE(pruefung, nullptr);
  EXPECT_NE(pruefung->Befund, QStringLiteral("ok"));
  // The other parts were read side by side with the check; the opening
  // takes none of them from a damaged file.
  (void)vorlauf.Befunde();
  (void)vorlauf.Katalog();
  Datei_Schreiben(t.datei, heil.left(24) + beschaedigt.mid(24, 4) + heil.mid(28));

  auto db = t.Oeffnen(&vorlauf);
  EXPECT_FALSE(db->geoeffnet());
  Erwarte_Ablehnung();
}

TEST_F(Beschaedigung, MarkeNurWaehrendDerSitzung) {
  const QString marke = t.datei + QStringLiteral(".offen");
  {
    auto db = t.Oeffnen();
    ASSERT_TRUE(db->geoeffnet());
    EXPECT_TRUE(QFile::exists(marke));
  }
  EXPECT_FALSE(QFile::exists(marke));
  // A second instance on the file (the shutdown export) leaves the first one's mark alone.
  auto erste = t.Oeffnen();
  { auto zweite = t.Oeffnen(); }
  EXPECT_TRUE(QFile::exists(marke));
  erste.reset();
  EXPECT_FALSE(QFile::exists(marke));
}

TEST_F(Beschaedigung, SpaeterBemerktEinmalGemeldetDanachNichtsMehrGeschrieben) {
  auto db = t.Oeffnen();
  ASSERT_TRUE(db->geoeffnet());
  int rueckrufe = 0;
  // The owner shows the refusal it is handed.
  db->Bei_Beschaedigung([this, &rueckrufe](const Meldung& ablehnung) {
    p.dialoge.zeigen(ablehnung);
    ++rueckrufe;
  });
  Seite_Beschaedigen("Karteikasten");
  const QByteArray vorher = Datei_Lesen(t.datei);

  const auto bewegt = KK_Updaten(*db, aufgabe, true);
  ASSERT_FALSE(bewegt);
  EXPECT_TRUE(bewegt.fehler().Beschaedigt());
  Erwarte_Ablehnung();
  EXPECT_EQ(db->Ende(), Datenbank::Programmende_Verlangt::Geordnet);
  EXPECT_EQ(rueckrufe, 1);

  // Every later operation fails at once: no second message, no write.
  EXPECT_FALSE(db->Logeintrag_A(aufgabe, QStringLiteral("2024-12-11 10:15:30"), QStringLiteral("True")));
  EXPECT_FALSE(db->ABL_Alle_Bestimmen());
  EXPECT_TRUE(Einstellungen_speichern());
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
  EXPECT_EQ(rueckrufe, 1);
  db.reset();
  EXPECT_EQ(Datei_Lesen(t.datei), vorher);
  // The next start checks the whole file.
  EXPECT_TRUE(QFile::exists(t.datei + QStringLiteral(".offen")));
}

}  // namespace
