#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/data/PlayerInfo.h"
#include "game/play/harness/CampaignDriver.h"
#include "game/play/harness/GameHarness.h"

namespace {

std::size_t countNodes(const engine::Node* node) {
  std::size_t count = 1;
  for (const engine::Node* child : node->getChildren()) count += countNodes(child);
  return count;
}

// What the engine keeps for the game across screens, as one line: the caches, the
// registries of listeners, timers and actions, and the nodes of the screen running.
std::string engineFootprint(GameHarness& game) {
  engine::Director* director = engine::Director::getInstance();
  char line[256];
  std::snprintf(line, sizeof line,
                "textures=%zu sprite_frames=%zu animations=%zu listeners=%zu updates=%zu timers=%zu "
                "actions=%zu nodes=%zu",
                director->getTextureCache()->getTextureCount(),
                engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameCount(),
                engine::Director::getInstance()->getAnimationCache()->getAnimationCount(),
                director->getEventDispatcher()->getListenerCount(),
                director->getScheduler()->getUpdateCount(), director->getScheduler()->getTimerCount(),
                director->getActionManager()->getNumberOfRunningActions(),
                game.getRunningScene() ? countNodes(game.getRunningScene()) : 0);
  return line;
}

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
  // What the first city paid, and what the shops took of it before the second.
  EXPECT_GT(first.goldEarned, 0);
  EXPECT_EQ(first.goldSpent, 0) << "nothing to buy before the first city";
  EXPECT_GT(second.goldSpent, 0);
  EXPECT_LE(second.goldSpent, first.goldEarned);
  for (const CampaignLevelRun& run : driver.getRuns()) {
    EXPECT_EQ(run.wonFirstAttempt, run.attempts == 1) << run.level;
    EXPECT_GE(run.totalSeconds, run.seconds) << run.level;
  }
  EXPECT_FALSE(game.services().profile->getLevelStorages()[2]->getLock()) << "the third city opened";

  const std::regex line(
      R"(level=\d+ mode=(building|hunting|wave) result=(win|lose) seconds=\d+ hp_left=-?\d+ gold=\d+ )"
      R"(diamonds=\d+ upgrades=power\d,heal\d,speed\d,jump\d,skill\d sidekick=-?\d attempts=\d first=(win|lose) )"
      R"(total_seconds=\d+ gold_earned=-?\d+ gold_spent=-?\d+)");
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& text : lines) EXPECT_TRUE(std::regex_match(text, line)) << text;
}

// A player who has opened the eleventh city finds the endless city on the map: the driver
// plays city after city until the dinosaur dies, and each city gets its line.
TEST(CampaignScriptedTest, TheEndlessCitiesArePlayedUntilTheDinosaurDies) {
  GameHarness game;
  CampaignDriver::Options options;
  options.upgrades = false;
  CampaignDriver driver(game, options);
  ASSERT_TRUE(driver.start()) << driver.getFailure();
  PlayerInfo* player = game.services().profile.get();
  const auto records = player->getLevelStorages();
  ASSERT_GT(records.size(), 11u);
  for (std::size_t i = 0; i < 11; ++i) records[i]->setLock(false);
  player->saveGame();

  ASSERT_TRUE(driver.playEndless()) << driver.getFailure();
  const std::vector<CampaignLevelRun>& runs = driver.getRuns();
  ASSERT_FALSE(runs.empty());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].endlessCity, static_cast<int>(i) + 1);
    EXPECT_EQ(runs[i].mode, MODE_HUNTING) << "every endless city is a score city";
    EXPECT_EQ(runs[i].result, i + 1 == runs.size() ? END_LOSE : END_WIN) << runs[i].describe();
  }
  EXPECT_NE(runs.back().describe().find("level=endless-"), std::string::npos);
}

// A long session plays the same cities again and again: once a city has been played, playing
// it again must leave the engine as it was, back on the city map — a texture, a listener, a
// timer or an action left behind by a level would pile up with every city played.
TEST(CampaignScriptedTest, ACityPlayedAgainLeavesTheEngineAsTheFirstPlayLeftIt) {
  GameHarness game;
  CampaignDriver::Options options;
  options.retries = 0;
  CampaignDriver driver(game, options);
  ASSERT_TRUE(driver.start()) << driver.getFailure();
  std::vector<std::string> footprints;
  for (int play = 0; play < 2; ++play) {
    // The same draws both times, so the second play is the first again (which pictures a
    // level loads depends on what drops and what the bot meets): whatever it leaves beyond
    // the first is left behind, not loaded for something new.
    engine::Random::getInstance().seed(7);
    ASSERT_TRUE(driver.playCatalogue(0, 1)) << driver.getFailure();
    ASSERT_TRUE(driver.reachCityMap()) << driver.getFailure();
    footprints.push_back(engineFootprint(game));
  }
  EXPECT_EQ(footprints[1], footprints[0]);
}

}  // namespace
