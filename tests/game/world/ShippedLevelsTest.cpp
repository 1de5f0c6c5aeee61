// The level files shipped in assets/content/level: every catalogue level and endless city
// loads without a message, keeps the rules its objective needs, and is what the level
// generator writes.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "WorldTestSupport.h"
#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "game/world/Block.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/LevelFile.h"
#include "game/world/MapGame.h"
#include "levelgen/LevelWriter.h"
#include "support/LogCapture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

struct ShippedLevel {
  std::string path;
  int mode;  // 0 buildings, 1 waves, 2 score
};

// The catalogue's files with their objectives, then the endless cities (all score).
std::vector<ShippedLevel> shippedLevels() {
  std::vector<ShippedLevel> levels;
  // The path is resolved against the content root, so call this only after SetUp has set it.
  const ValueMap catalogue =
      engine::Director::getInstance()->getFileUtils()->getValueMapFromFile("level/levelinfo.plist");
  for (const Value& entry : catalogue.at("levels").asValueVector()) {
    levels.push_back(
        {"level/" + entry.asValueMap().at("mapUrl").asString(), entry.asValueMap().at("gameMode").asInt()});
  }
  for (const char* city : {"1.1", "1.2", "2.1", "2.2", "3.1", "3.2", "3.3"}) {
    levels.push_back({std::string("level/endless/level") + city + ".plist", 2});
  }
  return levels;
}

class ShippedLevelsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Comes after the base SetUp, and the tests read the levels through paths relative to this
    // root.
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_ASSETS_DIR);
  }
  void TearDown() override {
    // The root was set on the shared Director, so the Director is purged before the base tears
    // down.
    engine::Director::purgeDirector();
    WorldFixture::TearDown();
  }
};

TEST_F(ShippedLevelsTest, EveryLevelLoadsWithoutAMessage) {
  const std::vector<ShippedLevel> levels = shippedLevels();
  // Seven entries are the endless cities, so the catalogue must supply at least eleven. Without
  // this check an empty catalogue would let the loop pass unnoticed.
  ASSERT_GE(levels.size(), 18u);
  for (const ShippedLevel& level : levels) {
    // One capture per level, so each message is blamed on the level that caused it.
    LogCapture log;
    LevelFile file;
    ASSERT_TRUE(file.load(level.path, level.mode == 2)) << level.path << "\n" << log.all();
    // The map gets no level, services or parent: loading and initMap have to work without them.
    MapGame map;
    // The returned picture is held here so that it stays alive through initMap and the check after
    // it.
    engine::RefPtr<engine::Sprite> dino = map.loadLevel(file);
    EXPECT_TRUE(map.initMap()) << level.path;
    EXPECT_NE(dino, nullptr) << level.path;
    // Sprite frames are not loaded here; only the frame cache may speak.
    for (const LogCapture::Line& line : log.lines) {
      EXPECT_NE(line.message.find("sprite frame"), std::string::npos) << level.path << ": " << line.text();
    }
  }
}

