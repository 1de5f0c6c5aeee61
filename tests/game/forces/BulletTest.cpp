/*
 * Flies plain bullets, cannon shells, rockets, fire balls and asteroids through a test map and
 * checks how they move, what they hurt and how they end. Settings that shape a bullet, such as the
 * cannon flag, go in before init(); parent, position and direction follow it. A test then steps
 * the bullet itself through update(), or pushes it to the map, whose update also brings it
 * together with the probes that count hits. Smoke, fire and bursts are found as particle systems
 * among the children of the layer or of the bullet's sprite.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ForcesTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "game/forces/BulletAsteroid.h"
#include "game/forces/BulletFireBall.h"
#include "game/forces/BulletRocket.h"
#include "game/forces/NormalBullet.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Only direct children are counted, so a smoke trail fixed to a bullet's sprite does not show up
// when the layer is searched for bursts.
int particleChildren(engine::Node* parent) {
  int n = 0;
  for (engine::Node* child : parent->getChildren())
    n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
  return n;
}

class BulletTest : public ForcesFixture {
 protected:
  NormalBullet* fire(bool cannon, engine::Vec2 from, engine::Vec2 direction) {
    NormalBullet* bullet = NormalBullet::create();
    bullet->setServices(&session.units);
    bullet->setIsCannon(cannon);
    bullet->setDamage(3);
    // EXPECT is used because the fatal ASSERT form needs a function returning void, and this one
    // returns the bullet. The cannon flag is set earlier because init() adds the smoke trail by
    // it.
    EXPECT_TRUE(bullet->init());
    bullet->setParent(layer);
    bullet->setUnitPosition(from);
    bullet->setDirection(direction);
    return bullet;
  }
};

TEST_F(BulletTest, APlainBulletFliesItsRangeAndExpiresInItsThreeHundredAndSecondUpdate) {
  engine::RefPtr<NormalBullet> bullet = fire(false, {0, 500}, {1, 0});
  EXPECT_FLOAT_EQ(bullet->getSpeed(), 10);
  EXPECT_EQ(bullet->getSprite()->getLocalZOrder(), Bullet::kDepth) << "drawn in front of the street";
  // The speed counts points per update. After 300 updates the distance is 3000, not yet beyond the
  // range, so the 301st still steps to 3010; the 302nd finds 3010 and ends the bullet.
  for (int i = 0; i < 301; ++i) bullet->update(kDt);
  EXPECT_FALSE(bullet->getIsDestroyed());
  EXPECT_FLOAT_EQ(bullet->getDistance(), 3010);
  EXPECT_FLOAT_EQ(bullet->getUnitPosition().x, 3010);
  bullet->update(kDt);
  EXPECT_TRUE(bullet->getIsDestroyed()) << "the range is tested before the step";
  EXPECT_EQ(particleChildren(layer), 0) << "a plain bullet ends without an explosion";
}

TEST_F(BulletTest, ACannonShellTrailsSmokeAndBurstsWhereverItEnds) {
  engine::RefPtr<NormalBullet> shell = fire(true, {0, 500}, {1, 0});
  EXPECT_FLOAT_EQ(shell->getSpeed(), 15);
  EXPECT_EQ(particleChildren(shell->getSprite()), 1) << "the smoke trail rides on the shell";
  while (!shell->getIsDestroyed()) shell->update(kDt);
  // Still above the street, the shell was ended by its range and not by the ground, and it bursts
  // all the same.
  EXPECT_GT(shell->getUnitPosition().y, kStreet) << "it expired in the air";
  EXPECT_EQ(particleChildren(layer), 1);
}

// The smoke leaves the shell's back end: its right end when it flies left (unflipped), its
// left end, mirrored, when it flies right.
TEST_F(BulletTest, AShellsSmokeTrailsFromItsBackEndMirroredWithIt) {
  for (bool flipped : {false, true}) {
    engine::RefPtr<NormalBullet> shell = NormalBullet::create();
    shell->setServices(&session.units);
    shell->setIsCannon(true);
    shell->setIsFlipped(flipped);
    ASSERT_TRUE(shell->init());
    engine::ParticleSystem* smoke = nullptr;
    for (engine::Node* child : shell->getSprite()->getChildren()) {
      if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child)) smoke = particles;
    }
    ASSERT_NE(smoke, nullptr) << flipped;
    const engine::Size size = shell->getSprite()->getContentSize();
    EXPECT_EQ(smoke->getPosition(), engine::Vec2(flipped ? 0 : size.width, size.height / 2)) << flipped;
    EXPECT_FLOAT_EQ(smoke->getScaleX(), flipped ? -1.0f : 1.0f) << flipped;
  }
}

TEST_F(BulletTest, ARocketWaitsHiddenAndStillForItsDelayThenFallsAndExplodesOnTheStreet) {
  engine::RefPtr<BulletRocket> rocket = BulletRocket::create();
  rocket->setServices(&session.units);
  ASSERT_TRUE(rocket->init());
  rocket->setParent(layer);
  rocket->setDirection(engine::Vec2(-1, -1).getNormalized());
  rocket->setUnitPosition({1000, kStreet + 300});
  rocket->setDelay(1.5f);
  rocket->setGroundLevel(kStreet);
  // Six quarters make exactly 1.5 seconds, without rounding, since 0.25 is exact in binary. At
  // exactly its delay the rocket still waits; the seventh update is the first to show and move it.
  for (int frame = 0; frame < 6; ++frame) {
    rocket->update(0.25f);
    EXPECT_FALSE(rocket->getSprite()->isVisible());
    EXPECT_EQ(rocket->getUnitPosition(), engine::Vec2(1000, kStreet + 300));
  }
  rocket->update(0.25f);
  EXPECT_TRUE(rocket->getSprite()->isVisible());
  EXPECT_LT(rocket->getUnitPosition().y, kStreet + 300);
  while (!rocket->getIsDestroyed()) rocket->update(0.1f);
  EXPECT_LE(rocket->getUnitPosition().y, kStreet);
  EXPECT_EQ(particleChildren(layer), 1);
  EXPECT_GT(session.camera->getShakeStrength(), 0) << "the view shakes when the blast is in sight";
}

class FireBallTest : public BulletTest {
 protected:
  // The ball is handed to the map, so that map.update() both moves it and lets it hurt. It starts
  // 400 points straight above the street at x 1000, which becomes the middle of the patch.
  BulletFireBall* throwBall(bool burn) {
    BulletFireBall* ball = BulletFireBall::create();
    ball->setServices(&session.units);
    ball->setWidth(200);
    ball->setDuration(3);
    ball->setIsBurn(burn);
    ball->setGroundLevel(kStreet);
    EXPECT_TRUE(ball->init());
    ball->setParent(layer);
    ball->setUnitPosition({1000, kStreet + 400});
    ball->setDirection({0, -1});
    map.pushDinoBullet(ball);
    return ball;
  }
  void stepMap(int frames) {
    for (int i = 0; i < frames; ++i) map.update(kDt);
  }
};

TEST_F(FireBallTest, WithoutFireItVanishesOnLandingAndNeverHurts) {
  ProbeObject* person = ProbeObject::create(1, UNIT_HUMAN, {1000, kStreet + 10});
  map.pushMapObject(person);
  // Held here because the map has dropped the ball by the time its flags are read.
  engine::RefPtr<BulletFireBall> ball = throwBall(false);
  stepMap(11);
  EXPECT_TRUE(ball->getIsDestroyed());
  EXPECT_FALSE(ball->get_isBurningState());
  EXPECT_TRUE(map.getDinoBullets().empty());
  EXPECT_EQ(person->hits, 0);
}

TEST_F(FireBallTest, ABurningPatchHurtsWhatTouchesItsBoxForItsDuration) {
  // The patch spans x 900 to 1100 and a probe reaches 5 points to each side. The one at 1099
  // covers 1094 to 1104 and touches; the one at 1125 begins at 1120 and the one at 880 ends at
  // 885, both clear. The obstacle at 900 touches but is spared for its type.
  struct Case {
    float x;
    UnitType type;
    bool hurt;
  };
  const std::vector<Case> cases = {
      {1000, UNIT_HUMAN, true},    {1099, UNIT_VEHICLE, true}, {1125, UNIT_HUMAN, false},
      {900, UNIT_OBSTACLE, false}, {880, UNIT_HUMAN, false},
  };
  std::vector<ProbeObject*> probes;
  for (const Case& c : cases) {
    probes.push_back(ProbeObject::create(1, c.type, {c.x, kStreet + 10}, {-5, -5, 10, 10}));
    map.pushMapObject(probes.back());
  }
  engine::RefPtr<BulletFireBall> ball = throwBall(true);
  int frames = 0;
  while (!ball->get_isBurningState()) {
    for (ProbeObject* probe : probes) EXPECT_EQ(probe->hits, 0) << "the flying ball is harmless";
    map.update(kDt);
    ++frames;
    ASSERT_LT(frames, 20);
  }
  EXPECT_TRUE(ball->getIsAvailable());
  EXPECT_EQ(ball->getUnitPosition(), engine::Vec2(1000, kStreet));
  EXPECT_EQ(ball->getBoundingBox(), engine::Rect(900, kStreet - 20, 200, 40));
  // The ball's own picture is fully transparent now; the fire is the particle system on its
  // sprite.
  EXPECT_EQ(ball->getSprite()->getOpacity(), 0);
  EXPECT_EQ(particleChildren(ball->getSprite()), 1);
  stepMap(60);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(probes[i]->hits > 0, cases[i].hurt) << "probe at x " << cases[i].x;
    if (cases[i].hurt) {
      EXPECT_GE(probes[i]->hits, 60) << "every frame it touches";
    }
  }
  // It burns out after its three seconds.
  int burning = 60;
  while (!ball->getIsDestroyed()) {
    map.update(kDt);
    ++burning;
    ASSERT_LT(burning, 200);
  }
  // The 60 frames stepped above count too. Three seconds are 180 frames, and the patch ends only
  // once it is past them, in about the 181st.
  EXPECT_NEAR(burning, 181, 1);
}

TEST_F(FireBallTest, AnAsteroidPloughsThroughThreeCarsInARowAndSpins) {
  std::vector<ProbeObject*> cars;
  // The cars stand at x 1300, 1500 and 1700 in the asteroid's path. Hitting them does not use it
  // up: it is still available after 60 frames and ends later by its range.
  for (int i = 0; i < 3; ++i) {
    cars.push_back(
        ProbeObject::create(6, UNIT_VEHICLE, {1300.0f + 200 * static_cast<float>(i), kStreet + 20}));
    map.pushMapObject(cars.back());
  }
  ProbeObject* block = ProbeObject::create(2, UNIT_OBSTACLE, {2100, kStreet + 20});
  map.pushMapObject(block);
  engine::RefPtr<BulletAsteroid> asteroid = BulletAsteroid::create();
  asteroid->setServices(&session.units);
  ASSERT_TRUE(asteroid->init());
  asteroid->setParent(layer);
  asteroid->setUnitPosition({1000, kStreet + 20});
  asteroid->setDirection({1, 0});
  map.pushDinoBullet(asteroid);
  stepMap(60);
  for (ProbeObject* car : cars) EXPECT_GT(car->hits, 0);
  EXPECT_EQ(block->hits, 0);
  EXPECT_NEAR(asteroid->getSpin(), 300, 0.01);
  EXPECT_NEAR(asteroid->getSprite()->getRotation(), 300, 0.01);
  EXPECT_TRUE(asteroid->getIsAvailable());
  stepMap(100);
  EXPECT_TRUE(asteroid->getIsDestroyed()) << "after its 3000 points";
  EXPECT_EQ(particleChildren(layer), 1);
}

TEST_F(FireBallTest, APatchBurnsOutOnlyOnceItsDurationIsPassed) {
  engine::RefPtr<BulletFireBall> ball = throwBall(true);
  // This replaces the three seconds given by throwBall. The duration is still read while the patch
  // burns, so a change after init() counts.
  ball->setDuration(1);
  for (int i = 0; i < 20 && !ball->get_isBurningState(); ++i) map.update(kDt);
  ASSERT_TRUE(ball->get_isBurningState());
  // Exactly its duration of burning: still there; past it: gone.
  ball->update(0.5f);
  // Two halves add up to exactly 1, which is not yet past the duration. Updating the ball
  // directly, not through the map, lets the test choose the step.
  ball->update(0.5f);
  EXPECT_FALSE(ball->getIsDestroyed()) << "after exactly one second";
  ball->update(0.5f);
  EXPECT_TRUE(ball->getIsDestroyed());
}

TEST_F(FireBallTest, AnAsteroidHitsWhatComesWithinItsBox) {
  // Two boxes touch while their centres are less than 75 + 10 = 85 apart, so 80 is a hit and 90 a
  // miss, above and below alike. The car 90 behind starts clear and the gap only grows.
  struct Case {
    float ahead;  // the car's place relative to the asteroid's start…
    float above;  // …and its height above the asteroid's path
    bool hit;
  };
  // The asteroid's box reaches 75 from its centre every way; the car's 10 from its own. A car
  // behind the start is never reached.
  for (const Case& c : {Case{300, 80, true}, Case{300, -80, true}, Case{300, 90, false}, Case{300, -90, false},
                        Case{-90, 0, false}}) {
    ProbeObject* car = ProbeObject::create(6, UNIT_VEHICLE, {1000 + c.ahead, kStreet + 200 + c.above});
    map.pushMapObject(car);
    engine::RefPtr<BulletAsteroid> asteroid = BulletAsteroid::create();
    asteroid->setServices(&session.units);
    ASSERT_TRUE(asteroid->init());
    asteroid->setParent(layer);
    asteroid->setUnitPosition({1000, kStreet + 200});
    asteroid->setDirection({1, 0});
    map.pushDinoBullet(asteroid);
    stepMap(40);
    EXPECT_EQ(car->hits > 0, c.hit) << c.ahead << " ahead, " << c.above << " above";
    // Both are marked destroyed and the map gets one more step to drop them, so that the next case
    // meets neither.
    car->setIsDestroyed(true);
    asteroid->setIsDestroyed(true);
    stepMap(1);
  }
}

// A rocket's or an asteroid's burst shakes the view when it lies in the view or within 50
// points of it.
TEST_F(BulletTest, ABurstShakesTheViewOnlyWithinFiftyPointsOfIt) {
  struct Case {
    const char* what;
    std::function<Bullet*()> make;
  };
  const std::vector<Case> cases = {{"rocket",
                                    [this] {
                                      BulletRocket* rocket = BulletRocket::create();
                                      rocket->setServices(&session.units);
                                      EXPECT_TRUE(rocket->init());
                                      return rocket;
                                    }},
                                   {"asteroid", [this] {
                                      BulletAsteroid* asteroid = BulletAsteroid::create();
                                      asteroid->setServices(&session.units);
                                      EXPECT_TRUE(asteroid->init());
                                      return asteroid;
                                    }}};
  for (const Case& c : cases) {
    for (float outside : {40.0f, 60.0f}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(outside) + " left of the view");
      session.camera.reset();
      MyCamera* camera = session.camera.get();
      camera->setLimit(0, 0, 10000, 2000);
      const engine::Vec2 view = camera->getPosition();
      engine::RefPtr<Bullet> bullet = c.make();
      bullet->setParent(layer);
      // Halfway up the view's height, the bullet is level with the view, so only its distance from
      // the left edge decides.
      bullet->setUnitPosition({view.x - outside, view.y + camera->getViewSize().height / 2});
      // The burst is set off directly, so no flight can change the distance being tested.
      bullet->hit();
      EXPECT_EQ(camera->getShakeStrength(), outside < 50 ? 30 : 0);
    }
  }
}

TEST_F(BulletTest, ARocketTrailsSmokeTwiceTheUsualSizeFromTheRightEndOfItsPictureHalfwayUp) {
  engine::RefPtr<BulletRocket> rocket = BulletRocket::create();
  rocket->setServices(&session.units);
  ASSERT_TRUE(rocket->init());
  engine::ParticleSystem* smoke = nullptr;
  for (engine::Node* child : rocket->getSprite()->getChildren()) {
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child)) smoke = particles;
  }
  ASSERT_NE(smoke, nullptr);
  EXPECT_FLOAT_EQ(smoke->getScale(), 2);
  const engine::Size size = rocket->getSprite()->getContentSize();
  // With a height of 0, halfway up would equal the bottom and the check below would prove nothing.
  ASSERT_GT(size.height, 0);
  EXPECT_EQ(smoke->getPosition(), engine::Vec2(size.width, size.height / 2));
}

}  // namespace
