// The gameplay screen's life: set-up, the start of every level, the frame, and the end.

#include "game/play/GS_GamePlay.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/CameraMasks.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/PauseMenu.h"
#include "game/play/GameLevel.h"
#include "game/play/LevelRecords.h"
#include "game/play/ReplayWatchBar.h"
#include "game/world/CityBackdrop.h"
#include "game/world/ItemFactory.h"
#include "game/world/MyCamera.h"

namespace {

// Nothing moves for this long after a level (re)starts; then the display is built.
constexpr float kLoadingSeconds = 0.2f;
// The world camera stands in front of the map layer.
constexpr float kWorldCameraZ = 100;
constexpr int kMapDepth = 2;
// The skyline scrolls with 18 % of the view's horizontal and 80 % of its vertical motion.
const engine::Vec2 kSkylineRatio(0.18f, 0.8f);
constexpr int kInterfaceDepth = 1;

// Turns the controls' commands into the level's.
class LevelCommands : public ControlCommands {
 public:
  explicit LevelCommands(GameLevel& level) : level(level) {}
  void move(int direction) override { level.dinoMove(direction); }
  void climb(int direction) override { level.dinoClimb(direction); }
  void bite() override { level.dinoBite(); }
  void skill() override { level.dinoSkill(); }
  void jump() override { level.dinoJump(); }

 private:
  GameLevel& level;
};

}  // namespace

GS_GamePlay::GS_GamePlay(const Services& services)
    : GameState(services), sheriffMarker(services.animations) {}

