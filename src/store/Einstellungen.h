#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/Beobachtbar.h"
#include "store/Ergebnis.h"

namespace SQLite {
class Database;
}

// A setting is an observable boolean, an integer (a default) or a text
// (integers read back from the table are text; readers convert them).
using Einstellungswert = std::variant<std::shared_ptr<Beobachtbarer_Bool>, int, QString>;

// Every setting the program reads or writes. The key table in
// Einstellungen.cpp gives each its stored name (column Parameter, spelled
// as the enumerator) and its default.
enum class Einstellung {
  nur2bis5,
  lj1,
  lj2,
  lj3,
  lj4,
  lj5,
  lj6,
  fertige_anzeigen,
  DB_Version,
  nachlernen_fehlversuche,
  nachlernen_wartetage,
  nachlernen_aufgaben_bei_start,
  schwere_nachtrainieren,
  Sortierreihenfolge_Ueben_Col,
  Sortierreihenfolge_Ueben_Descending,
  Editiermodus,
  Schnellhochstufung,
  Optimale_Reihenfolge,
  Wiederholung_Verboten,
  Erst_Angefangene_Aufgaben,
  Sprache,
  Upload_Aktiv,
  Upload_Nach_Jeder_Uebung,
  Letzter_Upload,
  Vorname,
  Nachname,
  Schulcode,
  Uploadkennung,
};

// All keys in the order of the key table.
const std::vector<Einstellung>& Alle_Einstellungen();
// The name a key is stored under.
QString Einstellungsname(Einstellung schluessel);
// The key stored under that name; none for a row the program does not know.
std::optional<Einstellung> Einstellung_Mit_Namen(const QString& name);
// A key's default; none for the four upload identity keys, which stay
// absent until the upload set-up writes them.
std::optional<Einstellungswert> Einstellungsstandard(Einstellung schluessel);
// The key that shows sheets of a learning year (1 to 6).
Einstellung Lernjahr_Einstellung(int jahr);

// The settings in their order of insertion, as they are saved. Rows of names
// the key table does not know are kept and saved as they were loaded.
class Einstellungstabelle {
public:
  bool enthaelt(Einstellung schluessel) const { return enthaelt(Einstellungsname(schluessel)); }
  bool enthaelt(const QString& name) const { return finden(name) != nullptr; }
  const Einstellungswert* finden(const QString& name) const;
  const std::vector<std::pair<QString, Einstellungswert>>& eintraege() const { return eintraege_; }
  bool leer() const { return eintraege_.empty(); }

  // Readers. A missing key or one of another kind gives false, the key's
  // default, or an empty text.
  bool Wahrheitswert(Einstellung schluessel) const { return Wahrheitswert(Einstellungsname(schluessel)); }
  std::shared_ptr<Beobachtbarer_Bool> Bool_Objekt(Einstellung schluessel) const {
    return Bool_Objekt(Einstellungsname(schluessel));
  }
  int Ganzzahl(Einstellung schluessel) const { return Ganzzahl(Einstellungsname(schluessel)); }
  QString Text(Einstellung schluessel) const { return Text(Einstellungsname(schluessel)); }

  // The same by stored name, for rows whatever their name.
  bool Wahrheitswert(const QString& name) const;
  std::shared_ptr<Beobachtbarer_Bool> Bool_Objekt(const QString& name) const;
  int Ganzzahl(const QString& name) const;
  QString Text(const QString& name) const;

  // Writers: a boolean keeps its observable object, so bound check boxes follow.
  void Bool_Setzen(Einstellung schluessel, bool wert) { Bool_Setzen(Einstellungsname(schluessel), wert); }
  void Ganzzahl_Setzen(Einstellung schluessel, int wert) { Ganzzahl_Setzen(Einstellungsname(schluessel), wert); }
  void Text_Setzen(Einstellung schluessel, const QString& wert) { Text_Setzen(Einstellungsname(schluessel), wert); }

  void Bool_Setzen(const QString& name, bool wert);
  void Ganzzahl_Setzen(const QString& name, int wert);
  void Text_Setzen(const QString& name, const QString& wert);
  void Setzen(const QString& name, Einstellungswert wert);

  // The stored form: "True"/"False", decimal text or the text itself.
  static QString Als_Text(const Einstellungswert& wert);

private:
  Einstellungswert* finden_(const QString& name);
  std::vector<std::pair<QString, Einstellungswert>> eintraege_;
};

// Replaces the map by the rows of table Einstellungen (later rows win) and
// adds the defaults of absent keys in the order of the key table.
void Einstellungen_Laden(SQLite::Database& con, Einstellungstabelle& einstellungen);

// Writes the whole map to the database file through a connection of its
// own: update or insert per key, in the map's order, in one transaction.
// An empty map or a missing file writes nothing (no empty database may come
// into being here).
Ergebnis<void> Einstellungen_Schreiben(const QString& datei, const Einstellungstabelle& einstellungen);

// The upload is set up: switched on, with first and last name and the
// user name it forms. Only then do the run's end and the shutdown upload.
bool Upload_Eingerichtet(const Einstellungstabelle& einstellungen);
