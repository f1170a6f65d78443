/*
 * Keeps the settings as an ordered list of name and value pairs and moves them between memory and
 * the table Einstellungen. A static key table ties the enumeration to stored names and defaults,
 * and the lookups by key or name go through it. Loading turns rows into typed values and then
 * fills the gaps with defaults; saving turns the values back into text and updates or inserts by
 * name. Integers come back from the file as text, so the readers convert on access. Booleans live
 * in shared observable objects, which setters change in place so that holders see the new value.
 */
#include "store/Einstellungen.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>

#include <QFile>
#include <QSet>

#include "platform/Protokoll.h"
#include "store/Verbindung.h"

namespace {

// The boolean in standard is a shared object owned by the static table, so it must pass through
// Kopie before it enters a map.
struct Schluessel {
  Einstellung schluessel;
  const char* name;
  std::optional<Einstellungswert> standard;  // none: absent until written
};

// The key table: every key's stored name and default, in the order the
// defaults are added when absent.
const std::vector<Schluessel>& Schluesseltabelle() {
  // Built once on the first call and never changed, so pointers and references to its entries stay
  // valid afterwards.
  static const std::vector<Schluessel> tabelle = [] {
    // Wraps the default in an observable object; a bare bool would convert to the variant's int
    // instead.
    auto b = [](bool w) { return Einstellungswert{std::make_shared<Beobachtbarer_Bool>(w)}; };
    using E = Einstellung;
    return std::vector<Schluessel>{
        {E::nur2bis5, "nur2bis5", b(true)},
        {E::lj1, "lj1", b(true)},
        {E::lj2, "lj2", b(true)},
        {E::lj3, "lj3", b(true)},
        {E::lj4, "lj4", b(true)},
        {E::lj5, "lj5", b(true)},
        {E::lj6, "lj6", b(true)},
        {E::fertige_anzeigen, "fertige_anzeigen", b(true)},
        {E::DB_Version, "DB_Version", QStringLiteral("3")},
        {E::nachlernen_fehlversuche, "nachlernen_fehlversuche", 2},
        {E::nachlernen_wartetage, "nachlernen_wartetage", 10},
        {E::nachlernen_aufgaben_bei_start, "nachlernen_aufgaben_bei_start", 1},
        {E::schwere_nachtrainieren, "schwere_nachtrainieren", b(false)},
        {E::Sortierreihenfolge_Ueben_Col, "Sortierreihenfolge_Ueben_Col", QStringLiteral("Position im Lernpfad")},
        {E::Sortierreihenfolge_Ueben_Descending, "Sortierreihenfolge_Ueben_Descending", 0},
        {E::Editiermodus, "Editiermodus", b(false)},
        {E::Schnellhochstufung, "Schnellhochstufung", b(true)},
        {E::Optimale_Reihenfolge, "Optimale_Reihenfolge", b(true)},
        {E::Wiederholung_Verboten, "Wiederholung_Verboten", b(true)},
        {E::Erst_Angefangene_Aufgaben, "Erst_Angefangene_Aufgaben", b(true)},
        {E::Sprache, "Sprache", QStringLiteral("en")},
        {E::Upload_Aktiv, "Upload_Aktiv", b(false)},
        {E::Upload_Nach_Jeder_Uebung, "Upload_Nach_Jeder_Uebung", b(false)},
        {E::Letzter_Upload, "Letzter_Upload", QString()},
        {E::Vorname, "Vorname", std::nullopt},
        {E::Nachname, "Nachname", std::nullopt},
        {E::Schulcode, "Schulcode", std::nullopt},
        {E::Uploadkennung, "Uploadkennung", std::nullopt},
    };
  }();
  return tabelle;
}

// Uses the enumerator's value as the index: lj1 has value 1 and finds the second row. A new key
// therefore needs its row at the same position. A missing last row makes at() throw, but two
// swapped rows would silently give the wrong name and default.
const Schluessel& Eintrag(Einstellung schluessel) {
  // The table lists the keys in the enumeration's order.
  return Schluesseltabelle().at(static_cast<std::size_t>(schluessel));
}

// Compares case-sensitively and returns nullptr for a name without a row.
const Schluessel* Eintrag_Mit_Namen(const QString& name) {
  for (const auto& s : Schluesseltabelle())
    if (name == QLatin1String(s.name)) return &s;
  return nullptr;
}

// Judges by the kind of the default, not by a stored value: lj1 gives true, while
// nachlernen_wartetage, Vorname (no default) and unknown names give false.
bool Ist_Wahrheitswert(const QString& name) {
  const Schluessel* s = Eintrag_Mit_Namen(name);
  return s && s->standard && std::holds_alternative<std::shared_ptr<Beobachtbarer_Bool>>(*s->standard);
}

// A fresh value, so no two maps share an observable boolean.
Einstellungswert Kopie(const Einstellungswert& wert) {
  // Copying the variant alone would copy just the pointer, and a later change in a map would alter
  // the default itself.
  if (const auto* b = std::get_if<std::shared_ptr<Beobachtbarer_Bool>>(&wert))
    return std::make_shared<Beobachtbarer_Bool>((*b)->wert());
  return wert;
}

}  // namespace

