// The six skills of the main dinosaurs, fired in a small test city.

#include <gtest/gtest.h>

#include <algorithm>

#include "DinoTestSupport.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/dinosaurs/BabyDino.h"
#include "game/dinosaurs/DinoSkill.h"
#include "game/dinosaurs/DinoSkillAcrocantho.h"
#include "game/dinosaurs/DinoSkillGiganoto.h"
#include "game/dinosaurs/DinoSkillGigantoraptor.h"
#include "game/dinosaurs/DinoSkillSpino.h"
#include "game/dinosaurs/DinoSkillTrex.h"
#include "game/dinosaurs/DinoSkillYutyrannus.h"
#include "game/dinosaurs/Egg.h"
#include "game/dinosaurs/SidekickFactory.h"
#include "game/forces/BulletFireBall.h"
#include "game/world/MyCamera.h"

namespace dinotest {
namespace {

// A unit of the map that counts its hits; its box is 20 points square around it.
class Target : public MapObject {
 public:
  // The target comes back autoreleased, so the caller owns nothing; the tests push it to the map
  // and use the raw pointer from there.
  static Target* create(UnitType type, engine::Vec2 position) {
    auto* target = new Target(type);
    target->createNewInstance();
    target->getSprite()->setPosition(position);
    target->setBounding(engine::Rect(-10, -10, 20, 20));
    target->setGroundLevel(kStreet);
    target->autorelease();
    return target;
  }
  // The hit is counted and not passed on to MapObject, so a struck target can be struck again and
  // its count tells how often an attack landed.
  void beAttacked() override { ++hits; }
  int hits = 0;

 private:
  explicit Target(UnitType type) : MapObject(type) {}
};

class SkillsTest : public DinoFixture {
 protected:
  // The dinosaur of `type` with the skill upgrade at `skillLevel` (the test table: level 0
  // gives a strength of 1, level 1 of 2), recharged, at x 1000 facing right.
  Dino* makeMain(MainDinoType type, int skillLevel = 0) {
    PlayerInfo* player = session.profile.get();
    // Type and upgrade go into the profile before makeDino, so that the new dinosaur is built from
    // them. A later call replaces the fixture's dino, while units and bullets already in the map
    // stay there.
    player->setSelectedMain(type);
    player->setDinoSkillLevel(skillLevel);
    Dino* made = makeDino();
    made->setCurrentSkillCooldown(0);
    return made;
  }

  Target* add(UnitType type, engine::Vec2 position) {
    Target* target = Target::create(type, position);
    map.pushMapObject(target);
    return target;
  }

  // One frame as the level runs it: the dinosaur, the map, the bite's hit moment.
  void levelFrame() {
    // frame() moves the dinosaur and its skill but not the map, so tests that call it alone find
    // bullets still where they were launched.
    frame();
    map.update(kDt);
    if (dino->isFrameBite() && dino->getIsAttack()) {
      map.checkCollisionWithDino(dino.get());
      dino->doneAttack();
    }
  }

