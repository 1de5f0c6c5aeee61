/*
 * Installs builders in a navigator and opens screens through it, then looks at the scene the
 * director has queued next. A successful open only queues the new scene; a failed one must leave
 * the queue empty, so that the running scene survives the next frame.
 */
#include "game/core/ScreenNavigator.h"

#include <gtest/gtest.h>

#include "engine/app/TransitionFade.h"
#include "support/EngineFixture.h"

namespace {

class ScreenNavigatorTest : public EngineFixture {
 protected:
  ScreenNavigator& navigator() { return screens; }
  ScreenNavigator screens;
};

TEST_F(ScreenNavigatorTest, OpensTheInstalledScreenWithItsArgumentAndTransition) {
  runScene();
  int builtFor = -1;
  engine::Scene* built = nullptr;
  navigator().install(SCREEN_GAME_PLAY, [&](int level) {
    builtFor = level;
    built = engine::Scene::create();
    return built;
  });

  ASSERT_TRUE(navigator().open(SCREEN_GAME_PLAY, 4, ScreenTransition::FADE));
  EXPECT_EQ(builtFor, 4);
  // The fade wraps the new screen; the running one stays until the next frame boundary.
  EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director->getNextScene()), nullptr);

  ASSERT_TRUE(navigator().open(SCREEN_GAME_PLAY, 2));
  // The second open replaces the queued fade before any frame ran, and without a transition the
  // built scene itself is queued.
  EXPECT_EQ(director->getNextScene(), built);
}

TEST_F(ScreenNavigatorTest, AScreenWithoutBuilderOrThatCannotBeBuiltKeepsTheRunningOne) {
  engine::Scene* running = runScene();
  EXPECT_FALSE(navigator().isInstalled(SCREEN_OPTION));
  EXPECT_FALSE(navigator().open(SCREEN_OPTION));

  navigator().install(SCREEN_OPTION, [](int) -> engine::Scene* { return nullptr; });
  EXPECT_FALSE(navigator().open(SCREEN_OPTION));
  EXPECT_EQ(director->getNextScene(), nullptr);
  // A queued swap would take effect in this frame, so stepping it shows that the running scene
  // really stays.
  step(1.0f / 60);
  EXPECT_EQ(director->getRunningScene(), running);
}

}  // namespace