const std::vector<Einstellung>& Alle_Einstellungen() {
  static const std::vector<Einstellung> alle = [] {
    std::vector<Einstellung> schluessel;
    for (const auto& s : Schluesseltabelle()) schluessel.push_back(s.schluessel);
    return schluessel;
  }();
  return alle;
}

QString Einstellungsname(Einstellung schluessel) { return QString::fromLatin1(Eintrag(schluessel).name); }

std::optional<Einstellung> Einstellung_Mit_Namen(const QString& name) {
  const Schluessel* s = Eintrag_Mit_Namen(name);
  return s ? std::optional(s->schluessel) : std::nullopt;
}

std::optional<Einstellungswert> Einstellungsstandard(Einstellung schluessel) {
  const auto& standard = Eintrag(schluessel).standard;
  return standard ? std::optional(Kopie(*standard)) : std::nullopt;
}

Einstellung Lernjahr_Einstellung(int jahr) {
  static const std::array<Einstellung, 6> jahre = {Einstellung::lj1, Einstellung::lj2, Einstellung::lj3,
                                                   Einstellung::lj4, Einstellung::lj5, Einstellung::lj6};
  // Year 1 is index 0 and year 6 is index 5. Year 0 becomes a huge unsigned index and year 7
  // becomes index 6; at() throws for both.
  return jahre.at(static_cast<std::size_t>(jahr - 1));
}

// The pointer leads into the vector, so it holds only until an entry is added or the map is
// replaced.
const Einstellungswert* Einstellungstabelle::finden(const QString& name) const {
  for (const auto& [n, w] : eintraege_)
    if (n == name) return &w;
  return nullptr;
}

// Shares the const search; casting const away is legitimate because this method runs on a
// non-const map.
Einstellungswert* Einstellungstabelle::finden_(const QString& name) {
  return const_cast<Einstellungswert*>(std::as_const(*this).finden(name));
}

bool Einstellungstabelle::Wahrheitswert(const QString& name) const {
  const auto objekt = Bool_Objekt(name);
  return objekt && objekt->wert();
}

// Hands out the map's own object, not a copy, so a holder sees later calls of Bool_Setzen.
std::shared_ptr<Beobachtbarer_Bool> Einstellungstabelle::Bool_Objekt(const QString& name) const {
  const Einstellungswert* w = finden(name);
  if (!w) return nullptr;
  if (const auto* b = std::get_if<std::shared_ptr<Beobachtbarer_Bool>>(w)) return *b;
  return nullptr;
}

int Einstellungstabelle::Ganzzahl(const QString& name) const {
  const Schluessel* s = Eintrag_Mit_Namen(name);
  // The fallback is the default only where that is an int, otherwise 0. DB_Version has the text
  // "3" as its default, so its fallback is 0, although a stored "3" reads as 3.
  const int ersatz = s && s->standard && std::holds_alternative<int>(*s->standard) ? std::get<int>(*s->standard) : 0;
  const Einstellungswert* w = finden(name);
  if (!w) return ersatz;
  if (const int* i = std::get_if<int>(w)) return *i;
  // Loaded rows arrive here as text: " 12 " gives 12, while "12a" or a number too large for int is
  // logged and gives the fallback. A boolean value gives the fallback without a log entry.
  if (const QString* t = std::get_if<QString>(w)) {
    bool ok = false;
    const int zahl = t->trimmed().toInt(&ok);
    if (ok) return zahl;
    Log(QStringLiteral("Einstellungen - keine Zahl, Standardwert benutzt: ") + name + QStringLiteral(" = ") + *t);
  }
  return ersatz;
}

QString Einstellungstabelle::Text(const QString& name) const {
  const Einstellungswert* w = finden(name);
  return w ? Als_Text(*w) : QString();
}

void Einstellungstabelle::Bool_Setzen(const QString& name, bool wert) {
  if (auto objekt = Bool_Objekt(name)) {
    objekt->setzen(wert);
    return;
  }
  // Reached when the key is absent or holds another kind of value, which is then replaced by a new
  // object.
  Setzen(name, std::make_shared<Beobachtbarer_Bool>(wert));
}

void Einstellungstabelle::Ganzzahl_Setzen(const QString& name, int wert) { Setzen(name, wert); }

void Einstellungstabelle::Text_Setzen(const QString& name, const QString& wert) { Setzen(name, wert); }

// An existing name keeps its position, and names stay unique. Replacing a boolean here swaps the
// object, so holders of the old one no longer follow; Bool_Setzen avoids that.
void Einstellungstabelle::Setzen(const QString& name, Einstellungswert wert) {
  if (Einstellungswert* w = finden_(name)) {
    *w = std::move(wert);
    return;
  }
  eintraege_.emplace_back(name, std::move(wert));
}

QString Einstellungstabelle::Als_Text(const Einstellungswert& wert) {
  if (const auto* b = std::get_if<std::shared_ptr<Beobachtbarer_Bool>>(&wert))
    return (*b)->wert() ? QStringLiteral("True") : QStringLiteral("False");
  if (const int* i = std::get_if<int>(&wert)) return QString::number(*i);
  return std::get<QString>(wert);
}

