/*
 * Drives a MapGame with fake units, projectiles, level and services, and checks its bites,
 * explosions, ground queries, projectiles, clean-up and spawning. The fixture puts the dinosaur at
 * (1000, 120) and gives the map its level, services, street height of 120 and parent layer before
 * a test body runs. A test then places objects with add or addBuilding, sets the dinosaur's state
 * and boxes, calls a map step and reads the counters that the fakes keep. Those counters and the
 * recorded sounds add up within a test, so a later expectation includes the hits of the earlier
 * steps.
 */
#include "game/world/MapGame.h"

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "engine/base/Random.h"
#include "game/world/Block.h"
#include "support/LogCapture.h"

namespace {

constexpr int kPerson = 1;
constexpr int kBlockTag = 2;
constexpr int kVehicle = 6;

class MapGameTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    dino = FakeDino::create();
    dino->setUnitPosition(engine::Vec2(1000, 120));
    level.dino = dino;
    map.setLevel(&level);
    map.setServices(&services);
    map.setGroundLevel(120);
    map.setParent(layer);
  }

  // The returned pointer takes no reference, so a test should read what it needs before the map
  // drops the object.
  ProbeObject* add(int tag, UnitType type, engine::Vec2 position) {
    ProbeObject* object = ProbeObject::create(tag, type, position);
    map.pushMapObject(object);
    return object;
  }

  // A building at x 200..400 on the street, with its blocks at the given heights.
  Building* addBuilding(const std::vector<float>& heights, float left = 200) {
    Building* building = Building::create();
    // The height follows the number of blocks, not their y values: two blocks give 220, so the
    // roof lies at 120 + 220 = 340 even if the blocks are placed elsewhere.
    building->init(engine::Vec2(left, 120), engine::Size(200, 110 * static_cast<float>(heights.size())));
    for (float y : heights) {
      Block* block = Block::create();
      block->setTextureName("tower_a.png");
      block->setSprite(engine::Sprite::create());
      block->getSprite()->setPosition(engine::Vec2(left + 100, y));
      // The box is relative to the sprite's position: a block at y 175 covers 120 to 230, and its
      // width spans the whole building.
      block->setBounding(engine::Rect(-100, -55, 200, 110));
      EXPECT_TRUE(block->init());
      // The same block belongs to the building and to the map's object list, so it counts in
      // getMapObjects as well.
      building->pushBlock(block);
      map.pushMapObject(block);
    }
    // This local is a copy of the map's list, so the new building reaches the map only through
    // setBuildings.
    engine::Vector<Building*> buildings = map.getBuildings();
    buildings.pushBack(building);
    map.setBuildings(buildings);
    return building;
  }

  engine::RefPtr<FakeDino> dino;
  FakeLevel level;
  RecordingServices services{session};
  // Declared last, so it is destroyed first, while the services, level and dinosaur it was given
  // still exist.
  MapGame map;
};

TEST_F(MapGameTest, AnEatingBiteCatchesPeopleOnly) {
  ProbeObject* car = add(kVehicle, UNIT_VEHICLE, {900, 130});
  // Covers x 850 to 970 and y 100 to 220. The car at (900, 130) is within reach, so only the
  // eating state spares it.
  dino->attackBox = engine::Rect(850, 100, 120, 120);
  dino->state = DINO_PRE_EAT;
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(car->hits, 0);
  EXPECT_FALSE(dino->hasTarget);

  ProbeObject* person = add(kPerson, UNIT_HUMAN, {920, 130});
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(person->hits, 1);
  EXPECT_TRUE(dino->hasTarget);
  // An eating bite plays no sound, not even when it catches someone.
  EXPECT_TRUE(services.sounds.empty());
}

TEST_F(MapGameTest, GroundAndAirBitesHitWhatTheyReach) {
  ProbeObject* car = add(kVehicle, UNIT_VEHICLE, {900, 130});
  ProbeObject* person = add(kPerson, UNIT_HUMAN, {910, 130});
  ProbeObject* faraway = add(kVehicle, UNIT_VEHICLE, {2000, 130});
  dino->attackBox = engine::Rect(850, 100, 120, 120);
  dino->state = DINO_ATTACK;
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(car->hits, 1);
  EXPECT_EQ(person->hits, 1);
  EXPECT_EQ(faraway->hits, 0);
  EXPECT_EQ(services.soundCount("dino_attack_1"), 1);  // not for the person

  dino->state = DINO_AIR_ATTACK;
  // Only the car is now flying. The air bite raises its count to 2, while the person, still inside
  // the same box, stays at 1.
  car->setIsFlyUnit(true);
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(car->hits, 2);
  EXPECT_EQ(person->hits, 1);

  // The box still covers both units, but a walking dinosaur does not bite.
  dino->state = DINO_WALK;
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(car->hits, 2);
}

