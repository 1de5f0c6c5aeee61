// The sidekicks and the egg in a small test city: each doing its job once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DinoTestSupport.h"
#include "game/dinosaurs/BabyDino.h"
#include "game/dinosaurs/BabyFlyer.h"
#include "game/dinosaurs/DinoAnkylosaurus.h"
#include "game/dinosaurs/DinoDimorphodon.h"
#include "game/dinosaurs/DinoPteranodon.h"
#include "game/dinosaurs/DinoStegosaurus.h"
#include "game/dinosaurs/DinoTriceratops.h"
#include "game/dinosaurs/DinoVelociraptor.h"
#include "game/dinosaurs/Egg.h"
#include "game/dinosaurs/SidekickFactory.h"
#include "game/world/BoxItem.h"

namespace dinotest {
namespace {

// The sidekicks' pictures: six frames of 120 × 80 points.
std::string sidekickSheet() {
  // All six names point at the same rectangle, so a single 120 by 80 picture serves every frame.
  std::string frames;
  for (int n = 1; n <= 6; ++n) {
    frames += "<key>side_" + std::to_string(n) +
              ".png</key><dict><key>frame</key><string>{{0,0},{120,80}}</string><key>offset</key>"
              "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{120,80}</string>"
              "</dict>";
  }
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
         frames +
         R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>)"
         R"(<string>test_sidekick.png</string><key>size</key><string>{120,80}</string></dict></dict></plist>)";
}

// Every animation a sidekick names: six frames of a tenth of a second each.
std::string sidekickPack() {
  // Each animation lasts 0.6 seconds, which gives the strikes within an attack, such as the one at
  // 0.41 seconds, room to happen before it ends.
  std::string animations;
  for (const char* name :
       {"velociraptor_run", "velociraptor_attack", "velociraptor_jump", "triceratops_walk", "triceratops_run",
        "triceratops_idle", "pteranodon_fly", "pteranodon_attack", "ankylosaurus_walk", "ankylosaurus_attack",
        "ankylosaurus_idle", "dimorphodon", "stegosaurus_walk", "stegosaurus_spin", "stegosaurus_idle",
        "baby_dino_idle", "baby_dino_run", "gigantoraptor_egg"}) {
    animations += std::string("<animation><name>") + name + "</name><delay>0.1</delay>";
    for (int n = 1; n <= 6; ++n)
      animations += "<spriteFrame>side_" + std::to_string(n) + ".png</spriteFrame>";
    animations += "</animation>";
  }
  return "<pack><sheets><sheet>test_sidekick.plist</sheet></sheets><animations>" + animations +
         "</animations></pack>";
}

// A unit of the map that counts its hits; its box is 20 points square around it.
class Target : public MapObject {
 public:
  // The bounding box is relative to the unit's position: a target at x 620 covers 610 to 630. The
  // object is autoreleased, so add() hands it to the map straight away.
  static Target* create(UnitType type, engine::Vec2 position) {
    auto* target = new Target(type);
    target->createNewInstance();
    target->getSprite()->setPosition(position);
    target->setBounding(engine::Rect(-10, -10, 20, 20));
    target->autorelease();
    return target;
  }
  // Only counts and does not call the base class, so a target that is struck stays in play until
  // the test marks it destroyed.
  void beAttacked() override { ++hits; }
  int hits = 0;

 private:
  explicit Target(UnitType type) : MapObject(type) {}
};

// The player's dinosaur at x 1000 on the street and the map that knows the six sidekicks;
// the camera looks at the street from x 0 to 1280.
class SidekickTest : public DinoFixture {
 protected:
  void SetUp() override {
    DinoFixture::SetUp();
    // The Velociraptor loads its own pack; the others come with the game's shared packs.
    content.write("dino/test_sidekick.plist", sidekickSheet());
    content.writePng("dino/test_sidekick.png", 120, 80);
    content.write("dino/velociraptor.xml", sidekickPack());
    session.animations->loadAnimations("dino/velociraptor.xml");
    registerSidekicks(map.getUnitFactory());
    makeDino();
  }

  // Asks the map for a sidekick and checks its class. If the map makes nothing, or another kind,
  // the failure is reported and null is returned.
  template <typename Kind>
  Kind* addSidekick(DinoType type, float x, float y = kStreet) {
    auto* sidekick = dynamic_cast<Kind*>(map.addBabyDino(type, engine::Vec2(x, y)));
    EXPECT_NE(sidekick, nullptr);
    return sidekick;
  }

  Target* add(UnitType type, engine::Vec2 position) {
    Target* target = Target::create(type, position);
    map.pushMapObject(target);
    return target;
  }

  // One frame of the map and the engine (the dinosaur stands still).
  void mapFrame() {
    // The player's dinosaur is not updated here, so it stays at x 1000 as a fixed point for the
    // sidekicks.
    map.update(kDt);
    step(kDt);
  }
  // Counts map frames until the condition holds, testing it after each frame, so the smallest
  // result is 1 and -1 means the limit ran out. A condition that is always false simply lets
  // `limit` frames pass.
  template <typename Condition>
  int mapFramesUntil(Condition condition, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      mapFrame();
      if (condition()) return i;
    }
    return -1;
  }
};

