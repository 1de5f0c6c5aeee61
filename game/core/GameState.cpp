#include "game/core/GameState.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "game/core/ScreenSize.h"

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

  // Heard only while this screen runs; a screen built meanwhile catches up in onEnter.
  auto* frameSize = engine::EventListenerCustom::create(engine::Director::EVENT_FRAME_SIZE_CHANGED,
                                                        [this](engine::EventCustom*) { relayout(); });
  dispatcher->addEventListenerWithSceneGraphPriority(frameSize, this);
  laidOutFor = visibleDesignSize();

  scheduleUpdate();
  sCurrentGS = this;
}

GameState::~GameState() {
  if (sCurrentGS == this) sCurrentGS = nullptr;
}

void GameState::addLayoutStep(engine::Node* node, std::function<void(engine::Node*)> step) {
  if (!node || !step) return;
  layoutSteps.push_back({node, std::make_shared<std::function<void(engine::Node*)>>(std::move(step))});
}

void GameState::onEnter() {
  Scene::onEnter();
  if (visibleDesignSize() != laidOutFor) relayout();
}

void GameState::relayout() {
  // The window sizes may not have heard of the new shape yet: listeners of screens are
  // called before the one that keeps them in step.
  updateWindowSize();
  const engine::Size visible = visibleDesignSize();
  if (visible == laidOutFor) return;
  laidOutFor = visible;
  // Only this list still holds a layout that was removed for good.
  std::erase_if(layoutSteps, [](const LayoutStep& step) { return step.node->getReferenceCount() == 1; });
  // A copy: a step may add steps (a layout built anew).
  const std::vector<LayoutStep> steps = layoutSteps;
  for (const LayoutStep& step : steps) (*step.apply)(step.node.get());
  onFrameSizeChanged();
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
