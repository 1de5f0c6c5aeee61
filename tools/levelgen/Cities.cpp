// The cities of the game. Each is a street of buildings and the waves of what comes at the
// dinosaur; difficulty rises along the catalogue: taller and more buildings, more and
// harder enemies, shorter gaps between them.

#include <algorithm>

#include "levelgen/CityPlan.h"
#include "levelgen/LevelWriter.h"

namespace levelgen {

namespace {

const char* const kStyles[] = {"brick", "glass", "concrete", "stucco"};

// Buildings along the street from `firstX`, with gaps that leave room to walk and fight.
std::vector<Tower> street(float firstX, const std::vector<int>& floors, int styleShift) {
  std::vector<Tower> towers;
  float x = firstX;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const std::string style = kStyles[(i + static_cast<std::size_t>(styleShift)) % 4];
    towers.push_back({x, style, floors[i]});
    x += styleWidth(style) + 260 + static_cast<float>((i * 70) % 200);
  }
  return towers;
}

// The width a street of buildings needs, with room at both ends.
float widthFor(const std::vector<Tower>& towers) {
  const Tower& last = towers.back();
  return last.x + styleWidth(last.style) + 700;
}

// Civilians stroll in from both sides, now and then a car.
Wave civilians(int d) {
  Wave wave{2, 8, {}};
  wave.rules.push_back({"human", Spot::RIGHT, 1, 3 + d / 3, 5, 0});
  wave.rules.push_back({"human", Spot::LEFT, 4, 2 + d / 4, 6, 0});
  wave.rules.push_back({"car", Spot::RIGHT, 6, 1 + d / 5, 12, 0});
  if (d >= 2) wave.rules.push_back({"truck", Spot::LEFT, 10, 1, 0, 0});
  return wave;
}

// The stages of resistance in the order the city learns them.
Wave stage(int index, int d, float middle) {
  const int more = d / 4;
  const int gap = std::max(2, 5 - d / 4);
  switch (index) {
    case 0: return {2, 10, {{"police", Spot::RIGHT, 1, 3 + more, gap, 0}, {"human", Spot::LEFT, 2, 3, 4, 0}}};
    case 1:
      return {3,
              12,
              {{"police", Spot::LEFT, 1, 3 + more, gap, 0},
               {"car_police", Spot::RIGHT, 4, 1 + more / 2, 10, 0},
               {"police", Spot::RIGHT, 6, 2 + more, gap + 1, 0}}};
    case 2:
      return {3,
              14,
              {{"soldier", Spot::RIGHT, 1, 3 + more, gap, 0},
               {"soldier", Spot::SKY, 4, 3 + more, gap + 1, middle},
               {"police", Spot::LEFT, 5, 2, 4, 0}}};
    case 3:
      return {3,
              15,
              {{"bazooka", Spot::RIGHT, 2, 2 + more, gap + 2, 0},
               {"soldier", Spot::LEFT, 1, 3 + more, gap, 0},
               {"soldier", Spot::SKY, 6, 2 + more, gap + 1, middle + 400}}};
    case 4:
      return {3,
              16,
              {{"jeep", Spot::RIGHT, 2, 1 + more / 2, 14, 0},
               {"bazooka", Spot::LEFT, 4, 2 + more / 2, gap + 2, 0},
               {"car_police", Spot::LEFT, 8, 1 + more / 2, 12, 0}}};
    case 5:
      return {3,
              18,
              {{"tank", Spot::RIGHT, 3, 1 + more / 3, 20, 0},
               {"jeep", Spot::LEFT, 6, 1 + more / 2, 14, 0},
               {"soldier", Spot::SKY, 2, 3 + more, gap, middle}}};
    case 6:
      return {3,
              18,
              {{"helicopter", Spot::AIR, 2, 1 + more / 3, 18, 1},
               {"police_helicopter", Spot::AIR, 5, 1 + more / 2, 12, -1},
               {"bazooka", Spot::RIGHT, 3, 2 + more / 2, gap + 2, 0}}};
    default:
      return {3,
              20,
              {{"rocket", Spot::RIGHT, 4, 3 + more / 2, 14, 0},
               {"tank", Spot::LEFT, 2, 1 + more / 3, 18, 0},
               {"helicopter", Spot::AIR, 6, 1 + more / 3, 16, -1},
               {"soldier", Spot::SKY, 1, 4 + more, gap, middle + 600}}};
  }
}

// The first stage a city of difficulty d may not use yet.
int stagesKnown(int d) {
  if (d >= 11) return 8;  // rocket storms
  if (d >= 8) return 7;   // helicopters (tanks from 9 on)
  if (d >= 6) return 5;   // jeeps
  if (d >= 5) return 3;   // soldiers
  if (d >= 1) return 2;   // police
  return 0;
}

// Keeps the tanks out of cities before they are introduced.
Wave tamed(Wave wave, int d) {
  if (d < 9) {
    wave.rules.erase(
        std::remove_if(wave.rules.begin(), wave.rules.end(), [](const Rule& r) { return r.kind == "tank"; }),
        wave.rules.end());
  }
  return wave;
}

// A survival city: waves that grow, the newest enemies last, ending (without a loop) so the
// sheriff comes.
City waveCity(const std::string& file, int d, const std::vector<int>& floors, unsigned seed) {
  City city{file, Mode::WAVES, 0, 300, street(900, floors, static_cast<int>(seed)), {}, -1, 0, seed};
  city.width = widthFor(city.towers);
  const int known = stagesKnown(d);
  const int count = std::min(known, 3 + d / 3);
  // The newest stages, in the order the city learns them.
  for (int i = known - count; i < known; ++i) city.waves.push_back(tamed(stage(i, d, city.width / 2), d));
  // A city that knows few enemies yet ends with a stronger round of the last ones.
  while (city.waves.size() < 3) city.waves.push_back(tamed(stage(known - 1, d + 4, city.width / 2), d));
  return city;
}

// A city to wreck or to score in: civilians first, then the resistance the level knows,
// which keeps coming back.
City openCity(const std::string& file, Mode mode, int d, const std::vector<int>& floors, unsigned seed) {
  City city{file, mode, 0, 300, street(900, floors, static_cast<int>(seed)), {}, -1, 0, seed};
  city.width = widthFor(city.towers);
  city.waves.push_back(civilians(d));
  const int known = stagesKnown(d);
  const int first = std::max(0, known - 3);
  for (int i = first; i < known; ++i) city.waves.push_back(tamed(stage(i, d, city.width / 2), d));
  // Quiet cities loop their civilians; the others their resistance.
  city.loopTo = known == 0 ? 0 : 1;
  return city;
}

// A city whose resistance comes once and does not come back: the street is quiet once the
// last stage has been fought.
City withoutLoop(City city) {
  city.loopTo = -1;
  return city;
}

}  // namespace

