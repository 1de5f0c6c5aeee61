#include "game/core/GameState.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

GameState* GameState::sCurrentGS = nullptr;

namespace {
// The engine's code for the device's back key (Escape on the desktop).
constexpr int kBackKeyCode = 6;
}  // namespace

GameState::GameState() {
  Scene::init();

  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();

  auto* keyboard = engine::EventListenerKeyboard::create();
  keyboard->onKeyReleased = [this](engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    onKeyReleased(keyCode, event);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(keyboard, this);

  auto* touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
    return onTouchBegan(touch, event);
  };
  touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
  touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
  touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

  scheduleUpdate();
  sCurrentGS = this;
}

GameState::~GameState() {
  if (sCurrentGS == this) sCurrentGS = nullptr;
}

void GameState::update(float) {}

bool GameState::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GameState::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameState::onTouchEnded(engine::Touch*, engine::Event*) {}

void GameState::onBackKey() {}

void GameState::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
  if (keyCode == kBackKeyCode) onBackKey();
}

void GameState::onReward(int) {}

void GameState::onBuy(int, bool) {}
