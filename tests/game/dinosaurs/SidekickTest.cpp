// The sidekicks and the egg in a small test city: each doing its job once.

#include <gtest/gtest.h>

#include "DinoTestSupport.h"
#include "game/dinosaurs/BabyDino.h"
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
  static Target* create(UnitType type, engine::Vec2 position) {
    auto* target = new Target(type);
    target->createNewInstance();
    target->getSprite()->setPosition(position);
    target->setBounding(engine::Rect(-10, -10, 20, 20));
    target->autorelease();
    return target;
  }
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
    Singleton<AnimatePacker3>::getInstance()->loadAnimations("dino/velociraptor.xml");
    registerSidekicks(map.getUnitFactory());
    makeDino();
  }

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
    map.update(kDt);
    step(kDt);
  }
  template <typename Condition>
  int mapFramesUntil(Condition condition, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      mapFrame();
      if (condition()) return i;
    }
    return -1;
  }
};

TEST_F(SidekickTest, TheMapAddsEachKindBehindTheDinosaursDepthOnTheStreet) {
  struct Case {
    int type;
    bool made;
    bool flies;
  };
  for (const Case& c : {Case{SIDEKICK_VELOCIRAPTOR, true, false}, Case{SIDEKICK_TRICERATOPS, true, false},
                        Case{SIDEKICK_PTERANODON, true, true}, Case{SIDEKICK_ANKYLOSAURUS, true, false},
                        Case{SIDEKICK_DIMORPHODON, true, true}, Case{SIDEKICK_STEGOSAURUS, true, false},
                        Case{-1, false, false}, Case{SIDEKICK_COUNT, false, false}}) {
    SCOPED_TRACE(c.type);
    MapObject* sidekick = map.addBabyDino(c.type, engine::Vec2(700, kStreet));
    ASSERT_EQ(sidekick != nullptr, c.made);
    if (!sidekick) continue;
    EXPECT_NE(dynamic_cast<BabyDino*>(sidekick), nullptr);
    EXPECT_EQ(sidekick->getSprite()->getLocalZOrder(), 790 - static_cast<int>(kStreet));
    EXPECT_FLOAT_EQ(sidekick->getGroundLevel(), kStreet);
    EXPECT_EQ(sidekick->getEnableGravity(), !c.flies);
    EXPECT_EQ(sidekick->getSprite()->getParent(), layer);
  }
  EXPECT_EQ(map.getBabyDinos().size(), 6u);
}

TEST_F(SidekickTest, TheVelociraptorRunsToAPersonBitesOnceAndRests) {
  auto* raptor = addSidekick<DinoVelociraptor>(SIDEKICK_VELOCIRAPTOR, 500);
  Target* person = add(UNIT_HUMAN, engine::Vec2(620, kStreet));
  Target* roofPerson = add(UNIT_HUMAN, engine::Vec2(520, kStreet + 400));
  raptor->setAttackTimer(0);
  ASSERT_GT(mapFramesUntil([&] { return person->hits > 0; }, 120), 30)
      << "after finding its feet and running";
  EXPECT_EQ(roofPerson->hits, 0) << "people on roofs are out of its reach";
  EXPECT_GT(raptor->getUnitPosition().x, 520) << "it ran to the person";
  mapFramesUntil([&] { return raptor->getState() == MO_MOVE; }, 60);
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
  ASSERT_EQ(raptor->getTargetMapObject(), first) << "the first in the list";
  first->setIsDestroyed(true);
  mapFrame();
  EXPECT_EQ(raptor->getTargetMapObject(), second);
  EXPECT_GT(mapFramesUntil([&] { return second->hits > 0; }, 120), 0);
  EXPECT_EQ(first->hits, 0);
}

