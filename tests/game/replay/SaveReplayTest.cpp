// A level played to its results lands among the recent replays; "Save replay" on the
// results keeps it for good, and the kept file is the level as it was played.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"

namespace {

TEST(SaveReplayTest, TheResultsKeepTheLevelsReplayForGood) {
  GameHarness game;
  ASSERT_TRUE(game.reachMainMenu());
  GS_GamePlay::startLevel(game.services(), 1);
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  game.setDrawingOneFrameIn(8);
  LevelBot bot(game);
  bot.playLevel(60 * 60 * 4);
  ASSERT_GT(game.stepUntil([&] { return game.findText("SAVE REPLAY").has_value(); }, 120), 0)
      << "the results offer to save the replay";
  ReplayArchive archive;
  ASSERT_EQ(archive.list().size(), 1u) << "the level is among the recent replays";
  EXPECT_TRUE(archive.list()[0].recent);

  game.setDrawingOneFrameIn(1);
  game.step(2);
  ASSERT_TRUE(game.clickText("SAVE REPLAY"));
  game.step(2);
  EXPECT_TRUE(game.findText("REPLAY SAVED").has_value());
  std::string kept;
  for (const ReplayArchive::Entry& entry : archive.list()) {
    if (!entry.recent) kept = entry.path;
  }
  ASSERT_FALSE(kept.empty()) << "a kept replay beside the recent one";
  const replayfile::ReadResult read = replayfile::load(kept);
  ASSERT_TRUE(read.ok) << read.error;
  const Replay& played = *game.getGamePlay()->getRecording().getLastEnded();
  EXPECT_EQ(read.replay.commands, played.commands);
  ASSERT_TRUE(read.replay.outcome);
  EXPECT_EQ(read.replay.outcome->differencesFrom(*played.outcome), "");
  EXPECT_NE(kept.find("_city-2_score-" + std::to_string(played.outcome->score)), std::string::npos) << kept;
}

// An error that ends the game in a level (an assertion, a crash) says the last words: the
// replay so far is saved for the bug report.
TEST(SaveReplayTest, AnErrorInALevelLeavesItsReplaySoFar) {
  GameHarness game;
  ASSERT_TRUE(game.reachMainMenu());
  GS_GamePlay::startLevel(game.services(), 1);
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  game.keyDown(SDLK_RIGHT);
  game.step(120);
  engine::sayLastWords();
  std::string report;
  for (const ReplayArchive::Entry& entry : ReplayArchive().list()) {
    if (entry.name.rfind("crash-", 0) == 0) report = entry.path;
  }
  ASSERT_FALSE(report.empty()) << "the replay so far is saved";
  const replayfile::ReadResult read = replayfile::load(report);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_FALSE(read.replay.outcome) << "the level did not end";
  EXPECT_EQ(read.replay.commands.size(), static_cast<std::size_t>(game.getGamePlay()->getRecording().getFrame()));
  ASSERT_FALSE(read.replay.commands.empty());
  EXPECT_EQ(read.replay.commands.back().move, 1) << "walking right when it stopped";
}

}  // namespace
