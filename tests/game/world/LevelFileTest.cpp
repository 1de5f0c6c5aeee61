/*
 * Checks how a level's property list is validated and turned into a map, and how points written as
 * text are read. A small valid city serves as the base: one test compares the loaded map with it,
 * others spoil a copy in one place and expect a message naming that place. A LevelFile is checked
 * first and then handed to the map's loadLevel. File heights count downwards and map heights
 * upwards, so most expected numbers come from 720 minus the file value.
 */
#include "game/world/LevelFile.h"

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "engine/app/Director.h"
#include "engine/io/PropertyList.h"
#include "game/world/Block.h"
#include "game/world/MapGame.h"
#include "support/LogCapture.h"
#include "support/TemporaryContent.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Builds one entry with values that differ from the defaults (rotation, uneven scale, flip), so a
// property lost on the way shows up in a test. A group of -1 means that the entry belongs to no
// building, and a "boundbox" of "none" needs no further box keys.
ValueMap objectEntry(const std::string& name, const std::string& texture, const std::string& position,
                     int groupId = -1, const std::string& anchor = "{0.5,0.5}") {
  return ValueMap{
      {"texture", texture},  {"body", ""},       {"name", name},         {"tag", name == "block" ? 2 : 0},
      {"group_id", groupId}, {"rotation", 15.0}, {"scaleX", 2.0},        {"scaleY", 0.5},
      {"flip", true},        {"anchor", anchor}, {"position", position}, {"boundbox", "none"}};
}

// A small valid city: a street, one building of two blocks, a lamp, the start, one rule, one wave.
ValueMap smallCity() {
  // The order of the entries matters. The wave names its rule by index 5, the start is entry 4,
  // and the spoiled cases below reach for entries by number.
  ValueMap block0 = objectEntry("block", "tower_a.png", "{300,545}", 0);
  block0["boundbox"] = "box";
  block0["bound_position"] = "{-100,-55}";
  block0["bound_size"] = "{200,110}";
  ValueMap rule = objectEntry("police", "_spawn", "{900,600}");
  rule["triger"] = 1;
  rule["attribute_1"] = 2;
  rule["attribute_2"] = 0;
  rule["attribute_3"] = 3;
  rule["boundbox"] = "box";
  rule["bound_position"] = "{-20,-66}";
  rule["bound_size"] = "{38,65}";
  ValueVector objects = {objectEntry("ground", "_street", "{640,600}"),
                         block0,
                         objectEntry("block", "tower_b.png", "{300,435}", 0),
                         objectEntry("lamp", "_lamp", "{100,200}", -1, "{0.5,0}"),
                         ValueMap{{"texture", "_dino"},
                                  {"body", ""},
                                  {"name", "dino"},
                                  {"tag", 0},
                                  {"group_id", -1},
                                  {"rotation", 0.0},
                                  {"scaleX", 1.0},
                                  {"scaleY", 1.0},
                                  {"flip", false},
                                  {"anchor", "{0.5,1}"},
                                  {"position", "{150,600}"}},
                         rule};
  // The position is the group's centre. Its left edge is 300 - 100 = 200 and its bottom 720 - 490
  // - 110 = 120, which is where the two blocks of height 110 begin to stack.
  ValueVector groups = {ValueMap{{"position", "{300,490}"}, {"size", "{200,220}"}}};
  ValueVector waves = {ValueMap{{"start_time", 1.0},
                                {"cycle_time", 5.0},
                                {"type", 1},
                                {"number_of_circle", 0},
                                {"objects", ValueVector{5, 42}}}};
  return ValueMap{{"x_min", 0.0}, {"x_max", 3000.0},  {"y_min", -200.0},    {"y_max", 720.0},
                  {"time", 80},   {"groups", groups}, {"objects", objects}, {"wave", waves}};
}

class LevelFileTest : public WorldFixture {};

