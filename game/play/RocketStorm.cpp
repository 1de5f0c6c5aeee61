/*
 * Plans a storm in two passes: the first lays out the rockets' offsets, the second draws them in
 * random order and gives each a later start.
 */
#include "game/play/RocketStorm.h"

#include "engine/base/Random.h"

namespace {
constexpr int kMinSpacing = 300;
constexpr int kMaxSpacing = 500;
constexpr float kAhead = 1500;
constexpr float kHeight = 1500;
}  // namespace

std::vector<RocketShot> planRocketStorm(int count, float dinoX, int groundLevel) {
  std::vector<int> offsets;
  int span = 0;
  for (int i = 0; i < count; ++i) {
    offsets.push_back(span);
    span += engine::random(kMinSpacing, kMaxSpacing);
  }
  std::vector<RocketShot> shots;
  if (offsets.empty()) return shots;

  // The stretch, including the spacing after the last rocket, is centred on the aim point.
  const int half = span / 2;
  // With spacings 400, 350 and 400 the span is 1150, so for dinoX 1000 the rockets start at x
  // 1925, 2325 and 2675.
  const float baseX = dinoX + kAhead - static_cast<float>(half);
  const float height = static_cast<float>(groundLevel) + kHeight;
  float delay = 0;
  while (!offsets.empty()) {
    const auto pick = static_cast<std::size_t>(engine::random(0, static_cast<int>(offsets.size()) - 1));
    const int offset = offsets[pick];
    // Removing the drawn offset ensures that each place is used once.
    offsets.erase(offsets.begin() + static_cast<std::ptrdiff_t>(pick));
    shots.push_back({engine::Vec2(baseX + static_cast<float>(offset), height), delay});
    delay += static_cast<float>(engine::random(5, 10)) / 10;
  }
  return shots;
}
