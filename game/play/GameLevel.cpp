#include "game/play/GameLevel.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/SidekickFactory.h"
#include "game/play/BuildingMode.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/HuntingMode.h"
#include "game/play/LevelForces.h"
#include "game/play/LevelTutorial.h"
#include "game/play/WaveMode.h"
#include "game/world/ItemFactory.h"
#include "game/world/LevelFile.h"
#include "game/world/MapBullet.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"

namespace {

// The dinosaur is drawn in front of everything standing on the street.
constexpr int kDinoDepthBase = 800;
// The sidekick starts this far behind the dinosaur.
const engine::Vec2 kSidekickOffset(-300, 0);
// The camera may look this far above the level's top edge.
constexpr float kCameraHeadroom = 500;
// Seconds from the objective's completion to the win, and from the dinosaur's landing
// dead to the loss.
constexpr float kWinDelay = 2.5f;
constexpr float kLoseDelay = 1.2f;
// In the endless game a cleared city ends once the dinosaur has walked this far past the
// view's right edge.
constexpr float kWalkOffMargin = 300;
// The level's right edge once an endless city is cleared: the dinosaur walks on freely.
constexpr float kOpenRightEdge = 123456;

[[nodiscard]] LevelMode* createMode(LevelModeType type) {
  switch (type) {
    case MODE_WAVE: return WaveMode::create();
    case MODE_HUNTING: return HuntingMode::create();
    case MODE_BUILDING: break;
  }
  return BuildingMode::create();
}

}  // namespace

GameLevel::GameLevel() : dino(Dino::create()), mapGame(std::make_unique<MapGame>()) {
  installLevelForces(*this);
  registerSidekicks(mapGame->getUnitFactory());
}

GameLevel::~GameLevel() {
  // Pickups still lying about must not outlive the map they reach for.
  ItemFactory* items = services && services->items.has() ? services->items.get() : nullptr;
  if (items && items->getMap() == mapGame.get()) {
    items->removeAllItems();
    items->setMap(nullptr);
  }
  levelMode = nullptr;
  dino = nullptr;
  mapGame.reset();
}

LevelModeType GameLevel::modeForGameMode(int gameMode) {
  if (gameMode == MODE_WAVE) return MODE_WAVE;
  if (gameMode == MODE_HUNTING) return MODE_HUNTING;
  return MODE_BUILDING;
}

bool GameLevel::chooseLevel(const GameData& catalogue, Choice& choice) {
  const GameData* data = &catalogue;
  if (data->getIsEndlessGame()) {
    // The first two cities have two maps each, every later city one of three.
    const int cleared = data->getNEndlessCity();
    char file[64];
    if (cleared <= 1) {
      std::snprintf(file, sizeof file, "level/endless/level%d.%d.plist", cleared + 1, engine::random(1, 2));
    } else {
      std::snprintf(file, sizeof file, "level/endless/level3.%d.plist", engine::random(1, 3));
    }
    choice.file = file;
    choice.mode = MODE_HUNTING;
    return true;
  }
  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  const int index = data->getLevelIndex();
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine::logError("CONTENT", "%s: no level at index %d (the catalogue has %zu)",
                     GameData::kLevelCatalogueFile, index, levels.size());
    return false;
  }
  LevelInfo* info = levels[static_cast<std::size_t>(index)];
  choice.file = "level/" + info->getMapUrl();
  choice.mode = modeForGameMode(info->getGameMode());
  return true;
}

bool GameLevel::initGame(const Services& handed) {
  services = &handed;
  mapServices.setServices(services);
  tutorial = nullptr;
  Choice choice;
  if (!chooseLevel(*services->catalogue, choice)) return false;
  levelFile = choice.file;
  LevelFile file;
  if (!file.load(choice.file, choice.mode == MODE_HUNTING)) {
    engine::logError("CONTENT", "%s: the level cannot be played", choice.file.c_str());
    return false;
  }

  mapGame->setLevel(this);
  mapGame->setServices(&mapServices);
  services->items->setMap(mapGame.get());
  // The street level, the buildings, the placed sprites (the dinosaur's among them) and
  // the waves, in that order.
  engine::Sprite* dinoSprite = mapGame->loadLevel(file);
  if (!dinoSprite) return false;
  dino->setSprite(dinoSprite);
  dino->setGroundLevel(static_cast<float>(mapGame->getStartGroundLevel()));

  levelMode = createMode(choice.mode);
  levelMode->loadMode(file.getRoot());

  endTimer = 0;
  isFinished = false;
  if (!mapGame->initMap()) return false;
  if (!dino->init()) return false;
  dino->setZOrder(kDinoDepthBase - mapGame->getGroundLevel());
  dino->setInvincible(false);
  dino->setMap(mapGame.get());
  dino->setLevel(this);
  endGameType = END_NONE;

  const float height = static_cast<float>(DESIGN_SIZE_HEIGHT);
  MyCamera* camera = services->camera.get();
  camera->setLimit(file.getXMin(), height - file.getYMax(), file.getXMax(),
                   height - file.getYMin() + kCameraHeadroom);
  minX = file.getXMin();
  maxX = file.getXMax();
  camera->getCamera()->setCameraFlag(kWorldCameraFlag);

  if (parentLayer) {
    mapGame->setParent(parentLayer);
    dino->setParent(parentLayer);
    mapGame->addBabyDino(services->profile->getSelectedDino(), dino->getPosition() + kSidekickOffset);
  }
  return true;
}

