// The gameplay screen's display: the head-up display and its widgets, the choice of
// control scheme in the first level, the money effect and the endless city's banner.

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/Helpers.h"
#include "game/core/LayoutLookup.h"
#include "game/core/LayoutResize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/world/MyCamera.h"

namespace {

constexpr const char* kHudFile = "HudScene.csb";
constexpr const char* kSelectControllerFile = "LayerSelectController.csb";
constexpr const char* kBannerFont = "fonts/UTM Impact.ttf";
// Draw order within the interface layer: the tutorial lies under the display, flying money over
// it, and the choice of scheme over all of these.
constexpr int kTutorialDepth = 9;
constexpr int kHudDepth = 10;
constexpr int kEffectDepth = 11;
constexpr int kSelectControllerDepth = 19;
constexpr std::uint8_t kPadIdleOpacity = 170;
constexpr float kKnobReturnSeconds = 0.2f;
// Between the dinosaur's picture and the top bar.
constexpr float kHeadroom = 10;
// While recharging, the picture keeps about 47% of its colour (120 of 255) and about 59% of its
// opacity (150 of 255).
const engine::Color3B kRechargingTint(120, 120, 120);
constexpr std::uint8_t kRechargingOpacity = 150;

using engine::ui::Widget;

// Both scales are absolute, so the node ends at scale 1 whatever it had before. It suits nodes
// that rest at scale 1.
engine::Action* pulse(float scale) {
  return engine::Sequence::create(engine::ScaleTo::create(0.25f, scale), engine::ScaleTo::create(0.25f, 1));
}

}  // namespace

// Builds the interface afresh. Emptying the layer drops the old widgets, so loadHudLayer has to
// run next to point the members at new ones before anything below uses them.
void GS_GamePlay::onDisplayLoaded() {
  interfaceLayer->removeAllChildren();
  loadHudLayer();
  // The dinosaur's head stays in view under the top bar, on the highest roof too.
  if (topBar) services.camera->setTopMargin(topBar->getContentSize().height + kHeadroom);
  showMoney();
  // The mode is handed the top bar that loadHudLayer has just looked up, so this can't move above
  // that call.
  level->getLevelMode()->initGUI(topBar);

  GameData* data = services.catalogue.get();
  // The first level waits for the player's choice, and its tutorial (kind 0) starts from the
  // button's handler. The level at index 2 starts kind 1 at once. Any other level, and the endless
  // game whatever its index, clears the profile's tutorial flag.
  if (!data->getIsEndlessGame() && levelIndex == 0) {
    loadSelectController();
  } else if (!data->getIsEndlessGame() && levelIndex == 2) {
    // The scheme is current here because loadHudLayer has already copied it from the profile into
    // the controls.
    startTutorial(1, controls.getControlType() == CONTROL_MODERN);
  } else {
    services.profile->setIsTutorial(false);
  }
  if (data->getIsEndlessGame()) showCityBanner();
  displayLoaded = true;
  startTimer = 0;
}

