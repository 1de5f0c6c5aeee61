/*
 * Checks how a dinosaur walks, jumps, lands, climbs and lets go of walls, and how the level's
 * edges hold it back. Walking and climbing are driven by requests that last one frame: a test sets
 * the direction and the queue flag before each update, and a frame without a request returns the
 * dinosaur to standing or hanging. Jumps pressed at a moment when they cannot start are queued for
 * a short time and tried again later. Ground height and climbable buildings come from the map
 * through the fixture's frame(), which runs after the dinosaur's own update, so several results
 * are visible only one frame later.
 */
#include <gtest/gtest.h>

#include "DinoTestSupport.h"
#include "engine/app/Director.h"
#include "engine/scene/Animation.h"

namespace dinotest {
namespace {

class DinoMovementTest : public DinoFixture {
 protected:
  // One walking step per frame, as while the walk button is held; the x moved per frame.
  std::vector<float> walk(DirectionMove direction, int steps) {
    std::vector<float> moved;
    for (int i = 0; i < steps; ++i) {
      const float before = dino->getPosition().x;
      dino->setMoveState(direction);
      dino->setQueueMove(true);
      frame();
      moved.push_back(dino->getPosition().x - before);
    }
    return moved;
  }

  // Frames from a jump on the street until the update in which it touches down.
  int framesToTouchDown() {
    return framesUntil([this] { return !dino->getIsAir(); });
  }
};

TEST_F(DinoMovementTest, WalkingAcceleratesOverSixStepsToTheFullSpeed) {
  struct Case {
    int speedLevel;
    float fullStep;
  };
  for (const Case& c : {Case{0, 5}, Case{1, 7}}) {
    SCOPED_TRACE(c.fullStep);
    // The level has to be set before makeDino(), because init() is where the dinosaur takes its
    // speed from the profile.
    session.profile->setDinoSpeedLevel(c.speedLevel);
    makeDino();
    EXPECT_FLOAT_EQ(dino->getMaxSpeed(), c.fullStep);
    // Walking plays faster on a faster dinosaur.
    EXPECT_NEAR(
        engine::Director::getInstance()->getAnimationCache()->getAnimation("trex_walk")->getDelayPerUnit(),
        0.328f / c.fullStep, 1e-6f);

    // Nine steps cover one that only starts the walk, six of acceleration and two at full speed.
    // At speed 5 the second step moves 5 / 6 = 0.83 points, the third 1.67, and the seventh the
    // full 5.
    const std::vector<float> moved = walk(MOVE_RIGHT, 9);
    EXPECT_EQ(dino->getState(), DINO_WALK);
    EXPECT_FLOAT_EQ(moved[0], 0) << "the first step only starts walking";
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(moved[i], c.fullStep * static_cast<float>(i) / 6, 1e-3f) << i;
    EXPECT_FLOAT_EQ(dino->getSpeed(), c.fullStep) << "no seventh step of acceleration";
    EXPECT_NEAR(moved[7], c.fullStep, 1e-3f);
    EXPECT_NEAR(moved[8], c.fullStep, 1e-3f);
    EXPECT_TRUE(dino->getSprite()->isFlippedX()) << "facing right";
  }
}

TEST_F(DinoMovementTest, TheEndOfWalkGivesFullSpeedAndReleasingTheButtonStops) {
  makeDino();
  walk(MOVE_LEFT, 3);
  EXPECT_FALSE(dino->getSprite()->isFlippedX()) << "facing left";
  ASSERT_LT(dino->getSpeed(), 5);
  dino->walkFinish();
  EXPECT_FLOAT_EQ(dino->getSpeed(), 5);
  EXPECT_NEAR(walk(MOVE_LEFT, 1)[0], -5, 1e-3f);
  frame();
  EXPECT_EQ(dino->getState(), DINO_IDLE);
  const std::vector<float> again = walk(MOVE_LEFT, 2);
  EXPECT_FLOAT_EQ(again[0], 0) << "walking again starts from standing";
  EXPECT_NEAR(again[1], -5.0f / 6, 1e-3f);
}

TEST_F(DinoMovementTest, TheLevelKeepsTheDinosaurHundredPointsInsideItsEdges) {
  level.minX = 300;
  level.maxX = 3000;
  makeDino(800);
  // The single steps below rely on this speed of 5, and no frame without a request may come
  // between them, as that would restart the acceleration. The limits are 300 + 100 = 400 and 3000
  // - 100 = 2900, so 402 - 5 stops at 400 while 406 - 5 gives 401. Turning to the right keeps the
  // speed.
  walk(MOVE_LEFT, 10);  // at full speed
  struct Case {
    DirectionMove direction;
    float from;
    float to;
  };
  for (const Case& c : {Case{MOVE_LEFT, 402, 400}, Case{MOVE_LEFT, 405, 400}, Case{MOVE_LEFT, 406, 401},
                        Case{MOVE_RIGHT, 2898, 2900}, Case{MOVE_RIGHT, 2890, 2895}}) {
    dino->getSprite()->setPosition(engine::Vec2(c.from, kStreet));
    walk(c.direction, 1);
    EXPECT_FLOAT_EQ(dino->getPosition().x, c.to) << c.from;
  }

  // Outside a level nothing bounds it.
  dino->setLevel(nullptr);
  dino->getSprite()->setPosition(engine::Vec2(402, kStreet));
  walk(MOVE_LEFT, 1);
  EXPECT_FLOAT_EQ(dino->getPosition().x, 397);
}

// The gameplay screen widens the margins so that the dinosaur stops clear of the on-screen
// controls at a street's ends; they never shrink below 100, one that stands beyond a margin
// is not pulled in (only kept from going further out), and a street too short for both keeps
// it in the middle of what is left.
TEST_F(DinoMovementTest, StreetMarginsStopTheDinosaurFurtherInWithoutPullingIt) {
  struct Case {
    const char* what;
    float maxX;
    float left;
    float right;
    float from;
    float step;
    float to;
  };
  const Case cases[] = {
      {"left margin 400", 3000, 400, 400, 500, -200, 400},
      {"right margin 500", 3000, 400, 500, 2400, 300, 2500},
      {"never under 100", 3000, 20, 20, 150, -100, 100},
      {"beyond it, not further out", 3000, 400, 400, 300, -50, 300},
      {"beyond it, back in", 3000, 400, 400, 300, 50, 350},
      {"a short street: its middle", 600, 400, 400, 300, 100, 300},
  };
  level.minX = 0;
  makeDino(800);
  // boundedX() compares the wanted x with where the sprite stands, so the sprite is placed first.
  // From 300, beyond a left limit of 400, a step to 250 is held at 300 but one to 350 is allowed.
  // On the street of 600 the limits cross, 400 on the left and 600 - 400 = 200 on the right, and
  // their middle is 300.
  for (const Case& c : cases) {
    level.maxX = c.maxX;
    dino->setStreetMargins(c.left, c.right);
    dino->getSprite()->setPosition(engine::Vec2(c.from, kStreet));
    EXPECT_FLOAT_EQ(dino->boundedX(c.from + c.step), c.to) << c.what;
  }
}

TEST_F(DinoMovementTest, AJumpRisesBySquareOfItsPowerOverThreeThousand) {
  makeDino();
  EXPECT_FLOAT_EQ(dino->getJumpPower(), 800);
  dino->jump();
  EXPECT_EQ(dino->getState(), DINO_JUMP);
  float highest = 0;
  const int frames = framesUntil([&] {
    highest = std::max(highest, dino->getPosition().y - kStreet);
    return !dino->getIsAir();
  });
  // Gravity is 1500 points per second squared, so the height is 800 * 800 / (2 * 1500), about 213
  // points, and the flight lasts 2 * 800 / 1500 = 1.07 s, or 64 frames.
  EXPECT_NEAR(highest, 800.0f * 800 / 3000, 800.0f / 60) << "within one frame's rise";
  EXPECT_NEAR(static_cast<float>(frames), 2 * 800.0f / 1500 * 60, 2);
  EXPECT_EQ(dino->getState(), DINO_LAND);
  EXPECT_FLOAT_EQ(dino->getPosition().y, kStreet);
  EXPECT_GT(session.camera->getShakeStrength(), 0) << "landing shakes the camera";
  EXPECT_GT(framesUntil([this] { return dino->getState() == DINO_IDLE; }), 0) << "after \"land\", idle";
}

TEST_F(DinoMovementTest, AJumpPressedDuringABiteRunsWhenTheBiteEndsWithinTheQueueTime) {
  // The bite lasts 0.5 s (30 frames); the queue keeps a jump for 0.3 s (18 frames).
  struct Case {
    int pressedAfterFrames;
    bool jumps;
  };
  // Pressed at frame 18, the jump waits 12 frames for the bite to end, less than the 18 it is
  // kept. Pressed at frame 6 it would have to wait 24, so it has expired by then.
  for (const Case& c : {Case{18, true}, Case{6, false}}) {
    SCOPED_TRACE(c.pressedAfterFrames);
    makeDino();
    dino->bite();
    ASSERT_EQ(dino->getState(), DINO_ATTACK);
    frames(c.pressedAfterFrames);
    dino->jump();
    EXPECT_EQ(dino->getQueuedAction(), DINO_JUMP);
    EXPECT_EQ(dino->getState(), DINO_ATTACK) << "queued, not started";
    const int ended = framesUntil([this] { return dino->getState() != DINO_ATTACK; });
    EXPECT_NEAR(c.pressedAfterFrames + ended, 30, 1);
    frame();
    EXPECT_EQ(dino->getState(), c.jumps ? DINO_JUMP : DINO_IDLE);
    EXPECT_FLOAT_EQ(dino->getVelocity().y, c.jumps ? 800 : 0);
    // The jump sets the upward velocity first; the dinosaur counts as being in the air only after
    // a further frame.
    frame();
    EXPECT_EQ(dino->getIsAir(), c.jumps);
  }
}

TEST_F(DinoMovementTest, AJumpPressedJustBeforeTouchDownJumpsAgainWithoutLanding) {
  makeDino();
  // Someone beside the landing spot: only a real landing knocks people up.
  FakePerson* person = FakePerson::create({1050, kStreet});
  map.pushMapObject(person);
  dino->jump();
  const int airFrames = framesToTouchDown();
  ASSERT_GT(airFrames, 30);
  ASSERT_EQ(person->knockUps, 1);
  frames(40);  // standing again

  struct Case {
    int framesBeforeTouchDown;
    bool jumpsAgain;
  };
  // The jump measured above gives the length of the flight, so the second press can be timed from
  // its end. A press 12 frames before touch-down is still within the 18-frame queue time; one 24
  // frames before it has expired, and the dinosaur lands as usual.
  for (const Case& c : {Case{12, true}, Case{24, false}}) {
    SCOPED_TRACE(c.framesBeforeTouchDown);
    const int knockUps = person->knockUps;
    dino->jump();
    frames(airFrames - c.framesBeforeTouchDown);
    dino->jump();  // in the air: queued
    EXPECT_EQ(dino->getQueuedAction(), DINO_JUMP);
    bool landed = false;
    for (int i = 0; i < c.framesBeforeTouchDown; ++i) {
      frame();
      landed = landed || dino->getState() == DINO_LAND;
    }
    EXPECT_EQ(landed, !c.jumpsAgain);
    EXPECT_EQ(person->knockUps - knockUps, c.jumpsAgain ? 0 : 1) << "the landing itself is skipped";
    if (c.jumpsAgain) {
      EXPECT_EQ(dino->getState(), DINO_JUMP);
      EXPECT_FLOAT_EQ(dino->getVelocity().y, 800) << "a new jump in the frame of the landing";
    }
    framesToTouchDown();
    frames(40);
  }
}

TEST_F(DinoMovementTest, ARoofLandingBreaksOneBlockAndAStreetLandingKnocksPeopleUp) {
  Building* building = addBuilding(1000, 3);
  makeDino(1100);
  // Standing on the roof, as the level's ground level puts it there.
  dino->getSprite()->setPosition(engine::Vec2(1100, building->getRootLevel()));
  dino->setGroundLevel(building->getRootLevel());
  // One frame lets the map work out the ground level under the dinosaur. The assertion then proves
  // that the map agrees with the roof height set by hand, 120 + 3 * 110 = 450.
  frame();
  ASSERT_FLOAT_EQ(dino->getGroundLevel(), building->getRootLevel());
  const int before = totalHp(building);
  dino->jump();
  framesToTouchDown();
  EXPECT_EQ(totalHp(building), before - 1) << "one block, one hit";
  EXPECT_FLOAT_EQ(dino->getPosition().y, building->getRootLevel());

  // The landing will be at x 1500. One person is 140 points away and within reach, one is 300 away
  // and out of it, and the third is right at the spot but 80 points above the street, so height
  // counts as well.
  FakePerson* near = FakePerson::create({1640, kStreet});
  FakePerson* far = FakePerson::create({1800, kStreet});
  FakePerson* high = FakePerson::create({1500, kStreet + 80});
  for (FakePerson* person : {near, far, high}) map.pushMapObject(person);
  dino->getSprite()->setPosition(engine::Vec2(1500, kStreet));
  // "land" from the roof lasts 0.3 s, or 18 frames. Waiting 30 lets it finish and the ground level
  // drop to the street, so that the jump starts at once.
  frames(30);
  dino->jump();
  framesToTouchDown();
  EXPECT_EQ(near->knockUps, 1);
  EXPECT_EQ(far->knockUps, 0);
  EXPECT_EQ(high->knockUps, 0);
  EXPECT_EQ(totalHp(building), before - 1) << "the street landing breaks nothing";
}

TEST_F(DinoMovementTest, ClimbingUpStopsBelowTheRoofAndDownLetsGoAtTheStreet) {
  Building* building = addBuilding(1000, 4);  // roof at 560
  makeDino(900);
  hangOnWall(building);
  EXPECT_FLOAT_EQ(dino->getPosition().x, 980);
  EXPECT_FALSE(dino->getEnableGravity());

  dino->setDirectionClimb(CLIMB_UP);
  for (int i = 0; i < 200; ++i) {
    dino->setQueueClimb(true);
    frame();
  }
  EXPECT_EQ(dino->getState(), DINO_CLIMB_UP);
  // The limit is 100 points below the roof, 560 - 100 = 460. The last step may carry the dinosaur
  // past it by up to 5 points, after which further requests keep the climbing state but add no
  // height.
  EXPECT_LE(dino->getPosition().y, 560 - 100 + 5);
  EXPECT_GT(dino->getPosition().y, 560 - 100);
  frame();
  EXPECT_EQ(dino->getState(), DINO_WALL_IDLE) << "no step: hanging";

  dino->setDirectionClimb(CLIMB_DOWN);
  const int down = framesUntil([this] {
    // The condition runs after each frame, so this request serves the next one; the first frame of
    // the descent has none.
    dino->setQueueClimb(true);
    return !dino->getIsClimbing();
  });
  ASSERT_GT(down, 0);
  EXPECT_LT(dino->getPosition().y, kStreet) << "lets go once below the street";
  EXPECT_TRUE(dino->getEnableGravity());
  frame();
  EXPECT_EQ(dino->getState(), DINO_LAND);
  EXPECT_FLOAT_EQ(dino->getPosition().y, kStreet);
}

TEST_F(DinoMovementTest, ACollapsingBuildingDropsTheDinosaurInTheSameUpdate) {
  Building* building = addBuilding(1000, 4);
  makeDino(900);
  hangOnWall(building);
  ASSERT_GT(dino->getPosition().y, kStreet);

  building->setIsCollapsing(true);
  // update() is called without the rest of frame(), so the checks see what the dinosaur does by
  // itself, before the map can offer it a building again. step() then completes that frame.
  dino->update(kDt);
  EXPECT_FALSE(dino->getIsClimbing());
  EXPECT_TRUE(dino->getEnableGravity());
  EXPECT_EQ(dino->getTargetBuilding(), nullptr);
  step(kDt);

  framesUntil([this] { return !dino->getIsAir(); });
  EXPECT_FLOAT_EQ(dino->getPosition().y, kStreet);
  EXPECT_EQ(dino->getState(), DINO_LAND);
}

TEST_F(DinoMovementTest, AJumpLetsGoOfTheWall) {
  Building* building = addBuilding(1000, 4);
  makeDino(900);
  hangOnWall(building);
  dino->jump();
  EXPECT_EQ(dino->getState(), DINO_JUMP);
  EXPECT_FALSE(dino->getIsClimbing());
  EXPECT_TRUE(dino->getEnableGravity());
  const float y = dino->getPosition().y;
  frame();
  EXPECT_GT(dino->getPosition().y, y);
}

TEST_F(DinoMovementTest, AttachingNeedsTheAirTheRightSideAndAHeightBelowTheRoof) {
  Building* building = addBuilding(1000, 2);  // roof at 340
  makeDino(950);
  dino->setTarget(building);
  EXPECT_FALSE(dino->getIsClimbing()) << "standing on the street";
  EXPECT_EQ(dino->getTargetBuilding(), building);

  struct Case {
    DirectionMove facing;
    float x;
    float y;
    bool attaches;
    float hangX;
    float hangY;
  };
  // The walls are at x 1000 and 1200, and the dinosaur hangs 20 points outside them, at 980 or
  // 1220, provided it faces the building. It hangs no higher than 100 below the roof: from y 300
  // it is put at 340 - 100 = 240, while 200 stays as it is. Level with the roof, at 340, it does
  // not attach.
  for (const Case& c :
       {Case{MOVE_RIGHT, 950, 200, true, 980, 200}, Case{MOVE_RIGHT, 950, 300, true, 980, 240},
        Case{MOVE_LEFT, 950, 200, false, 0, 0}, Case{MOVE_LEFT, 1250, 200, true, 1220, 200},
        Case{MOVE_RIGHT, 950, 340, false, 0, 0}}) {
    SCOPED_TRACE(c.x + c.y);
    makeDino();
    dino->setGroundLevel(kStreet);
    dino->setIsAir(true);
    dino->setDirectionMove(c.facing);
    dino->getSprite()->setPosition(engine::Vec2(c.x, c.y));
    // The fall gives the later check for zero velocity its meaning: attaching has to stop it.
    dino->setVelocity(engine::Vec2(0, -300));
    dino->setTarget(building);
    EXPECT_EQ(dino->getIsClimbing(), c.attaches);
    if (c.attaches) {
      EXPECT_EQ(dino->getPosition(), engine::Vec2(c.hangX, c.hangY));
      EXPECT_FLOAT_EQ(dino->getVelocity().y, 0);
    }
  }
}

TEST_F(DinoMovementTest, PassingRunsRightOnItsOwnAndLetsGoOfTheWall) {
  Building* building = addBuilding(1000, 4);
  makeDino(900);
  hangOnWall(building);
  dino->setIsPassing(true);
  const float x = dino->getPosition().x;
  // No walking request is made in these frames, so the movement to the right comes from the
  // passing state alone.
  frames(20);
  EXPECT_FALSE(dino->getIsClimbing());
  EXPECT_GT(dino->getPosition().x, x);
  EXPECT_TRUE(dino->getSprite()->isFlippedX());
}

}  // namespace
}  // namespace dinotest