TEST_F(ShippedLevelsTest, EveryLevelKeepsTheRulesOfItsObjective) {
  for (const ShippedLevel& level : shippedLevels()) {
    SCOPED_TRACE(level.path);
    const ValueMap root = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(level.path);
    const ValueVector& objects = root.at("objects").asValueVector();
    const ValueVector& groups = root.at("groups").asValueVector();
    const ValueVector& waves = root.at("wave").asValueVector();
    const float xMin = root.at("x_min").asFloat();
    const float xMax = root.at("x_max").asFloat();

    bool groundSeen = false;
    // Set by the ground entry, so file order matters: decoration listed before it would be
    // measured against 0 and fail the height check.
    float street = 0;
    std::vector<int> blocksPerGroup(groups.size(), 0);
    // Starts the highest score a player can reach with 10 points for each building group; the
    // units below add theirs.
    int reachable = 10 * static_cast<int>(groups.size());
    for (const Value& value : objects) {
      const ValueMap& o = value.asValueMap();
      const std::string name = o.at("name").asString();
      const std::string texture = o.at("texture").asString();
      const int tag = o.at("tag").asInt();
      if (name == "ground") {
        groundSeen = true;
        // File heights run downwards from 720, and the street lies 75 above the ground's position.
        // A ground at y 675 gives 720 - 675 + 75 = 120.
        street = 720 - readPoint(o, "position").y + 75;
      }
      if (name == "block" || name == "dino") {
        EXPECT_TRUE(groundSeen) << name << " before the street";
      }
      const InfoObjectType type = InfoCreateObject::getObjectType(name);
      if (name == "block") {
        EXPECT_EQ(tag, 2);
        // The underscore must come before the extension, as in "tower_a.png", where it is at index
        // 5 and the dot at 7.
        const auto underscore = texture.find('_');
        EXPECT_TRUE(underscore != std::string::npos && underscore < texture.find('.')) << texture;
        EXPECT_EQ(o.at("boundbox").asString(), "box") << texture;
        // The bounds-checked at() throws for a group that does not exist. A negative id turns into
        // a huge index and throws as well.
        ++blocksPerGroup.at(static_cast<std::size_t>(o.at("group_id").asInt()));
      } else if (type != OBJECT_NONE) {
        const engine::Vec2 at = readPoint(o, "position");
        EXPECT_GE(at.x, xMin);
        EXPECT_LE(at.x, xMax);
        // Rockets add nothing to the reachable score. Other units add their score times
        // attribute_2, where anything below 1 counts as 1.
        if (type != OBJECT_ROCKET)
          reachable += InfoCreateObject::getObjectScore(type) * std::max(1, readInt(o, "attribute_2"));
      } else if (name != "dino") {
        // Decoration must not look like a person, a block, a vehicle or the sheriff to the map,
        // nor stand in the way of bites: its box stays under the street.
        EXPECT_TRUE(tag != 1 && tag != 2 && tag != 6 && tag != 7) << name;
        const engine::Vec2 at = readPoint(o, "position");
        // Height of the decoration's top. With the street at 120 it must stay below 110: a
        // position of y 640 gives 80, and a box starting at -20 raises that to 100, which passes,
        // while -30 gives 110 and fails.
        float top = 720 - at.y;
        if (o.at("boundbox").asString() == "box") top += -readPoint(o, "bound_position").y;
        EXPECT_LT(top, street - 10) << name << " " << texture;
      }
    }
    // Each declared group needs a block of its own; the reachable score has already counted 10
    // points for it.
    for (std::size_t g = 0; g < blocksPerGroup.size(); ++g) EXPECT_GT(blocksPerGroup[g], 0) << "group " << g;
    if (level.mode != 1 && level.mode != 2) {
      EXPECT_FALSE(groups.empty());
    }
    if (level.mode == 1) {
      ASSERT_FALSE(waves.empty());
      // A looping last wave would keep the sheriff away for ever.
      EXPECT_NE(waves.back().asValueMap().at("type").asInt(), 1);
    }
    if (level.mode == 2) {
      // Despite its key, this value is compared with points here. With three groups and no units
      // the reachable score is 30, so 31 would fail.
      const float time = root.at("time").asFloat();
      EXPECT_GT(time, 0);
      EXPECT_LE(time, static_cast<float>(reachable)) << "the score target cannot be reached";
    }
  }
}

// A unit that lives for ever: every wave must end by its grace time.
TEST_F(ShippedLevelsTest, WaveLevelsRunOutOfWavesInTime) {
  for (const ShippedLevel& level : shippedLevels()) {
    if (level.mode != 1) continue;
    SCOPED_TRACE(level.path);
    LevelFile file;
    ASSERT_TRUE(file.load(level.path));
    FakeLevel fake;
    MapGame map;
    map.setLevel(&fake);
    map.setParent(layer);
    // Replaces the creators of the unit types before OBJECT_ROCKET. Nothing in this test hurts the
    // probes, so a wave can end only by running out of time.
    for (int type = OBJECT_HUMAN; type < OBJECT_ROCKET; ++type) {
      map.getUnitFactory().setCreator(static_cast<InfoObjectType>(type),
                                      [] { return ProbeObject::create(0, UNIT_HUMAN, {}); });
    }
    map.loadLevel(file);
    ASSERT_TRUE(map.initMap()) << level.path;
    // Each wave may use its duration, its cycle time and half a second more, which is two steps of
    // the loop. Two waves of 20 s with a cycle of 5 s give 1 + 2 × 25.5 = 52.
    float limit = 1;
    for (InfoCreateWave* wave : map.getWaves())
      limit += static_cast<float>(wave->getTotalDuration()) + wave->getCycleTime() + 0.5f;
    float t = 0;
    // The limit turns a wave that never ends into a failed expectation instead of an endless loop.
    while (!map.isOutOfWave() && t < limit) {
      // A quarter second is exact in binary, so t adds up without rounding.
      map.update(0.25f);
      t += 0.25f;
    }
    EXPECT_TRUE(map.isOutOfWave()) << "still in wave " << map.getCurrentWaveIndex() << " after " << t << " s";
    EXPECT_GT(map.getEnemyPower(), 0);
    EXPECT_GT(map.getTotalWaveDuration(), 30);
  }
}

