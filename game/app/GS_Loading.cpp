#include "app/GS_Loading.h"

#include <algorithm>

#include "app/Director.h"
#include "app/ScreenSize.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "scene/Sprite.h"

namespace {
constexpr const char* kSplashPicture = "gui/splashscreen.png";
}

GS_Loading* GS_Loading::create() {
  auto* scene = new GS_Loading();
  scene->init();
  scene->autorelease();
  return scene;
}

bool GS_Loading::init() {
  GameState::init();
  if (engine::FileUtils::getInstance()->fullPathForFilename(kSplashPicture).empty()) {
    engine::logError("CONTENT", "%s not found: is the content folder at %s complete?", kSplashPicture,
                     engine::FileUtils::getInstance()->getContentRoot().c_str());
    return true;
  }
  // Centred and scaled uniformly so that it covers the whole visible area.
  engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::Sprite* splash = engine::Sprite::create(kSplashPicture);
  splash->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
  splash->setScale(std::max(visible.width / static_cast<float>(DESIGN_SIZE_WIDTH),
                            visible.height / static_cast<float>(DESIGN_SIZE_HEIGHT)));
  addChild(splash);
  return true;
}
