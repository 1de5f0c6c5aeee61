// The fights of MapGame: projectiles, the dinosaur's bites and reach, explosions, the
// clean-up that counts the kills, and the sheriff.

#include <cmath>
#include <limits>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/world/Block.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MapServices.h"

namespace {

// The tags units give their sprites.
constexpr int kTagPerson = 1;
constexpr int kTagBlock = 2;
constexpr int kTagVehicle = 6;
constexpr int kTagSheriff = 7;
constexpr int kHitFlashDepth = 1000;

// A wall bite prefers a row that still stands over a nearer one that is all broken.
constexpr float kBrokenRowPenalty = 200;
// The dinosaur's mouth lies this far ahead of it; people and vehicles this close to it are in reach.
constexpr float kMouthAhead = 110;
constexpr float kReachX = 60;
constexpr float kReachY = 100;
constexpr const char* kExplosionParticle = "particles/particle_explode.plist";
constexpr float kExplosionShake = 45;
// An explosion is heard and felt when it is within this much of the view beyond its radius.
constexpr float kExplosionHearing = 10;

int tagOf(const MapObject* object) { return object->getSprite() ? object->getSprite()->getTag() : -1; }

}  // namespace

void MapGame::updateBullet(float dt) {
  MapDino* dino = levelDino();
  for (std::size_t i = 0; i < bullets.size();) {
    MapBullet* bullet = bullets[i];
    bullet->update(dt);
    if (dino && dino->intersect(bullet->getBoundingBox())) {
      bullet->hit();
      showBulletFlash(bullet->getUnitPosition());
      dino->beHit(bullet->getDamage());
    }
    if (!bullet->getIsDestroyed() && bullet->getUnitPosition().y < static_cast<float>(groundLevel)) {
      // Into the street: it flashes there and hurts nobody.
      bullet->hit();
      showBulletFlash(bullet->getUnitPosition());
    }
    if (bullet->getIsDestroyed()) {
      bullet->removeFromLayer();
      bullets.erase(i);  // the next projectile has taken this place
    } else {
      ++i;
    }
  }

  if (dinoBullets.empty()) return;
  // Nothing moves during this pass but what a hit moves, so each map object's box is taken
  // once, and the boxes are bucketed along the street: a projectile is tested only against
  // the objects near it, in list order. An object's box is taken again after it was hit;
  // objects placed during the pass are tested one by one.
  objectBoxes.clear();
  for (MapObject* object : mapObjects) objectBoxes.push_back(object->getBoundingBox());
  objectIndex.build(objectBoxes);
  const std::size_t indexed = objectBoxes.size();
  for (std::size_t i = 0; i < dinoBullets.size();) {
    MapBullet* bullet = dinoBullets[i];
    bullet->update(dt);
    if (bullet->getIsAvailable()) {
      engine::Rect bulletBox = bullet->getBoundingBox();
      objectIndex.query(bulletBox.getMinX(), bulletBox.getMaxX(), nearby);
      for (std::size_t j = indexed; j < mapObjects.size(); ++j) nearby.push_back(j);
      for (std::size_t j : nearby) {
        if (j >= objectBoxes.size()) objectBoxes.resize(j + 1);
        if (j >= indexed) objectBoxes[j] = mapObjects[j]->getBoundingBox();
        if (!bulletBox.intersectsRect(objectBoxes[j])) continue;
        MapObject* object = mapObjects[j];
        if (object->getIsDestroyed() || object->getCurrentHp() <= 0) continue;
        bullet->hitObject(object);
        objectBoxes[j] = object->getBoundingBox();
        bulletBox = bullet->getBoundingBox();
        // A projectile used up by its first hit hurts only that one.
        if (!bullet->getIsAvailable()) break;
      }
    }
    if (bullet->getIsDestroyed()) {
      bullet->removeFromLayer();
      dinoBullets.erase(i);
    } else {
      ++i;
    }
  }
}

void MapGame::showBulletFlash(engine::Vec2 position) {
  if (!layer) return;
  engine::Animate* animate = services ? services->getAnimate("bullet_explode") : nullptr;
  if (!animate) return;
  engine::Sprite* flash = engine::Sprite::create();
  flash->setPosition(position);
  flash->setCameraMask(kWorldCameraMask, true);
  // In front of the dinosaur and everything on the street, where the projectiles fly.
  layer->addChild(flash, kHitFlashDepth);
  flash->runAction(engine::Sequence::create(
      animate, engine::CallFuncN::create([this, flash](engine::Node* node) { removeExplode(node, flash); })));
}

void MapGame::removeExplode(engine::Node* /*node*/, engine::Sprite* sprite) {
  if (sprite) sprite->removeFromParent();
}

void MapGame::checkCollisionWithDino(MapDino* dino) {
  if (!dino) return;
  const DinoState state = dino->getState();
  if (state == DINO_WALL_ATTACK1 || state == DINO_WALL_ATTACK2) {
    biteWall(dino);
    return;
  }
  if (state != DINO_PRE_EAT && state != DINO_ATTACK && state != DINO_AIR_ATTACK) return;
  const engine::Rect bite = dino->getBoundingBox();
  for (std::size_t i = 0; i < mapObjects.size(); ++i) {
    MapObject* object = mapObjects[i];
    if (!bite.intersectsRect(object->getBoundingBox())) continue;
    const int tag = tagOf(object);
    if (state == DINO_PRE_EAT) {
      if (tag != kTagPerson) continue;
      dino->setHasTarget(true);
      object->beAttacked();
      continue;
    }
    if (state == DINO_AIR_ATTACK && !object->getIsFlyUnit()) continue;
    object->beAttacked();
    if (tag != kTagPerson) playEffect("dino_attack_1");
  }
}

