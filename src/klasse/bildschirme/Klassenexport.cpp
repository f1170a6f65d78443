/*
 * Writes the class table as CSV text and as a PDF report. Both read headings and cells through the
 * model they are given, so its sort order and filter decide what comes out. For the PDF, Bericht
 * holds the painter and a vertical position that its drawing methods move down the page; it never
 * breaks a page by itself, so Bericht_Als_PDF calls Neue_Seite where one is due. The file is
 * written through QSaveFile and takes its place only on commit.
 */
#include "klasse/bildschirme/Klassenexport.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <vector>

#include "diary/bildschirme/Diagrammmodul.h"
#include "klasse/bildschirme/Klassentabelle.h"
#include "klasse/bildschirme/Schueler_Bildschirm.h"

namespace {

// For example a;b "c" becomes "a;b ""c""", while a text without separator, quote or line break
// stays as it is.
QString CSV_Feld(const QString& text) {
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString feld = text;
  // Doubling comes before the enclosing quotes are added, otherwise those would be doubled too.
  feld.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + feld + QLatin1Char('"');
}

QString CSV_Zeile(const QStringList& felder) {
  QStringList zeile;
  for (const QString& f : felder) zeile << CSV_Feld(f);
  return zeile.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

// Coordinates in pixels of 1/96 inch: A4 landscape is about 1123 x 794.
constexpr int Aufloesung = 96;
// The page layout is set up without margins, so this is the whole margin: on A4 landscape about
// 1123 - 80 = 1043 wide, and down to 794 - 40 = 754.
constexpr int Rand = 40;

// The headings decide the number of columns. markiert and rechts may be shorter than the rows or
// columns; what has no entry counts as false.
struct Tabellenform {
  QStringList ueberschriften;
  std::vector<QStringList> zeilen;
  std::vector<bool> markiert;  // a light mark behind the row
  std::vector<bool> rechts;    // right-aligned columns
};

// Drawing starts at y_ and leaves y_ below what was drawn. The painter is opened on the writer in
// the constructor and ends with this object, so the writer has to outlive it.
class Bericht {
public:
  Bericht(QPdfWriter& schreiber) : schreiber_(schreiber), maler_(&schreiber) {
    text_ = QFont(QStringLiteral("DejaVu Sans"), 8);
    kopf_ = text_;
    kopf_.setBold(true);
    titel_ = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
  }
  bool Offen() const { return maler_.isActive(); }
  int Breite() const { return maler_.viewport().width() - 2 * Rand; }
  int Unten() const { return maler_.viewport().height() - Rand; }

  void Neue_Seite() {
    schreiber_.newPage();
    y_ = Rand;
  }

  void Titel(const QString& text) {
    maler_.setFont(titel_);
    // Measured for the writer, not the screen: a point size becomes pixels at the writer's
    // resolution, 14 pt at 96 per inch being about 19.
    const int hoehe = QFontMetrics(titel_, &schreiber_).height();
    maler_.drawText(QRect(Rand, y_, Breite(), hoehe), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += hoehe + 8;
  }

  // Does not look at the bottom of the page; the caller has to leave room.
  void Zeilen(const QStringList& zeilen) {
    maler_.setFont(text_);
    const int hoehe = QFontMetrics(text_, &schreiber_).height() + 2;
    for (const QString& z : zeilen) {
      maler_.drawText(QRect(Rand, y_, Breite(), hoehe), Qt::AlignLeft | Qt::AlignVCenter, z);
      y_ += hoehe;
    }
    y_ += 8;
  }

  // Draws rows from the first one on while they fit on the page and
  // returns how many it drew; the heading comes on every page.
  std::size_t Tabelle(const Tabellenform& form, std::size_t ab, int bis_y) {
    // Measured in bold, the font of the headings, and used for the other rows as well.
    const QFontMetrics masse(kopf_, &schreiber_);
    const int zeilenhoehe = masse.height() + 6;
    std::vector<int> breiten;
    for (int s = 0; s < form.ueberschriften.size(); ++s) {
      int b = masse.horizontalAdvance(form.ueberschriften[s]);
      // Takes in the rows before ab too, so the columns keep their widths from one page to the
      // next.
      for (const QStringList& z : form.zeilen) b = std::max(b, masse.horizontalAdvance(z.value(s)));
      // 6 pixels of space on either side, taken off again where the cell is drawn.
      breiten.push_back(b + 12);
    }
    int summe = 0;
    for (int b : breiten) summe += b;
    // Wider than the page: every column gives way in proportion.
    if (summe > Breite())
      for (int& b : breiten) b = b * Breite() / summe;
    const auto Zeile_Zeichnen = [&](const QStringList& felder, bool fett, bool markiert) {
      maler_.setFont(fett ? kopf_ : text_);
      int x = Rand;
      // Filled before the text is drawn, or it would cover it.
      if (markiert) maler_.fillRect(QRect(Rand, y_, std::min(summe, Breite()), zeilenhoehe), QColor(255, 224, 178));
      for (std::size_t s = 0; s < breiten.size(); ++s) {
        const bool rechts = s < form.rechts.size() && form.rechts[s];
        maler_.drawText(QRect(x + 6, y_, breiten[s] - 12, zeilenhoehe),
                        Qt::AlignVCenter | (rechts ? Qt::AlignRight : Qt::AlignLeft),
                        felder.value(static_cast<int>(s)));
        x += breiten[s];
      }
      y_ += zeilenhoehe;
      maler_.setPen(QColor(180, 180, 180));
      maler_.drawLine(Rand, y_, Rand + std::min(summe, Breite()), y_);
      // The pen stays in the painter and also colours text, so the grey must not outlast the line.
      maler_.setPen(Qt::black);
    };
    Zeile_Zeichnen(form.ueberschriften, true, false);
    std::size_t i = ab;
    // With y_ at 700, rows of 20 and bis_y 754, two rows are drawn, ending at 720 and 740; a third
    // would end at 760.
    for (; i < form.zeilen.size() && y_ + zeilenhoehe <= bis_y; ++i)
      Zeile_Zeichnen(form.zeilen[i], false, i < form.markiert.size() && form.markiert[i]);
    y_ += 8;
    return i - ab;
  }

  // Dereferences s.Vorhersage, so the caller checks it first. The chart has no parent and is freed
  // here; without a chart y_ stays and the next part moves up.
  void Diagramm(const Schuelerstand& s, const QDateTime& jetzt, int hoehe) {
    const std::unique_ptr<QWidget> diagramm(Kastenverlauf_Diagramm_Erzeugen(
        Kastenverlauf_Berechnen(s.Zahlen, *s.Vorhersage, jetzt), s.Zahlen.Aufgaben, nullptr));
    if (!diagramm) return;  // the log says why the chart module is missing
    diagramm->resize(Breite(), hoehe);
    // DrawChildren alone leaves out the widget's window background.
    diagramm->render(&maler_, QPoint(Rand, y_), QRegion(), QWidget::DrawChildren);
    y_ += hoehe + 8;
  }

  int y() const { return y_; }
  int Zeilenhoehe() const { return QFontMetrics(kopf_, &schreiber_).height() + 6; }

private:
  QPdfWriter& schreiber_;
  QPainter maler_;
  QFont text_, kopf_, titel_;
  int y_ = Rand;
};

}  // namespace

// A table without rows still gives the byte order mark and the line of headings.
QByteArray Tabelle_Als_CSV(const QAbstractItemModel& tabelle) {
  QString text;
  QStringList kopf;
  for (int s = 0; s < tabelle.columnCount(); ++s) kopf << tabelle.headerData(s, Qt::Horizontal).toString();
  text += CSV_Zeile(kopf);
  for (int z = 0; z < tabelle.rowCount(); ++z) {
    QStringList felder;
    for (int s = 0; s < tabelle.columnCount(); ++s) felder << tabelle.index(z, s).data().toString();
    text += CSV_Zeile(felder);
  }
  return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString Bericht_Als_PDF(const QString& datei, const QAbstractItemModel& tabelle, const Klassenstand& stand,
                        const QDateTime& jetzt) {
  QSaveFile ziel(datei);
  if (!ziel.open(QIODevice::WriteOnly)) return ziel.errorString();
  {
    // The inner block ends the painter first and the writer next, before commit: the end of the
    // PDF is written only then.
    QPdfWriter schreiber(&ziel);
    schreiber.setTitle(QStringLiteral("Zendrabel Klassenübersicht"));
    schreiber.setCreator(QStringLiteral("Zendrabel Klassenübersicht"));
    schreiber.setResolution(Aufloesung);
    // Resolution and layout have to be set before Bericht opens its painter, as they shape the
    // first page.
    schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    Bericht bericht(schreiber);
    // Leaving without commit discards what was written; an existing file of that name stays.
    if (!bericht.Offen()) return QStringLiteral("Der Bericht konnte nicht angelegt werden.");

    Tabellenform klasse;
    for (int s = 0; s < tabelle.columnCount(); ++s) {
      klasse.ueberschriften << tabelle.headerData(s, Qt::Horizontal).toString();
      klasse.rechts.push_back(tabelle.headerData(s, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    }
    std::vector<const Schuelerstand*> schueler;
    for (int z = 0; z < tabelle.rowCount(); ++z) {
      QStringList felder;
      for (int s = 0; s < tabelle.columnCount(); ++s) felder << tabelle.index(z, s).data().toString();
      klasse.zeilen.push_back(felder);
      const int nummer = tabelle.index(z, 0).data(Schuelerrolle).toInt();
      // A row whose number lies outside the reading is still printed in the table, but unmarked
      // and without a page of its own.
      const Schuelerstand* s = nummer >= 0 && nummer < static_cast<int>(stand.Schueler.size())
                                   ? &stand.Schueler[static_cast<std::size_t>(nummer)]
                                   : nullptr;
      klasse.markiert.push_back(s && s->Zeile.Ohne_Uebung_7);
      if (s) schueler.push_back(s);
    }
    const QString ueberschrift =
        QStringLiteral("Klassenübersicht – Stand ") + jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    bericht.Titel(ueberschrift);
    std::size_t gezeichnet = 0;
    // Runs at least once, so an empty table still shows its headings. Tabelle returns a count, not
    // an index: 70 rows at 30 per page go 0, 30, 60, 70. It relies on at least one row fitting
    // below the title.
    do {
      if (gezeichnet > 0) {
        bericht.Neue_Seite();
        bericht.Titel(ueberschrift + QStringLiteral(" (Fortsetzung)"));
      }
      gezeichnet += bericht.Tabelle(klasse, gezeichnet, bericht.Unten());
    } while (gezeichnet < klasse.zeilen.size());

    for (const Schuelerstand* s : schueler) {
      bericht.Neue_Seite();
      const Klassenzeile& z = s->Zeile;
      bericht.Titel(z.Schueler + QStringLiteral(" – ") + z.Uebungsset);
      QStringList angaben;
      // Pupil and set are already in the title, so the list starts at the column after which the
      // figures follow.
      for (int sp = Spalte_Letzter_Upload; sp < Klassenspaltenzahl; ++sp)
        angaben << Klassenspalte_Ueberschrift(sp) + QStringLiteral(": ") + Klassenzelle_Text(z, sp);
      bericht.Zeilen(angaben);
      if (s->Vorhersage) bericht.Diagramm(*s, jetzt, 260);
      Tabellenform tage;
      tage.ueberschriften = {QStringLiteral("Datum"),  QStringLiteral("Aufgaben"),        QStringLiteral("Richtig"),
                             QStringLiteral("Falsch"), QStringLiteral("Dauer (min:sec)"), QStringLiteral("Fertig")};
      tage.rechts = {false, true, true, true, true, true};
      for (const Tageszeile& t : s->Tagebuch.Tage) {
        QStringList felder = t.Felder();
        felder[0] = Tag_Anzeigen(felder[0]);
        tage.zeilen.push_back(felder);
      }
      // One page per pupil: the newest days that fit, and how many are left out.
      const int platz = bericht.Unten() - bericht.Zeilenhoehe();
      const std::size_t gezeigt = bericht.Tabelle(tage, 0, platz);
      if (gezeigt < tage.zeilen.size())
        bericht.Zeilen({QStringLiteral("… und %1 ältere Tage").arg(tage.zeilen.size() - gezeigt)});
    }
  }
  // Failures while writing surface here, since the drawing calls report none.
  if (!ziel.commit()) return ziel.errorString();
  return {};
}
