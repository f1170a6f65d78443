/*
 * Turns catalogue rows into the cells, colours and order of the selection list and decides which
 * sheet may be chosen. The rules on rows and cells work on their arguments alone. The two
 * functions for sort column and direction share state instead: SortDict_Ueben and the sort
 * settings, which have to agree. On a refresh Sortierspalte_Nach_Aktualisierung belongs before
 * Sortierrichtung, because it may reset the direction that the latter reads.
 */
#include "practice/kern/Auswahl_Logik.h"

#include <algorithm>
#include <numeric>

#include "practice/kern/Programmwerte.h"
#include "store/Einstellungen.h"

namespace {

// The text is also a key of SortDict_Ueben and may be stored as the sort column, so a changed text
// no longer matches a remembered setting.
const QString Spalte_Lernpfad = QStringLiteral("Position im Lernpfad");
constexpr Einstellung Einstellung_Spalte = Einstellung::Sortierreihenfolge_Ueben_Col;
constexpr Einstellung Einstellung_Absteigend = Einstellung::Sortierreihenfolge_Ueben_Descending;

// Sheets off the learning path come after every real position.
constexpr qint64 Ohne_Lernpfadposition = 10000000000LL;

}  // namespace

// Made at the first call and shared afterwards. A name's index here is the index of its cell in
// Auswahl_Zellen, so both lists have to change together.
const QStringList& Auswahlspalten() {
  static const QStringList spalten{Spalte_Lernpfad,
                                   QStringLiteral("Aufgabennummer"),
                                   QStringLiteral("Grammatikbereich"),
                                   QStringLiteral("Lernjahr"),
                                   QStringLiteral("Aufgabenart"),
                                   QStringLiteral("Uebungsname"),
                                   QStringLiteral("Aufgabenzahl"),
                                   QStringLiteral("fertig"),
                                   QStringLiteral("ueben"),
                                   QStringLiteral("Kaesten"),
                                   QStringLiteral("Datum")};
  return spalten;
}

// A sheet without a position gets an empty cell, which Sortierschluessel_Bestimmen places after
// the real positions.
QStringList Auswahl_Zellen(const ABL_Zeile& zeile, std::optional<qint64> Lernpfadposition) {
  return {Lernpfadposition ? QString::number(*Lernpfadposition) : QString(),
          zeile.Aufgabenblattnummer.toString(),
          zeile.Grammatikbereich,
          zeile.Lernjahr.toString(),
          zeile.Aufgabenart,
          zeile.Uebungsname,
          QString::number(zeile.Aufgabenzahl),
          QString::number(zeile.fertig),
          QString::number(zeile.ueben),
          zeile.Kaesten,
          zeile.Datum};
}

// A sheet without tasks has 0 of 0 finished and therefore counts as finished.
bool Blatt_Fertig(const ABL_Zeile& zeile) { return zeile.fertig == zeile.Aufgabenzahl; }

// Only the first ten characters of Datum are compared, so the time of day plays no part. An empty
// Datum means not practised today, whatever heute holds.
bool Heute_Geuebt(const ABL_Zeile& zeile, const QString& heute) {
  return !zeile.Datum.isEmpty() && zeile.Datum.left(10) == heute;
}

// With 10 tasks, fertig 4 and ueben 6 a sheet is yellow, or orange if practised today; with fertig
// 10 it is green even then.
Zeilenfarbe Zeilenfarbe_Bestimmen(const ABL_Zeile& zeile, const QString& heute) {
  if (Blatt_Fertig(zeile)) return Zeilenfarbe::Gruen;
  if (Heute_Geuebt(zeile, heute)) return Zeilenfarbe::Orange;
  if (zeile.ueben > 0) return Zeilenfarbe::Gelb;
  return Zeilenfarbe::Weiss;
}

QString Farbname(Zeilenfarbe farbe) {
  switch (farbe) {
    case Zeilenfarbe::Gruen:
      return QStringLiteral("green");
    case Zeilenfarbe::Orange:
      return QStringLiteral("orange");
    case Zeilenfarbe::Gelb:
      return QStringLiteral("yellow");
    case Zeilenfarbe::Weiss:
      break;
  }
  return QStringLiteral("white");
}

// "3" looks up index 2. Text that is no number, 0 and 7 are refused before the array is read, so
// the index stays within its bounds.
bool Lernjahr_Angezeigt(const QVariant& Lernjahr, const Lernjahre& angezeigt) {
  bool zahl = false;
  const qlonglong jahr = Lernjahr.toString().trimmed().toLongLong(&zahl);
  return zahl && jahr >= 1 && jahr <= static_cast<qlonglong>(angezeigt.size()) && angezeigt[jahr - 1];
}

// The three counters and the learning path give numbers, other columns their text. The column
// alone decides which, so one list never mixes the two kinds of key. A cell without a number
// becomes -1 in a counter column, ahead of 0, and the large substitute position on the learning
// path.
Sortierschluessel Sortierschluessel_Bestimmen(const QString& spalte, const QString& zelle) {
  const bool zaehler =
      spalte == QLatin1String("Aufgabenzahl") || spalte == QLatin1String("fertig") || spalte == QLatin1String("ueben");
  if (!zaehler && spalte != Spalte_Lernpfad) return zelle;
  const qint64 leer = zaehler ? -1 : Ohne_Lernpfadposition;
  bool zahl = false;
  const qint64 wert = zelle.trimmed().toLongLong(&zahl);
  return zahl ? wert : leer;
}

