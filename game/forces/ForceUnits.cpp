#include "game/forces/ForceUnits.h"

#include "game/world/UnitFactory.h"

void registerForceUnits(UnitFactory& /*factory*/) {}
