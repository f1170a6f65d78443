#pragma once
#include <QString>
#include <functional>
#include <optional>

class QObject;

// Machine translation of a text from one language code into another.
class Uebersetzer {
public:
  // The translation, or nullopt when it failed (no service, no network, time limit).
  using Fertig = std::function<void(std::optional<QString>)>;

  virtual ~Uebersetzer() = default;
  // Returns at once. fertig is called exactly once from the event loop, never
  // before Uebersetzen returns; when kontext is destroyed first, never.
  // fertig may delete kontext.
  virtual void Uebersetzen(const QString& text, const QString& quelle, const QString& ziel, QObject* kontext,
                           Fertig fertig) = 0;
};
