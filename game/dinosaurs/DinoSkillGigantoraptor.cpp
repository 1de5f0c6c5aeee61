/*
 * Lays an egg whose hatching comes after the skill itself has ended. active starts the animation,
 * update waits 0.2 seconds, ends the skill and lays the egg, and the egg later calls eggHatch for
 * the explosion and the hatchling. Both appear at eggPosition, noted at laying, wherever the
 * dinosaur has gone since.
 */
#include "game/dinosaurs/DinoSkillGigantoraptor.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/data/GameTypes.h"
#include "game/dinosaurs/BabyDino.h"
#include "game/dinosaurs/Dino.h"
#include "game/dinosaurs/Egg.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kLayTime = 0.2f;
constexpr float kHatchSeconds = 2.5f;
const engine::Color3B kHatchlingTint(150, 255, 150);
// The hatchling leaps out of the egg.
const engine::Vec2 kHatchImpulse(0, 800);
}  // namespace

// Strength 2 gives a radius of 200 points and a hatchling that lives 35 seconds.
DinoSkillGigantoraptor::DinoSkillGigantoraptor(Dino* dino)
    : DinoSkill(dino), explosionRadius(150 + 25 * strength), hatchlingLifeTime(15 + 10 * strength) {}

bool DinoSkillGigantoraptor::active() {
  if (isActive || !dino) return false;
  const DinoState state = dino->getState();
  if (state != DINO_IDLE && state != DINO_WALK) return false;
  isActive = true;
  activeTime = 0;
  dino->doAction("skill");
  return true;
}

void DinoSkillGigantoraptor::update(float dt) {
  if (!isActive) return;
  DinoSkill::update(dt);
  if (activeTime < kLayTime) return;
  // Ended before the egg is laid, so the next update returns early and one use lays one egg at
  // most.
  deactive();
  playEffect("dino_hitground");
  shakeCamera(25);
  layEgg();
}

void DinoSkillGigantoraptor::layEgg() {
  MapGame* on = map();
  if (!on) return;
  Egg* egg = Egg::create();
  egg->setServices(services());
  if (!egg->init()) return;
  egg->setEggAnimationName("gigantoraptor_egg");
  egg->setHatchTime(kHatchSeconds);
  // Comes after the services and the animation name are set, because it looks the animation up
  // with both.
  egg->createNewInstance();
  egg->setUnitPosition(dino->getPosition());
  eggPosition = egg->getUnitPosition();
  on->pushMapObject(egg);
  // The egg keeps this skill alive until it hatches.
  egg->setHatchCallback([skill = engine::RefPtr<DinoSkillGigantoraptor>(this)] { skill->eggHatch(); });
}

void DinoSkillGigantoraptor::eggHatch() {
  MapGame* on = map();
  if (!on) return;
  on->explode(eggPosition, explosionRadius);
  createParticle("particles/egg_piece_texture.plist", eggPosition);
  // The cast gives null both for no unit and for one of another class; the explosion has already
  // happened by then.
  auto* hatchling = dynamic_cast<BabyDino*>(on->addBabyDino(SIDEKICK_VELOCIRAPTOR, eggPosition));
  if (!hatchling) return;
  hatchling->getSprite()->setColor(kHatchlingTint);
  hatchling->setLifeTime(hatchlingLifeTime);
  hatchling->setForce(kHatchImpulse);
}
