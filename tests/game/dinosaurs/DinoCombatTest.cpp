/*
 * Checks how a dinosaur fights and gets hurt: which bite it picks, on which frame that bite
 * strikes, and how eating, damage, death, healing, power-ups and hit boxes behave. A bite runs as
 * bite(), then frames until isFrameBite() turns true, then doneAttack(); the tests play the
 * level's part by making those calls in that order. Time moves through frame() and its helpers at
 * 60 frames a second, so durations are asserted as frame counts. Tests with a case table make a
 * new dinosaur for each case, so no state carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "DinoTestSupport.h"
#include "engine/app/Director.h"
#include "engine/render/GLProgramState.h"
#include "game/content/Effect.h"

namespace dinotest {
namespace {

class DinoCombatTest : public DinoFixture {
 protected:
  // Frames from the bite to its hit moment, as the level polls it after each update.
  int framesToHit() {
    return framesUntil([this] { return dino->isFrameBite(); }, 60);
  }

  // Fetches the state that the cache shares for the program SetUp registers under this name.
  // Callers compare pointers, so it has to come from the cache and not be created anew.
  engine::GLProgramState* defaultState() {
    return engine::Director::getInstance()->getGLProgramCache()->getSharedState(
        engine::Director::getInstance()->getGLProgramCache()->getGLProgram("default_glprogram"));
  }
};

TEST_F(DinoCombatTest, EachBiteIsChosenFromTheSituationAndStrikesOnItsFrame) {
  // At 60 frames a second: after 0.041 s on the 3rd frame, 0.123 s on the 8th.
  struct Case {
    const char* situation;
    bool inAir;
    bool nearHuman;
    bool nearVehicle;
    DinoState attack;
    int hitFrame;
  };
  for (const Case& c : {Case{"nothing near", false, false, false, DINO_ATTACK, 8},
                        Case{"a vehicle near", false, false, true, DINO_ATTACK, 8},
                        Case{"a person near", false, true, false, DINO_PRE_EAT, 3},
                        Case{"a person and a vehicle near", false, true, true, DINO_ATTACK, 8},
                        Case{"in the air", true, true, false, DINO_AIR_ATTACK, 8}}) {
    SCOPED_TRACE(c.situation);
    makeDino();
    if (c.inAir) {
      // Two frames take it off the street, so bite() finds it in the air. A person is near in this
      // case too, which shows that being in the air decides first.
      dino->jump();
      frames(2);
    }
    dino->setIsNearHuman(c.nearHuman);
    dino->setIsNearVehicle(c.nearVehicle);
    dino->bite();
    EXPECT_EQ(dino->getState(), c.attack);
    EXPECT_TRUE(dino->getIsAttack());
    EXPECT_FALSE(dino->getCanAct());
    EXPECT_FALSE(dino->isFrameBite()) << "not before the first update";
    EXPECT_EQ(framesToHit(), c.hitFrame);
    dino->doneAttack();
    EXPECT_FALSE(dino->getIsAttack()) << "a bite strikes once";
  }
}

TEST_F(DinoCombatTest, WallBitesTakeOneBlockOnceInFiveAndStrikeLaterForARow) {
  Building* building = addBuilding(1000, 4);
  makeDino(900);
  hangOnWall(building);
  // A uniform draw of 0..100: at most 20 is the single bite.
  std::map<DinoState, int> seen;
  // Draws of 0 to 20 are 21 of 101 values, about 0.21, so some six of the 30 bites should be
  // single ones. SetUp seeds the generator. Each pass waits for the hanging state before the next
  // bite, because a bite pressed during an attack would be queued instead.
  for (int i = 0; i < 30; ++i) {
    dino->bite();
    const DinoState state = dino->getState();
    ASSERT_TRUE(state == DINO_WALL_ATTACK1 || state == DINO_WALL_ATTACK2) << state;
    ++seen[state];
    EXPECT_EQ(framesToHit(), state == DINO_WALL_ATTACK1 ? 8 : 10);
    dino->doneAttack();
    EXPECT_GT(framesUntil([this] { return dino->getState() == DINO_WALL_IDLE; }), 0) << "back to hanging";
    EXPECT_TRUE(dino->getIsClimbing());
  }
  EXPECT_GT(seen[DINO_WALL_ATTACK1], 0);
  EXPECT_GT(seen[DINO_WALL_ATTACK2], seen[DINO_WALL_ATTACK1]);
}

TEST_F(DinoCombatTest, OtherStatesNeverReachAHitMoment) {
  makeDino();
  frames(60);
  EXPECT_EQ(dino->getState(), DINO_IDLE);
  EXPECT_FALSE(dino->isFrameBite());
  for (int i = 0; i < 30; ++i) {
    dino->setMoveState(MOVE_RIGHT);
    dino->setQueueMove(true);
    frame();
    EXPECT_FALSE(dino->isFrameBite());
  }
  EXPECT_EQ(dino->getState(), DINO_WALK);
}

TEST_F(DinoCombatTest, ABiteTooSoonIsQueuedAndDroppedIfTheIntervalHasNotPassed) {
  // A plain bite lasts 0.5 s; an eating bite that catches nobody 0.4 s ("pre_eat" and
  // "post_eat"), less than the interval between bites.
  struct Case {
    bool nearHuman;
    int pressedAfterFrames;
    bool bitesAgain;
  };
  // The plain bite ends at frame 30, 10 frames after the second press; the eating bite ends at
  // frame 24, 9 frames after it. The queue still holds the press both times, so what separates the
  // cases is the interval since the first bite: 30 frames are enough, 24 are not.
  for (const Case& c : {Case{false, 20, true}, Case{true, 15, false}}) {
    SCOPED_TRACE(c.nearHuman);
    makeDino();
    dino->setIsNearHuman(c.nearHuman);
    dino->bite();
    frames(c.pressedAfterFrames);
    dino->bite();
    EXPECT_EQ(dino->getQueuedAction(), DINO_PRE_EAT);
    const int ended = framesUntil([this] { return dino->getState() == DINO_IDLE; });
    ASSERT_GT(ended, 0);
    EXPECT_GT(dino->getQueuedActionTime(), 0) << "still valid when the bite ends";
    // The queue is served in the update after the one that ends the bite, so the outcome shows one
    // frame later.
    frame();
    EXPECT_EQ(dino->getState() != DINO_IDLE, c.bitesAgain);
    EXPECT_EQ(dino->getQueuedAction(), DINO_IDLE);
    // By now about 55 frames have passed since the first bite, more than the interval needs, so a
    // press still waiting in the queue would start a bite here.
    frames(30);
    if (!c.bitesAgain) {
      EXPECT_EQ(dino->getState(), DINO_IDLE) << "dropped, not retried";
    }
  }
}

TEST_F(DinoCombatTest, AnEatingBiteEatsOnlyWhatTheMapCaught) {
  struct Case {
    bool caught;
    int framesToIdle;
  };
  // pre_eat 0.2 s, eat 0.4 s, post_eat 0.2 s.
  for (const Case& c : {Case{true, 48}, Case{false, 24}}) {
    SCOPED_TRACE(c.caught);
    makeDino();
    dino->setIsNearHuman(true);
    dino->bite();
    ASSERT_EQ(framesToHit(), 3);
    if (c.caught) dino->setHasTarget(true);  // what the map does when the bite catches a person
    dino->doneAttack();
    bool ate = false;
    const int more = framesUntil([&] {
      ate = ate || dino->getIsEating();
      return dino->getState() == DINO_IDLE;
    });
    EXPECT_EQ(ate, c.caught);
    // The count restarts after the hit, so its 3 frames are added back. A catch takes 0.2 + 0.4 +
    // 0.2 s, or 48 frames; a miss skips "eat" and takes 24. The slack of two frames covers the
    // change from one animation to the next.
    EXPECT_NEAR(3 + more, c.framesToIdle, 2);
    EXPECT_FALSE(dino->getIsEating());
    EXPECT_TRUE(dino->getCanAct());
  }
}

TEST_F(DinoCombatTest, WalkingAwayCutsAMealShortOnlyAfterHalfASecond) {
  makeDino();
  dino->setIsNearHuman(true);
  dino->bite();
  framesToHit();
  dino->setHasTarget(true);
  dino->doneAttack();
  framesUntil([this] { return dino->getIsEating(); });
  ASSERT_LT(dino->getBiteTimer(), 0.5f);
  const float x = dino->getPosition().x;
  dino->move();
  EXPECT_TRUE(dino->getIsEating()) << "too early: the step is lost";
  // "eat" lasts 0.4 s, so the timer can pass 0.5 s during the meal only because it was already
  // running when the meal began. The assertion after this makes sure that move() ends the meal and
  // that it had not run out by itself.
  framesUntil([this] { return dino->getBiteTimer() > 0.5f; });
  ASSERT_TRUE(dino->getIsEating());
  dino->move();
  EXPECT_FALSE(dino->getIsEating()) << "on to \"post_eat\"";
  EXPECT_EQ(dino->getPosition().x, x);
}

TEST_F(DinoCombatTest, DamageIsLoweredByTheResistanceAndHeavyHitsFlashRed) {
  struct Case {
    float resistance;
    int damage;
    int hpAfter;
    bool flashes;
  };
  // The flash goes by the damage before resistance and needs more than 10: 500 at full resistance
  // costs nothing and still flashes. With resistance 0.5, 15 becomes 7.5, and the whole number
  // left is 92 and not 93.
  for (const Case& c : {Case{0, 10, 90, false}, Case{0, 11, 89, true}, Case{0.5f, 15, 92, true},
                        Case{1, 500, 100, true}, Case{1, 5, 100, false}}) {
    SCOPED_TRACE(std::to_string(c.resistance) + " " + std::to_string(c.damage));
    makeDino();
    ASSERT_EQ(dino->getCurrentHp(), 100);
    dino->setDamageRegistance(c.resistance);
    dino->beHit(c.damage);
    EXPECT_EQ(dino->getCurrentHp(), c.hpAfter);
    EXPECT_EQ(dino->getSprite()->getColor() == engine::Color3B::RED, c.flashes);
    frames(7);  // the flash lasts 0.1 s
    EXPECT_EQ(dino->getSprite()->getColor(), engine::Color3B::WHITE);
    EXPECT_NE(dino->getState(), DINO_DIE);
  }
}

TEST_F(DinoCombatTest, DeathEndsEveryCommand) {
  makeDino();
  // With the skill charged, its refusals below come from death and not from recharging.
  dino->setCurrentSkillCooldown(0);
  dino->beHit(100);
  EXPECT_EQ(dino->getCurrentHp(), 0);
  EXPECT_EQ(dino->getState(), DINO_DIE);
  EXPECT_FALSE(dino->getCanAct());
  const engine::Vec2 at = dino->getPosition();

  for (int i = 0; i < 60; ++i) {
    dino->setMoveState(MOVE_LEFT);
    dino->setQueueMove(true);
    dino->jump();
    dino->bite();
    EXPECT_FALSE(dino->skill());
    frame();
  }
  EXPECT_EQ(dino->getState(), DINO_DIE);
  EXPECT_EQ(dino->getPosition(), at);
  EXPECT_FALSE(dino->getIsAttack());
  EXPECT_TRUE(dino->getSprite()->isFlippedX()) << "not even turned";

  dino->beHit(30);
  EXPECT_EQ(dino->getCurrentHp(), -30) << "hit points are not clamped";
  // Meat that was already flying to it, or a person in its jaws, heals it no more.
  dino->hpUp();
  dino->hpUp(50);
  EXPECT_EQ(dino->getCurrentHp(), -30);
  frame();
  EXPECT_EQ(dino->getState(), DINO_DIE) << "nothing revives it";
}

TEST_F(DinoCombatTest, DyingOnAWallFallsWithoutLanding) {
  Building* building = addBuilding(1000, 4);
  makeDino(900);
  hangOnWall(building);
  dino->beHit(1000);
  EXPECT_FALSE(dino->getIsClimbing());
  EXPECT_TRUE(dino->getEnableGravity());
  bool landed = false;
  // Watches for DINO_LAND up to and including the touch-down frame, which is where a living
  // dinosaur dropped from a wall shows it.
  const int fell = framesUntil([&] {
    landed = landed || dino->getState() == DINO_LAND;
    return !dino->getIsAir();
  });
  EXPECT_GT(fell, 0);
  EXPECT_FALSE(landed);
  EXPECT_EQ(dino->getState(), DINO_DIE);
  EXPECT_FLOAT_EQ(dino->getPosition().y, kStreet);
}

TEST_F(DinoCombatTest, HealingNeverPassesTheFullHitPoints) {
  struct Case {
    int hpBefore;
    int amount;  // 0: a meat pickup, a fifth of the full hit points
    int hpAfter;
  };
  for (const Case& c : {Case{95, 0, 100}, Case{10, 0, 30}, Case{98, 4, 100}, Case{50, 4, 54}}) {
    SCOPED_TRACE(c.hpBefore);
    makeDino();
    dino->setCurrentHp(c.hpBefore);
    if (c.amount == 0) {
      dino->hpUp();
    } else {
      dino->hpUp(c.amount);
    }
    EXPECT_EQ(dino->getCurrentHp(), c.hpAfter);
  }
}

TEST_F(DinoCombatTest, APowerUpHalvesDamageSpeedsUpAndASecondOneRenewsItForTenSeconds) {
  makeDino();
  engine::GLProgramState* normal = dino->getSprite()->getGLProgramState();
  dino->powerUp();
  EXPECT_TRUE(dino->getIsPowerUp());
  EXPECT_FLOAT_EQ(dino->getPowerUpTime(), 5);
  EXPECT_FLOAT_EQ(dino->getDamageRegistance(), 0.5f);
  EXPECT_FLOAT_EQ(dino->getMaxSpeed(), 10);
  engine::GLProgramState* sepia = dino->getSprite()->getGLProgramState();
  ASSERT_NE(sepia, nullptr);
  EXPECT_NE(sepia, normal);
  EXPECT_NE(sepia, defaultState());

  frames(60);
  EXPECT_NEAR(dino->getPowerUpTime(), 4, 1e-3f);
  dino->powerUp();
  EXPECT_FLOAT_EQ(dino->getPowerUpTime(), 10) << "not 5 more";
  EXPECT_EQ(dino->getSprite()->getGLProgramState(), sepia) << "no second effect";

  // The default limit of 600 frames is exactly the 10 s expected, so a power-up lasting one frame
  // longer would return -1. 700 leaves room for the tolerance.
  const int lasted = framesUntil([this] { return !dino->getIsPowerUp(); }, 700);
  EXPECT_NEAR(lasted, 600, 1);
  EXPECT_FLOAT_EQ(dino->getDamageRegistance(), 0);
  EXPECT_FLOAT_EQ(dino->getMaxSpeed(), 5);
  EXPECT_EQ(dino->getSprite()->getGLProgramState(), defaultState());
}

TEST_F(DinoCombatTest, APowerUpOverridesInvincibilityAndItsEndClearsBoth) {
  makeDino();
  // Both effects write the same resistance value and the last call wins. Invincibility's 1 becomes
  // 0.5, endPowerUp() sets 0 and does not go back to 1, and setInvincible(false) sets 0 although
  // the second power-up was not ended first.
  dino->setInvincible(true);
  EXPECT_FLOAT_EQ(dino->getDamageRegistance(), 1);
  dino->powerUp();
  EXPECT_FLOAT_EQ(dino->getDamageRegistance(), 0.5f);
  dino->endPowerUp();
  EXPECT_FLOAT_EQ(dino->getDamageRegistance(), 0);
  dino->powerUp();
  dino->setInvincible(false);
  EXPECT_FLOAT_EQ(dino->getDamageRegistance(), 0) << "also ends the half resistance";
}

TEST_F(DinoCombatTest, BoxesFollowTheSituationAndTheFacing) {
  struct Case {
    bool mirrored;
    bool inAir;
    engine::Rect attack;
    engine::Rect inner;
  };
  // Mirroring reflects a box about the sprite's x of 1000: new x = 2000 - x - width. The ground
  // attack box at 830 becomes 2000 - 830 - 120 = 1050, the inner box at 957 becomes 2000 - 957 -
  // 114 = 929. Being in the air changes the attack box but not the inner one.
  for (const Case& c : {Case{true, false, {1050, 195, 120, 120}, {929, 207, 114, 147}},
                        Case{false, false, {830, 195, 120, 120}, {957, 207, 114, 147}},
                        Case{false, true, {850, 295, 120, 180}, {957, 207, 114, 147}},
                        Case{true, true, {1030, 295, 120, 180}, {929, 207, 114, 147}}}) {
    SCOPED_TRACE(std::to_string(c.mirrored) + std::to_string(c.inAir));
    makeDino();
    dino->getSprite()->setPosition(engine::Vec2(1000, 200));
    dino->getSprite()->setFlippedX(c.mirrored);
    dino->setIsAir(c.inAir);
    EXPECT_EQ(dino->getBoundingBox(), c.attack);
    EXPECT_EQ(dino->getInnerBoundingBox(), c.inner);
  }

  // Hurt boxes: entries 0 and 1 on the ground, 2 and 3 on a wall.
  makeDino();
  dino->getSprite()->setPosition(engine::Vec2(1000, 200));
  dino->getSprite()->setFlippedX(false);
  const std::vector<engine::Rect> hurt = dino->getBoundingBoxBeAttack();
  ASSERT_EQ(hurt.size(), 2u);
  EXPECT_EQ(hurt[0], engine::Rect(950, 210, 110, 140));
  EXPECT_EQ(hurt[1], engine::Rect(860, 320, 115, 75));
  EXPECT_TRUE(dino->intersect(engine::Rect(955, 215, 2, 2)));
  // The probe at y 300 lies below the second box, which starts at 320, so only the first one can
  // match. Unmirrored, that box begins at 950, to the right of the probe.
  EXPECT_FALSE(dino->intersect(engine::Rect(945, 300, 2, 2)));
  dino->getSprite()->setFlippedX(true);
  EXPECT_TRUE(dino->intersect(engine::Rect(945, 300, 2, 2))) << "mirrored, the box is at 940..1050";
}

TEST_F(DinoCombatTest, OnAWallTheClimbingBoxesCount) {
  Building* building = addBuilding(1000, 4);
  makeDino(900);
  hangOnWall(building);
  dino->getSprite()->setPosition(engine::Vec2(1000, 200));
  dino->getSprite()->setFlippedX(true);
  // The attack box reaches 70 to 100 points ahead of the sprite. For a dinosaur hanging at 980
  // beside a building that starts at 1000, that is 1050 to 1080, inside the building.
  EXPECT_EQ(dino->getBoundingBox(), engine::Rect(1070, 290, 30, 80));
  EXPECT_EQ(dino->getInnerBoundingBox(), engine::Rect(1000 - 67, 195, 103, 122));
  const std::vector<engine::Rect> hurt = dino->getBoundingBoxBeAttack();
  EXPECT_EQ(hurt[0], engine::Rect(1000 - 90, 220, 110, 110));
  EXPECT_EQ(hurt[1], engine::Rect(1000 - 10, 315, 110, 75));
}

}  // namespace
}  // namespace dinotest