void MapGame::biteWall(MapDino* dino) {
  Building* building = dino->getTargetBuilding();
  if (!building) return;
  const engine::Rect bite = dino->getBoundingBox();
  MapObject* chosen = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (MapObject* object : mapObjects) {
    if (tagOf(object) != kTagBlock || !bite.intersectsRect(object->getBoundingBox())) continue;
    const float y = object->getUnitPosition().y;
    float cost = std::fabs(bite.getMidY() - y);
    bool rowStands = false;
    for (Block* block : building->getBlockInRow(y)) rowStands = rowStands || block->getCurrentHp() > 0;
    if (!rowStands) cost += kBrokenRowPenalty;
    // Strictly lower: on a tie the earlier object wins.
    if (cost < bestCost) {
      bestCost = cost;
      chosen = object;
    }
  }
  if (!chosen) return;
  if (dino->getState() == DINO_WALL_ATTACK1) {
    chosen->beAttacked();
    playEffect("dino_attack_1");
    return;
  }
  for (Block* block : building->getBlockInRow(chosen->getUnitPosition().y)) block->beAttacked();
  if (auto* block = dynamic_cast<Block*>(chosen)) {
    building->setTargetBlock(block);
    if (!building->isAllBlockDidBreak()) building->shake(false);
  }
  playEffect(engine::random(2, 3) == 2 ? "dino_attack_2" : "dino_attack_3");
}

void MapGame::checkDistanceWithDino(MapDino* dino) {
  if (!dino) return;
  dino->setIsNearHuman(false);
  dino->setIsNearVehicle(false);
  const engine::Vec2 at = dino->getUnitPosition();
  const float mouthX = at.x + (dino->getDirectionMove() == MOVE_RIGHT ? kMouthAhead : -kMouthAhead);
  bool nearHuman = false;
  bool nearVehicle = false;
  for (MapObject* object : mapObjects) {
    if (!object->getSprite() || object->getState() == MO_DEAD) continue;
    const engine::Vec2 position = object->getUnitPosition();
    if (std::fabs(position.x - mouthX) > kReachX || std::fabs(position.y - at.y) > kReachY) continue;
    const int tag = tagOf(object);
    if (!nearHuman && tag == kTagPerson) {
      nearHuman = true;
      dino->setIsNearHuman(true);
    }
    if (!nearVehicle && (tag == kTagVehicle || tag == kTagSheriff) && !object->getIsFlyUnit()) {
      nearVehicle = true;
      dino->setIsNearVehicle(true);
    }
    if (nearHuman && nearVehicle) return;
  }
}

void MapGame::removeDestroyedObject() {
  MapDino* dino = levelDino();
  for (std::size_t i = 0; i < mapObjects.size();) {
    MapObject* object = mapObjects[i];
    if (!object->getIsDestroyed()) {
      object->updateZOder();
      ++i;
      continue;
    }
    if (dino) {
      const int tag = tagOf(object);
      if (tag == kTagPerson) dino->setNumberHumanKilled(dino->getNumberHumanKilled() + 1);
      if (tag == kTagVehicle) dino->setNumberVehicleKilled(dino->getNumberVehicleKilled() + 1);
    }
    object->removeFromLayer();
    mapObjects.erase(i);
  }
  for (std::size_t i = 0; i < buildings.size();) {
    if (!buildings[i]->getIsDestroyed()) {
      ++i;
      continue;
    }
    if (dino) dino->setNumberBuildingKilled(dino->getNumberBuildingKilled() + 1);
    buildings.erase(i);
  }
  for (std::size_t i = 0; i < babyDinos.size();) {
    if (!babyDinos[i]->getIsDestroyed()) {
      ++i;
      continue;
    }
    babyDinos[i]->removeFromLayer();
    babyDinos.erase(i);
  }
}

void MapGame::explode(engine::Vec2 position, float radius) {
  if (services && layer) services->createParticle(position, layer.get(), kExplosionParticle, std::nullopt);
  const float hearing = radius + kExplosionHearing;
  if (services && services->isViewable(position, hearing, hearing)) {
    playEffect("explosion_1");
    services->shakeCamera(kExplosionShake);
  }
  for (std::size_t i = 0; i < mapObjects.size(); ++i) {
    MapObject* object = mapObjects[i];
    const int kind = object->getUnitType();
    if (kind != UNIT_HUMAN && kind != UNIT_VEHICLE) continue;
    if (object->getUnitPosition().distance(position) <= radius) object->beAttacked();
  }
}

void MapGame::addSheriff() {
  // He comes once per level.
  if (sheriff) return;
  MapObject* unit = unitFactory.createSheriff();
  if (!unit) return;
  unit->createNewInstance();
  unit->setIsAirDrop(false);
  const float left = level ? level->getMinX() : 0.0f;
  unit->setUnitPosition(engine::Vec2(left, static_cast<float>(groundLevel)));
  unit->setGroundLevel(static_cast<float>(groundLevel));
  unit->setRealTimeZOder(true);
  if (!unit->init()) return;
  unit->setMap(this);
  mapObjects.pushBack(unit);
  unit->setParent(layer.get());
  sheriff = unit;
}

bool MapGame::isSheriffDead() const { return sheriff && sheriff->getHp() < 1; }
