// The demo exercise set that ships with the program: it opens cleanly and
// every task can be read by the reader of its kind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "exercises/Aufgabenmarkup.h"
#include "store/Datenbank.h"
#include "store/Einstellungen.h"
#include "platform/Installationseinstellungen.h"
#include "practice/Programmwerte.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"

namespace {

const QString Demodatei = QStringLiteral(ZENDRABEL_DEMO);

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
  void SetUp() override {
    const QString kopie = ordner.pfad(QStringLiteral("zendrabel-aufgaben.db"));
    ASSERT_TRUE(QFile::copy(Demodatei, kopie));
    QFile::setPermissions(kopie, QFile::ReadOwner | QFile::WriteOwner);
    db = std::make_unique<Datenbank>(QStringLiteral("zendrabel-aufgaben.db"), einstellungen, p.dialoge);
    ASSERT_TRUE(db->geoeffnet());
    ASSERT_TRUE(db->Katalog_Der_Oeffnung);
    katalog = *db->Katalog_Der_Oeffnung;
    for (auto [rowid_ab, zeile] : katalog.ABL_D_Alle.asKeyValueRange()) {
      const auto blatt = db->Aufgabenblatt_Laden(rowid_ab, true);
      ASSERT_TRUE(blatt);
      for (const qint64 rowid_a : blatt->AB_D_Aufgabenliste) {
        const auto a = db->Aufgabe_Laden(rowid_a);
        ASSERT_TRUE(a);
        aufgaben.push_back({zeile.Aufgabenblattnummer.toInt(), blatt->AB_D_Aufgabenblattart, a->A_D_LfdNr,
                            a->A_D_Aufgabentext, a->A_D_Loesung, a->AB_D_Angabentext});
      }
    }
  }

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
    EXPECT_TRUE(katalog.ABL_D_Lernpfadpositionen.value(rowid_ab).has_value()) << zeile.Uebungsname.toStdString();
    const QString url = db->Aufgabenblatt_Laden(rowid_ab, true)->AB_D_URL;
    EXPECT_TRUE(url.startsWith(Installationseinstellungen{}.Hilfeseite) &&
                url.size() > Installationseinstellungen{}.Hilfeseite.size())
        << url.toStdString();
  }
  for (const char* art : {"E", "Z", "M", "K"}) EXPECT_GE(arten[QString::fromLatin1(art)], 2) << art;
  EXPECT_EQ(p.dialoge.entnehmen(), std::vector<Dialogeintrag>{});
}

TEST_F(Demo, JedeAufgabeIstMitDemLeserIhrerArtLesbar) {
  ASSERT_FALSE(aufgaben.empty());
  bool zwei_luecken = false, hilfstext = false, mehrere_richtig = false, keine_richtig = false, frage = false,
       mehrwortbaustein = false;
  for (const Demoaufgabe& a : aufgaben) {
    // The vocabulary sheets are read with their pictures and sounds by the
    // vocabulary readers (tests/exercises/Demo_Vokabel_Test.cpp).
    if (a.Art.startsWith(QStringLiteral("Vokabel-"))) continue;
    SCOPED_TRACE(
        QStringLiteral("Blatt %1, Aufgabe %2: %3").arg(a.Blattnummer).arg(a.LfdNr).arg(a.Aufgabentext).toStdString());
    EXPECT_EQ(a.Angabentext.count(QStringLiteral("#bt#")), 2);
    const Textstuecke angabe = Angabe_Formatieren(a.Angabentext);
    EXPECT_TRUE(std::none_of(angabe.begin(), angabe.end(),
                             [](const Textstueck& s) { return s.Text.contains(QLatin1Char('#')); }));
    EXPECT_TRUE(
        std::any_of(angabe.begin(), angabe.end(), [](const Textstueck& s) { return s.Stil != Textstil::Normal; }));

    if (a.Art == QStringLiteral("Einsetzübung")) {
      const Einsetzuebung_Teile t = Einsetzuebung_Lesen(a.Aufgabentext, a.Loesung);
      EXPECT_TRUE(a.Aufgabentext.contains(QStringLiteral("#i#")));
      EXPECT_TRUE(std::none_of(t.Loesung.begin(), t.Loesung.end(), [](const QString& l) { return l.isEmpty(); }));
      EXPECT_EQ(t.Zwei_Luecken(), a.Aufgabentext.contains(QStringLiteral("#i2#")));
      EXPECT_TRUE(std::none_of(t.Loesung2.begin(), t.Loesung2.end(), [](const QString& l) { return l.isEmpty(); }));
      EXPECT_TRUE(Ohne_Tag(t.Loesung + t.Loesung2));
      EXPECT_TRUE(Lesbar(t.Text_Vor) && Lesbar(t.Text_Nach) && Lesbar(t.Text_Nach2));
      const Angabentext_Teile beispiel = Angabentext_Zerlegen(a.Angabentext);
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
      std::sort(bausteine.begin(), bausteine.end());
      bool passt = false;
      do passt |= bausteine.join(QLatin1Char(' ')).compare(t.Loesung, Qt::CaseInsensitive) == 0;
      while (!passt && std::next_permutation(bausteine.begin(), bausteine.end()));
      EXPECT_TRUE(passt) << t.Loesung.toStdString();
      frage |= t.Satzzeichen == QStringLiteral("?");
      mehrwortbaustein |= std::any_of(t.Zuordnungen.begin(), t.Zuordnungen.end(),
                                      [](const QString& b) { return b.contains(QLatin1Char(' ')); });
    } else {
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
  ordnername.replace(QRegularExpression(QStringLiteral("\\.db$")), QStringLiteral(".sound"));
  const QStringList dateien = QDir(ordnername).entryList(QDir::Files);
  ASSERT_FALSE(dateien.isEmpty()) << ordnername.toStdString();
  std::set<std::pair<int, int>> mit_sound;
  for (const Demoaufgabe& a : aufgaben)
    if (a.Art != QStringLiteral("Multiple Choice")) mit_sound.insert({a.Blattnummer, a.LfdNr});
  const QRegularExpression name(QStringLiteral("^(\\d+)-(\\d+)\\.mp3$"));
  // A picture's sound is named by the picture's key alone.
  const QRegularExpression vokabelsound(QStringLiteral("^\\d+\\.mp3$"));
  for (const QString& datei : dateien) {
    if (vokabelsound.match(datei).hasMatch()) continue;
    const auto treffer = name.match(datei);
    ASSERT_TRUE(treffer.hasMatch()) << datei.toStdString();
    EXPECT_TRUE(mit_sound.count({treffer.captured(1).toInt(), treffer.captured(2).toInt()})) << datei.toStdString();
  }
}

}  // namespace