// Loads the layout and keeps pointers to its widgets. Code that uses them tests for null, so a
// layout lacking one loses that part of the display only. The scheme is read from the profile
// last, when the buttons that updateControl shows or hides are known.
void GS_GamePlay::loadHudLayer() {
  hud = engine::ui::LayoutReader::createNode(kHudFile);
  interfaceLayer->addChild(hud, kHudDepth, "hudLayer");
  hud->setTag(kHudTag);

  topBar = findInLayout(hud, "Panel_top", kHudFile);
  if (engine::Node* bottomBar = findInLayout(hud, "Panel_bot", kHudFile)) bottomBar->setTag(kHudTag);

  buttonBite = findInLayout<engine::ui::Button>(hud, "Button_Bite", kHudFile);
  buttonJump = findInLayout<engine::ui::Button>(hud, "Button_Jump", kHudFile);
  buttonSkill = findInLayout<engine::ui::Button>(hud, "Button_Skill", kHudFile);
  using Type = Widget::TouchEventType;
  if (buttonBite)
    buttonBite->addTouchEventListener([this](engine::Ref* s, Type t) { buttonBiteTouch(s, t); });
  if (buttonJump)
    buttonJump->addTouchEventListener([this](engine::Ref* s, Type t) { buttonJumpTouch(s, t); });
  if (buttonSkill)
    buttonSkill->addTouchEventListener([this](engine::Ref* s, Type t) { buttonSkillTouch(s, t); });
  if (auto* pause = findInLayout<engine::ui::Button>(hud, "Button_Pause", kHudFile)) {
    pause->addTouchEventListener([this](engine::Ref* s, Type t) { buttonPauseTouch(s, t); });
  }

  skillPicture = findInLayout(hud, "Sprite_Skill", kHudFile);
  // Cleared first because the dimmed picture is made only if its image loads; otherwise the member
  // would still point at the node of an earlier display.
  skillPictureDim = nullptr;
  if (skillPicture) {
    const std::string picture = "gui/skill_" + services.profile->getMainDinoName() + ".png";
    showPicture(skillPicture, picture);
    // While the skill recharges its picture shows dimmed inside the ring, so the button
    // always says which skill it holds.
    if (engine::Sprite* dim = createPicture(picture)) {
      // Position, anchor and scale can be copied unchanged because the two pictures share a
      // parent.
      dim->setPosition(skillPicture->getPosition());
      dim->setAnchorPoint(skillPicture->getAnchorPoint());
      dim->setScale(skillPicture->getScaleX(), skillPicture->getScaleY());
      dim->setColor(kRechargingTint);
      dim->setOpacity(kRechargingOpacity);
      skillPicture->getParent()->addChild(dim, skillPicture->getLocalZOrder());
      skillPictureDim = dim;
    }
    // One blink takes two seconds. It changes opacity while showSkillAndHealth changes visibility,
    // so the two don't disturb each other.
    auto* blink = engine::Sequence::create(engine::FadeOut::create(1), engine::FadeIn::create(1));
    skillPicture->runAction(engine::RepeatForever::create(blink));
    // Hidden until showSkillAndHealth has read the cool-down and picks which of the two pictures
    // to show.
    skillPicture->setVisible(false);
  }
  skillCooldown = nullptr;
  if (engine::Sprite* bar = createPicture("gui/bar_skill.png"); bar && buttonSkill) {
    // The ring fills by angle, and the 90 degree rotation moves the place where the fill begins by
    // a quarter turn.
    skillCooldown = engine::ProgressTimer::create(bar);
    skillCooldown->setType(engine::ProgressTimer::Type::RADIAL);
    skillCooldown->setRotation(90);
    const engine::Size size = buttonSkill->getContentSize();
    // A child's position is measured from its parent's lower-left corner, so half the button's
    // size is its centre.
    skillCooldown->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    buttonSkill->addChild(skillCooldown);
  }

  padKnob = findInLayout(hud, "Sprite_Move", kHudFile);
  padBase = findInLayout(hud, "Sprite_Bg_Move", kHudFile);
  // The controls keep the pad's centre in world coordinates; applyPadLook converts the knob's
  // position back into its parent's space. This reads the knob where the layout put it, so it must
  // come before anything moves the knob.
  if (padKnob) controls.setPadCentre(padKnob->getParent()->convertToWorldSpace(padKnob->getPosition()));
  padShownHeld = true;  // so that the idle look is applied below
  applyPadLook();
  placeDisplay();

  healthBar = findInLayout<engine::ui::LoadingBar>(hud, "LoadingBar_Heal", kHudFile);
  goldText = findInLayout<engine::ui::Text>(hud, "Text_money", kHudFile);
  diamondText = findInLayout<engine::ui::Text>(hud, "Text_diamond", kHudFile);
  goldIcon = findInLayout(hud, "money", kHudFile);
  diamondIcon = findInLayout(hud, "diamond", kHudFile);

  controls.setControlType(services.profile->getControlType());
  updateControl();
}

// Recomputes positions from the visible size, so it can be called again at any time. With 1280 by
// 720 visible, the top bar goes to (640, 720) and the choice of scheme, if it is open, to (640,
// 360).
void GS_GamePlay::placeDisplay() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  // The bottom bar and the pad sit on the bottom edge as the layout places them.
  if (topBar) topBar->setPosition(engine::Vec2(visible.width / 2, visible.height));
  if (selectController) {
    if (engine::Node* ui = engine::ui::Helper::seekNodeByName(selectController, "Node_UI")) {
      ui->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    }
  }
  controls.setScreenWidth(visible.width);
}

// Classic shows jump and bite, modern shows neither, and any other scheme shows bite without jump.
// The two tests differ for that third case, so they can't be merged.
void GS_GamePlay::updateControl() {
  const ControlType type = controls.getControlType();
  if (buttonJump) buttonJump->setVisible(type == CONTROL_CLASSIC);
  if (buttonBite) buttonBite->setVisible(type != CONTROL_MODERN);
  if (buttonSkill) buttonSkill->setVisible(true);
}

