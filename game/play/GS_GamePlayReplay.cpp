// The gameplay screen's replay parts: the strip of a replay being watched, and the results'
// "Save replay".
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/content/SimpleSoundManager.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/ReplayWatchBar.h"
#include "game/replay/ReplayArchive.h"

namespace {

// Over the display and the results, under the pause menu.
constexpr int kWatchBarDepth = 15;
// One above the results sheet, which joins the same layer at 30, so the sheet does not cover the
// button.
constexpr int kSaveReplayDepth = 31;
constexpr const char* kFont = "fonts/UTM Impact.ttf";
constexpr float kSaveReplaySize = 30;
constexpr float kSaveReplayMargin = 24;

}  // namespace

// Pausing a replay sets watchPaused and leaves paused alone, so the back key can still open the
// pause menu over a stopped replay.
void GS_GamePlay::addWatchBar() {
  ReplayWatchBar::Handlers handlers;
  handlers.pause = [this](bool on) {
    watchPaused = on;
    if (on) {
      freeze.freeze(this);
    } else {
      freeze.thaw();
    }
  };
  // The speed is set on the shared director, not on this screen.
  handlers.speed = [](int speed) { engine::Director::getInstance()->setWorldSpeed(speed); };
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  watchBar = ReplayWatchBar::create(visible.width, std::move(handlers));
  if (watchBar) interfaceLayer->addChild(watchBar, kWatchBarDepth);
}

void GS_GamePlay::addSaveReplayButton() {
  // Without an ended recording there is nothing to save, so no button is added.
  if (!recording.getLastEnded() || !interfaceLayer) return;
  engine::Label* button = engine::Label::createWithTTF("SAVE REPLAY", kFont, kSaveReplaySize);
  button->setName("Button_SaveReplay");
  // Anchored by its bottom right corner: on a view 1280 wide it sits at (1256, 24), and a longer
  // text grows to the left, not off the screen.
  button->setAnchorPoint(engine::Vec2(1, 0));
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  button->setPosition(engine::Vec2(visible.width - kSaveReplayMargin, kSaveReplayMargin));
  interfaceLayer->addChild(button, kSaveReplayDepth);

  auto* touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  // The bounding box is in the parent's space, so the touch is converted to that first.
  touches->onTouchBegan = [button](engine::Touch* touch, engine::Event*) {
    return button->isVisible() && button->getBoundingBox().containsPoint(
                                      button->getParent()->convertToNodeSpace(touch->getLocation()));
  };
  touches->onTouchEnded = [this, button](engine::Touch*, engine::Event*) {
    // Checked again because the recording is read at the tap, not when the button was made.
    if (!recording.getLastEnded()) return;
    services.sounds->playEffect("click");
    const std::string path = ReplayArchive().saveKept(*recording.getLastEnded());
    button->setString(path.empty() ? "REPLAY NOT SAVED" : "REPLAY SAVED");
  };
  // The callbacks hold the button as a raw pointer, so the listener is tied to it and must not
  // outlive it.
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, button);
}
