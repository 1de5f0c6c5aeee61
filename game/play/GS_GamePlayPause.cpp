// The gameplay screen's pause menu: resume, quit, the sound and music switches and the
// choice of control scheme. While it shows, the level does not advance and no input
// reaches it; the sprites' own animations go on.

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutLookup.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/PlayerInfo.h"
#include "game/play/GS_GamePlay.h"

namespace {

constexpr const char* kPauseFile = "PauseScene.csb";
constexpr int kPauseDepth = 20;

using engine::ui::Widget;

// By ControlType: the scheme's button, its name and its hint.
struct SchemeTexts {
  const char* button;
  const char* name;
  const char* hint;
};
constexpr SchemeTexts kSchemes[] = {
    {"Button_Control_Classic", "option_jump_classic", "option_jump_hint_classic"},
    {"Button_Control_Alternative", "option_jump_alternative", "option_jump_hint_alternative"},
    {"Button_Control_Modern", "option_jump_modern", "option_jump_hint_modern"}};

bool ended(Widget::TouchEventType type) { return type == Widget::TouchEventType::ENDED; }

void playClick() { SimpleSoundManager::getInstance()->playEffect("click"); }

}  // namespace

void GS_GamePlay::buttonPauseTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type) || paused) return;
  playClick();
  pause();
}

void GS_GamePlay::pause() {
  if (paused || resultsShown) return;
  paused = true;
  loadPauseLayer();
}

void GS_GamePlay::loadPauseLayer() {
  if (pauseLayer) return;
  // An unreadable layout gives an empty node: the back key still resumes.
  pauseLayer = engine::ui::LayoutReader::createNode(kPauseFile);
  interfaceLayer->addChild(pauseLayer, kPauseDepth, "pauseLayer");
  LanguageManager* texts = LanguageManager::getInstance();

  const struct {
    const char* name;
    const char* title;
    void (GS_GamePlay::*handler)(engine::Ref*, Widget::TouchEventType);
  } buttons[] = {{"Button_Resume", "resume", &GS_GamePlay::buttonResumeTouch},
                 {"Button_Quit", "quit", &GS_GamePlay::buttonQuitTouch},
                 {"Button_Sound", nullptr, &GS_GamePlay::buttonSoundTouch},
                 {"Button_Music", nullptr, &GS_GamePlay::buttonMusicTouch}};
  for (const auto& entry : buttons) {
    auto* button = findInLayout<engine::ui::Button>(pauseLayer, entry.name, kPauseFile);
    if (!button) continue;
    if (entry.title) button->setTitleText(texts->getText(entry.title));
    auto handler = entry.handler;
    button->addTouchEventListener([this, handler](engine::Ref* sender, Widget::TouchEventType type) {
      (this->*handler)(sender, type);
    });
  }
  for (int scheme = 0; scheme < 3; ++scheme) {
    controlButtons[scheme] =
        findInLayout<engine::ui::Button>(pauseLayer, kSchemes[scheme].button, kPauseFile);
    if (controlButtons[scheme]) {
      controlButtons[scheme]->addTouchEventListener(
          [this](engine::Ref* sender, Widget::TouchEventType type) { buttonControlTouch(sender, type); });
    }
  }
  textControl = findInLayout<engine::ui::Text>(pauseLayer, "Text_Control", kPauseFile);
  textControlTip = findInLayout<engine::ui::Text>(pauseLayer, "Text_Control_Tip", kPauseFile);
  showControlChoice();
  updateSoundState();
}

void GS_GamePlay::removePauseLayer() {
  if (!pauseLayer) return;
  pauseLayer->removeFromParent();
  pauseLayer = nullptr;
  for (engine::ui::Button*& button : controlButtons) button = nullptr;
  textControl = textControlTip = nullptr;
}

void GS_GamePlay::buttonResumeTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type)) return;
  playClick();
  paused = false;
  removePauseLayer();
}

void GS_GamePlay::buttonQuitTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type) || !level) return;
  playClick();
  discardLevel();
  ScreenNavigator::getInstance()->open(SCREEN_CHOOSE_LEVEL);
}

void GS_GamePlay::buttonSoundTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type)) return;
  PlayerInfo* player = PlayerInfo::getInstance();
  player->setIsSound(!player->getIsSound());
  updateSoundState();
  playClick();
}

void GS_GamePlay::buttonMusicTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type)) return;
  SimpleSoundManager* sound = SimpleSoundManager::getInstance();
  PlayerInfo* player = PlayerInfo::getInstance();
  sound->stopMusic();
  player->setIsMusic(!player->getIsMusic());
  updateSoundState();
  playClick();
  // Heard only while music is on.
  sound->playMusic("background");
}

void GS_GamePlay::updateSoundState() {
  if (!pauseLayer) return;
  PlayerInfo* player = PlayerInfo::getInstance();
  if (engine::Node* mark = findInLayout(pauseLayer, "Sprite_DisableSound", kPauseFile))
    mark->setVisible(!player->getIsSound());
  if (engine::Node* mark = findInLayout(pauseLayer, "Sprite_DisableMusic", kPauseFile))
    mark->setVisible(!player->getIsMusic());
  player->saveConfig();
}

void GS_GamePlay::showControlChoice() {
  const ControlType type = controls.getControlType();
  for (int scheme = 0; scheme < 3; ++scheme) {
    if (!controlButtons[scheme]) continue;
    // The scheme in force cannot be chosen again.
    controlButtons[scheme]->setEnabled(scheme != type);
    controlButtons[scheme]->setBright(scheme != type);
  }
  if (type < CONTROL_CLASSIC || type > CONTROL_MODERN) return;
  LanguageManager* texts = LanguageManager::getInstance();
  if (textControl) textControl->setString(texts->getText(kSchemes[type].name));
  if (textControlTip) textControlTip->setString(texts->getText(kSchemes[type].hint));
}

void GS_GamePlay::buttonControlTouch(engine::Ref* sender, Widget::TouchEventType type) {
  if (!ended(type)) return;
  int chosen = -1;
  for (int scheme = 0; scheme < 3; ++scheme) {
    if (sender && sender == controlButtons[scheme]) chosen = scheme;
  }
  if (chosen < 0) return;
  playClick();
  const auto scheme = static_cast<ControlType>(chosen);
  controls.setControlType(scheme);
  PlayerInfo* player = PlayerInfo::getInstance();
  player->setControlType(scheme);
  player->saveConfig();
  updateControl();
  showControlChoice();
}
