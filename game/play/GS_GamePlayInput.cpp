// The gameplay screen's input: touches that no button took, the display's buttons and the
// keyboard. What they hold is kept by the controls; the frame turns it into commands.

#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/ui/Helper.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/ScreenNavigator.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PauseMenu.h"
#include "game/play/GS_GamePlay.h"

using engine::ui::Widget;

bool GS_GamePlay::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // Paused or over, the level takes no input.
  if (!displayLoaded || paused || resultsShown) return false;
  controls.touchBegan(touch->getId(), touch->getLocation());
  applyPadLook();
  return true;
}

void GS_GamePlay::onTouchMoved(engine::Touch* touch, engine::Event*) {
  controls.touchMoved(touch->getId(), touch->getLocation());
  if (touch->getId() == controls.getPadTouch()) applyPadLook();
}

void GS_GamePlay::onTouchEnded(engine::Touch* touch, engine::Event*) {
  controls.touchEnded(touch->getId(), touch->getLocation());
  applyPadLook();
}

void GS_GamePlay::pressButton(GamePlayControls::Command& command, Widget::TouchEventType type) {
  switch (type) {
    case Widget::TouchEventType::BEGAN:
      controls.setKeyboardDroveLast(false);
      command.press();
      break;
    case Widget::TouchEventType::ENDED:
    case Widget::TouchEventType::CANCELED: command.release(); break;
    case Widget::TouchEventType::MOVED: break;
  }
}

void GS_GamePlay::buttonBiteTouch(engine::Ref*, Widget::TouchEventType type) {
  pressButton(controls.getBite(), type);
}

void GS_GamePlay::buttonJumpTouch(engine::Ref*, Widget::TouchEventType type) {
  pressButton(controls.getJump(), type);
}

void GS_GamePlay::buttonSkillTouch(engine::Ref*, Widget::TouchEventType type) {
  pressButton(controls.getSkill(), type);
}

void GS_GamePlay::addDialogFocus() {
  focus = MenuFocus::create();
  if (!focus) return;
  addChild(focus, MenuFocus::kDepth);
  focus->setDialogs([this] {
    // Front-most last: the scheme's question, the pause menu over it, the results, then
    // whatever pop-up was added over the screen.
    std::vector<engine::Node*> open = {selectController, getPauseLayer(), endGameLayer};
    for (engine::Node* child : getChildren()) {
      if (child != parallaxNode && child != interfaceLayer && child != focus) open.push_back(child);
    }
    return open;
  });
}

void GS_GamePlay::backFromResults() {
  engine::Node* sheet = engine::ui::Helper::seekNodeByName(endGameLayer, "Panel_Record");
  if (sheet && sheet->isVisible()) {
    buttonNextTouch(nullptr, Widget::TouchEventType::ENDED);
    return;
  }
  services.sounds->playEffect("click");
  services.navigator.open(SCREEN_CHOOSE_LEVEL);
}

void GS_GamePlay::onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
  // Paused or over, the level takes no new input.
  if (paused || resultsShown) return;
  controls.keyPressed(keyCode);
}

void GS_GamePlay::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
  if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK) {
    // The back key belongs to the level once its display is up: it opens the pause menu,
    // and in the pause menu it resumes.
    if (!displayLoaded) return;
    if (event) event->stopPropagation();
    if (pauseMenu) {
      buttonResumeTouch(nullptr, Widget::TouchEventType::ENDED);
    } else if (recording.isPlayback() && resultsShown) {
      // A replay watched to its end: back to the menu.
      leaveLevel();
    } else if (resultsShown) {
      if (endGameLayer && endGameLayer->isVisible()) backFromResults();
    } else if (!paused) {
      services.sounds->playEffect("click");
      openPauseMenu();
    }
    return;
  }
  // Releases count while paused too, so that a key let go meanwhile is not held after it.
  controls.keyReleased(keyCode);
}
