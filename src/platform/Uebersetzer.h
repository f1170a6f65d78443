#pragma once
#include <QString>
#include <optional>

// Machine translation of a text from one language code into another.
// nullopt when the translation failed (no service, no network, time limit).
class Uebersetzer {
public:
  virtual ~Uebersetzer() = default;
  virtual std::optional<QString> Uebersetzen(const QString& text, const QString& quelle, const QString& ziel) = 0;
};
