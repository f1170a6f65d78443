#pragma once
#include <memory>

#include "store/Datenbank.h"

// The program's store as screens keep it. "OK" in the settings closes the
// store and opens the file anew (or another one) while a screen may still
// stand; a screen that kept the store itself would go on with a closed one.
// All copies of a handle share one place: each reaches the store that is
// open now, and the place lasts while anyone holds it.
class Datenbankgriff {
public:
  Datenbankgriff() = default;
  explicit Datenbankgriff(std::unique_ptr<Datenbank> db) { *platz_ = std::move(db); }

  // The store in the place; nullptr between Schliessen and Setzen.
  Datenbank* get() const { return platz_->get(); }
  Datenbank* operator->() const { return platz_->get(); }
  Datenbank& operator*() const { return **platz_; }
  explicit operator bool() const { return *platz_ != nullptr; }

  // The store in the place ends its session on the file: first, so that the
  // next store opens a file no other one holds.
  void Schliessen() { platz_->reset(); }
  // Every copy reaches db from now on.
  void Setzen(std::unique_ptr<Datenbank> db) { *platz_ = std::move(db); }

private:
  std::shared_ptr<std::unique_ptr<Datenbank>> platz_ = std::make_shared<std::unique_ptr<Datenbank>>();
};
