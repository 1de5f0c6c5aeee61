#pragma once

#include <string>

#include "engine/base/Value.h"

// The city map's card of one level: a postcard of the city's own skyline, its buildings
// drawn from the level file (their heights, widths, order and the walls of their blocks)
// under a sky of the city's own, so every page of the map shows the city it starts.
namespace citycard {

inline constexpr int kWidth = 300;
inline constexpr int kHeight = 214;

// Draws the card of `level` (a level file's dictionary) into a PNG file; `seed` (the
// level's number) picks the sky. False when the picture cannot be written.
bool drawCard(const engine::ValueMap& level, int seed, const std::string& file);

}  // namespace citycard
