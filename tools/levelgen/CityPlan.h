#pragma once

#include <string>
#include <vector>

namespace levelgen {

// The compact description of one city from which its level file is written. Distances are
// map points; x runs along the street from the level's left edge at 0.

// The objective the catalogue plays the level with.
enum class Mode { BUILDINGS = 0, WAVES = 1, SCORE = 2 };

// A building: a column of `floors` blocks of one style, its left wall at x.
struct Tower {
  float x;
  std::string style;  // brick, glass, concrete, stucco
  int floors;
};

// Where a spawn rule puts its units.
enum class Spot { LEFT, RIGHT, SKY, AIR };

// A spawn rule: `count` units of `kind`, the first `delay` seconds into its wave, then one
// every `interval` seconds. LEFT/RIGHT are the street at the level's edges, SKY a
// parachute drop above `x`, AIR the height aircraft fly in from the edge given by `x`
// (x < 0: left edge, otherwise right edge). For "rocket", `count` is the storm's size.
struct Rule {
  std::string kind;
  Spot spot;
  int delay;
  int count;
  int interval;
  float x = 0;
};

struct Wave {
  float start;  // seconds after the wave begins before its rules count
  float cycle;  // grace seconds after its last planned unit
  std::vector<Rule> rules;
};

struct City {
  std::string file;  // relative to the content folder ("level/level1.plist")
  Mode mode;
  float width;
  float dinoX;
  std::vector<Tower> towers;
  std::vector<Wave> waves;
  // The last wave starts over from this wave when it ends; -1: play runs out of waves.
  int loopTo = -1;
  // Score to reach; 0 lets the writer choose from what the city can give.
  float time = 0;
  unsigned seed = 1;
};

// Every level of the game: the catalogue's files and the endless cities.
std::vector<City> allCities();

}  // namespace levelgen
