/*
 * Turns a City into the nested dictionary of a level file. Planning is done in map points with y
 * running up, and each entry's position is turned into file points, y running down, when the entry
 * is built. writeCity fills one list of objects in a fixed order: street, buildings with
 * furniture, dinosaur, spawn rules. Blocks name their building by its index among the groups, and
 * waves name their rules by index in the object list, so the order of both lists is part of the
 * result. The pseudo-random choices come from one generator seeded by the city, so the same
 * description gives the same dictionary again.
 */
#include "levelgen/LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace levelgen {

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

constexpr float kDesignHeight = 720;
// File points run downwards from the top of the design frame.
float fileY(float mapY) { return kDesignHeight - mapY; }

// Near-whole numbers are written without decimals, others with trailing zeros cut: 45 and 2.5 give
// "{45,2.5}". A value that reaches the trimming is at least 1e-4 from a whole number, so a digit
// is left after the decimal point.
std::string point(float x, float y) {
  auto text = [](float v) {
    const long rounded = std::lround(v);
    if (std::fabs(v - static_cast<float>(rounded)) < 1e-4f) return std::to_string(rounded);
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
  };
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a chain of additions.
  std::string result = "{";
  result.append(text(x)).append(",").append(text(y)).append("}");
  return result;
}

// What every entry carries.
ValueMap entry(const std::string& texture, const std::string& name, int tag, int groupId, float x, float mapY,
               float anchorX, float anchorYDown, bool flip) {
  ValueMap e;
  e["texture"] = texture;
  e["body"] = "";
  e["name"] = name;
  e["tag"] = tag;
  e["group_id"] = groupId;
  e["rotation"] = 0.0;
  e["scaleX"] = 1.0;
  e["scaleY"] = 1.0;
  e["flip"] = flip;
  // The anchor is already measured downwards (0 is the sprite's top edge, 1 its foot), so unlike
  // the position it is not converted.
  e["anchor"] = point(anchorX, anchorYDown);
  e["position"] = point(x, fileY(mapY));
  e["boundbox"] = "none";
  return e;
}

// The hit box (x, y, width, height) relative to the sprite, y up, as the file stores it.
void setHitBox(ValueMap& e, float x, float y, float width, float height) {
  e["boundbox"] = "box";
  // The file wants the box's top edge, measured downwards from the position. For a human, y 1 and
  // height 64 put the top 65 above the feet, stored as -65.
  e["bound_position"] = point(x, -y - height);
  e["bound_size"] = point(width, height);
}

struct KindLook {
  float x, y, width, height;  // hit box
};

// ruleEntry looks kinds up with at(), which throws for a name not in the table. A new kind
// therefore needs a row here and in kindScores. The rocket's row only lets that lookup succeed;
// its empty box is not written.
const std::map<std::string, KindLook>& kindLooks() {
  static const std::map<std::string, KindLook> looks = {
      {"human", {-19, 1, 34, 64}},
      {"police", {-20, 1, 38, 66}},
      {"soldier", {-20, 1, 38, 66}},
      {"bazooka", {-22, 1, 42, 66}},
      {"car", {-80, 0, 160, 70}},
      {"truck", {-95, 0, 190, 90}},
      {"car_police", {-80, 0, 160, 70}},
      {"jeep", {-80, 0, 160, 90}},
      {"tank", {-110, 0, 220, 110}},
      {"helicopter", {-100, -40, 200, 90}},
      {"police_helicopter", {-90, -35, 180, 75}},
      {"rocket", {0, 0, 0, 0}},
  };
  return looks;
}

const std::map<std::string, int>& kindScores() {
  static const std::map<std::string, int> scores = {{"human", 1},
                                                    {"police", 1},
                                                    {"soldier", 1},
                                                    {"bazooka", 1},
                                                    {"car", 3},
                                                    {"truck", 5},
                                                    {"car_police", 5},
                                                    {"jeep", 10},
                                                    {"tank", 20},
                                                    {"helicopter", 15},
                                                    {"police_helicopter", 10},
                                                    {"rocket", 0}};
  return scores;
}

// People, jeeps, tanks and aircraft face left unless mirrored; cars face right.
bool facesRightUnflipped(const std::string& kind) {
  // A kind not named here counts as facing left. Coming from the left edge, a car stays as drawn
  // and a soldier is mirrored.
  return kind == "car" || kind == "truck" || kind == "car_police";
}

