#pragma once

#include <cstdint>

class GameLevel;

// A fingerprint of everything that moves in a running level: the dinosaur (position,
// velocity, hit points, state, age, skill cool-down), every map object, building block,
// sidekick and projectile of both sides in list order (position, velocity, hit points,
// state, age), the level's timers and the camera. Two runs of the same replay agree on it
// frame for frame; the first frame where they do not is where they went apart.
std::uint64_t hashLevelState(const GameLevel& level);
