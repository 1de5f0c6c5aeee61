#include "game/forces/ForceUnits.h"

#include "game/forces/ArmedPeople.h"
#include "game/forces/People.h"
#include "game/forces/Sheriff.h"
#include "game/world/UnitFactory.h"

void registerForceUnits(UnitFactory& factory) {
  factory.setCreator(OBJECT_HUMAN, [] { return People::create(); });
  factory.setCreator(OBJECT_POLICE, [] { return Police::create(); });
  factory.setCreator(OBJECT_SOLDIER, [] { return Soldier::create(); });
  factory.setCreator(OBJECT_BAZOOKA, [] { return BazookaSoldier::create(); });
  factory.setSheriffCreator([] { return Sheriff::create(); });
}
