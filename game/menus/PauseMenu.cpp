/*
 * Builds the pause menu from its layout and joins its buttons to the player's profile, the sound
 * manager and the owner's handlers. The constructor finds the widgets, gives them listeners and
 * then shows the current scheme and sound settings. A press on a switch or scheme button changes
 * the profile first, then redraws from it, and the profile is saved on the way. Those listeners
 * hold a pointer to the menu, so the destructor takes the layer out of the parent.
 */
#include "game/menus/PauseMenu.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/MenuWidgets.h"

namespace {

// By ControlType: the scheme's button, its name and its hint.
struct SchemeTexts {
  const char* button;
  const char* name;
  const char* hint;
};
// The row number is the ControlType value, here and in the constructor's loop, so the rows must
// keep the enum's order.
constexpr SchemeTexts kSchemes[] = {
    {"Button_Control_Classic", "option_jump_classic", "option_jump_hint_classic"},
    {"Button_Control_Alternative", "option_jump_alternative", "option_jump_hint_alternative"},
    {"Button_Control_Modern", "option_jump_modern", "option_jump_hint_modern"}};

void playClick(const Services& services) { services.sounds->playEffect("click"); }

// Null when the widget is missing or is not a button; the callers allow for both, so an incomplete
// layout only loses that button.
engine::ui::Button* findButton(engine::Node* layer, const char* name) {
  return dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(layer, name));
}

}  // namespace

PauseMenu::PauseMenu(const Services& handed, engine::Node* parent, int depth, ControlType scheme,
                     Handlers handlers)
    : services(handed) {
  // An unreadable layout gives an empty node (logged by the reader): the back key still resumes.
  layer = engine::ui::LayoutReader::createNode(kLayoutFile);
  if (!layer) layer = engine::Node::create();
  if (parent) parent->addChild(layer.get(), depth, "pauseLayer");
  LanguageManager* texts = services.texts.get();

  if (engine::ui::Button* resume = findButton(layer.get(), "Button_Resume")) {
    resume->setTitleText(texts->getText("resume"));
    // The button's listener holds the handler, so it may close the menu that made it.
    onButtonClick(services, resume, [resumed = handlers.resume] {
      if (resumed) resumed();
    });
  }
  if (engine::ui::Button* quit = findButton(layer.get(), "Button_Quit")) {
    quit->setTitleText(texts->getText("quit"));
    onButtonClick(services, quit, [quitted = handlers.quit] {
      if (quitted) quitted();
    });
  }
  // The switches click after switching, so the click is heard as the new setting has it.
  onButtonClick(
      services, findButton(layer.get(), "Button_Sound"),
      [this] {
        PlayerInfo* player = services.profile.get();
        player->setIsSound(!player->getIsSound());
        // Also saves the profile, so the switch needs no saveConfig of its own.
        showSoundState();
        playClick(services);
      },
      true);
  onButtonClick(
      services, findButton(layer.get(), "Button_Music"),
      [this] {
        SimpleSoundManager* sound = services.sounds.get();
        PlayerInfo* player = services.profile.get();
        // Stopped before the setting changes, so switching off leaves silence, and switching on
        // starts the background track afresh through the playMusic below.
        sound->stopMusic();
        player->setIsMusic(!player->getIsMusic());
        showSoundState();
        playClick(services);
        // Heard only while music is on.
        sound->playMusic("background");
      },
      true);
  for (int i = 0; i < 3; ++i) {
    schemeButtons[i] = findButton(layer.get(), kSchemes[i].button);
    // The button is already stored, so showScheme still marks the scheme in force even without a
    // handler.
    if (!handlers.chooseScheme) continue;
    // Pressing the second button gives i = 1: that scheme is stored and saved, its button goes
    // disabled, and the owner hears of it last, when the profile and the menu already agree.
    onButtonClick(services, schemeButtons[i], [this, i, chosen = handlers.chooseScheme] {
      const auto picked = static_cast<ControlType>(i);
      PlayerInfo* player = services.profile.get();
      player->setControlType(picked);
      player->saveConfig();
      showScheme(picked);
      chosen(picked);
    });
  }
  schemeName =
      dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(layer.get(), "Text_Control"));
  schemeHint =
      dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(layer.get(), "Text_Control_Tip"));
  // Must follow the lookups above, since it writes to the buttons and labels they found.
  showScheme(scheme);
  showSoundState();
}

PauseMenu::~PauseMenu() {
  // The parent holds the layer as well, so dropping our reference alone would leave it on screen
  // with listeners pointing at a dead menu.
  if (layer) layer->removeFromParent();
}

// With scheme 2, buttons 0 and 1 are enabled and bright, and button 2 is neither. It changes the
// display only; storing the choice is the listener's work.
void PauseMenu::showScheme(ControlType scheme) {
  for (int i = 0; i < 3; ++i) {
    if (!schemeButtons[i]) continue;
    schemeButtons[i]->setEnabled(i != scheme);
    schemeButtons[i]->setBright(i != scheme);
  }
  // Guards the table index: a value outside the range leaves all three buttons enabled and the
  // former name and hint in place.
  if (scheme < CONTROL_CLASSIC || scheme > CONTROL_MODERN) return;
  LanguageManager* texts = services.texts.get();
  if (schemeName) schemeName->setString(texts->getText(kSchemes[scheme].name));
  if (schemeHint) schemeHint->setString(texts->getText(kSchemes[scheme].hint));
}

// The marks are the "off" signs, visible while their setting is false. The save at the end also
// runs once when the menu is built.
void PauseMenu::showSoundState() {
  PlayerInfo* player = services.profile.get();
  if (engine::Node* mark = engine::ui::Helper::seekNodeByName(layer.get(), "Sprite_DisableSound")) {
    mark->setVisible(!player->getIsSound());
  }
  if (engine::Node* mark = engine::ui::Helper::seekNodeByName(layer.get(), "Sprite_DisableMusic")) {
    mark->setVisible(!player->getIsMusic());
  }
  player->saveConfig();
}
