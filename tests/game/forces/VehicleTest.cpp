#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "ForcesTestSupport.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/forces/Aircraft.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/ArmouredVehicles.h"
#include "game/forces/Car.h"
#include "game/forces/People.h"
#include "game/forces/PoliceCar.h"
#include "game/forces/Sheriff.h"
#include "support/TemporaryContent.h"

namespace {

// One frame at 60 frames a second, so frame counts read as time: 60 * 8 updates are 8 seconds, and
// 40 are two thirds of a second.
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
    "helicopter_0001.png", "helicopter_gun.png", "police_helicopter_0001.png",
    "lettering_taxi.png",  "lettering_fresh.png", "lettering_police.png",
    "lettering_07.png"};

class VehicleTest : public ForcesFixture {
 public:
  void SetUp() override {
    ForcesFixture::SetUp();
    addTestFrames(kVehicleFrames);
    engine::Director::getInstance()->getFileUtils()->setWritablePath(content.getFolder());
    content.write("listUpgradeInfo.plist", kUpgradeTable);
    session.catalogue->loadUpgradeInfo();
  }
  void TearDown() override {
    session.profile.reset();
    session.catalogue.reset();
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
  template <typename T>
  static MapObject* spawnUnit(VehicleTest& test, engine::Vec2 position) {
    return test.spawn<T>(position);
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
  // The dinosaur waits 5000 units away, so that the direct calls to beAttacked are what damages
  // the car.
  dino->setUnitPosition({8000, kStreet});
  Car* car = spawn<Car>({3000, kStreet});
  // Read before the wreck, because the number falls to 0 once the people are out and the count on
  // the map is compared with it later.
  const int passengers = car->getNumberHuman();
  ASSERT_GE(passengers, 1);
  ASSERT_LE(passengers, 3);
  EXPECT_EQ(car->getCurrentHp(), 30);

  // Hit points are cut to whole numbers after each bite: 30 - 12.5 = 17.5 becomes 17, then 17 -
  // 12.5 = 4.5 becomes 4. Keeping the fractions would leave 5 after the second bite. The third
  // bite takes it below 1, which is a wreck.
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
  // The whole map is stepped, not just the car, since the passengers are added to it as the wreck
  // comes down. The frame limit turns a car that never dies into a failed assertion.
  while (car->getState() != MO_DEAD && frames < 300) {
    stepMap(1);
    ++frames;
  }
  ASSERT_EQ(car->getState(), MO_DEAD);
  EXPECT_EQ(countOnMap<People>(), passengers);
  EXPECT_EQ(car->getNumberHuman(), 0);
  // Dead and destroyed are separate stages: the dead car stays as a wreck until its explosion
  // marks it destroyed.
  EXPECT_FALSE(car->getIsDestroyed());
  step(kDt, 62);  // the explosion waits a second on the wreck's actions
  EXPECT_TRUE(car->getIsDestroyed());
}

TEST_F(VehicleTest, CarsDriveOnAndTurnRoundFarBeyondTheLevel) {
  struct Case {
    float x;
    MapObjectDirectionMove facing, after;
  };
  // More than 3000 beyond either bound it turns round; 5 points an update either way.
  for (const Case& c : {Case{level.maxX + 3001, MO_DIR_RIGHT, MO_DIR_LEFT},
                        Case{level.maxX + 2999, MO_DIR_RIGHT, MO_DIR_RIGHT},
                        Case{level.minX - 3001, MO_DIR_LEFT, MO_DIR_RIGHT},
                        Case{level.minX - 2999, MO_DIR_LEFT, MO_DIR_LEFT}}) {
    Car* car = spawn<Car>({c.x, kStreet});
    car->setDirectionMove(c.facing);
    const float x = car->getUnitPosition().x;
    car->update(kDt);
    EXPECT_EQ(car->getDirectionMove(), c.after) << c.x;
    EXPECT_FLOAT_EQ(car->getUnitPosition().x, x + (c.after == MO_DIR_RIGHT ? 5 : -5)) << c.x;
    EXPECT_EQ(car->getSprite()->isFlippedX(), c.after == MO_DIR_LEFT) << c.x;
    car->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, LetteringOnAVehicleReadsLeftToRightWhicheverWayItFaces) {
  const std::vector<std::string> words = {"lettering_taxi.png", "lettering_fresh.png", "lettering_police.png",
                                          "lettering_07.png"};
  struct Case {
    const char* name;
    MapObject* (*spawn)(VehicleTest&, engine::Vec2);
    const char* word;  // the lettering frame; "" for a car, whose picture decides
  };
  const Case cases[] = {{"Car", spawnUnit<Car>, ""},
                        {"PoliceCar", spawnUnit<PoliceCar>, "lettering_police.png"},
                        {"PoliceHelicopter", spawnUnit<PoliceHelicopter>, "lettering_police.png"},
                        {"Helicopter", spawnUnit<Helicopter>, "lettering_07.png"}};
  std::set<std::string> carWords;
  for (const Case& c : cases) {
    // Cars draw their picture: enough of them that the taxi and the truck both come.
    for (int attempt = 0; attempt < (*c.word ? 1 : 40); ++attempt) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(attempt));
      auto* vehicle = static_cast<Vehicle*>(c.spawn(*this, {3000, 600}));
      vehicle->setController(nullptr);
      engine::Sprite* body = vehicle->getSprite();
      engine::Sprite* word = vehicle->getLettering();
      if (!*c.word && !word) {
        vehicle->setIsDestroyed(true);
        stepMap(1);
        continue;
      }
      ASSERT_NE(word, nullptr) << "the word is laid over the body";
      const std::string shown = shownFrame(word, words);
      if (*c.word) {
        EXPECT_EQ(shown, c.word);
      }
      carWords.insert(shown);
      ASSERT_EQ(word->getParent(), body);

      // Mirrored and back again (turning round, as each kind does): the word moves to the
      // other side of the body's middle and is never mirrored itself.
      const float middle = body->getContentSize().width / 2;
      const engine::Vec2 asDrawn = word->getPosition();
      for (bool mirrored : {true, false, true}) {
        body->setFlippedX(mirrored);
        vehicle->update(kDt);
        EXPECT_FALSE(word->isFlippedX());
        const float fromMiddle = word->getPositionX() - middle;
        EXPECT_FLOAT_EQ(fromMiddle, mirrored ? middle - asDrawn.x : asDrawn.x - middle) << mirrored;
        EXPECT_FLOAT_EQ(word->getPositionY(), asDrawn.y);
      }
      vehicle->setIsDestroyed(true);
      stepMap(1);
    }
  }
  EXPECT_TRUE(carWords.count("lettering_taxi.png")) << "the taxi's sign";
  EXPECT_TRUE(carWords.count("lettering_fresh.png")) << "the truck's side";

  // A car that turns round carries its word across in the same update.
  for (int attempt = 0; attempt < 40; ++attempt) {
    Car* car = spawn<Car>({level.maxX + 3001, kStreet});
    car->setDirectionMove(MO_DIR_RIGHT);
    if (car->getLettering()) {
      const float before = car->getLettering()->getPositionX();
      car->update(kDt);
      ASSERT_TRUE(car->getSprite()->isFlippedX());
      EXPECT_FLOAT_EQ(car->getLettering()->getPositionX(), car->getSprite()->getContentSize().width - before);
      break;
    }
    car->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, ABittenCarHopsByADrawnHeightAndAWreckFliesOff) {
  float lowest = 1e9f, highest = 0;
  for (int i = 0; i < 80; ++i) {
    Car* car = spawn<Car>({3000, kStreet});
    car->beAttacked();  // 30 − 12.5: it survives and hops
    lowest = std::min(lowest, car->getVelocity().y);
    highest = std::max(highest, car->getVelocity().y);
    car->setIsDestroyed(true);
    stepMap(1);
  }
  EXPECT_GE(lowest, 100);
  EXPECT_LE(highest, 200);
  EXPECT_GT(highest - lowest, 80) << "drawn from 100..200";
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
        // A policeman is struck within 38 x 67 points, from 20 behind to 18 ahead of his feet.
        EXPECT_EQ(object->getBounding(), engine::Rect(-20, 1, 38, 67));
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
  // One distance is inside the gun's minimum range and the other is well outside it.
  for (float distance : {90.0f, 400.0f}) {
    dino->setUnitPosition({3000 + distance, kStreet});
    Jeep* jeep = spawn<Jeep>({3000, kStreet});
    jeep->setController(nullptr);
    // Its own position as target leaves the jeep nowhere to drive, so the distance to the dinosaur
    // stays as set.
    jeep->setTargetPosition(jeep->getUnitPosition());
    const std::size_t before = map.getBullets().size();
    std::vector<float> shots;
    // 16 seconds have to cover a full burst and the start of the next: 29 gaps of 0.29 s make
    // about 8.4 s, and the 5-second pause brings it to 13.4 s.
    for (int i = 1; i <= 60 * 16; ++i) {
      const int burst = jeep->getBurstShots();
      jeep->update(kDt);
      // The count of shots left in the burst drops when the gun fires and rises when it is
      // refilled, so only a drop is a shot. The comparison with the bullets on the map below
      // confirms one bullet for each drop.
      if (jeep->getBurstShots() < burst) shots.push_back(static_cast<float>(i) * kDt);
    }
    EXPECT_EQ(map.getBullets().size() - before, shots.size());
    if (distance < 100) {
      EXPECT_TRUE(shots.empty()) << "too close for the gun, however well aimed";
    } else {
      // 30 shots about 0.29 s apart, a 5-second pause, then the next burst.
      ASSERT_GT(shots.size(), 30u);
      for (std::size_t k = 1; k < 30; ++k) EXPECT_NEAR(shots[k] - shots[k - 1], 0.29f, 0.02f) << k;
      // Index 29 is the last shot of the first burst and 30 the first of the second, so this gap
      // is the pause.
      EXPECT_NEAR(shots[30] - shots[29], 5, 0.05f);
    }
    jeep->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, ATanksGunTurnsAFewDegreesAFrameWithinItsElevation) {
  struct Case {
    engine::Vec2 dino;
    float sign;  // the gun's rotation is negative towards a dinosaur on the right
  };
  // The body faces the dinosaur; the gun turns 3 degrees a frame towards the line to a
  // point 60 above the dinosaur's feet, and no further than 45 degrees from level.
  for (const Case& c : {Case{{3600, kStreet}, -1}, Case{{3600, kStreet + 2000}, -1}, Case{{2400, kStreet}, +1},
                        Case{{2400, kStreet + 2000}, +1}}) {
    dino->setUnitPosition(c.dino);
    Tank* tank = spawn<Tank>({3000, kStreet});
    tank->setController(nullptr);
    tank->setTargetPosition(tank->getUnitPosition());
    const float wanted =
        std::atan2(c.dino.y - kStreet + 60, std::fabs(c.dino.x - 3000)) * 180 / 3.14159265f;
    const float settled = std::min(wanted, 45.0f);
    for (int frame = 1; frame <= 30; ++frame) {
      tank->update(kDt);
      const float expected = c.sign * std::min(3.0f * static_cast<float>(frame), settled);
      ASSERT_NEAR(tank->getTurret().getRotation(), expected, 0.01f) << "frame " << frame << " at " << c.dino.y;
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
  // Each frame covers a tenth of what is left: 30 units remain, so 3 are flown to 3003; then 27
  // remain, so 2.7 more lead to 3005.7.
  EXPECT_NEAR(helicopter->getHoverPosition().x, 3003, 0.01f);
  helicopter->update(kDt);
  EXPECT_NEAR(helicopter->getHoverPosition().x, 3005.7f, 0.01f);
  // Bobbing around the hover point.
  EXPECT_NEAR(helicopter->getSprite()->getPositionY(), 500 + 50 * std::sin(2 * helicopter->getAge()), 0.01f);

  float firstShot = -1;
  // Starts at 2 because two updates have already run, which makes i + 1 the number of frames flown
  // when the shot is seen.
  for (int i = 2; i < 60 * 4 && firstShot < 0; ++i) {
    helicopter->update(kDt);
    if (map.getBullets().size() > before) firstShot = static_cast<float>(i + 1) * kDt;
    EXPECT_LE(std::fabs(helicopter->getTurret().getRotation()), 60.001f);
  }
  // Also fails when no shot came within the 4 seconds, since firstShot is then still -1.
  EXPECT_GE(firstShot, 2.9f);
}

TEST_F(VehicleTest, ABittenHelicopterRocksThenAWreckedOneFallsCrashesAndExplodes) {
  dino->setUnitPosition({3300, kStreet});
  PoliceHelicopter* helicopter = spawn<PoliceHelicopter>({3000, 600});
  helicopter->setController(nullptr);
  helicopter->setTargetPosition(helicopter->getHoverPosition());
  helicopter->beAttacked();
  // The same cut to whole numbers applies here: the next bite takes 22 - 12.5 = 9.5 down to 9, and
  // the third wrecks it.
  EXPECT_EQ(helicopter->getCurrentHp(), 22);
  helicopter->beAttacked();  // rocking: no damage
  EXPECT_EQ(helicopter->getCurrentHp(), 22);
  for (int i = 0; i < 40; ++i) helicopter->update(kDt);
  EXPECT_FALSE(helicopter->getIsHit()) << "half a second of rocking, then it flies on";
  // Gravity stays off while it can still fly. Only the wrecking bite turns it on, and that is what
  // brings the helicopter down.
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
  // Updating the helicopter does not run its actions, so the explosion needs these steps; 62
  // frames are just over its one second.
  step(kDt, 62);
  EXPECT_TRUE(helicopter->getIsDestroyed());
}

TEST_F(VehicleTest, AWreckedHelicopterFallsFromWhereItWasDrawnAndLiesStillOnTheStreet) {
  struct Case {
    const char* name;
    MapObject* (*spawn)(VehicleTest&, engine::Vec2);
  };
  for (const Case& c : {Case{"Helicopter", spawnUnit<Helicopter>}, Case{"PoliceHelicopter", spawnUnit<PoliceHelicopter>}}) {
    SCOPED_TRACE(c.name);
    auto* helicopter = static_cast<Aircraft*>(c.spawn(*this, {3000, 600}));
    helicopter->setController(nullptr);
    helicopter->setTargetPosition(helicopter->getHoverPosition());
    // Half a second of hovering: the bob has it well above its hover point.
    for (int i = 0; i < 30; ++i) helicopter->update(kDt);
    engine::Sprite* body = helicopter->getSprite();
    ASSERT_GT(body->getPositionY() - helicopter->getHoverPosition().y, 20);

    const float drawnAt = body->getPositionY();
    helicopter->setCurrentHp(1);
    helicopter->beAttacked();
    ASSERT_LT(helicopter->getCurrentHp(), 1);
    int frames = 0;
    for (; helicopter->getState() != MO_DEAD && frames < 600; ++frames) {
      helicopter->update(kDt);
      if (frames == 0) {
        // It is thrown up at 700 points a second at most, moved by both its fall and its drift.
        EXPECT_NEAR(body->getPositionY(), drawnAt, 2 * 700 * kDt + 1) << "no jump as it is wrecked";
      }
      EXPECT_FLOAT_EQ(body->getPositionY(), helicopter->getHoverPosition().y) << "frame " << frames;
    }
    ASSERT_EQ(helicopter->getState(), MO_DEAD);
    // On the street until it explodes: drawn on it, frame after frame.
    for (int i = 0; i < 55 && !helicopter->getIsDestroyed(); ++i) {
      helicopter->update(kDt);
      EXPECT_FLOAT_EQ(body->getPositionY(), kStreet) << "frame " << i << " on the street";
    }
  }
}

TEST_F(VehicleTest, APoliceHelicopterHoldsFireWhilePatrollingAndBeyondItsRange) {
  struct Case {
    float dinoDistance;
    bool firesAfterPatrol;
  };
  for (const Case& c : {Case{300, true}, Case{1200, false}}) {
    // Level with the helicopter, so the distance is purely horizontal: 300 is within range and
    // 1200 is beyond it.
    dino->setUnitPosition({3000 + c.dinoDistance, 600});
    PoliceHelicopter* helicopter = spawn<PoliceHelicopter>({3000, 600});
    helicopter->setController(nullptr);
    helicopter->setTargetPosition(helicopter->getHoverPosition());
    const std::size_t before = map.getBullets().size();
    for (int i = 0; i < 60 * 8; ++i) helicopter->update(kDt);
    EXPECT_EQ(map.getBullets().size(), before) << "patrolling the first 8 seconds";
    // Three more seconds leave time for a first shot once the patrol is over. The far case has to
    // stay silent for them too.
    for (int i = 0; i < 60 * 3; ++i) helicopter->update(kDt);
    EXPECT_EQ(map.getBullets().size() > before, c.firesAfterPatrol) << c.dinoDistance;
    helicopter->setIsDestroyed(true);
    stepMap(1);
  }
}

TEST_F(VehicleTest, HelicoptersPlayTheirRotorAndGunSoundsWithElevenChancesInAHundredAndOne) {
  // Each move and each shot draws from 0 to 100 and plays its sound on 10 or less.
  constexpr int kDraws = 2000;
  constexpr double kExpected = kDraws * 11.0 / 101.0;
  struct Case {
    const char* name;
    MapObject* (*spawn)(VehicleTest&, engine::Vec2);
    void (*act)(MapObject&);
    const char* effect;
  };
  const Case cases[] = {
      {"Helicopter moving", spawnUnit<Helicopter>, [](MapObject& unit) { unit.move(); }, "helicopter_hovering"},
      {"Helicopter firing", spawnUnit<Helicopter>, [](MapObject& unit) { static_cast<Helicopter&>(unit).fire(); },
       "helicopter_gun"},
      {"PoliceHelicopter moving", spawnUnit<PoliceHelicopter>, [](MapObject& unit) { unit.move(); },
       "helicopter_hovering"},
      {"PoliceHelicopter firing", spawnUnit<PoliceHelicopter>,
       [](MapObject& unit) { static_cast<PoliceHelicopter&>(unit).fire(); }, "helicopter_gun"},
  };
  session.profile->setIsSound(true);
  dino->setUnitPosition({3300, kStreet});
  for (const Case& c : cases) {
    std::map<std::string, int> heard;
    session.sounds->setEffectListener([&heard](const std::string& name) { ++heard[name]; });
    MapObject* unit = c.spawn(*this, {3000, 500});
    unit->setController(nullptr);
    // One draw a frame, each sound over before the next: the sound manager starts one copy
    // of a sound a frame and caps how many play at once.
    for (int i = 0; i < kDraws; ++i) {
      c.act(*unit);
      engine::AudioEngine::getInstance()->stopAllEffects();
      step(kDt);
    }
    // About 218; the odds halved or doubled (either number) land beyond 30 % off.
    EXPECT_NEAR(heard[c.effect], kExpected, 0.3 * kExpected) << c.name;
    unit->setIsDestroyed(true);
    stepMap(1);
  }
  session.sounds->setEffectListener(nullptr);
}


// What one kind of shooter does with its gun, as the dinosaur feels it.
struct GunCase {
  const char* name;
  MapObject* (*spawn)(VehicleTest&, engine::Vec2);
  float height;     // the shooter's height above the dinosaur
  float aimLift;    // its range is measured to this point above the dinosaur's feet
  int damage;       // each shot hurts the dinosaur by this much
  float range;      // fires within this distance, never beyond
  float firstShot;  // seconds from the spawn to the first shot
  float interval;   // between shots of a burst
  int burst;        // shots before a pause (0: no pauses)
  float pause;      // from the last shot of a burst to the first of the next
  int atRange;      // at exactly its range: 1 it fires, 0 it holds fire, -1 not measured
};

void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name; }

class GunNumbersTest : public VehicleTest, public ::testing::WithParamInterface<GunCase> {
 protected:
  // The times of the shots fired within `seconds` at a dinosaur `distance` away (measured
  // as the shooter measures its range), every shot flown to its end; the damage the
  // dinosaur took lands in `hurt`.
  std::vector<float> shoot(float distance, float seconds, int& hurt) {
    const GunCase& c = GetParam();
    // Above the street, so that no shot meets it before it has passed the dinosaur.
    const float base = kStreet + 200;
    const float rise = c.aimLift - c.height;
    const float dx = std::sqrt(distance * distance - rise * rise);
    const engine::Vec2 at(3000, base + c.height);
    dino->setUnitPosition({at.x + dx, base});
    // Any shot that crosses the dinosaur's x meets it.
    dino->hurtBox = engine::Rect(at.x + dx - 60, -5000, 120, 10000);
    MapObject* shooter = c.spawn(*this, at);
    shooter->setGroundLevel(at.y);
    shooter->setController(nullptr);
    shooter->setTargetPosition(shooter->getUnitPosition());
    std::vector<float> shots;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i <= frames; ++i) {
      const std::size_t before = map.getBullets().size();
      shooter->update(kDt);
      for (std::size_t k = before; k < map.getBullets().size(); ++k) shots.push_back(static_cast<float>(i) * kDt);
      map.updateBullet(kDt);
    }
    for (int i = 0; i < 600 && !map.getBullets().empty(); ++i) map.updateBullet(kDt);
    EXPECT_TRUE(map.getBullets().empty());
    hurt = dino->damageTaken;
    dino->damageTaken = 0;
    shooter->setIsDestroyed(true);
    stepMap(1);
    return shots;
  }
};

TEST_P(GunNumbersTest, EachShotHurtsByItsDamageOnItsRhythmWithinItsRangeOnly) {
  const GunCase& c = GetParam();
  const float seconds = c.burst > 0 ? c.firstShot + c.interval * static_cast<float>(c.burst) + c.pause + 0.5f
                                    : c.firstShot + 3 * c.interval + 0.1f;
  int hurt = 0;
  const std::vector<float> shots = shoot(c.range - 30, seconds, hurt);
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(hurt, static_cast<int>(shots.size()) * c.damage) << "each shot hurts by " << c.damage;
  EXPECT_NEAR(shots[0], c.firstShot, 0.04f);
  const std::size_t inBurst = c.burst > 0 ? static_cast<std::size_t>(c.burst) : shots.size();
  ASSERT_GE(shots.size(), inBurst);
  for (std::size_t k = 1; k < inBurst; ++k) EXPECT_NEAR(shots[k] - shots[k - 1], c.interval, 0.02f) << k;
  if (c.burst > 0) {
    ASSERT_GT(shots.size(), inBurst) << "a second burst follows the pause";
    EXPECT_NEAR(shots[inBurst] - shots[inBurst - 1], c.pause, 0.05f);
  }

  const std::vector<float> beyond = shoot(c.range + 30, seconds, hurt);
  EXPECT_TRUE(beyond.empty()) << beyond.size() << " shots beyond " << c.range;
  EXPECT_EQ(hurt, 0);
  if (c.atRange >= 0) {
    EXPECT_EQ(shoot(c.range, seconds, hurt).empty(), c.atRange == 0) << "at exactly " << c.range;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TheCitysGuns, GunNumbersTest,
    ::testing::Values(
        GunCase{"Police", VehicleTest::spawnUnit<Police>, 0, 0, 2, 800, kDt, 1, 0, 0, 1},
        GunCase{"Soldier", VehicleTest::spawnUnit<Soldier>, 0, 0, 3, 800, kDt, 0.5f, 0, 0, 1},
        GunCase{"Bazooka", VehicleTest::spawnUnit<BazookaSoldier>, 0, 0, 10, 600, 1.5f, 1.5f, 0, 0, 1},
        GunCase{"Sheriff", VehicleTest::spawnUnit<Sheriff>, 0, 0, 10, 700, kDt, 1, 0, 0, 1},
        GunCase{"Jeep", VehicleTest::spawnUnit<Jeep>, 0, 60, 4, 800, 0.29f, 0.29f, 30, 5, -1},
        GunCase{"Tank", VehicleTest::spawnUnit<Tank>, 0, 60, 50, 800, 2.5f, 2.5f, 0, 0, -1},
        GunCase{"Helicopter", VehicleTest::spawnUnit<Helicopter>, 100, 100, 4, 800, 2.9f, 0.29f, 30, 3, 0},
        // Patrols 8 seconds, then shoots every second for 6, then patrols again.
        GunCase{"PoliceHelicopter", VehicleTest::spawnUnit<PoliceHelicopter>, 0, 0, 8, 1000, 10.5f, 1, 4, 9, -1}),
    [](const ::testing::TestParamInfo<GunCase>& info) { return std::string(info.param.name); });

// Where a shot and its muzzle flash leave, for each shooter that places them by its body:
// the shot at (x ± (w × bodyShare + 0), y + h + shotRise) and the flash at
// (w × flashShare ∓ inset, h + flashRise) in the body, w and h the body's size.
TEST_F(VehicleTest, EachShooterFiresFromItsMuzzleAndFlashesThere) {
  struct Case {
    const char* name;
    MapObject* (*spawn)(VehicleTest&, engine::Vec2);
    float shotShare, shotRise;     // the shot leaves shotShare × w ahead
    float flashInset, flashRise;   // facing right the flash sits inset in from the front
    float flashShareRight, flashShareLeft;
    std::function<engine::Sprite*(MapObject*)> flash;
  };
  auto personFlash = [](MapObject* unit) {
    if (auto* person = dynamic_cast<ArmedHuman*>(unit)) return person->getGun().getMuzzleFlash();
    return dynamic_cast<Sheriff*>(unit)->getGun().getMuzzleFlash();
  };
  const std::vector<Case> cases = {
      {"Police", spawnUnit<Police>, 1, 0, 10, -16, 1, 0, personFlash},
      {"Soldier", spawnUnit<Soldier>, 1, -30, 0, -45, 1, 0, personFlash},
      {"Bazooka", spawnUnit<BazookaSoldier>, 1, -20, 10, -35, 1, 0, personFlash},
      {"Sheriff", spawnUnit<Sheriff>, 1, 0, 10, -16, 1, 0, personFlash},
      {"PoliceHelicopter", spawnUnit<PoliceHelicopter>, 0.25f, -10, 0, -10, 0.75f, 0.25f,
       // Its flash is the body's child besides the lettering.
       [](MapObject* unit) {
         engine::Sprite* flash = nullptr;
         for (engine::Node* child : unit->getSprite()->getChildren()) {
           if (child != static_cast<Vehicle*>(unit)->getLettering()) flash = dynamic_cast<engine::Sprite*>(child);
         }
         return flash;
       }},
  };
  for (const Case& c : cases) {
    for (float side : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(c.name) + (side > 0 ? " facing right" : " facing left"));
      const engine::Vec2 at(3000, kStreet + 300);
      dino->setUnitPosition({at.x + 300 * side, kStreet + 300});
      MapObject* shooter = c.spawn(*this, at);
      shooter->setGroundLevel(at.y);
      shooter->setController(nullptr);
      shooter->setTargetPosition(shooter->getUnitPosition());
      const std::size_t before = map.getBullets().size();
      for (int i = 0; i < 60 * 12 && map.getBullets().size() == before; ++i) shooter->update(kDt);
      ASSERT_GT(map.getBullets().size(), before);
      const engine::Vec2 body = shooter->getSprite()->getPosition();
      const engine::Size size = shooter->getSprite()->getContentSize();
      const engine::Vec2 shot = map.getBullets().back()->getUnitPosition();
      EXPECT_NEAR(shot.x, body.x + side * c.shotShare * size.width, 0.01f);
      EXPECT_NEAR(shot.y, body.y + size.height + c.shotRise, 0.01f);
      const engine::Vec2 flash = c.flash(shooter)->getPosition();
      const float share = side > 0 ? c.flashShareRight : c.flashShareLeft;
      EXPECT_NEAR(flash.x, share * size.width - side * c.flashInset, 0.01f);
      EXPECT_NEAR(flash.y, size.height + c.flashRise, 0.01f);
      shooter->setIsDestroyed(true);
      stepMap(1);
      for (int i = 0; i < 400 && !map.getBullets().empty(); ++i) map.updateBullet(kDt);
    }
  }
}

TEST_F(VehicleTest, ACarCarriesOneToThreePeople) {
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Car* car = spawn<Car>({3000, kStreet});
    const int passengers = car->getNumberHuman();
    EXPECT_GE(passengers, 1);
    EXPECT_LE(passengers, 3);
    seen.insert(passengers);
    car->setIsDestroyed(true);
    stepMap(1);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(VehicleTest, AHelicopterTurnsToADinosaurMoreThanEightyPointsBehindAndMovesItsGun) {
  dino->setUnitPosition({3000, kStreet});
  Helicopter* helicopter = spawn<Helicopter>({3000, 600});  // facing left
  helicopter->setController(nullptr);
  helicopter->setTargetPosition(helicopter->getHoverPosition());
  const engine::Size body = helicopter->getSprite()->getContentSize();
  engine::Sprite* gun = helicopter->getTurret().getGun();
  ASSERT_EQ(helicopter->getDirectionMove(), MO_DIR_LEFT);
  EXPECT_EQ(gun->getPosition(), engine::Vec2(90, body.height - 90)) << "where the gun starts";
  struct Step {
    float dinoX;
    MapObjectDirectionMove facing;
    engine::Vec2 gunAt;
  };
  const Step steps[] = {
      {3080, MO_DIR_LEFT, {90, body.height - 90}},  // not yet more than 80 behind
      {3081, MO_DIR_RIGHT, {body.width - 90, body.height - 95}},
      {2920, MO_DIR_RIGHT, {body.width - 90, body.height - 95}},
      {2919, MO_DIR_LEFT, {90, body.height - 95}},
  };
  for (const Step& step : steps) {
    dino->setUnitPosition({step.dinoX, kStreet});
    helicopter->update(kDt);
    EXPECT_EQ(helicopter->getDirectionMove(), step.facing) << step.dinoX;
    EXPECT_EQ(helicopter->getSprite()->isFlippedX(), step.facing == MO_DIR_RIGHT) << step.dinoX;
    EXPECT_EQ(gun->getPosition(), step.gunAt) << step.dinoX;
  }
}

TEST_F(VehicleTest, AHelicoptersFlashSitsJustBeyondTheEndOfItsBarrel) {
  for (float side : {1.0f, -1.0f}) {
    dino->setUnitPosition({3000 + 400 * side, kStreet});
    Helicopter* helicopter = spawn<Helicopter>({3000, kStreet + 100}, side > 0);
    helicopter->setController(nullptr);
    helicopter->setTargetPosition(helicopter->getHoverPosition());
    const std::size_t before = map.getBullets().size();
    for (int i = 0; i < 60 * 5 && map.getBullets().size() == before; ++i) helicopter->update(kDt);
    ASSERT_GT(map.getBullets().size(), before) << side;
    engine::Sprite* gun = helicopter->getTurret().getGun();
    const engine::Vec2 expected = gun->isFlippedX() ? engine::Vec2(gun->getContentSize().width + 5, 5)
                                                    : engine::Vec2(-5, 5);
    EXPECT_EQ(helicopter->getTurret().getMuzzleFlash()->getPosition(), expected) << side;
    helicopter->setIsDestroyed(true);
    stepMap(1);
  }
}

// How far each kind moves in one update towards a target far ahead (the dinosaur out of
// range): people 3 to 4.5 points in steps of 0.3, the sheriff 6, jeeps and tanks 4, the
// helicopter 6, the police helicopter 4.5 gaining 6 a second.
TEST_F(VehicleTest, EachKindMovesItsOwnStepAnUpdate) {
  struct Case {
    const char* name;
    MapObject* (*spawn)(VehicleTest&, engine::Vec2);
    std::set<float> steps;  // the steps a unit of the kind may take, each seen among 60
  };
  const std::vector<Case> cases = {
      {"Police", spawnUnit<Police>, {3, 3.3f, 3.6f, 3.9f, 4.2f, 4.5f}},
      {"Soldier", spawnUnit<Soldier>, {3, 3.3f, 3.6f, 3.9f, 4.2f, 4.5f}},
      {"Sheriff", spawnUnit<Sheriff>, {6}},
      {"Jeep", spawnUnit<Jeep>, {4}},
      {"Tank", spawnUnit<Tank>, {4}},
      {"Helicopter", spawnUnit<Helicopter>, {6}},
      {"PoliceHelicopter", spawnUnit<PoliceHelicopter>, {4.5f + 6 * kDt}},
  };
  dino->setUnitPosition({9000, kStreet});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
      MapObject* unit = c.spawn(*this, {3000, kStreet + 300});
      unit->setGroundLevel(kStreet + 300);
      unit->setController(nullptr);
      unit->setTargetPosition({1000, kStreet + 300});
      const float x = unit->getUnitPosition().x;
      unit->update(kDt);
      const float step = x - unit->getUnitPosition().x;
      const auto near = std::find_if(c.steps.begin(), c.steps.end(),
                                     [step](float allowed) { return std::fabs(allowed - step) < 0.001f; });
      EXPECT_NE(near, c.steps.end()) << "a step of " << step;
      if (near != c.steps.end()) seen.insert(*near);
      unit->setIsDestroyed(true);
      stepMap(1);
    }
    EXPECT_EQ(seen, c.steps);
  }
}

// A bite that empties a vehicle's hit points throws it: up at 400 to 600 and sideways at
// −300 to 400 points a second for the ground vehicles, up at 500 to 700 for the aircraft;
// a bite it survives jolts an aircraft up at 100 to 200.
TEST_F(VehicleTest, AWreckedVehicleIsThrownByDrawnSpeeds) {
  struct Case {
    const char* name;
    MapObject* (*spawn)(VehicleTest&, engine::Vec2);
    bool wreck;
    float upLow, upHigh, sideLow, sideHigh;
  };
  const std::vector<Case> cases = {
      {"Car", spawnUnit<Car>, true, 400, 600, -300, 400},
      {"Jeep", spawnUnit<Jeep>, true, 400, 600, -300, 400},
      {"Tank", spawnUnit<Tank>, true, 400, 600, -300, 400},
      {"Helicopter", spawnUnit<Helicopter>, true, 500, 700, 0, 0},
      {"PoliceHelicopter", spawnUnit<PoliceHelicopter>, true, 500, 700, 0, 0},
      {"Helicopter jolted", spawnUnit<Helicopter>, false, 100, 200, 0, 0},
  };
  dino->setUnitPosition({9000, kStreet});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Vec2 least(1e9f, 1e9f), most(-1e9f, -1e9f);
    for (int i = 0; i < 60; ++i) {
      MapObject* unit = c.spawn(*this, {3000, kStreet + 300});
      unit->setController(nullptr);
      // 12 less a bite of 12.5 leaves 0 (the hit points are whole): wrecked below 1.
      if (c.wreck) unit->setCurrentHp(12);
      unit->beAttacked();
      EXPECT_EQ(unit->getCurrentHp() < 1, c.wreck);
      const engine::Vec2 v = unit->getVelocity();
      least = engine::Vec2(std::min(least.x, v.x), std::min(least.y, v.y));
      most = engine::Vec2(std::max(most.x, v.x), std::max(most.y, v.y));
      unit->setIsDestroyed(true);
      stepMap(1);
    }
    EXPECT_GE(least.y, c.upLow);
    EXPECT_LE(most.y, c.upHigh);
    EXPECT_GT(most.y - least.y, 0.8f * (c.upHigh - c.upLow)) << "drawn over the whole range";
    EXPECT_GE(least.x, c.sideLow);
    EXPECT_LE(most.x, c.sideHigh);
    EXPECT_GE(most.x - least.x, 0.8f * (c.sideHigh - c.sideLow));
  }
}

}  // namespace
