#pragma once
// Reads, on a worker and a read-only connection of its own, what the opening
// of a large set spends most of its time on — the check of every page, the
// consistency searches, the card box's damaged and doubled rows and the
// catalogue — while the window is being made. The store's opening takes a
// part only while the file is as it was
// read (SQLite's change counter in the file header is the same); otherwise
// it reads it again itself.
#include <QString>
#include <future>
#include <optional>

#include "platform/Hintergrund.h"
#include "store/Oeffnung_Lesen.h"

struct Vorlauf_Pruefung {
  QString Befund;  // "ok", or what the check found
};

struct Vorlauf_Befunde {
  Konsistenzbefunde Konsistenz{};
  std::vector<Doppelte_Kastenzeilen> Doppelte;
  std::vector<QString> Kastenzeilen;
};

struct Vorlauf_Katalog {
  Gelesener_Katalog gelesen;
};

class Oeffnungsvorlauf {
public:
  // Starts at once; a file that is missing or cannot be read so yields nothing.
  explicit Oeffnungsvorlauf(QString datei);
  Oeffnungsvorlauf(const Oeffnungsvorlauf&) = delete;
  Oeffnungsvorlauf& operator=(const Oeffnungsvorlauf&) = delete;

  const QString& Datei() const { return datei_; }
  // Each waits for its part; nullptr when it could not be read or the file
  // has changed since.
  const Vorlauf_Pruefung* Pruefung();
  const Vorlauf_Befunde* Befunde();
  const Vorlauf_Katalog* Katalog();

private:
  template <typename T>
  struct Teil {
    quint32 zaehler = 0;
    T inhalt;
  };
  template <typename T>
  const T* Abholen(std::future<std::optional<Teil<T>>>& zukunft, std::optional<std::optional<Teil<T>>>& abgeholt);
  void Lesen();

  QString datei_;
  std::promise<std::optional<Teil<Vorlauf_Pruefung>>> pruefung_versprochen_;
  std::promise<std::optional<Teil<Vorlauf_Befunde>>> befunde_versprochen_;
  std::promise<std::optional<Teil<Vorlauf_Katalog>>> katalog_versprochen_;
  std::future<std::optional<Teil<Vorlauf_Pruefung>>> pruefung_zukunft_;
  std::future<std::optional<Teil<Vorlauf_Befunde>>> befunde_zukunft_;
  std::future<std::optional<Teil<Vorlauf_Katalog>>> katalog_zukunft_;
  std::optional<std::optional<Teil<Vorlauf_Pruefung>>> pruefung_;
  std::optional<std::optional<Teil<Vorlauf_Befunde>>> befunde_;
  std::optional<std::optional<Teil<Vorlauf_Katalog>>> katalog_;
  // Last: made after the promises, and gone first, waiting for the reading.
  Hintergrundjob<void> lesen_;
};

// The file change counter of an SQLite file (bytes 24 to 27 of its header);
// nullopt when it cannot be read.
std::optional<quint32> Aenderungszaehler(const QString& datei);
