/*
 * Runs actions on nodes in a live scene, advances time by fixed steps and checks the node's state
 * after a known number of frames. ActionTest gives each test a running scene with one plain node,
 * and AnimateTest adds a sprite with four frames on top of that. Nothing moves between calls to
 * step(), so each expected value follows from the step length and the number of steps. Several
 * tests add up steps that are not exact in binary, so they also rely on the actions tolerating
 * small rounding errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

class ActionTest : public SceneFixture {
 protected:
  // The base comes first, as runScene() belongs to it. The node must be in the running scene, or
  // its actions would wait and no time would pass for them.
  void SetUp() override {
    SceneFixture::SetUp();
    scene = runScene();
    node = Node::create();
    scene->addChild(node);
  }

  // Steps frames of dt until the node has no action left; returns the number of frames.
  int framesUntilDone(float dt, int limit = 1000) {
    // Steps before it looks, so an action that ends on the first step counts as 1. If the limit
    // runs out the result is -1, which matches no expected count.
    for (int frame = 1; frame <= limit; ++frame) {
      step(dt);
      if (node->getNumberOfRunningActions() == 0) return frame;
    }
    return -1;
  }

  // Plain pointers: the node is held by the scene as its child, not by the fixture.
  Scene* scene = nullptr;
  Node* node = nullptr;
};

// The end values are compared with ==, so an action must land on its target exactly and not on a
// sum of rounded steps. Sixty float steps of 1/60, for instance, need not add up to exactly 1.
TEST_F(ActionTest, IntervalActionsFinishOnTheNthFrameWithTheirExactEndValue) {
  struct Case {
    const char* what;
    // A factory, so each action is created only when its row is run.
    std::function<Action*()> make;
    float dt;
    int frames;
    std::function<bool(Node*)> atEnd;
  };
  // The frame count is the duration divided by the step: RotateBy takes 3 s at 60 frames a second,
  // so 180 frames.
  const Case cases[] = {
      {"MoveTo", [] { return MoveTo::create(1, Vec2(0.3f, 7.1f)); }, 0.25f, 4,
       [](Node* n) { return n->getPosition() == Vec2(0.3f, 7.1f); }},
      {"MoveTo at 60 fps", [] { return MoveTo::create(1, Vec2(0.3f, 7.1f)); }, 1.0f / 60, 60,
       [](Node* n) { return n->getPosition() == Vec2(0.3f, 7.1f); }},
      {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(10, -4)); }, 0.1f, 5,
       [](Node* n) { return n->getPosition() == Vec2(10, -4); }},
      {"JumpBy lands", [] { return JumpBy::create(0.6f, Vec2(30, 0), 50, 2); }, 0.1f, 6,
       [](Node* n) { return n->getPosition() == Vec2(30, 0); }},
      {"ScaleTo", [] { return ScaleTo::create(0.3f, 1.5f); }, 0.1f, 3,
       [](Node* n) { return n->getScaleX() == 1.5f; }},
      {"RotateBy", [] { return RotateBy::create(3, 360); }, 1.0f / 60, 180,
       [](Node* n) { return n->getRotation() == 360; }},
      {"FadeOut", [] { return FadeOut::create(0.2f); }, 0.05f, 4,
       [](Node* n) { return n->getOpacity() == 0; }},
      {"TintTo", [] { return TintTo::create(0.2f, Color3B(0, 100, 255)); }, 0.1f, 2,
       [](Node* n) { return n->getColor() == Color3B(0, 100, 255); }},
      {"EaseOut", [] { return EaseOut::create(MoveTo::create(0.5f, Vec2(100, 0)), 2); }, 0.1f, 5,
       [](Node* n) { return n->getPosition() == Vec2(100, 0); }},
      {"EaseBounceOut", [] { return EaseBounceOut::create(ScaleTo::create(0.5f, 1.0f)); }, 0.1f, 5,
       [](Node* n) { return n->getScaleX() == 1.0f; }},
      {"EaseBackOut", [] { return EaseBackOut::create(MoveTo::create(0.3f, Vec2(5, 5))); }, 0.1f, 3,
       [](Node* n) { return n->getPosition() == Vec2(5, 5); }},
      {"EaseSineInOut", [] { return EaseSineInOut::create(MoveBy::create(0.2f, Vec2(8, 0))); }, 0.1f, 2,
       [](Node* n) { return n->getPosition() == Vec2(8, 0); }},
  };
  for (const Case& c : cases) {
    // All rows share one node, so each starts from the same state. MoveBy reaches (10, -4) only
    // from zero, and the scale starts at 0.1 so that scaling to 1.0 is a visible change.
    node->setPosition(Vec2::ZERO);
    node->setScale(0.1f);
    node->setRotation(0);
    node->setOpacity(255);
    node->setColor(Color3B::WHITE);
    node->runAction(c.make());
    // This call does the stepping, so it has to come before the check of the end state.
    EXPECT_EQ(framesUntilDone(c.dt), c.frames) << c.what;
    EXPECT_TRUE(c.atEnd(node)) << c.what;
  }
}

TEST_F(ActionTest, EasesBendTheWayButNotTheEnds) {
  node->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
  step(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 25);  // 0.5²
  // Stopped before the position is reset, or the half-finished move would go on pulling the node
  // along with the next one.
  node->stopAllActions();
  node->setPosition(Vec2::ZERO);
  node->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
  step(0.7f);
  EXPECT_GT(node->getPositionX(), 100);  // overshoots before settling
}

TEST_F(ActionTest, ACallAfterADelayHappensOnTheFrameTheDelayEnds) {
  int calledOnFrame = 0;
  // Declared outside the loop because the callback reads it by reference to learn the current
  // frame. A delay of 0.5 s at 60 frames a second ends on frame 30; the loop runs on to 40 so that
  // a late call shows its actual frame.
  int frame = 0;
  node->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calledOnFrame = frame; }), nullptr));
  for (frame = 1; frame <= 40; ++frame) step(1.0f / 60);
  EXPECT_EQ(calledOnFrame, 30);
}

TEST_F(ActionTest, SequencesHandLeftoverTimeOnAndRunInstantStepsInTheSameFrame) {
  std::vector<std::string> events;
  node->runAction(Sequence::create(
      MoveBy::create(0.3f, Vec2(30, 0)), CallFunc::create([&] { events.push_back("moved"); }),
      CallFunc::create([&] { events.push_back("again"); }), MoveBy::create(0.3f, Vec2(0, 30)), nullptr));
  step(0.25f);
  EXPECT_TRUE(events.empty());
  step(0.25f);  // 0.5 s: the first move ended at 0.3, both calls ran, the second move is 0.2 s in
  EXPECT_EQ(events, (std::vector<std::string>{"moved", "again"}));
  EXPECT_FLOAT_EQ(node->getPositionX(), 30);
  // The second move has had 0.2 of its 0.3 s, so it is at 30 x 2/3 = 20. The remaining 0.1 s is
  // the single frame counted next.
  EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
  EXPECT_EQ(framesUntilDone(0.1f), 1);
  EXPECT_EQ(node->getPosition(), Vec2(30, 30));
}

TEST_F(ActionTest, SpawnsRunTogetherAndLastAsLongAsTheLongest) {
  node->runAction(Spawn::create(MoveTo::create(0.2f, Vec2(10, 0)), ScaleTo::create(0.4f, 2), nullptr));
  step(0.2f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
  // The spawn counts as one action and is still there for the scaling, although its move has
  // ended.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(framesUntilDone(0.2f), 1);
  EXPECT_EQ(node->getScaleX(), 2);
}

TEST_F(ActionTest, RepeatsRunTheGivenNumberOfRoundsAndRepeatForeverNeverEnds) {
  int calls = 0;
  node->runAction(Repeat::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr), 3));
  // Three rounds of 0.1 s are 0.3 s, or six steps of 0.05.
  EXPECT_EQ(framesUntilDone(0.05f), 6);
  EXPECT_EQ(calls, 3);

  calls = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr)));
  // 100 steps of 0.05 make 5 s, which is 50 rounds of 0.1 s.
  step(0.05f, 100);
  EXPECT_EQ(calls, 50);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
  Action* move = MoveBy::create(1, Vec2(10, 0));
  move->setTag(7);
  node->runAction(move);
  node->runAction(RotateBy::create(1, 90));
  // Compared by pointer: the action found is the very object that was started, not a copy.
  EXPECT_EQ(node->getActionByTag(7), move);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ANodeRemovedWithCleanupStopsItsActionsAndIsReleased) {
  int calls = 0;
  Node* child = Node::create();
  // Our own reference keeps the child alive after removal, so it can still be asked about its
  // actions and count. The release at the end balances it.
  child->retain();
  scene->addChild(child);
  child->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr)));
  step(0.1f);
  EXPECT_EQ(calls, 1);
  child->removeFromParent();
  // Long enough for three more calls if the action were still running.
  step(0.1f, 3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(child->getReferenceCount(), 1u);  // only ours: the action manager let go
  child->release();
}

TEST_F(ActionTest, RemoveSelfInASequenceEndsTheNodeAndTheSequence) {
  // Held here because RemoveSelf takes the child out of the scene, and its parent is checked
  // afterwards.
  RefPtr<Node> child = Node::create();
  scene->addChild(child);
  bool after = false;
  child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                    CallFunc::create([&] { after = true; }), nullptr));
  step(0.1f);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_FALSE(after);  // the node's cleanup stopped the sequence
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  Node* waiting = Node::create();
  waiting->runAction(MoveBy::create(0.2f, Vec2(10, 0)));
  step(0.1f);
  EXPECT_EQ(waiting->getPosition(), Vec2::ZERO);
  // The 0.1 s that passed outside the scene does not count. One step after entering, the move is
  // half done at 5, not finished at 10.
  scene->addChild(waiting);
  step(0.1f);
  EXPECT_FLOAT_EQ(waiting->getPositionX(), 5);
  waiting->pause();
  step(0.1f);
  EXPECT_FLOAT_EQ(waiting->getPositionX(), 5);
}

TEST_F(ActionTest, ClonesRunAfreshWithTheSameParameters) {
  Action* original = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), ScaleTo::create(0.1f, 3), nullptr);
  node->runAction(original);
  Node* other = Node::create();
  scene->addChild(other);
  // Cloned after the original was started, and run on another node, so the clone has to keep its
  // own target and progress.
  other->runAction(original->clone());
  step(0.1f, 2);
  EXPECT_EQ(other->getPosition(), Vec2(1, 0));
  EXPECT_EQ(other->getScaleX(), 3);
}

TEST_F(ActionTest, SpeedScalesTime) {
  node->runAction(Speed::create(MoveBy::create(1, Vec2(10, 0)), 2));
  // One second at double speed lasts 0.5 s, so two steps of 0.25.
  EXPECT_EQ(framesUntilDone(0.25f), 2);
}

TEST_F(ActionTest, BlinkRestoresVisibility) {
  node->runAction(Blink::create(1, 4));
  // Four blinks in 1 s take 0.25 s each, and 0.1 s falls in the hidden first half of the first
  // one.
  step(0.1f);
  EXPECT_FALSE(node->isVisible());
  framesUntilDone(0.1f);
  EXPECT_TRUE(node->isVisible());
}

class AnimateTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // One white page of 32 x 8 pixels at four bytes each, just wide enough for four frames of 8 x
    // 8; the last covers x from 24 to 32.
    std::vector<std::uint8_t> pixels(32 * 8 * 4, 255);
    Texture2D* page = Texture2D::createWithRGBA(pixels.data(), 32, 8);
    for (int i = 0; i < 4; ++i)
      frames.pushBack(SpriteFrame::createWithTexture(page, Rect(8.0f * i, 0, 8, 8)));
    // Starts on the one frame that threeFrames() leaves out, so a restored original cannot be
    // mistaken for a frame of the animation.
    sprite = Sprite::createWithSpriteFrame(frames.at(3));
    scene->addChild(sprite);
  }

  // Three frames of 0.1 s played once, 0.3 s in all. `restore` decides whether the sprite goes
  // back to its earlier frame at the end.
  Animation* threeFrames(bool restore) {
    Vector<SpriteFrame*> shown;
    for (int i = 0; i < 3; ++i) shown.pushBack(frames.at(static_cast<std::size_t>(i)));
    Animation* animation = Animation::createWithSpriteFrames(shown, 0.1f, 1);
    animation->setRestoreOriginalFrame(restore);
    return animation;
  }

  Vector<SpriteFrame*> frames;
  Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, FramesShowInTurnAndTheLastStaysAtTheEnd) {
  Animate* animate = Animate::create(threeFrames(false));
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
  sprite->runAction(animate);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames.at(0)));  // the first frame at once
  step(0.1f);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames.at(1)));
  // Brings the time to 0.3 s, where the animation ends and the third frame has to stay.
  step(0.1f, 2);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames.at(2)));
}

TEST_F(AnimateTest, RestoringTheOriginalFrameBringsBackWhatWasShownBefore) {
  sprite->runAction(Animate::create(threeFrames(true)));
  step(0.1f, 3);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames.at(3)));
}

TEST_F(AnimateTest, RepeatForeverLoopsTheFrames) {
  sprite->runAction(RepeatForever::create(Animate::create(threeFrames(false))));
  // 0.4 s is one full round of 0.3 plus 0.1, which is the second frame of the next round.
  step(0.1f, 4);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames.at(1)));
}

}  // namespace
}  // namespace engine
