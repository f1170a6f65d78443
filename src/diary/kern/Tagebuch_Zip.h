#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Dateien.h"

struct Zipeintrag {
  QString name;  // stored as it is, without a folder
  QByteArray inhalt;
};

// A ZIP archive whose members are each compressed with deflate and dated
// zeit. A member starts deflating on a worker as soon as it is handed over,
// so deflating overlaps with preparing the next one. libzip writes beside
// the target and renames at the end, so a failure leaves no half archive.
// Failures are logged. The work is done in a module (libzip), loaded by the
// first packer.
class Zip_Packer {
public:
  Zip_Packer(std::size_t anzahl, const QDateTime& zeit);
  ~Zip_Packer();  // waits for the members still deflating
  Zip_Packer(const Zip_Packer&) = delete;
  Zip_Packer& operator=(const Zip_Packer&) = delete;

  // platz: the member's place in the archive, from 0.
  void Packen(std::size_t platz, Zipeintrag eintrag);
  // Writes the archive with the members in the order of their places; every
  // place must have been handed over.
  Schreibergebnis Schreiben(const QString& pfad);

  // The packer's work, as the ZIP module does it.
  class Umsetzung {
  public:
    virtual ~Umsetzung() = default;
    virtual void Packen(std::size_t platz, Zipeintrag eintrag) = 0;
    virtual Schreibergebnis Schreiben(const QString& pfad) = 0;
  };

private:
  std::unique_ptr<Umsetzung> umsetzung_;  // none when the module cannot be loaded
};

// The same for members that are all there.
Schreibergebnis Zip_Schreiben(const QString& pfad, const std::vector<Zipeintrag>& eintraege, const QDateTime& zeit);
