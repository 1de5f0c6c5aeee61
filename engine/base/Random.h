#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator the whole game draws from (a Mersenne Twister), so that a
// seeded run repeats exactly. Main thread only.
class Random {
 public:
  static Random& getInstance();

  void seed(std::uint32_t value) { generator.seed(value); }
  // Uniform integer in [low, high], both bounds included.
  int nextInt(int low, int high);
  // Uniform fraction in [0, 1).
  float nextFraction();

 private:
  Random() = default;
  std::mt19937 generator{std::random_device{}()};
};

// Shorthands used throughout the game.
inline int random(int low, int high) { return Random::getInstance().nextInt(low, high); }
inline float rand_0_1() { return Random::getInstance().nextFraction(); }
// Uniform fraction in [-1, 1).
inline float rand_minus1_1() { return rand_0_1() * 2.0f - 1.0f; }

}  // namespace engine
