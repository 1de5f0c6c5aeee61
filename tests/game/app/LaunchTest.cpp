#include "game/app/AppDelegate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/GLWindow.h"
#include "game/app/GS_Loading.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_MainMenu.h"
#include "support/TemporaryFolder.h"

namespace {

// Starts the real game under SDL's offscreen video driver: a GL context on the software
// rasteriser, no display needed.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Keeps the GL driver loaded for the whole process: unloading it with the last window
    // would orphan the driver's own allocations and the leak checker would report them.
    static bool driverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    ASSERT_TRUE(driverLoaded) << SDL_GetError();
    engine::FileUtils::getInstance()->setContentRoot(STOMPOLIS_TEST_CONTENT_DIR);
    // The game saves its profile on start: keep the player's own folder out of it.
    ASSERT_FALSE(saves.path().empty());
    engine::FileUtils::getInstance()->setWritablePath(saves.path());
  }
  void TearDown() override {
    // Every launch starts from nothing loaded and a profile of its own.
    engine::UserDefault::destroyInstance();
    PlayerInfo::destroyInstance();
    GameData::destroyInstance();
    loadFinished = false;
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
  }

  TemporaryFolder saves{"stompolis-launch"};
};

TEST_F(LaunchTest, OpensTheWindowAtTheDesignResolutionAndShowsTheSplash) {
  AppDelegate game;
  engine::Application application(game);
  application.setFrameLimit(1);
  ASSERT_EQ(application.run(), 0);

  engine::Director* director = engine::Director::getInstance();
  EXPECT_EQ(WINDOW_SIZE_WIDTH, 1500);
  EXPECT_EQ(WINDOW_SIZE_HEIGHT, 750);
  // The whole design width is visible; the height follows the window's 2:1 shape.
  EXPECT_EQ(director->getVisibleSize(), engine::Size(1280, 640));
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  ASSERT_NE(dynamic_cast<GS_Loading*>(director->getRunningScene()), nullptr);
  EXPECT_EQ(GameState::getCurrentGameState(), director->getRunningScene());
}

TEST_F(LaunchTest, TheCommandLineShapesTheWindow) {
  struct Case {
    LaunchOptions options;
    int width, height;
    bool fullscreen;
  };
  LaunchOptions sized;
  sized.windowWidth = 1280;
  sized.windowHeight = 720;
  LaunchOptions fullscreen;
  fullscreen.fullscreen = true;
  LaunchOptions windowed;
  windowed.fullscreen = false;
  const Case cases[] = {{sized, 1280, 720, false}, {fullscreen, 0, 0, true}, {windowed, 1500, 750, false}};
  for (const Case& c : cases) {
    {
      AppDelegate game(c.options);
      engine::Application application(game);
      application.setFrameLimit(1);
      ASSERT_EQ(application.run(), 0);
      EXPECT_EQ(application.getWindow()->isFullscreen(), c.fullscreen);
      if (c.width > 0) {
        EXPECT_EQ(WINDOW_SIZE_WIDTH, c.width);
        EXPECT_EQ(WINDOW_SIZE_HEIGHT, c.height);
      }
    }
    TearDown();
    SetUp();
  }
}

TEST_F(LaunchTest, QuittingAtTheMenuEndsTheRunOnceTheMenuWasDrawn) {
  LaunchOptions options;
  options.quitAtMenu = true;
  AppDelegate game(options);
  engine::Application application(game);
  // A limit far beyond the few frames the start takes, so that only the menu ends the run.
  application.setFrameLimit(600);
  EXPECT_FALSE(game.hasShownMenu());
  ASSERT_EQ(application.run(), 0);
  EXPECT_TRUE(game.hasShownMenu());
  EXPECT_LT(application.getFramesRun(), 600u);
  EXPECT_NE(dynamic_cast<GS_MainMenu*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(LaunchTest, TheFrameLoopStopsInTheBackgroundAndRestartsInTheForeground) {
  AppDelegate game;
  engine::Application application(game);
  application.setFrameLimit(1);
  ASSERT_EQ(application.run(), 0);

  game.applicationDidEnterBackground();
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  game.applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

}  // namespace
