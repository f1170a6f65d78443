// The vocabulary sheets of the shipped demo set: copied into a fresh folder
// the way ./run does, every task finds its picture and its sound through the
// same path rules the runners follow, and can be answered right.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <set>

#include "exercises/vocabulary/kern/Bildskalierung.h"
#include "exercises/vocabulary/kern/Vokabel_Lesen.h"
#include "exercises/vocabulary/kern/Vokabel_Pfade.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"

namespace {

// The build supplies the path as a string literal. It must be valid from the working directory of
// the test, because the copies are written relative to that directory.
const QString Demoordner = QStringLiteral(ZENDRABEL_DEMO_ORDNER);

void Ordner_Kopieren(const QString& name) {
  QDirIterator dateien(Demoordner + QLatin1Char('/') + name, QDir::Files);
  // Without this check a missing or empty folder would skip the loop and pass unnoticed. Only
  // files directly in the folder are copied.
  ASSERT_TRUE(dateien.hasNext()) << name.toStdString();
  QDir().mkdir(name);
  while (dateien.hasNext()) {
    const QFileInfo datei(dateien.next());
    // QFile::copy does not overwrite and returns false if the target exists, so the working
    // directory has to start without these files.
    ASSERT_TRUE(QFile::copy(datei.filePath(), name + QLatin1Char('/') + datei.fileName()));
  }
}

class Demo_Vokabeln : public ::testing::Test {
protected:
  void SetUp() override {
    Ordner_Kopieren(QStringLiteral("zendrabel-aufgaben.bilder"));
    Ordner_Kopieren(QStringLiteral("zendrabel-aufgaben.sound"));
    // Reads from the demo folder itself, not from a copy. The tests use the columns by position: 0
    // kind, 1 sheet number, 2 task number, 3 text, 4 answer.
    aufgaben = Zeilen(Demoordner + QStringLiteral("/zendrabel-aufgaben.db"),
                      "SELECT b.Aufgabenblattart, b.Aufgabenblattnummer, a.LfdNr, a.Aufgabentext, a.Loesungstext "
                      "FROM Aufgaben a JOIN Aufgabenblaetter b ON a.Rowid_AB = b.Rowid_AB "
                      "WHERE b.Aufgabenblattart LIKE 'Vokabel-%' ORDER BY b.Aufgabenblattnummer, a.LfdNr");
  }

  // A picture the runners can show (natural size) and its sound.
  static void Bild_Und_Sound(const QString& Bildpfad) {
    EXPECT_TRUE(Verweis_Vorhanden(Bildpfad)) << Bildpfad.toStdString();
    EXPECT_FALSE(QImage(Bildpfad).isNull()) << Bildpfad.toStdString();
    // The sound's path is derived from the picture's path, so a renamed picture also loses its
    // sound.
    EXPECT_TRUE(Verweis_Vorhanden(Soundverweis(Bildpfad))) << Soundverweis(Bildpfad).toStdString();
  }