// Compares the pad's present state with the one last shown. While held, the knob follows the touch
// on each call; on release it gets a single move back; when idle, nothing is touched.
void GS_GamePlay::applyPadLook() {
  // A pad touch of -1 means that no finger holds the pad.
  const bool held = controls.getPadTouch() != -1;
  if (padKnob) {
    const engine::Vec2 knob = padKnob->getParent()->convertToNodeSpace(controls.getKnobPosition());
    if (held) {
      // A return move still running from the last release would pull the knob away from the
      // finger.
      padKnob->stopAllActions();
      padKnob->setPosition(knob);
    } else if (padShownHeld) {
      // Started only on the change from held to idle. Starting it on each call would restart the
      // 0.2 seconds from wherever the knob had got to.
      padKnob->stopAllActions();
      padKnob->runAction(engine::MoveTo::create(kKnobReturnSeconds, knob));
    }
    // A pad left alone keeps its return move whatever other touches do meanwhile.
  }
  if (held != padShownHeld) {
    const std::uint8_t opacity = held ? 255 : kPadIdleOpacity;
    if (padKnob) padKnob->setOpacity(opacity);
    if (padBase) padBase->setOpacity(opacity);
  }
  padShownHeld = held;
}

// Reads the cool-down as the share still to wait: above 0 the ring and the dimmed picture show, at
// 0 the blinking picture does.
void GS_GamePlay::showSkillAndHealth() {
  Dino* dino = level->getDino();
  const float cooldown = dino->getCurrentSkillCooldown();
  if (skillCooldown) {
    skillCooldown->setVisible(cooldown > 0);
    // The ring shows the part already recharged: with 0.25 of the cool-down left it stands at 75.
    if (cooldown > 0) skillCooldown->setPercentage((1 - cooldown) * 100);
  }
  if (skillPicture) skillPicture->setVisible(cooldown <= 0);
  if (skillPictureDim) skillPictureDim->setVisible(cooldown > 0);
  // getHp is the full amount and getCurrentHp what is left, so 30 of 120 gives 25 percent. The
  // test avoids dividing by zero, and the bar then keeps its last value.
  if (healthBar && dino->getHp() > 0) {
    healthBar->setPercent(static_cast<float>(dino->getCurrentHp()) * 100 / static_cast<float>(dino->getHp()));
  }
}

// Shows the profile's totals, not a running count. With two coins in flight, the first to arrive
// already shows both amounts.
void GS_GamePlay::showMoney() {
  PlayerInfo* player = services.profile.get();
  if (goldText) goldText->setString(services.texts->formatNumber(static_cast<long>(player->getGold())));
  if (diamondText) diamondText->setString(services.texts->formatNumber(static_cast<long>(player->getDiamond())));
}

void GS_GamePlay::loadSelectController() {
  selectController = engine::ui::LayoutReader::createNode(kSelectControllerFile);
  interfaceLayer->addChild(selectController, kSelectControllerDepth);
  // The shade covers the whole screen, a tall one too, so the level takes no touch.
  coverVisibleArea(findInLayout(selectController, "Panel_Shade", kSelectControllerFile));
  // placeDisplay centres the panel through the selectController member, which is why that is
  // assigned first.
  if (findInLayout(selectController, "Node_UI", kSelectControllerFile)) placeDisplay();
  const struct {
    const char* widget;
    const char* key;
  } texts[] = {{"Text_Title", "title_select_controller"},
               {"Text_Control_Classic", "option_jump_classic"},
               {"Text_Control_Swipe", "option_jump_modern"},
               {"Text_Classic_Tip", "option_jump_hint_classic"},
               {"Text_Modern_Tip", "option_jump_hint_modern"}};
  for (const auto& text : texts) {
    if (auto* widget = findInLayout<engine::ui::Text>(selectController, text.widget, kSelectControllerFile)) {
      widget->setString(services.texts->getText(text.key));
    }
  }
  // Both buttons share one handler, which tells them apart by these names; renaming them in the
  // layout means changing both places.
  for (const char* name : {"Button_4", "Button_4_0"}) {
    if (auto* button = findInLayout<Widget>(selectController, name, kSelectControllerFile)) {
      button->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        buttonSelectControllerTouch(sender, type);
      });
    }
  }
}

