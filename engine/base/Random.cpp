#include "engine/base/Random.h"

#include <utility>

namespace engine {

Random& Random::getInstance() {
  static Random instance;
  return instance;
}

int Random::nextInt(int low, int high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(generator);
}

float Random::nextFraction() {
  // generate_canonical may return exactly 1 for floats; keep the half-open range.
  float value = std::generate_canonical<float, 24>(generator);
  return value < 1.0f ? value : 0.0f;
}

}  // namespace engine
