/*
 * Reads the battlefield afresh for each decision, following unit, map, level and dinosaur and
 * giving up at the first null, so decide() need not check them again.
 */
#include "game/forces/AIForce.h"

#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MapObject.h"

void AIForce::execute() {
  if (!mapObject) return;
  MapGame* map = mapObject->getMap();
  MapLevel* level = map ? map->getLevel() : nullptr;
  MapDino* dino = level ? level->getDino() : nullptr;
  if (!dino) return;
  Battlefield field;
  field.dino = dino->getUnitPosition();
  field.minX = level->getMinX();
  field.maxX = level->getMaxX();
  field.groundLevel = static_cast<float>(map->getGroundLevel());
  decide(*mapObject, field);
}
