#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/data/PlayerInfo.h"
#include "game/play/harness/CampaignDriver.h"
#include "game/play/harness/GameHarness.h"

namespace {

// The campaign driver through its first two cities from a first start: the menus are driven,
// both cities are won, the reward is spent on upgrades and every level gets its line.
TEST(CampaignScriptedTest, TheFirstTwoCitiesAreWonThroughTheMenusAndTheRewardIsSpent) {
  GameHarness game;
  CampaignDriver driver(game, CampaignDriver::Options{});
  std::vector<std::string> lines;
  driver.setReporter([&](const CampaignLevelRun& run) { lines.push_back(run.describe()); });
  ASSERT_TRUE(driver.start()) << driver.getFailure();
  ASSERT_TRUE(driver.playCatalogue(0, 2)) << driver.getFailure();

  ASSERT_EQ(driver.getRuns().size(), 2u);
  const CampaignLevelRun& first = driver.getRuns()[0];
  const CampaignLevelRun& second = driver.getRuns()[1];
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.mode, MODE_BUILDING);
  EXPECT_EQ(first.result, END_WIN);
  EXPECT_EQ(second.level, 2);
  EXPECT_EQ(second.mode, MODE_HUNTING);
  EXPECT_EQ(second.result, END_WIN);
  EXPECT_GT(first.seconds, 0);
  // The first win pays for at least one upgrade level, bought on the map before the second.
  int levelsBought = 0;
  for (int level : second.upgrades) levelsBought += level;
  EXPECT_GT(levelsBought, 0);
  EXPECT_FALSE(PlayerInfo::getInstance()->getLevelStorages()[2]->getLock()) << "the third city opened";

  const std::regex line(
      R"(level=\d+ mode=(building|hunting|wave) result=(win|lose) seconds=\d+ hp_left=-?\d+ gold=\d+ )"
      R"(diamonds=\d+ upgrades=power\d,heal\d,speed\d,jump\d,skill\d sidekick=-?\d attempts=\d)");
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& text : lines) EXPECT_TRUE(std::regex_match(text, line)) << text;
}

}  // namespace
