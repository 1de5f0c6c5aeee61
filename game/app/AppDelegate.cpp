#include "game/app/AppDelegate.h"

#include "engine/app/Director.h"
#include "engine/io/UserDefault.h"
#include "game/app/GS_Loading.h"
#include "game/app/ScreenBuilders.h"
#include "game/core/ScreenSize.h"

namespace {
// Where the engine has no view of its own (the desktop), the game opens this window.
constexpr const char* kWindowTitle = "My Game";
constexpr int kWindowWidth = 1500;
constexpr int kWindowHeight = 750;
}  // namespace

void AppDelegate::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  engine::Application::getInstance()->setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  DESIGN_SIZE_WIDTH = 1280;
  DESIGN_SIZE_HEIGHT = 720;

  engine::Application* application = engine::Application::getInstance();
  if (application && !application->hasView() &&
      !application->createView(kWindowTitle, kWindowWidth, kWindowHeight)) {
    return false;
  }

  engine::Director* director = engine::Director::getInstance();
  followWindowSize();

  // The whole design width is always visible; the visible height follows the window.
  director->setDesignResolutionSize(static_cast<float>(DESIGN_SIZE_WIDTH),
                                    static_cast<float>(DESIGN_SIZE_HEIGHT),
                                    engine::ResolutionPolicy::FIXED_WIDTH);
  director->setAnimationInterval(1.0 / 60);
  installScreenBuilders();
  director->runWithScene(GS_Loading::create());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  // A game in the background may be closed without another word: keep the profile.
  engine::UserDefault::getInstance()->flush();
}

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
