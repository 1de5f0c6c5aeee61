#include <gtest/gtest.h>

#include <cmath>

#include "ForcesTestSupport.h"
#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/forces/Aircraft.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/ArmouredVehicles.h"
#include "game/forces/Car.h"
#include "game/forces/People.h"
#include "game/forces/PoliceCar.h"
#include "support/TemporaryContent.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The dinosaur's power at the start: 12.5, so a car of 30 takes three bites (17, 4, wrecked).
const char* kUpgradeTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>listUpgradeInfo</key><array>
<dict><key>DefaultValue</key><real>12.5</real><key>Values</key><array><integer>20</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>100</integer><key>Values</key><array><integer>200</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>50</integer><key>Values</key><array><integer>70</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>80</integer><key>Values</key><array><integer>90</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>1</integer><key>Values</key><array><integer>2</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
</array></dict></plist>)";

const std::vector<std::string> kVehicleFrames = {
    "car_1.png",           "car_2.png",          "car_3.png",
    "car_4.png",           "car_police.png",     "jeep.png",
    "jeep_gun.png",        "tank_0001.png",      "tank_gun.png",
    "helicopter_0001.png", "helicopter_gun.png", "police_helicopter_0001.png"};

class VehicleTest : public ForcesFixture {
 protected:
  void SetUp() override {
    ForcesFixture::SetUp();
    addTestFrames(kVehicleFrames);
    engine::Director::getInstance()->getFileUtils()->setWritablePath(content.getFolder());
    content.write("listUpgradeInfo.plist", kUpgradeTable);
    GameData::getInstance()->loadUpgradeInfo();
  }
  void TearDown() override {
    PlayerInfo::destroyInstance();
    GameData::destroyInstance();
    ForcesFixture::TearDown();
  }

  // A unit set up the way a spawn rule sets it up, on the map at `position`.
  template <typename T>
  T* spawn(engine::Vec2 position, bool mirrored = false) {
    T* unit = T::create();
    unit->createNewInstance();
    unit->setUnitPosition(position);
    unit->setGroundLevel(kStreet);
    unit->setRealTimeZOder(true);
    if (mirrored) unit->getSprite()->setFlippedX(true);
    EXPECT_TRUE(unit->init());
    map.pushMapObject(unit);
    return unit;
  }
  void stepMap(int frames) {
    for (int i = 0; i < frames; ++i) map.update(kDt);
  }
  template <typename T>
  int countOnMap() const {
    int count = 0;
    for (MapObject* object : map.getMapObjects()) count += dynamic_cast<T*>(object) != nullptr;
    return count;
  }
  // Runs until the vehicle has landed and stopped rocking (or `limit` frames).
  static void settle(Vehicle& vehicle, int limit = 300) {
    for (int i = 0; i < limit && (vehicle.getIsHit() || vehicle.getIsAir()); ++i) vehicle.update(kDt);
  }

  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
};

TEST_F(VehicleTest, ACarTakesOneBitePerHopAndItsWreckLetsThePeopleOutThenExplodes) {
  dino->setUnitPosition({8000, kStreet});
  Car* car = spawn<Car>({3000, kStreet});
  const int passengers = car->getNumberHuman();
  ASSERT_GE(passengers, 1);
  ASSERT_LE(passengers, 3);
  EXPECT_EQ(car->getCurrentHp(), 30);

  car->beAttacked();
  EXPECT_EQ(car->getCurrentHp(), 17);
  car->beAttacked();  // still hopping: ignored
  EXPECT_EQ(car->getCurrentHp(), 17);
  settle(*car);
  EXPECT_FALSE(car->getIsHit());
  car->beAttacked();
  EXPECT_EQ(car->getCurrentHp(), 4);
  settle(*car);
  car->beAttacked();
  EXPECT_LT(car->getCurrentHp(), 1);
  EXPECT_EQ(car->getPower(), 0) << "a wreck no longer holds its wave open";

  // It flies, lands as a smoking wreck, lets its people out and explodes a second later.
  int frames = 0;
  while (car->getState() != MO_DEAD && frames < 300) {
    stepMap(1);
    ++frames;
  }
  ASSERT_EQ(car->getState(), MO_DEAD);
  EXPECT_EQ(countOnMap<People>(), passengers);
  EXPECT_EQ(car->getNumberHuman(), 0);
  EXPECT_FALSE(car->getIsDestroyed());
  step(kDt, 62);  // the explosion waits a second on the wreck's actions
  EXPECT_TRUE(car->getIsDestroyed());
}