TEST_F(MapGameTest, AWallBitePrefersTheNearestStandingRow) {
  // Blocks at 400 (row standing), 255 (row broken), the bite centred at y 260.
  Building* building = addBuilding({400, 255});
  Block* high = building->getBlocks()[0];
  Block* low = building->getBlocks()[1];
  // A fresh block has three hit points, so three hits break this one. Its row then costs 200 more,
  // which is what lets the farther block win.
  for (int i = 0; i < 3; ++i) low->beAttacked();
  dino->targetBuilding = building;
  dino->attackBox = engine::Rect(250, 200, 100, 120);  // midY 260: 140 to the high block, 5 to the low
  dino->state = DINO_WALL_ATTACK1;
  // The high block's box must reach the bite too.
  high->setBounding(engine::Rect(-100, -200, 200, 260));
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(high->getCurrentHp(), 2);  // 140 < 5 + 200
  EXPECT_EQ(services.soundCount("dino_attack_1"), 1);

  // Without a building to climb, a wall bite does nothing.
  dino->targetBuilding = nullptr;
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(high->getCurrentHp(), 2);
}

TEST_F(MapGameTest, EqualCostsGoToTheEarlierBlock) {
  Building* building = addBuilding({300, 300});
  dino->targetBuilding = building;
  // The middle of the bite is at y 300, level with both blocks. Both cost 0, and the one pushed
  // first takes the hit.
  dino->attackBox = engine::Rect(250, 240, 100, 120);
  dino->state = DINO_WALL_ATTACK1;
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(building->getBlocks()[0]->getCurrentHp(), 2);
  EXPECT_EQ(building->getBlocks()[1]->getCurrentHp(), 3);
}

TEST_F(MapGameTest, AHeavyWallBiteHitsTheWholeRowAndShakesTheBuilding) {
  Building* building = addBuilding({300, 305, 500});
  dino->targetBuilding = building;
  // The bite covers y 240 to 360. The blocks at 300 and 305 count as one row, while the block at
  // 500 starts at 445 and is not reached.
  dino->attackBox = engine::Rect(250, 240, 100, 120);
  dino->state = DINO_WALL_ATTACK2;
  engine::Random::getInstance().seed(3);
  map.checkCollisionWithDino(dino);
  EXPECT_EQ(building->getBlocks()[0]->getCurrentHp(), 2);
  EXPECT_EQ(building->getBlocks()[1]->getCurrentHp(), 2);
  EXPECT_EQ(building->getBlocks()[2]->getCurrentHp(), 3);
  EXPECT_EQ(building->getTargetBlock(), building->getBlocks()[0]);
  // The targeted block shakes hardest; the other block of its row is hit just as hard but shakes
  // less.
  EXPECT_EQ(building->getBlocks()[0]->getShakeAmplitude(), 16);
  EXPECT_EQ(building->getBlocks()[1]->getShakeAmplitude(), 4);
  // One of two sounds is drawn at random, so the sum holds whichever it is.
  EXPECT_EQ(services.soundCount("dino_attack_2") + services.soundCount("dino_attack_3"), 1);
}

TEST_F(MapGameTest, ExplosionsReachTheirRadiusAndOnlyPeopleAndVehicles) {
  // Exactly 200 from the blast, so the radius is inclusive; the next person, at 200.5, is spared.
  ProbeObject* atEdge = add(kPerson, UNIT_HUMAN, {1200, 120});
  ProbeObject* beyond = add(kPerson, UNIT_HUMAN, {1200.5f, 120});
  ProbeObject* car = add(kVehicle, UNIT_VEHICLE, {1000, 220});
  // Stands at the very centre, so distance cannot be the reason it is not hit.
  ProbeObject* box = add(kBlockTag, UNIT_OBSTACLE, {1000, 120});
  session.camera->setPosition(engine::Vec2(500, 0));
  map.explode(engine::Vec2(1000, 120), 200);
  EXPECT_EQ(atEdge->hits, 1);
  EXPECT_EQ(beyond->hits, 0);
  EXPECT_EQ(car->hits, 1);
  EXPECT_EQ(box->hits, 0);
  ASSERT_EQ(services.particles.size(), 1u);
  EXPECT_EQ(services.particles[0].file, "particles/particle_explode.plist");
  EXPECT_EQ(services.soundCount("explosion_1"), 1);
  EXPECT_EQ(session.camera->getShakeStrength(), 45);

  // Out of sight: no sound, no shake.
  session.camera.reset();
  session.camera->setPosition(engine::Vec2(5000, 0));
  map.explode(engine::Vec2(1000, 120), 200);
  EXPECT_EQ(services.soundCount("explosion_1"), 1);
  EXPECT_EQ(session.camera->getShakeStrength(), 0);
  // Being out of sight silences the blast but does not weaken it.
  EXPECT_EQ(atEdge->hits, 2);
}