TEST_F(SidekickTest, TheMapAddsEachKindBehindTheDinosaursDepthOnTheStreetWithItsPictureAroundIt) {
  struct Case {
    int type;
    bool made;
    bool flies;
    // The point of its picture (as a share of its width and height from the lower left)
    // that sits on the sidekick's position.
    engine::Vec2 pictureAt;
  };
  for (const Case& c : {Case{SIDEKICK_VELOCIRAPTOR, true, false, {0.55f, 0.15f}},
                        Case{SIDEKICK_TRICERATOPS, true, false, {0.5f, 0.2f}},
                        Case{SIDEKICK_PTERANODON, true, true, {0.5f, 0.5f}},
                        Case{SIDEKICK_ANKYLOSAURUS, true, false, {0.6f, 0.25f}},
                        Case{SIDEKICK_DIMORPHODON, true, true, {0.5f, 0.1f}},
                        Case{SIDEKICK_STEGOSAURUS, true, false, {0.5f, 0.2f}}, Case{-1, false, false, {}},
                        Case{SIDEKICK_COUNT, false, false, {}}}) {
    SCOPED_TRACE(c.type);
    MapObject* sidekick = map.addBabyDino(c.type, engine::Vec2(700, kStreet));
    ASSERT_EQ(sidekick != nullptr, c.made);
    if (!sidekick) continue;
    EXPECT_NE(dynamic_cast<BabyDino*>(sidekick), nullptr);
    EXPECT_EQ(sidekick->getSprite()->getLocalZOrder(), 790 - static_cast<int>(kStreet));
    EXPECT_FLOAT_EQ(sidekick->getGroundLevel(), kStreet);
    EXPECT_EQ(sidekick->getEnableGravity(), !c.flies);
    EXPECT_EQ(sidekick->getSprite()->getParent(), layer);
    const engine::Rect picture = sidekick->getSprite()->getBoundingBox();
    const engine::Vec2 at = sidekick->getSprite()->getPosition();
    ASSERT_GT(picture.size.width, 0);
    EXPECT_NEAR(picture.origin.x, at.x - c.pictureAt.x * picture.size.width, 0.01f);
    EXPECT_NEAR(picture.origin.y, at.y - c.pictureAt.y * picture.size.height, 0.01f);
  }
  EXPECT_EQ(map.getBabyDinos().size(), 6u);
}

TEST_F(SidekickTest, TheVelociraptorRunsToAPersonBitesOnceAndRests) {
  auto* raptor = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
  Target* person = add(UNIT_HUMAN, engine::Vec2(620, kStreet));
  // Only 20 points to the side but 400 up: the raptor passes below it on the way to x 620, so a
  // reach judged by x alone would count it as bitten.
  Target* roofPerson = add(UNIT_HUMAN, engine::Vec2(520, kStreet + 400));
  // A timer of zero means rested; without this the sidekick would first wait out its initial rest.
  raptor->setAttackTimer(0);
  // More than 30 frames proves that it did not bite from where it stood, and it also rules out the
  // -1 of a bite that never came.
  ASSERT_GT(mapFramesUntil([&] { return person->hits > 0; }, 120), 30)
      << "after finding its feet and running";
  EXPECT_EQ(roofPerson->hits, 0) << "people on roofs are out of its reach";
  EXPECT_GT(raptor->getUnitPosition().x, 520) << "it ran to the person";
  mapFramesUntil([&] { return raptor->getState() == MO_MOVE; }, 60);
  // The rest is set to 3 seconds in the frame the attack gives way to walking. The further second
  // that follows is well inside it, so a second bite there would be wrong.
  EXPECT_FLOAT_EQ(raptor->getAttackTimer(), 3);
  mapFramesUntil([] { return false; }, 60);
  EXPECT_EQ(person->hits, 1) << "one bite, then a rest";
}

TEST_F(SidekickTest, TheVelociraptorForgetsAPersonEatenMeanwhileAndSeeksTheNext) {
  auto* raptor = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
  Target* first = add(UNIT_HUMAN, engine::Vec2(900, kStreet));
  Target* second = add(UNIT_HUMAN, engine::Vec2(300, kStreet));
  raptor->setAttackTimer(0);
  mapFramesUntil([&] { return raptor->getState() == MO_SEEK; }, 60);
  // The first person is 400 points away and the second only 200, so the choice follows the order
  // of the map's list and not the distance.
  ASSERT_EQ(raptor->getTargetMapObject(), first) << "the first in the list";
  // Only the flag is set and the person is not taken off the map here, so the raptor has to notice
  // the flag itself and choose again within a single frame.
  first->setIsDestroyed(true);
  mapFrame();
  EXPECT_EQ(raptor->getTargetMapObject(), second);
  EXPECT_GT(mapFramesUntil([&] { return second->hits > 0; }, 120), 0);
  EXPECT_EQ(first->hits, 0);
}

