#pragma once
#include <QHash>
#include <QString>
#include <memory>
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

// The settings in their order of insertion, as they are saved.
class Einstellungstabelle {
public:
  bool enthaelt(const QString& name) const { return finden(name) != nullptr; }
  const Einstellungswert* finden(const QString& name) const;
  const std::vector<std::pair<QString, Einstellungswert>>& eintraege() const { return eintraege_; }
  bool leer() const { return eintraege_.empty(); }

  // Readers. A missing key or one of another kind gives false, the key's
  // default, or an empty text.
  bool Wahrheitswert(const QString& name) const;
  std::shared_ptr<Beobachtbarer_Bool> Bool_Objekt(const QString& name) const;
  int Ganzzahl(const QString& name) const;
  QString Text(const QString& name) const;

  // Writers: a boolean keeps its observable object, so bound check boxes follow.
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