  // As a member it is constructed before SetUp runs and destroyed after the test, so it spans the
  // copying and the checks.
  Test_Ordner ordner;
  std::vector<QStringList> aufgaben;
};

TEST_F(Demo_Vokabeln, JedeVokabelartHatEinBlatt) {
  std::set<QString> arten;
  for (const QStringList& a : aufgaben) arten.insert(a[0]);
  // Comparing whole sets fails both for a kind without a sheet and for a kind not listed here.
  const std::set<QString> alle{QStringLiteral("Vokabel-Ansehübung"),      QStringLiteral("Vokabel-Hörübung"),
                               QStringLiteral("Vokabel-Zuordnungsübung"), QStringLiteral("Vokabel-Artikelübung"),
                               QStringLiteral("Vokabel-Silbenübung"),     QStringLiteral("Vokabel-Einsetzübung")};
  EXPECT_EQ(arten, alle);
}

TEST_F(Demo_Vokabeln, JedeAufgabeFindetBildUndSoundUndIstLoesbar) {
  // An empty result would make the loop pass without checking a single task.
  ASSERT_FALSE(aufgaben.empty());
  for (const QStringList& a : aufgaben) {
    const QString& art = a[0];
    const QString &text = a[3], &loesung = a[4];
    SCOPED_TRACE(QStringLiteral("Blatt %1, Aufgabe %2: %3").arg(a[1], a[2], text).toStdString());
    if (art == QStringLiteral("Vokabel-Ansehübung")) {
      const Ansehuebung_Teile t = Ansehuebung_Lesen(text, loesung);
      Bild_Und_Sound(t.Bildpfad);
      EXPECT_EQ(Bildwort(t.Bildpfad), t.Loesung);
    } else if (art == QStringLiteral("Vokabel-Hörübung")) {
      const Hoeruebung_Teile t = Hoeruebung_Lesen(text, loesung);
      EXPECT_TRUE(Verweis_Vorhanden(t.Soundverweis)) << t.Soundverweis.toStdString();
      const Hoerbilder bilder = Hoerbilder_Finden(t.Soundverweis, t.Bildwoerter);
      // Stops here if a picture is missing, because the code below picks from these paths by
      // index.
      ASSERT_EQ(bilder.Pfade.size(), 4) << bilder.Fehlend.toStdString();
      QStringList woerter;
      for (const QString& pfad : bilder.Pfade) {
        woerter << Bildwort(pfad);
        const auto bild = Bild_Skalieren(pfad.toStdString(), 200, 200);
        EXPECT_TRUE(bild && bild->breite == 200 && bild->hoehe == 200) << pfad.toStdString();
      }
      // The word must occur exactly once, so that the index looked up next belongs to one picture
      // only.
      EXPECT_EQ(woerter.count(t.Loesung), 1) << woerter.join(QLatin1Char(' ')).toStdString();
      // The word spoken is the word of the picture that shares its key.
      EXPECT_EQ(Soundverweis(bilder.Pfade[woerter.indexOf(t.Loesung)]), t.Soundverweis);
    } else if (art == QStringLiteral("Vokabel-Zuordnungsübung") || art == QStringLiteral("Vokabel-Artikelübung")) {
      const Vokabelzuordnung_Teile t = Vokabelzuordnung_Lesen(text, loesung);
      Bild_Und_Sound(t.Bildpfad);
      // The first entry is the empty choice, so 3 entries mean at least 2 real ones. The next
      // check skips that entry with mid(1), otherwise an empty answer would count as found.
      EXPECT_GE(t.Aufgabe.Zuordnungen.size(), 3);
      EXPECT_TRUE(t.Aufgabe.Zuordnungen.mid(1).contains(t.Aufgabe.Loesung)) << t.Aufgabe.Loesung.toStdString();
    } else if (art == QStringLiteral("Vokabel-Silbenübung")) {
      const auto t = Silbenuebung_Lesen(text, loesung);
      ASSERT_TRUE(t);
      Bild_Und_Sound(t->Bildpfad);
      EXPECT_EQ(Bildwort(t->Bildpfad), t->Loesung);
      QStringList silben = t->Silben;
      // next_permutation reaches all orders only when it starts from the smallest one. Three
      // different syllables give 6 orders, and the loop ends at the first one accepted.
      std::sort(silben.begin(), silben.end());
      bool passt = false;
      do passt |= Silbenuebung_Pruefen(t->Loesung, silben.join(QString()));
      while (!passt && std::next_permutation(silben.begin(), silben.end()));
      EXPECT_TRUE(passt);
      // The syllables as offered must not already spell the word, even when case is ignored.
      EXPECT_NE(t->Silben.join(QString()).toLower(), t->Loesung.toLower()) << "schon geordnet";
    } else if (art == QStringLiteral("Vokabel-Einsetzübung")) {
      const auto t = Vokabeleinsetz_Lesen(text, loesung);
      ASSERT_TRUE(t);
      Bild_Und_Sound(t->Bildpfad);
      EXPECT_TRUE(t->Aufgabe.Loesung.contains(Bildwort(t->Bildpfad)));
    } else {
      // A new kind in the demo set fails here until it gets a branch of its own.
      ADD_FAILURE() << "unbekannte Art: " << art.toStdString();
    }
  }
}

}  // namespace