void GameLevel::update(float dt) {
  // The camera follows last frame's position, so it moves before anything else.
  services->camera->update(dt);
  dino->update(dt);
  dino->setGroundLevel(mapGame->getGroundLevelAt(dino->getPosition()));
  if (!dino->getIsClimbing() && dino->isAbleToClimb()) {
    dino->setTarget(mapGame->getBuildingToClimb(dino->getPosition()));
  }
  mapGame->update(dt);
  if (tutorial) {
    tutorial->update(dt);
    if (tutorial->getIsFinished()) tutorial = nullptr;
  }
  // The objective sees what was destroyed this frame before the clean-up drops it.
  levelMode->update(dt, this);
  testEndOfLevel(dt);
  mapGame->removeDestroyedObject();
  dino->draw();
  mapGame->checkDistanceWithDino(dino.get());
  if (dino->isFrameBite() && dino->getIsAttack()) {
    mapGame->checkCollisionWithDino(dino.get());
    dino->doneAttack();
  }
  services->items->update(dt);
}

void GameLevel::testEndOfLevel(float dt) {
  const bool endless = services->catalogue->getIsEndlessGame();
  if (isFinished) {
    if (endless) {
      const float viewX = services->camera->getPosition().x;
      if (dino->getPosition().x - viewX > static_cast<float>(DESIGN_SIZE_WIDTH) + kWalkOffMargin) {
        endGameType = END_WIN;
      }
    } else {
      endTimer += dt;
      if (endTimer >= kWinDelay) endGameType = END_WIN;
    }
  } else if (dino->getState() == DINO_DIE && !dino->getIsAir()) {
    endTimer += dt;
    if (endTimer >= kLoseDelay) endGameType = END_LOSE;
  } else if (levelMode->isLevelComplete(this)) {
    // A dinosaur killed in mid-air while the objective completes still wins.
    finish();
  }
}

void GameLevel::finish() {
  dino->setInvincible(true);
  isFinished = true;
  levelMode->onFinish();
  if (services->catalogue->getIsEndlessGame()) {
    services->camera->setEnable(false);
    dino->setIsPassing(true);
    maxX = kOpenRightEdge;
  }
}

void GameLevel::dinoMove(int direction) {
  if (direction == 0) {
    dino->setQueueMove(false);
    return;
  }
  dino->setMoveState(direction < 0 ? MOVE_LEFT : MOVE_RIGHT);
  dino->setQueueMove(true);
  if (tutorial) tutorial->move();
}

void GameLevel::dinoClimb(int direction) {
  if (direction == 0) {
    dino->setQueueClimb(false);
    return;
  }
  dino->setDirectionClimb(direction >= 1 ? CLIMB_UP : CLIMB_DOWN);
  dino->setQueueClimb(true);
  if (tutorial) tutorial->climb();
}

void GameLevel::dinoBite() {
  dino->bite();
  if (tutorial) tutorial->bite();
}

void GameLevel::dinoJump() {
  dino->jump();
  if (tutorial) tutorial->jump();
}

void GameLevel::dinoSkill() {
  if (dino->skill() && tutorial) tutorial->skill();
}

void GameLevel::rocketStorm(int count) {
  const std::vector<RocketShot> shots =
      planRocketStorm(count, dino->getPosition().x, mapGame->getGroundLevel());
  if (shots.empty()) return;
  if (!rocketCreator) {
    if (!reportedNoRockets)
      engine::logInfo("LEVEL", "a rocket storm of %d: no rockets in the game yet", count);
    reportedNoRockets = true;
    return;
  }
  for (const RocketShot& shot : shots) {
    if (MapBullet* rocket = rocketCreator(shot, mapGame->getGroundLevel())) mapGame->pushBullet(rocket);
  }
}

void GameLevel::playMoneyEffect(int kind, int amount, engine::Vec2 worldPosition) {
  if (gsGamePlay) gsGamePlay->playMoneyEffect(kind, amount, worldPosition);
}
