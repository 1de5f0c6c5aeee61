/*
 * Keeps the lists of a map's units and drives them through each frame. update steps objects,
 * buildings and sidekicks, then projectiles, then the spawn rules and last the waves, so an enemy
 * spawned in a frame already counts when the wave decides whether to move on. Destroyed objects
 * stay listed until removeDestroyedObject, which update does not call. setParent stores the layer
 * that units placed later are drawn in. The remaining methods answer what lies at a point and how
 * far the waves have got.
 */
#include "game/world/MapGame.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/world/Block.h"
#include "game/world/MapDino.h"
#include "game/world/MapLevel.h"
#include "game/world/MapServices.h"
#include "game/world/MyCamera.h"

namespace {
// A sidekick's depth is this minus the street level.
constexpr int kSidekickDepthBase = 790;
}  // namespace

MapGame::MapGame() = default;

MapGame::~MapGame() {
  // A unit kept alive elsewhere must not reach back into a map that is gone.
  for (MapObject* object : mapObjects) object->setMap(nullptr);
  for (MapObject* sidekick : babyDinos) sidekick->setMap(nullptr);
  mapObjects.clear();
  buildings.clear();
  babyDinos.clear();
  // Projectiles do not take their sprites out of the layer by themselves.
  for (MapBullet* bullet : bullets) bullet->removeFromLayer();
  bullets.clear();
  for (MapBullet* bullet : dinoBullets) bullet->removeFromLayer();
  dinoBullets.clear();
  infoCreateObjects.clear();
  waves.clear();
  sheriff = nullptr;
}

void MapGame::setMapObjects(const engine::Vector<MapObject*>& value) {
  mapObjects = value;
  for (MapObject* object : mapObjects) object->setMap(this);
}

// Passes the pointer on to the buildings and blocks listed at this moment; one added to the lists
// later is not reached by this call.
void MapGame::setServices(MapServices* value) {
  services = value;
  unitFactory.setServices(value);
  for (Building* building : buildings) building->setServices(value);
  for (MapObject* object : mapObjects) {
    if (auto* block = dynamic_cast<Block*>(object)) block->setServices(value);
  }
}

bool MapGame::initMap() {
  bool allReady = true;
  // init() stands on the left of && so that it still runs for the remaining objects after one has
  // failed.
  for (MapObject* object : mapObjects) allReady = object->init() && allReady;
  return allReady;
}

void MapGame::setParent(engine::Node* mapLayer) {
  layer = mapLayer;
  for (std::size_t i = 0; i < mapObjects.size(); ++i) mapObjects[i]->setParent(mapLayer);
  for (Building* building : buildings) building->setParent(mapLayer);
}

void MapGame::update(float dt) {
  // By index throughout: units may append to the lists during their update.
  for (std::size_t i = 0; i < mapObjects.size(); ++i) {
    MapObject* object = mapObjects[i];
    // An object destroyed earlier in the frame is still in the list, so it has to be skipped here.
    if (!object->getIsDestroyed()) object->update(dt);
  }
  for (std::size_t i = 0; i < buildings.size(); ++i) buildings[i]->update(dt);
  for (std::size_t i = 0; i < babyDinos.size(); ++i) babyDinos[i]->update(dt);
  updateBullet(dt);
  createObject(dt);
  updateWaves(dt);
}

void MapGame::createObject(float dt) {
  for (std::size_t i = 0; i < infoCreateObjects.size(); ++i) {
    InfoCreateObject* rule = infoCreateObjects[i];
    if (!rule->update(dt)) continue;
    MapObject* unit = rule->createObject(static_cast<float>(groundLevel), unitFactory, level);
    // A rule that produced nothing (a rocket storm) ends the pass for this frame.
    if (!unit) return;
    unit->setMap(this);
    mapObjects.pushBack(unit);
    unit->setParent(layer.get());
  }
}

// Steps the current wave or moves to the next. currentWave starts at -1, so the first call starts
// wave 0. With three waves, the end of wave 2 sets currentWave to 3, or to the loop target when
// the last wave is of type 1.
void MapGame::updateWaves(float dt) {
  const int n = static_cast<int>(waves.size());
  const int i = currentWave;
  // Without a loop the index settles at n + 1, one call after the last wave ended, and from then
  // on nothing happens here.
  if (i > n) return;
  if (i >= 0 && i < n) {
    InfoCreateWave* wave = waves[static_cast<std::size_t>(i)];
    if (!wave->isDone()) {
      wave->update(dt);
      return;
    }
    if (getEnemyPower() > 0 && !wave->isTimeUp()) {
      // The wave waits for its enemies to be cleared, or for its grace time to run out.
      wave->update(dt);
      return;
    }
    wave->update(dt);
  }
  currentWave = i + 1;
  if (i + 1 < n) {
    waves[static_cast<std::size_t>(i + 1)]->start();
    return;
  }
  if (n == 0 || waves.back()->getType() != 1) return;
  const int loopTo = waves.back()->getLoopTo();
  if (loopTo < 0 || loopTo >= n) {
    // Only a file that was never checked gets here; play simply runs out of waves.
    engine::logError("CONTENT", "wave loop target %d names no wave (there are %d)", loopTo, n);
    return;
  }
  currentWave = loopTo;
  waves[static_cast<std::size_t>(loopTo)]->start();
}