void Einstellungen_Laden(SQLite::Database& con, Einstellungstabelle& einstellungen) {
  // Drops the map's previous boolean objects; whoever still holds one must fetch it again after
  // loading.
  einstellungen = {};
  // The row order fixes the map's order and decides duplicates: the later value wins but stays at
  // the first row's position.
  SQLite::Statement abfrage(con, "SELECT Parameter, Wert FROM Einstellungen ORDER BY rowid");
  while (abfrage.executeStep()) {
    if (abfrage.getColumn(0).isNull()) continue;
    const QString name = QString::fromStdString(abfrage.getColumn(0).getString());
    // A row edited by hand: without a value the setting keeps what it had.
    if (abfrage.getColumn(1).isNull()) {
      Log(QStringLiteral("Einstellungen - Wert fehlt, Zeile nicht gelesen, Parameter: ") + name);
      continue;
    }
    const QString wert = QString::fromStdString(abfrage.getColumn(1).getString());
    // The exact spelling makes a boolean under any name, even a text key or an unknown one. Text
    // still returns "True" for it, so it is saved unchanged.
    if (wert == QStringLiteral("True") || wert == QStringLiteral("False")) {
      einstellungen.Setzen(name, std::make_shared<Beobachtbarer_Bool>(wert == QStringLiteral("True")));
    } else if (Ist_Wahrheitswert(name)) {
      // A check box needs a boolean: "true" in any letter case still is one.
      const QString klein = wert.trimmed().toLower();
      // " TRUE " passes as true, whereas "1" is skipped and leaves an earlier row's value or,
      // failing that, the default added below.
      if (klein != QStringLiteral("true") && klein != QStringLiteral("false")) {
        Log(QStringLiteral("Einstellungen - kein Wahrheitswert, Zeile nicht gelesen, Parameter: ") + name +
            QStringLiteral(", Wert: ") + wert);
        continue;
      }
      const bool an = klein == QStringLiteral("true");
      const QString gelesen = an ? QStringLiteral("True") : QStringLiteral("False");
      Log(QStringLiteral("Einstellungen - Wahrheitswert als ") + gelesen + QStringLiteral(" gelesen, Parameter: ") +
          name + QStringLiteral(", Wert: ") + wert);
      einstellungen.Setzen(name, std::make_shared<Beobachtbarer_Bool>(an));
    } else {
      einstellungen.Setzen(name, wert);
    }
  }
  // Runs after the rows so that stored values take precedence over defaults.
  for (const auto& s : Schluesseltabelle()) {
    const QString name = QString::fromLatin1(s.name);
    if (s.standard && !einstellungen.enthaelt(name)) einstellungen.Setzen(name, Kopie(*s.standard));
  }
}

Ergebnis<void> Einstellungen_Schreiben(const QString& datei, const Einstellungstabelle& einstellungen) {
  if (einstellungen.leer() || !QFile::exists(datei)) return {};
  return Ausfuehren(QStringLiteral("Einstellungen speichern"), [&] {
    SQLite::Database con = Verbindung_Oeffnen(datei);
    // The names already in the file decide between update and insert. Rows whose names the map
    // lacks are left alone.
    QSet<QString> vorhanden;
    {
      SQLite::Statement namen(con, "SELECT Parameter FROM Einstellungen");
      while (namen.executeStep()) vorhanden.insert(QString::fromStdString(namen.getColumn(0).getString()));
    }
    // One transaction: the settings are written whole or not at all.
    SQLite::Transaction transaktion(con);
    // Changes every row of that name, so duplicates end up with the same value.
    SQLite::Statement aendern(con, "UPDATE Einstellungen SET Wert = ? WHERE Parameter = ?");
    SQLite::Statement einfuegen(con, "INSERT INTO Einstellungen (Parameter, Wert) VALUES (?, ?)");
    for (const auto& [name, wert] : einstellungen.eintraege()) {
      const std::string n = name.toStdString();
      const std::string w = Einstellungstabelle::Als_Text(wert).toStdString();
      SQLite::Statement& anweisung = vorhanden.contains(name) ? aendern : einfuegen;
      if (&anweisung == &aendern) {
        aendern.bind(1, w);
        aendern.bind(2, n);
      } else {
        einfuegen.bind(1, n);
        einfuegen.bind(2, w);
        vorhanden.insert(name);
      }
      anweisung.exec();
      // SQLite refuses new bindings on a statement that has been stepped and not reset, and the
      // next round may use the same one.
      anweisung.reset();
    }
    // If a statement throws before this point, the transaction's destructor rolls everything back.
    transaktion.commit();
  });
}

// An absent key reads as false or empty text, so it counts as not set up. Schulcode has no say
// here.
bool Upload_Eingerichtet(const Einstellungstabelle& e) {
  return e.Wahrheitswert(Einstellung::Upload_Aktiv) && !e.Text(Einstellung::Vorname).isEmpty() &&
         !e.Text(Einstellung::Nachname).isEmpty() && !e.Text(Einstellung::Uploadkennung).isEmpty();
}
