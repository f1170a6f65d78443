/*
 * Tests the class view at two levels. The Klassenbildschirm tests put the example class straight
 * into the table screen and check what it shows, sorts, filters and exports; the Klassenfenster
 * tests drive the whole window with a reader handed in by the test, so the class comes from memory
 * and not from archives. Dialogs are answered in advance through p.dialoge and collected
 * afterwards with entnehmen, which gives them in the order they appeared. In Klassenfenster_Test
 * the reader blocks until the test fulfils a promise, so a test can look at the window in the
 * middle of a reading.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <future>

#include "klasse/Klassenbeispiel.h"
#include "klasse/bildschirme/Klassen_Bildschirm.h"
#include "klasse/bildschirme/Klassenexport.h"
#include "klasse/bildschirme/Klassenfenster.h"
#include "klasse/bildschirme/Klassentabelle.h"
#include "klasse/bildschirme/Schueler_Bildschirm.h"
#include "support/Test_Flaeche.h"
#include "support/Test_Ordner.h"
#include "support/Test_Passwortspeicher.h"
#include "support/Test_Plattform.h"

namespace {

// The order is that of the columns: the sorting test looks up a heading here by its column number,
// and the header, the screen reader's names and the first CSV row are compared with the whole
// list.
const QStringList Ueberschriften = {"Schüler",     "Übungsset",       "Letzter Upload",     "Zuletzt geübt",
                                    "Tage 7 Tage", "Aufgaben 7 Tage", "Fehlerquote 7 Tage", "Übungszeit 7 Tage",
                                    "Fertig",      "Prognose"};

// Reads the shown texts of one column from top to bottom. Given the model from Ansicht(), it sees
// the rows as sorted and filtered at that moment.
QStringList Spalte(const QAbstractItemModel& m, int spalte) {
  QStringList werte;
  for (int z = 0; z < m.rowCount(); ++z) werte << m.index(z, spalte).data().toString();
  return werte;
}

// Splits CSV as a spreadsheet program reads it: ";" between fields, quoted
// fields with doubled quotes, CR LF after each row.
std::vector<QStringList> CSV_Lesen(const QString& text) {
  // One open row from the start, so that back() is valid for the first field; each row end opens
  // the next one.
  std::vector<QStringList> zeilen(1);
  QString feld;
  bool in_anfuehrung = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (in_anfuehrung) {
      // Has to come before the test for a closing quote, which would otherwise end the field at
      // the first of two quotes. The second one is skipped: "Set; ""B""" is read as Set; "B".
      if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        feld += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        // Ends the quoting but not the field; that takes the next semicolon or row end.
        in_anfuehrung = false;
      } else {
        feld += c;
      }
    } else if (c == QLatin1Char('"')) {
      in_anfuehrung = true;
    } else if (c == QLatin1Char(';')) {
      zeilen.back() << feld;
      feld.clear();
    } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      // Inside quotes this branch is not reached, so a line break there stays part of the field.
      // So does a CR without LF, which falls through to the last branch.
      zeilen.back() << feld;
      feld.clear();
      zeilen.emplace_back();
      ++i;
    } else {
      feld += c;
    }
  }
  // After a final CR LF the row just opened is empty and is dropped, so the result has as many
  // rows as the text. Without a final CR LF the last field still has to be added here. An empty
  // text gives no rows.
  if (!zeilen.back().isEmpty() || !feld.isEmpty())
    zeilen.back() << feld;
  else
    zeilen.pop_back();
  return zeilen;
}

// Pages of a PDF: its page objects, not the page tree.
int PDF_Seiten(const QByteArray& pdf) {
  int seiten = 0;
  // The searched text has 11 characters, so the byte at i + 11 tells "/Type /Page" from "/Type
  // /Pages", the node of the page tree. The count relies on the page objects standing uncompressed
  // in the file with this exact spacing.
  for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
    if (pdf.mid(i + 11, 1) != "s") ++seiten;
  return seiten;
}

// Shows the example class in the table screen alone, without a window or a reader. Members are
// built in the order they are declared: the test platform before the screen, and stand before the
// constructor body hands it over. A test may change stand and set it again.
class Klassenbildschirm : public ::testing::Test {
protected:
  Klassenbildschirm() {
    bildschirm.Stand_Setzen(stand);
    bildschirm.resize(1200, 600);
    // The screen has to be shown, as isVisible() of a child is false while its parent is hidden.
    bildschirm.show();
  }
  QStringList Namen() const { return Spalte(*bildschirm.Ansicht(), Spalte_Schueler); }
  Test_Plattform p;
  Klassenstand stand = Beispielklasse();
  Klassen_Bildschirm bildschirm{nullptr};
};

TEST_F(Klassenbildschirm, UeberschriftenSindIhreVorgelesenenNamen) {
  QStringList gezeigt, vorgelesen;
  for (int s = 0; s < bildschirm.Ansicht()->columnCount(); ++s)
    gezeigt << bildschirm.Ansicht()->headerData(s, Qt::Horizontal).toString();
  EXPECT_EQ(gezeigt, Ueberschriften);
  // Asks for the names as a screen reader gets them. Of the table's children just those with the
  // role of a column header count, and child() may return null, hence the check before the role.
  // Comparing whole lists also finds a missing, doubled or misplaced heading.
  QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(bildschirm.Tabelle());
  ASSERT_NE(tabelle, nullptr);
  for (int i = 0; i < tabelle->childCount(); ++i)
    if (QAccessibleInterface* kind = tabelle->child(i); kind && kind->role() == QAccessible::ColumnHeader)
      vorgelesen << kind->text(QAccessible::Name);
  EXPECT_EQ(vorgelesen, Ueberschriften);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(bildschirm.Namensfilter())->text(QAccessible::Name),
            QStringLiteral("Name filtern"));
}

// One sorting and the names expected from top to bottom.
struct Sortierfall {
  int spalte;
  Qt::SortOrder reihenfolge;
  QStringList namen;
};

// Figures sort as numbers and dates, not as their texts ("100" < "9",
// "09.12." < "20.11."); a missing value has a fixed place.
TEST_F(Klassenbildschirm, SortiertJedeSpalteNachIhremWert) {
  const QString a = QStringLiteral("Anna Adler"), b = QStringLiteral("Ben Berg"), c = QStringLiteral("Cem Yilmaz");
  // Fertig sorts by share, not by count: 5 of 10, 312 of 400 and 90 of 100 are 50, 78 and 90 %,
  // while the counts alone would put Cem before Anna. Ben's missing error rate comes before Cem's
  // 5 %, but his missing forecast after all dates. Anna and Ben share deutsch5, so the last case
  // also fixes the order of equal values: Anna stays first, even descending.
  const std::vector<Sortierfall> faelle = {
      {Spalte_Schueler, Qt::AscendingOrder, {a, b, c}},       {Spalte_Schueler, Qt::DescendingOrder, {c, b, a}},
      {Spalte_Aufgaben_7, Qt::AscendingOrder, {b, a, c}},     {Spalte_Aufgaben_7, Qt::DescendingOrder, {c, a, b}},
      {Spalte_Zuletzt_Geuebt, Qt::AscendingOrder, {b, c, a}}, {Spalte_Fertig, Qt::AscendingOrder, {b, a, c}},
      {Spalte_Fehlerquote_7, Qt::AscendingOrder, {b, c, a}},  {Spalte_Uebungszeit_7, Qt::DescendingOrder, {c, a, b}},
      {Spalte_Prognose, Qt::AscendingOrder, {c, a, b}},  // no forecast last
      {Spalte_Uebungsset, Qt::DescendingOrder, {c, a, b}},
  };
  for (const Sortierfall& f : faelle) {
    // By keyboard: "Sortieren nach" and "Absteigend".
    bildschirm.Sortierspalte()->setCurrentIndex(f.spalte);
    // The screen carries its state from case to case. The second case keeps the column and changes
    // just this box, so either control alone has to sort anew.
    bildschirm.Absteigend()->setChecked(f.reihenfolge == Qt::DescendingOrder);
    EXPECT_EQ(Namen(), f.namen) << Ueberschriften[f.spalte].toStdString() << " " << f.reihenfolge;
  }
}

TEST_F(Klassenbildschirm, KlickAufUeberschriftSortiertUndStelltDieAuswahlEin) {
  QHeaderView* kopf = bildschirm.Tabelle()->horizontalHeader();
  // The middle of the section, away from its edges, where a press would take hold of the handle
  // for the column width. The position is relative to the viewport, which is also the widget
  // clicked.
  const QPoint mitte(kopf->sectionViewportPosition(Spalte_Aufgaben_7) + kopf->sectionSize(Spalte_Aufgaben_7) / 2,
                     kopf->height() / 2);
  QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, mitte);
  EXPECT_EQ(bildschirm.Sortierspalte()->currentText(), QStringLiteral("Aufgaben 7 Tage"));
  // The direction of the first click is left open; the test asks that the second one reverses it.
  // This works because the three values (none, 9 and 100) all differ, so no equal rows could keep
  // their order.
  const QStringList erste = Namen();
  QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, mitte);
  EXPECT_EQ(bildschirm.Absteigend()->isChecked(), kopf->sortIndicatorOrder() == Qt::DescendingOrder);
  QStringList umgekehrt = Namen();
  std::reverse(umgekehrt.begin(), umgekehrt.end());
  EXPECT_EQ(umgekehrt, erste);
}

TEST_F(Klassenbildschirm, ZeileOhneUebungTraegtDasWortUndDieFarbe) {
  // By name the rows are Anna 0, Ben 1 and Cem 2; the row numbers below rely on it.
  bildschirm.Sortierspalte()->setCurrentIndex(Spalte_Schueler);
  const QAbstractItemModel& m = *bildschirm.Ansicht();
  EXPECT_EQ(Spalte(m, Spalte_Zuletzt_Geuebt), (QStringList{"11.12.2024", "20.11.2024 – ohne Übung", "09.12.2024"}));
  const QVariant markiert = m.index(1, Spalte_Schueler).data(Qt::BackgroundRole);
  EXPECT_TRUE(markiert.isValid());
  // No particular colour is asked for, just one that an ordinary row does not have.
  EXPECT_NE(markiert, m.index(0, Spalte_Schueler).data(Qt::BackgroundRole));
  EXPECT_EQ(m.index(1, Spalte_Fertig).data().toString(), QStringLiteral("5 von 10 (50 %)"));
  EXPECT_EQ(m.index(0, Spalte_Fertig).data().toString(), QStringLiteral("312 von 400 (78 %)"));
  EXPECT_EQ(m.index(0, Spalte_Fehlerquote_7).data().toString(), QStringLiteral("33,3 %"));
  // Ben has no tasks in the seven days, so a dash stands here and not 0 %, which would read as a
  // week without mistakes.
  EXPECT_EQ(m.index(1, Spalte_Fehlerquote_7).data().toString(), QStringLiteral("–"));
  EXPECT_EQ(m.index(2, Spalte_Uebungszeit_7).data().toString(), QStringLiteral("00:40:00"));
}

// 399 of 400 is 99.75 % and is shown as 99 %, so 100 % means that nothing is left. With a total of
// 0 there is no share to work out, and the bracket is left out.
TEST(Fertig_Text, ZeigtProzentAbgerundet) {
  EXPECT_EQ(Fertig_Text(399, 400), QStringLiteral("399 von 400 (99 %)"));
  EXPECT_EQ(Fertig_Text(400, 400), QStringLiteral("400 von 400 (100 %)"));
  EXPECT_EQ(Fertig_Text(0, 0), QStringLiteral("0 von 0"));
}

// The filter finds its text anywhere in the name, in upper or lower case. Each case names all rows
// that remain, so one row too many fails as well.
TEST_F(Klassenbildschirm, FilterZeigtNurPassendeNamen) {
  const std::vector<std::pair<QString, QStringList>> faelle = {
      {QStringLiteral("be"), {QStringLiteral("Ben Berg")}},
      {QStringLiteral("ADLER"), {QStringLiteral("Anna Adler")}},
      {QStringLiteral("xyz"), {}},
      {QString(), {QStringLiteral("Anna Adler"), QStringLiteral("Ben Berg"), QStringLiteral("Cem Yilmaz")}},
  };
  for (const auto& [filter, namen] : faelle) {
    // keyClicks adds to the text already there, so the field is emptied first. In the last case
    // nothing is typed, and clearing alone has to bring all rows back.
    bildschirm.Namensfilter()->clear();
    QTest::keyClicks(bildschirm.Namensfilter(), filter);
    EXPECT_EQ(Namen(), namen) << filter.toStdString();
  }
}

TEST_F(Klassenbildschirm, ProblemeNurWennEsWelcheGibt) {
  ASSERT_TRUE(bildschirm.Probleme()->isVisible());
  ASSERT_EQ(bildschirm.Probleme()->topLevelItemCount(), 2);
  EXPECT_EQ(bildschirm.Probleme()->topLevelItem(0)->text(0),
            QStringLiteral("Tagebuch_Dora.Dach_000001_deutsch5_20241210090000.zip"));
  EXPECT_EQ(bildschirm.Probleme()->topLevelItem(0)->text(1), QStringLiteral("kein ZIP-Archiv"));
  // Setting the class again has to hide the list and also empty it, or old entries would come back
  // with the next problem.
  stand.Probleme.clear();
  bildschirm.Stand_Setzen(stand);
  EXPECT_FALSE(bildschirm.Probleme()->isVisible());
  EXPECT_EQ(bildschirm.Probleme()->topLevelItemCount(), 0);
}

TEST_F(Klassenbildschirm, CSVHatDieZeilenInDerGezeigtenReihenfolge) {
  // Index 0 is Cem, as the class is not in name order. The semicolon and the quotes force the
  // export to quote this field and double the quotes.
  stand.Schueler[0].Zeile.Uebungsset = QStringLiteral("Set; \"B\"");
  bildschirm.Stand_Setzen(stand);
  bildschirm.Sortierspalte()->setCurrentIndex(Spalte_Aufgaben_7);
  // With 100 tasks against 9, Cem comes before Anna, unlike in name order, so the export has to
  // follow the table.
  bildschirm.Absteigend()->setChecked(true);
  QTest::keyClicks(bildschirm.Namensfilter(), QStringLiteral("a"));  // Anna and Cem
  const QByteArray csv = Tabelle_Als_CSV(*bildschirm.Ansicht());
  // The file starts with the three bytes of the UTF-8 byte order mark. They are cut off before
  // parsing, or they would stick to the first heading.
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  const auto zeilen = CSV_Lesen(QString::fromUtf8(csv.mid(3)));
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0], Ueberschriften);
  // The upload time is Klassenzeit less one hour, 13:03; 5 wrong of 100 give 5,0 %, and 2400
  // seconds 00:40:00.
  EXPECT_EQ(zeilen[1], (QStringList{"Cem Yilmaz", "Set; \"B\"", "11.12.24 13:03", "09.12.2024", "1", "100", "5,0 %",
                                    "00:40:00", "90 von 100 (90 %)", "15.01.2025"}));
  EXPECT_EQ(zeilen[2][0], QStringLiteral("Anna Adler"));
}

TEST_F(Klassenbildschirm, PDFHatEineSeiteFuerDieKlasseUndJeSchueler) {
  Test_Ordner ordner;
  const QString datei = ordner.pfad(QStringLiteral("bericht.pdf"));
  // An empty text means success; otherwise the text is the reason for the failure.
  ASSERT_EQ(Bericht_Als_PDF(datei, *bildschirm.Ansicht(), stand, Klassenzeit), QString());
  QByteArray pdf = Datei_Lesen(datei);
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  // One page for the class and one for each of the three pupils. After the filter below just Ben
  // is left, and the same file is written over with two pages.
  EXPECT_EQ(PDF_Seiten(pdf), 1 + 3);
  // Only the pupils the table shows.
  QTest::keyClicks(bildschirm.Namensfilter(), QStringLiteral("Berg"));
  ASSERT_EQ(Bericht_Als_PDF(datei, *bildschirm.Ansicht(), stand, Klassenzeit), QString());
  EXPECT_EQ(PDF_Seiten(Datei_Lesen(datei)), 1 + 1);
  // A folder that does not exist: the reason, no file.
  EXPECT_NE(
      Bericht_Als_PDF(ordner.pfad(QStringLiteral("fehlt/bericht.pdf")), *bildschirm.Ansicht(), stand, Klassenzeit),
      QString());
}

// The window with a reader that hands out the example class once the test lets it.
class Klassenfenster_Test : public ::testing::Test {
protected:
  // The clock is set because the reader checks the time it is given against Klassenzeit. The
  // folder has to exist, as the window refuses a missing one before it reads.
  Klassenfenster_Test() {
    p.uhr.setzen(Klassenzeit);
    QDir().mkpath(ordner.pfad(QStringLiteral("klasse")));
  }
  // Returns the reader for the window. It waits for freigabe while Starten has already returned,
  // so it does not run in the thread of the window, whose event loop would stand still. After
  // set_value each later reading passes without waiting.
  Klassenleser Leser() {
    return [this](const QString& gelesen_aus, const QDateTime& jetzt) {
      freigabe.wait();
      // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function with a
      // result does not allow.
      EXPECT_EQ(jetzt, Klassenzeit);
      Klassenstand k = Beispielklasse();
      // Becomes the third problem, at index 2, and so shows in the window which folder was read.
      k.Probleme.push_back({gelesen_aus, QStringLiteral("gelesen")});
      return k;
    };
  }
  void Gelesen_Abwarten(Klassenfenster& f) {
    // The spy is made after Starten, even when the reader may already be done. It misses nothing
    // as long as no events are processed between the two, since the result reaches the window
    // through the event loop.
    QSignalSpy gelesen(&f, &Klassenfenster::gelesen);
    ASSERT_TRUE(gelesen.wait(10000));
  }
  // The order of the members matters: the settings file lies in ordner, and freigabe is taken from
  // freigeben, so each has to come after the one it uses.
  Test_Plattform p;
  Test_Ordner ordner;
  QSettings einstellungen{ordner.pfad(QStringLiteral("einstellungen.ini")), QSettings::IniFormat};
  Test_Passwortspeicher passwoerter;
  std::promise<void> freigeben;
  std::shared_future<void> freigabe = freigeben.get_future().share();
};

TEST_F(Klassenfenster_Test, ReturnOeffnetDieSchuelerseiteEscapeFuehrtZurueck) {
  // Released before the window exists, so the reading runs through without a stop.
  freigeben.set_value();
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  f.resize(1280, 720);
  f.show();
  // The focus checks below need a window that is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Starten({ordner.pfad(QStringLiteral("klasse"))});
  Gelesen_Abwarten(f);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Zendrabel Klassenübersicht"));
  QTableView* tabelle = f.Klasse()->Tabelle();
  ASSERT_EQ(QApplication::focusWidget(), tabelle);
  // The table starts on row 0, Anna by name; two steps down lead to row 2, Cem.
  QTest::keyClick(tabelle, Qt::Key_Down);
  QTest::keyClick(tabelle, Qt::Key_Down);
  QTest::keyClick(tabelle, Qt::Key_Return);
  Schueler_Bildschirm* seite = f.Schuelerseite();
  ASSERT_NE(seite, nullptr);
  ASSERT_TRUE(seite->isVisible());
  EXPECT_EQ(seite->findChild<QLabel*>(QStringLiteral("Schuelername"))->text(),
            QStringLiteral("Cem Yilmaz – englisch6"));
  ASSERT_EQ(seite->Tage()->topLevelItemCount(), 1);
  EXPECT_EQ(seite->Tage()->topLevelItem(0)->text(0), QStringLiteral("09.12.2024"));
  ASSERT_EQ(seite->Laeufe()->topLevelItemCount(), 1);
  EXPECT_EQ(seite->Laeufe()->topLevelItem(0)->text(1), QStringLiteral("Blatt 1 von Cem"));
  EXPECT_NE(seite->findChild<QWidget*>(QStringLiteral("Kastenverlauf")), nullptr);
  // Sent to the widget that has the focus on the page, as a real key press would be. Pending
  // events are worked off before the test looks whether the page is gone.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  Ereignisse_Abarbeiten();
  EXPECT_EQ(f.Schuelerseite(), nullptr);
  EXPECT_TRUE(tabelle->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), tabelle);
  // The way back keeps the place: the table has the focus again and still stands on Cem.
  EXPECT_EQ(tabelle->currentIndex().row(), 2);
}

TEST_F(Klassenfenster_Test, DoppelklickOeffnetTageUndLaeufe) {
  freigeben.set_value();
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  f.resize(1280, 720);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Starten({ordner.pfad(QStringLiteral("klasse"))});
  Gelesen_Abwarten(f);
  QTableView* tabelle = f.Klasse()->Tabelle();
  // Row 0 is Anna by name. visualRect gives viewport coordinates, so the clicks go to the viewport
  // and not to the table itself.
  const QRect anna = tabelle->visualRect(tabelle->model()->index(0, Spalte_Schueler));
  // A real double click: a click, then the second press that makes it one.
  QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, anna.center());
  QTest::mouseDClick(tabelle->viewport(), Qt::LeftButton, {}, anna.center());
  Schueler_Bildschirm* seite = f.Schuelerseite();
  ASSERT_NE(seite, nullptr);
  ASSERT_EQ(seite->Tage()->topLevelItemCount(), 2);
  // The newest day first, its runs beside it; another day shows its own.
  EXPECT_EQ(seite->Laeufe()->topLevelItem(0)->text(4), QStringLiteral("5"));
  // Item 1 is 10 December with 4 tasks. The list of runs has to be replaced and not added to,
  // hence the count of 1 after it.
  seite->Tage()->setCurrentItem(seite->Tage()->topLevelItem(1));
  ASSERT_EQ(seite->Laeufe()->topLevelItemCount(), 1);
  EXPECT_EQ(seite->Laeufe()->topLevelItem(0)->text(4), QStringLiteral("4"));
  seite->Zurueck_Knopf()->click();
  Ereignisse_Abarbeiten();
  EXPECT_EQ(f.Schuelerseite(), nullptr);
}

TEST_F(Klassenfenster_Test, OhneAngabeFragtNachDemOrdnerUndMerktIhnSich) {
  freigeben.set_value();
  const QString klasse = ordner.pfad(QStringLiteral("klasse"));
  {
    // The block destroys the first window before the second is built, so the second can know the
    // folder just from the shared settings.
    Klassenfenster f(Leser(), einstellungen, passwoerter);
    // The answer has to be queued before Starten, which opens the dialog itself when it gets no
    // folder.
    p.dialoge.antworte_text(klasse);
    f.Starten({});
    Gelesen_Abwarten(f);
    const auto dialoge = p.dialoge.entnehmen();
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_EQ(dialoge[0].art, Dialogart::Ordnerwahl);
    EXPECT_EQ(dialoge[0].titel, QStringLiteral("Ordner mit Tagebüchern öffnen"));
    EXPECT_EQ(f.Klasse()->Probleme()->topLevelItem(2)->text(0), klasse);
  }
  // The next start opens the last source without asking.
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  f.Starten({});
  Gelesen_Abwarten(f);
  EXPECT_EQ(f.Klasse()->Probleme()->topLevelItem(2)->text(0), klasse);
}

TEST_F(Klassenfenster_Test, AbgebrochenOderFehlenderOrdnerLiestNichts) {
  freigeben.set_value();
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  // An answer without a value stands for a cancelled dialog.
  p.dialoge.antworte_text(std::nullopt);
  f.Starten({});
  EXPECT_FALSE(f.Liest());
  f.Starten({ordner.pfad(QStringLiteral("fehlt"))});
  EXPECT_FALSE(f.Liest());
  const auto dialoge = p.dialoge.entnehmen();
  // The cancelled choice and the error for the missing folder: cancelling brings no message of its
  // own.
  ASSERT_EQ(dialoge.size(), 2u);
  EXPECT_EQ(dialoge[1].art, Dialogart::Fehler);
  EXPECT_EQ(dialoge[1].text,
            QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(ordner.pfad(QStringLiteral("fehlt"))));
  // Without a reading there is nothing to export.
  f.findChild<QAction*>(QStringLiteral("Aktion_CSV"))->trigger();
  EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("Aktion_CSV"))->isEnabled());
}

// While the class is read the window waits, and an action triggered anyway
// (as an accessibility client can) does nothing.
TEST_F(Klassenfenster_Test, WaehrendDesLesensRuhenDieAktionen) {
  // The promise is still open, so the reading cannot end before set_value below, and the checks in
  // between do not depend on timing.
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  f.Starten({ordner.pfad(QStringLiteral("klasse"))});
  ASSERT_TRUE(f.Liest());
  EXPECT_EQ(f.cursor().shape(), Qt::BusyCursor);
  auto* oeffnen = f.findChild<QAction*>(QStringLiteral("Aktion_Ordner_Oeffnen"));
  // This local hides the member freigabe in this test; the reading is released through freigeben.
  auto* freigabe = f.findChild<QAction*>(QStringLiteral("Aktion_Freigabe_Oeffnen"));
  EXPECT_FALSE(oeffnen->isEnabled());
  EXPECT_FALSE(freigabe->isEnabled());
  oeffnen->trigger();
  freigabe->trigger();
  // Calls the reading of a share directly, past the menu, and has to be ignored just the same.
  f.Freigabe_Lesen({QUrl(QStringLiteral("https://schule.example/freigabe/7b/")), QStringLiteral("lehrer")});
  f.findChild<QAction*>(QStringLiteral("Aktion_PDF"))->trigger();
  // None of the four attempts opened a dialog. This has to be read before the release, while the
  // window is still busy.
  EXPECT_TRUE(p.dialoge.entnehmen().empty());
  freigeben.set_value();
  Gelesen_Abwarten(f);
  EXPECT_FALSE(f.Liest());
  EXPECT_NE(f.cursor().shape(), Qt::BusyCursor);
  EXPECT_TRUE(oeffnen->isEnabled());
}

// Both sources side by side in "Quelle", each with a letter of its own.
TEST_F(Klassenfenster_Test, QuelleHatOrdnerUndFreigabe) {
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  QStringList texte, buchstaben;
  // No reading is started in this test, so the promise can stay open.
  for (QAction* a : f.findChild<QMenu*>(QStringLiteral("Menue_Quelle"))->actions()) {
    if (a->isSeparator()) continue;
    texte << a->text();
    // Takes the character after the first "&", in lower case: "&Freigabe (WebDAV) öffnen…" gives
    // "f". If two entries shared a letter, the set would be smaller than the list.
    buchstaben << a->text().section(QLatin1Char('&'), 1).left(1).toLower();
  }
  EXPECT_EQ(texte, QStringList({"&Ordner öffnen…", "&Freigabe (WebDAV) öffnen…", "&Beenden"}));
  EXPECT_EQ(QSet<QString>(buchstaben.begin(), buchstaben.end()).size(), buchstaben.size())
      << buchstaben.join(u' ').toStdString();
  EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("Aktion_Freigabe_Oeffnen"))->isEnabled());
}

// What cannot be a share is refused before anything is asked of the keyring
// or the network, and nothing is remembered.
TEST_F(Klassenfenster_Test, FreigabeWirdNurMitHttpsUndBenutzerGeoeffnet) {
  // The space in the path is meant: such an address has to be accepted as it is typed.
  const QString adresse = QStringLiteral("https://schule.example/freigabe/Klasse 7b");
  const QString kein_https = QStringLiteral(
      "Die Adresse beginnt mit http://: Benutzername und App-Passwort gingen so unverschlüsselt durchs Netz. Eine "
      "Freigabe wird nur über https:// geöffnet.");
  const QString keine_adresse = QStringLiteral(
      "Das ist keine Adresse einer Freigabe. Sie beginnt mit https://, zum Beispiel "
      "https://schule.example/freigabe/Klasse 7b/.");
  // One run through the dialogs. In adresse and benutzer no value means cancelled, while an empty
  // or blank text means confirmed without an entry; the first ends silently, the second with a
  // message.
  struct Fall {
    const char* name;
    std::optional<QString> adresse;
    std::optional<QString> benutzer;  // asked only after a usable address
    QString meldung;                  // empty: none
  };
  const QString ohne_benutzer = QStringLiteral("Ohne Benutzernamen kann die Freigabe nicht geöffnet werden.");
  const QString ohne_netz = QStringLiteral("Ohne Netzzugang kann keine Freigabe geöffnet werden.");
  // clang-format off
  const Fall faelle[] = {
      {"Http",                QStringLiteral("http://schule.example/freigabe/7b"), std::nullopt,            kein_https},
      {"HttpGross",           QStringLiteral("HTTP://schule.example/freigabe/7b"), std::nullopt,            kein_https},
      {"OhneSchema",          QStringLiteral("schule.example/freigabe"),           std::nullopt,            keine_adresse},
      {"Ftp",                 QStringLiteral("ftp://schule.example/freigabe"),     std::nullopt,            keine_adresse},
      {"OhneRechner",         QStringLiteral("https:///freigabe"),                 std::nullopt,            keine_adresse},
      {"Leer",                QString(),                                           std::nullopt,            keine_adresse},
      {"AdresseAbgebrochen",  std::nullopt,                                        std::nullopt,            QString()},
      {"BenutzerAbgebrochen", adresse,                                             std::nullopt,            QString()},
      {"OhneBenutzer",        adresse,                                             QStringLiteral("  "),     ohne_benutzer},
      {"OhneNetz",            adresse,                                             QStringLiteral("lehrer"), ohne_netz},
  };
  // clang-format on
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Just the usable address leads to the question for the user. The second answer is queued in
    // that case alone, or it would be left over and answer the next case's first dialog.
    const bool nach_benutzer = fall.adresse == adresse;
    p.dialoge.antworte_text(fall.adresse);
    if (nach_benutzer) p.dialoge.antworte_text(fall.benutzer);
    f.findChild<QAction*>(QStringLiteral("Aktion_Freigabe_Oeffnen"))->trigger();
    EXPECT_FALSE(f.Liest());
    const auto dialoge = p.dialoge.entnehmen();
    // The address, the user if asked, and a message if there is one: "Http" gives 1 + 0 + 1 = 2,
    // "BenutzerAbgebrochen" 1 + 1 + 0 = 2 and "OhneBenutzer" 1 + 1 + 1 = 3.
    ASSERT_EQ(dialoge.size(), 1u + nach_benutzer + !fall.meldung.isEmpty());
    EXPECT_EQ(dialoge[0].text, QStringLiteral("Adresse des Ordners auf der Freigabe:"));
    if (!fall.meldung.isEmpty()) {
      EXPECT_EQ(dialoge.back(),
                (Dialogeintrag{Dialogart::Fehler, QStringLiteral("Freigabe (WebDAV) öffnen"), fall.meldung}));
    }
  }
  // Checked once after all cases, as neither the keyring nor the settings are reset in between.
  EXPECT_EQ(passwoerter.aufrufe, 0);
  EXPECT_EQ(einstellungen.allKeys(), QStringList());
}

TEST_F(Klassenfenster_Test, CSVExportSchreibtDieGewaehlteDatei) {
  freigeben.set_value();
  Klassenfenster f(Leser(), einstellungen, passwoerter);
  f.Starten({ordner.pfad(QStringLiteral("klasse"))});
  Gelesen_Abwarten(f);
  const QString datei = ordner.pfad(QStringLiteral("export.csv"));
  p.dialoge.antworte_text(datei);
  f.findChild<QAction*>(QStringLiteral("Aktion_CSV"))->trigger();
  const auto dialoge = p.dialoge.entnehmen();
  ASSERT_EQ(dialoge.size(), 1u);
  EXPECT_EQ(dialoge[0].art, Dialogart::Speicherdateiwahl);
  // The date in the suggested name comes from the test clock. The answer is another name, so the
  // file read below shows that the choice counts and not the suggestion.
  EXPECT_TRUE(dialoge[0].text.endsWith(QStringLiteral("/Klassenuebersicht_2024-12-11.csv")))
      << dialoge[0].text.toStdString();
  const auto zeilen = CSV_Lesen(QString::fromUtf8(Datei_Lesen(datei).mid(3)));
  // The headings and three pupils, in name order as the table shows them at the start.
  ASSERT_EQ(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[1][0], QStringLiteral("Anna Adler"));
  // A file that cannot be written is said so.
  p.dialoge.antworte_text(ordner.pfad(QStringLiteral("fehlt/export.csv")));
  f.findChild<QAction*>(QStringLiteral("Aktion_CSV"))->trigger();
  const auto fehler = p.dialoge.entnehmen();
  // The file dialog comes first, then the error.
  ASSERT_EQ(fehler.size(), 2u);
  EXPECT_EQ(fehler[1].art, Dialogart::Fehler);
}

}  // namespace

namespace {

// A class read without its runs: the page reads the pupil's archive again,
// and one that has gone meanwhile is said so instead of a page without runs.
TEST(Klassenfenster_Nachlesen, FehlendesArchivWirdGemeldet) {
  Test_Plattform p;
  Test_Ordner ordner;
  QSettings einstellungen(ordner.pfad(QStringLiteral("einstellungen.ini")), QSettings::IniFormat);
  Test_Passwortspeicher passwoerter;
  // This reader returns at once and needs no release. It empties the runs and points Pfad at files
  // that were never created, so opening a page has to read an archive that is not there.
  Klassenfenster f(
      [&ordner](const QString&, const QDateTime&) {
        Klassenstand k = Beispielklasse();
        for (Schuelerstand& s : k.Schueler) {
          s.Tagebuch.Laeufe.clear();
          s.Pfad = ordner.pfad(s.Tagebuch.Archiv.Datei);
        }
        return k;
      },
      einstellungen, passwoerter);
  // Made before Starten, so the signal cannot be missed.
  QSignalSpy gelesen(&f, &Klassenfenster::gelesen);
  f.Starten({ordner.pfad()});
  ASSERT_TRUE(gelesen.wait(10000));
  // The index counts in the order of the class and not of the table: 0 is Cem, though Anna is on
  // top by name. The message below names him.
  f.Schueler_Zeigen(0);
  EXPECT_TRUE(f.Liest());
  // Reading the archive again runs in the background, so the test polls until the window is idle
  // before it looks at the page and the dialogs.
  QTRY_VERIFY_WITH_TIMEOUT(!f.Liest(), 10000);
  EXPECT_EQ(f.Schuelerseite(), nullptr);
  const auto dialoge = p.dialoge.entnehmen();
  ASSERT_EQ(dialoge.size(), 1u);
  EXPECT_EQ(dialoge[0].art, Dialogart::Fehler);
  // Just the beginning is compared; the reason follows it.
  EXPECT_TRUE(dialoge[0].text.startsWith(QStringLiteral("Das Tagebuch von Cem Yilmaz konnte nicht gelesen werden: ")))
      << dialoge[0].text.toStdString();
}

}  // namespace
