#include "game/app/GS_Loading.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/AssetAvailability.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/HostServices.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ContentGroups.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"

bool loadFinished = false;

namespace {
// The splash stays up at least this long after the frame that first showed it, so that it
// is seen even when loading is quick.
constexpr float kMinimumSplashSeconds = 0.5f;
// Sprites whose shader an effect replaced get the standard one back under this name.
constexpr const char* kDefaultProgramName = "default_glprogram";

// The world's three sheets and the interface's (buttons, boards, icons of every screen);
// the objects' sheet is left to the screens of play while it is still to be fetched.
std::vector<const char*> sheetsToLoad() {
  std::vector<const char*> sheets;
  if (engine::Director::getInstance()->getAssets()->isAvailable(content_groups::kWorld)) sheets.push_back("objects.plist");
  sheets.insert(sheets.end(), {"items.plist", "map.plist", "gui/interface.plist"});
  return sheets;
}

// The animation packs to load: the world's objects, the sidekicks, the menus' dinosaurs and
// the selected main dinosaur (an unknown value loads none; the others are loaded when one
// is bought or chosen). Packs whose sheets are still to be fetched are left to the screen
// that first shows them (see ContentGate.h).
std::vector<const char*> packsToLoad(int selectedMain) {
  engine::AssetAvailability* assets = engine::Director::getInstance()->getAssets();
  std::vector<const char*> packs;
  if (assets->isAvailable(content_groups::kWorld)) packs.push_back(content_groups::kWorldPack);
  if (assets->isAvailable(content_groups::kSidekicks))
    packs.insert(packs.end(), std::begin(content_groups::kSidekickPacks), std::end(content_groups::kSidekickPacks));
  packs.push_back("dino/main_dino.xml");
  if (selectedMain >= 0 && selectedMain < MAIN_DINO_COUNT && assets->isAvailable(content_groups::mainDino(selectedMain)))
    packs.push_back(GS_Loading::kMainDinoPacks[selectedMain]);
  return packs;
}

// Decodes the pictures of every sheet the next steps load in one go, on all cores, so that
// loading the sheets one by one afterwards finds their pages ready. It changes nothing of
// what is loaded or in which order the sheets are added.
void preloadSheetPictures(AnimatePacker3& packer, const std::vector<const char*>& sheetFiles,
                          const std::vector<const char*>& packs) {
  std::vector<std::string> sheets(sheetFiles.begin(), sheetFiles.end());
  for (const char* pack : packs) {
    std::vector<std::string> named = packer.getSheetFiles(pack);
    sheets.insert(sheets.end(), named.begin(), named.end());
  }
  engine::Director::getInstance()->getTextureCache()->preloadSpriteSheetPages(sheets);
}
}  // namespace

GS_Loading::GS_Loading(const Services& services) : GameState(services) {}

GS_Loading* GS_Loading::create(const Services& services) {
  auto* scene = new GS_Loading(services);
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
    openSaveStorage();
    return;
  }
  shownFor += dt;
  if (!loadFinished) {
    // The saved files first (in a browser they come from its storage, some frames later).
    if (!engine::Director::getInstance()->getFileUtils()->getWritableStorage().isReady()) return;
    loadEverything(services);
    loadFinished = true;
    return;
  }
  if (shownFor >= kMinimumSplashSeconds && !leaving) {
    leaving = true;
    services.navigator.open(SCREEN_MAIN_MENU);
  }
}

void GS_Loading::loadEverything(const Services& services) {
  // Creating GameData first reads the upgrade table.
  services.catalogue->loadLevel(GameData::kLevelCatalogueFile);
  PlayerInfo* player = services.profile.get();
  player->loadInfo();
  services.texts->loadLanguage(player->getLanguage());
  // Layouts name their texts by key; they show the language in force when they are built.
  engine::ui::LayoutReader::setTextResolver(
      [&texts = services.texts](const std::string& key) { return texts->getText(key); });

  const std::vector<const char*> sheets = sheetsToLoad();
  const std::vector<const char*> packs = packsToLoad(player->getSelectedMain());
  // The pictures of the sheets below, decoded together first (the slow part of loading).
  preloadSheetPictures(*services.animations, sheets, packs);

  for (const char* sheet : sheets)
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
  AnimatePacker3* packer = services.animations.get();
  for (const char* pack : packs) packer->loadAnimations(pack);

  services.sounds.get();

  engine::GLProgramCache* programs = engine::Director::getInstance()->getGLProgramCache();
  programs->addGLProgram(programs->getGLProgram(engine::ProgramNames::positionTextureColor),
                         kDefaultProgramName);

#ifndef __ANDROID__
  // No Java activity here: a host of our own offers the rewarded videos. Installing it now
  // also creates the bridge on the engine's thread, before any host callback can come.
  AndroidPlatformHelper* bridge = services.hostBridge.get();
  if (!bridge->getLocalHost()) bridge->setLocalHost(createLocalHost(services.texts));
#endif
}
