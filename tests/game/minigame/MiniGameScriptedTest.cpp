#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/forces/Car.h"
#include "game/minigame/GS_MiniGameJump.h"
#include "game/play/harness/GameHarness.h"

namespace {

// The nearest wall ahead of the runner's front, or none.
const Wall* wallAhead(const GS_MiniGameJump& game) {
  const float front = game.getDino()->getUnitPosition().x + 60;
  const Wall* nearest = nullptr;
  for (const auto& wall : game.getWalls()) {
    if (wall->getRect().getMaxX() > front && (!nearest || wall->getPosition().x < nearest->getPosition().x)) {
      nearest = wall.get();
    }
  }
  return nearest;
}

GS_MiniGameJump* openMiniGame(GameHarness& game) {
  EXPECT_TRUE(game.reachMainMenu());
  game.services().navigator.open(SCREEN_MINI_GAME_JUMP);
  game.step(2);
  return game.getScreenAs<GS_MiniGameJump>();
}

// A run of the jump mini game: walls jumped, a car smashed for a box, a wall hit, the best
// stored without its fraction, and the boxes opened one tap each.
TEST(MiniGameScriptedTest, ARunJumpsWallsSmashesCarsForBoxesAndEndsOnAWall) {
  GameHarness game;
  GS_MiniGameJump* screen = openMiniGame(game);
  ASSERT_NE(screen, nullptr);
  Dino* dino = screen->getDino();
  PlayerInfo* player = game.services().profile.get();
  const int boxesBefore = player->getNumberOfBox();

  // Jump each wall in time; leave the cars on the street to be smashed.
  int wallsCleared = 0;
  const Wall* last = nullptr;
  for (int frame = 0; frame < 60 * 60 && (wallsCleared < 3 || player->getNumberOfBox() == boxesBefore);
       ++frame) {
    const Wall* wall = wallAhead(*screen);
    if (wall != last && last) ++wallsCleared;
    last = wall;
    const float gap = wall ? wall->getPosition().x - dino->getUnitPosition().x : 1e9f;
    // A jump is high enough over a tall wall for about 0.4 s, from 0.34 s after it starts: it
    // begins when the runner is that far from the wall at its speed (points per frame).
    if (gap < 60 + 22 * screen->getSpeedLevel() && !dino->getIsAir()) game.pressKey(SDLK_SPACE);
    game.step();
    ASSERT_FALSE(screen->getEndShown()) << "hit a wall after " << wallsCleared;
  }
  EXPECT_GE(wallsCleared, 3);
  EXPECT_GT(player->getNumberOfBox(), boxesBefore) << "a smashed car gives a box";
  EXPECT_GT(screen->getDistance(), 10);

  // Now stop jumping: the next wall ends the run, and a second later its end shows.
  ASSERT_GT(game.stepUntil([&] { return screen->getEndShown(); }, 60 * 30), 0);
  const float distance = screen->getDistance();
  EXPECT_EQ(player->getHighScoreJumpGame(), static_cast<int>(distance));
  auto* score = dynamic_cast<engine::ui::Text*>(game.findNode("Text_Score"));
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getString(), std::to_string(static_cast<int>(distance)) + "m");

