#include "game/app/AppDelegate.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLWindow.h"
#include "engine/render/RenderDevice.h"
#include "game/app/GS_Loading.h"
#include "game/core/ScreenSize.h"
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
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_TEST_CONTENT_DIR);
    // The game saves its profile on start: keep the player's own folder out of it.
    ASSERT_FALSE(saves.path().empty());
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
  }
  void TearDown() override {
    // Every launch starts from nothing loaded and a profile of its own: the game's session
    // ended with its delegate.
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

// A pixel of the splash picture where the loading screen shows it, covering a window of
// `windowWidth` × `windowHeight` pixels, centred.
struct SplashPicture {
  SDL_Surface* rgba = nullptr;
  explicit SplashPicture(const char* file) {
    SDL_Surface* decoded = IMG_Load(file);
    if (decoded) rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
  }
  ~SplashPicture() { SDL_FreeSurface(rgba); }
  // The picture's pixel drawn at the window pixel (x, y), y from the top.
  const std::uint8_t* pixelAt(int x, int y, int windowWidth, int windowHeight) const {
    const float scale = std::max(static_cast<float>(windowWidth) / static_cast<float>(rgba->w),
                                 static_cast<float>(windowHeight) / static_cast<float>(rgba->h));
    const int px = static_cast<int>(static_cast<float>(rgba->w) / 2 +
                                    (static_cast<float>(x) - static_cast<float>(windowWidth) / 2) / scale);
    const int py = static_cast<int>(static_cast<float>(rgba->h) / 2 +
                                    (static_cast<float>(y) - static_cast<float>(windowHeight) / 2) / scale);
    return static_cast<const std::uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
  }
};

TEST_F(LaunchTest, TheFirstPresentedFrameIsTheSplashAndTheLoadingComesAfterIt) {
  AppDelegate game;
  engine::Application application(game);
  application.setFrameLimit(1);
  ASSERT_EQ(application.run(), 0);
  EXPECT_FALSE(loadFinished) << "the loading ran before the splash was presented";

  std::vector<std::uint8_t> frame;
  engine::RenderDevice* device = engine::Director::getInstance()->getRenderDevice();
  ASSERT_TRUE(device && device->readPixels(0, 0, WINDOW_SIZE_WIDTH, WINDOW_SIZE_HEIGHT, frame));
  SplashPicture splash((std::string(STOMPOLIS_TEST_CONTENT_DIR) + "/gui/splashscreen.png").c_str());
  ASSERT_NE(splash.rgba, nullptr) << IMG_GetError();
  // A spread of points over the window, away from the edges the filtering softens.
  for (const auto& [fx, fy] :
       {std::pair{0.5f, 0.5f}, {0.2f, 0.3f}, {0.8f, 0.3f}, {0.25f, 0.8f}, {0.75f, 0.75f}}) {
    const int x = static_cast<int>(fx * static_cast<float>(WINDOW_SIZE_WIDTH));
    const int y = static_cast<int>(fy * static_cast<float>(WINDOW_SIZE_HEIGHT));
    const std::uint8_t* drawn = frame.data() + (static_cast<std::size_t>(y) * WINDOW_SIZE_WIDTH + x) * 4;
    const std::uint8_t* expected = splash.pixelAt(x, y, WINDOW_SIZE_WIDTH, WINDOW_SIZE_HEIGHT);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(drawn[channel], expected[channel], 24) << "at " << x << "," << y << " channel " << channel;
    }
  }

  engine::Director::getInstance()->stepFrame(1.0f / 60);
  EXPECT_TRUE(loadFinished) << "the loading frame follows the splash";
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