// Street tiles and furniture are nothing to bite: a bite tests every map object's box, and
// an entry without one has an empty box at its position, on the street. Their boxes lie
// out of reach under the street instead.
ValueMap scenery(const std::string& texture, const std::string& name, float x, float y, float anchorX,
                 float anchorYDown, bool flip) {
  ValueMap e = entry(texture, name, 0, -1, x, y, anchorX, anchorYDown, flip);
  setHitBox(e, 0, -400, 0, 0);
  return e;
}

ValueMap ruleEntry(const City& city, const Rule& rule) {
  constexpr float kEdgeInset = 60;
  constexpr float kSkyHeight = 680;
  constexpr float kAirHeight = 520;
  float x = 0;
  float y = kStreetLevel;
  bool fromLeft = false;
  switch (rule.spot) {
    case Spot::LEFT:
      x = kEdgeInset;
      fromLeft = true;
      break;
    case Spot::RIGHT: x = city.width - kEdgeInset; break;
    case Spot::SKY:
      x = rule.x;
      y = kSkyHeight;
      break;
    case Spot::AIR:
      fromLeft = rule.x < 0;
      x = fromLeft ? kEdgeInset : city.width - kEdgeInset;
      y = kAirHeight;
      break;
  }
  // Heading into the city from the edge it comes from.
  const bool flip = facesRightUnflipped(rule.kind) ? !fromLeft : fromLeft;
  // Units are anchored at the bottom centre, so y is where their feet are. Sky drops have no edge
  // to head in from and stay unmirrored.
  ValueMap e = entry("_spawn", rule.kind, 0, -1, x, y, 0.5f, 1.0f, rule.spot == Spot::SKY ? false : flip);
  const KindLook& look = kindLooks().at(rule.kind);
  if (rule.kind != "rocket") setHitBox(e, look.x, look.y, look.width, look.height);
  // levelmap reads this key by the same spelling to mark drops, so both must change together.
  e["triger"] = rule.spot == Spot::SKY ? 1 : 0;
  e["attribute_1"] = rule.delay;
  e["attribute_2"] = rule.count;
  e["attribute_3"] = rule.interval;
  return e;
}

}  // namespace

float styleWidth(const std::string& style) {
  if (style == "brick") return 220;
  if (style == "concrete") return 240;
  return 200;  // glass, stucco
}

// Each building gives 10 points whatever its height, and a wave that loops counts once. Five
// towers, 10 humans and 2 tanks give 50 + 10 + 40 = 100. Rockets are left out because their count
// is a storm's size.
int reachableScore(const City& city) {
  int score = 10 * static_cast<int>(city.towers.size());
  for (const Wave& wave : city.waves) {
    for (const Rule& rule : wave.rules) {
      if (rule.kind != "rocket") score += kindScores().at(rule.kind) * rule.count;
    }
  }
  return score;
}

