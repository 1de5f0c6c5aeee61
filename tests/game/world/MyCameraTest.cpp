#include "game/world/MyCamera.h"

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "engine/base/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParallaxNode.h"

namespace {

class MyCameraTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    unit = FakeDino::create();
    unit->setUnitPosition(engine::Vec2(2000, 500));
    camera = session.camera.get();
    parallax = engine::ParallaxNode::create();
    camera->setParallaxNode(parallax);
    camera->trackingUnit(unit);
  }

  // The view's centre.
  engine::Vec2 centre() const { return camera->getPosition() + engine::Vec2(640, 360); }

  engine::RefPtr<FakeDino> unit;
  MyCamera* camera = nullptr;
  engine::RefPtr<engine::ParallaxNode> parallax;
};

TEST_F(MyCameraTest, TrackingCentresTheUnitAtOnce) {
  EXPECT_EQ(camera->getPosition(), engine::Vec2(1360, 140));
  EXPECT_EQ(parallax->getPosition(), engine::Vec2(-1360, -140));
  EXPECT_EQ(camera->getCamera()->getPosition(), engine::Vec2(1360, 140));
}

TEST_F(MyCameraTest, TheChaseIsDampedAndConverges) {
  unit->setUnitPosition(engine::Vec2(2100, 500));
  camera->update(1.0f / 60);
  // 0.9 × 100 less one frame of friction.
  EXPECT_NEAR(camera->getVelocity().x, 90 - 4000.0f / 60, 1e-3);
  EXPECT_NEAR(camera->getVelocity().y, 0, 1e-6);
  for (int i = 0; i < 600; ++i) camera->update(1.0f / 60);
  // Friction leaves a dead zone: the pull of a smaller error never beats it.
  EXPECT_NEAR(centre().x, 2100, 4000.0f / 60 / 0.9f);
  EXPECT_GT(centre().x, 2000);
  EXPECT_EQ(camera->getVelocity(), engine::Vec2::ZERO);
  EXPECT_EQ(parallax->getPosition(), -camera->getPosition());
}

TEST_F(MyCameraTest, SpeedIsCappedBeforeFriction) {
  unit->setUnitPosition(engine::Vec2(12000, 500));
  camera->update(0.01f);
  EXPECT_NEAR(camera->getVelocity().length(), 2500 - 40, 1e-2);
}

TEST_F(MyCameraTest, FrictionStopsASlowCameraExactly) {
  unit->setUnitPosition(engine::Vec2(2010, 500));
  const engine::Vec2 before = camera->getPosition();
  camera->update(0.1f);  // 9 points per second against 400 of friction
  EXPECT_EQ(camera->getVelocity(), engine::Vec2::ZERO);
  EXPECT_EQ(camera->getPosition(), before);
}

TEST_F(MyCameraTest, ShakesDoNotAddUpAndDieOut) {
  camera->shake(30);
  camera->shake(10);
  EXPECT_EQ(camera->getShakeStrength(), 30);
  camera->shake(200);
  engine::Random::getInstance().seed(7);
  camera->update(0.001f);
  EXPECT_NEAR(camera->getShakeStrength(), 100 - 0.05f, 1e-4);  // used as 100

  session.camera.reset();
  camera = session.camera.get();
  camera->trackingUnit(unit);
  camera->shake(10);
  for (int i = 0; i < 11; ++i) camera->update(1.0f / 60);
  EXPECT_GT(camera->getShakeStrength(), 0);
  camera->update(1.0f / 60);  // 0.2 seconds of frames
  EXPECT_LE(camera->getShakeStrength(), 1e-4);
}

TEST_F(MyCameraTest, AShakeMovesTheViewByAtMostItsStrength) {
  camera->setLimit(0, 0, 4000, 1220);
  camera->update(1.0f / 60);
  const engine::Vec2 still = camera->getPosition();
  camera->trackingUnit(unit);
  camera->update(1.0f / 60);
  camera->shake(40);
  camera->update(1.0f / 60);
  const engine::Vec2 shaken = camera->getPosition();
  EXPECT_NE(shaken, still);
  EXPECT_LE(std::fabs(shaken.x - still.x), 40);
  EXPECT_LE(std::fabs(shaken.y - still.y), 40);
}

TEST_F(MyCameraTest, ASmallAreaIsWidenedAndPinsTheView) {
  camera->setLimit(0, 0, 1000, 500);
  const engine::Rect limits = camera->getLimits();
  EXPECT_EQ(limits.getMinX(), -140);
  EXPECT_EQ(limits.getMinY(), -90);
  EXPECT_EQ(limits.getMaxX(), -140);
  EXPECT_EQ(limits.getMaxY(), -110);
  camera->update(1.0f / 60);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(-140, -110));  // the maximum wins
  camera->updateFix(1.0f / 60);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(-140, -110));
}

TEST_F(MyCameraTest, TheSnappingStepFollowsWithinTheLimits) {
  camera->setLimit(0, 0, 3000, 1220);
  unit->setUnitPosition(engine::Vec2(2500, 300));
  camera->updateFix(0.1f);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(1720, 20));
  EXPECT_EQ(parallax->getPosition(), engine::Vec2(-1720, -20));
}

