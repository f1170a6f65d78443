/*
 * Answers a Qt view's questions about the class: cell text, sort key, pupil index, alignment and
 * the mark for missing practice. Setzen copies each pupil's row inside a model reset, and data()
 * reads that copy, so a changed Klassenstand shows only after another Setzen. The shown texts do
 * not sort by value ("dd.MM.yyyy" would go by day first), so Sortierrolle hands out separate keys.
 * The heading and cell text functions also serve the pupil's page, where a changed wording appears
 * as well.
 */
#include "klasse/bildschirme/Klassentabelle.h"

#include <QColor>
#include <QLocale>
#include <limits>

#include "diary/kern/Tagebuch.h"

namespace {

// Indexed by Klassenspalte: a column moved in the enum must move here too. An entry missing at the
// end still compiles and leaves a null pointer, which shows as an empty heading.
const char* const Ueberschriften[Klassenspaltenzahl] = {
    "Schüler",         "Übungsset",          "Letzter Upload",    "Zuletzt geübt", "Tage 7 Tage",
    "Aufgaben 7 Tage", "Fehlerquote 7 Tage", "Übungszeit 7 Tage", "Fertig",        "Prognose"};

QString Datum_Text(const QDate& tag) { return tag.toString(QStringLiteral("dd.MM.yyyy")); }

// Shared by data() and headerData(), so that a heading is aligned like its cells. Dates count as
// text here and stay left.
bool Zahlenspalte(int spalte) {
  return spalte == Spalte_Tage_7 || spalte == Spalte_Aufgaben_7 || spalte == Spalte_Fehlerquote_7 ||
         spalte == Spalte_Uebungszeit_7 || spalte == Spalte_Fertig;
}

QVariant Sortierwert(const Klassenzeile& z, int spalte) {
  switch (spalte) {
    case Spalte_Schueler:
      return z.Schueler;
    case Spalte_Uebungsset:
      return z.Uebungsset;
    case Spalte_Letzter_Upload:
      return z.Letzter_Upload.toMSecsSinceEpoch();
    // Never practised sorts before every day.
    case Spalte_Zuletzt_Geuebt:
      // Julian day numbers of present dates are large (1 January 2000 is 2451545), so -1 lies
      // below them.
      return z.Zuletzt_Geuebt ? z.Zuletzt_Geuebt->toJulianDay() : qint64(-1);
    case Spalte_Tage_7:
      return z.Tage_7;
    case Spalte_Aufgaben_7:
      return z.Aufgaben_7;
    case Spalte_Fehlerquote_7:
      // A missing rate sorts below a real 0.0, which keeps it apart from a week without mistakes.
      return z.Fehlerquote_7.value_or(-1.0);
    case Spalte_Uebungszeit_7:
      return z.Uebungszeit_7_Sekunden;
    case Spalte_Fertig:
      // By the share done, as the percent shows it.
      return z.Gesamt > 0 ? static_cast<double>(z.Fertig) / z.Gesamt : -1.0;
    // No finish date yet sorts after every date.
    case Spalte_Prognose:
      return z.Prognose ? z.Prognose->toJulianDay() : std::numeric_limits<qint64>::max();
    default:
      return {};
  }
}

}  // namespace

QString Klassenspalte_Ueberschrift(int spalte) {
  if (spalte < 0 || spalte >= Klassenspaltenzahl) return {};
  return QString::fromUtf8(Ueberschriften[spalte]);
}

QString Fertig_Text(int fertig, int gesamt) {
  if (gesamt <= 0) return QStringLiteral("%1 von %2").arg(fertig).arg(gesamt);
  // Widened before the multiplication, since an int would overflow from 21474837 finished tasks
  // on. 399 of 400 gives 39900 / 400 = 99; a total of 0 has already returned without a percent.
  const qint64 prozent = static_cast<qint64>(fertig) * 100 / gesamt;
  return QStringLiteral("%1 von %2 (%3 %)").arg(fertig).arg(gesamt).arg(prozent);
}