TEST_F(MapGameTest, GroundAndBuildingQueries) {
  Building* building = addBuilding({175, 285});  // x 200..400, roof at 340
  EXPECT_EQ(map.getGroundLevelAt({300, 400}), 340);
  EXPECT_EQ(map.getGroundLevelAt({300, 300}), 120);  // below the roof: the street
  EXPECT_EQ(map.getGroundLevelAt({200, 400}), 120);  // the wall itself is outside
  // Only x matters here: y 0 lies under the street and still finds the building. The right edge at
  // 400 is already outside.
  EXPECT_EQ(map.getBuildingAt({399, 0}), building);
  EXPECT_EQ(map.getBuildingAt({400, 0}), nullptr);

  // The dinosaur climbs the wall it faces: from x 190 facing right that is the left wall at 200,
  // from 410 facing left the right wall at 400.
  dino->direction = MOVE_RIGHT;
  EXPECT_EQ(map.getBuildingToClimb({190, 120}), building);
  EXPECT_EQ(map.getBuildingToClimb({410, 120}), nullptr);
  dino->direction = MOVE_LEFT;
  EXPECT_EQ(map.getBuildingToClimb({190, 120}), nullptr);
  EXPECT_EQ(map.getBuildingToClimb({410, 120}), building);

  // From the moment it starts to collapse, a building is no longer a roof, a place or a wall to
  // climb, though it is still in the map's list.
  building->setIsCollapsing(true);
  EXPECT_EQ(map.getGroundLevelAt({300, 400}), 120);
  EXPECT_EQ(map.getBuildingAt({300, 0}), nullptr);
  EXPECT_EQ(map.getBuildingToClimb({410, 120}), nullptr);
}

// The mouth reaches 60 points sideways and 100 up or down, edges included. Facing right it is at x
// 1110, so 1170 is near and 1171 is not; facing left it is at 890, so 830 is near.
TEST_F(MapGameTest, ReachOfTheMouth) {
  struct Case {
    DirectionMove facing;
    engine::Vec2 person;
    bool near;
  };
  // The dinosaur stands at (1000, 120); its mouth is 110 ahead.
  const Case cases[] = {{MOVE_RIGHT, {1170, 220}, true},
                        {MOVE_RIGHT, {1171, 120}, false},
                        {MOVE_RIGHT, {1110, 221}, false},
                        {MOVE_LEFT, {830, 20}, true},
                        {MOVE_LEFT, {1110, 120}, false}};
  for (const Case& c : cases) {
    // A new map for each case, so that a person from an earlier case cannot make a later one near.
    MapGame fresh;
    fresh.setLevel(&level);
    fresh.pushMapObject(ProbeObject::create(kPerson, UNIT_HUMAN, c.person));
    dino->direction = c.facing;
    // Starts from the opposite answer, so the call has to write the flag in both directions.
    dino->nearHuman = !c.near;
    fresh.checkDistanceWithDino(dino);
    EXPECT_EQ(dino->nearHuman, c.near) << c.person.x << "," << c.person.y;
    EXPECT_FALSE(dino->nearVehicle);
  }
  dino->direction = MOVE_RIGHT;
  ProbeObject* dead = add(kPerson, UNIT_HUMAN, {1110, 120});
  // The dead person stands right at the mouth and is still ignored, so state counts as well as
  // distance.
  dead->setState(MO_DEAD);
  ProbeObject* tank = add(kVehicle, UNIT_VEHICLE, {1110, 120});
  map.checkDistanceWithDino(dino);
  EXPECT_FALSE(dino->nearHuman);
  EXPECT_TRUE(dino->nearVehicle);
  tank->setIsFlyUnit(true);
  map.checkDistanceWithDino(dino);
  EXPECT_FALSE(dino->nearVehicle);
}