TEST_F(ShippedLevelsTest, AWreckedBuildingOfTheFirstCityFallsAndCounts) {
  LevelFile file;
  ASSERT_TRUE(file.load("level/level1.plist"));
  engine::RefPtr<FakeDino> dino = FakeDino::create();
  FakeLevel fake;
  fake.dino = dino;
  RecordingServices services{session};
  MapGame map;
  map.setLevel(&fake);
  map.setServices(&services);
  map.loadLevel(file);
  ASSERT_TRUE(map.initMap());
  map.setParent(layer);
  const std::size_t standing = map.getBuildings().size();
  Building* first = map.getBuildings()[0];
  // Read now, because the building is gone by the time the roof is checked.
  const float firstLeft = first->getPosition().x;
  for (int hit = 0; hit < 3; ++hit) first->breakRandomBlock(static_cast<int>(first->getBlocks().size()));
  first->breakRandomBlock(100);  // whatever the draws, every block ends wrecked
  // Stops here if a block still stands, since the wait below would then be pointless.
  ASSERT_TRUE(first->isAllBlockDidBreak());
  // Allows ten seconds of frames for the fall and ends as soon as the kill is counted.
  for (int frame = 0; frame < 600 && dino->buildingsKilled == 0; ++frame) {
    step(1.0f / 60);
    map.update(1.0f / 60);
    // The kill reaches the dinosaur in this clean-up, so without it the loop would run to its end.
    map.removeDestroyedObject();
  }
  EXPECT_EQ(dino->buildingsKilled, 1);
  EXPECT_EQ(map.getBuildings().size(), standing - 1);
  EXPECT_EQ(services.soundCount("building_falldown"), 1);
  // Its roof is gone from under the dinosaur.
  EXPECT_EQ(map.getGroundLevelAt({firstLeft + 10, 1000}), map.getGroundLevel());
}

TEST_F(ShippedLevelsTest, TheFilesAreWhatTheGeneratorWrites) {
  for (const levelgen::City& city : levelgen::allCities()) {
    // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
    // cannot be opened gives an empty text and fails with the hint below.
    std::ifstream in(std::string(STOMPOLIS_ASSETS_DIR) + "/" + city.file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), engine::writePropertyList(levelgen::writeCity(city)))
        << city.file << " differs from its description: run build/<preset>/tools/levelgen/levelgen "
        << STOMPOLIS_ASSETS_DIR;
  }
}

// Once the art is baked, every frame a level names must be in the map sheet. Blocks are
// checked always; other pictures (street tiles, decoration) as soon as the sheet holds any
// picture of their family (the name up to its first "_").
TEST_F(ShippedLevelsTest, LevelFramesExistInTheBakedMapSheet) {
  const std::string sheet = std::string(STOMPOLIS_CONTENT_DIR) + "/map.plist";
  const ValueMap baked = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(sheet);
  // The sheet comes from a separate build step, so its absence skips the test instead of failing
  // it.
  if (baked.empty()) GTEST_SKIP() << "no baked map sheet at " << sheet;
  std::set<std::string> frames;
  std::set<std::string> families;
  // "tower_a.png" belongs to "tower". A name without an underscore is its own family, because
  // substr then takes all of it.
  auto family = [](const std::string& frame) { return frame.substr(0, frame.find('_')); };
  for (const auto& [name, frame] : baked.at("frames").asValueMap()) {
    frames.insert(name);
    families.insert(family(name));
  }
  // A set, so a frame missing from many levels is reported once.
  std::set<std::string> missing;
  for (const ShippedLevel& level : shippedLevels()) {
    const ValueMap root = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(level.path);
    for (const Value& value : root.at("objects").asValueVector()) {
      const std::string name = value.asValueMap().at("name").asString();
      const std::string texture = value.asValueMap().at("texture").asString();
      // Entries with no picture, or with a name that starts with an underscore, are not looked up
      // in the sheet.
      if (texture.empty() || texture[0] == '_') continue;
      if (name == "block") {
        // A block needs five frames: the whole picture, three stages of damage and the rubble.
        for (const std::string& needed :
             {texture, Block::damageFrameName(texture, 1), Block::damageFrameName(texture, 2),
              Block::damageFrameName(texture, 3), Block::rubbleFrameName(texture)}) {
          if (!frames.count(needed)) missing.insert(needed);
        }
      } else if (families.count(family(texture)) && !frames.count(texture)) {
        missing.insert(texture);
      }
    }
  }
  // Reports after the whole scan, so one run names all the missing frames.
  for (const std::string& frame : missing)
    ADD_FAILURE() << "a level names the frame " << frame << ", not in " << sheet;
}

}  // namespace
