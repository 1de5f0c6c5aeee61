/*
 * Builds a civilian vehicle with a random picture, direction and passenger count, moves it while
 * it is neither frozen nor hit, and turns its passengers into people on the map. The release is a
 * free function working through Vehicle's accessors, with the maker of the people, their hit box
 * and the choice of ground passed in, so it does not depend on Car.
 */
#include "game/forces/Car.h"

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/Human.h"
#include "game/forces/People.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/MapGame.h"

namespace {
constexpr int kCarPictures = 4;
constexpr float kCarSpeed = 5;
const engine::Rect kPassengerBounding(-19, 1, 34, 64);
// The taxi's roof sign and the delivery truck's side, in points of their pictures.
constexpr int kTaxiPicture = 3;
constexpr int kTruckPicture = 4;
const engine::Vec2 kTaxiSign(84, 68.5f);
const engine::Vec2 kTruckSide(62, 78);
}  // namespace

Car* Car::create() {
  auto* car = new Car();
  car->autorelease();
  return car;
}

void Car::createNewInstance() {
  const int picture = engine::random(1, kCarPictures);
  createBody("car_" + std::to_string(picture) + ".png");
  if (picture == kTaxiPicture) addLettering("lettering_taxi.png", kTaxiSign);
  if (picture == kTruckPicture) addLettering("lettering_fresh.png", kTruckSide);
}

bool Car::init() {
  if (!Vehicle::init()) return false;
  speed = kCarSpeed;
  directionMove = engine::random(0, 1) == 0 ? MO_DIR_LEFT : MO_DIR_RIGHT;
  numberHuman = engine::random(1, 3);
  hp = currentHp = kCarHp;
  return true;
}

void Car::update(float dt) {
  Vehicle::update(dt);
  if (!isFrozen && !isHit) move();
}

void Car::spawnHuman() {
  releasePassengers(
      *this, [] { return People::create(); }, kPassengerBounding, OBJECT_HUMAN, 0, false);
}

void releasePassengers(Vehicle& vehicle, const std::function<Human*()>& createPerson,
                       const engine::Rect& bounding, int kind, float rise, bool ownGround) {
  MapGame* map = vehicle.getMap();
  const float width = vehicle.getSprite() ? vehicle.getSprite()->getContentSize().width : 0;
  const engine::Vec2 at = vehicle.getUnitPosition();
  for (int i = 0; map && i < vehicle.getNumberHuman(); ++i) {
    Human* person = createPerson();
    person->createNewInstance();
    // For a vehicle at x 500 with a width of 200, people appear from x 500 to 600.
    const engine::Vec2 out(at.x + engine::rand_0_1() * width / 2, at.y + rise);
    person->setUnitPosition(out);
    person->setGroundLevel(ownGround ? out.y : vehicle.getGroundLevel());
    person->setRealTimeZOder(true);
    person->setBounding(bounding);
    person->setScore(InfoCreateObject::getObjectScore(kind));
    person->setPower(InfoCreateObject::getObjectPower(kind));
    if (!person->init()) continue;
    map->pushMapObject(person);
  }
  // The count is cleared even without a map, and a second call lets nobody out.
  vehicle.setNumberHuman(0);
}