QString Klassenzelle_Text(const Klassenzeile& z, int spalte) {
  switch (spalte) {
    case Spalte_Schueler:
      return z.Schueler;
    case Spalte_Uebungsset:
      return z.Uebungsset;
    case Spalte_Letzter_Upload:
      return z.Letzter_Upload.toString(QStringLiteral("dd.MM.yy hh:mm"));
    case Spalte_Zuletzt_Geuebt: {
      const QString tag = z.Zuletzt_Geuebt ? Datum_Text(*z.Zuletzt_Geuebt) : QStringLiteral("nie");
      return z.Ohne_Uebung_7 ? tag + QStringLiteral(" – ohne Übung") : tag;
    }
    case Spalte_Tage_7:
      return QString::number(z.Tage_7);
    case Spalte_Aufgaben_7:
      return QString::number(z.Aufgaben_7);
    case Spalte_Fehlerquote_7:
      if (!z.Fehlerquote_7) return QStringLiteral("–");
      // The rate is stored as a fraction: 0.125 becomes "12,5 %", with the German comma whatever
      // the system's locale.
      return QLocale(QLocale::German).toString(*z.Fehlerquote_7 * 100, 'f', 1) + QStringLiteral(" %");
    case Spalte_Uebungszeit_7:
      return Gesamtzeit_Text(z.Uebungszeit_7_Sekunden);
    case Spalte_Fertig:
      return Fertig_Text(z.Fertig, z.Gesamt);
    case Spalte_Prognose:
      return z.Prognose ? Datum_Text(*z.Prognose) : QStringLiteral("–");
    default:
      return {};
  }
}

Klassentabelle::Klassentabelle(QObject* eltern) : QAbstractTableModel(eltern) {}

void Klassentabelle::Setzen(const Klassenstand& stand) {
  beginResetModel();
  zeilen_.clear();
  for (const Schuelerstand& s : stand.Schueler) zeilen_.push_back(s.Zeile);
  endResetModel();
}

int Klassentabelle::rowCount(const QModelIndex& eltern) const {
  // A flat table: a valid parent is a cell, and cells have no children.
  return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int Klassentabelle::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : Klassenspaltenzahl; }

QVariant Klassentabelle::data(const QModelIndex& index, int rolle) const {
  // The column is not checked here; an unknown one falls to the default branches and gives an
  // empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Klassenzeile& z = zeilen_[static_cast<std::size_t>(index.row())];
  switch (rolle) {
    case Qt::DisplayRole:
      return Klassenzelle_Text(z, index.column());
    case Sortierrolle:
      return Sortierwert(z, index.column());
    case Schuelerrolle:
      // Holds because Setzen keeps the order of Klassenstand::Schueler; sorting or filtering in
      // Setzen would lead to the wrong pupil.
      return index.row();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter | (Zahlenspalte(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
      if (z.Ohne_Uebung_7) return QColor(255, 224, 178);
      return {};
    case Qt::ForegroundRole:
      // Dark text on the light mark, whatever the desktop's colours.
      if (z.Ohne_Uebung_7) return QColor(Qt::black);
      return {};
    case Qt::ToolTipRole:
      // These two columns repeat their own text, which helps when a narrow column cuts it off; the
      // hint about missing practice appears over the others.
      if (index.column() == Spalte_Schueler || index.column() == Spalte_Uebungsset)
        return Klassenzelle_Text(z, index.column());
      if (z.Ohne_Uebung_7) return QStringLiteral("In den letzten 7 Tagen nicht geübt");
      return {};
    default:
      return {};
  }
}

QVariant Klassentabelle::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
  // Row headings keep Qt's default, the row number counted from 1.
  if (richtung != Qt::Horizontal) return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
  if (rolle == Qt::DisplayRole) return Klassenspalte_Ueberschrift(abschnitt);
  if (rolle == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (Zahlenspalte(abschnitt) ? Qt::AlignRight : Qt::AlignLeft));
  return {};
}
