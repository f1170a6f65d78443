#pragma once
// Reads, each on a worker and a read-only connection of its own, side by
// side, what the opening of a large set spends most of its time on: the
// check of every page; the consistency searches with the card box's damaged
// and doubled rows; the catalogue. It runs while the window is being made.
// The store's opening takes a part only while the file is as it was read
// (SQLite's change counter in the file header is the same); otherwise it
// reads it again itself.
#include <QString>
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
  // One part: read with the change counter of its read transaction, or
  // nothing when it could not be read.
  template <typename T>
  class Teil {
  public:
    template <typename Lesen>
    Teil(const QString& datei, Lesen lesen);
    const T* Abholen(const QString& datei);

  private:
    struct Gelesen {
      quint32 zaehler = 0;
      T inhalt;
    };
    Hintergrundjob<std::optional<Gelesen>> job_;
    std::optional<std::optional<Gelesen>> abgeholt_;
  };

  QString datei_;
  Teil<Vorlauf_Pruefung> pruefung_;
  Teil<Vorlauf_Befunde> befunde_;
  Teil<Vorlauf_Katalog> katalog_;
};

// The file change counter of an SQLite file (bytes 24 to 27 of its header);
// nullopt when it cannot be read.
std::optional<quint32> Aenderungszaehler(const QString& datei);