// Sums over the whole list, so an object flagged destroyed but not yet cleaned up is still asked
// for its power.
int MapGame::getEnemyPower() const {
  int power = 0;
  for (MapObject* object : mapObjects) power += object->getPower();
  return power;
}

float MapGame::getGroundLevelAt(engine::Vec2 point) const {
  for (Building* building : buildings) {
    if (building->getIsCollapsing()) continue;
    const float left = building->getPosition().x;
    if (left < point.x && point.x < left + building->getSize().width) {
      // A point below the roof belongs to the street: with the street at 100 and the roof at 400,
      // y = 450 gives 400 and y = 399 gives 100.
      return point.y >= building->getRootLevel() ? building->getRootLevel() : static_cast<float>(groundLevel);
    }
  }
  return static_cast<float>(groundLevel);
}

Building* MapGame::getBuildingAt(engine::Vec2 point) const {
  for (Building* building : buildings) {
    if (building->getIsCollapsing()) continue;
    const float left = building->getPosition().x;
    // Both edges are exclusive, and where buildings overlap the earlier one in the list wins.
    if (left < point.x && point.x < left + building->getSize().width) return building;
  }
  return nullptr;
}

Building* MapGame::getBuildingToClimb(engine::Vec2 point) const {
  // How close to a wall the dinosaur must stand, outside it, to climb.
  constexpr float kReach = 20;
  MapDino* dino = levelDino();
  if (!dino) return nullptr;
  const DirectionMove facing = dino->getDirectionMove();
  for (Building* building : buildings) {
    if (building->getIsCollapsing()) continue;
    const float left = building->getPosition().x;
    const float right = left + building->getSize().width;
    // For a building from x = 300 to 500, a dinosaur facing right must stand between 280 and 300,
    // one facing left between 500 and 520. Standing exactly on the edge does not count.
    if (facing == MOVE_RIGHT && left - kReach < point.x && point.x < left) return building;
    if (facing == MOVE_LEFT && right < point.x && point.x < right + kReach) return building;
  }
  return nullptr;
}

void MapGame::pushMapObject(MapObject* object) {
  object->setMap(this);
  mapObjects.pushBack(object);
  object->setParent(layer.get());
}

void MapGame::pushBullet(MapBullet* bullet) { bullets.pushBack(bullet); }

void MapGame::pushDinoBullet(MapBullet* bullet) {
  // Drawn by the world camera.
  if (bullet->getSprite()) bullet->getSprite()->setCameraMask(kWorldCameraMask, true);
  dinoBullets.pushBack(bullet);
}

MapObject* MapGame::addBabyDino(int type, engine::Vec2 position) {
  MapObject* sidekick = unitFactory.createSidekick(type);
  if (!sidekick) return nullptr;
  // On its map before init, which may read the map's services (a sidekick's own pack).
  sidekick->setMap(this);
  if (!sidekick->init()) return nullptr;
  sidekick->setUnitPosition(position);
  sidekick->setGroundLevel(static_cast<float>(groundLevel));
  sidekick->setRealTimeZOder(false);
  // The clean-up re-sorts mapObjects but not the sidekicks, so the depth is set here: a street at
  // 150 gives 640, and a lower street gives a higher value.
  sidekick->setZOrder(kSidekickDepthBase - groundLevel);
  sidekick->setParent(layer.get());
  babyDinos.pushBack(sidekick);
  return sidekick;
}

InfoCreateWave* MapGame::getCurrentWave() const {
  if (currentWave < 0 || currentWave >= static_cast<int>(waves.size())) return nullptr;
  return waves[static_cast<std::size_t>(currentWave)];
}

// The size is cast to int because currentWave may be -1; compared as unsigned, that would read as
// past the end before the first wave.
bool MapGame::isOutOfWave() const { return currentWave >= static_cast<int>(waves.size()); }

bool MapGame::isCurrentWaveTimeOut() const {
  InfoCreateWave* wave = getCurrentWave();
  return wave && wave->isTimeUp();
}

int MapGame::getTotalWaveDuration() const {
  int total = 0;
  for (InfoCreateWave* wave : waves) total += wave->getTotalDuration();
  return total;
}

// Full durations of the waves before the current one plus the time spent in it: after waves of 30
// and 40, 5 into the third gives 75. It falls back when the waves loop.
int MapGame::getCurrentWaveTime() const {
  if (currentWave < 0) return 0;
  // currentWave can lie beyond the list once the waves have run out; the clamp then makes the
  // result the total duration.
  const std::size_t before = std::min(static_cast<std::size_t>(currentWave), waves.size());
  int time = 0;
  for (std::size_t i = 0; i < before; ++i) time += waves[i]->getTotalDuration();
  if (InfoCreateWave* wave = getCurrentWave()) time += wave->getCurrentTime();
  return time;
}

MapDino* MapGame::levelDino() const { return level ? level->getDino() : nullptr; }

void MapGame::playEffect(const std::string& name) {
  if (services) services->playEffect(name);
}
