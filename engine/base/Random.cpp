#include "engine/base/Random.h"

#include <utility>

namespace engine {

Random& Random::getInstance() {
  static Random instance;
  return instance;
}

int Random::nextInt(int low, int high) {
  if (low > high) std::swap(low, high);
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  if (span == kOutputs) return static_cast<int>(static_cast<std::int64_t>(low) + nextUint32());
  // Outputs past the last whole multiple of the span are drawn again, so every value of
  // the span is equally likely (a plain modulo would favour the low ones).
  const std::uint64_t limit = kOutputs - kOutputs % span;
  std::uint64_t output = nextUint32();
  while (output >= limit) output = nextUint32();
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(output % span));
}

float Random::nextFraction() {
  constexpr float kStep = 1.0f / 16777216.0f;  // 2^-24
  return static_cast<float>(nextUint32() >> 8) * kStep;
}

}  // namespace engine
