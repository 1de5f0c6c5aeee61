#include "game/app/GS_Loading.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/DesktopHost.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/core/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"

bool loadFinished = false;

namespace {
constexpr const char* kSplashPicture = "gui/splashscreen.png";
// The splash stays up at least this long after the frame that first showed it, so that it
// is seen even when loading is quick.
constexpr float kMinimumSplashSeconds = 0.5f;
// Sprites whose shader an effect replaced get the standard one back under this name.
constexpr const char* kDefaultProgramName = "default_glprogram";

// The world's three sheets and the interface's (buttons, boards, icons of every screen).
constexpr const char* kSpriteSheets[] = {"objects.plist", "items.plist", "map.plist", "gui/interface.plist"};
constexpr const char* kSharedPacks[] = {
    "objects.xml",          "dino/velociraptor.xml", "dino/ankylosaurus.xml", "dino/pteranodon.xml",
    "dino/triceratops.xml", "dino/dimorphodon.xml",  "dino/stegosaurus.xml",  "dino/main_dino.xml"};

// Decodes the pictures of every sheet the next steps load in one go, on all cores, so that
// loading the sheets one by one afterwards finds their pages ready. It changes nothing of
// what is loaded or in which order the sheets are added.
void preloadSheetPictures(int selectedMain) {
  std::vector<std::string> sheets(std::begin(kSpriteSheets), std::end(kSpriteSheets));
  std::vector<const char*> packs(std::begin(kSharedPacks), std::end(kSharedPacks));
  if (selectedMain >= 0 && selectedMain < MAIN_DINO_COUNT)
    packs.push_back(GS_Loading::kMainDinoPacks[selectedMain]);
  for (const char* pack : packs) {
    std::vector<std::string> named = Singleton<AnimatePacker3>::getInstance()->getSheetFiles(pack);
    sheets.insert(sheets.end(), named.begin(), named.end());
  }
  engine::Director::getInstance()->getTextureCache()->preloadSpriteSheetPages(sheets);
}
}  // namespace

GS_Loading* GS_Loading::create() {
  auto* scene = new GS_Loading();
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

bool GS_Loading::init() {
  if (!GameState::init()) return false;
  if (engine::Director::getInstance()->getFileUtils()->fullPathForFilename(kSplashPicture).empty()) {
    engine::logError("CONTENT", "%s not found: is the content folder at %s complete?", kSplashPicture,
                     engine::Director::getInstance()->getFileUtils()->getContentRoot().c_str());
    return true;
  }
  // Centred and scaled uniformly so that it covers the whole visible area.
  splash = engine::Sprite::create(kSplashPicture);
  if (!splash) return true;  // a picture that does not decode is left out (and logged)
  addChild(splash);
  coverVisibleArea(splash, designSize());
  onFrameSizeChanged();
  return true;
}

void GS_Loading::onFrameSizeChanged() {
  const engine::Size visible = visibleDesignSize();
  if (splash) splash->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
}

void GS_Loading::update(float dt) {
  // A frame updates before it draws: the first one only puts the splash on screen, so that
  // the long loading frame starts with it already presented.
  if (!splashDrawn) {
    splashDrawn = true;
    return;
  }
  shownFor += dt;
  if (!loadFinished) {
    loadEverything();
    loadFinished = true;
    return;
  }
  if (shownFor >= kMinimumSplashSeconds && !leaving) {
    leaving = true;
    ScreenNavigator::getInstance()->open(SCREEN_MAIN_MENU);
  }
}

void GS_Loading::loadEverything() {
  // Creating GameData first reads the upgrade table.
  GameData::getInstance()->loadLevel(GameData::kLevelCatalogueFile);
  PlayerInfo* player = PlayerInfo::getInstance();
  player->loadInfo();
  LanguageManager::getInstance()->loadLanguage(player->getLanguage());
  // Layouts name their texts by key; they show the language in force when they are built.
  engine::ui::LayoutReader::setTextResolver(
      [](const std::string& key) { return LanguageManager::getInstance()->getText(key); });

  const int selectedMain = player->getSelectedMain();
  // The pictures of the sheets below, decoded together first (the slow part of loading).
  preloadSheetPictures(selectedMain);

  for (const char* sheet : kSpriteSheets)
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
  AnimatePacker3* packer = Singleton<AnimatePacker3>::getInstance();
  for (const char* pack : kSharedPacks) packer->loadAnimations(pack);
  // Only the selected main dinosaur's pack; the others are loaded when one is bought or
  // chosen. An unknown value loads none.
  if (selectedMain >= 0 && selectedMain < MAIN_DINO_COUNT)
    packer->loadAnimations(kMainDinoPacks[selectedMain]);

  SimpleSoundManager::getInstance();

  engine::GLProgramCache* programs = engine::Director::getInstance()->getGLProgramCache();
  programs->addGLProgram(programs->getGLProgram(engine::ProgramNames::positionTextureColor),
                         kDefaultProgramName);

#ifndef __ANDROID__
  // No Java activity here: a host of our own offers the rewarded videos. Installing it now
  // also creates the bridge on the engine's thread, before any host callback can come.
  AndroidPlatformHelper* bridge = Singleton<AndroidPlatformHelper>::getInstance();
  if (!bridge->getLocalHost()) bridge->setLocalHost(std::make_unique<DesktopHost>());
#endif
}