std::vector<City> allCities() {
  std::vector<City> cities;
  // The catalogue, in its order (index = difficulty).
  cities.push_back(openCity("level/level1.plist", Mode::BUILDINGS, 0, {3, 4, 3}, 1));
  cities.push_back(openCity("level/level2.plist", Mode::SCORE, 1, {4, 5, 4, 6}, 2));
  // The climbing lesson: a tall building right in front of the start.
  cities.push_back(openCity("level/level3.plist", Mode::BUILDINGS, 2, {7, 5, 8}, 3));
  cities.push_back(waveCity("level/level4.plist", 3, {5, 6, 5}, 4));
  cities.push_back(openCity("level/level5.plist", Mode::BUILDINGS, 4, {5, 7, 4, 6, 8}, 5));
  cities.push_back(openCity("level/level6.plist", Mode::SCORE, 5, {6, 8, 5, 7, 6}, 6));
  cities.push_back(waveCity("level/level7.plist", 6, {6, 8, 7, 5}, 7));
  cities.push_back(openCity("level/level8.plist", Mode::BUILDINGS, 7, {8, 6, 9, 7, 10, 6}, 8));
  cities.push_back(openCity("level/level9.plist", Mode::SCORE, 8, {9, 7, 10, 8, 6, 9}, 9));
  cities.push_back(waveCity("level/level10.plist", 9, {8, 10, 7, 9, 6}, 10));
  cities.push_back(openCity("level/level11.plist", Mode::BUILDINGS, 10, {10, 8, 12, 9, 11, 7, 10}, 11));
  cities.push_back(openCity("level/level12.plist", Mode::SCORE, 11, {11, 9, 12, 10, 8, 12, 9}, 12));
  // One step below its place in the catalogue: at 12 its seven waves of 82 units (no
  // civilians, tanks, helicopters and rocket storms together) took a fully upgraded T-rex
  // about a hundred attempts.
  cities.push_back(waveCity("level/level13.plist", 11, {10, 12, 9, 11, 13, 8}, 13));
  // Two steps below its place, and its resistance comes only once: at 13, with tanks,
  // helicopters and rocket storms coming back round after round, a T-rex with every upgrade
  // was killed at every attempt before it had wrecked the eight towers, mostly by the
  // helicopters' guns while it was on the walls.
  cities.push_back(
      withoutLoop(openCity("level/level14.plist", Mode::BUILDINGS, 11, {12, 10, 14, 11, 13, 9, 15, 10}, 14)));
  cities.push_back(openCity("level/level15.plist", Mode::SCORE, 14, {13, 11, 15, 12, 14, 10, 16, 12}, 15));
  cities.push_back(waveCity("level/level16.plist", 15, {14, 12, 16, 13, 18, 11, 15}, 16));
  // The last page of the catalogue is never started from the level selection, but the
  // results screen can lead to it: the capital, to wreck.
  cities.push_back(
      openCity("level/level17.plist", Mode::BUILDINGS, 15, {16, 12, 18, 14, 20, 13, 17, 15}, 17));

  // The endless cities: destruction score, harder from one stage of the run to the next.
  cities.push_back(openCity("level/endless/level1.1.plist", Mode::SCORE, 3, {4, 6, 5, 4}, 101));
  cities.push_back(openCity("level/endless/level1.2.plist", Mode::SCORE, 4, {6, 4, 7, 5}, 102));
  cities.push_back(openCity("level/endless/level2.1.plist", Mode::SCORE, 7, {7, 9, 6, 8, 7}, 201));
  cities.push_back(openCity("level/endless/level2.2.plist", Mode::SCORE, 8, {9, 7, 10, 6, 8}, 202));
  cities.push_back(openCity("level/endless/level3.1.plist", Mode::SCORE, 11, {10, 12, 9, 11, 13, 10}, 301));
  cities.push_back(openCity("level/endless/level3.2.plist", Mode::SCORE, 12, {12, 10, 13, 9, 14, 11}, 302));
  cities.push_back(openCity("level/endless/level3.3.plist", Mode::SCORE, 14, {13, 15, 11, 14, 12, 16}, 303));
  return cities;
}

}  // namespace levelgen
