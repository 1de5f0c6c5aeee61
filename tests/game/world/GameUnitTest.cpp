/*
 * Checks the motion, hit box, drawing depth, freezing, death and layer handling that map units
 * share. A probe unit counts its landings and take-offs and stands on a ground level of 100 with
 * gravity off, so each test switches on just what it needs. Time moves only through the unit's
 * update, which the fixture's step calls with a chosen frame length. Most expectations follow from
 * adding up those frames by hand.
 */
#include "game/world/GameUnit.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/world/AIMapObject.h"
#include "game/world/MapObject.h"

namespace {

// A unit that counts its ground contacts, the way the dinosaur and people react to them.
class ProbeUnit : public MapObject {
 public:
  // After autorelease the pool owns the reference that new created, so a caller that wants to keep
  // the unit must hold it, as the fixture does with its RefPtr.
  static ProbeUnit* create() {
    auto* unit = new ProbeUnit();
    EXPECT_TRUE(unit->init());
    unit->createNewInstance();
    unit->autorelease();
    return unit;
  }
  // Speed and air state are copied at the moment of the call. The landing test depends on the hook
  // running before the unit clears its velocity and its air flag.
  void onHitGround() override {
    ++landings;
    impactVelocity = velocityY;
    airAtImpact = isAir;
  }
  void onFallToAir() override { ++takeOffs; }

  int landings = 0;
  int takeOffs = 0;
  float impactVelocity = 0;
  bool airAtImpact = false;
};

class CountingController : public AIMapObject {
 public:
  void execute() override { ++decisions; }
  int decisions = 0;
};

class GameUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unit = ProbeUnit::create();
    unit->setGroundLevel(100);
    unit->setUnitPosition({0, 100});
  }
  // Gives up the pool's references after each test, so units do not pile up from one test to the
  // next.
  void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) unit->update(dt);
  }

  engine::RefPtr<ProbeUnit> unit;
};

TEST_F(GameUnitTest, WithoutGravityTheUnitOnlyAges) {
  unit->setVelocity({50, 80});
  // Two steps of 0.5 s make an age of 1 s, while the velocity of (50, 80) has no effect as long as
  // gravity is off.
  step(0.5f, 2);
  EXPECT_EQ(unit->getUnitPosition(), engine::Vec2(0, 100));
  EXPECT_FLOAT_EQ(unit->getAge(), 1.0f);
}

TEST_F(GameUnitTest, AStandingUnitSlidesAtItsHorizontalVelocity) {
  unit->setEnableGravity(true);
  unit->setVelocity({60, 0});
  // Four steps of 0.25 s at 60 points per second move the unit by 60.
  step(0.25f, 4);
  EXPECT_FLOAT_EQ(unit->getUnitPosition().x, 60.0f);
  EXPECT_FLOAT_EQ(unit->getUnitPosition().y, 100.0f);
  EXPECT_FALSE(unit->getIsAir());
}

TEST_F(GameUnitTest, AnUpwardImpulseLiftsOffOnceAndLandsExactlyOnTheGround) {
  unit->setEnableGravity(true);
  unit->setForce({0, 600});
  step(1.0f / 60);
  EXPECT_TRUE(unit->getIsAir());
  EXPECT_EQ(unit->takeOffs, 1);

  // The loop stops in the frame of the first landing, so the checks below see the unit right after
  // it. The limit is 120 frames, or 2 s.
  for (int frame = 0; frame < 120 && unit->landings == 0; ++frame) step(1.0f / 60);

  EXPECT_EQ(unit->takeOffs, 1);
  EXPECT_EQ(unit->landings, 1);
  EXPECT_TRUE(unit->airAtImpact);
  EXPECT_LT(unit->impactVelocity, -500.0f);
  EXPECT_FALSE(unit->getIsAir());
  // The height is compared exactly: the unit is put on the ground level and not left where the
  // last step of the fall took it.
  EXPECT_EQ(unit->getUnitPosition().y, 100.0f);
  EXPECT_EQ(unit->getVelocity(), engine::Vec2());
}

TEST_F(GameUnitTest, AnAirDroppedUnitFallsAsUnderAParachute) {
  unit->setEnableGravity(true);
  unit->setIsAirDrop(true);
  unit->setUnitPosition({0, 1000});
  step(0.1f);  // leaves the ground model: now in the air
  ASSERT_TRUE(unit->getIsAir());
  // Comparing two velocities leaves out whatever speed the first step gave. Over 0.5 s the change
  // is -35, a pull of 70 per second squared.
  float before = unit->getVelocity().y;
  step(0.5f);
  EXPECT_NEAR(unit->getVelocity().y - before, -70.0f * 0.5f, 1e-3f);
}

TEST_F(GameUnitTest, TheHitBoxFollowsTheMirroredSprite) {
  unit->setBounding(engine::Rect(-166, -9, 81, 120));
  unit->setUnitPosition({1000, 200});
  // Unmirrored, the box starts at 1000 - 166 = 834 and 200 - 9 = 191. Mirrored about the unit's x,
  // its left edge lies 166 - 81 = 85 to the right, at 1085.
  EXPECT_EQ(unit->getBoundingBox(), engine::Rect(834, 191, 81, 120));
  unit->getSprite()->setFlippedX(true);
  EXPECT_EQ(unit->getBoundingBox(), engine::Rect(1085, 191, 81, 120));
}