// A dinosaur 300 points tall (its picture's top 300 above its position) under a top bar of
// 140: on the street the view keeps its lower limit; on a roof above the level's upper limit
// the view rises until the head shows under the bar, in the chase and the snapping step.
TEST_F(MyCameraTest, TheTopMarginKeepsTheTrackedUnitsTopInViewAboveTheUpperLimit) {
  unit->getSprite()->setContentSize(engine::Size(200, 300));
  unit->getSprite()->setAnchorPoint(engine::Vec2(0.5f, 0));
  camera->setLimit(0, 0, 3000, 1220);  // the view's lower corner from (0, 20) to (1720, 500)
  camera->setTopMargin(140);

  unit->setUnitPosition(engine::Vec2(1500, 100));
  camera->updateFix(0);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(860, 20)) << "on the street nothing changes";

  unit->setUnitPosition(engine::Vec2(1500, 1100));
  camera->updateFix(0);
  const float top = 1100 + 300;
  EXPECT_FLOAT_EQ(camera->getPosition().y + 720, top + 140) << "above the upper limit";
  for (int i = 0; i < 120; ++i) camera->update(1.0f / 60);
  EXPECT_NEAR(camera->getPosition().y + 720, top + 140, 1) << "the chase settles there too";

  camera->setTopMargin(0);
  camera->updateFix(0);
  EXPECT_FLOAT_EQ(camera->getPosition().y, 500) << "without a margin the upper limit holds";
}

TEST_F(MyCameraTest, ViewIncludesItsEdgesAndMargins) {
  const engine::Vec2 p = camera->getPosition();
  for (engine::Vec2 corner :
       {p, p + engine::Vec2(1280, 0), p + engine::Vec2(0, 720), p + engine::Vec2(1280, 720)}) {
    EXPECT_TRUE(camera->isViewable(corner, 0, 0));
  }
  EXPECT_FALSE(camera->isViewable(p + engine::Vec2(-0.5f, 0), 0, 0));
  EXPECT_TRUE(camera->isViewable(p + engine::Vec2(-50, 800), 50, 80));
  EXPECT_FALSE(camera->isViewable(p + engine::Vec2(-51, 0), 50, 80));
}

TEST_F(MyCameraTest, ADisabledCameraStaysPut) {
  camera->setEnable(false);
  unit->setUnitPosition(engine::Vec2(5000, 900));
  camera->shake(50);
  camera->update(0.1f);
  camera->updateFix(0.1f);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(1360, 140));
  EXPECT_EQ(parallax->getPosition(), engine::Vec2(-1360, -140));
}

// In a 2:1 window the world camera shows 1280 × 640 points: centring, the clamp and the view
// test use that size, and they follow a camera replaced for a new window shape.
TEST_F(MyCameraTest, TheViewIsTheWorldCamerasVisibleArea) {
  struct Case {
    float viewHeight;
    float maxY;
  };
  // A view taller than the design height shows more sky: its position keeps the range a
  // design-high view has.
  for (const Case& c : {Case{640, 1000 - 640}, Case{720, 1000 - 720}, Case{960, 1000 - 720}}) {
    camera->setCamera(engine::Camera::createOrthographic(1280, c.viewHeight, 1, 1000));
    camera->setLimit(0, 0, 3000, 1000);
    EXPECT_EQ(camera->getLimits().getMaxY(), c.maxY) << c.viewHeight;
    camera->trackingUnit(unit);
    EXPECT_EQ(camera->getPosition(), engine::Vec2(2000 - 640, 500 - c.viewHeight / 2)) << c.viewHeight;
    const engine::Vec2 p = camera->getPosition();
    EXPECT_TRUE(camera->isViewable(p + engine::Vec2(1280, c.viewHeight), 0, 0)) << c.viewHeight;
    EXPECT_FALSE(camera->isViewable(p + engine::Vec2(0, c.viewHeight + 1), 0, 0)) << c.viewHeight;
  }
  // The limits set for one shape are derived anew when the camera changes shape.
  camera->setCamera(engine::Camera::createOrthographic(1280, 640, 1, 1000));
  EXPECT_EQ(camera->getLimits().getMaxY(), 360);
}

// A screen twice as tall as wide and more: the extra height is sky above the level's area,
// never ground below it, so the street stays at the screen's bottom under the controls. An
// area lower than the screen is pinned where a design-high view pins it.
TEST_F(MyCameraTest, ATallViewAddsSkyAboveAndKeepsTheStreetAtTheBottom) {
  struct Case {
    float viewHeight;
    float areaHeight;
    float pinnedY;
  };
  for (const Case& c : {Case{720, 500, -110}, Case{2276, 500, -110}, Case{2276, 1220, 20}}) {
    camera->setCamera(engine::Camera::createOrthographic(1280, c.viewHeight, 1, 1000));
    camera->setLimit(0, 0, 3000, c.areaHeight);
    camera->trackingUnit(unit);  // the unit stands low: the view goes as low as it may
    for (int i = 0; i < 120; ++i) camera->update(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->getPosition().y, c.pinnedY) << c.viewHeight << " over " << c.areaHeight;
  }
}

}  // namespace
