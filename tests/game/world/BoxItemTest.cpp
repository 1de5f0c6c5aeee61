/*
 * Follows a carried box through being hit, let go, landing and, for BoxTNT, burning and exploding.
 * carried hangs a box in a real MapGame, framesUntil drives the map at a fixed step, and the
 * results are read from the box's flags, the person's hit count and the drops and particles that
 * the services record. No carrier takes part: the tests switch gravity on, move the box or call
 * releaseFromCarrier in its place.
 */
#include "game/world/BoxItem.h"

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "game/world/MapGame.h"
#include "support/LogCapture.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kStreet = 120;

// Boxes on a map whose services record the drops, with a person in reach of any explosion.
class BoxItemTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    addTestFrames({"box_item.png", "box_tnt.png"});
    map.setLevel(&level);
    map.setServices(&services);
    map.setGroundLevel(static_cast<int>(kStreet));
    map.setParent(layer);
    // Stands 100 points to the side of where the boxes hang, so a box that falls straight down
    // lands within reach.
    person = ProbeObject::create(1, UNIT_HUMAN, engine::Vec2(700, kStreet));
    map.pushMapObject(person);
  }

  // A box hanging at (600, 500) as a carrier holds it: no gravity.
  template <typename Box>
  Box* carried() {
    Box* box = Box::create();
    box->setGroundLevel(kStreet);
    box->setUnitPosition(engine::Vec2(600, 500));
    map.pushMapObject(box);
    return box;
  }

  // Map frames until the condition holds: the frames taken, or -1.
  template <typename Condition>
  int framesUntil(Condition condition, int limit = 600) {
    // The condition is looked at only after an update, so the smallest answer is 1. A condition
    // that is never true simply runs limit frames and gives -1, which serves to let time pass; the
    // default 600 frames are ten seconds.
    for (int i = 1; i <= limit; ++i) {
      map.update(kDt);
      if (condition()) return i;
    }
    return -1;
  }

  int breakParticles() const {
    int n = 0;
    for (const auto& particle : services.particles) n += particle.file == "particle_texture.plist";
    return n;
  }

  LogCapture log;
  FakeLevel level;
  // The map is given pointers to the level and the services. Members are destroyed in reverse
  // order, so declaring it after them makes it go first.
  RecordingServices services{session};
  MapGame map;
  ProbeObject* person = nullptr;
};

TEST_F(BoxItemTest, ABoxIsAFlyingObstacleTaggedLikeABlock) {
  BoxItem* box = carried<BoxItem>();
  EXPECT_EQ(box->getUnitType(), UNIT_OBSTACLE);
  EXPECT_EQ(box->getSprite()->getTag(), 2);
  EXPECT_TRUE(box->getIsFlyUnit());
  // Measured from the unit's position and centred on it: the origin is minus half the width and
  // minus half the height.
  EXPECT_EQ(box->getBounding(), engine::Rect(-60, -100, 120, 200));
  EXPECT_FALSE(box->getEnableGravity());
  map.update(kDt);
  EXPECT_EQ(box->getUnitPosition(), engine::Vec2(600, 500)) << "it hangs while carried";
}

TEST_F(BoxItemTest, ABoxHitWhileCarriedDropsAtOnceAndGoesWhenLetGo) {
  BoxItem* box = carried<BoxItem>();
  box->beAttacked();
  EXPECT_TRUE(box->getIsBreak());
  ASSERT_EQ(services.drops.size(), 1u);
  EXPECT_EQ(services.drops[0].chance, 100);
  EXPECT_EQ(services.drops[0].position, engine::Vec2(600, 500));
  EXPECT_EQ(breakParticles(), 1);
  box->beAttacked();
  EXPECT_EQ(services.drops.size(), 1u) << "it breaks once";
  // Broken is not yet destroyed: the box stays until releaseFromCarrier lets it go.
  EXPECT_FALSE(box->getIsDestroyed());
  box->releaseFromCarrier();
  EXPECT_TRUE(box->getIsDestroyed());
}

