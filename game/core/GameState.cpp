#include "game/core/GameState.h"

#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "game/core/ScreenSize.h"

GameState* GameState::sCurrentGS = nullptr;

namespace {
// The engine's code for the device's back key (Escape on the desktop).
constexpr int kBackKeyCode = 6;

// Carries a layout step for its parent; draws nothing.
class LayoutStepNode : public engine::Node {
 public:
  [[nodiscard]] static LayoutStepNode* create(std::function<void(engine::Node*)> step) {
    auto* node = new LayoutStepNode();
    node->step = std::move(step);
    return engine::autoreleasedIfInitialised(node, node->init());
  }
  void apply() {
    if (getParent()) step(getParent());
  }

 private:
  std::function<void(engine::Node*)> step;
};

// Every step in the tree under `node`, parents before their children.
void collectSteps(engine::Node* node, std::vector<engine::RefPtr<LayoutStepNode>>& steps) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* step = dynamic_cast<LayoutStepNode*>(child)) steps.emplace_back(step);
  }
  for (engine::Node* child : node->getChildren()) {
    if (!dynamic_cast<LayoutStepNode*>(child)) collectSteps(child, steps);
  }
}
}  // namespace

GameState::GameState(const Services& services) : services(services) {
  // A scene's init fails only when a plain node's does, which never fails; a constructor
  // could not report it anyway.
  [[maybe_unused]] const bool built = Scene::init();
  ENGINE_ASSERT(built, "a screen's scene could not be built");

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
  if (LayoutStepNode* stepNode = LayoutStepNode::create(std::move(step))) node->addChild(stepNode);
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
  // Gathered first: a step may change the tree (a layout built anew).
  std::vector<engine::RefPtr<LayoutStepNode>> steps;
  collectSteps(this, steps);
  for (const engine::RefPtr<LayoutStepNode>& step : steps) step->apply();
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
