#pragma once

// The busy cursor of a piece of work that waits for the network or a worker:
// set at most once however often it is asked for, taken back on zeigen(false)
// or when its owner goes.
class Wartecursor {
public:
  Wartecursor() = default;
  Wartecursor(const Wartecursor&) = delete;
  Wartecursor& operator=(const Wartecursor&) = delete;
  ~Wartecursor() { zeigen(false); }

  void zeigen(bool an);

private:
  bool an_ = false;
};
