#pragma once
// The one error path of the store: an operation returns its value or the
// failure of the statement that went wrong; the failure has been logged
// once, and the caller decides what the pupil sees.
#include <QString>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// What the store refused on its own; its caller decides what follows
// (asks, tells the pupil, or goes on).
enum class Ablehnungsart {
  Keine,                         // a statement failed
  Grammatikbereich_Fehlt,        // the sheet names a topic area that does not exist
  Blattnummer_Vorhanden,         // a sheet has that number already; saving again may replace it
  Blattnummer_Fehlt,             // no sheet has that number (or the look-up failed)
  Themengebiet_Benutzt,          // a sheet still needs the topic area
  Verknuepfung_Nicht_Geloescht,  // deleting the sheet failed at its first step
  Sicherungskopie_Fehlt,         // the backup copy before the change could not be made
};

struct Speicherfehler {
  QString Anweisung;  // the operation's name, as in the log line
  QString Grund;      // German, for a message box
  int Code = 0;       // SQLite's extended result code, 0 when none
  Ablehnungsart Art = Ablehnungsart::Keine;
  QString Gegenstand;  // what a refusal names (the backup copy's file)
  // The file is damaged (or no database at all).
  bool Beschaedigt() const;
};

// A refusal of the store itself, with no failed statement behind it.
inline Speicherfehler Abgelehnt(Ablehnungsart Art, QString Anweisung) {
  Speicherfehler fehler;
  fehler.Anweisung = std::move(Anweisung);
  fehler.Art = Art;
  return fehler;
}

template <typename T>
class [[nodiscard]] Ergebnis {
public:
  Ergebnis(T wert) : inhalt_(std::in_place_index<0>, std::move(wert)) {}
  Ergebnis(Speicherfehler fehler) : inhalt_(std::in_place_index<1>, std::move(fehler)) {}

  explicit operator bool() const { return inhalt_.index() == 0; }
  T& operator*() { return std::get<0>(inhalt_); }
  const T& operator*() const { return std::get<0>(inhalt_); }
  T* operator->() { return &std::get<0>(inhalt_); }
  const T* operator->() const { return &std::get<0>(inhalt_); }
  const Speicherfehler& fehler() const { return std::get<1>(inhalt_); }
  // The value, or the given one after a failure.
  T oder(T ersatz) const& { return *this ? **this : std::move(ersatz); }

private:
  std::variant<T, Speicherfehler> inhalt_;
};

template <>
class [[nodiscard]] Ergebnis<void> {
public:
  Ergebnis() = default;
  Ergebnis(Speicherfehler fehler) : fehler_(std::move(fehler)) {}
  explicit operator bool() const { return !fehler_; }
  const Speicherfehler& fehler() const { return *fehler_; }

private:
  std::optional<Speicherfehler> fehler_;
};

// The failure of a caught exception, logged as "<Anweisung> - Fehler: <what>".
Speicherfehler Speicherfehler_Aus(const QString& Anweisung, const std::exception& e);

// The German reason for an SQLite result code; meldung is SQLite's own text.
QString Speicherfehler_Grund(int code, const QString& meldung);

// Runs one store operation; an exception inside becomes its logged failure.
template <typename F>
auto Ausfuehren(const QString& Anweisung, F&& arbeit) -> Ergebnis<std::invoke_result_t<F>> {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
      std::forward<F>(arbeit)();
      return {};
    } else {
      return std::forward<F>(arbeit)();
    }
  } catch (const std::exception& e) {
    return Speicherfehler_Aus(Anweisung, e);
  }
}