  // The boxes, one tap each, until none is left; the tip goes with the first.
  ASSERT_TRUE(game.clickNode("Button_next"));
  const int boxes = player->getNumberOfBox();
  ASSERT_GE(boxes, 1);
  engine::Node* tip = game.findNode("Text_tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isVisible());
  // What one box may hold: nothing, gold 1..5, 5 × 2..5, 10 × 5..10, or one diamond.
  auto goldABoxMayHold = [](int gold) {
    return gold == 0 || (gold >= 1 && gold <= 5) || (gold % 5 == 0 && gold >= 10 && gold <= 25) ||
           (gold % 10 == 0 && gold >= 50 && gold <= 100);
  };
  int gold = player->getGold();
  int diamonds = player->getDiamond();
  for (int opened = 0; opened < boxes; ++opened) {
    ASSERT_GT(game.stepUntil(
                  [&] {
                    engine::Node* box = game.findNode("Button_Box");
                    return box && box->isVisible() && box->getNumberOfRunningActions() >= 2;
                  },
                  60 * 3),
              0)
        << "box " << opened;
    ASSERT_TRUE(game.clickNode("Button_Box"));
    game.step();
    EXPECT_FALSE(tip->isVisible()) << "the tip goes once a box was opened";
    EXPECT_EQ(player->getNumberOfBox(), boxes - opened - 1);
    const int goldWon = player->getGold() - gold;
    const int diamondsWon = player->getDiamond() - diamonds;
    EXPECT_TRUE(goldABoxMayHold(goldWon)) << "box " << opened << " held " << goldWon << " gold";
    EXPECT_TRUE(diamondsWon == 0 || (diamondsWon == 1 && goldWon == 0))
        << "box " << opened << " held " << diamondsWon << " diamonds and " << goldWon << " gold";
    gold = player->getGold();
    diamonds = player->getDiamond();
    // The end board shows the money as it now stands, in whole numbers.
    for (const auto& [name, amount] : {std::pair{"Text_money", gold}, std::pair{"Text_diamond", diamonds}}) {
      auto* money = dynamic_cast<engine::ui::Text*>(game.findNode(name));
      ASSERT_NE(money, nullptr) << name;
      EXPECT_EQ(money->getString(), std::to_string(amount)) << name;
    }
  }
  game.step(120);
  EXPECT_FALSE(game.findNode("Button_Box")->isVisible()) << "no box is left to open";

  // Replay starts a fresh run in the same screen.
  ASSERT_TRUE(game.clickNode("Button_replay"));
  game.step(2);
  EXPECT_FALSE(screen->getEndShown());
  EXPECT_LT(screen->getDistance(), 1) << "counted from 0 again";
}

// No wall is laid while "Tap to jump" is up: until the first jump, or for three seconds
// without one. The first wall then comes well ahead of the runner.
TEST(MiniGameScriptedTest, TheRunStartsWithAMomentOfGraceWhileTheHintIsUp) {
  struct Case {
    int tapFrame;  // -1: no tap
    int hintGoneBy;
  };
  for (const Case& c : {Case{30, 31}, Case{-1, 3 * 60 + 2}}) {
    SCOPED_TRACE(c.tapFrame);
    GameHarness game;
    GS_MiniGameJump* screen = openMiniGame(game);
    ASSERT_NE(screen, nullptr);
    engine::Node* hint = game.findNode("Text_tap");
    ASSERT_NE(hint, nullptr);
    int frame = 0;
    for (; hint->isVisible() && frame < 60 * 10; ++frame) {
      EXPECT_TRUE(screen->getWalls().empty()) << "frame " << frame;
      if (frame == c.tapFrame) game.pressKey(SDLK_SPACE);
      game.step();
    }
    EXPECT_LE(frame, c.hintGoneBy);
    EXPECT_GT(frame, c.hintGoneBy - 3);
    game.step();
    ASSERT_FALSE(screen->getWalls().empty());
    EXPECT_GE(screen->getWalls().front()->getPosition().x - screen->getDino()->getUnitPosition().x, 1200);
  }
}

// A run that earned no box has no box to tap, and no tip to tap it.
TEST(MiniGameScriptedTest, WithoutBoxesTheBoxPanelShowsNoTip) {
  GameHarness game;
  GS_MiniGameJump* screen = openMiniGame(game);
  ASSERT_NE(screen, nullptr);
  game.services().profile->setNumberOfBox(0);
  screen->getDino()->setCurrentHp(0);
  ASSERT_GT(game.stepUntil([&] { return screen->getEndShown(); }, 60 * 3), 0);
  game.step(2);
  ASSERT_TRUE(game.clickNode("Button_next"));
  game.step(2);
  EXPECT_FALSE(game.findNode("Text_tip")->isVisible());
  EXPECT_FALSE(game.findNode("Button_Box")->isVisible());
}

TEST(MiniGameScriptedTest, ThePauseMenuStopsTheRunAndEveryButtonWorks) {
  GameHarness game;
  GS_MiniGameJump* screen = openMiniGame(game);
  ASSERT_NE(screen, nullptr);
  game.step(30);
  ASSERT_TRUE(game.clickNode("Button_Pause"));
  ASSERT_NE(screen->getPauseLayer(), nullptr);
  const float x = screen->getDino()->getUnitPosition().x;
  game.step(60);
  EXPECT_EQ(screen->getDino()->getUnitPosition().x, x) << "nothing moves while paused";

  PlayerInfo* player = game.services().profile.get();
  const bool sound = player->getIsSound();
  ASSERT_TRUE(game.clickNode("Button_Sound"));
  EXPECT_NE(player->getIsSound(), sound);
  const bool music = player->getIsMusic();
  ASSERT_TRUE(game.clickNode("Button_Music"));
  EXPECT_NE(player->getIsMusic(), music);
  ASSERT_TRUE(game.clickNode("Button_Control_Modern"));
  EXPECT_EQ(player->getControlType(), CONTROL_MODERN);
  auto* modern = dynamic_cast<engine::ui::Button*>(game.findNode("Button_Control_Modern"));
  ASSERT_NE(modern, nullptr);
  EXPECT_FALSE(modern->isEnabled()) << "the scheme in force cannot be chosen again";

  ASSERT_TRUE(game.clickNode("Button_Resume"));
  EXPECT_EQ(screen->getPauseLayer(), nullptr);
  game.step(10);
  EXPECT_GT(screen->getDino()->getUnitPosition().x, x);

  // The display follows the window's shape: the top bar hangs from the top edge.
  for (const auto& [width, height] : {std::pair{1000, 750}, std::pair{2520, 1080}, std::pair{1280, 720}}) {
    game.resizeWindow(width, height);
    game.step(2);
    engine::Node* top = game.findNode("Panel_top");
    ASSERT_NE(top, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_FLOAT_EQ(top->getPositionY(), visible.height) << width << "x" << height;
    EXPECT_FLOAT_EQ(top->getPositionX(), visible.width / 2) << width << "x" << height;
  }

  // Escape pauses and resumes too.
  game.pressKey(SDLK_ESCAPE);
  game.step();
  EXPECT_NE(screen->getPauseLayer(), nullptr);
  game.pressKey(SDLK_ESCAPE);
  game.step();
  EXPECT_EQ(screen->getPauseLayer(), nullptr);
}

// Running into the first wall again and again: the walls are laid out further apart the
// faster the run (620 to 1550 points at the starting speed), and every third run of one
// visit adds to the free gift.
TEST(MiniGameScriptedTest, WallsAreSpacedByTheSpeedAndEveryThirdRunAddsToTheGift) {
  GameHarness game;
  GS_MiniGameJump* screen = openMiniGame(game);
  ASSERT_NE(screen, nullptr);
  GameData* data = game.services().catalogue.get();
  const int gifts = data->getNumGamePlayReward();
  for (int run = 1; run <= 3; ++run) {
    // Each wall is laid ahead as the runner nears the last one, 20 × speed + 400 to
    // 50 × speed + 1000 points beyond it.
    const float speed = screen->getSpeedLevel();
    int gaps = 0;
    auto checkGaps = [&] {
      const auto& walls = screen->getWalls();
      for (std::size_t i = 1; i < walls.size(); ++i) {
        const float gap = walls[i]->getPosition().x - walls[i - 1]->getPosition().x;
        EXPECT_GE(gap, 20 * speed + 400 - 1) << run;
        EXPECT_LE(gap, 50 * speed + 1000) << run;
        ++gaps;
      }
      return screen->getEndShown();
    };
    ASSERT_GT(game.stepUntil(checkGaps, 60 * 20), 0) << run;
    EXPECT_GT(gaps, 0) << "a second wall was laid before the first was reached, run " << run;
    EXPECT_EQ(data->getNumGamePlayReward() - gifts, run == 3 ? 1 : 0) << run;
    ASSERT_TRUE(game.clickNode("Button_next")) << run;
    ASSERT_TRUE(game.clickNode("Button_replay")) << run;
    game.step();
  }
}

}  // namespace
