// Every menu screen as the running game draws it, at 16:9 and 21:9, with a player who has
// come some way: gold and diamonds, a few cities open, a sidekick bought. Each picture is
// saved to the case's own temporary folder; the menu_screens target also writes them to
// docs/screens/.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/ui/PageView.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/GS_Option.h"
#include "game/play/harness/GameHarness.h"
#include "support/TemporaryFolder.h"

namespace {

struct Shape {
  const char* name;
  int width;
  int height;
};

class MenuScreensTest : public ::testing::TestWithParam<Shape> {
 protected:
  void shoot(GameHarness& game, const std::string& screen) {
    const Shape shape = GetParam();
    const std::string file = screen + "_" + shape.name + ".png";
    EXPECT_TRUE(game.saveScreenshot(pictures.path() + file)) << file;
    if (const char* docs = std::getenv("STOMPOLIS_SCREENS_DOCS")) {
      EXPECT_TRUE(game.saveScreenshot(std::string(docs) + "/" + file)) << file;
    }
  }

  TemporaryFolder pictures{"stompolis-menu-screens"};
};

// A player five cities in, with money and the raptor.
void comeSomeWay(GameHarness& game) {
  PlayerInfo* player = game.services().profile.get();
  engine::Vector<LevelStorage*> records = player->getLevelStorages();
  for (std::size_t i = 0; i < records.size() && i < 5; ++i) records[i]->setLock(false);
  player->setLevelIndex(4);
  player->setGold(12840);
  player->setDiamond(42);
  player->buyDino(SIDEKICK_VELOCIRAPTOR);
  player->setSelectedDino(SIDEKICK_VELOCIRAPTOR);
}

TEST_P(MenuScreensTest, EveryMenuScreenAsTheGameDrawsIt) {
  GameHarness::Options options;
  options.windowWidth = GetParam().width;
  options.windowHeight = GetParam().height;
  GameHarness game(options);
  ASSERT_TRUE(game.reachMainMenu());
  comeSomeWay(game);
  game.step(30);
  shoot(game, "GS_MainMenu");

  ASSERT_TRUE(game.clickNode("Button_Option"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_Option>() != nullptr; }, 10), 0);
  game.step(120);  // the dinosaur has started its walk
  shoot(game, "GS_Option");

  game.pressKey(SDLK_ESCAPE);
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_MainMenu>() != nullptr; }, 10), 0);
  ASSERT_TRUE(game.clickNode("Button_Play"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_ChooseLevel>() != nullptr; }, 10), 0);
  game.step(40);
  EXPECT_EQ(game.getScreenAs<GS_ChooseLevel>()->getPageView()->getCurrentPageIndex(), 4);
  game.pressKey(SDLK_DOWN);  // the keyboard's focus, on the map
  game.step(2);
  shoot(game, "GS_ChooseLevel");

  ASSERT_TRUE(game.clickNode("Button_Start"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_DinoSelect>() != nullptr; }, 10), 0);
  game.step(40);
  shoot(game, "GS_DinoSelect");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreensTest,
                         ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"21x9", 1680, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
