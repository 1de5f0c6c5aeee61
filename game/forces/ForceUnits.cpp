/*
 * Fills the factory with one small function per object kind, each making a new unit when it is
 * called, so nothing is built during registration. A kind added to the forces needs its own entry
 * here.
 */
#include "game/forces/ForceUnits.h"

#include "game/forces/Aircraft.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/ArmouredVehicles.h"
#include "game/forces/Car.h"
#include "game/forces/People.h"
#include "game/forces/PoliceCar.h"
#include "game/forces/Sheriff.h"
#include "game/world/UnitFactory.h"

void registerForceUnits(UnitFactory& factory) {
  factory.setCreator(OBJECT_HUMAN, [] { return People::create(); });
  factory.setCreator(OBJECT_POLICE, [] { return Police::create(); });
  factory.setCreator(OBJECT_SOLDIER, [] { return Soldier::create(); });
  factory.setCreator(OBJECT_BAZOOKA, [] { return BazookaSoldier::create(); });
  factory.setCreator(OBJECT_CAR, [] { return Car::create(); });
  // Trucks share the Car class, so they also get its random picture, speed and hit points.
  factory.setCreator(OBJECT_TRUCK, [] { return Car::create(); });
  factory.setCreator(OBJECT_CAR_POLICE, [] { return PoliceCar::create(); });
  factory.setCreator(OBJECT_JEEP, [] { return Jeep::create(); });
  factory.setCreator(OBJECT_TANK, [] { return Tank::create(); });
  factory.setCreator(OBJECT_HELICOPTER, [] { return Helicopter::create(); });
  factory.setCreator(OBJECT_POLICE_HELICOPTER, [] { return PoliceHelicopter::create(); });
  // The sheriff is registered through a separate setter, without an object kind.
  factory.setSheriffCreator([] { return Sheriff::create(); });
}
