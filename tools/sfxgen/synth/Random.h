#pragma once

#include <cstdint>

namespace sfxgen {

// A small PCG32 generator. Sounds are rendered from it so that the same seed gives the
// same samples on every machine and standard library (the distributions of <random> are
// free to differ between implementations).
class Random {
 public:
  explicit Random(uint64_t seed) : increment((seed << 1u) | 1u) {
    next();
    state += seed;
    next();
  }

  uint32_t next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

  // Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float bipolar() { return uniform() * 2.0f - 1.0f; }
  float range(float low, float high) { return low + (high - low) * uniform(); }
  // Integer uniform in [low, high], both included.
  int rangeInt(int low, int high) {
    const auto span = static_cast<uint32_t>(high - low + 1);
    return low + static_cast<int>(next() % span);
  }

 private:
  uint64_t state = 0;
  uint64_t increment;
};

// Derives a stable seed from a name (FNV-1a), so every sound has its own noise.
constexpr uint64_t seedFromName(const char* name) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char* c = name; *c != '\0'; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace sfxgen
