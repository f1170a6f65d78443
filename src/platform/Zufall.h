#pragma once
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

// The one random generator (shuffles, entry widths, user-name numbers).
class Zufall {
public:
  virtual ~Zufall() = default;
  // An integer from min to max, both included.
  virtual int ganzzahl(int min, int max) = 0;

  template <typename T>
  void mischen(std::vector<T>& werte) {
    for (std::size_t i = werte.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(ganzzahl(0, static_cast<int>(i) - 1));
      std::swap(werte[i - 1], werte[j]);
    }
  }
};

class System_Zufall : public Zufall {
public:
  System_Zufall() : generator_(std::random_device{}()) {}
  int ganzzahl(int min, int max) override;

private:
  std::mt19937 generator_;
};
