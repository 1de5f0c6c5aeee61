/*
 * Moves a unit's sprite by simple physics and manages the sprite's reference and its place in a
 * layer. The sprite itself holds the position: each step reads it, integrates the velocity and
 * writes it back, so no second copy can drift. A sprite has to be set before setParent, which
 * otherwise does nothing.
 */
#include "game/world/GameUnit.h"

#include "engine/scene/Sprite.h"

namespace {
// An air-dropped unit falls as under a parachute: with the default gravity at -70 points/s².
constexpr int kAirDropLift = 1430;
}  // namespace

GameUnit::~GameUnit() {
  if (sprite) sprite->release();
}

void GameUnit::setSprite(engine::Sprite* value) {
  if (value == sprite) return;
  // The new sprite is retained before the old one is released, in case the old one held the last
  // reference to it.
  if (value) value->retain();
  if (sprite) sprite->release();
  sprite = value;
}

bool GameUnit::init() {
  isDestroyed = false;
  isFlyUnit = false;
  return true;
}

void GameUnit::setParent(engine::Node* layer) {
  if (isAddedToLayer || !sprite || !layer) return;
  layer->addChild(sprite, zOrder);
  parentLayer = layer;
  isAddedToLayer = true;
}

void GameUnit::update(float dt) { updateGameUnit(dt); }

engine::Rect GameUnit::getBoundingBox() const {
  if (!sprite) return engine::Rect::ZERO;
  engine::Rect box = bounding;
  // Mirrors the box about the sprite's position: x -10 with width 30 spans -10 to 20, and flipped
  // starts at 10 - 30 = -20.
  if (sprite->isFlippedX()) box.origin.x = -box.origin.x - box.size.width;
  box.origin += sprite->getPosition();
  return box;
}

engine::Vec2 GameUnit::getUnitPosition() const { return sprite ? sprite->getPosition() : engine::Vec2(); }

void GameUnit::setUnitPosition(engine::Vec2 position) {
  if (sprite) sprite->setPosition(position);
}

void GameUnit::removeFromLayer() {
  // Cleared so that a later sprite can be added by setParent again.
  isAddedToLayer = false;
  if (!sprite) return;
  sprite->removeFromParentAndCleanup(true);
  setSprite(nullptr);
}

engine::Vec2 GameUnit::getPosition() const { return sprite->getPosition(); }

void GameUnit::setPosition(engine::Vec2 position) { sprite->setPosition(position); }

void GameUnit::setRotation(float degrees) { sprite->setRotation(degrees); }

void GameUnit::setForce(engine::Vec2 impulse) {
  velocityX += impulse.x;
  velocityY += impulse.y;
}

void GameUnit::updateGameUnit(float dt) {
  age += dt;
  if (!enableGravity) return;

  engine::Vec2 position = getUnitPosition();
  bool wasAir = isAir;
  // Gravity acts only on a unit already in the air, so a standing one gathers no falling speed.
  if (wasAir) {
    float g = static_cast<float>(isAirDrop ? gravity + kAirDropLift : gravity);
    velocityY += g * dt;
  }
  // The velocity is updated before it is applied; horizontal velocity applies on the ground too.
  float newY = position.y + velocityY * dt;
  float newX = position.x + velocityX * dt;

  if (newY > groundLevel) {
    if (!wasAir) {
      isAir = true;
      onFallToAir();
    }
  } else if (wasAir) {
    // The hook sees the impact: still in the air, with the landing velocity.
    onHitGround();
    // These writes follow the hook, so a velocity or height set inside onHitGround is lost.
    newY = groundLevel;
    isAir = false;
    velocityX = 0;
    velocityY = 0;
  }
  setUnitPosition({newX, newY});
}
