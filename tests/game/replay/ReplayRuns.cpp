/*
 * Runs whole levels in a GameHarness and gathers a PlayedLevel from each. recordWithTheBot
 * prepares the profile, starts the level, lets the bot play and takes the recording; playBack
 * feeds a recording to a replay screen at a chosen pace. Both hang the same sampler on their
 * screen, so firstDifference can compare the worlds frame by frame. Failures are noted with
 * EXPECT, since the functions return a value, and callers learn of them from ended as well.
 */
#include "ReplayRuns.h"

#include <gtest/gtest.h>

#include <memory>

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

// The callback holds a reference to run, so run must outlive the screen; both callers declare it
// before the harness, which is therefore destroyed first.
void sampleEverySecond(GS_GamePlay* screen, PlayedLevel& run) {
  screen->schedule(
      [screen, &run](float) {
        const int frame = screen->getRecording().getFrame();
        // Hashes are keyed by the recording's frame: 60, 120 and so on. If a later call finds the
        // same frame number again, the first hash stands.
        if (frame > 0 && frame % 60 == 0 && !run.hashes.count(frame) && screen->getLevel())
          run.hashes[frame] = hashLevelState(*screen->getLevel());
      },
      "replay-fingerprint");
}

}  // namespace

PlayedLevel recordWithTheBot(MainDinoType main, const int upgrades[5], DinoType sidekick, int levelIndex,
                             int pauseAfter) {
  PlayedLevel run;
  GameHarness game;
  EXPECT_TRUE(game.reachMainMenu());
  PlayerInfo* player = game.services().profile.get();
  player->setSelectedMain(main);
  player->updateDinoInfo();
  player->setDinoPowerLevel(upgrades[UPGRADE_POWER]);
  player->setDinoHealLevel(upgrades[UPGRADE_HEAL]);
  player->setDinoSpeedLevel(upgrades[UPGRADE_SPEED]);
  player->setDinoJumpLevel(upgrades[UPGRADE_JUMP]);
  player->setDinoSkillLevel(upgrades[UPGRADE_SKILL]);
  player->setSelectedDino(sidekick);
  // The level is started directly, not through the menus, so the chosen dinosaur's pack is loaded
  // here. The table is indexed by main and must keep the order of MainDinoType.
  game.services().animations->loadAnimations(GS_Loading::kMainDinoPacks[main]);
  GS_GamePlay::startLevel(game.services(), levelIndex);
  EXPECT_GT(game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  // The first level asks for a control scheme first.
  if (levelIndex == 0) {
    EXPECT_TRUE(game.clickNode("Button_4"));
  }
  GS_GamePlay* screen = game.getGamePlay();
  // A missing screen has already failed the check above; the run goes back with ended still false.
  if (!screen) return run;
  sampleEverySecond(screen, run);
  game.setDrawingOneFrameIn(8);
  LevelBot bot(game);
  if (pauseAfter > 0) {
    for (int i = 0; i < pauseAfter; ++i) bot.playFrame();
    // The playback presses no Escape, so this pause must leave no mark on the recorded level if
    // the hashes are to agree.
    game.pressKey(SDLK_ESCAPE);
    EXPECT_TRUE(screen->getIsPaused());
    game.step(90);
    game.pressKey(SDLK_ESCAPE);
    EXPECT_FALSE(screen->getIsPaused());
  }
  bot.playLevel(60 * 60 * 6);
  game.step(2);
  run.ended = screen->getRecording().hasEnded();
  EXPECT_TRUE(run.ended) << "the bot finished the level";
  run.replay = screen->getRecording().getReplay();
  if (run.replay.outcome) run.outcome = *run.replay.outcome;
  return run;
}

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
  // The end may come some frames after the last command; the limit stops a replay that never gets
  // there.
  const int limit = static_cast<int>(replay->commands.size()) + replayplayer::kFramesPastTheCommands;
  if (pace == Pace::UNEVEN_ONE_IN_SEVEN_DRAWN) {
    // Real time in uneven gaps (none longer than the loop's catch-up cap), as a loaded
    // machine or a display of another rate gives it.
    const double gaps[] = {0.005, 0.030, 1.0 / 60, 0.061, 0.002, 0.011, 0.045};
    // Seven gaps add up to about 0.171 s, some 10 frames of 1/60 s, so a pass covers about one and
    // a half frames on average. A short gap may complete none, and four times the limit leaves
    // ample room.
    for (int i = 0; i < 4 * limit && !screen->getRecording().hasEnded(); ++i) {
      game.setDrawing(i % 7 == 0);
      director->advanceRealTime(gaps[i % 7]);
    }
    game.setDrawing(true);
  } else {
    game.setDrawing(pace == Pace::EVERY_FRAME_DRAWN);
    for (int i = 0; i < limit && !screen->getRecording().hasEnded(); ++i) game.step();
  }
  run.ended = screen->getRecording().hasEnded();
  EXPECT_TRUE(run.ended) << "the replay came to its end";
  if (run.ended) run.outcome = *screen->getRecording().getReplay().outcome;
  return run;
}

int firstDifference(const PlayedLevel& a, const PlayedLevel& b) {
  for (const auto& [frame, hash] : a.hashes) {
    auto other = b.hashes.find(frame);
    // The map is ordered, so the first mismatch is the earliest: frame 180 gives 3. A second that
    // b never reached counts as a difference.
    if (other == b.hashes.end() || other->second != hash) return frame / 60;
  }
  // Here all of a was found in b, so unequal sizes mean b ran longer: 10 hashes against 12 give
  // 10.
  return a.hashes.size() == b.hashes.size() ? -1 : static_cast<int>(a.hashes.size());
}
