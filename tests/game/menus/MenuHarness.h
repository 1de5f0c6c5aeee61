#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/LevelStorage.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/harness/GameHarness.h"

namespace menutest {

// From a first start to the main menu. The frames are not drawn: these tests read the
// screens, they do not look at them.
inline void reachMainMenu(GameHarness& game) {
  ASSERT_TRUE(game.isBooted());
  game.setDrawing(false);
  ASSERT_TRUE(game.reachMainMenu());
}

// Waits until the newest screen is a T (and a few frames more, so it has settled).
template <typename T>
T* waitFor(GameHarness& game, int settleFrames = 30) {
  if (game.stepUntil([&] { return game.getScreenAs<T>() != nullptr; }, 60) < 0) return nullptr;
  game.step(settleFrames);
  return game.getScreenAs<T>();
}

// Opens `screen` through the navigator, as another screen would, and waits for it.
template <typename T>
T* open(GameHarness& game, ScreenId screen, int argument = 0) {
  game.services().navigator.open(screen, argument);
  return waitFor<T>(game);
}

// Opens the first `count` levels of the profile (the rest locked).
inline void unlockLevels(GameHarness& game, int count) {
  const engine::Vector<LevelStorage*> records = game.services().profile->getLevelStorages();
  for (std::size_t i = 0; i < records.size(); ++i) records[i]->setLock(static_cast<int>(i) >= count);
}

template <typename T = engine::Node>
T* find(GameHarness& game, const std::string& name) {
  return dynamic_cast<T*>(game.findNode(name));
}

// The first child of `parent` of kind T (a pop-up on a screen), or none.
template <typename T>
T* childOf(engine::Node* parent) {
  for (engine::Node* child : parent->getChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

inline std::string textOf(engine::Node* node) {
  auto* text = dynamic_cast<engine::ui::Text*>(node);
  return text ? text->getString() : std::string("(no text)");
}

inline bool isShown(engine::Node* node) {
  auto* widget = dynamic_cast<engine::ui::Widget*>(node);
  return widget ? widget->isVisibleInTree() : node && node->isVisible();
}

}  // namespace menutest
