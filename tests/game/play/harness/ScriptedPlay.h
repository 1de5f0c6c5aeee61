#pragma once

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "game/content/LanguageManager.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/MapGame.h"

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

// A unit of the kind at the point of the running level, made by a spawn rule as a city makes it.
inline MapObject* spawnUnit(GameHarness& game, InfoObjectType type, engine::Vec2 at, bool airDrop = false) {
  MapGame* map = game.getMap();
  engine::RefPtr<InfoCreateObject> rule = InfoCreateObject::create();
  rule->setType(type);
  rule->setPosition(at);
  rule->setIsAirDrop(airDrop);
  rule->setUnitCount(1);
  rule->setBounding(engine::Rect(-19, 1, 34, 64));
  MapObject* unit = rule->createObject(static_cast<float>(map->getGroundLevel()), map->getUnitFactory(), game.getLevel());
  if (unit) map->pushMapObject(unit);
  return unit;
}