void GS_GamePlay::buttonSelectControllerTouch(engine::Ref* sender, Widget::TouchEventType type) {
  // Only a completed press counts. Once a choice is made selectController is null, so a late event
  // from the other button does nothing.
  if (type != Widget::TouchEventType::ENDED || !selectController) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  ControlType choice;
  if (button->getName() == "Button_4") {
    choice = CONTROL_CLASSIC;
  } else if (button->getName() == "Button_4_0") {
    choice = CONTROL_MODERN;
  } else {
    return;
  }
  services.sounds->playEffect("click");
  // The choice is passed directly because the controls still hold the previous scheme until a few
  // lines below.
  startTutorial(0, choice == CONTROL_MODERN);
  PlayerInfo* player = services.profile.get();
  player->setControlType(choice);
  player->saveConfig();
  controls.setControlType(choice);
  updateControl();
  selectController->removeFromParent();
  selectController = nullptr;
}

void GS_GamePlay::startTutorial(int kind, bool modern) {
  // The level holds a plain pointer to the tutorial, and the assignment below destroys the old
  // one. Letting go first keeps the level from pointing at a destroyed object.
  if (level) level->setTutorial(nullptr);
  tutorial = std::make_unique<Tutorial>(services, kind);
  // The scheme and the input device are set before the level receives the tutorial and its overlay
  // is shown.
  tutorial->setIsModernControl(modern);
  tutorial->setUsesKeyboard(controls.getKeyboardDroveLast());
  if (level) level->setTutorial(tutorial.get());
  if (tutorial->getLayer()) interfaceLayer->addChild(tutorial->getLayer(), kTutorialDepth);
  services.profile->setIsTutorial(true);
}

// Turns a point of the map layer into interface coordinates. With the camera's corner at (1000,
// 0), a view of 1600 by 900 and 1280 by 720 visible, the point (1800, 450) becomes (800, 450) from
// the corner and then (640, 360).
engine::Vec2 GS_GamePlay::worldToInterface(engine::Vec2 worldPosition) const {
  engine::Vec2 onScreen = mapLayer->convertToWorldSpace(worldPosition);
  // The world camera shows its view, whose lower-left corner is its world position, over
  // the whole screen.
  if (engine::Camera* camera = services.camera->getCamera(); camera && camera->getParent()) {
    // The camera's position is in its parent's space, so it is converted to world space before it
    // is subtracted from a world point.
    onScreen -= camera->getParent()->convertToWorldSpace(camera->getPosition());
    const engine::Size view = camera->getViewSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Guards the division; with an empty view the offset from the corner is used unscaled.
    if (view.width > 0 && view.height > 0) {
      onScreen =
          engine::Vec2(onScreen.x * visible.width / view.width, onScreen.y * visible.height / view.height);
    }
  }
  return interfaceLayer->convertToNodeSpace(onScreen);
}