TEST(GameUnitWithoutSpriteTest, HasAnEmptyHitBoxAndIgnoresMoves) {
  engine::RefPtr<GameUnit> unit(new GameUnit());
  // The RefPtr has taken a reference of its own, so the one from new is released and the RefPtr
  // remains the sole owner.
  unit->release();
  unit->setBounding(engine::Rect(1, 2, 3, 4));
  unit->setUnitPosition({50, 50});
  EXPECT_EQ(unit->getBoundingBox(), engine::Rect::ZERO);
  EXPECT_EQ(unit->getUnitPosition(), engine::Vec2());
}

TEST_F(GameUnitTest, DepthFollowsTheHeightWhenSortedInRealTime) {
  struct Case {
    float y;
    int depth;
  };
  // The depth is 900 minus the height with the fraction cut off: 300.5 gives 599.5 and so 599.
  // Above 900 it turns negative, which draws the unit further back.
  const Case cases[] = {{300, 600}, {950, -50}, {300.5f, 599}, {0, 900}};
  unit->setRealTimeZOder(true);
  for (const Case& c : cases) {
    unit->setUnitPosition({0, c.y});
    unit->updateZOder();
    EXPECT_EQ(unit->getSprite()->getLocalZOrder(), c.depth) << c.y;
  }
  unit->setRealTimeZOder(false);
  unit->setZOrder(7);
  unit->updateZOder();
  EXPECT_EQ(unit->getSprite()->getLocalZOrder(), 7);
}

TEST_F(GameUnitTest, AFrozenUnitThawsInTheThirdFrameAndDoesNothingBefore) {
  unit->setEnableGravity(true);
  unit->setVelocity({100, 0});
  // With no hit points left the death timer would run; a frozen unit must not advance it.
  unit->setCurrentHp(0);
  unit->freeze(1.0f);
  EXPECT_EQ(unit->getSprite()->getColor(), engine::Color3B(0, 100, 255));

  // Two frames add up to 0.8 s of the 1 s freeze; the third reaches 1.2 s and thaws the unit.
  step(0.4f, 2);
  EXPECT_TRUE(unit->getIsFrozen());
  EXPECT_FLOAT_EQ(unit->getUnitPosition().x, 0.0f);
  EXPECT_EQ(unit->getDeadTime(), 0.0f);

  step(0.4f);
  EXPECT_FALSE(unit->getIsFrozen());
  EXPECT_EQ(unit->getSprite()->getColor(), engine::Color3B::WHITE);
  EXPECT_FLOAT_EQ(unit->getUnitPosition().x, 0.0f);  // the thawing frame is still spent frozen
  step(0.4f);
  EXPECT_FLOAT_EQ(unit->getUnitPosition().x, 40.0f);
}

TEST_F(GameUnitTest, ADeadUnitIsDestroyedOnlyAfterMoreThanTwoSeconds) {
  unit->setCurrentHp(0);
  // Four steps make exactly 2 s, which is not yet more than two seconds, so the unit stays until
  // the next small step.
  step(0.5f, 4);
  EXPECT_FLOAT_EQ(unit->getDeadTime(), 2.0f);
  EXPECT_FALSE(unit->getIsDestroyed());
  step(0.01f);
  EXPECT_TRUE(unit->getIsDestroyed());
}

TEST_F(GameUnitTest, SetParentAddsTheSpriteOnlyOnce) {
  engine::RefPtr<engine::Layer> layer = engine::Layer::create();
  unit->setZOrder(5);
  unit->setParent(layer);
  unit->setParent(layer);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  EXPECT_EQ(unit->getSprite()->getLocalZOrder(), 5);
  EXPECT_EQ(unit->getParentLayer(), layer.get());

  unit->removeFromLayer();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  // Leaving the layer also gives up the sprite, so code that still holds the unit has to expect
  // null here.
  EXPECT_EQ(unit->getSprite(), nullptr);
  EXPECT_FALSE(unit->getIsAddedToLayer());
}

TEST_F(GameUnitTest, TheWorldCameraDrawsMapObjects) { EXPECT_EQ(unit->getSprite()->getCameraMask(), 2u); }

TEST_F(GameUnitTest, TheControllerDecidesAtOnceThenEveryHalfSecond) {
  auto* controller = new CountingController();
  controller->setMapObject(unit);
  unit->setController(controller);
  // The unit keeps its own reference to the controller. The test gives up the one from new and
  // goes on using the pointer while the unit lives.
  controller->release();

  step(0.125f);
  EXPECT_EQ(controller->decisions, 1);
  step(0.125f, 3);  // 0.5 s have now passed since the first decision
  EXPECT_EQ(controller->decisions, 1);
  // Steps of 0.125 s add up without rounding error, so the second decision falls reliably in the
  // fifth frame.
  step(0.125f);
  EXPECT_EQ(controller->decisions, 2);
}

}  // namespace
