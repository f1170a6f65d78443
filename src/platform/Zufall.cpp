/*
 * Draws evenly distributed integers; an empty or reversed range yields min.
 */
#include "platform/Zufall.h"

int System_Zufall::ganzzahl(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max)(generator_);
}