GS_GamePlay* GS_GamePlay::create(const Services& services) {
  auto* scene = new GS_GamePlay(services);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

GS_GamePlay* GS_GamePlay::createReplay(const Services& services, std::shared_ptr<const Replay> replay) {
  auto* scene = new GS_GamePlay(services);
  scene->recording.setPlayback(std::move(replay));
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

int GS_GamePlay::getReachedLevel(const Services& services) {
  const int catalogueSize = static_cast<int>(services.catalogue->getLevelInfos().size());
  // The catalogue closes with a placeholder that is never started from the menus.
  const int lastPlayable = std::max(0, catalogueSize - 2);
  return std::clamp(services.profile->getMaxCurrentLevel(), 0, lastPlayable);
}

void GS_GamePlay::startLevel(const Services& services, int index) {
  services.navigator.open(SCREEN_GAME_PLAY, index, ScreenTransition::FADE);
}

void GS_GamePlay::selectLevel(const Services& services, int index) {
  GameData* data = services.catalogue.get();
  PlayerInfo* player = services.profile.get();
  data->setIsEndlessGame(false);
  data->setLevelIndex(index);
  player->setLevelIndex(index);
  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  if (index >= 0 && index < static_cast<int>(levels.size())) {
    data->setCurrentLevel(levels[static_cast<std::size_t>(index)]);
  }
  const engine::Vector<LevelStorage*> records = player->getLevelStorages();
  if (index >= 0 && index < static_cast<int>(records.size())) {
    player->setCurrentLevel(records[static_cast<std::size_t>(index)]);
  }
}

GS_GamePlay::~GS_GamePlay() {
  discardLevel();
  if (recording.isPlayback()) {
    engine::Director::getInstance()->setWorldSpeed(1);
    recording.restoreProfile(services);
  }
}

bool GS_GamePlay::init() {
  if (!GameState::init()) return false;
  services.sounds->playMusic("background");
  // Key releases arrive through the screen base's listener (onKeyReleased, overridden
  // here); presses through this one.
  auto* keyboard = engine::EventListenerKeyboard::create();
  keyboard->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
    onKeyPressed(key, event);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard,
                                                                                                this);

  // The generator is seeded before anything of the level exists.
  recording.levelStarting(services);
  services.camera.reset();
  // Every level starts from a fresh object: one left by another screen was loaded already.
  services.level.reset();
  level = services.level.get();
  level->setGSGamePlay(this);

  parallaxNode = engine::ParallaxNode::create();
  addChild(parallaxNode);
  interfaceLayer = engine::Layer::create();
  interfaceLayer->setName("gui");
  addChild(interfaceLayer, kInterfaceDepth);
  addDialogFocus();

  initGame();
  levelIndex = services.catalogue->getLevelIndex();
  // A replayed endless city starts with the hit points its run carried into it.
  const Replay* replay = recording.getPlayback();
  if (replay && replay->setup.startHp > 0 && levelLoaded) level->getDino()->setCurrentHp(replay->setup.startHp);
  return true;
}

void GS_GamePlay::initGame() {
  // The display's layers are emptied when it is built again.
  selectController = nullptr;
  pauseMenu.reset();
  endGameLayer = nullptr;
  buttonNextLevel = nullptr;
  // One snapshot per level start.
  screenShot = nullptr;
  screenShotTarget = nullptr;
  mapLayer = engine::Layer::create();
  paused = false;
  freeze.thaw();
  // The interface is emptied when the display is built again.
  watchBar = nullptr;
  watchPaused = false;
  screenshotTime = static_cast<float>(engine::random(5, 7));
  startTimer = 0;
  displayLoaded = false;
  resultsShown = false;

  level->setParent(mapLayer);
  levelLoaded = level->initGame(services);
  if (!levelLoaded) engine::logError("LEVEL", "the level cannot be started; back to the menu");

  parallaxNode->addChild(mapLayer, kMapDepth, engine::Vec2(1, 1), engine::Vec2::ZERO);
  addBackgrounds();

  MyCamera* camera = services.camera.get();
  installWorldCamera();
  parallaxNode->setCameraMask(kWorldCameraMask, true);
  camera->setParallaxNode(parallaxNode);
  camera->setOffset(engine::Vec2::ZERO);
  // A level that did not load has no dinosaur on the map to follow.
  if (levelLoaded) camera->trackingUnit(level->getDino());

  controls.reset();
  sheriffMarker.reset();
  services.items->removeAllItems();
}

void GS_GamePlay::installWorldCamera() {
  // The world camera shows the screen's shape, so the city keeps its proportions whatever
  // the window's shape, and at least the design height of it.
  MyCamera* camera = services.camera.get();
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::Camera* worldCamera = camera->getCamera();
  worldCamera->setViewSize(MyCamera::viewSizeFor(visible));
  if (worldCamera->getParent() == mapLayer) return;
  worldCamera->removeFromParent();
  worldCamera->setPosition3D(engine::Vec3(0, 0, kWorldCameraZ));
  worldCamera->setCameraFlag(kWorldCameraFlag);
  mapLayer->addChild(worldCamera);
}

void GS_GamePlay::addBackgrounds() {
  backdrop = CityBackdrop::addTo(parallaxNode, kSkylineRatio);
  // The sky stands fixed from the screen's bottom-left corner.
  if (backdrop.sky) backdrop.sky->setAnchorPoint(engine::Vec2::ZERO);
  scaleBackgrounds();
}

void GS_GamePlay::scaleBackgrounds() {
  backdrop.cover(parallaxNode, MyCamera::viewSizeFor(engine::Director::getInstance()->getVisibleSize()));
}

void GS_GamePlay::rebuildLevel() {
  discardLevel();
  services.level.reset();
  parallaxNode->removeAllChildren();
  mapLayer = nullptr;
  backdrop = {};
  services.camera.reset();
  recording.levelStarting(services);
  level = services.level.get();
  level->setGSGamePlay(this);
  initGame();
}

void GS_GamePlay::resetGame() { rebuildLevel(); }

void GS_GamePlay::initNextCity() {
  const int hitPoints = level->getDino()->getCurrentHp();
  GameData* data = services.catalogue.get();
  data->setNEndlessCity(data->getNEndlessCity() + 1);
  rebuildLevel();
  // Hit points carry over from city to city.
  if (hitPoints > 0) {
    level->getDino()->setCurrentHp(hitPoints);
    recording.setStartHp(hitPoints);
  }
}

void GS_GamePlay::update(float dt) {
  // A newer gameplay screen took the level over; this one is about to go.
  if (!services.level.has() || services.level->getGSGamePlay() != this) return;
  if (!levelLoaded) {
    if (!resultsShown) {
      resultsShown = true;
      leaveLevel();
    }
    return;
  }
  if (!displayLoaded) {
    startTimer += dt;
    if (startTimer > kLoadingSeconds) onDisplayLoaded();
    return;
  }
  if (watchBar) {
    const Replay* replay = recording.getPlayback();
    const float total = replay->commands.empty() ? 1.0f : static_cast<float>(replay->commands.size());
    watchBar->setProgress(static_cast<float>(recording.getFrame()) / total, resultsShown);
  }
  if (paused || resultsShown || watchPaused) return;

  showSkillAndHealth();
  showSheriff();
  keepDinoClearOfControls();
  if (level->getEndGameType() != END_NONE) {
    onLevelEnd();
    return;
  }
  if (recording.isPlaybackOver()) {
    onReplayEnd(ReplayOutcome::UNFINISHED);
    return;
  }
  playFrame(dt);
  if (!screenShot) {
    startTimer += dt;
    if (startTimer >= screenshotTime) captureScreen();
  }
}

void GS_GamePlay::playFrame(float dt) {
  LevelCommands commands(*level);
  recording.stepCommands(dt, controls, commands);
  if (tutorial) tutorial->setUsesKeyboard(controls.getKeyboardDroveLast());
  level->update(dt);
}

void GS_GamePlay::onLevelEnd() {
  const ReplayOutcome::Result result =
      level->getEndGameType() == END_WIN ? ReplayOutcome::WON : ReplayOutcome::LOST;
  if (recording.isPlayback()) {
    onReplayEnd(result);
    return;
  }
  recording.levelEnded(
      LevelRecording::outcomeOf(services, *level, result, recording.getFrame(), recording.getReplay().setup));
  resultsShown = true;
  GameData* data = services.catalogue.get();
  data->setNumGamePlayReward(data->getNumGamePlayReward() + engine::random(1, 3));
  const EndGameType outcome = level->getEndGameType();
  if (data->getIsEndlessGame()) {
    if (outcome == END_WIN) {
      initNextCity();
      return;
    }
  } else {
    storeLevelRecords(*services.profile, outcome, levelIndex, *level->getDino());
  }
  loadEndGameLayer();
  addSaveReplayButton();
}

void GS_GamePlay::onReplayEnd(ReplayOutcome::Result result) {
  resultsShown = true;
  recording.levelEnded(
      LevelRecording::outcomeOf(services, *level, result, recording.getFrame(), recording.getReplay().setup));
}

void GS_GamePlay::discardLevel() {
  // The level, its pickups and the camera go with the screen that runs them; a newer
  // gameplay screen (made before the engine drops this one) has its own.
  if (services.level.has() && services.level->getGSGamePlay() == this) {
    services.items->removeAllItems();
    services.level.reset();
    services.camera.reset();
  }
  level = nullptr;
}

void GS_GamePlay::leaveLevel() { services.navigator.open(SCREEN_MAIN_MENU); }

void GS_GamePlay::onFrameSizeChanged() {
  scaleBackgrounds();
  placeDisplay();
  if (levelLoaded) installWorldCamera();
}
