#include "game/app/AppDelegate.h"

#include <memory>
#include <utility>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scheduler.h"
#include "game/app/GS_Loading.h"
#include "game/app/ReplayPlayer.h"
#include "game/data/PlayerInfo.h"
#include "game/app/ScreenBuilders.h"
#include "game/core/ScreenSize.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/replay/Replay.h"

namespace {
// Where the engine has no view of its own (the desktop), the game opens this window.
constexpr const char* kWindowTitle = "My Game";
constexpr int kWindowWidth = 1500;
constexpr int kWindowHeight = 750;
constexpr const char* kMenuWatchKey = "quit_at_menu";
constexpr const char* kReplayWatchKey = "watch_replay";
}  // namespace

AppDelegate::AppDelegate(LaunchOptions options) : options(std::move(options)) {}

AppDelegate::~AppDelegate() { endSession(); }

void AppDelegate::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  // Everything is drawn in painter's order, without depth test or stencil, and a depth or
  // stencil buffer would keep Mesa's software rasteriser off its faster path for a plain
  // colour buffer (about 14 % more work in a busy frame).
  attrs.depthBits = 0;
  attrs.stencilBits = 0;
  engine::Application::getInstance()->setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  DESIGN_SIZE_WIDTH = 1280;
  DESIGN_SIZE_HEIGHT = 720;

  engine::Application* application = engine::Application::getInstance();
  if (application && !application->hasView()) {
    const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
    if (!application->createView(kWindowTitle, sized ? options.windowWidth : kWindowWidth,
                                 sized ? options.windowHeight : kWindowHeight)) {
      return false;
    }
    if (options.fullscreen.value_or(false)) application->toggleFullscreen();
  }

  engine::Director* director = engine::Director::getInstance();
  followWindowSize();

  // The whole design width is always visible; the visible height follows the window.
  director->setDesignResolutionSize(static_cast<float>(DESIGN_SIZE_WIDTH),
                                    static_cast<float>(DESIGN_SIZE_HEIGHT),
                                    engine::ResolutionPolicy::FIXED_WIDTH);
  director->setAnimationInterval(1.0 / 60);
  if (!session) session = std::make_unique<GameSession>();
  installScreenBuilders(*session);
  GS_Loading* loading = GS_Loading::create(session->services());
  if (!loading) {
    engine::logError("CONTENT", "the loading screen cannot be made; the game stops");
    return false;
  }
  director->runWithScene(loading);
  if (options.quitAtMenu) quitOnceTheMenuIsDrawn();
  if (!options.replayFile.empty()) watchReplayOnceTheMenuIsUp();
  return true;
}

void AppDelegate::quitOnceTheMenuIsDrawn() {
  menuWatch = engine::Node::create();
  // Updates run before the frame is drawn: the first time the menu is found running it is
  // about to be drawn, and the next frame's update knows it has been.
  auto seen = std::make_shared<bool>(false);
  menuShown = std::make_shared<bool>(false);
  engine::Director::getInstance()->getScheduler()->schedule(
      [seen, shown = menuShown](float) {
        if (!dynamic_cast<GS_MainMenu*>(engine::Director::getInstance()->getRunningScene())) return;
        if (!*seen) {
          *seen = true;
          return;
        }
        *shown = true;
        engine::logInfo("APP", "the main menu is up; quitting as asked");
        if (engine::Application* application = engine::Application::getInstance()) application->quit();
      },
      menuWatch.get(), 0, false, kMenuWatchKey);
}

void AppDelegate::watchReplayOnceTheMenuIsUp() {
  replayWatch = engine::Node::create();
  engine::Director::getInstance()->getScheduler()->schedule(
      [this](float) {
        engine::Director* director = engine::Director::getInstance();
        if (!replayWatch || !dynamic_cast<GS_MainMenu*>(director->getRunningScene())) return;
        // Once only: the watch goes with this frame.
        engine::RefPtr<engine::Node> watch = std::move(replayWatch);
        director->getScheduler()->unschedule(kReplayWatchKey, watch.get());
        std::string error;
        std::shared_ptr<const Replay> replay = replayplayer::open(options.replayFile, error);
        if (!replay) {
          engine::logError("REPLAY", "%s", error.c_str());
          return;
        }
        if (GS_GamePlay* screen = replayplayer::createScreen(session->services(), std::move(replay)))
          director->replaceScene(screen);
      },
      replayWatch.get(), 0, false, kReplayWatchKey);
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  // A game in the background may be closed without another word: keep the profile (once it
  // is loaded: before, the store would be read from a folder whose saved files are not in yet).
  // The money of a level or an endless run in progress is counted in memory until its end.
  if (loadFinished && session) {
    session->services().profile->saveUnsavedMoney();
    (void)engine::Director::getInstance()->getUserDefault()->flush();
  }
}

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
