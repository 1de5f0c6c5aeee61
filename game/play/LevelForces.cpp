/*
 * Registers the force units with the map's factory and hands the level a function that builds one
 * storm rocket per planned shot.
 */
#include "game/play/LevelForces.h"

#include "game/forces/BulletRocket.h"
#include "game/forces/ForceUnits.h"
#include "game/play/GameLevel.h"
#include "game/play/RocketStorm.h"
#include "game/world/MapGame.h"

namespace {
// Rockets come down at 45 degrees from the upper right.
const engine::Vec2 kRocketDirection = engine::Vec2(-1, -1).getNormalized();
}  // namespace

void installLevelForces(GameLevel& level) {
  MapGame* map = level.getMapGame();
  registerForceUnits(map->getUnitFactory());
  // The map's services and layer are read when a rocket is built, because this is installed in the
  // level's constructor, before initGame sets them.
  level.setRocketCreator([map](const RocketShot& shot, int groundLevel) -> MapBullet* {
    BulletRocket* rocket = BulletRocket::create();
    rocket->setServices(map->getServices());
    // The storm skips a null rocket and goes on.
    if (!rocket->init()) return nullptr;
    rocket->setParent(map->getLayer());
    rocket->setRotation(kRocketRotation);
    rocket->setDirection(kRocketDirection);
    rocket->setUnitPosition(shot.position);
    rocket->setDelay(shot.delay);
    rocket->setDamage(kRocketDamage);
    rocket->setGroundLevel(static_cast<float>(groundLevel));
    return rocket;
  });
}
