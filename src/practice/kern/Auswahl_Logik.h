#pragma once
// The rules of the sheet selection screen, free of widgets: row colours,
// sort keys and order, the choice rules and the list for "Nächstes Aufgabenblatt".
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "store/Datenbank.h"

// Column identifiers of the selection list in display order.
const QStringList& Auswahlspalten();

// The eleven cell texts of a catalogue row in the order of Auswahlspalten().
QStringList Auswahl_Zellen(const ABL_Zeile& zeile, std::optional<qint64> Lernpfadposition);

// "heute" is the first ten characters of jetzt().
bool Blatt_Fertig(const ABL_Zeile& zeile);
bool Heute_Geuebt(const ABL_Zeile& zeile, const QString& heute);

enum class Zeilenfarbe { Gruen, Orange, Gelb, Weiss };
// The first matching rule wins: finished, practised today, started, other.
Zeilenfarbe Zeilenfarbe_Bestimmen(const ABL_Zeile& zeile, const QString& heute);
QString Farbname(Zeilenfarbe farbe);

// Ticked learning years 1 to 6 (lj1 … lj6).
using Lernjahre = std::array<bool, 6>;
bool Lernjahr_Angezeigt(const QVariant& Lernjahr, const Lernjahre& angezeigt);

// Numbers compare as numbers, everything else as text.
using Sortierschluessel = std::variant<qint64, QString>;
Sortierschluessel Sortierschluessel_Bestimmen(const QString& spalte, const QString& zelle);

// zellen: the cells of the sort column in the order the rows were added.
// Returns those positions in sorted order; equal keys keep the order of
// adding, and descending is the exact reverse of ascending.
std::vector<int> Sortierreihenfolge(const QString& spalte, const QStringList& zellen, bool absteigend);

// The direction to sort spalte in now (true: descending). A heading click
// (Richtung_wechseln) sorts ascending, unless the pupil's previous click
// (vorheriger_klick, empty when none) sorted the list by the same column and
// it still stands so: then the other way round. Column and direction are
// remembered as shown, so a later refresh and the next start show the same
// order. Without a click the remembered column's direction holds.
bool Sortierrichtung(const QString& spalte, bool Richtung_wechseln, const QString& vorheriger_klick);

// The column to sort by after a refresh; with Optimale_Reihenfolge the
// learning path, ascending (the sort memory is reset for it).
QString Sortierspalte_Nach_Aktualisierung();

// The learning path position typed into the right-click dialog; nullopt for
// an empty field or anything that is no whole number (nothing changes then).
std::optional<qint64> Lernpfadposition_Lesen(const QString& eingabe);

// The key of the first catalogue sheet (table order) with that number.
std::optional<qint64> Rowid_AB_Zur_Nummer(const QMap<qint64, ABL_Zeile>& alle, const QString& nummer);

struct Ablehnung {
  QString Marker;
  QString Titel;
  QString Text;
};

// The choice rules in their order; nullopt when the sheet may be practised.
std::optional<Ablehnung> Auswahl_Pruefen(const ABL_Zeile& zeile, const QString& heute, bool Wiederholung_Verboten,
                                         bool Erst_Angefangene_Aufgaben, bool Noch_angefangene_Aufgaben);

// The numbers of the listed rows in list order, without finished sheets and
// without sheets practised today.
QVariantList Sortierte_Aufgabennummern(const std::vector<ABL_Zeile>& zeilen, const QString& heute);
