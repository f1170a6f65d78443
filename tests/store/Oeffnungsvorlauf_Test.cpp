#include <gtest/gtest.h>

#include <QFile>

#include "store/Datenbank.h"
#include "store/Oeffnungsvorlauf.h"
#include "support/Log_Mitschnitt.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

const QString Gestern = QStringLiteral("2024-12-10 22:00:00");

// What an opening shows and logs, and the catalogue it computed.
struct Oeffnungsbild {
  std::vector<Dialogeintrag> meldungen;
  QStringList logzeilen;
  std::vector<QVariantList> katalog;
  bool operator==(const Oeffnungsbild&) const = default;
};

void PrintTo(const Oeffnungsbild& b, std::ostream* os) {
  for (const auto& m : b.meldungen) *os << m.text.toStdString() << " | ";
  for (const auto& z : b.logzeilen) *os << z.toStdString() << " | ";
  for (const auto& z : b.katalog) *os << QVariant(z).toStringList().join(u',').toStdString() << " | ";
}

class Oeffnungsvorlauf_Test : public ::testing::Test {
protected:
  // Two sheets; the first has a doubled number and a row without KK.
  Oeffnungsvorlauf_Test() {
    const qint64 bereich = t.Bereich(QStringLiteral("Verben"));
    blatt = t.Blatt(1, QStringLiteral("Einsetzübung"), bereich);
    t.Aufgabe(blatt, 1, 3, Gestern);
    t.Aufgabe(blatt, 1, QVariant());
    t.Aufgabe(t.Blatt(2, QStringLiteral("Klickübung"), bereich), 1, 1, Gestern);
  }

  Oeffnungsbild Oeffnen(Oeffnungsvorlauf* vorlauf) {
    Log_Mitschnitt log;
    auto db = t.Oeffnen(vorlauf);
    EXPECT_TRUE(db->geoeffnet());
    Oeffnungsbild bild{p.dialoge.entnehmen(), log.Zeilen(QStringLiteral("Karteikasten - ")), {}};
    if (db->Katalog_Der_Oeffnung)
      for (const ABL_Zeile& zeile : db->Katalog_Der_Oeffnung->ABL_D_Alle) bild.katalog.push_back(zeile.Felder());
    return bild;
  }

  // Waits until the look-ahead has read all its parts (and holds no lock).
  static void Abwarten(Oeffnungsvorlauf& vorlauf) {
    ASSERT_NE(vorlauf.Pruefung(), nullptr);
    ASSERT_NE(vorlauf.Befunde(), nullptr);
    ASSERT_NE(vorlauf.Katalog(), nullptr);
  }

  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  qint64 blatt = 0;
};

TEST_F(Oeffnungsvorlauf_Test, OeffnungZeigtMitVorlaufDasSelbe) {
  const Oeffnungsbild ohne = Oeffnen(nullptr);
  ASSERT_EQ(ohne.meldungen.size(), 1u);
  ASSERT_EQ(ohne.logzeilen.size(), 1);
  ASSERT_EQ(ohne.katalog.size(), 2u);
  Oeffnungsvorlauf vorlauf(t.datei);
  Abwarten(vorlauf);
  EXPECT_EQ(Oeffnen(&vorlauf), ohne);
}

// A change after the look-ahead read the file: the opening reads it again.
TEST_F(Oeffnungsvorlauf_Test, GeaenderteDateiWirdNeuGelesen) {
  Oeffnungsvorlauf vorlauf(t.datei);
  Abwarten(vorlauf);
  t.con().exec("UPDATE Karteikasten SET KK = 1");
  t.con().exec("INSERT INTO Aufgaben (Rowid_AB, LfdNr) VALUES (99, 1)");
  const Oeffnungsbild mit = Oeffnen(&vorlauf);
  EXPECT_EQ(mit, Oeffnen(nullptr));
  EXPECT_EQ(mit.katalog[0][6].toInt(), 2) << "Aufgaben in Kasten 1";
  EXPECT_TRUE(mit.logzeilen.isEmpty());
  ASSERT_EQ(mit.meldungen.size(), 3u);
  EXPECT_EQ(mit.meldungen[1].text, QStringLiteral("Aufgaben ohne Aufgabenblätter."));
}

