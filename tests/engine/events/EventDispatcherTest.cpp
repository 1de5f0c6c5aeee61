/*
 * Feeds touches, keys, wheel turns and custom events into the dispatcher of a running scene, and
 * compares the recorded calls with the expected order. Listeners tied to a node are heard from the
 * front of the scene to the back, and those with a fixed priority come before or after them by the
 * sign of the number. A touch goes through a claim first: the answer to its beginning decides who
 * hears its moves and its end. The later tests change the set of listeners or block input while
 * events are under way, and the last one covers the separate notification center.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

class EventDispatcherTest : public SceneFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the lines below use the context and start a scene
    // in it.
    SceneFixture::SetUp();
    scene = runScene();
    dispatcher = context->getEventDispatcher();
  }

  // A touch listener on `node` that records its calls under `label`.
  EventListenerTouchOneByOne* touchListener(Node* node, const std::string& label, bool claims,
                                            bool swallows) {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    // The label and the answer are captured by value because they are parameters that end with
    // this call, while the listener lives on. The returned bool is the claim on the touch.
    listener->onTouchBegan = [this, label, claims](Touch*, Event*) {
      calls.push_back(label + " began");
      return claims;
    };
    listener->onTouchMoved = [this, label](Touch*, Event*) { calls.push_back(label + " moved"); };
    listener->onTouchEnded = [this, label](Touch*, Event*) { calls.push_back(label + " ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }

  Node* child(int z) {
    Node* node = Node::create();
    scene->addChild(node, z);
    return node;
  }

  Scene* scene = nullptr;
  EventDispatcher* dispatcher = nullptr;
  std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, TheFrontMostNodeHearsFirstAndASwallowingClaimEndsTheWalk) {
  Node* back = child(0);
  Node* front = child(5);
  Node* inFrontOfBack = Node::create();
  back->addChild(inFrontOfBack, 1);
  touchListener(back, "back", true, false);
  touchListener(inFrontOfBack, "back's child", false, false);
  touchListener(front, "front", false, false);
  // The scene is the parent of the other nodes and therefore drawn behind them. Its swallowing
  // claim has nobody left to silence in the first walk.
  touchListener(scene, "scene", true, true);  // drawn first, so heard last
  // The order follows the tree rather than the local z alone: the child has z 1 inside its parent,
  // yet the front node with z 5 beats both. The parent comes after its own child. A claim that
  // doesn't swallow lets the walk go on, so the scene is still reached.
  dispatcher->handleTouchBegan(0, Vec2(10, 10));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"front began", "back's child began", "back began", "scene began"}));

  calls.clear();
  Node* top = child(10);
  touchListener(top, "top", true, true);
  // The touch has a new id because touch 0 was never ended. The new node at z 10 claims and
  // swallows it, so the four listeners behind it stay silent.
  dispatcher->handleTouchBegan(1, Vec2(10, 10));
  EXPECT_EQ(calls, (std::vector<std::string>{"top began"}));
}

TEST_F(EventDispatcherTest, MovesAndEndsGoOnlyToTheListenersThatClaimedTheTouch) {
  // The refusing listener sits in front, so it is asked first, and its refusal must not keep the
  // touch from the one behind it.
  touchListener(child(1), "refuses", false, false);
  touchListener(child(0), "claims", true, false);
  dispatcher->handleTouchBegan(0, Vec2(1, 1));
  dispatcher->handleTouchMoved(0, Vec2(5, 1));
  dispatcher->handleTouchEnded(0, Vec2(9, 1));
  dispatcher->handleTouchMoved(0, Vec2(9, 9));  // after the end: nobody hears it
  EXPECT_EQ(calls,
            (std::vector<std::string>{"refuses began", "claims began", "claims moved", "claims ended"}));
}

TEST_F(EventDispatcherTest, TouchesKnowWhereTheyStartedAndMoved) {
  EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
  Vec2 delta, start;
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  listener->onTouchMoved = [&](Touch* touch, Event*) {
    delta = touch->getDelta();
    start = touch->getStartLocation();
  };
  dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
  dispatcher->handleTouchBegan(3, Vec2(10, 20));
  dispatcher->handleTouchMoved(3, Vec2(15, 18));
  dispatcher->handleTouchMoved(3, Vec2(20, 20));
  // The delta is measured from the previous position, not from the start: (20, 20) minus (15, 18)
  // is (5, 2). The start stays where the finger went down through both moves.
  EXPECT_EQ(delta, Vec2(5, 2));
  EXPECT_EQ(start, Vec2(10, 20));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneArePausedAndDieWithTheirNode) {
  Node* loose = Node::create();
  // The node has no parent to hold it, so this reference keeps it alive when the pool is drained.
  // It is given back below.
  loose->retain();
  touchListener(loose, "loose", true, false);
  dispatcher->handleTouchBegan(0, Vec2(1, 1));
  EXPECT_TRUE(calls.empty());
  // Joining the running scene is enough to wake the listener; it is not registered again.
  scene->addChild(loose);
  dispatcher->handleTouchBegan(1, Vec2(1, 1));
  EXPECT_EQ(calls.size(), 1u);

  // Taking the node out of the scene would merely pause its listener. The listener goes away when
  // the node itself is deleted.
  EXPECT_EQ(dispatcher->getListenerCount(), 1u);
  loose->removeFromParent();
  loose->release();
  step(1.0f / 60);  // the pool lets go of the node
  EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, FixedPrioritiesGoAroundTheSceneGraphAndStopPropagationEndsTheWalk) {
  auto keyboard = [this](const std::string& label, bool stops) {
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this, label, stops](EventKeyboard::KeyCode code, Event* event) {
      // Escape carries the code 6 here and is recorded as "back"; another key gives "other".
      calls.push_back(label + (code == 6 ? " back" : " other"));
      if (stops) event->stopPropagation();
    };
    return listener;
  };
  dispatcher->addEventListenerWithFixedPriority(keyboard("late", false), 5);
  dispatcher->addEventListenerWithSceneGraphPriority(keyboard("scene", false), scene);
  dispatcher->addEventListenerWithFixedPriority(keyboard("early", false), -1);
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_ESCAPE, false);
  // Priority -1 runs before the scene graph and 5 after it, although the listener with 5 was added
  // first.
  EXPECT_EQ(calls, (std::vector<std::string>{"early back", "scene back", "late back"}));

  calls.clear();
  // With -2 this one runs ahead of the listener at -1, and stopping there keeps the event from the
  // other three.
  dispatcher->addEventListenerWithFixedPriority(keyboard("stopper", true), -2);
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_Z, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"stopper other"}));
}

TEST_F(EventDispatcherTest, CustomEventsReachTheirNameWithTheSendersData) {
  int received = 0;
  void* seen = nullptr;
  EventListenerCustom* listener =
      dispatcher->addCustomEventListener("event_renderer_recreated", [&](EventCustom* event) {
        ++received;
        seen = event->getUserData();
      });
  // Adding 100 rather than 1 makes an event delivered to the wrong name stand out in the count.
  dispatcher->addCustomEventListener("other", [&](EventCustom*) { received += 100; });
  int payload = 0;
  dispatcher->dispatchCustomEvent("event_renderer_recreated", &payload);
  EXPECT_EQ(received, 1);
  // The address itself is compared, so the listener must get the sender's own object and not a
  // copy of it.
  EXPECT_EQ(seen, &payload);
  dispatcher->removeEventListener(listener);
  dispatcher->dispatchCustomEvent("event_renderer_recreated");
  EXPECT_EQ(received, 1);
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringADispatchIsNotCalledAgain) {
  EventListenerKeyboard* second = EventListenerKeyboard::create();
  second->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { calls.push_back("second"); };
  EventListenerKeyboard* first = EventListenerKeyboard::create();
  first->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
    calls.push_back("first");
    // The second listener is due next in this very dispatch. Removing it now must already keep the
    // event from it, and the listener must also survive removing itself while its own callback
    // runs.
    dispatcher->removeEventListener(second);
    dispatcher->removeEventListener(first);
  };
  dispatcher->addEventListenerWithFixedPriority(first, -2);
  dispatcher->addEventListenerWithFixedPriority(second, -1);
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_SPACE, true);
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_SPACE, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedAndAddedAgainDuringADispatchHearsEachEventOnce) {
  EventListenerKeyboard* listener = EventListenerKeyboard::create();
  bool reRegistered = false;
  listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
    calls.push_back("key");
    // The flag limits the removal and re-adding to the first call; later calls just record the
    // key.
    if (reRegistered) return;
    reRegistered = true;
    dispatcher->removeEventListener(listener);
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
  };
  dispatcher->addEventListenerWithFixedPriority(listener, 1);
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_SPACE, true);
  // The removal and the new registration must leave one entry. A stale second entry would show up
  // as two calls for the next key.
  EXPECT_EQ(dispatcher->getListenerCount(), 1u);
  calls.clear();
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_SPACE, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"key"}));
  // Removing it once is enough.
  dispatcher->removeEventListener(listener);
  calls.clear();
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_SPACE, true);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, BlockedInputCancelsTouchesInProgressAndDropsNewOnes) {
  EventListenerTouchOneByOne* listener = touchListener(scene, "scene", true, false);
  listener->onTouchCancelled = [&](Touch*, Event*) { calls.push_back("scene cancelled"); };
  dispatcher->handleTouchBegan(0, Vec2(1, 1));
  // The touch in progress gets a cancel when input is blocked, so its listener isn't left waiting
  // for an end. The end, the new touch and the key that follow are dropped, and unblocking doesn't
  // replay them.
  dispatcher->setInputBlocked(true);
  dispatcher->handleTouchEnded(0, Vec2(1, 1));
  dispatcher->handleTouchBegan(1, Vec2(1, 1));
  dispatcher->handleKey(EventKeyboard::KeyCode::KEY_ESCAPE, false);
  dispatcher->setInputBlocked(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene began", "scene cancelled"}));
}

TEST_F(EventDispatcherTest, TheWheelReachesTheFrontMostListenerWithWhereThePointerIs) {
  std::vector<std::string> heard;
  for (int z : {0, 1}) {
    EventListenerMouse* listener = EventListenerMouse::create();
    listener->onMouseScroll = [&heard, z](EventMouse* event) {
      heard.push_back(std::to_string(z) + " at " + std::to_string(static_cast<int>(event->getLocation().x)) +
                      " by " + std::to_string(static_cast<int>(event->getScrollY())));
      // The node with z 1 is in front and stops the event, so the listener at z 0 must record
      // nothing.
      if (z == 1) event->stopPropagation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, child(z));
  }
  dispatcher->handleMouseScroll(Vec2(30, 40), 0, -2);
  EXPECT_EQ(heard, (std::vector<std::string>{"1 at 30 by -2"}));
  dispatcher->setInputBlocked(true);
  dispatcher->handleMouseScroll(Vec2(30, 40), 0, 1);
  EXPECT_EQ(heard.size(), 1u) << "a blocked dispatcher drops the wheel";
}

TEST_F(EventDispatcherTest, NotificationsReachEveryObserverOfTheirNameUntilRemoved) {
  // A local center keeps these observers away from other tests.
  NotificationCenter notifications;
  NotificationCenter* center = &notifications;
  Node* levels = Node::create();
  Node* dinos = Node::create();
  int levelRefreshes = 0, dinoRefreshes = 0;
  center->addObserver(
      levels, [&](Ref*) { ++levelRefreshes; }, "update_money");
  center->addObserver(
      levels, [&](Ref*) { ++levelRefreshes; }, "update_money");  // once per target and name
  center->addObserver(
      dinos,
      [&](Ref*) {
        ++dinoRefreshes;
        // The levels observer was added first and has already been called in this round, so its
        // count ends at 1. The removal has to leave the running post intact, and the second post
        // reaches the dinos alone, which brings them to 2.
        center->removeAllObservers(levels);  // removal while posting
      },
      "update_money");
  center->postNotification("update_money");
  center->postNotification("update_money");
  EXPECT_EQ(levelRefreshes, 1);
  EXPECT_EQ(dinoRefreshes, 2);
  center->removeObserver(dinos, "update_money");
  center->postNotification("update_money");
  EXPECT_EQ(dinoRefreshes, 2);
}

}  // namespace
}  // namespace engine