TEST_F(LevelFileTest, EntriesBecomeMapContentInFileCoordinates) {
  addTestFrames({"tower_a.png", "tower_b.png"});
  LevelFile file;
  LogCapture log;
  // The check has to succeed before the map is loaded, because loadLevel works on what the
  // LevelFile took over from it.
  ASSERT_TRUE(file.check(smallCity(), "level/small.plist"));
  MapGame map;
  engine::RefPtr<engine::Sprite> dinoSprite = map.loadLevel(file);

  // The street: the "ground" entry at file y 600 puts the street at 720 - 600 + 75.
  EXPECT_EQ(map.getGroundLevel(), 195);
  EXPECT_EQ(map.getStartGroundLevel(), 195);
  ASSERT_NE(dinoSprite, nullptr);
  // The start at file y 600 becomes 720 - 600 = 120, and its anchor of 1 from the top becomes 0
  // from the bottom.
  EXPECT_EQ(dinoSprite->getPosition(), engine::Vec2(150, 120));
  EXPECT_EQ(dinoSprite->getAnchorPoint(), engine::Vec2(0.5f, 0));

  ASSERT_EQ(map.getBuildings().size(), 1u);
  Building* building = map.getBuildings()[0];
  EXPECT_EQ(building->getPosition(), engine::Vec2(200, 120));
  EXPECT_EQ(building->getSize(), engine::Size(200, 220));
  ASSERT_EQ(building->getBlocks().size(), 2u);
  Block* block = building->getBlocks()[0];
  EXPECT_EQ(block->getTextureName(), "tower_a.png");
  // The ground entry comes before the blocks in the list, so they are created with the street
  // height of 195.
  EXPECT_EQ(block->getGroundLevel(), 195);
  // The first block lies at 720 - 545 = 175, which is half a block height above the building's
  // bottom of 120.
  EXPECT_EQ(block->getSprite()->getPosition(), engine::Vec2(300, 175));
  EXPECT_EQ(block->getBounding(), engine::Rect(-100, -55, 200, 110));
  EXPECT_EQ(block->getSprite()->getCameraMask(), 2);

  // Ground, two blocks, the lamp: the rule and the start are not map objects.
  ASSERT_EQ(map.getMapObjects().size(), 4u);
  engine::Sprite* lamp = map.getMapObjects()[3]->getSprite();
  EXPECT_EQ(lamp->getName(), "lamp");
  // For the lamp, 720 - 200 = 520, and the anchor's y is turned over from 0 to 1.
  EXPECT_EQ(lamp->getPosition(), engine::Vec2(100, 520));
  EXPECT_EQ(lamp->getAnchorPoint(), engine::Vec2(0.5f, 1));
  EXPECT_FLOAT_EQ(lamp->getRotation(), 15);
  EXPECT_FLOAT_EQ(lamp->getScaleX(), 2);
  EXPECT_FLOAT_EQ(lamp->getScaleY(), 0.5f);
  EXPECT_TRUE(lamp->isFlippedX());

  ASSERT_EQ(map.getInfoCreateObjects().size(), 1u);
  InfoCreateObject* rule = map.getInfoCreateObjects()[0];
  // A rule's id is its index in the file's object list, counted over all kinds of entries; the
  // waves refer to it by this number.
  EXPECT_EQ(rule->getId(), 5);
  EXPECT_EQ(rule->getType(), OBJECT_POLICE);
  EXPECT_EQ(rule->getUnitCount(), 1);
  // The interval of 3 comes from "attribute_3" and the first delay of 2 from "attribute_1".
  EXPECT_EQ(rule->getInterval(), 3);
  EXPECT_EQ(rule->getFirstDelay(), 2);
  EXPECT_TRUE(rule->getIsAirDrop());
  EXPECT_TRUE(rule->getIsFlipped());
  EXPECT_EQ(rule->getPosition(), engine::Vec2(900, 120));
  // The box is turned over as well: its lower edge is -(-66 + 65) = 1. For the block above, -(-55
  // + 110) gives -55 again, so only this box shows the difference.
  EXPECT_EQ(rule->getBounding(), engine::Rect(-20, 1, 38, 65));
  EXPECT_FALSE(rule->getIsRunning());  // listed by a wave: it waits for it

  ASSERT_EQ(map.getWaves().size(), 1u);
  EXPECT_EQ(map.getWaves()[0]->getRules().size(), 1u);  // id 42 names no rule
  EXPECT_EQ(rule->getWaveStartTime(), 1);
  // The unknown id 42 is skipped without a message, so a clean load leaves the log empty.
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(LevelFileTest, BeforeAnyGroundEntryTheStreetFollowsTheCameraBounds) {
  ValueMap city = smallCity();
  MapGame map;
  LevelFile file;
  ValueVector& objects = city["objects"].asValueVector();
  // Removing the ground moves the later entries down by one, so the wave's index 5 no longer names
  // a rule. The file still passes the check.
  objects.erase(objects.begin());
  ASSERT_TRUE(file.check(city, "level/noground.plist"));
  map.loadLevel(file);
  EXPECT_EQ(map.getGroundLevel(), 240);  // 720 - 720 + 240
}

TEST_F(LevelFileTest, MalformedFilesAreRejectedNamingTheProblem) {
  struct Case {
    const char* what;
    std::function<void(ValueMap&)> spoil;
    const char* message;
  };
  // Returns a reference into the nested lists, so a change made through it reaches the city itself
  // and not a copy.
  auto object = [](ValueMap& city, std::size_t i) -> ValueMap& {
    return city["objects"].asValueVector()[i].asValueMap();
  };
  // Each case makes one change and gives part of the message expected for it. The index cases use
  // the first number out of range: with one group and one wave, 0 is valid and 1 is not.
  const Case cases[] = {
      {"no camera bound", [](ValueMap& c) { c.erase("x_max"); }, "top level: missing key \"x_max\""},
      {"no waves", [](ValueMap& c) { c.erase("wave"); }, "missing key \"wave\""},
      {"a group without size", [](ValueMap& c) { c["groups"].asValueVector()[0].asValueMap().erase("size"); },
       "groups[0]: missing key \"size\""},
      {"a broken point", [&](ValueMap& c) { object(c, 3)["position"] = "{100;200}"; },
       "objects[3]: key \"position\" is not a point"},
      {"a block of no building", [&](ValueMap& c) { object(c, 1)["group_id"] = 1; },
       "objects[1]: \"group_id\" 1 names no building"},
      {"a negative building", [&](ValueMap& c) { object(c, 2)["group_id"] = -2; },
       "\"group_id\" -2 names no building"},
      {"a rule without its count", [&](ValueMap& c) { object(c, 5).erase("attribute_2"); },
       "objects[5]: missing key \"attribute_2\""},
      {"a hit box without size", [&](ValueMap& c) { object(c, 5).erase("bound_size"); },
       "missing key \"bound_size\""},
      {"a loop to no wave",
       [](ValueMap& c) { c["wave"].asValueVector()[0].asValueMap()["number_of_circle"] = 1; },
       "wave[0]: \"number_of_circle\" 1 names no wave"},
      {"a wave id that is text",
       [](ValueMap& c) { c["wave"].asValueVector()[0].asValueMap()["objects"] = ValueVector{"5"}; },
       "\"objects\"[0] is not an <integer>"},
      {"no start",
       [&](ValueMap& c) { c["objects"].asValueVector().erase(c["objects"].asValueVector().begin() + 4); },
       "exactly one entry named \"dino\", has 0"},
      {"a wrong type", [&](ValueMap& c) { object(c, 0)["tag"] = "two"; }, "objects[0]: key \"tag\" is not"},
      {"an object that is no dictionary",
       [](ValueMap& c) { c["objects"].asValueVector().push_back(Value(3)); }, "objects[6]: is not a <dict>"},
      {"a storm every frame",
       [&](ValueMap& c) {
         // Four rockets with an interval of 0 would have no pause between them, so the check
         // insists on an interval above 0 here.
         object(c, 5)["name"] = "rocket";
         object(c, 5)["attribute_2"] = 4;
         object(c, 5)["attribute_3"] = 0;
       },
       "needs \"attribute_3\" above 0"},
  };
  for (const Case& c : cases) {
    // A fresh city for each case keeps one change from hiding or causing the next failure.
    ValueMap city = smallCity();
    c.spoil(city);
    LevelFile file;
    LogCapture log;
    EXPECT_FALSE(file.check(city, "level/broken.plist")) << c.what;
    EXPECT_TRUE(log.contains("CONTENT: level/broken.plist: ")) << c.what << "\n" << log.all();
    EXPECT_TRUE(log.contains(c.message)) << c.what << "\n" << log.all();
    // A rejected file leaves no entries behind, so a caller cannot load half a level from it.
    EXPECT_TRUE(file.getObjects().empty()) << c.what;
  }

  // The destruction-score objective needs its target.
  ValueMap city = smallCity();
  city.erase("time");
  LevelFile file;
  LogCapture log;
  // Without the last argument set, a missing "time" is accepted; the same file fails as soon as
  // the score objective asks for it.
  EXPECT_TRUE(file.check(city, "level/score.plist", false));
  EXPECT_FALSE(file.check(city, "level/score.plist", true));
  EXPECT_TRUE(log.contains("missing key \"time\""));
}

TEST_F(LevelFileTest, MissingAndUnreadableFilesAreReported) {
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  // The dictionary has a key without a value, so the file can be opened but not turned into a
  // level.
  content.write("level/garbage.plist", "<plist><dict><key>x</key></dict></plist>");
  LevelFile file;
  LogCapture log;
  EXPECT_FALSE(file.load("level/nothere.plist"));
  EXPECT_TRUE(log.contains("level/nothere.plist")) << log.all();
  EXPECT_FALSE(file.load("level/garbage.plist"));
  EXPECT_TRUE(log.contains("garbage.plist")) << log.all();
}

TEST_F(LevelFileTest, AMapLoadedPieceByPieceNeverReadsOutsideItsLists) {
  MapGame map;
  LogCapture log;
  // This goes straight to the map without a LevelFile check. No group has been loaded, so index 4
  // must be caught by the map itself before it looks up the building.
  map.loadObject(objectEntry("block", "tower_a.png", "{300,545}", 4));
  EXPECT_TRUE(log.contains("\"group_id\" 4 names no building")) << log.all();
  ValueMap looping = {{"start_time", 0.0},
                      {"cycle_time", 0.0},
                      {"type", 1},
                      {"number_of_circle", 9},
                      {"objects", ValueVector{}}};
  // The map has one wave, whose loop target is 9. With both times at 0 the wave ends within a few
  // updates, and the map then reports the bad target and finishes instead of jumping to it.
  map.loadWave(looping);
  for (int i = 0; i < 4; ++i) map.update(0.1f);
  EXPECT_TRUE(map.isOutOfWave());
  EXPECT_TRUE(log.contains("wave loop target 9")) << log.all();
}

TEST(PointStringTest, ReadsTheTextualPointForm) {
  struct Case {
    const char* text;
    bool valid;
    engine::Vec2 point;
  };
  // Spaces around the numbers, signs and exponents are accepted, so "2e2" reads as 200. Missing
  // braces, a missing second number, letters and text after the closing brace are refused.
  const Case cases[] = {{"{640,200}", true, {640, 200}},
                        {"{ -1.5 , 2e2 }", true, {-1.5f, 200}},
                        {"{0.5,0}", true, {0.5f, 0}},
                        {"640,200", false, {}},
                        {"{640}", false, {}},
                        {"{640,200", false, {}},
                        {"{a,b}", false, {}},
                        {"{1,2}x", false, {}},
                        {"", false, {}}};
  for (const Case& c : cases) {
    // The starting value (7, 7) occurs in none of the texts, so it shows that a failed read leaves
    // the caller's point untouched.
    engine::Vec2 point(7, 7);
    EXPECT_EQ(parsePointString(c.text, point), c.valid) << c.text;
    EXPECT_EQ(point, c.valid ? c.point : engine::Vec2(7, 7)) << c.text;
  }
}

}  // namespace
