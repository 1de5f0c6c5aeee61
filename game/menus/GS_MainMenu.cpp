/*
 * Builds the main menu from its layout and hands the player on to the next screen. All the work
 * happens in init: the background is fitted, the title picture added, each button wired, the
 * layout resized, and the keyboard focus created last, starting on play. After that the buttons
 * drive everything, through the click handlers that wireButton attached, which ask the navigator
 * for another screen.
 */
#include "game/menus/GS_MainMenu.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/menus/MenuFocus.h"

namespace {

constexpr const char* kLayoutFile = "MainMenuScene.csb";
constexpr const char* kTitlePicture = "tittle.png";
const engine::Vec2 kTitlePosition(370, 540);
constexpr float kTitleScale = 0.9f;
// Both buttons sit this far from where the layout puts them.
const engine::Vec2 kButtonShift(30, -60);

// A picture file that exists and decodes to a picture of some size; none otherwise (a
// broken file is logged by the texture cache).
engine::Sprite* pictureIfUsable(const char* file) {
  // A missing picture ends here, before any sprite is made for it. Both failures give null, and
  // init then builds the menu without a title.
  if (!engine::Director::getInstance()->getFileUtils()->isFileExist(file)) return nullptr;
  engine::Sprite* picture = engine::Sprite::create(file);
  if (!picture || picture->getContentSize().width <= 0 || picture->getContentSize().height <= 0)
    return nullptr;
  return picture;
}

}  // namespace

GS_MainMenu::GS_MainMenu(const Services& services) : GameState(services) {}

GS_MainMenu* GS_MainMenu::create(const Services& services) {
  auto* scene = new GS_MainMenu(services);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

bool GS_MainMenu::init() {
  if (!GameState::init()) return false;
  services.sounds->playMenuMusic();

  engine::Node* root = engine::ui::LayoutReader::createNode(kLayoutFile);
  addChild(root);

  if (engine::Node* background = engine::ui::Helper::seekNodeByName(root, "Sprite_1")) {
    // Uniformly, so that it covers the whole visible area at every shape.
    coverVisibleArea(background, designSize());
  }

  if (engine::Sprite* title = pictureIfUsable(kTitlePicture)) {
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    title->setPosition(kTitlePosition);
    title->setScale(kTitleScale);
    root->addChild(title);
  }

  wireButton(root, "Button_Play", "play", &GS_MainMenu::onPlay);
  wireButton(root, "Button_Option", "option", &GS_MainMenu::onOption);
  // The resize comes after the title is added and the buttons are shifted, so it is given the
  // layout with its final contents.
  resize(root);

  // The keyboard and the controller: the focus starts on play.
  MenuFocus* focus = MenuFocus::create();
  if (!focus) return false;
  addChild(focus, MenuFocus::kDepth);
  focus->setFirst(engine::ui::Helper::seekWidgetByName(root, "Button_Play"));
  return true;
}

void GS_MainMenu::wireButton(engine::Node* root, const char* name, const char* textKey,
                             void (GS_MainMenu::*action)()) {
  // The cast gives null for a widget that is not a button, so a wrong type in the layout is logged
  // just like a missing name, and the rest of the menu is still built.
  auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(root, name));
  if (!button) {
    engine::logError("CONTENT", "%s: no button \"%s\"", kLayoutFile, name);
    return;
  }
  button->setTitleText(services.texts->getText(textKey));
  // The shift is added to the layout's own position: a button laid out at (400, 300) ends at (430,
  // 240). Wiring the same button twice would therefore move it twice.
  button->setPosition(button->getPosition() + kButtonShift);
  // The handler holds a plain pointer to the scene. The effect is asked for before the action,
  // because the action opens another screen.
  button->addClickEventListener([this, action](engine::Ref*) {
    services.sounds->playEffect("click");
    (this->*action)();
  });
  // Counts the buttons that were found, so a missing one is not included.
  ++buttonCount;
}

void GS_MainMenu::onPlay() { services.navigator.open(SCREEN_CHOOSE_LEVEL); }

void GS_MainMenu::onOption() { services.navigator.open(SCREEN_OPTION); }