void GS_GamePlay::playMoneyEffect(int type, int amount, engine::Vec2 worldPosition) {
  if (type != 0 && type != 1) return;
  PlayerInfo* player = services.profile.get();
  const bool gold = type == 0;
  // Credited at once in memory; storing it is the business of the level's end and the menus.
  if (gold) {
    // The sum is cut to a whole number, so 10.75 plus 5 is stored as 15.
    player->setGold(static_cast<float>(static_cast<int>(player->getGold() + static_cast<float>(amount))));
  } else {
    player->setDiamond(
        static_cast<float>(static_cast<int>(player->getDiamond() + static_cast<float>(amount))));
  }
  // The money is already credited here, so without the layers only the effect is dropped.
  if (!interfaceLayer || !mapLayer) return;

  const engine::Vec2 start = worldToInterface(worldPosition);
  engine::Node* icon = gold ? goldIcon : diamondIcon;
  engine::ui::Text* counter = gold ? goldText : diamondText;
  // Without an icon to fly to, the coin stays where it started and the rest of its sequence still
  // runs.
  engine::Vec2 end = start;
  if (icon && icon->getParent())
    end = interfaceLayer->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));

  engine::Sprite* coin = createPicture(gold ? "gui/gui_coin.png" : "gui/gui_diamond.png");
  if (coin) {
    coin->setPosition(start);
    interfaceLayer->addChild(coin, kEffectDepth);
    if (!gold) {
      const engine::Size size = coin->getContentSize();
      engine::ParticleSystem* sparkle = services.particles->createParticle(
          engine::Vec2(size.width / 2, size.height / 2), coin, "particles/particleDiamond.plist");
      // Drawn with the interface, not the world.
      sparkle->setCameraMask(coin->getCameraMask(), true);
    }
    // The growing and shrinking takes 0.3 seconds before the flight, so gold arrives after 0.8
    // seconds and diamonds after 1.3.
    const float flight = gold ? 0.5f : 1.0f;
    const float rate = gold ? 2.0f : 1.2f;
    auto* arrive = engine::CallFunc::create([this, icon, counter, gold] {
      // The display may have been rebuilt meanwhile (a restart): only touch what is current.
      if (!hud || icon != (gold ? goldIcon : diamondIcon)) return;
      // If the layout has no icon, both sides of the comparison above are null and match, so the
      // pointer still needs this test.
      if (icon) {
        // Coins may arrive close together; stopping the earlier pulse keeps two from scaling the
        // icon at once.
        icon->stopAllActions();
        icon->runAction(pulse(1.2f));
      }
      if (counter) showMoney();
    });
    coin->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.2f, 1),
                                 engine::EaseOut::create(engine::MoveTo::create(flight, end), rate), arrive,
                                 engine::RemoveSelf::create()));
  }
  if (!gold) return;
  // The atlas is cut into cells of 26 by 35 that follow the character codes from '.', so '/' is
  // the second cell and '0' the third. The text may only use characters the atlas covers.
  engine::Label* number = engine::Label::createWithCharMap("gui/atlas_money.png", 26, 35, '.');
  if (!number) return;
  char text[24];
  // The buffer holds the slash, an int of up to 11 characters and the closing zero with room to
  // spare.
  std::snprintf(text, sizeof text, "/%d", amount);
  number->setString(text);
  number->setBlendFunc(engine::BlendFunc::ADDITIVE);
  number->setPosition(start + engine::Vec2(0, 60));
  number->setScale(1.2f);
  interfaceLayer->addChild(number, kEffectDepth);
  number->runAction(
      engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(1.5f),
                                                     engine::MoveBy::create(1.5f, engine::Vec2(0, 200))),
                               engine::RemoveSelf::create()));
}

// Slides the city's number in from the left, holds it for a second in the middle and slides it out
// to the right, then removes it; about 2.5 seconds in all.
void GS_GamePlay::showCityBanner() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  // "CITY %d" in the player's language; the number takes the place of "%d" (the table's
  // text is never used as a format).
  std::string text = services.texts->getText("endless_city_number");
  // The catalogue counts cities from 0, so the first is shown as 1.
  const std::string number = std::to_string(services.catalogue->getNEndlessCity() + 1);
  if (const std::size_t at = text.find("%d"); at != std::string::npos) {
    // The 2 is the length of "%d".
    text.replace(at, 2, number);
  } else {
    // A text without the placeholder gets the number after a space, and a missing text leaves the
    // number alone.
    text = text.empty() ? number : text + " " + number;
  }
  engine::Label* banner = engine::Label::createWithTTF(text, kBannerFont, 100);
  banner->setTextColor(engine::Color4B(255, 0, 0, 255));
  banner->enableOutline(engine::Color4B(255, 255, 0, 255), 3);
  banner->setName("cityBanner");
  banner->setPosition(engine::Vec2(-150, visible.height / 2));
  interfaceLayer->addChild(banner);
  // One step is used twice. With 1280 visible it is 790, which takes the banner from -150 to the
  // centre at 640 and then to 1430, as far beyond the right edge as it began beyond the left.
  const engine::Vec2 step(visible.width / 2 + 150, 0);
  banner->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::EaseOut::create(engine::MoveBy::create(0.5f, step), 2.5f),
      engine::DelayTime::create(1), engine::EaseIn::create(engine::MoveBy::create(0.5f, step), 2.5f),
      engine::RemoveSelf::create()));
}

void GS_GamePlay::showSheriff() {
  // The map is dereferenced below, so nothing is asked of the level until it is loaded.
  if (!levelLoaded) return;
  // The marker gets the conversion as a function, so it places itself by the same camera
  // arithmetic as the flying coins.
  sheriffMarker.update(
      *level->getMapGame(), interfaceLayer, [this](engine::Vec2 point) { return worldToInterface(point); },
      engine::Director::getInstance()->getVisibleSize());
}
