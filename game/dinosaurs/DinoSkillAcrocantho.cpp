/*
 * Times a roar in two parts: update() sends wave pictures through sendWavePicture() while the
 * clock runs, then calls blast() once, which does the damage and ends the skill. The pictures
 * decide no hits; they share only wavePower and the facing with the blast. The dinosaur's movement
 * and bite are locked from active() until blast() releases them.
 */
#include "game/dinosaurs/DinoSkillAcrocantho.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/dinosaurs/Dino.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kBlastTime = 0.25f;
constexpr float kPictureInterval = 0.07f;
constexpr float kFirstPictureTime = 0.12f;
// The wave starts from the dinosaur's chest and misses what stands right at its feet.
constexpr float kChestHeight = 100;
constexpr int kNearestReach = 80;
constexpr float kReachBeyondPower = 120;
constexpr float kFlingInAir = 1000;
constexpr float kFlingAirDropped = 200;
const engine::Vec2 kFlingOnGround(800, 150);
constexpr float kPictureAhead = 120;
}  // namespace

// Strength 4, for example, gives a power of 400.
DinoSkillAcrocantho::DinoSkillAcrocantho(Dino* dino) : DinoSkill(dino), wavePower(300 + 25 * strength) {
  lockAttack = true;
  lockMove = true;
}

bool DinoSkillAcrocantho::active() {
  if (!mayStart()) return false;
  dino->doAction("skill");
  activeTime = 0;
  waveTimer = 0;
  isActive = true;
  playEffect("dino_roar");
  return true;
}

void DinoSkillAcrocantho::update(float dt) {
  if (!isActive) return;
  DinoSkill::update(dt);
  // blast() clears isActive, so it runs once per roar, in the first frame past 0.25 seconds.
  if (activeTime > kBlastTime) blast();
  waveTimer += dt;
  // waveTimer has already passed 0.07 when the clock passes 0.12, so the first picture leaves then
  // and the later ones follow at the shorter interval.
  if (waveTimer > kPictureInterval && activeTime > kFirstPictureTime) {
    waveTimer = 0;
    sendWavePicture();
  }
  shakeCamera(10);
}

void DinoSkillAcrocantho::blast() {
  const float s = facingSign();
  const engine::Vec2 at = dino->getPosition();
  if (MapGame* on = map()) {
    const engine::Vector<MapObject*>& objects = on->getMapObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      MapObject* object = objects[i];
      if (object->getUnitType() == UNIT_OBSTACLE || object->getIsDestroyed()) continue;
      const engine::Vec2 position = object->getUnitPosition();
      const int dx = static_cast<int>(position.x - at.x);
      // facingSign() is 1 when facing left, so an object with the same sign of dx as s stands
      // behind. Facing right, s is -1 and an object at dx = 150 is kept.
      if (dx == 0 || (dx > 0 && s > 0) || (dx < 0 && s < 0)) continue;
      const int reach = std::abs(dx);
      // With a power of 400 this keeps distances from 81 to 519.
      if (reach <= kNearestReach || static_cast<float>(reach) >= wavePower + kReachBeyondPower) continue;
      const engine::Rect box = object->getBoundingBox();
      const int cy = static_cast<int>(box.origin.y + box.size.height / 2);
      const float rise = static_cast<float>(cy) - (at.y + kChestHeight);
      const int dy = static_cast<int>(rise);
      // The wave spreads a little with distance.
      if (!(static_cast<float>(reach) / 200 + 250 > static_cast<float>(std::abs(dy)))) continue;
      // Minus s turns the push forward: facing right it is (800, 150), facing left (-800, 150).
      engine::Vec2 impulse(-kFlingOnGround.x * s, kFlingOnGround.y);
      if (object->getIsAir()) {
        // Something in the air is thrown straight away from the chest, so what hangs below chest
        // height is pushed down.
        const engine::Vec2 away = engine::Vec2(position.x - at.x, rise).getNormalized();
        impulse = away * (object->getIsAirDrop() ? kFlingAirDropped : kFlingInAir);
      }
      object->beAttacked();
      object->setForce(impulse);
    }
  }
  deactive();
  dino->setIsAttack(false);
}

void DinoSkillAcrocantho::sendWavePicture() {
  MapGame* on = map();
  if (!on || !on->getLayer()) return;
  engine::Sprite* wave = engine::Sprite::createWithSpriteFrameName("sonic.png");
  if (!wave) return;
  const float s = facingSign();
  const engine::Vec2 at = dino->getPosition();
  wave->setFlippedX(dino->getSprite()->isFlippedX());
  wave->setPosition(engine::Vec2(at.x + std::trunc(-kPictureAhead * s), at.y + kChestHeight));
  wave->setCameraMask(kWorldCameraMask, true);
  wave->setScale(0.5f);
  wave->setAnchorPoint(engine::Vec2(0, 0.5f));
  // Time and size grow with the power: at 400, k is 2, so the picture covers 400 points in 0.25
  // seconds and grows from 0.5 to 2.5 times its size.
  const float k = wavePower / 200;
  const float seconds = k * 0.1f + 0.05f;
  wave->runAction(
      engine::Sequence::create(engine::MoveBy::create(seconds, engine::Vec2(std::trunc(-s * wavePower), 0)),
                               engine::RemoveSelf::create()));
  wave->runAction(engine::ScaleTo::create(seconds, k + 0.5f));
  on->getLayer()->addChild(wave);
}
