// A level played by the bot is recorded, then played back twice from its replay in fresh
// games: once drawing every frame at exactly 1/60 s, once through the real-time loop with
// uneven gaps between frames and only one frame in seven drawn. The world's fingerprint is
// compared every simulated second, and the ends must agree with the recording's.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Director.h"
#include "game/app/GS_Loading.h"
#include "game/app/ReplayPlayer.h"
#include "game/content/AnimatePacker3.h"
#include "game/data/PlayerInfo.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/LevelStateHash.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"
#include "game/replay/ReplayFile.h"

namespace {

// The world's fingerprint at every whole second of the level's frames, and how it ended.
struct PlayedLevel {
  std::map<int, std::uint64_t> hashes;
  ReplayOutcome outcome;
  Replay replay;
};

void sampleEverySecond(GS_GamePlay* screen, PlayedLevel& run) {
  screen->schedule(
      [screen, &run](float) {
        const int frame = screen->getRecording().getFrame();
        if (frame > 0 && frame % 60 == 0 && !run.hashes.count(frame) && screen->getLevel())
          run.hashes[frame] = hashLevelState(*screen->getLevel());
      },
      "replay-fingerprint");
}

PlayedLevel recordWithTheBot(MainDinoType main, DinoType sidekick, int levelIndex) {
  PlayedLevel run;
  GameHarness game;
  EXPECT_TRUE(game.reachMainMenu());
  PlayerInfo* player = game.services().profile.get();
  player->setSelectedMain(main);
  player->updateDinoInfo();
  player->setSelectedDino(sidekick);
  game.services().animations->loadAnimations(GS_Loading::kMainDinoPacks[main]);
  GS_GamePlay::startLevel(game.services(), levelIndex);
  EXPECT_GT(game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  // The first level asks for a control scheme first.
  if (levelIndex == 0) {
    EXPECT_TRUE(game.clickNode("Button_4"));
  }
  GS_GamePlay* screen = game.getGamePlay();
  sampleEverySecond(screen, run);
  LevelBot bot(game);
  bot.playLevel(60 * 60 * 4);
  game.step(2);
  EXPECT_TRUE(screen->getRecording().hasEnded()) << "the bot finished the level";
  run.replay = screen->getRecording().getReplay();
  if (run.replay.outcome) run.outcome = *run.replay.outcome;
  return run;
}

enum class Pace { EVERY_FRAME_DRAWN, UNEVEN_ONE_IN_SEVEN_DRAWN };

PlayedLevel playBack(const Replay& recorded, Pace pace) {
  PlayedLevel run;
  GameHarness game;
  EXPECT_TRUE(game.reachMainMenu());
  // Through the file, as a replay reaches a player.
  replayfile::ReadResult read = replayfile::read(replayfile::write(recorded));
  EXPECT_TRUE(read.ok) << read.error;
  auto replay = std::make_shared<const Replay>(read.replay);
  engine::Director* director = engine::Director::getInstance();
  GS_GamePlay* screen = replayplayer::createScreen(game.services(), replay);
  EXPECT_NE(screen, nullptr);
  if (!screen) return run;
  director->replaceScene(screen);
  sampleEverySecond(screen, run);
  const int limit = static_cast<int>(replay->commands.size()) + replayplayer::kFramesPastTheCommands;
  if (pace == Pace::EVERY_FRAME_DRAWN) {
    for (int i = 0; i < limit && !screen->getRecording().hasEnded(); ++i) game.step();
  } else {
    // Real time in uneven gaps (none longer than the loop's catch-up cap), as a loaded
    // machine or a display of another rate gives it.
    const double gaps[] = {0.005, 0.030, 1.0 / 60, 0.061, 0.002, 0.011, 0.045};
    for (int i = 0; i < 4 * limit && !screen->getRecording().hasEnded(); ++i) {
      game.setDrawing(i % 7 == 0);
      director->advanceRealTime(gaps[i % 7]);
    }
    game.setDrawing(true);
  }
  EXPECT_TRUE(screen->getRecording().hasEnded()) << "the replay came to its end";
  if (screen->getRecording().hasEnded()) run.outcome = *screen->getRecording().getReplay().outcome;
  return run;
}

// The first second whose fingerprints differ, or -1.
int firstDifference(const PlayedLevel& a, const PlayedLevel& b) {
  for (const auto& [frame, hash] : a.hashes) {
    auto other = b.hashes.find(frame);
    if (other == b.hashes.end() || other->second != hash) return frame / 60;
  }
  return a.hashes.size() == b.hashes.size() ? -1 : static_cast<int>(a.hashes.size());
}

TEST(ReplayPlaybackTest, AReplayPlaysTheSameWorldAtAnyDrawingRate) {
  struct Case {
    const char* name;
    MainDinoType main;
    DinoType sidekick;
    int level;
  };
  const Case cases[] = {{"the first city with a Triceratops", MAIN_TREX, SIDEKICK_TRICERATOPS, 0},
                        {"the second city, a giganoto alone", MAIN_GIGANOTO, SIDEKICK_NONE, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayedLevel recorded = recordWithTheBot(c.main, c.sidekick, c.level);
    ASSERT_TRUE(recorded.replay.outcome);
    ASSERT_GT(recorded.hashes.size(), 10u) << "the level lasted some seconds";

    const PlayedLevel steady = playBack(recorded.replay, Pace::EVERY_FRAME_DRAWN);
    const PlayedLevel uneven = playBack(recorded.replay, Pace::UNEVEN_ONE_IN_SEVEN_DRAWN);
    EXPECT_EQ(firstDifference(recorded, steady), -1) << "the first second the playback went its own way";
    EXPECT_EQ(firstDifference(steady, uneven), -1) << "the first second the uneven playback went its own way";
    EXPECT_EQ(steady.outcome.differencesFrom(recorded.outcome), "");
    EXPECT_EQ(uneven.outcome.differencesFrom(recorded.outcome), "");
  }
}

}  // namespace