TEST_F(VehicleTest, CarsDriveOnAndTurnRoundFarBeyondTheLevel) {
  Car* car = spawn<Car>({level.maxX + 3001, kStreet});
  car->setDirectionMove(MO_DIR_RIGHT);
  const float x = car->getUnitPosition().x;
  car->update(kDt);
  EXPECT_EQ(car->getDirectionMove(), MO_DIR_LEFT);
  EXPECT_FLOAT_EQ(car->getUnitPosition().x, x - 5);
  EXPECT_TRUE(car->getSprite()->isFlippedX());
}

TEST_F(VehicleTest, APoliceCarBrakesToRestAndLetsItsMenOutOnItsSill) {
  for (bool facingLeft : {false, true}) {
    PoliceCar* car = spawn<PoliceCar>({3000, kStreet}, facingLeft);
    const int policemen = car->getNumberHuman();
    const int before = countOnMap<Police>();
    car->setController(nullptr);  // the test decides when it stops
    car->setState(MO_ATTACK);
    const float start = car->getUnitPosition().x;
    int frames = 0;
    while (car->getNumberHuman() > 0 && frames < 120) {
      car->update(kDt);
      ++frames;
    }
    const float travelled = car->getUnitPosition().x - start;
    EXPECT_NEAR(std::fabs(travelled), 213, 10) << facingLeft;
    EXPECT_EQ(travelled < 0, facingLeft);
    EXPECT_NEAR(frames * kDt, 0.53f, 0.05f) << facingLeft;
    EXPECT_EQ(countOnMap<Police>() - before, policemen);
    EXPECT_EQ(car->getPower(), 0);
    for (MapObject* object : map.getMapObjects()) {
      if (dynamic_cast<Police*>(object)) {
        EXPECT_FLOAT_EQ(object->getGroundLevel(), kStreet + 20);
      }
    }
    // With its men out it stands still.
    const float rest = car->getUnitPosition().x;
    car->update(kDt);
    EXPECT_EQ(car->getUnitPosition().x, rest);
    car->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, AJeepFiresBurstsAtADinosaurOutOfArmsReachOnly) {
  for (float distance : {90.0f, 400.0f}) {
    dino->setUnitPosition({3000 + distance, kStreet});
    Jeep* jeep = spawn<Jeep>({3000, kStreet});
    jeep->setController(nullptr);
    jeep->setTargetPosition(jeep->getUnitPosition());
    const std::size_t before = map.getBullets().size();
    std::vector<float> shots;
    for (int i = 1; i <= 60 * 16; ++i) {
      const int burst = jeep->getBurstShots();
      jeep->update(kDt);
      if (jeep->getBurstShots() < burst) shots.push_back(static_cast<float>(i) * kDt);
    }
    EXPECT_EQ(map.getBullets().size() - before, shots.size());
    if (distance < 100) {
      EXPECT_TRUE(shots.empty()) << "too close for the gun, however well aimed";
    } else {
      // 30 shots about 0.29 s apart, a 5-second pause, then the next burst.
      ASSERT_GT(shots.size(), 30u);
      for (std::size_t k = 1; k < 30; ++k) EXPECT_NEAR(shots[k] - shots[k - 1], 0.29f, 0.02f) << k;
      EXPECT_NEAR(shots[30] - shots[29], 5, 0.05f);
    }
    jeep->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, ATanksGunTurnsAFewDegreesAFrameWithinItsElevation) {
  struct Case {
    engine::Vec2 dino;
    float low, high;
  };
  // The body faces the dinosaur; the gun's rotation stays on that side of level.
  for (const Case& c : {Case{{3600, kStreet}, -45, 0}, Case{{3600, kStreet + 2000}, -45, 0},
                        Case{{2400, kStreet}, 0, 45}, Case{{2400, kStreet + 2000}, 0, 45}}) {
    dino->setUnitPosition(c.dino);
    Tank* tank = spawn<Tank>({3000, kStreet});
    tank->setController(nullptr);
    tank->setTargetPosition(tank->getUnitPosition());
    float previous = tank->getTurret().getRotation();
    for (int i = 0; i < 120; ++i) {
      tank->update(kDt);
      const float rotation = tank->getTurret().getRotation();
      // At most 3 degrees a frame (turning the body round negates the angle).
      EXPECT_LE(std::fabs(std::fabs(rotation) - std::fabs(previous)), 3.001f);
      EXPECT_GE(rotation, c.low - 0.001f);
      EXPECT_LE(rotation, c.high + 0.001f);
      previous = rotation;
    }
    tank->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, AHelicopterGlidesATenthOfTheWayNearItsTargetAndFiresAfterItsDelay) {
  dino->setUnitPosition({3300, kStreet});
  Helicopter* helicopter = spawn<Helicopter>({3000, 500});
  helicopter->setController(nullptr);
  helicopter->setTargetPosition({3030, 500});
  const std::size_t before = map.getBullets().size();
  helicopter->update(kDt);
  EXPECT_NEAR(helicopter->getHoverPosition().x, 3003, 0.01f);
  helicopter->update(kDt);
  EXPECT_NEAR(helicopter->getHoverPosition().x, 3005.7f, 0.01f);
  // Bobbing around the hover point.
  EXPECT_NEAR(helicopter->getSprite()->getPositionY(), 500 + 50 * std::sin(2 * helicopter->getAge()), 0.01f);

  float firstShot = -1;
  for (int i = 2; i < 60 * 4 && firstShot < 0; ++i) {
    helicopter->update(kDt);
    if (map.getBullets().size() > before) firstShot = static_cast<float>(i + 1) * kDt;
    EXPECT_LE(std::fabs(helicopter->getTurret().getRotation()), 60.001f);
  }
  EXPECT_GE(firstShot, 2.9f);
}

TEST_F(VehicleTest, ABittenHelicopterRocksThenAWreckedOneFallsCrashesAndExplodes) {
  dino->setUnitPosition({3300, kStreet});
  PoliceHelicopter* helicopter = spawn<PoliceHelicopter>({3000, 600});
  helicopter->setController(nullptr);
  helicopter->setTargetPosition(helicopter->getHoverPosition());
  helicopter->beAttacked();
  EXPECT_EQ(helicopter->getCurrentHp(), 22);
  helicopter->beAttacked();  // rocking: no damage
  EXPECT_EQ(helicopter->getCurrentHp(), 22);
  for (int i = 0; i < 40; ++i) helicopter->update(kDt);
  EXPECT_FALSE(helicopter->getIsHit()) << "half a second of rocking, then it flies on";
  EXPECT_FALSE(helicopter->getEnableGravity());

  helicopter->beAttacked();
  for (int i = 0; i < 40; ++i) helicopter->update(kDt);
  helicopter->beAttacked();
  EXPECT_LT(helicopter->getCurrentHp(), 1);
  EXPECT_TRUE(helicopter->getEnableGravity());
  int frames = 0;
  while (helicopter->getState() != MO_DEAD && frames < 600) {
    helicopter->update(kDt);
    ++frames;
  }
  EXPECT_EQ(helicopter->getState(), MO_DEAD);
  EXPECT_FLOAT_EQ(helicopter->getHoverPosition().y, kStreet) << "down on the street";
  step(kDt, 62);
  EXPECT_TRUE(helicopter->getIsDestroyed());
}

TEST_F(VehicleTest, APoliceHelicopterHoldsFireWhilePatrollingAndBeyondItsRange) {
  struct Case {
    float dinoDistance;
    bool firesAfterPatrol;
  };
  for (const Case& c : {Case{300, true}, Case{1200, false}}) {
    dino->setUnitPosition({3000 + c.dinoDistance, 600});
    PoliceHelicopter* helicopter = spawn<PoliceHelicopter>({3000, 600});
    helicopter->setController(nullptr);
    helicopter->setTargetPosition(helicopter->getHoverPosition());
    const std::size_t before = map.getBullets().size();
    for (int i = 0; i < 60 * 8; ++i) helicopter->update(kDt);
    EXPECT_EQ(map.getBullets().size(), before) << "patrolling the first 8 seconds";
    for (int i = 0; i < 60 * 3; ++i) helicopter->update(kDt);
    EXPECT_EQ(map.getBullets().size() > before, c.firesAfterPatrol) << c.dinoDistance;
    helicopter->setIsDestroyed(true);
    stepMap(1);
  }
}

}  // namespace
