#include "game/menus/MenuFocus.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "MenuHarness.h"
#include "game/data/GameData.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_Option.h"
#include "game/menus/PopUpMessage.h"

namespace {

using namespace menutest;

bool isInside(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

void pressButton(GameHarness& game, int button) {
  game.controllerButton(button, true);
  game.step();
  game.controllerButton(button, false);
  game.step();
}

TEST(MenuFocusTest, AControllerAloneReachesTheOptionsAndComesBack) {
  GameHarness game;
  reachMainMenu(game);
  MenuFocus* focus = childOf<MenuFocus>(game.getScreen());
  ASSERT_NE(focus, nullptr);
  EXPECT_FALSE(focus->isShown());
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Play")) << "the first press shows where the focus is";
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Option"));
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Option")) << "nothing further down";
  pressButton(game, SDL_CONTROLLER_BUTTON_A);
  ASSERT_NE(waitFor<GS_Option>(game, 1), nullptr);
  pressButton(game, SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_NE(waitFor<GS_MainMenu>(game, 1), nullptr);

  // The mouse takes over: the frame goes.
  focus = childOf<MenuFocus>(game.getScreen());
  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(focus->isShown());
  game.click(engine::Vec2(5, 5));
  EXPECT_FALSE(focus->isShown());
}

TEST(MenuFocusTest, WhileAPopUpIsOpenOnlyItsButtonsTakeTheFocus) {
  GameHarness game;
  reachMainMenu(game);
  game.services().catalogue->setHasRewardVideo(true);
  GS_ChooseLevel* map = open<GS_ChooseLevel>(game, SCREEN_CHOOSE_LEVEL);
  game.pressKey(SDLK_DOWN);
  ASSERT_TRUE(map->getFocus()->isShown());
  ASSERT_TRUE(game.clickNode("Button_Gift"));
  PopUpMessage* question = childOf<PopUpMessage>(map);
  ASSERT_NE(question, nullptr);
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_RIGHT}) {
    game.pressKey(key);
    EXPECT_TRUE(isInside(map->getFocus()->getFocused(), question)) << SDL_GetKeyName(key);
  }
  // Enter answers it, and the screen below has the focus again.
  game.pressKey(SDLK_RETURN);
  EXPECT_EQ(childOf<PopUpMessage>(map), nullptr);
  EXPECT_FALSE(isShown(map->getCover()));
  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(isInside(map->getFocus()->getFocused(), map));
}

}  // namespace