ValueMap writeCity(const City& city) {
  // The raw generator output is used with %, which gives the same numbers with every standard
  // library. Each draw shifts the ones after it: adding, removing or moving one changes later
  // textures and gaps, and levelgen --check then reports the files as differing.
  std::mt19937 random(city.seed);
  ValueMap root;
  float tallest = kStreetLevel;
  for (const Tower& tower : city.towers) {
    tallest = std::max(tallest, kStreetLevel + kBlockHeight * static_cast<float>(tower.floors));
  }
  // The camera may rise until the highest roof is well inside the view.
  const float highestView = std::max(0.0f, tallest + 380 - kDesignHeight);
  root["x_min"] = 0.0;
  root["x_max"] = static_cast<double>(city.width);
  root["y_max"] = static_cast<double>(kDesignHeight);
  // An 8-floor tower reaches 120 + 880 = 1000, so the view may rise 1000 + 380 - 720 = 660 and
  // y_min is -160. Up to 2 floors (340) the rise is 0 and y_min stays 500.
  root["y_min"] = static_cast<double>(500 - highestView);
  const int reachable = reachableScore(city);
  root["time"] = static_cast<double>(city.time > 0 ? city.time : std::round(reachable * 0.6f));

  ValueVector groups;
  ValueVector objects;
  // The street first: everything after it stands on it.
  objects.push_back(entry("_street", "ground", 0, -1, city.width / 2, kStreetLevel - 75, 0.5f, 0.5f, false));
  // The street strip (pavement, kerb, road) hangs from its top edge, the back of the pavement.
  constexpr float kStripWidth = 596;
  constexpr float kStripTop = kStreetLevel + 30;
  // Strips go on until they cover at least one strip's width beyond the right edge.
  for (int i = 0; static_cast<float>(i) * kStripWidth < city.width + kStripWidth; ++i) {
    const std::string strip = random() % 3 == 0 ? "street_2.png" : "street.png";
    objects.push_back(
        scenery(strip, "street", (static_cast<float>(i) + 0.5f) * kStripWidth, kStripTop, 0.5f, 0.0f, false));
  }

  // Street furniture stands on its foot at the back of the pavement.
  static const char* kDecorations[] = {"tree_1.png",        "tree_2.png", "lamp.png",     "bench.png",
                                       "hydrant.png",       "bin.png",    "bus_stop.png", "bush.png",
                                       "traffic_light.png", "postbox.png"};
  constexpr std::size_t kDecorationCount = sizeof(kDecorations) / sizeof(kDecorations[0]);
  constexpr float kFurnitureFoot = kStreetLevel + 18;
  float previousRight = 0;
  for (std::size_t g = 0; g < city.towers.size(); ++g) {
    const Tower& tower = city.towers[g];
    const float width = styleWidth(tower.style);
    const float height = kBlockHeight * static_cast<float>(tower.floors);
    ValueMap group;
    // The group's position is the centre of the whole building. One group is added per tower, in
    // order, so the blocks below can use g as their group id.
    group["position"] = point(tower.x + width / 2, fileY(kStreetLevel + height / 2));
    group["size"] = point(width, height);
    groups.push_back(group);

    // Street furniture in the gap before the building.
    for (float x = previousRight + 90; x < tower.x - 60; x += 170 + static_cast<float>(random() % 120)) {
      // Picked in a statement of its own so that this draw surely comes before the one for
      // mirroring; the order among a call's arguments is not fixed.
      const char* texture = kDecorations[random() % kDecorationCount];
      objects.push_back(scenery(texture, "decoration", x, kFurnitureFoot, 0.5f, 1.0f, random() % 2 == 0));
    }
    // The next gap starts at this wall, so towers have to be listed from left to right.
    previousRight = tower.x + width;

    for (int floor = 0; floor < tower.floors; ++floor) {
      std::string variant = floor == 0                  ? "base"
                            : floor == tower.floors - 1 ? "roof"
                                                        : (random() % 3 == 0 ? "b" : "a");
      // A single floor is both bottom and top; the choice above would have made it a base.
      if (tower.floors == 1) variant = "roof";
      const float centreY = kStreetLevel + kBlockHeight * (static_cast<float>(floor) + 0.5f);
      ValueMap block = entry(tower.style + "_" + variant + ".png", "block", 2, static_cast<int>(g),
                             tower.x + width / 2, centreY, 0.5f, 0.5f, false);
      setHitBox(block, -width / 2, -kBlockHeight / 2, width, kBlockHeight);
      objects.push_back(block);
    }
  }
  // Fills the street after the last building, or all of it when the city has no towers.
  for (float x = previousRight + 90; x < city.width - 80; x += 200 + static_cast<float>(random() % 140)) {
    objects.push_back(scenery(kDecorations[random() % kDecorationCount], "decoration", x, kFurnitureFoot,
                              0.5f, 1.0f, false));
  }

  ValueMap dino;
  // Every key of an ordinary entry except "boundbox", which the dinosaur's object does without.
  for (const char* key : {"texture", "body", "name", "tag", "group_id", "rotation", "scaleX", "scaleY",
                          "flip", "anchor", "position"}) {
    dino[key] = entry("_dino", "dino", 0, -1, city.dinoX, kStreetLevel, 0.5f, 1.0f, false).at(key);
  }
  objects.push_back(dino);

  ValueVector waves;
  for (std::size_t w = 0; w < city.waves.size(); ++w) {
    const Wave& wave = city.waves[w];
    ValueVector ids;
    for (const Rule& rule : wave.rules) {
      // The id is the index the rule is about to get: with 40 objects in the list, the next rule
      // is 40. Nothing may be inserted before the rules or reordered after this point.
      ids.push_back(static_cast<int>(objects.size()));
      objects.push_back(ruleEntry(city, rule));
    }
    ValueMap entryMap;
    entryMap["start_time"] = static_cast<double>(wave.start);
    entryMap["cycle_time"] = static_cast<double>(wave.cycle);
    const bool last = w + 1 == city.waves.size();
    // The type is what tells a loop back to wave 0 from no loop at all, as number_of_circle is 0
    // in both cases.
    entryMap["type"] = last && city.loopTo >= 0 ? 1 : 0;
    entryMap["number_of_circle"] = last && city.loopTo >= 0 ? city.loopTo : 0;
    entryMap["objects"] = ids;
    waves.push_back(entryMap);
  }

  root["groups"] = groups;
  root["objects"] = objects;
  root["wave"] = waves;
  return root;
}

}  // namespace levelgen
