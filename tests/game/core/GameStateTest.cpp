/*
 * Drives a recording screen through the director and checks which events reach the screen's hooks
 * and how often. It also checks that layouts and covering pictures follow the window's shape. The
 * screens get their services from a session made for each test, and a changed frame size passes
 * through the director to the running screen, which spreads its layouts before the test reads
 * positions. A screen that is not running yet catches up only once a frame has made it enter.
 */
#include "game/core/GameState.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/NullDevice.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenSize.h"
#include "game/app/GameSession.h"

namespace {

// A screen that records what reaches its hooks.
class ProbeState : public GameState {
 public:
  using GameState::GameState;
  // The autorelease pool holds a reference to the new screen, so a test that needs it past a
  // clearing of the pool must keep a RefPtr or hand it to the director.
  static ProbeState* create(const Services& services) {
    auto* state = new ProbeState(services);
    EXPECT_TRUE(state->init());
    state->autorelease();
    return state;
  }
  void update(float dt) override {
    ++updates;
    lastDt = dt;
  }
  void onBackKey() override { ++backKeys; }
  void onFrameSizeChanged() override { ++relayouts; }

  int updates = 0;
  float lastDt = 0;
  int backKeys = 0;
  int relayouts = 0;
};

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->setRenderDevice(&device);
    engine::Director::getInstance()->setFrameSize(1280, 720);
    engine::Director::getInstance()->setDesignResolutionSize(1280, 720);
    session.emplace();
  }
  // The session ends while the director still exists. The two window sizes are variables outside
  // the fixture, so without the reset a shape left by one test would reach the next.
  void TearDown() override {
    session.reset();
    WINDOW_SIZE_WIDTH = 1280;
    WINDOW_SIZE_HEIGHT = 720;
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
  }
  engine::Director* director() { return engine::Director::getInstance(); }

  engine::NullDevice device;
  std::optional<GameSession> session;
};

TEST_F(GameStateTest, TheNewestScreenIsTheCurrentOneEvenBeforeTheOldOneGoes) {
  engine::RefPtr<ProbeState> first = ProbeState::create(session->services());
  EXPECT_EQ(GameState::getCurrentGameState(), first.get());
  engine::RefPtr<ProbeState> second = ProbeState::create(session->services());
  EXPECT_EQ(GameState::getCurrentGameState(), second.get());

  first = nullptr;  // the replaced screen is destroyed after its successor was made
  // Dropping the RefPtr leaves the pool's reference, so the old screen is destroyed only here. Its
  // end must not clear the current screen, which is already the second one.
  engine::AutoreleasePool::getInstance().clear();
  EXPECT_EQ(GameState::getCurrentGameState(), second.get());
  second = nullptr;
  engine::AutoreleasePool::getInstance().clear();
  EXPECT_EQ(GameState::getCurrentGameState(), nullptr);
}

TEST_F(GameStateTest, UpdateRunsEveryFrameWithTheFramesDt) {
  ProbeState* state = ProbeState::create(session->services());
  director()->runWithScene(state);
  for (int i = 0; i < 3; ++i) director()->stepFrame(1.0f / 60);
  EXPECT_EQ(state->updates, 3);
  EXPECT_FLOAT_EQ(state->lastDt, 1.0f / 60);
}

TEST_F(GameStateTest, OnlyTheBackKeyReachesOnBackKeyAndOnlyWhenReleased) {
  ProbeState* state = ProbeState::create(session->services());
  director()->runWithScene(state);
  engine::EventDispatcher* dispatcher = director()->getEventDispatcher();

  dispatcher->handleKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE, true);
  // The press alone counts nothing; the release that follows is what makes it one.
  EXPECT_EQ(state->backKeys, 0);
  dispatcher->handleKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE, false);
  EXPECT_EQ(state->backKeys, 1);
  dispatcher->handleKey(engine::EventKeyboard::KeyCode::KEY_SPACE, false);
  EXPECT_EQ(state->backKeys, 1);
}

