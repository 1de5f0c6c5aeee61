#include "game/world/BoxItem.h"

#include <optional>

#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/world/Item.h"
#include "game/world/MapGame.h"
#include "game/world/MapServices.h"

namespace {

// Blocks and boxes carry this sprite tag; the map's bites look for it.
constexpr int kTagBox = 2;
// Every box drops a pickup.
constexpr int kDropChance = 100;
const engine::Rect kBoxBounding(-60, -100, 120, 200);
constexpr const char* kBreakParticle = "particle_texture.plist";
constexpr const char* kFireParticle = "particles/particle_fire.plist";
// The fire burns this high on the box's picture.
constexpr float kFireHeight = 100;
constexpr float kFuseSeconds = 2;
constexpr float kExplosionRadius = 300;

}  // namespace

BoxItem* BoxItem::create() {
  auto* box = new BoxItem("box_item.png");
  return engine::autoreleasedIfInitialised(box, box->init());
}

BoxItem::BoxItem(const char* frame) : MapObject(UNIT_OBSTACLE) {
  engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
  if (!picture) picture = engine::Sprite::create();
  picture->setCameraMask(kWorldCameraMask, true);
  setSprite(picture);
}

bool BoxItem::init() {
  if (!GameUnit::init()) return false;
  currentHp = 1;
  isShake = false;
  if (sprite) sprite->setTag(kTagBox);
  zOrder = 0;
  originPosition = getUnitPosition();
  isBreak = false;
  isFlyUnit = true;
  bounding = kBoxBounding;
  return true;
}

void BoxItem::update(float dt) { updateGameUnit(dt); }

void BoxItem::beAttacked() {
  if (currentHp < 1) return;
  --currentHp;
  if (currentHp == 0 && !isBreak) breakOpen();
}

void BoxItem::onHitGround() {
  if (isBreak) return;
  breakOpen();
  isDestroyed = true;
}

void BoxItem::releaseFromCarrier() {
  if (isBreak) isDestroyed = true;
}

void BoxItem::breakOpen() {
  MapServices* services = map ? map->getServices() : nullptr;
  if (services && map->getLayer()) {
    services->createParticle(getUnitPosition(), map->getLayer(), kBreakParticle, std::nullopt);
  }
  isBreak = true;
  createItemIfNeed();
}

void BoxItem::createItemIfNeed() {
  MapServices* services = map ? map->getServices() : nullptr;
  if (services && sprite) services->dropRandomItem(kDropChance, map->getLayer(), sprite->getPosition());
}

void BoxItem::catchFire() {
  if (!sprite) return;
  const engine::Vec2 at(sprite->getContentSize().width / 2, kFireHeight);
  // The effect removes itself when done and its particles follow the box.
  if (MapServices* shared = getServices()) shared->createParticle(at, sprite, kFireParticle, std::nullopt);
}

BoxTNT* BoxTNT::create() {
  auto* box = new BoxTNT();
  return engine::autoreleasedIfInitialised(box, box->init());
}

BoxTNT::BoxTNT() : BoxItem("box_tnt.png") {}

bool BoxTNT::init() {
  if (!BoxItem::init()) return false;
  fuse = 0;
  return true;
}

void BoxTNT::beAttacked() {
  if (currentHp <= 0) return;
  --currentHp;
  if (currentHp != 0 || isBreak) return;
  isBreak = true;
  fuse = 0;
  catchFire();
}

void BoxTNT::onHitGround() {
  if (!isBreak) {
    isBreak = true;
    fuse = 1;
    catchFire();
  }
  fuse += 1;
}

void BoxTNT::update(float dt) {
  // A box that lands unbroken lights its fuse on landing and burns from the next frame on,
  // so it explodes one frame after it lands.
  const bool wasBurning = isBreak;
  updateGameUnit(dt);
  if (!wasBurning || isDestroyed) return;
  fuse += dt;
  if (fuse <= kFuseSeconds) return;
  isDestroyed = true;
  if (map) map->explode(getUnitPosition(), kExplosionRadius);
}