// It keeps chasing a person who has left the view by up to 200 points across or 300 up, and
// forgets one further away.
TEST_F(SidekickTest, TheVelociraptorKeepsAPersonJustOutOfViewAndForgetsOneFurther) {
  struct Case {
    engine::Vec2 beyond;  // past the view's right edge and above its top
    bool kept;
  };
  const engine::Vec2 corner = session.camera->getPosition();
  const engine::Size view = session.camera->getViewSize();
  for (const Case& c : {Case{{150, -400}, true}, Case{{250, -400}, false}, Case{{-600, 250}, true},
                        Case{{-600, 350}, false}}) {
    auto* raptor = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
    Target* person = add(UNIT_HUMAN, engine::Vec2(900, kStreet));
    raptor->setAttackTimer(0);
    mapFramesUntil([&] { return raptor->getState() == MO_SEEK; }, 60);
    ASSERT_EQ(raptor->getTargetMapObject(), person);
    // Across: beside the view at the street's height; up: above it over the view's middle.
    const float x = c.beyond.x > 0 ? corner.x + view.width + c.beyond.x : corner.x + view.width / 2;
    const float y = c.beyond.y > 0 ? corner.y + view.height + c.beyond.y : kStreet;
    person->setUnitPosition({x, y});
    mapFrame();
    EXPECT_EQ(raptor->getTargetMapObject() == person, c.kept) << c.beyond.x << ", " << c.beyond.y;
    raptor->setIsDestroyed(true);
    person->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

TEST_F(SidekickTest, TheAnkylosaurusStrikesABuildingOnlyFromRightBesideItsMiddle) {
  Building* building = addBuilding(600, 3);  // its middle at x 700
  struct Case {
    float distance;
    bool strikes;
  };
  // The strike needs a distance strictly between 80 and 110 points from the middle at x 700. At 80
  // the sidekick stands at x 620 and holds back, at 81 it strikes; at 109 it still strikes, at 110
  // it no longer does.
  for (const Case& c : {Case{80, false}, Case{81, true}, Case{109, true}, Case{110, false}}) {
    SCOPED_TRACE(c.distance);
    auto* anky = addSidekick<DinoAnkylosaurus>(SIDEKICK_ANKYLOSAURUS, 700 - c.distance);
    anky->setAttackTimer(0);
    mapFrame();
    EXPECT_EQ(anky->getState() == MO_ATTACK, c.strikes) << "state " << anky->getState();
    // Each sidekick leaves the map before its blow can land, so the building is whole for the next
    // case and for the strike measured below.
    anky->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
  // One strike: after 0.41 seconds a block takes a hit and the building shakes.
  auto* anky = addSidekick<DinoAnkylosaurus>(SIDEKICK_ANKYLOSAURUS, 600);
  anky->setAttackTimer(0);
  const int before = totalHp(building);
  // 0.41 seconds are 24.6 frames, so the hit falls in the 25th. At x 600 the sidekick is 100
  // points from the middle, inside the striking range.
  EXPECT_NEAR(mapFramesUntil([&] { return totalHp(building) < before; }, 60), 25, 1);
  EXPECT_EQ(anky->getTarget(), building);
  // The building lies to its right, yet it faces left, because it strikes with the tail.
  EXPECT_EQ(anky->getDirectionMove(), MO_DIR_LEFT) << "its tail towards the building";
}

TEST_F(SidekickTest, TheTriceratopsRestsLongerAfterAChargeThatHitAVehicle) {
  struct Case {
    bool vehicle;
    float rest;
  };
  // A charge along an empty street is followed by a rest of 5 seconds; hitting a vehicle adds 4.
  for (const Case& c : {Case{false, 5}, Case{true, 9}}) {
    SCOPED_TRACE(c.vehicle ? "a car in its path" : "an empty street");
    auto* trike = addSidekick<DinoTriceratops>(SIDEKICK_TRICERATOPS, 300);
    Target* car = c.vehicle ? add(UNIT_VEHICLE, engine::Vec2(600, kStreet)) : nullptr;
    // At x 1250 the person stands beyond the dinosaur but within the charge from 300 to 1600. A
    // FakePerson is used because it counts knock-ups, where a Target counts attacks.
    auto* person = FakePerson::create(engine::Vec2(1250, kStreet));
    person->setBounding(engine::Rect(-10, -10, 20, 20));
    map.pushMapObject(person);
    trike->setAttackTimer(0);
    mapFrame();
    ASSERT_EQ(trike->getState(), MO_ATTACK);
    EXPECT_EQ(trike->getDirectionMove(), MO_DIR_RIGHT) << "towards the dinosaur";
    // 1300 / 16 is 81.25 frames. The frame that started the charge has already been spent, which
    // the tolerance of two covers.
    const int frames = mapFramesUntil([&] { return trike->getState() == MO_IDLE; }, 200);
    EXPECT_NEAR(frames, 81, 2) << "1300 points at 16 a frame";
    EXPECT_NEAR(trike->getAttackTimer(), c.rest, 0.01f);
    if (car) {
      EXPECT_EQ(car->hits, 1);
    }
    EXPECT_EQ(person->knockUps, 1);
    // Everything of this case is cleared away, so the second charge does not meet the person or
    // the triceratops of the first.
    trike->setIsDestroyed(true);
    person->setIsDestroyed(true);
    if (car) car->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

TEST_F(SidekickTest, TheStegosaurusStrikesEachBuildingOncePerRollAndVehiclesOnlyBetweenThem) {
  Building* building = addBuilding(500, 3);
  // A car standing just inside the walls (which begin 50 points in from the building's
  // corner): the roll meets both in the same update. Tall enough to meet the bouncing roll.
  Target* carAtWalls = add(UNIT_VEHICLE, engine::Vec2(building->getPosition().x + 60, kStreet + 40));
  carAtWalls->setBounding(engine::Rect(-10, -10, 20, 1000));
  auto* stego = addSidekick<DinoStegosaurus>(SIDEKICK_STEGOSAURUS, 300);
  stego->setAttackTimer(0);
  const int before = totalHp(building);
  std::vector<int> vehicleStrikes;  // the frames in which a vehicle was struck
  int buildingStrikes = 0;
  int frame = 0;
  std::set<float> rollSteps;  // on the street and in the air after a bounce
  do {  // it starts idle
    const float x = stego->getUnitPosition().x;
    const bool rolling = stego->getState() == MO_ATTACK;
    const int hp = totalHp(building);
    const int hits = carAtWalls->hits;
    mapFrame();
    ++frame;
    if (rolling && stego->getState() == MO_ATTACK) rollSteps.insert(std::fabs(stego->getUnitPosition().x - x));
    const bool struckBuilding = totalHp(building) < hp;
    const bool struckVehicle = carAtWalls->hits > hits;
    EXPECT_FALSE(struckBuilding && struckVehicle) << "frame " << frame << ": a building and a vehicle at once";
    if (struckBuilding) {
      ++buildingStrikes;
      EXPECT_FLOAT_EQ(stego->getVelocity().y, 1000) << "it bounces off the building";
    }
    if (struckVehicle) {
      vehicleStrikes.push_back(frame);
      EXPECT_FLOAT_EQ(stego->getVelocity().y, 800) << "it bounces off the vehicle";
    }
  } while (stego->getState() != MO_IDLE && frame < 600);
  ASSERT_EQ(stego->getState(), MO_IDLE) << "the roll ends";
  EXPECT_EQ(rollSteps, (std::set<float>{8, 15})) << "15 a frame rolling on the street, 8 in the air";
  EXPECT_EQ(buildingStrikes, 1);
  EXPECT_EQ(totalHp(building), before - 1) << "struck once";
  EXPECT_EQ(stego->getHitBuildings().size(), 1u);
  EXPECT_GE(carAtWalls->hits, 1) << "the car at the walls is struck once the building has been";
  // Hits are checked a tenth of a second apart.
  for (std::size_t k = 1; k < vehicleStrikes.size(); ++k) {
    EXPECT_GE(vehicleStrikes[k] - vehicleStrikes[k - 1], 6) << k;
  }
  EXPECT_FLOAT_EQ(stego->getAttackTimer(), 8);
}

// On an open street a roll goes 15 points a frame until it has gone more than 1200, then the
// Stegosaurus stands and waits its rest.
TEST_F(SidekickTest, TheStegosaurusRollsMoreThanTwelveHundredPointsOnAnOpenStreet) {
  auto* stego = addSidekick<DinoStegosaurus>(SIDEKICK_STEGOSAURUS, 300);
  stego->setAttackTimer(0);
  ASSERT_GT(mapFramesUntil([&] { return stego->getState() == MO_ATTACK; }, 10), 0);
  const float start = stego->getUnitPosition().x - 15;  // the first step is taken as the roll begins
  int steps = 1;
  while (stego->getState() == MO_ATTACK && steps < 600) {
    mapFrame();
    ++steps;
  }
  EXPECT_EQ(stego->getState(), MO_IDLE);
  EXPECT_EQ(steps, 81) << "80 steps make exactly 1200 points: one more";
  EXPECT_FLOAT_EQ(stego->getUnitPosition().x - start, 81 * 15) << "towards the dinosaur, on its right";
  EXPECT_FLOAT_EQ(stego->getAttackTimer(), 8);
}

// Its strike (30 to 130 points above its feet) must meet the walls proper: a building's top
// 40 points are eaves and roof, so a building 60 high is rolled past and one 100 high struck.
TEST_F(SidekickTest, TheStegosaurusRollMissesTheEavesAndRoofOfALowBuilding) {
  for (const auto& [height, struck] : {std::pair{60.0f, false}, {100.0f, true}}) {
    Building* building = Building::create();
    building->init(engine::Vec2(500, kStreet), engine::Size(200, height));
    Block* block = Block::create();
    block->setTextureName("tower_a.png");
    block->setSprite(engine::Sprite::create());
    block->getSprite()->setPosition(engine::Vec2(600, kStreet + height / 2));
    block->setBounding(engine::Rect(-100, -height / 2, 200, height));
    ASSERT_TRUE(block->init());
    building->pushBlock(block);
    map.pushMapObject(block);
    engine::Vector<Building*> buildings;
    buildings.pushBack(building);
    map.setBuildings(buildings);
    building->setParent(layer);
    auto* stego = addSidekick<DinoStegosaurus>(SIDEKICK_STEGOSAURUS, 300);
    stego->setAttackTimer(0);
    mapFramesUntil([&] { return stego->getUnitPosition().x > 800 || stego->getState() == MO_IDLE; }, 120);
    EXPECT_EQ(stego->getHitBuildings().size(), struck ? 1u : 0u) << "a building " << height << " high";
    stego->setIsDestroyed(true);
    block->setIsDestroyed(true);
    map.removeDestroyedObject();
    map.setBuildings(engine::Vector<Building*>());
  }
}

TEST_F(SidekickTest, TheStegosaurusRollStrikesFromThirtyToAHundredAndThirtyPointsUp) {
  // Its strike reaches from 30 to 130 points above its feet: what lies lower or higher is
  // rolled under or over, the car after them is struck.
  Target* lowCar = add(UNIT_VEHICLE, engine::Vec2(450, kStreet + 10));     // 0 to 20 up
  Target* highCar = add(UNIT_VEHICLE, engine::Vec2(550, kStreet + 150));   // 140 to 160 up
  Target* car = add(UNIT_VEHICLE, engine::Vec2(700, kStreet + 40));        // 30 to 50 up
  auto* stego = addSidekick<DinoStegosaurus>(SIDEKICK_STEGOSAURUS, 300);
  stego->setAttackTimer(0);
  ASSERT_GT(mapFramesUntil([&] { return car->hits > 0; }, 120), 0);
  EXPECT_EQ(lowCar->hits, 0);
  EXPECT_EQ(highCar->hits, 0);
  // Nor does it reach further than 50 ahead: the car, 10 wide either side of 700, is struck
  // with the Stegosaurus past 640.
  EXPECT_GT(stego->getUnitPosition().x, 640);
}

TEST_F(SidekickTest, ThePteranodonDivesAtWhatFliesAndIgnoresThePeopleOnTheStreet) {
  auto* ptera = addSidekick<DinoPteranodon>(SIDEKICK_PTERANODON, 600, kStreet + 300);
  Target* walker = add(UNIT_HUMAN, engine::Vec2(650, kStreet));
  ptera->setAttackTimer(0);
  mapFramesUntil([] { return false; }, 30);
  EXPECT_EQ(ptera->getTargetMapObject(), nullptr);
  EXPECT_EQ(ptera->getState(), MO_MOVE) << "nothing to dive at";

  Target* helicopter = add(UNIT_VEHICLE, engine::Vec2(700, kStreet + 450));
  ptera->setAttackTimer(0);
  // The dive, from the update that starts it: 25 points an update until it has gone more
  // than 500.
  ASSERT_GT(mapFramesUntil([&] { return ptera->getState() == MO_ATTACK; }, 600), 0);
  int diving = 1;
  engine::Vec2 at = ptera->getUnitPosition();
  while (ptera->getState() == MO_ATTACK && diving < 100) {
    mapFrame();
    ++diving;
    EXPECT_NEAR(ptera->getUnitPosition().distance(at), 25, 0.01f) << "dive step " << diving;
    at = ptera->getUnitPosition();
  }
  EXPECT_EQ(diving, 21);
  EXPECT_EQ(ptera->getState(), MO_MOVE);
  EXPECT_FLOAT_EQ(ptera->getAttackTimer(), 3);
  EXPECT_GT(helicopter->hits, 0);
  EXPECT_EQ(walker->hits, 0);
}

TEST_F(SidekickTest, TheDimorphodonFetchesABoxCarriesItAndLetsItGo) {
  auto* dimo = addSidekick<DinoDimorphodon>(SIDEKICK_DIMORPHODON, 600, kStreet + 300);
  dimo->setAttackTimer(0);
  // The test puts no box on the map: the flyer brings one into play itself, and up to 30 seconds
  // are allowed for that.
  ASSERT_GT(mapFramesUntil([&] { return dimo->getIsCarrying(); }, 30 * 60), 0);
  BoxItem* box = dimo->getCarriedBox();
  ASSERT_NE(box, nullptr);
  // Keeps the box alive for the checks made after the flyer has let go of it.
  engine::RefPtr<BoxItem> held(box);
  EXPECT_TRUE(map.getMapObjects().contains(box));
  // Gravity is off while the box is carried, since its position follows the flyer; letting go
  // turns it on again.
  EXPECT_FALSE(box->getEnableGravity());
  EXPECT_FLOAT_EQ(dimo->getAttackTimer(), 15);
  mapFramesUntil([] { return false; }, 60);
  EXPECT_EQ(box->getUnitPosition(), dimo->getUnitPosition()) << "it hangs below the flyer";
  // After one second the rest stands at about 14. Carrying time starts to count only at 5, so it
  // is still exactly zero.
  EXPECT_FLOAT_EQ(dimo->getCarryTime(), 0) << "the carry time waits for the rest to come down to 5";

  const int carried = mapFramesUntil([&] { return !dimo->getIsCarrying(); }, 20 * 60);
  // 10 seconds of the rest and 5 of carrying, less the second already waited.
  EXPECT_NEAR(carried, 14 * 60, 3);
  EXPECT_TRUE(box->getEnableGravity()) << "let go";
  EXPECT_EQ(dimo->getCarriedBox(), nullptr);
}

TEST_F(SidekickTest, AHatchlingLeavesInTheFirstUpdateAfterItsLifeTime) {
  auto* hatchling = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
  engine::RefPtr<DinoVelociraptor> held(hatchling);
  hatchling->setLifeTime(20);
  const int frames = mapFramesUntil([&] { return hatchling->getIsDestroyed(); }, 25 * 60);
  EXPECT_NEAR(frames, 20 * 60 + 1, 1);
  map.removeDestroyedObject();
  EXPECT_TRUE(map.getBabyDinos().empty());

  // Exactly at its life time it is still there (quarter seconds add up without rounding).
  auto* exact = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
  exact->setLifeTime(1);
  for (int i = 0; i < 4; ++i) exact->update(0.25f);
  ASSERT_EQ(exact->getAge(), 1.0f);
  EXPECT_FALSE(exact->getIsDestroyed()) << "a life of exactly one second";
  exact->update(0.25f);
  EXPECT_TRUE(exact->getIsDestroyed());

  // A life time of 0, like none at all (-1, the bought sidekick's), sets no end.
  for (float none : {0.0f, -1.0f}) {
    auto* lasting = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
    lasting->setLifeTime(none);
    for (int i = 0; i < 8; ++i) lasting->update(0.25f);
    EXPECT_FALSE(lasting->getIsDestroyed()) << "life time " << none;
  }
}

TEST_F(SidekickTest, AnEggHatchesOnceWhenItsTimeHasCome) {
  Egg* egg = Egg::create();
  ASSERT_TRUE(egg->init());
  egg->setEggAnimationName("gigantoraptor_egg");
  egg->setHatchTime(2.5f);
  egg->createNewInstance();
  egg->setUnitPosition(engine::Vec2(700, kStreet));
  int hatched = 0;
  egg->setHatchCallback([&hatched] { ++hatched; });
  engine::RefPtr<Egg> held(egg);
  map.pushMapObject(egg);
  EXPECT_EQ(egg->getSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0.3f));
  const int frames = mapFramesUntil([&] { return hatched > 0; }, 300);
  EXPECT_NEAR(frames, 150, 1);
  EXPECT_TRUE(egg->getIsDestroyed());
  mapFramesUntil([] { return false; }, 30);
  EXPECT_EQ(hatched, 1);
  EXPECT_EQ(egg->getUnitPosition(), engine::Vec2(700, kStreet)) << "it lies where it was laid";
}


// Each kind's own numbers, as its movements show them: the seconds before its first
// attack begins, the points it walks (or flies) in one update while it wanders, and how far
// a walker in view wanders before it stands still.
TEST_F(SidekickTest, EachKindWaitsItsFirstAttackTimeAndWandersAtItsOwnStep) {
  struct Kind {
    DinoType type;
    const char* name;
    float firstAttack;  // seconds from the spawn
    MapObjectState attacking;
    float step;        // per update while wandering (the Dimorphodon's is its far speed)
    bool flies;
    float wanderSpan;  // a walker in view wanders this far, then stands (0: none)
  };
  const Kind kinds[] = {
      // It finds its feet for half a second before its timer runs.
      {SIDEKICK_VELOCIRAPTOR, "Velociraptor", 3.5f, MO_SEEK, 8, false, 0},
      {SIDEKICK_TRICERATOPS, "Triceratops", 5, MO_ATTACK, 3, false, 600},
      {SIDEKICK_PTERANODON, "Pteranodon", 3, MO_SEEK, 10, true, 0},
      {SIDEKICK_ANKYLOSAURUS, "Ankylosaurus", 8, MO_SEEK, 2, false, 400},
      {SIDEKICK_DIMORPHODON, "Dimorphodon", 5, MO_SEEK, 20, true, 0},
      {SIDEKICK_STEGOSAURUS, "Stegosaurus", 8, MO_ATTACK, 4, false, 600},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // Something flying high in view, for the Pteranodon to seek once its time has come.
    Target* aircraft = add(UNIT_VEHICLE, engine::Vec2(800, kStreet + 600));
    // Out of view on the left, so that every kind sets off on its wander at once.
    BabyDino* sidekick = dynamic_cast<BabyDino*>(map.addBabyDino(k.type, engine::Vec2(-900, kStreet + 300)));
    ASSERT_NE(sidekick, nullptr);
    std::vector<float> steps;
    engine::Vec2 last = sidekick->getUnitPosition();
    const int frames = mapFramesUntil(
        [&] {
          const engine::Vec2 at = sidekick->getUnitPosition();
          // Walkers step along the street (while they may still be falling onto it, or jump).
          steps.push_back(k.flies ? at.distance(last) : std::fabs(at.x - last.x));
          last = at;
          return sidekick->getState() == k.attacking;
        },
        12 * 60);
    EXPECT_NEAR(static_cast<float>(frames) * kDt, k.firstAttack, 2.5f * kDt);
    // The largest step of the wander is the kind's own (the Dimorphodon slows near its
    // waypoint); the last step is the attack's.
    ASSERT_FALSE(steps.empty());
    const float widest = *std::max_element(steps.begin(), steps.end() - 1);
    EXPECT_NEAR(widest, k.step, 0.01f);
    sidekick->setIsDestroyed(true);
    aircraft->setIsDestroyed(true);
    map.removeDestroyedObject();
  }

  // A walker in view wanders its span, then stands.
  for (const Kind& k : kinds) {
    if (k.wanderSpan == 0) continue;
    SCOPED_TRACE(k.name);
    BabyDino* walker = dynamic_cast<BabyDino*>(map.addBabyDino(k.type, engine::Vec2(600, kStreet)));
    ASSERT_NE(walker, nullptr);
    walker->setAttackTimer(100);
    walker->setState(MO_MOVE);
    int walked = 0;
    mapFrame();
    while (walker->getState() == MO_MOVE && walked < 2000) {
      mapFrame();
      ++walked;
    }
    EXPECT_EQ(walker->getState(), MO_IDLE);
    EXPECT_NEAR(static_cast<float>(walked + 1) * k.step, k.wanderSpan, k.step + 0.01f);
    walker->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

// The walkers set off when they stand near the edge of the view (within 200 points of it,
// 300 for the Ankylosaurus), and once they have wandered more than 200 points out of view
// they turn back towards the dinosaur.
TEST_F(SidekickTest, AWalkerSetsOffNearTheViewsEdgeAndTurnsBackOnceItHasStrayed) {
  struct Walker {
    DinoType type;
    const char* name;
    float edge;  // from the view's left edge, it sets off closer than this
    float step;
  };
  for (const Walker& w : {Walker{SIDEKICK_TRICERATOPS, "Triceratops", 200, 3},
                          Walker{SIDEKICK_ANKYLOSAURUS, "Ankylosaurus", 300, 2},
                          Walker{SIDEKICK_STEGOSAURUS, "Stegosaurus", 200, 4}}) {
    SCOPED_TRACE(w.name);
    const float left = MyCamera::getInstance()->getPosition().x;
    for (float from : {w.edge - 50, w.edge + 50}) {
      auto* walker = dynamic_cast<BabyDino*>(map.addBabyDino(w.type, engine::Vec2(left + from, kStreet)));
      ASSERT_NE(walker, nullptr);
      walker->setAttackTimer(100);
      mapFrame();
      EXPECT_EQ(walker->getState() == MO_MOVE, from < w.edge) << "from " << from;
      walker->setIsDestroyed(true);
      map.removeDestroyedObject();
    }
    // Out of view, walking away from the dinosaur: more than 200 points, then back.
    auto* walker = dynamic_cast<BabyDino*>(map.addBabyDino(w.type, engine::Vec2(left - 600, kStreet)));
    ASSERT_NE(walker, nullptr);
    walker->setAttackTimer(100);
    mapFrame();  // it sets off
    ASSERT_EQ(walker->getState(), MO_MOVE);
    walker->setDirectionMove(MO_DIR_LEFT);
    int away = 0;
    float x = walker->getUnitPosition().x;
    for (int i = 0; i < 400; ++i) {
      mapFrame();
      if (walker->getUnitPosition().x > x) break;
      x = walker->getUnitPosition().x;
      ++away;
    }
    EXPECT_EQ(away, static_cast<int>(200 / w.step) + 1) << "steps away before it turned";
    walker->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

// Strayed more than 200 points, a walker turns back once it is out of the view enlarged by
// 200 points up and down: the street 300 below the view is out of it, 100 below is not.
TEST_F(SidekickTest, AWalkerBelowTheViewTurnsBackOnlyWhenMoreThanTwoHundredPointsBelow) {
  for (const auto& [below, turnsBack] : {std::pair{300.0f, true}, {100.0f, false}}) {
    session.camera->setPosition(engine::Vec2(0, kStreet + below));
    auto* walker = dynamic_cast<BabyDino*>(map.addBabyDino(SIDEKICK_TRICERATOPS, engine::Vec2(700, kStreet)));
    ASSERT_NE(walker, nullptr);
    walker->setAttackTimer(100);
    walker->setState(MO_MOVE);
    walker->setDirectionMove(MO_DIR_LEFT);  // away from the dinosaur at 1000
    int away = 0;
    float x = walker->getUnitPosition().x;
    for (int i = 0; i < 180 && walker->getState() == MO_MOVE; ++i) {
      mapFrame();
      if (walker->getUnitPosition().x > x) break;
      x = walker->getUnitPosition().x;
      ++away;
    }
    if (turnsBack) {
      EXPECT_EQ(away, static_cast<int>(200 / 3) + 1) << below << " below: back after 200 points";
    } else {
      EXPECT_GT(away, static_cast<int>(200 / 3) + 1) << below << " below: it walks on";
    }
    walker->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

// A flyer's first waypoint lies near the player's dinosaur (the Pteranodon's within 700 to
// either side and up to 600 above it, the Dimorphodon's within 400 and 100 to 500 above,
// never lower than 200 above the street); the Dimorphodon flies 20 points an update far
// from its waypoint, 8 within 600 and 5 within 400.
TEST_F(SidekickTest, AFlyerPicksItsWaypointsNearTheDinosaurAndTheDimorphodonSlowsNearIt) {
  struct Flyer {
    DinoType type;
    const char* name;
    float spread, lowest, highest;
  };
  const engine::Vec2 dinoAt = dino->getPosition();
  for (const Flyer& f : {Flyer{SIDEKICK_PTERANODON, "Pteranodon", 700, 0, 600},
                         Flyer{SIDEKICK_DIMORPHODON, "Dimorphodon", 400, 100, 500}}) {
    SCOPED_TRACE(f.name);
    float left = 1e9f, right = -1e9f, top = -1e9f;
    for (int i = 0; i < 200; ++i) {
      auto* flyer = dynamic_cast<BabyFlyer*>(map.addBabyDino(f.type, engine::Vec2(600, kStreet + 300)));
      ASSERT_NE(flyer, nullptr);
      flyer->setAttackTimer(100);
      mapFrame();
      const engine::Vec2 waypoint = flyer->getWaypoint() - dinoAt;
      EXPECT_GE(waypoint.x, -f.spread);
      EXPECT_LE(waypoint.x, f.spread);
      EXPECT_GE(waypoint.y, std::max(f.lowest, 200.0f));
      EXPECT_LE(waypoint.y, f.highest);
      left = std::min(left, waypoint.x);
      right = std::max(right, waypoint.x);
      top = std::max(top, waypoint.y);
      flyer->setIsDestroyed(true);
      map.removeDestroyedObject();
    }
    EXPECT_LT(left, -0.9f * f.spread);
    EXPECT_GT(right, 0.9f * f.spread);
    EXPECT_GT(top, f.highest - 0.1f * (f.highest - f.lowest));
  }

  auto* dimo = dynamic_cast<BabyFlyer*>(map.addBabyDino(SIDEKICK_DIMORPHODON, engine::Vec2(-2500, kStreet + 300)));
  ASSERT_NE(dimo, nullptr);
  dimo->setAttackTimer(100);
  std::set<float> speeds;
  for (int i = 0; i < 20 * 60; ++i) {
    const engine::Vec2 from = dimo->getUnitPosition();
    mapFrame();
    const float away = from.distance(dimo->getWaypoint());
    const float expected = away < 400 ? 5.0f : away < 600 ? 8.0f : 20.0f;
    EXPECT_NEAR(dimo->getUnitPosition().distance(from), expected, 0.01f) << "at " << away << " from its waypoint";
    speeds.insert(expected);
  }
  EXPECT_EQ(speeds, (std::set<float>{5, 8, 20})) << "it came from far away and closed in";

  // Right at the bands' edges, straight across from its waypoint.
  for (const auto& [away, speed] : {std::pair{400.0f, 8.0f}, {399.0f, 5.0f}, {600.0f, 20.0f}, {599.0f, 8.0f}}) {
    const engine::Vec2 waypoint = dimo->getWaypoint();
    dimo->setUnitPosition(waypoint - engine::Vec2(away, 0));
    const engine::Vec2 from = dimo->getUnitPosition();
    mapFrame();
    ASSERT_EQ(dimo->getWaypoint(), waypoint) << "it keeps its waypoint while it is in view";
    EXPECT_NEAR(dimo->getUnitPosition().distance(from), speed, 0.01f) << away << " from its waypoint";
  }
}

// A flyer turns gradually: each step's heading is the way to its waypoint plus ten times
// the heading before, so a waypoint straight above one flying right turns it by about
// 5.7 degrees the first step and a little more each step after.
TEST_F(SidekickTest, AFlyerTurnsTowardsItsWaypointByATenthOfItsHeadingAStep) {
  for (DinoType type : {SIDEKICK_PTERANODON, SIDEKICK_DIMORPHODON}) {
    SCOPED_TRACE(type);
    auto* flyer = dynamic_cast<BabyFlyer*>(map.addBabyDino(type, engine::Vec2(600, kStreet + 300)));
    ASSERT_NE(flyer, nullptr);
    flyer->setAttackTimer(100);
    ASSERT_EQ(flyer->getHeading(), engine::Vec2(1, 0)) << "it sets off flying right";
    flyer->setWaypoint(flyer->getUnitPosition() + engine::Vec2(0, 1000));
    engine::Vec2 expected(1, 0);
    for (int i = 0; i < 3; ++i) {
      const engine::Vec2 from = flyer->getUnitPosition();
      expected = (engine::Vec2(0, 1) + expected * 10).getNormalized();  // the waypoint stays almost straight up
      mapFrame();
      const engine::Vec2 step = (flyer->getUnitPosition() - from).getNormalized();
      EXPECT_NEAR(std::atan2(step.y, step.x), std::atan2(expected.y, expected.x), 0.01f) << "step " << i;
      EXPECT_EQ(flyer->getDirectionMove(), MO_DIR_RIGHT) << "still heading right, step " << i;
      EXPECT_FALSE(flyer->getSprite()->isFlippedX()) << "its picture faces right, step " << i;
    }
    // A waypoint far behind turns it round, and it faces the way it now flies.
    flyer->setWaypoint(flyer->getUnitPosition() + engine::Vec2(-3000, 0));
    for (int i = 0; i < 60 && flyer->getHeading().x > 0; ++i) mapFrame();
    ASSERT_LT(flyer->getHeading().x, 0);
    mapFrame();
    EXPECT_EQ(flyer->getDirectionMove(), MO_DIR_LEFT);
    EXPECT_TRUE(flyer->getSprite()->isFlippedX());
    flyer->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

// A wandering Velociraptor within 10 points of the view's edge (or beyond) turns towards the
// dinosaur with one chance in 11 each frame; 15 points inside, it never does.
TEST_F(SidekickTest, AVelociraptorAtTheViewsEdgeTurnsToTheDinosaurOneFrameInEleven) {
  struct Case {
    const char* what;
    float insideRight;   // its x, this far inside the view's right edge (0: the view's middle)
    float insideBottom;  // the street, this far above the view's bottom edge (0: as it is)
    bool turns;
  };
  const engine::Vec2 corner = session.camera->getPosition();
  const engine::Size view = session.camera->getViewSize();
  constexpr int kTrials = 660;
  for (const Case& c : {Case{"5 inside the right edge", 5, 0, true}, Case{"15 inside the right edge", 15, 0, false},
                        Case{"5 above the bottom edge", 0, 5, true}, Case{"15 above the bottom edge", 0, 15, false}}) {
    session.camera->setPosition(c.insideBottom > 0 ? engine::Vec2(corner.x, kStreet - c.insideBottom) : corner);
    const float x = c.insideRight > 0 ? corner.x + view.width - c.insideRight : corner.x + view.width / 2;
    // Facing away from the dinosaur, which stands at x 1000.
    const MapObjectDirectionMove away = x > 1000 ? MO_DIR_RIGHT : MO_DIR_LEFT;
    int turns = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
      auto* raptor = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, x);
      raptor->setAttackTimer(100);
      mapFramesUntil([] { return false; }, 31);  // it finds its feet
      raptor->setUnitPosition({x, kStreet});
      raptor->setDirectionMove(away);
      mapFrame();
      turns += raptor->getDirectionMove() != away;
      raptor->setIsDestroyed(true);
      map.removeDestroyedObject();
    }
    if (c.turns) {
      // About 60; one chance in 21 would give about 31.
      EXPECT_NEAR(turns, kTrials / 11, 15) << c.what;
    } else {
      EXPECT_EQ(turns, 0) << c.what;
    }
  }
  session.camera->setPosition(corner);
}

// A wandering Velociraptor turns round of its own accord only once it has walked more
// than 300 points since it last landed.
TEST_F(SidekickTest, AVelociraptorTurnsRoundOnlyAfterThreeHundredPoints) {
  int turns = 0;
  float soonest = 1e9f;
  for (int run = 0; run < 40; ++run) {
    auto* raptor = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 640);
    raptor->setAttackTimer(100);
    mapFramesUntil([] { return false; }, 31);  // it finds its feet
    float x = raptor->getUnitPosition().x;
    float heading = 0;
    for (int i = 0; i < 600 && MyCamera::getInstance()->isViewable(raptor->getUnitPosition(), -20, -20); ++i) {
      // Points walked since it last landed (or set off), as it counts them.
      const float walked = raptor->getMoveDistance();
      mapFrame();
      const float dx = raptor->getUnitPosition().x - x;
      x = raptor->getUnitPosition().x;
      if (heading != 0 && dx * heading < 0) {
        ++turns;
        EXPECT_GT(walked, 300) << "run " << run << ": turned after " << walked;
        soonest = std::min(soonest, walked);
      }
      if (dx != 0) heading = dx;
    }
    raptor->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
  EXPECT_GT(turns, 5) << "now and then it does turn";
  EXPECT_LT(soonest, 400) << "soon after its 300 points, too";
}

}  // namespace
}  // namespace dinotest
