/*
 * Shows the player's settings and writes each change back to the profile. init finds the layout's
 * parts, attaches the handlers and draws the stored choices. A handler then changes the profile
 * and calls the refresh method for its group (sound marks, language highlight or control scheme),
 * and that method also saves the configuration. The pointers to the layout's parts may be null
 * when the layout lacks one, so the refresh methods test them before use. Apart from the settings,
 * update walks the dinosaur to and fro on a timer.
 */
#include "game/menus/GS_Option.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/MenuDino.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/MenuWidgets.h"

namespace {

constexpr const char* kLayout = GS_Option::kLayoutFile;
const engine::Vec2 kDinoPosition(200, 50);
constexpr int kBackgroundDepth = -2;
// One above the background and below the default depth of 0, so the order from back to front is
// background, dinosaur, boards.
constexpr int kDinoDepth = -1;
// The dinosaur stands this long before it starts walking.
constexpr float kStandSeconds = 1;
// Each leg of the walk lasts this divided by the dinosaur's speed.
constexpr float kLegLength = 150;

// In `LanguageTypez` order: the button's tag is its language.
const char* const kLanguageButtons[LANGUAGE_COUNT] = {"Button_English", "Button_Vietnam", "Button_Portugal",
                                                      "Button_Spain",   "Button_France",  "Button_German",
                                                      "Button_Russia",  "Button_Poland"};

// What belongs to one control scheme: its button's name in the layout, and the text keys of its
// name and its explanation.
struct ControlTexts {
  const char* button;
  const char* name;
  const char* tip;
};
// In `ControlType` order.
const ControlTexts kControls[3] = {
    {"Button_Control_Classic", "option_jump_classic", "option_jump_hint_classic"},
    {"Button_Control_Alternative", "option_jump_alternative", "option_jump_hint_alternative"},
    {"Button_Control_Modern", "option_jump_modern", "option_jump_hint_modern"},
};

// Any stored value but the other two schemes is the classic one.
ControlType knownControl(int type) {
  // Keeps the result usable as an index into kControls, which showControl does not check. A stored
  // value that is neither alternative nor modern, such as -1, comes out as CONTROL_CLASSIC.
  return type == CONTROL_ALTERNATIVE || type == CONTROL_MODERN ? static_cast<ControlType>(type)
                                                               : CONTROL_CLASSIC;
}

void playClick(const Services& services) { services.sounds->playEffect("click"); }

}  // namespace

GS_Option::GS_Option(const Services& services) : GameState(services) {}

GS_Option* GS_Option::create(const Services& services) {
  auto* scene = new GS_Option(services);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

engine::ui::Button* GS_Option::getLanguageButton(int tag) const {
  // Null has two causes: a tag outside the languages, or a button that the layout does not have.
  return tag >= 0 && tag < LANGUAGE_COUNT ? languageButtons[tag] : nullptr;
}

engine::ui::Button* GS_Option::getControlButton(ControlType type) const {
  return type >= 0 && type < 3 ? controlButtons[type] : nullptr;
}

bool GS_Option::init() {
  if (!GameState::init()) return false;
  root = engine::ui::LayoutReader::createNode(kLayout);
  addChild(root);
  engine::Node* background = findInLayout<engine::Node>(root, "Sprite_1", kLayout);
  coverVisibleArea(background);
  // The dinosaur walks the street in front of the background and behind the boards.
  if (background) background->setLocalZOrder(kBackgroundDepth);

  onButtonClick(services, findInLayout<engine::ui::Button>(root, "Button_Back", kLayout),
                [this] { onBack(); });
  // The switches click after they changed, so that switching the sound on is heard.
  onButtonClick(
      services, findInLayout<engine::ui::Button>(root, "Button_Sound", kLayout), [this] { onSound(); }, true);
  onButtonClick(
      services, findInLayout<engine::ui::Button>(root, "Button_Music", kLayout), [this] { onMusic(); }, true);
  soundMark = findInLayout<engine::Node>(root, "Sprite_DisableSound", kLayout);
  musicMark = findInLayout<engine::Node>(root, "Sprite_DisableMusic", kLayout);
  for (int tag = 0; tag < LANGUAGE_COUNT; ++tag) {
    languageButtons[tag] = findInLayout<engine::ui::Button>(root, kLanguageButtons[tag], kLayout);
    // The entry stays null, and updateLanguageHighlight skips it in the same way.
    if (!languageButtons[tag]) continue;
    languageButtons[tag]->setTag(tag);
    // The click is heard in the old language's voice: it comes before the change.
    onButtonClick(services, languageButtons[tag], [this, tag] { onLanguage(tag); });
  }
  for (int type = 0; type < 3; ++type) {
    controlButtons[type] = findInLayout<engine::ui::Button>(root, kControls[type].button, kLayout);
    onButtonClick(services, controlButtons[type],
                  [this, type] { onControl(static_cast<ControlType>(type)); });
  }
  controlText = findInLayout<engine::ui::Text>(root, "Text_Control", kLayout);
  controlTipText = findInLayout<engine::ui::Text>(root, "Text_Control_Tip", kLayout);

  // Only shows the scheme. Without the save flag, a stored value that knownControl replaced is not
  // written back to the profile by this call.
  showControl(knownControl(services.profile->getControlType()), false);
  resize(root);

  menuDino = createMenuDino(root, kDinoPosition, kDinoDepth);
  timer = 0;
  started = false;

  updateLanguageHighlight();
  updateSoundMarks();

  MenuFocus* focus = MenuFocus::create();
  if (!focus) return false;
  addChild(focus, MenuFocus::kDepth);
  focus->setFirst(findInLayout<engine::Node>(root, "Button_Back", kLayout));
  return true;
}

// Runs in two phases on one timer: first the stand, then the legs of the walk. The timer restarts
// from zero at each change, so the time by which a frame overshoots is dropped.
void GS_Option::update(float dt) {
  timer += dt;
  if (!started) {
    if (timer >= kStandSeconds) {
      started = true;
      timer = 0;
    }
    // The frame that ends the stand returns here too, so walking begins with the next frame.
    return;
  }
  if (!menuDino) return;
  menuDino->move();
  const float speed = services.profile->getDinoSpeed();
  // At a speed of 50 a leg lasts 150 / 50 = 3 seconds, at 100 it lasts 1.5, so the dinosaur turns
  // sooner the faster it is. The test for a positive speed comes first to avoid dividing by zero;
  // without such a speed it does not turn.
  if (speed > 0 && timer >= kLegLength / speed) {
    menuDino->setDirectionMove(menuDino->getDirectionMove() == MOVE_LEFT ? MOVE_RIGHT : MOVE_LEFT);
    timer = 0;
  }
}

void GS_Option::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
  // Other keys return before the event is stopped, so they stay available to other listeners.
  if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK) return;
  if (event) event->stopPropagation();
  playClick(services);
  onBack();
}

