#pragma once

#include <gtest/gtest.h>

#include "game/content/LanguageManager.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"

// The first steps every scripted play shares.

// From a first start to the main menu.
inline void reachMenu(GameHarness& game) { ASSERT_TRUE(game.reachMainMenu()); }

// Steps until a gameplay screen shows its display (its level is loaded and running).
inline void waitForDisplay(GameHarness& game) {
  ASSERT_GT(game.stepUntil(
                [&] {
                  GS_GamePlay* screen = game.getGamePlay();
                  return screen && screen->getIsDisplayLoaded();
                },
                120),
            0);
}

// The menu's play button, the city map's start on the city last chosen, then the level's display.
inline void playFromMenu(GameHarness& game) {
  ASSERT_TRUE(game.clickText(game.services().texts->getText("play")));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_ChooseLevel>() != nullptr; }, 10), 0);
  game.step(30);  // the map glides to the city last chosen
  ASSERT_TRUE(game.clickNode("Button_Start"));
  waitForDisplay(game);
}

// The dinosaur selection's play button, then the level's display.
inline void playFromDinoSelect(GameHarness& game) {
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_DinoSelect>() != nullptr; }, 10), 0);
  game.step(2);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  waitForDisplay(game);
}

inline void startFirstLevel(GameHarness& game) {
  playFromMenu(game);
  EXPECT_EQ(game.getGamePlay()->getLevelIndex(), 0);
}
