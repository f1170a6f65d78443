/*
 * Drives the sheet selection screen with simulated mouse and key input and checks rows, colours,
 * sorting, filters, path editing and the choice it reports. SetUp writes five sheets into a test
 * store, Oeffnen then opens that store and builds the screen on it, and the tests read the visible
 * list back as text. What the screen decides comes back through its signals, which the fixture
 * collects, while p.dialoge answers and records the dialogs. Settings that the opening must find
 * are stored through t beforehand; those changed on the live screen go through
 * Einstellungen_Dict() after Oeffnen.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "platform/Beobachtbar.h"
#include "practice/bildschirme/AufgabenblattAuswaehlen.h"
#include "practice/kern/Programmwerte.h"
#include "practice/kern/Tagesergebnis.h"
#include "store/Datenbank.h"
#include "support/Sql_Hilfen.h"
#include "support/Test_Ordner.h"
#include "support/Test_Plattform.h"
#include "support/Testdatenbank.h"

namespace {

// The test clock stands at 2024-12-11 10:15:30.
const QString Heute = QStringLiteral("2024-12-11 07:00:00");

// Five sheets, one of each state; learning path 4 (10), 2 (20), 1 (30);
// sheet 3 has a path row without position, sheet 5 none.
//   nr  year  tasks              colour
//   1   5     1 1 1              green
//   2   5     2(today) 3         orange
//   3   6     4 3                yellow
//   4   5     3 3                white, never practised
//   5   6     1 1 3              white, practised
class Auswahlbildschirm : public ::testing::Test {
protected:
  // Members are destroyed from the bottom up, so schirm goes before db, zaehler and
  // ergebnisbartext, which it was given; db goes before t, and ordner goes last.
  Test_Ordner ordner;
  Test_Plattform p;
  Testdatenbank t;
  std::map<int, qint64> blatt;  // number -> Rowid_AB
  Laufzaehler zaehler;
  Beobachtbarer_Text ergebnisbartext;
  Datenbankgriff db;
  std::unique_ptr<AufgabenblattAuswaehlen> schirm;
  std::vector<Auswahlergebnis> ergebnisse;
  QVariantList reihenfolge;
  int tagebuch = 0;

  void SetUp() override {
    blatt[1] = t.Blatt(1);
    for (int i = 1; i <= 3; ++i) t.Aufgabe(blatt[1], i, 1, QStringLiteral("2024-12-09 08:00:00"));
    blatt[2] = t.Blatt(2);
    t.Aufgabe(blatt[2], 1, 2, Heute);
    t.Aufgabe(blatt[2], 2);
    blatt[3] = t.Blatt(3, QStringLiteral("Einsetzübung"), std::nullopt, 6);
    t.Aufgabe(blatt[3], 1, 4, QStringLiteral("2024-12-10 09:00:00"));
    t.Aufgabe(blatt[3], 2);
    blatt[4] = t.Blatt(4);
    t.Aufgabe(blatt[4], 1);
    t.Aufgabe(blatt[4], 2);
    blatt[5] = t.Blatt(5, QStringLiteral("Einsetzübung"), std::nullopt, 6);
    t.Aufgabe(blatt[5], 1, 1, QStringLiteral("2024-12-08 10:00:00"));
    t.Aufgabe(blatt[5], 2, 1, QStringLiteral("2024-12-08 10:00:00"));
    t.Aufgabe(blatt[5], 3);
    t.Lernpfad(blatt[4], 10);
    t.Lernpfad(blatt[2], 20);
    t.Lernpfad(blatt[1], 30);
    // An empty position is stored as a row of its own, unlike sheet 5, which gets no row at all.
    t.Lernpfad(blatt[3], QString());
    // The run text reads total, right, wrong and time; it is the source of the bar's part for
    // today: 4, 3, 1 and 2:10.
    t.Laufeintrag(blatt[2], Heute, QStringLiteral("4-3-1-02:10"));
  }

  void Oeffnen(int screen_height = 800) {
    db.Setzen(t.Oeffnen());
    Bildschirm_Oeffnen(screen_height);
  }

  // A new selection screen on the open store, as after a run.
  void Bildschirm_Oeffnen(int screen_height = 800) {
    // On a second call the new screen is built before the assignment destroys the old one, so for
    // a moment both exist on the same db and settings.
    schirm = std::make_unique<AufgabenblattAuswaehlen>(db, zaehler, ergebnisbartext, screen_height, nullptr);
    QObject::connect(schirm.get(), &AufgabenblattAuswaehlen::gewaehlt,
                     [this](const Auswahlergebnis& e, const QVariantList& r) {
                       ergebnisse.push_back(e);
                       reihenfolge = r;
                     });
    QObject::connect(schirm.get(), &AufgabenblattAuswaehlen::tagebuch_gewuenscht, [this] { ++tagebuch; });
    // The smallest column widths add up to 1240 pixels; 1400 leaves room beyond that, so that
    // Ueberschrift_Klicken can hit even column 10 without scrolling.
    schirm->resize(1400, 1000);
    schirm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(schirm.get()));
  }

  QTreeWidget* liste() const { return schirm->findChild<QTreeWidget*>(QStringLiteral("Aufgabenblattliste")); }
  // The object name of a check box is also the name of its setting, which lets the filter tests
  // use one string for both.
  QCheckBox* kasten(const char* name) const { return schirm->findChild<QCheckBox*>(QString::fromLatin1(name)); }
  QPushButton* knopf(const char* name) const { return schirm->findChild<QPushButton*>(QString::fromLatin1(name)); }

  QStringList Spalte(int spalte) const {
    QStringList zellen;
    for (int i = 0; i < liste()->topLevelItemCount(); ++i) zellen << liste()->topLevelItem(i)->text(spalte);
    return zellen;
  }
  QStringList Nummern() const { return Spalte(1); }
  QStringList Ausgewaehlt() const {
    QStringList nummern;
    for (QTreeWidgetItem* z : liste()->selectedItems()) nummern << z->text(1);
    return nummern;
  }
  // Gives -1 for a sheet that is filtered out, so callers that go on to use the row must name a
  // visible one.
  int Platz(const QString& nummer) const { return static_cast<int>(Nummern().indexOf(nummer)); }
  // The point is in viewport coordinates and holds until the next sort or redraw, so it is
  // computed anew for each click.
  QPoint Mitte(const QString& nummer) const {
    return liste()->visualItemRect(liste()->topLevelItem(Platz(nummer))).center();
  }
  void Klicken(const QString& nummer, Qt::MouseButton taste = Qt::LeftButton) {
    QTest::mouseClick(liste()->viewport(), taste, {}, Mitte(nummer));
  }
  // Aims at the middle of the section, because a press near its edge would grab the resize handle
  // instead of sorting.
  void Ueberschrift_Klicken(int spalte) {
    QHeaderView* kopf = liste()->header();
    QTest::mouseClick(
        kopf->viewport(), Qt::LeftButton, {},
        QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2));
  }
  // quote() keeps the stored cases apart: 20 for a position, '' for a row with an empty one. A
  // sheet without a path row gives an empty string. The value comes from the store, so it proves
  // what was written and not just what the list shows.
  QString Lernpfad(int nummer) {
    return Wert(t.con(),
                "SELECT quote(Lernpfadposition) FROM Lernpfad WHERE Rowid_AB = " + std::to_string(blatt[nummer]));
  }
};

TEST_F(Auswahlbildschirm, FarbenSpaltenUndErgebnisleiste) {
  Oeffnen();
  EXPECT_FALSE(db->Katalog_Der_Oeffnung);  // the screen took the opening's catalogue
  QStringList ueberschriften;
  for (int i = 0; i < liste()->columnCount(); ++i) ueberschriften << liste()->headerItem()->text(i);
  EXPECT_EQ(ueberschriften,
            (QStringList{"Pos LP", "AB-Nr", "Themengebiet", "Lernjahr", "Art", "Thema des Aufgabenblattes", "A-AZ",
                         "fertig", "üben", "Kästen 1-5", "Datum"}));
  EXPECT_EQ(liste()->columnWidth(5), 400);
  // Path positions 10, 20 and 30 put sheets 4, 2 and 1 first; sheets 3 and 5 have no position and
  // follow.
  EXPECT_EQ(Nummern(), (QStringList{"4", "2", "1", "3", "5"}));
  // Sheet 5 is white although it has dates: its two practised tasks have reached box 1 and the
  // third was never practised.
  const std::map<QString, QColor> farben{{"1", QColor(0, 255, 0)},
                                         {"2", QColor(255, 165, 0)},
                                         {"3", QColor(255, 255, 0)},
                                         {"4", QColor(255, 255, 255)},
                                         {"5", QColor(255, 255, 255)}};
  for (const auto& [nummer, farbe] : farben) {
    const QTreeWidgetItem* zeile = liste()->topLevelItem(Platz(nummer));
    EXPECT_EQ(zeile->background(0).color().name(), farbe.name()) << nummer.toStdString();
    EXPECT_EQ(zeile->background(10).color().name(), farbe.name()) << nummer.toStdString();
  }
  // Two tasks lie in box 1 and one in box 3; the text gives the counts for boxes 1 to 5.
  EXPECT_EQ(liste()->topLevelItem(Platz("5"))->text(9), QStringLiteral("2-0-1-0-0"));
  EXPECT_TRUE(schirm->Noch_angefangene_Aufgaben());
  // The first row is selected and the list has the keyboard.
  EXPECT_EQ(Ausgewaehlt(), QStringList{"4"});
  EXPECT_EQ(liste()->currentItem(), liste()->topLevelItem(0));
  // The sheets hold 3 + 2 + 2 + 2 + 3 = 12 tasks. Five lie in box 1 and are done, two in higher
  // boxes have a date, and five have none. A task added in SetUp changes these counts.
  EXPECT_EQ(ergebnisbartext.wert(), QStringLiteral("Gesamt: Vorhanden: 12  Fertig: 5  Üben: 2  Nie: 5  --  "
                                                   "Heute: Gesamt: 4  Richtig: 3  Falsch: 1  Zeit:  2:10"));
}

struct Breitenfall {
  const char* name;
  const char* titel;  // of sheet 4; nullptr: as made
  const char* themengebiet;
};

// Without this overload GoogleTest would print the struct as raw bytes, pointers included; the
// case name keeps the output readable.
void PrintTo(const Breitenfall& f, std::ostream* os) { *os << f.name; }

class Spaltenbreiten : public Auswahlbildschirm, public ::testing::WithParamInterface<Breitenfall> {};

// No column is narrower than described, and every heading and every cell
// fits its column in the font in use.
TEST_P(Spaltenbreiten, UeberschriftUndInhaltPassen) {
  const Breitenfall& f = GetParam();
  if (f.titel) {
    SQLite::Statement s(t.con(), "UPDATE Aufgabenblaetter SET Aufgabenblattname = ? WHERE Rowid_AB = ?");
    s.bind(1, f.titel);
    s.bind(2, static_cast<int64_t>(blatt[4]));
    s.exec();
    SQLite::Statement g(t.con(), "UPDATE Grammatikbereiche SET Grammatikbereich = ?");
    g.bind(1, f.themengebiet);
    g.exec();
  }
  Oeffnen();
  const std::array<int, 11> beschrieben{50, 50, 315, 55, 25, 400, 50, 50, 50, 100, 95};
  const QStyle* stil = liste()->style();
  const QFontMetrics zellenschrift(liste()->font());
  const QFontMetrics kopfschrift(liste()->header()->font());
  // The room the style leaves around a text inside a cell and a heading.
  const int zellenrand = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste()) + 1);
  const int kopfrand = 2 * stil->pixelMetric(QStyle::PM_HeaderMargin, nullptr, liste()->header());
  // Stops the test here on a mismatch, because the loop indexes beschrieben by column.
  ASSERT_EQ(liste()->columnCount(), static_cast<int>(beschrieben.size()));
  for (int i = 0; i < liste()->columnCount(); ++i) {
    const int breite = liste()->columnWidth(i);
    EXPECT_GE(breite, beschrieben[i]) << "Spalte " << i;
    const QString ueberschrift = liste()->headerItem()->text(i);
    EXPECT_GE(breite, kopfschrift.horizontalAdvance(ueberschrift) + kopfrand) << ueberschrift.toStdString();
    QString breiteste;
    for (const QString& zelle : Spalte(i))
      if (zellenschrift.horizontalAdvance(zelle) > zellenschrift.horizontalAdvance(breiteste)) breiteste = zelle;
    EXPECT_GE(breite, zellenschrift.horizontalAdvance(breiteste) + zellenrand) << breiteste.toStdString();
  }
}

// The last argument turns the case name into part of the test name, so names within a suite must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Spaltenbreiten,
    ::testing::Values(Breitenfall{"Beschrieben", nullptr, nullptr},
                      Breitenfall{"LangeTexte",
                                  "Starke und schwache Verben im Präteritum, Perfekt und Plusquamperfekt mit "
                                  "trennbaren Vorsilben",
                                  "Zeitformen der Vergangenheit mit allen Hilfsverben und Modalverben"}),
    [](const auto& info) { return std::string(info.param.name); });

// The year boxes change both the list and the counts, whereas fertige_anzeigen just hides rows.
// Year 5 covers sheets 1, 2 and 4 with 3 + 2 + 2 = 7 tasks; year 6 covers sheets 3 and 5 with 2 +
// 3 = 5. Hiding finished sheets removes sheet 1 and leaves the 12 counted tasks as they are.
struct Filterfall {
  const char* name;
  std::vector<const char*> abwaehlen;  // check boxes clicked off
  QStringList nummern;
  const char* zaehler;
};

class Filter : public Auswahlbildschirm, public ::testing::WithParamInterface<Filterfall> {};

TEST_P(Filter, LernjahreUndFertigeMitZaehlern) {
  const Filterfall& f = GetParam();
  Oeffnen();
  for (const char* name : f.abwaehlen) {
    QTest::mouseClick(kasten(name), Qt::LeftButton);
    EXPECT_FALSE(kasten(name)->isChecked()) << name;
    EXPECT_FALSE(Einstellungen_Dict().Wahrheitswert(QString::fromLatin1(name))) << name;
  }
  EXPECT_EQ(Nummern(), f.nummern);
  // Today's part stays the same in all cases, even with year 5 switched off, although the logged
  // run belongs to sheet 2 of that year.
  EXPECT_EQ(ergebnisbartext.wert(), QString::fromUtf8(f.zaehler) +
                                        QStringLiteral("  --  Heute: Gesamt: 4  Richtig: 3  Falsch: 1  Zeit:  2:10"));
  // The yellow sheet counts whatever years are shown.
  EXPECT_TRUE(schirm->Noch_angefangene_Aufgaben());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Filter,
    ::testing::Values(
        Filterfall{"Alle", {}, {"4", "2", "1", "3", "5"}, "Gesamt: Vorhanden: 12  Fertig: 5  Üben: 2  Nie: 5"},
        Filterfall{"NurJahr5", {"lj6"}, {"4", "2", "1"}, "Gesamt: Vorhanden: 7  Fertig: 3  Üben: 1  Nie: 3"},
        Filterfall{"OhneFertige",
                   {"fertige_anzeigen"},
                   {"4", "2", "3", "5"},
                   "Gesamt: Vorhanden: 12  Fertig: 5  Üben: 2  Nie: 5"},
        Filterfall{"NurJahr6OhneFertige",
                   {"lj5", "fertige_anzeigen"},
                   {"3", "5"},
                   "Gesamt: Vorhanden: 5  Fertig: 2  Üben: 1  Nie: 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the link between box and setting both ways: a click changes the setting, and a changed
// setting moves the check mark. The selected row serves as a probe, since a redraw loses the
// selection.
TEST_F(Auswahlbildschirm, KontrollkaestchenBeideRichtungenUndNeuzeichnen) {
  Oeffnen();
  Klicken("1");
  ASSERT_EQ(Ausgewaehlt(), QStringList{"1"});
  // nur2bis5 takes effect at the next loading: the list is not redrawn.
  QTest::mouseClick(kasten("nur2bis5"), Qt::LeftButton);
  EXPECT_FALSE(Einstellungen_Dict().Wahrheitswert(QStringLiteral("nur2bis5")));
  EXPECT_EQ(Ausgewaehlt(), QStringList{"1"});
  // A year box redraws: the earlier selection is gone.
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("lj5"), false);
  EXPECT_FALSE(kasten("lj5")->isChecked());
  EXPECT_EQ(Nummern(), (QStringList{"3", "5"}));
  EXPECT_TRUE(Ausgewaehlt().isEmpty());
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("nur2bis5"), true);
  EXPECT_TRUE(kasten("nur2bis5")->isChecked());
}

// gemerkt is the column name kept in the settings, which differs from the heading in two cases:
// "A-AZ" is kept as Aufgabenzahl, "Pos LP" as Position im Lernpfad.
struct Sortierklickfall {
  const char* name;
  int spalte;
  QStringList erster_klick;
  QStringList zweiter_klick;
  const char* gemerkt;
};

class Sortierklicks : public Auswahlbildschirm, public ::testing::WithParamInterface<Sortierklickfall> {};

// The first click on a column sorts ascending, even where the list already stands in that order,
// as with PosLP; the second reverses it. By date sheet 4 comes first because it has none, then 5,
// 1, 3 and 2 from oldest to newest.
TEST_P(Sortierklicks, ErstAufsteigendDannAbsteigend) {
  const Sortierklickfall& f = GetParam();
  Oeffnen();
  Ueberschrift_Klicken(f.spalte);
  EXPECT_EQ(Nummern(), f.erster_klick);
  Ueberschrift_Klicken(f.spalte);
  EXPECT_EQ(Nummern(), f.zweiter_klick);
  EXPECT_EQ(Einstellungen_Dict().Text(QStringLiteral("Sortierreihenfolge_Ueben_Col")), QString::fromLatin1(f.gemerkt));
  // The selected row moves with the sort.
  EXPECT_EQ(Ausgewaehlt(), QStringList{"4"});
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Sortierklicks,
    ::testing::Values(
        // Ties (two tasks: 2, 3, 4) keep the catalogue order, reversed when descending.
        Sortierklickfall{"AAZ", 6, {"2", "3", "4", "1", "5"}, {"5", "1", "4", "3", "2"}, "Aufgabenzahl"},
        Sortierklickfall{"Datum", 10, {"4", "5", "1", "3", "2"}, {"2", "3", "1", "5", "4"}, "Datum"},
        Sortierklickfall{"PosLP", 0, {"4", "2", "1", "3", "5"}, {"5", "3", "1", "2", "4"}, "Position im Lernpfad"}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Auffrischung { Lernjahr, Fertige, Leertaste, Rechtsklick, Neuer_Bildschirm, Neustart };

struct Richtungsfall {
  const char* name;
  int klicks;  // on "A-AZ"
  Auffrischung weg;
};

void PrintTo(const Richtungsfall& f, std::ostream* os) { *os << f.name; }

class Richtung_Bleibt : public Auswahlbildschirm, public ::testing::WithParamInterface<Richtungsfall> {};

// Without the learning path order every refresh shows the list as the pupil sorted it.
TEST_P(Richtung_Bleibt, NachJederAuffrischung) {
  const Richtungsfall& f = GetParam();
  // Both settings are stored before the opening. Editiermodus is needed for Space and the right
  // click, which change nothing outside it.
  t.Einstellung(QStringLiteral("Optimale_Reihenfolge"), QStringLiteral("False"));
  t.Einstellung(QStringLiteral("Editiermodus"), QStringLiteral("True"));
  Oeffnen();
  for (int i = 0; i < f.klicks; ++i) Ueberschrift_Klicken(6);
  const QStringList gezeigt = Nummern();
  ASSERT_EQ(gezeigt, f.klicks == 1 ? (QStringList{"2", "3", "4", "1", "5"}) : (QStringList{"5", "1", "4", "3", "2"}));
  switch (f.weg) {
    // The store has no sheet of year 1, so this click redraws without changing which rows are
    // shown.
    case Auffrischung::Lernjahr:
      QTest::mouseClick(kasten("lj1"), Qt::LeftButton);
      break;
    // Two clicks, so that sheet 1 disappears and comes back and the same five rows can be
    // compared.
    case Auffrischung::Fertige:
      QTest::mouseClick(kasten("fertige_anzeigen"), Qt::LeftButton);
      QTest::mouseClick(kasten("fertige_anzeigen"), Qt::LeftButton);
      break;
    case Auffrischung::Leertaste:
      QTest::keyClick(liste(), Qt::Key_Space);
      break;
    // The answer is queued before the click, because the dialog opens during it. nullopt cancels,
    // and the recorded entry proves that the dialog was there.
    case Auffrischung::Rechtsklick:
      p.dialoge.antworte_text(std::nullopt);
      Klicken("5", Qt::RightButton);
      EXPECT_EQ(p.dialoge.entnehmen().size(), 1u);
      break;
    case Auffrischung::Neuer_Bildschirm:
      Bildschirm_Oeffnen();
      break;
    // The order matters: settings are saved first, the screen goes before the store it uses is
    // closed, and Zuruecksetzen clears the values in memory, so that the reopened screen can know
    // the sorting only from what was saved.
    case Auffrischung::Neustart:
      ASSERT_TRUE(Einstellungen_speichern());
      schirm.reset();
      db.Schliessen();
      programmwerte().Zuruecksetzen();
      Oeffnen();
      break;
  }
  EXPECT_EQ(Nummern(), gezeigt);
  EXPECT_EQ(Einstellungen_Dict().Text(QStringLiteral("Sortierreihenfolge_Ueben_Col")), QStringLiteral("Aufgabenzahl"));
  // The direction is kept as a number, 0 after one click and 1 after two.
  EXPECT_EQ(Einstellungen_Dict().Ganzzahl(QStringLiteral("Sortierreihenfolge_Ueben_Descending")), f.klicks - 1);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Richtung_Bleibt,
                         ::testing::Values(Richtungsfall{"AufsteigendLernjahr", 1, Auffrischung::Lernjahr},
                                           Richtungsfall{"AufsteigendFertige", 1, Auffrischung::Fertige},
                                           Richtungsfall{"AufsteigendLeertaste", 1, Auffrischung::Leertaste},
                                           Richtungsfall{"AufsteigendRechtsklick", 1, Auffrischung::Rechtsklick},
                                           Richtungsfall{"AufsteigendNachLauf", 1, Auffrischung::Neuer_Bildschirm},
                                           Richtungsfall{"AufsteigendNeustart", 1, Auffrischung::Neustart},
                                           Richtungsfall{"AbsteigendLernjahr", 2, Auffrischung::Lernjahr},
                                           Richtungsfall{"AbsteigendNachLauf", 2, Auffrischung::Neuer_Bildschirm},
                                           Richtungsfall{"AbsteigendNeustart", 2, Auffrischung::Neustart}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the learning path order is left at its default and wins at the next redraw, yet the
// settings still keep the last clicked column and direction.
TEST_F(Auswahlbildschirm, OptimaleReihenfolgeNachJederAktualisierung) {
  Oeffnen();
  Ueberschrift_Klicken(6);
  ASSERT_EQ(Nummern(), (QStringList{"2", "3", "4", "1", "5"}));
  QTest::mouseClick(kasten("lj1"), Qt::LeftButton);
  EXPECT_EQ(Nummern(), (QStringList{"4", "2", "1", "3", "5"}));
  EXPECT_EQ(Einstellungen_Dict().Text(QStringLiteral("Sortierreihenfolge_Ueben_Col")), QStringLiteral("Aufgabenzahl"));
  EXPECT_EQ(Einstellungen_Dict().Ganzzahl(QStringLiteral("Sortierreihenfolge_Ueben_Descending")), 0);
  // The list no longer stands by "A-AZ": its next click sorts ascending again.
  Ueberschrift_Klicken(6);
  EXPECT_EQ(Nummern(), (QStringList{"2", "3", "4", "1", "5"}));
}

enum class Weg { OK, Return, Doppelklick };

// marker is the text reported in place of a key when the sheet is refused.
struct Wahlfall {
  const char* name;
  const char* nummer;
  bool wiederholung_verboten;
  Weg weg;
  std::optional<Dialogeintrag> meldung;
  const char* marker;  // nullptr: the sheet's key
};

const Dialogeintrag Meldung_Orange{
    Dialogart::Information, "Aufgabenblatt heute schon geübt",
    "Dieses Aufgabenblatt hast Du heute schon geübt, deshalb ist es orange. Du kannst das Aufgabenblatt erst "
    "morgen wieder üben."};
const Dialogeintrag Meldung_Gruen{Dialogart::Information, "Aufgabenblatt schon fertig",
                                  "Dieses Aufgabenblatt ist bereits fertig, alle Aufgabe sind in Kasten 1. Du musst "
                                  "das Aufgabenblatt nicht mehr üben."};
const Dialogeintrag Meldung_Weiss{Dialogart::Information, "Es gibt noch angefangene (gelbe) Aufgabenblätter",
                                  "Es gibt noch angefangene (gelbe) Aufgabenblätter. Mach diese zuerst, bevor Du "
                                  "weiße Aufgabenblätter bearbeitest."};

class Waehlen : public Auswahlbildschirm, public ::testing::WithParamInterface<Wahlfall> {};

// Sheets 4 and 5 are both white, but while yellow sheet 3 is open, 4 is refused because it was
// never practised, and 5 is accepted. Sheet 2 is refused while Wiederholung_Verboten is set and
// otherwise gives its key.
TEST_P(Waehlen, RegelnMeldungenUndErgebnis) {
  const Wahlfall& f = GetParam();
  Oeffnen();
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Wiederholung_Verboten"), f.wiederholung_verboten);
  Klicken(QString::fromLatin1(f.nummer));
  switch (f.weg) {
    case Weg::OK:
      QTest::mouseClick(knopf("OK"), Qt::LeftButton);
      break;
    case Weg::Return:
      QTest::keyClick(liste(), Qt::Key_Return);
      break;
    case Weg::Doppelklick:
      QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, Mitte(f.nummer));
      break;
  }
  std::vector<Dialogeintrag> erwartet;
  if (f.meldung) erwartet.push_back(*f.meldung);
  EXPECT_EQ(p.dialoge.entnehmen(), erwartet);
  const Auswahlergebnis ergebnis = f.marker ? Auswahlergebnis(QString::fromUtf8(f.marker))
                                            : Auswahlergebnis(blatt[QString::fromLatin1(f.nummer).toInt()]);
  // Must stop the test on a mismatch, because front() on an empty vector is undefined.
  ASSERT_EQ(ergebnisse.size(), 1u);
  EXPECT_EQ(ergebnisse.front(), ergebnis);
  // The screen is done: further input is ignored.
  QTest::mouseClick(knopf("OK"), Qt::LeftButton);
  QTest::keyClick(liste(), Qt::Key_Return);
  EXPECT_EQ(ergebnisse.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Waehlen,
    ::testing::Values(Wahlfall{"HeuteGeuebt", "2", true, Weg::OK, Meldung_Orange, "Aufgabenblatt orange"},
                      Wahlfall{"HeuteGeuebtErlaubt", "2", false, Weg::Return, std::nullopt, nullptr},
                      Wahlfall{"Fertig", "1", true, Weg::Return, Meldung_Gruen, "Aufgabenblatt grün"},
                      Wahlfall{"WeissBeiGelben", "4", true, Weg::Doppelklick, Meldung_Weiss, "Aufgabenblatt weiß"},
                      Wahlfall{"WeissMitDatum", "5", true, Weg::OK, std::nullopt, nullptr},
                      Wahlfall{"Gelb", "3", true, Weg::Doppelklick, std::nullopt, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a selection OK still reports, with monostate as the empty choice, so the receiver gets
// an answer in this case too.
TEST_F(Auswahlbildschirm, OKOhneAusgewaehlteZeileGibtNichts) {
  Oeffnen();
  // A click below the rows clears the selection.
  QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, QPoint(20, liste()->viewport()->height() - 5));
  ASSERT_TRUE(Ausgewaehlt().isEmpty());
  QTest::mouseClick(knopf("OK"), Qt::LeftButton);
  ASSERT_EQ(ergebnisse.size(), 1u);
  EXPECT_EQ(ergebnisse.front(), Auswahlergebnis(std::monostate{}));
}

// From the date order 4 5 1 3 2 the finished sheet 1 and today's sheet 2 drop out, which leaves 4
// 5 3. That list holds sheet numbers, whereas the choice itself is the row key.
TEST_F(Auswahlbildschirm, SortierteAufgabennummernOhneFertigeUndHeutige) {
  Oeffnen();
  Ueberschrift_Klicken(10);  // by date: 4 5 1 3 2
  Klicken("5");
  QTest::mouseClick(knopf("OK"), Qt::LeftButton);
  ASSERT_EQ(ergebnisse.size(), 1u);
  EXPECT_EQ(ergebnisse.front(), Auswahlergebnis(blatt[5]));
  EXPECT_EQ(reihenfolge, (QVariantList{qint64(4), qint64(5), qint64(3)}));
}

// After the diary button the screen is done as well: the OK click that follows reports nothing.
TEST_F(Auswahlbildschirm, TagebuchKnopf) {
  Oeffnen();
  QTest::mouseClick(knopf("Tagebuch"), Qt::LeftButton);
  EXPECT_EQ(tagebuch, 1);
  QTest::mouseClick(knopf("OK"), Qt::LeftButton);
  EXPECT_TRUE(ergebnisse.empty());
}

struct Rechtsklickfall {
  const char* name;
  const char* nummer;
  bool editiermodus;
  std::optional<QString> antwort;  // nullopt: cancelled
  const char* vorgabe;             // what the field shows first
  const char* gespeichert;         // quoted position afterwards, empty: no path row
  QStringList nummern;
};

void PrintTo(const Rechtsklickfall& f, std::ostream* os) { *os << f.name; }

class Rechtsklick : public Auswahlbildschirm, public ::testing::WithParamInterface<Rechtsklickfall> {};

// In edit mode the right click asks for a path position and stores it if it is a changed number;
// outside that mode neither a dialog nor a change may follow. In no case does it count as choosing
// the sheet.
TEST_P(Rechtsklick, LernpfadpositionNurImEditiermodus) {
  const Rechtsklickfall& f = GetParam();
  const QString nummer = QString::fromLatin1(f.nummer);
  Oeffnen();
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), f.editiermodus);
  if (f.editiermodus) p.dialoge.antworte_text(f.antwort);
  Klicken(nummer, Qt::RightButton);
  std::vector<Dialogeintrag> erwartet;
  if (f.editiermodus)
    erwartet.push_back({Dialogart::Texteingabe, "Lernpfadposition für aktuelles Arbeitsblatt",
                        "Bitte Lernpfadposition für Arbeitsblatt Nr. " + nummer + " eingeben:"});
  EXPECT_EQ(p.dialoge.entnehmen(), erwartet);
  EXPECT_EQ(p.dialoge.vorgaben, f.editiermodus ? QStringList{QString::fromLatin1(f.vorgabe)} : QStringList{});
  EXPECT_EQ(Lernpfad(nummer.toInt()), QString::fromLatin1(f.gespeichert));
  EXPECT_EQ(Nummern(), f.nummern);
  EXPECT_TRUE(ergebnisse.empty());
}

const QStringList Pfadordnung{"4", "2", "1", "3", "5"};

// 25 lies between 20 and 30, so sheet 5 moves between sheets 2 and 1. The text " 35 " is stored as
// 35 without its blanks and puts sheet 2 behind sheet 1, which has 30. Text that is no number
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Rechtsklick,
    ::testing::Values(Rechtsklickfall{"Gesetzt", "5", true, "25", "", "25", {"4", "2", "5", "1", "3"}},
                      // Accepting the empty field of a sheet off the path keeps it off.
                      Rechtsklickfall{"OhnePfadzeileUnveraendert", "5", true, "", "", "", Pfadordnung},
                      Rechtsklickfall{"LeerePositionUnveraendert", "3", true, "", "", "''", Pfadordnung},
                      Rechtsklickfall{"KeineZahl", "5", true, "zehn", "", "", Pfadordnung},
                      Rechtsklickfall{"Abgebrochen", "5", true, std::nullopt, "", "", Pfadordnung},
                      Rechtsklickfall{"AufDemPfadUnveraendert", "2", true, "20", "20", "20", Pfadordnung},
                      Rechtsklickfall{"AufDemPfadVerschoben", "2", true, " 35 ", "20", "35", {"4", "1", "2", "3", "5"}},
                      Rechtsklickfall{"OhneEditiermodus", "5", false, "25", "", "", Pfadordnung}),
    [](const auto& info) { return std::string(info.param.name); });

struct Leertastenfall {
  const char* name;
  const char* nummer;
  bool editiermodus;
  const char* gespeichert;  // quoted position afterwards
  QStringList nummern;
  const char* danach_ausgewaehlt;  // the sheet now at the same place
};

void PrintTo(const Leertastenfall& f, std::ostream* os) { *os << f.name; }

class Leertaste : public Auswahlbildschirm, public ::testing::WithParamInterface<Leertastenfall> {};

// Space toggles the path entry of the selected sheet. Taking it off keeps the row with an empty
// position; putting it on gives the highest position plus one, here 30 + 1 = 31. The selection
// stays at the place and not with the sheet: in Entfernen sheet 2 moves from index 1 to 2, and
// sheet 1, now at index 1, is selected.
TEST_P(Leertaste, LernpfadUmschaltenUndGleicherPlatz) {
  const Leertastenfall& f = GetParam();
  Oeffnen();
  Einstellungen_Dict().Bool_Setzen(QStringLiteral("Editiermodus"), f.editiermodus);
  Klicken(QString::fromLatin1(f.nummer));
  const int platz = Platz(QString::fromLatin1(f.nummer));
  QTest::keyClick(liste(), Qt::Key_Space);
  EXPECT_EQ(Lernpfad(QString::fromLatin1(f.nummer).toInt()), QString::fromLatin1(f.gespeichert));
  EXPECT_EQ(Nummern(), f.nummern);
  EXPECT_EQ(Ausgewaehlt(), QStringList{QString::fromLatin1(f.danach_ausgewaehlt)});
  EXPECT_EQ(liste()->indexOfTopLevelItem(liste()->currentItem()), platz);
  // Down moves on from there.
  QTest::keyClick(liste(), Qt::Key_Down);
  // On the last row Down has nowhere to go: in Anhaengen the place is 4, value(5) falls back to
  // value(4), and sheet 3 stays selected.
  EXPECT_EQ(Ausgewaehlt(), QStringList{f.nummern.value(platz + 1, f.nummern.value(platz))});
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Leertaste,
    ::testing::Values(Leertastenfall{"Entfernen", "2", true, "''", {"4", "1", "2", "3", "5"}, "1"},
                      Leertastenfall{"Anhaengen", "5", true, "31", {"4", "2", "1", "5", "3"}, "3"},
                      // A sheet taken off the path comes back at its end.
                      Leertastenfall{"LeereZurueck", "3", true, "31", {"4", "2", "1", "3", "5"}, "3"},
                      // The pupil's Space leaves the teacher's path alone.
                      Leertastenfall{"OhneEditiermodus", "2", false, "20", {"4", "2", "1", "3", "5"}, "2"},
                      Leertastenfall{"OhneEditiermodusLeer", "3", false, "''", {"4", "2", "1", "3", "5"}, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Hoehenfall {
  const char* name;
  int screen_height;
  int zeilen;
};

class Listenhoehe : public Auswahlbildschirm, public ::testing::WithParamInterface<Hoehenfall> {};

// The two cases sit on either side of a limit: at a screen height of 1000 the list shows 20 rows,
// at 1001 it shows 35. The row height is measured in the live list, so the check does not depend
// on the font, and the integer division drops a partly visible row.
TEST_P(Listenhoehe, ZeilenJeBildschirmhoehe) {
  Oeffnen(GetParam().screen_height);
  const int zeilenhoehe = liste()->visualItemRect(liste()->topLevelItem(0)).height();
  ASSERT_GT(zeilenhoehe, 0);
  EXPECT_EQ(liste()->viewport()->height() / zeilenhoehe, GetParam().zeilen);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Listenhoehe,
                         ::testing::Values(Hoehenfall{"Niedrig", 1000, 20}, Hoehenfall{"Hoch", 1001, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