TEST_F(BoxItemTest, AnUnbrokenBoxLetGoFallsAndBreaksWhereItLands) {
  BoxItem* box = carried<BoxItem>();
  box->setEnableGravity(true);
  box->releaseFromCarrier();
  EXPECT_FALSE(box->getIsDestroyed());
  // It has 380 points to fall, from 500 to 120, so more than ten frames show that the landing
  // ended it and not the release.
  EXPECT_GT(framesUntil([&] { return box->getIsDestroyed(); }), 10);
  ASSERT_EQ(services.drops.size(), 1u);
  EXPECT_NEAR(services.drops[0].position.y, kStreet, 20) << "dropped on the street";
  EXPECT_EQ(person->hits, 0) << "an ordinary box does not explode";
}

TEST_F(BoxItemTest, AnExplosiveBoxLandingUnbrokenExplodesTheNextFrame) {
  BoxTNT* box = carried<BoxTNT>();
  // Five points above the street, so it lands almost at once. Landing only marks the box broken;
  // the explosion comes with the next update, which is why hits is still 0 in between.
  box->setUnitPosition(engine::Vec2(600, kStreet + 5));
  box->setEnableGravity(true);
  const int landed = framesUntil([&] { return box->getIsBreak(); });
  ASSERT_GT(landed, 0);
  EXPECT_EQ(person->hits, 0);
  map.update(kDt);
  EXPECT_TRUE(box->getIsDestroyed());
  EXPECT_EQ(person->hits, 1) << "100 points away, inside the radius of 300";
  map.update(kDt);
  EXPECT_EQ(person->hits, 1) << "it explodes once";
  EXPECT_TRUE(services.drops.empty()) << "an explosive box drops nothing";
}

TEST_F(BoxItemTest, AnExplosiveBoxHitInTheAirExplodesAboutASecondLaterWhenItLandsMeanwhile) {
  BoxTNT* box = carried<BoxTNT>();
  box->beAttacked();
  EXPECT_TRUE(box->getIsBreak());
  EXPECT_FLOAT_EQ(box->getFuse(), 0);
  // Half a second burning in the claws, then it lands: a second off the fuse.
  ASSERT_EQ(framesUntil([] { return false; }, 30), -1);
  box->setEnableGravity(true);
  box->setUnitPosition(engine::Vec2(600, kStreet + 1));
  const int frames = framesUntil([&] { return box->getIsDestroyed(); });
  // Left alone the fuse takes 120 frames. Thirty have burned in the air and landing takes off 60,
  // so about 30 remain: 30 + 30 = 60, with two frames to spare for the landing itself.
  EXPECT_NEAR(30 + frames, 60, 2);
  EXPECT_EQ(person->hits, 1);
}

TEST_F(BoxItemTest, AnExplosiveBoxBurnsFromTheMiddleOfItsPictureAHundredPointsUp) {
  BoxTNT* box = carried<BoxTNT>();
  engine::Sprite* picture = box->getSprite();
  box->beAttacked();
  const RecordingServices::Particle* fire = nullptr;
  for (const auto& particle : services.particles)
    if (particle.file == "particles/particle_fire.plist") fire = &particle;
  ASSERT_NE(fire, nullptr) << "the box catches fire";
  EXPECT_EQ(fire->parent, picture) << "the fire rides on the box";
  // With no width, half of it would be 0 and the middle could not be told from the left edge.
  ASSERT_GT(picture->getContentSize().width, 0);
  EXPECT_EQ(fire->position, engine::Vec2(picture->getContentSize().width / 2, 100));
  EXPECT_FALSE(fire->duration) << "it burns for the file's time";
}

TEST_F(BoxItemTest, AnExplosiveBoxHitAndLeftBurningExplodesAfterTwoSeconds) {
  BoxTNT* box = carried<BoxTNT>();
  box->beAttacked();
  // Gravity stays off, so no landing shortens the fuse: two seconds at 60 frames each are 120.
  EXPECT_NEAR(framesUntil([&] { return box->getIsDestroyed(); }), 120, 2);
  // One frame more, so that a second explosion would be counted if the destroyed box made one.
  map.update(kDt);
  int explosions = 0;
  for (const auto& particle : services.particles)
    explosions += particle.file == "particles/particle_explode.plist";
  EXPECT_EQ(explosions, 1);
}

}  // namespace
