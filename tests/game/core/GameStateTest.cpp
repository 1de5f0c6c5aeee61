#include "game/core/GameState.h"

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/NullDevice.h"

namespace {

// A screen that records what reaches its hooks.
class ProbeState : public GameState {
 public:
  static ProbeState* create() {
    auto* state = new ProbeState();
    state->init();
    state->autorelease();
    return state;
  }
  void update(float dt) override {
    ++updates;
    lastDt = dt;
  }
  void onBackKey() override { ++backKeys; }

  int updates = 0;
  float lastDt = 0;
  int backKeys = 0;
};

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->setRenderDevice(&device);
    engine::Director::getInstance()->setFrameSize(1280, 720);
  }
  void TearDown() override {
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
  }
  engine::Director* director() { return engine::Director::getInstance(); }

  engine::NullDevice device;
};

TEST_F(GameStateTest, TheNewestScreenIsTheCurrentOneEvenBeforeTheOldOneGoes) {
  engine::RefPtr<ProbeState> first = ProbeState::create();
  EXPECT_EQ(GameState::getCurrentGameState(), first.get());
  engine::RefPtr<ProbeState> second = ProbeState::create();
  EXPECT_EQ(GameState::getCurrentGameState(), second.get());

  first = nullptr;  // the replaced screen is destroyed after its successor was made
  engine::AutoreleasePool::getInstance().clear();
  EXPECT_EQ(GameState::getCurrentGameState(), second.get());
  second = nullptr;
  engine::AutoreleasePool::getInstance().clear();
  EXPECT_EQ(GameState::getCurrentGameState(), nullptr);
}

TEST_F(GameStateTest, UpdateRunsEveryFrameWithTheFramesDt) {
  ProbeState* state = ProbeState::create();
  director()->runWithScene(state);
  for (int i = 0; i < 3; ++i) director()->stepFrame(1.0f / 60);
  EXPECT_EQ(state->updates, 3);
  EXPECT_FLOAT_EQ(state->lastDt, 1.0f / 60);
}

TEST_F(GameStateTest, OnlyTheBackKeyReachesOnBackKeyAndOnlyWhenReleased) {
  ProbeState* state = ProbeState::create();
  director()->runWithScene(state);
  engine::EventDispatcher* dispatcher = director()->getEventDispatcher();

  dispatcher->handleKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE, true);
  EXPECT_EQ(state->backKeys, 0);
  dispatcher->handleKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE, false);
  EXPECT_EQ(state->backKeys, 1);
  dispatcher->handleKey(engine::EventKeyboard::KeyCode::KEY_SPACE, false);
  EXPECT_EQ(state->backKeys, 1);
}

TEST_F(GameStateTest, TheScreenTakesEveryTouch) {
  ProbeState* state = ProbeState::create();
  EXPECT_TRUE(state->onTouchBegan(nullptr, nullptr));
}

}  // namespace
