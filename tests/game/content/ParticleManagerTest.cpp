/*
 * Creates effects through the session's particle manager, hangs them on a node in a running scene
 * and steps frames until they are gone. Both tests judge this by the child count of that one
 * parent, which the fixture makes anew in each set-up, so nothing but the effect under test may be
 * added to it.
 */
#include "game/content/ParticleManager.h"

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include <optional>
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"
#include "support/LayerSessions.h"
#include "support/LogCapture.h"

namespace {

class ParticleManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_ASSETS_DIR);
    parent = engine::Node::create();
    runScene()->addChild(parent);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Director::purgeDirector();
  }

  // Steps frames of 1/60 s until the parent has no child left; the seconds that took.
  float secondsUntilEmpty(float limit) {
    float elapsed = 0;
    // The limit ends the loop when an effect never leaves, so a failure shows as a child still
    // present afterwards and not as a hang.
    while (parent->getChildrenCount() > 0 && elapsed < limit) {
      step(1.0f / 60);
      elapsed += 1.0f / 60;
    }
    return elapsed;
  }

  engine::Node* parent = nullptr;
  ContentSession session;
};

TEST_F(ParticleManagerTest, EffectIsPlacedForTheWorldCameraAndRemovesItselfWhenDone) {
  engine::ParticleSystem* effect =
      session.particles->createParticle(engine::Vec2(120, 45), parent, "particles/particle_explode.plist");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->getParent(), parent);
  EXPECT_EQ(effect->getLocalZOrder(), 10000);
  EXPECT_EQ(effect->getPosition(), engine::Vec2(120, 45));
  EXPECT_EQ(effect->getPositionType(), engine::ParticleSystem::PositionType::GROUPED);
  EXPECT_EQ(effect->getCameraMask(), 2);
  EXPECT_TRUE(effect->isAutoRemoveOnFinish());

  // Still there while it emits and its particles live (0.15 s of emission, 0.6 s lives).
  step(1.0f / 60, 12);
  // Twelve frames make 0.2 s, past the emission but well short of the particles' lives, so some
  // must still be counted.
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_GT(effect->getParticleCount(), 0);

  const float seconds = secondsUntilEmpty(5);
  EXPECT_EQ(parent->getChildrenCount(), 0u) << "the effect must remove itself once finished";
  EXPECT_LT(seconds, 2.0f);
}

TEST_F(ParticleManagerTest, MissingFileIsLoggedAndGivesAnEffectThatGoesAtOnce) {
  LogCapture log;
  engine::ParticleSystem* effect =
      session.particles->createParticle(engine::Vec2(0, 0), parent, "particles/no_such_effect.plist");
  ASSERT_NE(effect, nullptr) << "callers configure the result without checking it";
  effect->setScale(2);
  EXPECT_TRUE(log.has("CONTENT", "particles/no_such_effect.plist"));
  // The time is a sum of 1/60 s steps, so this bound allows two frames and a third would fail it.
  EXPECT_LE(secondsUntilEmpty(1), 2.0f / 60);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