TEST_F(MapGameTest, EnemyProjectilesHurtTheDinosaurOrFlashInTheStreet) {
  dino->hurtBox = engine::Rect(990, 110, 40, 40);
  FakeBullet* onTarget = FakeBullet::create({1000, 130}, 12);
  // One point below the street at 120, and far from the dinosaur: it is used up without adding to
  // the damage.
  FakeBullet* intoStreet = FakeBullet::create({600, 119}, 12);
  FakeBullet* flying = FakeBullet::create({600, 400}, 12);
  for (FakeBullet* bullet : {onTarget, intoStreet, flying}) {
    bullet->setParent(layer);
    map.pushBullet(bullet);
  }
  map.updateBullet(0.1f);
  EXPECT_EQ(dino->damageTaken, 12);
  EXPECT_EQ(onTarget->hits, 1);
  EXPECT_EQ(intoStreet->hits, 1);
  // Projectiles that struck something leave the list within the same update.
  ASSERT_EQ(map.getBullets().size(), 1u);
  EXPECT_EQ(map.getBullets()[0], flying);
}

TEST_F(MapGameTest, APlayersProjectileUsedUpByOneHitHurtsOne) {
  ProbeObject* first = add(kPerson, UNIT_HUMAN, {500, 120});
  ProbeObject* second = add(kPerson, UNIT_HUMAN, {502, 120});
  ProbeObject* dying = add(kPerson, UNIT_HUMAN, {501, 120});
  // Stands between the other two but has no hit points left, so neither projectile touches it.
  dying->setCurrentHp(0);
  FakeBullet* once = FakeBullet::create({500, 120});
  FakeBullet* plough = FakeBullet::create({500, 120});
  plough->uses = 10;
  map.pushDinoBullet(once);
  map.pushDinoBullet(plough);
  EXPECT_EQ(once->getSprite()->getCameraMask(), 2);
  map.updateBullet(0.1f);
  EXPECT_EQ(once->touched, std::vector<GameUnit*>({first}));
  EXPECT_EQ(plough->touched, std::vector<GameUnit*>({first, second}));
  (void)second;
}

TEST_F(MapGameTest, ThePlayersProjectilesFindTheObjectsAlongTheStreetAndThosePlacedDuringThePass) {
  // People all along a long street, and two projectiles far apart.
  std::vector<ProbeObject*> people;
  for (int i = 0; i < 200; ++i)
    people.push_back(add(kPerson, UNIT_HUMAN, {100.0f * static_cast<float>(i), 120}));
  FakeBullet* near = FakeBullet::create({1000, 120});
  FakeBullet* far = FakeBullet::create({15000, 120});
  near->uses = far->uses = 10;
  // The first hit spills a passenger in front of the second projectile.
  ProbeObject* passenger = nullptr;
  map.pushDinoBullet(near);
  map.pushDinoBullet(far);
  // Runs inside the map's pass over the projectiles. The far one was pushed later, so it must
  // still find a passenger added now; candidates gathered once before the pass would miss him.
  near->onHit = [&] {
    if (!passenger) passenger = add(kPerson, UNIT_HUMAN, {15003, 120});
  };
  map.updateBullet(0.1f);
  // People stand 100 apart, so x 1000 is number 10 and x 15000 is number 150.
  EXPECT_EQ(near->touched, std::vector<GameUnit*>({people[10]}));
  ASSERT_NE(passenger, nullptr);
  EXPECT_EQ(far->touched, std::vector<GameUnit*>({people[150], passenger}));
}

TEST_F(MapGameTest, CleanUpCountsKillsOnTheDinosaur) {
  ProbeObject* car = add(kVehicle, UNIT_VEHICLE, {500, 120});
  ProbeObject* person = add(kPerson, UNIT_HUMAN, {600, 120});
  ProbeObject* box = add(kBlockTag, UNIT_OBSTACLE, {700, 120});
  ProbeObject* alive = add(kPerson, UNIT_HUMAN, {800, 120});
  alive->setRealTimeZOder(true);
  Building* building = addBuilding({175});
  for (MapObject* object : std::vector<MapObject*>{car, person, box}) object->setIsDestroyed(true);
  building->setIsDestroyed(true);
  // Taken before the clean-up, which may free the car; afterwards the pointer is only compared,
  // not followed.
  engine::Sprite* carSprite = car->getSprite();
  map.removeDestroyedObject();
  EXPECT_EQ(dino->vehicles, 1);
  EXPECT_EQ(dino->humans, 1);
  EXPECT_EQ(dino->buildingsKilled, 1);
  // The destroyed obstacle is gone without raising either counter, and the block outlives its
  // destroyed building.
  EXPECT_EQ(map.getMapObjects().size(), 2u);  // the living person and the block
  EXPECT_TRUE(map.getBuildings().empty());
  EXPECT_EQ(alive->getSprite()->getLocalZOrder(), 780);
  EXPECT_FALSE(layer->getChildren().contains(carSprite));
}

