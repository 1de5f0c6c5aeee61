// The whole way of a new player through the menus, with the mouse as a player would:
// first start, main menu, the city map, the first city alone, its results, back to the map,
// the second city, the dinosaur selection, a sidekick bought and chosen, and that city
// played with it to its results.

#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "engine/ui/PageView.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/LevelBot.h"
#include "game/world/MapGame.h"

namespace {

using namespace menutest;

// Plays the level on the screen with the bot until its results show; the level's end.
EndGameType playToTheResults(GameHarness& game) {
  if (game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120) < 0)
    return END_NONE;
  // The first city asks for the controls once.
  if (game.getGamePlay()->getSelectController()) {
    EXPECT_TRUE(game.clickNode("Button_4"));
  }
  LevelBot bot(game);
  const EndGameType end = bot.playLevel(60 * 60 * 6);
  EXPECT_GT(game.stepUntil([&] { return game.getGamePlay()->getIsResultsShown(); }, 200), 0);
  return end;
}

TEST(PlayerJourneyTest, FromTheFirstStartThroughTwoCitiesAndTheFirstSidekick) {
  GameHarness game;
  reachMainMenu(game);
  PlayerInfo* player = game.services().profile.get();

  // Play opens the city map on the first city, the only one open.
  ASSERT_TRUE(game.clickNode("Button_Play"));
  GS_ChooseLevel* map = waitFor<GS_ChooseLevel>(game);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getPageView()->getCurrentPageIndex(), 0);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  ASSERT_EQ(playToTheResults(game), END_WIN);
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_NONE) << "the first city is played alone";
  EXPECT_FALSE(player->getLevelStorages()[1]->getLock());

  // The results lead back to the map, which shows the second city now.
  ASSERT_TRUE(game.clickNode("Button_Next"));
  game.step(5);
  ASSERT_TRUE(game.clickNode("Button_Menu"));
  map = waitFor<GS_ChooseLevel>(game);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getPageView()->getCurrentPageIndex(), 1);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  GS_DinoSelect* select = waitFor<GS_DinoSelect>(game);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->getSelectedIndex(), -1);

  // The raptor opens with the second city; the player buys it with what they earned.
  ASSERT_FALSE(select->isLocked(SIDEKICK_VELOCIRAPTOR));
  const int price = select->getEntries()[SIDEKICK_VELOCIRAPTOR].price;
  if (player->getDiamond() < static_cast<float>(price)) player->addDiamond(price);
  const float diamonds = player->getDiamond();
  game.click(GameHarness::centreOf(select->getListView()->getItem(SIDEKICK_VELOCIRAPTOR)));
  ASSERT_TRUE(game.clickNode("Button_OK"));
  game.step(30);
  EXPECT_EQ(player->getDiamond(), diamonds - static_cast<float>(price));
  EXPECT_TRUE(player->isAvailableDino(SIDEKICK_VELOCIRAPTOR));
  EXPECT_EQ(select->getSelectedIndex(), SIDEKICK_VELOCIRAPTOR);

  // Play: the second city with the raptor.
  ASSERT_TRUE(game.clickNode("Button_Start"));
  ASSERT_NE(waitFor<GS_GamePlay>(game, 1), nullptr);
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_VELOCIRAPTOR);
  EXPECT_EQ(game.getGamePlay()->getLevelIndex(), 1);
  EXPECT_EQ(game.services().catalogue->getCurrentLevel(), game.services().catalogue->getLevelInfos()[1]);
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  ASSERT_EQ(game.getMap()->getBabyDinos().size(), 1u) << "the raptor beside the dinosaur";
  EXPECT_NE(playToTheResults(game), END_NONE);
}

}  // namespace
