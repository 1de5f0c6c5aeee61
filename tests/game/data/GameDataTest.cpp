/*
 * Reads the upgrade table and the level catalogue through the GameData that ProfileFixture's
 * session holds, and compares values, record order and log text with what the content files
 * contain. Faulty content is expected to give a message under "CONTENT" and a fallback or null
 * value rather than a stop, so the tests on bad data look at the log. A LogCapture has to exist
 * before the call whose messages it is to hold. Tests that need other content write it to the
 * content folder before the catalogue or the file is read.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include "game/data/DataFiles.h"
#include "game/data/DataTestSupport.h"
#include "support/LogCapture.h"

namespace {

using GameDataTest = ProfileFixture;

// Level 0 is the value before an upgrade, and level n is the n-th entry of the key's array,
// counted from one. For UPGRADE_POWER, "Values" gives 10 at level 0, then 12, 15 and 20 at levels
// 1 to 3.
TEST_F(GameDataTest, UpgradeValuesAreReadByLevel) {
  GameData* data = session->catalogue.get();
  struct Case {
    UpgradeType type;
    const char* key;
    int level;
    double expected;
  };
  const Case cases[] = {
      {UPGRADE_POWER, "Values", 0, 10},   {UPGRADE_POWER, "Values", 1, 12},
      {UPGRADE_POWER, "Values", 2, 15},   {UPGRADE_POWER, "Values", 3, 20},
      {UPGRADE_POWER, "Prices", 1, 100},  {UPGRADE_POWER, "Prices", 2, 250},
      {UPGRADE_POWER, "Prices", 3, 500},  {UPGRADE_SPEED, "Values", 0, 50},
      {UPGRADE_SPEED, "Values", 1, 55.5}, {UPGRADE_SKILL, "Values", 1, 1.5},
      {UPGRADE_HEAL, "Values", 3, 130},
  };
  LogCapture log;
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(data->getValueUpgradeInfo(c.type, c.key, c.level).asDouble(), c.expected)
        << c.type << " " << c.key << " " << c.level;
  }
  // Lookups within the table must be silent, or a message in the log would no longer point to bad
  // content.
  EXPECT_TRUE(log.lines.empty());
}

// A level beyond the end uses the last entry, so 9 gives 20. A negative level uses the first entry
// of the array, so -2 gives 12 and not the level 0 value of 10. An unknown key or type has no
// nearest entry and gives a null value, which reads as 0.
TEST_F(GameDataTest, LevelsOutsideTheTableAreReportedAndUseTheNearestEntry) {
  GameData* data = session->catalogue.get();
  struct Case {
    UpgradeType type;
    const char* key;
    int level;
    bool isNull;
    double expected;
  };
  const Case cases[] = {
      {UPGRADE_POWER, "Prices", 0, false, 100},  // level 0 has no price
      {UPGRADE_POWER, "Values", 9, false, 20},   // beyond the last level
      {UPGRADE_POWER, "Values", -2, false, 12},
      {UPGRADE_POWER, "Costs", 1, true, 0},  // no such key
      {static_cast<UpgradeType>(5), "Values", 1, true, 0},
      {static_cast<UpgradeType>(-1), "Values", 0, true, 0},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a message from an earlier one cannot satisfy the check
    // below.
    LogCapture log;
    engine::Value value = data->getValueUpgradeInfo(c.type, c.key, c.level);
    EXPECT_EQ(value.isNull(), c.isNull) << c.key << " " << c.level;
    EXPECT_DOUBLE_EQ(value.asDouble(), c.expected) << c.key << " " << c.level;
    EXPECT_TRUE(log.has("CONTENT", "listUpgradeInfo.plist")) << c.key << " " << c.level;
  }
}

TEST_F(GameDataTest, TheCatalogueKeepsFileOrderAndLoadingAgainAppends) {
  GameData* data = session->catalogue.get();
  EXPECT_FALSE(data->getIsLoaded());
  EXPECT_EQ(data->getNumGamePlayReward(), 1);
  data->loadLevel(GameData::kLevelCatalogueFile);
  EXPECT_TRUE(data->getIsLoaded());

  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  ASSERT_EQ(levels.size(), 4u);
  // The ids are deliberately out of step with the positions: the record at index 1 has id 7. Code
  // that takes an id for an index would fail here.
  const int ids[] = {1, 7, 3, 4};
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i]->getId(), ids[i]);
  EXPECT_EQ(levels[1]->getMapUrl(), "b.plist");
  EXPECT_EQ(levels[1]->getName(), "Two");
  EXPECT_EQ(levels[1]->getGameMode(), 2);
  EXPECT_EQ(levels[1]->getReward(), 200);

  // Four records plus the same four again make eight: loading neither clears the list nor drops
  // repeated ids.
  data->loadLevel(GameData::kLevelCatalogueFile);
  EXPECT_EQ(data->getLevelInfos().size(), 8u);
}

TEST_F(GameDataTest, EveryMissingCatalogueKeyIsNamedWithItsFile) {
  content.write("level/broken.plist", R"(<plist><dict><key>levels</key><array>
      <dict><key>id</key><integer>1</integer><key>name</key><string>A</string>
            <key>gameMode</key><integer>0</integer><key>Reward</key><integer>5</integer></dict>
      <dict><key>id</key><string>two</string><key>mapUrl</key><string>b.plist</string>
            <key>name</key><string>B</string><key>gameMode</key><integer>1</integer></dict>
      <string>not a level</string>
    </array></dict></plist>)");
  LogCapture log;
  GameData* data = session->catalogue.get();
  data->loadLevel("level/broken.plist");

  EXPECT_TRUE(log.has("CONTENT", "level/broken.plist: levels[0]: missing key \"mapUrl\""));
  EXPECT_TRUE(log.has("CONTENT", "level/broken.plist: levels[1]: key \"id\" is not an <integer>"));
  EXPECT_TRUE(log.has("CONTENT", "level/broken.plist: levels[1]: missing key \"Reward\""));
  EXPECT_TRUE(log.has("CONTENT", "level/broken.plist: levels[2]: is not a <dict>"));
  // One message for the first entry, two for the second and one for the third. The exact count
  // shows that sound keys are not reported and that reading goes on after a fault.
  EXPECT_EQ(log.lines.size(), 4u);
  // Broken entries keep their place, so positions still match the level records.
  ASSERT_EQ(data->getLevelInfos().size(), 3u);
  // The bad id of this entry does not keep its other keys from being read.
  EXPECT_EQ(data->getLevelInfos()[1]->getMapUrl(), "b.plist");
}

TEST_F(GameDataTest, AMissingOrIncompleteUpgradeTableIsReported) {
  struct Case {
    const char* text;  // null: no file at all
    const char* expected;
  };
  // The order matters: the file written for the last case stays in place and is read again after
  // the loop.
  const Case cases[] = {
      {nullptr, "listUpgradeInfo.plist: file: not found"},
      {"<plist><dict><key>rows</key><array/></dict></plist>", "top: missing key \"listUpgradeInfo\""},
      {"<plist><dict><key>listUpgradeInfo</key><array><dict><key>DefaultValue</key><integer>1</integer>"
       "<key>Values</key><array><string>x</string></array></dict></array></dict></plist>",
       "holds 1 entries, not 5"},
  };
  for (const Case& c : cases) {
    // Lets go of the catalogue held so far, so that the get() below builds one from this case's
    // file.
    session->catalogue.reset();
    if (c.text) {
      content.write("listUpgradeInfo.plist", c.text);
    } else {
      std::remove(content.file("listUpgradeInfo.plist").c_str());
    }
    LogCapture log;
    session->catalogue.get();
    EXPECT_TRUE(log.has("CONTENT", c.expected)) << c.expected;
  }
  // The last case also lacks "Prices" and has a text among the values.
  LogCapture log;
  engine::ValueVector rows;
  // The result agrees with the three faults in the file: one row instead of five, a text in
  // "Values" and no "Prices".
  EXPECT_EQ(readUpgradeTable("listUpgradeInfo.plist", rows), 3);
  EXPECT_TRUE(log.has("CONTENT", "listUpgradeInfo[0]: \"Values\"[0] is not a number"));
  EXPECT_TRUE(log.has("CONTENT", "listUpgradeInfo[0]: missing key \"Prices\""));
}

}  // namespace