TEST_F(MapGameTest, UnitsAppendedDuringTheStepAreReachedBySameWalk) {
  // A unit that, on its first update, puts another one on the map.
  class Spawner : public MapObject {
   public:
    explicit Spawner(MapGame& map) : map(map) { createNewInstance(); }
    void update(float dt) override {
      MapObject::update(dt);
      ++updates;
      if (updates == 1) {
        child = ProbeObject::create(kPerson, UNIT_HUMAN, {});
        // The map is walking its objects at this moment, so the list grows under the walk.
        map.pushMapObject(child);
      }
    }
    MapGame& map;
    ProbeObject* child = nullptr;
    int updates = 0;
  };
  engine::RefPtr<Spawner> spawner = new Spawner(map);
  // Drops the reference from new, leaving the RefPtr as the test's only owner.
  spawner->release();
  map.pushMapObject(spawner);
  map.update(0.1f);
  ASSERT_NE(spawner->child, nullptr);
  // An age of one full step shows that the child was updated in the walk that added it; left for
  // the next step, it would still be 0.
  EXPECT_FLOAT_EQ(spawner->child->getAge(), 0.1f);
}

TEST_F(MapGameTest, SidekicksAreBuiltByKind) {
  LogCapture log;
  // Kinds outside the range give null without a message; the single line expected below comes from
  // the known kind that has no creator.
  EXPECT_EQ(map.addBabyDino(-1, {700, 120}), nullptr);
  EXPECT_EQ(map.addBabyDino(6, {700, 120}), nullptr);
  EXPECT_EQ(map.addBabyDino(SIDEKICK_PTERANODON, {700, 120}), nullptr);  // no class yet: logged
  EXPECT_EQ(log.lines.size(), 1u) << log.all();
  map.getUnitFactory().setSidekickCreator(SIDEKICK_PTERANODON,
                                          [] { return ProbeObject::create(0, UNIT_OTHER, {}); });
  MapObject* sidekick = map.addBabyDino(SIDEKICK_PTERANODON, {700, 130});
  ASSERT_NE(sidekick, nullptr);
  EXPECT_EQ(sidekick->getUnitPosition(), engine::Vec2(700, 130));
  // The ground level comes from the map, not from the y of 130 that was passed in.
  EXPECT_EQ(sidekick->getGroundLevel(), 120);
  EXPECT_EQ(sidekick->getZOrder(), 670);
  EXPECT_EQ(map.getBabyDinos().size(), 1u);
  EXPECT_TRUE(sidekick->getIsAddedToLayer());
  sidekick->setIsDestroyed(true);
  map.removeDestroyedObject();
  EXPECT_TRUE(map.getBabyDinos().empty());
}

TEST_F(MapGameTest, TheSheriffComesOnceAtTheLeftEdgeAndDiesByHisHitPoints) {
  level.minX = 50;
  map.getUnitFactory().setSheriffCreator([] { return ProbeObject::create(7, UNIT_OTHER, {}); });
  // A sheriff who has not come yet does not count as dead.
  EXPECT_FALSE(map.isSheriffDead());
  map.addSheriff();
  map.addSheriff();
  ASSERT_NE(map.getSheriff(), nullptr);
  EXPECT_EQ(map.getMapObjects().size(), 1u);
  EXPECT_EQ(map.getSheriff()->getUnitPosition(), engine::Vec2(50, 120));
  EXPECT_EQ(map.getSheriff()->getMap(), &map);
  EXPECT_EQ(map.getSheriff()->getSprite()->getParent(), layer);

  map.getSheriff()->setHp(0);
  // Dead as soon as his hit points are gone, before the map has run a step.
  EXPECT_TRUE(map.isSheriffDead());
  map.update(0.1f);
  map.removeDestroyedObject();
  EXPECT_EQ(map.getMapObjects().size(), 1u) << "his body stays";
}

}  // namespace
