#pragma once

#include "engine/base/Value.h"
#include "levelgen/CityPlan.h"

namespace levelgen {

// The street level of every city, in map points (the top of the street).
constexpr float kStreetLevel = 120;
constexpr float kBlockHeight = 110;

// The width of one block of a style.
float styleWidth(const std::string& style);
// The level file of a city: a dictionary in the game's level format.
engine::ValueMap writeCity(const City& city);
// The most score the city can give: its buildings and every planned unit once.
int reachableScore(const City& city);

}  // namespace levelgen