TEST_F(SidekickTest, TheAnkylosaurusStrikesABuildingOnlyFromRightBesideItsMiddle) {
  Building* building = addBuilding(600, 3);  // its middle at x 700
  struct Case {
    float distance;
    bool strikes;
  };
  for (const Case& c : {Case{80, false}, Case{81, true}, Case{109, true}, Case{110, false}}) {
    SCOPED_TRACE(c.distance);
    auto* anky = addSidekick<DinoAnkylosaurus>(SIDEKICK_ANKYLOSAURUS, 700 - c.distance);
    anky->setAttackTimer(0);
    mapFrame();
    EXPECT_EQ(anky->getState() == MO_ATTACK, c.strikes) << "state " << anky->getState();
    anky->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
  // One strike: after 0.41 seconds a block takes a hit and the building shakes.
  auto* anky = addSidekick<DinoAnkylosaurus>(SIDEKICK_ANKYLOSAURUS, 600);
  anky->setAttackTimer(0);
  const int before = totalHp(building);
  EXPECT_NEAR(mapFramesUntil([&] { return totalHp(building) < before; }, 60), 25, 1);
  EXPECT_EQ(anky->getTarget(), building);
  EXPECT_EQ(anky->getDirectionMove(), MO_DIR_LEFT) << "its tail towards the building";
}

TEST_F(SidekickTest, TheTriceratopsRestsLongerAfterAChargeThatHitAVehicle) {
  struct Case {
    bool vehicle;
    float rest;
  };
  for (const Case& c : {Case{false, 5}, Case{true, 9}}) {
    SCOPED_TRACE(c.vehicle ? "a car in its path" : "an empty street");
    auto* trike = addSidekick<DinoTriceratops>(SIDEKICK_TRICERATOPS, 300);
    Target* car = c.vehicle ? add(UNIT_VEHICLE, engine::Vec2(600, kStreet)) : nullptr;
    auto* person = FakePerson::create(engine::Vec2(1250, kStreet));
    person->setBounding(engine::Rect(-10, -10, 20, 20));
    map.pushMapObject(person);
    trike->setAttackTimer(0);
    mapFrame();
    ASSERT_EQ(trike->getState(), MO_ATTACK);
    EXPECT_EQ(trike->getDirectionMove(), MO_DIR_RIGHT) << "towards the dinosaur";
    const int frames = mapFramesUntil([&] { return trike->getState() == MO_IDLE; }, 200);
    EXPECT_NEAR(frames, 81, 2) << "1300 points at 16 a frame";
    EXPECT_NEAR(trike->getAttackTimer(), c.rest, 0.01f);
    if (car) {
      EXPECT_EQ(car->hits, 1);
    }
    EXPECT_EQ(person->knockUps, 1);
    trike->setIsDestroyed(true);
    person->setIsDestroyed(true);
    if (car) car->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

TEST_F(SidekickTest, TheStegosaurusStrikesEachBuildingOncePerRollAndVehiclesOnlyBetweenThem) {
  Building* building = addBuilding(500, 3);
  Target* car = add(UNIT_VEHICLE, engine::Vec2(1500, kStreet + 40));
  auto* stego = addSidekick<DinoStegosaurus>(SIDEKICK_STEGOSAURUS, 300);
  stego->setAttackTimer(0);
  const int before = totalHp(building);
  ASSERT_GT(mapFramesUntil([&] { return stego->getState() == MO_IDLE; }, 600), 0) << "the roll ends";
  EXPECT_EQ(totalHp(building), before - 1) << "struck once";
  EXPECT_EQ(stego->getHitBuildings().size(), 1u);
  EXPECT_GE(car->hits, 1);
  EXPECT_FLOAT_EQ(stego->getAttackTimer(), 8);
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
  ASSERT_GT(mapFramesUntil([&] { return helicopter->hits > 0; }, 600), 0);
  EXPECT_EQ(walker->hits, 0);
  mapFramesUntil([&] { return ptera->getState() == MO_MOVE; }, 60);
  EXPECT_FLOAT_EQ(ptera->getAttackTimer(), 3);
}

TEST_F(SidekickTest, TheDimorphodonFetchesABoxCarriesItAndLetsItGo) {
  auto* dimo = addSidekick<DinoDimorphodon>(SIDEKICK_DIMORPHODON, 600, kStreet + 300);
  dimo->setAttackTimer(0);
  ASSERT_GT(mapFramesUntil([&] { return dimo->getIsCarrying(); }, 30 * 60), 0);
  BoxItem* box = dimo->getCarriedBox();
  ASSERT_NE(box, nullptr);
  engine::RefPtr<BoxItem> held(box);
  EXPECT_TRUE(map.getMapObjects().contains(box));
  EXPECT_FALSE(box->getEnableGravity());
  EXPECT_FLOAT_EQ(dimo->getAttackTimer(), 15);
  mapFramesUntil([] { return false; }, 60);
  EXPECT_EQ(box->getUnitPosition(), dimo->getUnitPosition()) << "it hangs below the flyer";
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

}  // namespace
}  // namespace dinotest
