#pragma once

#include <vector>

#include "engine/base/Geometry.h"

// One rocket of a storm: where it starts, and how long it waits before it falls.
struct RocketShot {
  engine::Vec2 position;
  float delay = 0;
};

// The rockets of a storm of `count` ordered by a level file: spaced 300 to 500 points
// apart along a stretch centred 1500 points ahead of the dinosaur at `dinoX`, 1500 points
// above the street at `groundLevel`, fired in random order 0.5 to 1 second apart (the first
// at once). They come down at 45 degrees from the upper right. None when `count` < 1.
std::vector<RocketShot> planRocketStorm(int count, float dinoX, int groundLevel);

// How every rocket of a storm flies and hits.
constexpr float kRocketRotation = -45;
constexpr int kRocketDamage = 100;