  // Level frames until the condition holds: the frames taken, or -1 after `limit`.
  template <typename Condition>
  int levelFramesUntil(Condition condition, int limit = 600) {
    // The condition is read after the frame, so at least one frame runs and the result includes
    // the frame in which it became true. The default limit of 600 frames is ten seconds.
    for (int i = 1; i <= limit; ++i) {
      levelFrame();
      if (condition()) return i;
    }
    // No expected frame count lies near -1, so a wait that times out fails the caller's
    // EXPECT_NEAR.
    return -1;
  }
};

// Upgrade level 1 means strength 2, and the figures lie one step above those of the level 0 tests
// below: four asteroids instead of three, a fire 310 wide instead of 305, 6.4 seconds of frost
// instead of 5.2, a hatchling for 35 seconds instead of 25. The wave's 350 is 300 + 2 * 25, where
// the reach at strength 1 counts 300 + 25.
TEST_F(SkillsTest, EachMainDinosaurGetsItsOwnSkillWithItsStrength) {
  makeMain(MAIN_TREX, 1);
  auto* trex = dynamic_cast<DinoSkillTrex*>(dino->getSkill());
  ASSERT_NE(trex, nullptr);
  EXPECT_EQ(trex->getDino(), dino.get());
  EXPECT_FLOAT_EQ(trex->getChargeTime(), 0.8f);
  makeMain(MAIN_GIGANOTO, 1);
  EXPECT_EQ(dynamic_cast<DinoSkillGiganoto*>(dino->getSkill())->getAsteroidTotal(), 4);
  makeMain(MAIN_SPINO, 1);
  EXPECT_FLOAT_EQ(dynamic_cast<DinoSkillSpino*>(dino->getSkill())->getFireWidth(), 310);
  makeMain(MAIN_ACROCANTHO, 1);
  EXPECT_FLOAT_EQ(dynamic_cast<DinoSkillAcrocantho*>(dino->getSkill())->getWavePower(), 350);
  makeMain(MAIN_YUTYRANNUS, 1);
  EXPECT_FLOAT_EQ(dynamic_cast<DinoSkillYutyrannus*>(dino->getSkill())->getFreezeDuration(), 6.4f);
  makeMain(MAIN_GIGANTORAPTOR, 1);
  EXPECT_FLOAT_EQ(dynamic_cast<DinoSkillGigantoraptor*>(dino->getSkill())->getHatchlingLifeTime(), 35);
}

TEST_F(SkillsTest, NoSkillStartsFromAStateBeyondTheJumpOrDuringABiteAtAPerson) {
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
    SCOPED_TRACE(getMainDinoNameString(type));
    for (DinoState state : {DINO_PRE_EAT, DINO_LAND, DINO_WALL_IDLE, DINO_ATTACK, DINO_ACTION, DINO_DIE}) {
      // A new dinosaur is made for each state, so a state forced on one cannot carry over to the
      // next check.
      makeMain(static_cast<MainDinoType>(type));
      dino->setState(state);
      EXPECT_FALSE(dino->skill()) << "state " << state;
      EXPECT_FALSE(dino->getSkill()->getIsActive());
    }
    makeMain(static_cast<MainDinoType>(type));
    dino->setState(DINO_JUMP);
    // Only the egg needs the dinosaur on its feet.
    EXPECT_EQ(dino->skill(), type != MAIN_GIGANTORAPTOR);
  }
}

// The charge lasts 0.8 seconds at strength 2 both on the ground and in the air, but its speed
// differs: 640 / 0.8 is 800 points a second on the ground, 160 / 0.8 is 200 in the air.
TEST_F(SkillsTest, TheTrexChargesStrikingAtOnceAndEveryFifthOfASecond) {
  struct Case {
    bool inAir;
    float distance;
  };
  for (const Case& c : {Case{false, 640}, Case{true, 160}}) {
    SCOPED_TRACE(c.inAir ? "in the air" : "on the ground");
    makeMain(MAIN_TREX, 1);
    // A long train of cars: the charge keeps meeting it.
    Target* car = add(UNIT_VEHICLE, engine::Vec2(1100, kStreet + 40));
    // The box runs from x 1090 to 2090, well past 1640, where the ground charge ends.
    car->setBounding(engine::Rect(-10, -10, 1000, 20));
    Target* block = add(UNIT_OBSTACLE, engine::Vec2(1120, kStreet + 40));
    if (c.inAir) {
      dino->jump();
      frame();
      ASSERT_TRUE(dino->getIsAir());
    }
    // Taken after the jump's frame, so that only the way covered by the charge is measured.
    const float startX = dino->getPosition().x;
    ASSERT_TRUE(dino->skill());
    EXPECT_EQ(dino->getState(), DINO_ATTACK);
    levelFrame();
    if (!c.inAir) {
      EXPECT_EQ(car->hits, 1) << "it strikes in its first update";
      EXPECT_EQ(block->hits, 1) << "blocks and boxes in its way too";
    }
    // The frame already run above is added back: 0.8 * 60 is 48. A timeout would give -1 + 1 = 0
    // and fail.
    const int frames = levelFramesUntil([&] { return !dino->getSkill()->getIsActive(); }) + 1;
    EXPECT_NEAR(frames, 48, 1) << "0.8 seconds";
    EXPECT_NEAR(dino->getPosition().x - startX, c.distance, c.distance * 0.05f);
    if (!c.inAir) {
      // One strike at the start and 0.8 / 0.18 = 4.4, so four more, make five.
      EXPECT_NEAR(car->hits, 5, 1) << "once, then every 0.18 seconds";
    }
    EXPECT_FALSE(dino->getIsAttack());
  }
}

TEST_F(SkillsTest, TheTrexChargeStopsShortOfTheLevelsEdge) {
  // A full charge from x 1000 would end at 1640. With the edge at 1300 it has to stop at 1200, 100
  // points before it.
  level.maxX = 1300;
  makeMain(MAIN_TREX, 1);
  ASSERT_TRUE(dino->skill());
  levelFramesUntil([&] { return !dino->getSkill()->getIsActive(); });
  EXPECT_FLOAT_EQ(dino->getPosition().x, 1200);
}

TEST_F(SkillsTest, TheGiganotosaurusCallsDownItsAsteroidsOneASecondAndWalksMeanwhile) {
  makeMain(MAIN_GIGANOTO);  // strength 1: three asteroids
  ASSERT_TRUE(dino->skill());
  std::vector<int> arrivals;
  std::vector<float> offsets;
  for (int i = 1; i <= 4 * 60; ++i) {
    frame();  // the map is not advanced: every asteroid stays where it appeared
    // Nothing leaves the bullet list while the map stands still, so a list longer than the
    // arrivals noted so far means a new asteroid, and it is the last entry.
    if (map.getDinoBullets().size() > arrivals.size()) {
      arrivals.push_back(i);
      MapBullet* asteroid = map.getDinoBullets().back();
      offsets.push_back(asteroid->getUnitPosition().x - dino->getPosition().x);
      EXPECT_FLOAT_EQ(asteroid->getUnitPosition().y, dino->getPosition().y + 800);
    }
    if (i == 60) {
      EXPECT_TRUE(dino->getCanAct()) << "the skill's animation is over; the asteroids go on";
      EXPECT_TRUE(dino->getSkill()->getIsActive());
    }
  }
  ASSERT_EQ(arrivals.size(), 3u);
  // At about 0.2, 1.2 and 2.2 seconds.
  EXPECT_NEAR(arrivals[0], 12, 1);
  EXPECT_NEAR(arrivals[1], 72, 3);
  EXPECT_NEAR(arrivals[2], 132, 4);
  for (float offset : offsets) EXPECT_LE(std::fabs(offset), 600);
  EXPECT_FALSE(dino->getSkill()->getIsActive());
}

TEST_F(SkillsTest, TheSpinosaurusBreathesFireBallsAheadOfItOnlyTheFirstBurning) {
  for (float ahead : {1.0f, -1.0f}) {
    SCOPED_TRACE(ahead > 0 ? "facing right" : "facing left");
    makeMain(MAIN_SPINO);
    dino->getSprite()->setFlippedX(ahead > 0);  // the pictures face left
    const engine::Vec2 at = dino->getPosition();
    // Both rounds share one map, so the second finds the balls of the first still in the list and
    // must look only at those added after them.
    const std::size_t earlier = map.getDinoBullets().size();
    ASSERT_TRUE(dino->skill());
    // The map is not advanced: every ball stays where it left the mouth.
    for (int i = 0; i < 60 && dino->getSkill()->getIsActive(); ++i) frame();
    std::vector<MapBullet*> balls(map.getDinoBullets().begin() + static_cast<std::ptrdiff_t>(earlier),
                                  map.getDinoBullets().end());
    ASSERT_GE(balls.size(), 4u);
    EXPECT_LE(balls.size(), 6u) << "one every tenth of a second for half a second";
    auto* first = dynamic_cast<BulletFireBall*>(balls[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getIsBurn());
    for (std::size_t i = 1; i < balls.size(); ++i)
      EXPECT_FALSE(dynamic_cast<BulletFireBall*>(balls[i])->getIsBurn());
    EXPECT_FLOAT_EQ(first->getWidth(), 305);
    // From 140 points ahead and 140 up, aimed down and forward.
    EXPECT_EQ(first->getUnitPosition(), at + engine::Vec2(140 * ahead, 140));
    EXPECT_GT(first->getDirection().x * ahead, 0);
    EXPECT_LT(first->getDirection().y, 0);
    EXPECT_FLOAT_EQ(first->getSprite()->getRotation(), 45 * ahead);
    EXPECT_EQ(dino->getState(), DINO_IDLE);
    EXPECT_EQ(dino->getPosition(), at) << "it stands while it breathes";
  }
}

TEST_F(SkillsTest, EachSkillShakesTheCameraWithItsOwnStrength) {
  struct Case {
    MainDinoType type;
    const char* name;
    float shake;
  };
  for (const Case& c : {Case{MAIN_TREX, "T-rex charge", 20}, Case{MAIN_GIGANOTO, "asteroids", 25},
                        Case{MAIN_SPINO, "fire breath", 5}, Case{MAIN_ACROCANTHO, "shock wave", 10},
                        Case{MAIN_GIGANTORAPTOR, "egg", 25}}) {
    SCOPED_TRACE(c.name);
    // The camera is dropped before each case, so that no shake from the previous skill counts
    // towards this one.
    MyCamera::destroyInstance();
    makeMain(c.type);
    // Something for the charge to strike.
    add(UNIT_VEHICLE, engine::Vec2(1100, kStreet + 40))->setBounding(engine::Rect(-10, -10, 1000, 20));
    ASSERT_TRUE(dino->skill());
    // The peak over the frames is kept, because a shake may start late in the skill and be weaker
    // or gone when it ends.
    float strongest = 0;
    for (int i = 0; i < 5 * 60 && dino->getSkill()->getIsActive(); ++i) {
      levelFrame();
      strongest = std::max(strongest, MyCamera::getInstance()->getShakeStrength());
    }
    EXPECT_FLOAT_EQ(strongest, c.shake);
  }
}

// Distances are taken between positions, not box edges, although the boxes reach 10 points
// further: 80 and 445 are just outside, 81 and 444 just inside.
TEST_F(SkillsTest, TheAcrocanthosaurusWaveFlingsWhatStandsInFrontWithinItsReach) {
  makeMain(MAIN_ACROCANTHO);  // reach: 80 < distance < 300 + 25 + 120
  const float x = dino->getPosition().x;
  const float y = kStreet;
  Target* tooClose = add(UNIT_HUMAN, engine::Vec2(x + 80, y));
  Target* nearest = add(UNIT_HUMAN, engine::Vec2(x + 81, y));
  Target* farthest = add(UNIT_VEHICLE, engine::Vec2(x + 444, y));
  Target* tooFar = add(UNIT_VEHICLE, engine::Vec2(x + 445, y));
  Target* behind = add(UNIT_HUMAN, engine::Vec2(x - 200, y));
  // The block stands well within reach, so its zero hits come from its type alone.
  Target* block = add(UNIT_OBSTACLE, engine::Vec2(x + 200, y));
  Target* flying = add(UNIT_HUMAN, engine::Vec2(x + 300, y + 300));
  Target* dropped = add(UNIT_HUMAN, engine::Vec2(x + 300, y + 100));
  dropped->setIsAirDrop(true);
  for (Target* airborne : {flying, dropped}) airborne->setIsAir(true);
  ASSERT_TRUE(dino->skill());
  const int frames = levelFramesUntil([&] { return !dino->getSkill()->getIsActive(); });
  EXPECT_NEAR(frames, 16, 1) << "a quarter of a second";

  for (Target* missed : {tooClose, tooFar, behind, block}) EXPECT_EQ(missed->hits, 0);
  for (Target* hit : {nearest, farthest, flying, dropped}) EXPECT_EQ(hit->hits, 1);
  // On the ground thrown forward and a little up (then the street stops the fall); in the
  // air along the line from the dinosaur's chest.
  const engine::Vec2 flung = flying->getVelocity();
  EXPECT_NEAR(flung.length(), 1000, 30);
  // The line starts at the chest, 100 points above the dinosaur's position. This target is 300
  // ahead and 300 up, so the line runs 300 across and 200 up, and at speed 1000 the throw is about
  // 832 across and 555 up.
  EXPECT_NEAR(flung.y / flung.x, 200.0f / 300.0f, 0.05f);
  EXPECT_NEAR(dropped->getVelocity().length(), 200, 30);
  EXPECT_FALSE(dino->getIsAttack());
}

// While the roar builds up, the wave's picture goes out once more than 0.12 s have passed
// and again whenever more than 0.07 s have passed since the last: in the skill's 8th and 13th
// frames, before the blast in its 16th ends it.
TEST_F(SkillsTest, TheAcrocanthosaurusSendsItsWavePictureInTheEighthAndThirteenthFrames) {
  const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  engine::SpriteFrameCache* frames = engine::Director::getInstance()->getSpriteFrameCache();
  frames->addSpriteFrame(
      engine::SpriteFrame::createWithTexture(engine::Texture2D::createWithRGBA(pixels.data(), 4, 4), {0, 0, 4, 4}),
      "sonic.png");
  engine::SpriteFrame* sonic = frames->getSpriteFrameByName("sonic.png");
  makeMain(MAIN_ACROCANTHO);
  const auto pictures = [&] {
    int n = 0;
    for (engine::Node* child : map.getLayer()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      n += sprite && sprite->isFrameDisplayed(sonic);
    }
    return n;
  };
  ASSERT_TRUE(dino->skill());
  std::vector<int> sent;
  // Twenty frames run past the 18th, where a third picture would be due if the blast did not end
  // the roar first.
  for (int frame = 1; frame <= 20; ++frame) {
    const int before = pictures();
    levelFrame();
    if (pictures() > before) sent.push_back(frame);
  }
  // At 60 frames a second 7 frames are 0.117 s and 8 are 0.133 s, the first count past 0.12. From
  // there 4 frames are 0.067 s and 5 are 0.083 s, the first past 0.07, which gives 8 + 5 = 13.
  EXPECT_EQ(sent, (std::vector<int>{8, 13}));
  EXPECT_FALSE(dino->getSkill()->getIsActive());
}

// A target on the ground gets a fixed throw instead of one along the line from the chest, which
// would point down at someone standing on the street.
TEST_F(SkillsTest, TheAcrocanthosaurusFlingsAPersonOnTheStreetForwardAndUp) {
  makeMain(MAIN_ACROCANTHO);
  Target* person = add(UNIT_HUMAN, dino->getPosition() + engine::Vec2(200, 0));
  person->setEnableGravity(true);
  ASSERT_TRUE(dino->skill());
  levelFramesUntil([&] { return person->hits > 0; });
  // Seen in the frame of the blast, before gravity bends its flight.
  EXPECT_EQ(person->getVelocity(), engine::Vec2(800, 150));
}

// No reach applies here: the person stands 900 points behind the dinosaur and the wreck 4000
// ahead.
TEST_F(SkillsTest, TheYutyrannusFreezesEveryPersonAndVehicleAliveOrDeadAndNothingElse) {
  makeMain(MAIN_YUTYRANNUS);  // 5.2 seconds of frost
  Target* person = add(UNIT_HUMAN, engine::Vec2(100, kStreet));
  Target* wreck = add(UNIT_VEHICLE, engine::Vec2(5000, kStreet));
  wreck->setCurrentHp(0);
  Target* block = add(UNIT_OBSTACLE, engine::Vec2(1200, kStreet));
  Target* egg = add(UNIT_OTHER, engine::Vec2(1300, kStreet));
  const std::size_t sceneChildren = scene->getChildrenCount();
  ASSERT_TRUE(dino->skill());
  EXPECT_TRUE(person->getIsFrozen());
  EXPECT_TRUE(wreck->getIsFrozen());
  EXPECT_FLOAT_EQ(person->getFreezeTime(), 5.2f);
  EXPECT_FALSE(block->getIsFrozen());
  EXPECT_FALSE(egg->getIsFrozen());
  ASSERT_EQ(scene->getChildrenCount(), sceneChildren + 1) << "snow over the screen";
  auto* snow = dynamic_cast<engine::ParticleSystem*>(scene->getChildren().back());
  ASSERT_NE(snow, nullptr);
  EXPECT_FLOAT_EQ(snow->getDuration(), 5.2f);
  const engine::Size visible = director->getVisibleSize();
  EXPECT_EQ(snow->getPosition(), director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2))
      << "it falls from the middle of the screen";
  // The skill is over after 0.3 seconds, 18 frames, while the frost it handed out is set for 5.2
  // seconds.
  EXPECT_NEAR(levelFramesUntil([&] { return !dino->getSkill()->getIsActive(); }), 18, 1);
}

TEST_F(SkillsTest, TheGigantoraptorsEggHatchesOnceWithABlastAndAGreenVelociraptor) {
  registerSidekicks(map.getUnitFactory());
  makeMain(MAIN_GIGANTORAPTOR);  // a blast of 175 points, a hatchling for 25 seconds
  const engine::Vec2 at = dino->getPosition();
  Target* near = add(UNIT_HUMAN, at + engine::Vec2(170, 0));
  // The blast is measured to the position: this target's box begins at 170, inside the 175 points,
  // and yet it is spared.
  Target* far = add(UNIT_HUMAN, at + engine::Vec2(180, 0));
  ASSERT_TRUE(dino->skill());
  Egg* egg = nullptr;
  const int laid = levelFramesUntil([&] {
    for (MapObject* object : map.getMapObjects()) {
      if ((egg = dynamic_cast<Egg*>(object))) return true;
    }
    return false;
  });
  EXPECT_NEAR(laid, 12, 1) << "after a fifth of a second";
  ASSERT_NE(egg, nullptr);
  // Holds the egg past its hatching, because its destroyed flag is read afterwards, when the map
  // may already have let go of it.
  engine::RefPtr<Egg> held(egg);
  EXPECT_EQ(egg->getUnitPosition(), at);
  EXPECT_FLOAT_EQ(egg->getHatchTime(), 2.5f);
  // Laying ends the skill; the egg then counts down its 2.5 seconds, 150 frames, on its own.
  EXPECT_FALSE(dino->getSkill()->getIsActive());

  const int hatched = levelFramesUntil([&] { return !map.getBabyDinos().empty(); });
  EXPECT_NEAR(hatched, 150, 1) << "2.5 seconds after it was laid";
  EXPECT_TRUE(egg->getIsDestroyed());
  EXPECT_EQ(near->hits, 1);
  EXPECT_EQ(far->hits, 0);
  ASSERT_EQ(map.getBabyDinos().size(), 1u);
  auto* hatchling = dynamic_cast<BabyDino*>(map.getBabyDinos()[0]);
  ASSERT_NE(hatchling, nullptr);
  EXPECT_FLOAT_EQ(hatchling->getLifeTime(), 25);
  EXPECT_EQ(hatchling->getSprite()->getColor(), engine::Color3B(150, 255, 150));
  EXPECT_GT(hatchling->getVelocity().y, 0) << "it leaps out";
  // The hatched egg is cleared away before another second is run, which must bring neither a
  // second hatchling nor a second blast.
  map.removeDestroyedObject();
  for (int i = 0; i < 60; ++i) levelFrame();
  EXPECT_EQ(map.getBabyDinos().size(), 1u) << "one egg, one hatchling";
  EXPECT_EQ(near->hits, 1) << "one blast";
}

}  // namespace
}  // namespace dinotest
