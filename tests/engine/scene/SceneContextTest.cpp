/*
 * Checks how nodes are bound to a context, whose scheduler, action manager and caches serve them.
 * A node takes the context that is current when it is made, and joining a tree moves it and its
 * subtree to that tree's context. The tests therefore switch the current context around each
 * creation, then count timer ticks and action steps to see whose services ran. A context that has
 * shut down can still be pointed to by its nodes, but offers them nothing.
 */
#include "engine/scene/SceneContext.h"

#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TextureCache.h"
#include "support/SceneFixture.h"
#include "support/TemporaryContent.h"

namespace engine {
namespace {

// Counts its steps and never ends.
class CountingAction : public Action {
 public:
  static CountingAction* create(int* steps) {
    auto* action = new CountingAction();
    // The counter stays the caller's and must outlive the action.
    action->steps = steps;
    action->autorelease();
    return action;
  }
  // A clone adds to the same counter as its original.
  Action* clone() const override { return create(steps); }
  bool isDone() const override { return false; }
  void step(float) override { ++*steps; }

 private:
  int* steps = nullptr;
};

// A frame of one context alone: its updates, timers and actions.
void stepContext(SceneContext& context, float dt) {
  context.getScheduler()->update(dt);
  context.getActionManager()->update(dt);
}

class SceneContextTest : public SceneFixture {};

TEST_F(SceneContextTest, ANodeMadeOutsideAnyContextTakesItsTreesContextWithItsSubtree) {
  Scene* scene = runScene();
  // With no current context both nodes start without one. It is set again before they are joined,
  // which shows that joining does not fall back on the current context.
  SceneContext::setCurrent(nullptr);
  Node* parent = Node::create();
  Node* child = Node::create();
  SceneContext::setCurrent(context.get());
  parent->addChild(child);
  EXPECT_EQ(parent->getSceneContext(), nullptr);
  EXPECT_EQ(child->getSceneContext(), nullptr) << "a parent without a context has none to give";

  // Joining the running tree hands its context down to the grandchild as well as to the node
  // added.
  scene->addChild(parent);
  EXPECT_EQ(parent->getSceneContext(), context.get());
  EXPECT_EQ(child->getSceneContext(), context.get());

  // Its schedules and actions now run in the tree's services.
  int ticks = 0, steps = 0;
  child->schedule([&](float) { ++ticks; }, "tick");
  child->runAction(CountingAction::create(&steps));
  step(1.0f / 60, 3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(steps, 3);
}

TEST_F(SceneContextTest, NodesStartWithTheCurrentContextAndLoadThroughIt) {
  TemporaryContent content{files};
  content.writePng("crate.png", 4, 2);
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getSceneContext(), context.get());
  EXPECT_EQ(layer->getContentSize(), Size(1280, 720)) << "a layer fills its context's win size";
  // The bare name is found because the temporary folder is searched by the same file service the
  // context was made with.
  EXPECT_NE(context->getTextureCache()->addImage("crate.png"), nullptr);
  EXPECT_EQ(context->getTextureCache()->getTextureCount(), 1u);
}

TEST_F(SceneContextTest, TwoContextsRunTheirOwnTreesOnly) {
  FileUtils otherFiles;
  RefPtr<SceneContext> other = SceneContext::create(otherFiles);
  other->setWinSize(Size(640, 480));
  // Current only while its scene is made, so that the scene belongs to it; the first context is
  // current again for everything after.
  SceneContext::setCurrent(other.get());
  Scene* otherScene = Scene::create();
  SceneContext::setCurrent(context.get());
  Scene* scene = runScene();
  // Entered by hand, as the fixture runs only the scene of its own context. The matching onExit
  // and cleanup come at the end, before the services they use are shut down.
  otherScene->onEnter();

  int here = 0, there = 0;
  Node* mine = Node::create();
  scene->addChild(mine);
  mine->schedule([&](float) { ++here; }, "tick");
  // Made under the first context, so it is addChild that has to move it to the other.
  Node* theirs = Node::create();
  otherScene->addChild(theirs);
  EXPECT_EQ(theirs->getSceneContext(), other.get()) << "added to the other tree, it runs there";
  theirs->schedule([&](float) { ++there; }, "tick");

  stepContext(*context, 1.0f / 60);
  EXPECT_EQ(here, 1);
  EXPECT_EQ(there, 0);
  // Two steps here against one above, so that the counters cannot agree by accident.
  stepContext(*other, 1.0f / 60);
  stepContext(*other, 1.0f / 60);
  EXPECT_EQ(here, 1);
  EXPECT_EQ(there, 2);
  otherScene->onExit();
  otherScene->cleanup();
  other->shutDown();
}

TEST_F(SceneContextTest, NodesOutlivingTheirContextFindNoServicesAndDoNothing) {
  // This reference keeps the node alive through its removal and the shutdown.
  RefPtr<Node> survivor = Node::create();
  int steps = 0;
  Scene* scene = runScene();
  scene->addChild(survivor.get());
  survivor->runAction(CountingAction::create(&steps));
  survivor->schedule([](float) {}, "tick");
  // Without cleanup the action stays registered, which leaves the context something to drop when
  // it shuts down.
  survivor->removeFromParentAndCleanup(false);
  EXPECT_EQ(survivor->getNumberOfRunningActions(), 1u);

  context->shutDown();
  EXPECT_TRUE(context->isShutDown());
  EXPECT_EQ(SceneContext::getCurrent(), nullptr) << "a context that has shut down is no longer current";
  EXPECT_EQ(survivor->getSceneContext(), context.get()) << "the node keeps the context alive";
  EXPECT_EQ(survivor->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(survivor->isScheduled("tick"));
  // Nothing is expected of these four calls but that they return: each must cope with services
  // that are gone.
  survivor->stopAllActions();
  survivor->unscheduleAllCallbacks();
  survivor->pause();
  survivor->resume();
  survivor = nullptr;  // its destructor finds no services to leave
}

}  // namespace
}  // namespace engine