// While the file is unchanged the opening takes what the look-ahead read:
// a change whose counter is put back is not seen.
TEST_F(Oeffnungsvorlauf_Test, UnveraenderteDateiWirdNichtNochmalGelesen) {
  // The first opening adds the store's indexes, a change of its own.
  Oeffnen(nullptr);
  Oeffnungsvorlauf vorlauf(t.datei);
  Abwarten(vorlauf);
  QFile datei(t.datei);
  ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
  const QByteArray kopf = datei.read(100);
  datei.close();
  t.con().exec("UPDATE Karteikasten SET KK = 1");
  ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
  ASSERT_TRUE(datei.seek(24));
  ASSERT_EQ(datei.write(kopf.mid(24, 4)), 4);
  datei.close();
  const Oeffnungsbild mit = Oeffnen(&vorlauf);
  EXPECT_EQ(mit.katalog[0][6].toInt(), 0) << "Aufgaben in Kasten 1";
  EXPECT_EQ(mit.logzeilen.size(), 1);
}

// The look-ahead counted a task's second row; the opening deletes it and
// reads the rest again from the changed file.
TEST_F(Oeffnungsvorlauf_Test, NachDemLoeschenDoppelterZeilenWirdNeuGelesen) {
  const qint64 erste = t.con().execAndGet("SELECT min(Rowid_A) FROM Aufgaben").getInt64();
  t.con().exec("INSERT INTO Karteikasten (Rowid_A, KK, Zeitpunkt) VALUES (" + std::to_string(erste) +
               ", NULL, '2024-12-11 08:00:00'), (" + std::to_string(erste) + ", 1, '2024-12-11 09:00:00')");
  Oeffnungsvorlauf vorlauf(t.datei);
  Abwarten(vorlauf);
  EXPECT_EQ(vorlauf.Katalog()->gelesen.katalog.ABL_D_Alle[blatt].fertig, 1);
  const Oeffnungsbild mit = Oeffnen(&vorlauf);
  EXPECT_EQ(mit.katalog[0][6].toInt(), 0) << "Aufgaben in Kasten 1";
  EXPECT_EQ(mit.logzeilen,
            (QStringList{QStringLiteral("Karteikasten - mehrere Zeilen, Rowid_KK 1 behalten, gelöscht: 2, Rowid_A: ") +
                             QString::number(erste),
                         QStringLiteral("Karteikasten - KK fehlt, als Kasten 3 gelesen, Rowid_A: ") +
                             QString::number(erste + 1)}));
  EXPECT_EQ(Oeffnen(nullptr).logzeilen, QStringList{mit.logzeilen.back()});
}

TEST_F(Oeffnungsvorlauf_Test, OhneBrauchbarenVorlaufLiestDieOeffnungSelbst) {
  const Oeffnungsbild ohne = Oeffnen(nullptr);
  {
    // Another file of the same content, changed: it does not stand in.
    ASSERT_TRUE(QFile::copy(t.datei, QStringLiteral("andere.db")));
    SQLite::Database andere("andere.db", SQLite::OPEN_READWRITE);
    andere.exec("UPDATE Karteikasten SET KK = 1");
    Oeffnungsvorlauf vorlauf(QStringLiteral("andere.db"));
    Abwarten(vorlauf);
    EXPECT_EQ(Oeffnen(&vorlauf), ohne);
  }
  QFile text(QStringLiteral("text.db"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray(4096, 'x'));
  text.close();
  for (const QString& datei : {QStringLiteral("fehlt.db"), QStringLiteral("text.db")}) {
    Oeffnungsvorlauf vorlauf(datei);
    EXPECT_EQ(vorlauf.Befunde(), nullptr) << datei.toStdString();
    EXPECT_EQ(vorlauf.Katalog(), nullptr) << datei.toStdString();
  }
  EXPECT_FALSE(QFile::exists(QStringLiteral("fehlt.db")));
  // A write-ahead log keeps the header's counter still: no look-ahead.
  t.con().exec("PRAGMA journal_mode = WAL");
  Oeffnungsvorlauf vorlauf(t.datei);
  EXPECT_EQ(vorlauf.Befunde(), nullptr);
  EXPECT_EQ(vorlauf.Katalog(), nullptr);
  EXPECT_EQ(Oeffnen(&vorlauf), ohne);
}

}  // namespace