TEST_F(GameStateTest, TheScreenTakesEveryTouch) {
  ProbeState* state = ProbeState::create(session->services());
  EXPECT_TRUE(state->onTouchBegan(nullptr, nullptr));
}

// A layout spread for one shape, built by the screen, with one child at the top of the design.
struct SpreadLayout {
  explicit SpreadLayout(GameState* screen) {
    root = engine::Node::create();
    top = engine::Node::create();
    top->setPosition(100, 720);
    root->addChild(top);
    screen->addChild(root);
    resize(root);
  }
  // Plain pointers: the screen holds the root and the root holds the child, so a layout may be
  // read only while its screen lives.
  engine::Node* root;
  engine::Node* top;
};

TEST_F(GameStateTest, AScreenSpreadsItsLayoutsAgainWhenTheWindowChangesShape) {
  director()->setFrameSize(1280, 720);
  updateWindowSize();
  ProbeState* state = ProbeState::create(session->services());
  director()->runWithScene(state);
  SpreadLayout layout(state);
  // What the screen moves after spreading moves along.
  layout.top->setPositionY(layout.top->getPositionY() - 20);

  // The child stands at 700 after the move. At 1500 x 750 the visible height is 1280 × 750 / 1500
  // = 640, so it goes to 700 × 640 / 720, about 622.2; at 1000 x 750 the height is 960 and it goes
  // to about 933.3. The last shape must give exactly 700 back, which fails if the factors pile up
  // from one change to the next.
  const struct {
    float width, height, topY;
  } shapes[] = {{1500, 750, 700 * 640.0f / 720}, {1000, 750, 700 * 960.0f / 720}, {1280, 720, 700}};
  for (const auto& shape : shapes) {
    director()->setFrameSize(shape.width, shape.height);
    EXPECT_NEAR(layout.top->getPositionY(), shape.topY, 0.01f) << shape.width << "x" << shape.height;
  }
  EXPECT_EQ(state->relayouts, 3);
}

TEST_F(GameStateTest, AScreenBuiltBeforeTheWindowChangedCatchesUpWhenItEnters) {
  director()->setFrameSize(1280, 720);
  updateWindowSize();
  director()->runWithScene(ProbeState::create(session->services()));
  ProbeState* next = ProbeState::create(session->services());
  SpreadLayout layout(next);
  director()->setFrameSize(1500, 750);
  EXPECT_FLOAT_EQ(layout.top->getPositionY(), 720) << "not running yet";
  director()->replaceScene(next);
  // Replacing only queues the scene; this frame makes it enter, and the missed change then reaches
  // it as a single relayout.
  director()->stepFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(layout.top->getPositionY(), 640);
  EXPECT_EQ(next->relayouts, 1);
}

TEST_F(GameStateTest, ThePicturesKeptCoveringFollowTheShape) {
  director()->setFrameSize(1280, 720);
  updateWindowSize();
  ProbeState* state = ProbeState::create(session->services());
  director()->runWithScene(state);
  engine::Node* picture = engine::Node::create();
  picture->setContentSize(engine::Size(1280, 720));
  state->addChild(picture);
  coverVisibleArea(picture);
  EXPECT_FLOAT_EQ(picture->getScale(), 1);
  director()->setFrameSize(1000, 1000);  // 1280 × 1280 visible
  // The larger of the two ratios wins: the width needs 1280 / 1280 = 1, the height 1280 / 720,
  // about 1.78.
  EXPECT_FLOAT_EQ(picture->getScale(), 1280.0f / 720);
  director()->setFrameSize(2560, 1080);  // 1280 × 540
  // Here the height would need only 540 / 720 = 0.75, so the width's 1 decides and the picture
  // overhangs above and below.
  EXPECT_FLOAT_EQ(picture->getScale(), 1);
}

}  // namespace
