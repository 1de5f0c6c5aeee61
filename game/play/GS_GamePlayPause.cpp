// The gameplay screen's pause: the shared pause menu (resume, quit, the sound and music
// switches and the choice of control scheme) over the level, which does not advance and
// takes no input while it shows; all of it stands still, its animations too.

#include "engine/scene/Layer.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PauseMenu.h"
#include "game/play/GS_GamePlay.h"

namespace {

constexpr int kPauseDepth = 20;

using engine::ui::Widget;

bool ended(Widget::TouchEventType type) { return type == Widget::TouchEventType::ENDED; }

void playClick(const Services& services) { services.sounds->playEffect("click"); }

}  // namespace

void GS_GamePlay::buttonPauseTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type) || paused) return;
  playClick(services);
  openPauseMenu();
}

void GS_GamePlay::openPauseMenu() {
  if (paused || resultsShown) return;
  paused = true;
  // Before the menu is added: the menu's own buttons and slides keep moving, and so does the
  // keyboard's focus that walks them.
  freeze.freeze(this, focus);
  loadPauseLayer();
}

void GS_GamePlay::loadPauseLayer() {
  if (pauseMenu) return;
  // The menu plays "click" itself before it calls these.
  PauseMenu::Handlers handlers;
  handlers.resume = [this] { resumePlay(); };
  handlers.quit = [this] { quitLevel(); };
  // Stored in the profile by the menu; the display follows at once, the level stays paused.
  handlers.chooseScheme = [this](ControlType scheme) {
    controls.setControlType(scheme);
    updateControl();
  };
  pauseMenu =
      std::make_unique<PauseMenu>(services, interfaceLayer, kPauseDepth, controls.getControlType(), handlers);
}

void GS_GamePlay::removePauseLayer() { pauseMenu.reset(); }

engine::Node* GS_GamePlay::getPauseLayer() const { return pauseMenu ? pauseMenu->getLayer() : nullptr; }

void GS_GamePlay::buttonResumeTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type)) return;
  playClick(services);
  resumePlay();
}

void GS_GamePlay::resumePlay() {
  paused = false;
  freeze.thaw();
  removePauseLayer();
}

void GS_GamePlay::buttonQuitTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type)) return;
  playClick(services);
  quitLevel();
}

void GS_GamePlay::quitLevel() {
  if (!level) return;
  // What was picked up stays the player's, gold and diamonds alike.
  services.profile->saveUnsavedMoney();
  discardLevel();
  services.navigator.open(SCREEN_CHOOSE_LEVEL);
}