// Sorts indexes rather than cells. Learning path cells "3", "" and "1" get the keys 3, 10000000000
// and 1: ascending gives 2, 0, 1 and descending 1, 0, 2, with the sheet off the path in front.
std::vector<int> Sortierreihenfolge(const QString& spalte, const QStringList& zellen, bool absteigend) {
  std::vector<Sortierschluessel> schluessel;
  schluessel.reserve(zellen.size());
  for (const QString& zelle : zellen) schluessel.push_back(Sortierschluessel_Bestimmen(spalte, zelle));
  std::vector<int> reihenfolge(zellen.size());
  std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
  // Ties fall back to the order of adding, so descending reverses them too.
  std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) { return schluessel[a] < schluessel[b]; });
  if (absteigend) std::reverse(reihenfolge.begin(), reihenfolge.end());
  return reihenfolge;
}

// Without a click spalte is ignored and nothing is written. Clicking "fertig" after another column
// stores 0 (ascending), clicking it again finds that 0 and stores 1, and a third click returns to
// 0.
bool Sortierrichtung(const QString& spalte, bool Richtung_wechseln, const QString& vorheriger_klick) {
  SortDict& sortierung = programmwerte().SortDict_Ueben;
  if (!Richtung_wechseln) return sortierung.value(Einstellungen_Dict().Text(Einstellung_Spalte)) == 1;
  // The stored direction is always the one on screen: the next refresh and
  // the next start show the list the way the pupil left it.
  const bool absteigend = spalte == vorheriger_klick && sortierung.value(spalte) == 0;
  // The dictionary and both settings change together, since a refresh reads the column from the
  // settings and its direction from the dictionary.
  sortierung[spalte] = absteigend ? 1 : 0;
  Einstellungen_Dict().Text_Setzen(Einstellung_Spalte, spalte);
  Einstellungen_Dict().Ganzzahl_Setzen(Einstellung_Absteigend, absteigend ? 1 : 0);
  return absteigend;
}

QString Sortierspalte_Nach_Aktualisierung() {
  const QString gemerkt = Einstellungen_Dict().Text(Einstellung_Spalte);
  if (!Einstellungen_Dict().Wahrheitswert(Einstellung::Optimale_Reihenfolge)) return gemerkt;
  // The remembered column itself stays in the settings, so it is used again, ascending, once
  // Optimale_Reihenfolge is off.
  Einstellungen_Dict().Ganzzahl_Setzen(Einstellung_Absteigend, 0);
  SortDict& sortierung = programmwerte().SortDict_Ueben;
  sortierung[Spalte_Lernpfad] = 0;
  // Sortierrichtung without a click looks up the remembered column, not the learning path; a 1
  // left here would turn the learning path order round.
  sortierung[gemerkt] = 0;
  return Spalte_Lernpfad;
}

// Spaces around the number are ignored, and a negative number is accepted. A number too large for
// 64 bits gives nullopt like any other text.
std::optional<qint64> Lernpfadposition_Lesen(const QString& eingabe) {
  bool zahl = false;
  const qint64 position = eingabe.trimmed().toLongLong(&zahl);
  if (!zahl) return std::nullopt;
  return position;
}

// The map runs in ascending key order, so of several sheets with the same number the lowest key
// wins.
std::optional<qint64> Rowid_AB_Zur_Nummer(const QMap<qint64, ABL_Zeile>& alle, const QString& nummer) {
  for (auto it = alle.cbegin(); it != alle.cend(); ++it)
    if (it.value().Aufgabenblattnummer.toString() == nummer) return it.key();
  return std::nullopt;
}

// With Wiederholung_Verboten off, a sheet practised today goes on to the later rules. The last
// rule needs both flags and concerns only sheets with an empty Datum.
std::optional<Ablehnung> Auswahl_Pruefen(const ABL_Zeile& zeile, const QString& heute, bool Wiederholung_Verboten,
                                         bool Erst_Angefangene_Aufgaben, bool Noch_angefangene_Aufgaben) {
  if (Heute_Geuebt(zeile, heute) && Wiederholung_Verboten)
    return Ablehnung{QStringLiteral("Aufgabenblatt orange"), QStringLiteral("Aufgabenblatt heute schon geübt"),
                     QStringLiteral("Dieses Aufgabenblatt hast Du heute schon geübt, deshalb ist es orange. Du "
                                    "kannst das Aufgabenblatt erst morgen wieder üben.")};
  if (Blatt_Fertig(zeile))
    return Ablehnung{QStringLiteral("Aufgabenblatt grün"), QStringLiteral("Aufgabenblatt schon fertig"),
                     QStringLiteral("Dieses Aufgabenblatt ist bereits fertig, alle Aufgabe sind in Kasten 1. Du "
                                    "musst das Aufgabenblatt nicht mehr üben.")};
  if (Erst_Angefangene_Aufgaben && Noch_angefangene_Aufgaben && zeile.Datum.isEmpty())
    return Ablehnung{QStringLiteral("Aufgabenblatt weiß"),
                     QStringLiteral("Es gibt noch angefangene (gelbe) Aufgabenblätter"),
                     QStringLiteral("Es gibt noch angefangene (gelbe) Aufgabenblätter. Mach diese zuerst, bevor Du "
                                    "weiße Aufgabenblätter bearbeitest.")};
  return std::nullopt;
}

// Sheets practised today are left out even when Auswahl_Pruefen would allow repeating them. The
// list may be empty.
QVariantList Sortierte_Aufgabennummern(const std::vector<ABL_Zeile>& zeilen, const QString& heute) {
  QVariantList nummern;
  for (const ABL_Zeile& zeile : zeilen)
    if (!Blatt_Fertig(zeile) && !Heute_Geuebt(zeile, heute)) nummern << zeile.Aufgabenblattnummer;
  return nummern;
}
