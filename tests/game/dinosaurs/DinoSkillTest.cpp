/*
 * Checks the skill button and the link between a dinosaur and its skill: recharging, acceptance,
 * locks on movement and biting, and what happens when an animation is missing. The cooldown runs
 * down from 1 to 0, and skill() starts the skill only at 0 and only if the skill agrees. While
 * active, a skill can block commands and take over the hit moments that isFrameBite() and
 * doneAttack() otherwise handle for bites. HoldingSkill stands in for a real skill so that a test
 * decides when it strikes and when it ends.
 */
#include <gtest/gtest.h>
#include "engine/app/Director.h"

#include "DinoTestSupport.h"
#include "game/dinosaurs/DinoSkill.h"

namespace dinotest {
namespace {

// A skill that runs until told to stop and may hold the dinosaur's movement and bite.
class HoldingSkill : public DinoSkill {
 public:
  static HoldingSkill* create(bool locksMove, bool locksAttack) {
    auto* skill = new HoldingSkill();
    skill->lockMove = locksMove;
    skill->lockAttack = locksAttack;
    skill->autorelease();
    return skill;
  }
  bool isHitFrame() override { return hitFrame; }
  void onHit() override { ++hits; }
  bool hitFrame = false;
  int hits = 0;
};

class DinoSkillTest : public DinoFixture {};

TEST_F(DinoSkillTest, EachMainDinosaurHasItsAnchorAndRechargeRate) {
  struct Case {
    MainDinoType type;
    engine::Vec2 anchor;
    float rate;
  };
  for (const Case& c :
       {Case{MAIN_TREX, {0.5f, 0.23f}, 0.04f}, Case{MAIN_GIGANOTO, {0.5f, 0.26f}, 0.04f},
        Case{MAIN_SPINO, {0.5f, 0.26f}, 0.035f}, Case{MAIN_ACROCANTHO, {0.5f, 0.26f}, 0.07f},
        Case{MAIN_YUTYRANNUS, {0.5f, 0.23f}, 0.03f}, Case{MAIN_GIGANTORAPTOR, {0.5f, 0.23f}, 0.04f}}) {
    SCOPED_TRACE(c.type);
    session.profile->setSelectedMain(c.type);
    // The log is emptied before the dinosaur is made, so the count below covers only the messages
    // of this type.
    log.lines.clear();
    makeDino();
    EXPECT_EQ(dino->getSprite()->getAnchorPoint(), c.anchor);
    EXPECT_FLOAT_EQ(dino->getSkillRechargeRate(), c.rate);
    ASSERT_NE(dino->getSkill(), nullptr);
    EXPECT_EQ(log.count("no animation"), 0) << "its own pack: " << getMainDinoNameString(c.type);
  }
}

TEST_F(DinoSkillTest, InitStartsFromTheUpgradesOfTheSelectedDinosaur) {
  session.profile->setDinoHealLevel(1);
  session.profile->setDinoJumpLevel(1);
  // Heal and jump are at level 1, giving 200 hit points and 90 * 10 = 900 jump power, while speed
  // stays at its default of 50, or 5 points per step.
  makeDino();
  EXPECT_EQ(dino->getHp(), 200);
  EXPECT_EQ(dino->getCurrentHp(), 200);
  EXPECT_FLOAT_EQ(dino->getJumpPower(), 900);
  EXPECT_FLOAT_EQ(dino->getSpeed(), 5);
  EXPECT_FLOAT_EQ(dino->getCurrentSkillCooldown(), 1);
  EXPECT_EQ(dino->getState(), DINO_IDLE);
  EXPECT_EQ(dino->getDirectionMove(), MOVE_RIGHT);
  EXPECT_TRUE(dino->getSprite()->isFlippedX()) << "facing right";
  EXPECT_TRUE(dino->getEnableGravity());
  EXPECT_EQ(dino->getBounding(), engine::Rect(-166, -9, 81, 120));
}

TEST_F(DinoSkillTest, TheCooldownRechargesTwiceAsFastPoweredUpAndNotWhileTheSkillRuns) {
  enum Condition { PLAIN, POWERED_UP, SKILL_RUNNING };
  struct Case {
    Condition condition;
    float after;
  };
  // From 0.5, one second takes off 0.04 and leaves 0.46, or twice that when powered up and leaves
  // 0.42. A running skill leaves it at 0.5. The power-up lasts 5 s, so it covers all 60 frames.
  for (const Case& c : {Case{PLAIN, 0.46f}, Case{POWERED_UP, 0.42f}, Case{SKILL_RUNNING, 0.5f}}) {
    SCOPED_TRACE(c.condition);
    makeDino();  // the T-rex: 0.04 per second
    if (c.condition == POWERED_UP) dino->powerUp();
    if (c.condition == SKILL_RUNNING) {
      dino->setSkill(HoldingSkill::create(false, false));
      ASSERT_TRUE(dino->getSkill()->active());
    }
    dino->setCurrentSkillCooldown(0.5f);
    frames(60);
    EXPECT_NEAR(dino->getCurrentSkillCooldown(), c.after, 1e-4f);
  }
}

TEST_F(DinoSkillTest, TheCooldownBottomsOutAtZero) {
  makeDino();
  // One frame takes off 0.04 / 60, about 0.00067, so the value first drops to about -0.00017. The
  // lower bound is applied in the following update, which is why two frames are needed.
  dino->setCurrentSkillCooldown(0.0005f);
  frame();
  EXPECT_LT(dino->getCurrentSkillCooldown(), 0);
  frame();
  EXPECT_FLOAT_EQ(dino->getCurrentSkillCooldown(), 0);
}

TEST_F(DinoSkillTest, ASkillIsUsedOnlyWhenRechargedAndAccepted) {
  makeDino();
  // A skill that declines leaves the button charged.
  dino->getSprite()->setPosition(engine::Vec2(1000, kStreet + 200));
  // In this state, 200 points above the street, the T-rex's own skill declines to start. With the
  // cooldown at 0, the refusal can come only from the skill.
  dino->setState(DINO_LAND);
  dino->setCurrentSkillCooldown(0);
  EXPECT_FALSE(dino->skill());
  EXPECT_FLOAT_EQ(dino->getCurrentSkillCooldown(), 0) << "the button stays charged";

  dino->setSkill(HoldingSkill::create(false, false));
  dino->setCurrentSkillCooldown(0.1f);
  EXPECT_FALSE(dino->skill()) << "still recharging";
  EXPECT_FALSE(dino->getSkill()->getIsActive());
  dino->setCurrentSkillCooldown(0);
  EXPECT_TRUE(dino->skill());
  EXPECT_FLOAT_EQ(dino->getCurrentSkillCooldown(), 1);
  EXPECT_FALSE(dino->skill()) << "already running";
}

TEST_F(DinoSkillTest, ASkillThatHoldsMovementAndBiteLeavesTheDinosaurToIt) {
  makeDino();
  HoldingSkill* holding = HoldingSkill::create(true, true);
  dino->setSkill(holding);
  // Started directly, without skill(), so the cooldown plays no part here.
  holding->active();
  const engine::Vec2 at = dino->getPosition();

  dino->setQueueMove(true);
  dino->jump();
  dino->bite();
  frame();
  EXPECT_EQ(dino->getPosition(), at);
  EXPECT_EQ(dino->getState(), DINO_IDLE);
  EXPECT_EQ(dino->getQueuedAction(), DINO_IDLE) << "neither is queued";
  EXPECT_FALSE(dino->isAbleToClimb());

  // Its own hit moments replace the bite's, and each hit goes to it.
  dino->setIsAttack(true);
  EXPECT_FALSE(dino->isFrameBite());
  holding->hitFrame = true;
  EXPECT_TRUE(dino->isFrameBite());
  dino->doneAttack();
  EXPECT_EQ(holding->hits, 1);
  EXPECT_TRUE(dino->getIsAttack()) << "the skill strikes again";

  // Death ends it.
  dino->beHit(1000);
  EXPECT_FALSE(holding->getIsActive());
  EXPECT_FALSE(holding->isLockMove());
  EXPECT_FALSE(dino->isAbleToClimb()) << "and the dead climb no walls";
}

TEST_F(DinoSkillTest, ASkillHoldsTheDinosaurInItsStateOrPlaysItsActionOnce) {
  makeDino();
  dino->lockInState(DINO_ATTACK, true);
  EXPECT_EQ(dino->getState(), DINO_ATTACK);
  EXPECT_FALSE(dino->getCanAct());
  // One second is twice the length of the attack animation, so an ordinary bite would have ended
  // by now.
  frames(60);
  EXPECT_EQ(dino->getState(), DINO_ATTACK) << "until the skill calls idle()";
  dino->idle();
  EXPECT_TRUE(dino->getCanAct());

  dino->doAction("skill");  // 0.3 s
  EXPECT_EQ(dino->getState(), DINO_ACTION);
  EXPECT_FALSE(dino->getCanAct());
  const int lasted = framesUntil([this] { return dino->getState() == DINO_IDLE; });
  EXPECT_NEAR(lasted, 18, 1);
  EXPECT_TRUE(dino->getCanAct());
}

TEST_F(DinoSkillTest, AMissingAnimationIsReportedOnceAndNeverLocksTheDinosaur) {
  engine::Director::getInstance()->getAnimationCache()->removeAnimation("trex_attack1");
  engine::Director::getInstance()->getAnimationCache()->removeAnimation("trex_attack2");
  makeDino();
  for (int i = 0; i < 3; ++i) {
    dino->bite();
    EXPECT_EQ(dino->getState(), DINO_ATTACK);
    // With no animation to wait for, the bite has to end within 5 frames instead of the usual 30.
    // The 40 frames after it let the interval between bites pass, so the next bite() starts at
    // once and is not queued.
    EXPECT_GT(framesUntil([this] { return dino->getCanAct(); }, 5), 0) << "the bite still ends";
    frames(40);
  }
  EXPECT_GE(log.count("CONTENT: dino/dino_trex.xml: no animation \"trex_attack"), 1);
  EXPECT_LE(log.count("CONTENT: dino/dino_trex.xml: no animation \"trex_attack"), 2) << "once per name";
}

TEST_F(DinoSkillTest, TheBaseStartsOnceCountsItsTimeAndStops) {
  engine::RefPtr<DinoSkill> base(new DinoSkill());
  base->release();  // the RefPtr holds the one reference
  EXPECT_TRUE(base->active());
  EXPECT_FALSE(base->active());
  base->update(0.25f);
  EXPECT_FLOAT_EQ(base->getActiveTime(), 0.25f);
  EXPECT_FALSE(base->isLockMove());
  base->deactive();
  EXPECT_FALSE(base->getIsActive());
  EXPECT_FLOAT_EQ(base->getActiveTime(), 0);
  // deactive() has already set the time to 0, so a whole second added while inactive would show
  // clearly.
  base->update(1);
  EXPECT_FLOAT_EQ(base->getActiveTime(), 0) << "time counts only while active";
  engine::AutoreleasePool::getInstance().clear();
}

}  // namespace
}  // namespace dinotest