void GS_Option::onBack() { services.navigator.open(SCREEN_MAIN_MENU); }

void GS_Option::onSound() {
  PlayerInfo* player = services.profile.get();
  player->setIsSound(!player->getIsSound());
  // Also saves the configuration, so the new setting needs no save of its own here.
  updateSoundMarks();
  playClick(services);
}

void GS_Option::onMusic() {
  PlayerInfo* player = services.profile.get();
  player->setIsMusic(!player->getIsMusic());
  // The menus' music is heard here, so the switch is heard at once.
  if (player->getIsMusic()) {
    services.sounds->playMenuMusic();
  } else {
    services.sounds->stopMusic();
  }
  updateSoundMarks();
  playClick(services);
}

void GS_Option::onLanguage(int tag) {
  // The range is checked before the cast. A tag outside it leaves the stored language as it was,
  // and the call below merely refreshes the highlight and loads that language again.
  if (tag >= 0 && tag < LANGUAGE_COUNT) services.profile->setLanguage(static_cast<LanguageTypez>(tag));
  updateLanguageHighlight();
}

void GS_Option::onControl(ControlType type) { showControl(type, true); }

// `type` must be 0 to 2, since it indexes kControls directly. init gets it from knownControl, and
// the buttons pass their own loop index.
void GS_Option::showControl(ControlType type, bool save) {
  for (int other = 0; other < 3; ++other) {
    if (!controlButtons[other]) continue;
    // For type 1 the buttons 0 and 2 are enabled and bright while button 1 is disabled and dimmed,
    // so the scheme in force cannot be pressed again.
    controlButtons[other]->setEnabled(other != type);
    controlButtons[other]->setBright(other != type);
  }
  LanguageManager* texts = services.texts.get();
  if (controlText) controlText->setString(texts->getText(kControls[type].name));
  if (controlTipText) controlTipText->setString(texts->getText(kControls[type].tip));
  if (!save) return;
  PlayerInfo* player = services.profile.get();
  player->setControlType(type);
  player->saveConfig();
}

void GS_Option::updateSoundMarks() {
  PlayerInfo* player = services.profile.get();
  if (soundMark) soundMark->setVisible(!player->getIsSound());
  if (musicMark) musicMark->setVisible(!player->getIsMusic());
  // Saving is part of the refresh, so init also writes the configuration once through this method.
  player->saveConfig();
}

void GS_Option::updateLanguageHighlight() {
  PlayerInfo* player = services.profile.get();
  int chosen = player->getLanguage();
  // A stored language outside the list highlights English. The correction is local: the profile
  // keeps its value.
  if (chosen < 0 || chosen >= LANGUAGE_COUNT) chosen = LANG_EN;
  for (int tag = 0; tag < LANGUAGE_COUNT; ++tag) {
    if (!languageButtons[tag]) continue;
    if (engine::Node* mark = engine::ui::Helper::seekNodeByName(languageButtons[tag], "Sprite_HightLight"))
      mark->setVisible(tag == chosen);
  }
  // Loading does not touch labels that already have their strings. The control name and
  // explanation on this screen are set again only when showControl runs.
  services.texts->loadLanguage(player->getLanguage());
  player->saveConfig();
}
