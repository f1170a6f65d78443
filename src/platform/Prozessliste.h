#pragma once

// How many processes of this program's own executable run on the machine,
// this one included.
class Prozessliste {
public:
  virtual ~Prozessliste() = default;
  virtual int Anzahl_Eigener_Prozesse() const = 0;
};

// Reads /proc: the processes whose executable is the one running now.
class Proc_Prozessliste : public Prozessliste {
public:
  int Anzahl_Eigener_Prozesse() const override;
};
