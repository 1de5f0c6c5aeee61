#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator the whole game draws from (a Mersenne Twister), so that a
// seeded run repeats exactly. Main thread only.
//
// The draws are the engine's own arithmetic on the generator's 32-bit outputs, not the
// standard library's distributions: those are free to differ between libraries, and a
// replay recorded by one build must draw the same numbers in another (the browser's too).
class Random {
 public:
  static Random& getInstance();

  void seed(std::uint32_t value) { generator.seed(value); }
  // The generator's next 32-bit output (a fresh seed for a recorded run, say).
  std::uint32_t nextUint32() { return static_cast<std::uint32_t>(generator()); }
  // Uniform integer in [low, high], both bounds included.
  int nextInt(int low, int high);
  // Uniform fraction in [0, 1): the output × 2^-32, kept to a float's 24 bits so it never
  // rounds up to 1.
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
