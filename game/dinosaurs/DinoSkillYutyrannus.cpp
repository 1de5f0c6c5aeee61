/*
 * Does its whole work at the moment it starts: active freezes the people and vehicles, bursts ice
 * at the dinosaur's chest and starts the snow. update only ends the skill after 0.3 seconds. The
 * freeze and the snow both last freezeDuration and so run on long after the skill has ended.
 */
#include "game/dinosaurs/DinoSkillYutyrannus.h"

#include <optional>

#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/dinosaurs/Dino.h"
#include "game/world/MapGame.h"
#include "game/world/MapServices.h"

namespace {
constexpr float kRoarTime = 0.3f;
constexpr float kChestHeight = 100;
}  // namespace

// Strength 5 gives 10 seconds of frost.
DinoSkillYutyrannus::DinoSkillYutyrannus(Dino* dino) : DinoSkill(dino), freezeDuration(4 + 1.2f * strength) {
  lockAttack = true;
  lockMove = true;
}

bool DinoSkillYutyrannus::active() {
  if (!mayStart()) return false;
  dino->doAction("skill");
  activeTime = 0;
  isActive = true;
  // Without a map nobody freezes, but the burst, the snow and the sound are still attempted.
  if (MapGame* on = map()) {
    // The dead are frozen in place too.
    const engine::Vector<MapObject*>& objects = on->getMapObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const int kind = objects[i]->getUnitType();
      if (kind == UNIT_HUMAN || kind == UNIT_VEHICLE) objects[i]->freeze(freezeDuration);
    }
  }
  const engine::Vec2 at = dino->getPosition();
  createParticle("particles/particle_explosion_ice.plist", engine::Vec2(at.x, at.y + kChestHeight));
  engine::Director* director = engine::Director::getInstance();
  MapServices* shared = services();
  // Without services the scene stays null here, and the snow is left out.
  if (engine::Scene* scene = shared ? director->getRunningScene() : nullptr) {
    // The middle of the visible area: an origin of (0, 0) and a size of 800 by 480 give (400,
    // 240).
    const engine::Vec2 centre =
        director->getVisibleOrigin() +
        engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    // The snow falls in front of everything, on the screen rather than in the city.
    if (engine::ParticleSystem* snow =
            shared->createParticle(centre, scene, "particles/particle_snow.plist", freezeDuration)) {
      snow->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::DEFAULT), true);
    }
  }
  playEffect("dino_roar");
  return true;
}

void DinoSkillYutyrannus::update(float dt) {
  DinoSkill::update(dt);
  if (isActive && activeTime > kRoarTime) deactive();
}
