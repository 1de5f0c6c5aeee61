/*
 * Shows one dinosaur for sale and reports the player's choice through callback. initWithOffer
 * fills the layout with the offer and wires the two buttons and the back key; each path ends in
 * answer, which calls back once and slides the pop-up away. The shared flag closing makes later
 * touches and key presses do nothing during the slide. No diamonds are taken here: OK only checks
 * that the wallet can pay and passes on the index and price.
 */
#include "game/menus/DinoInfoPopUp.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutLookup.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PopUpPlacement.h"
#include "game/menus/PopUpSlide.h"

namespace {

constexpr const char* kLayoutFile = "DinoInfoPopup.csb";
constexpr float kDinoScale = 0.5f;

}  // namespace

DinoInfoPopUp* DinoInfoPopUp::create(const Services& services, int index, const std::string& animation,
                                     int price, const std::string& text) {
  auto* popUp = new DinoInfoPopUp(services);
  return engine::autoreleasedIfInitialised(popUp, popUp->initWithOffer(index, animation, price, text));
}

bool DinoInfoPopUp::initWithOffer(int offerIndex, const std::string& animation, int offerPrice,
                                  const std::string& text) {
  if (!Node::init()) return false;
  index = offerIndex;
  price = offerPrice;
  nodePopUp = engine::ui::LayoutReader::createNode(kLayoutFile);
  addChild(nodePopUp);
  PopUpPlacement::attach(this, nodePopUp, findInLayout(nodePopUp, "Panel_Shade", kLayoutFile));

  engine::Node* panel = findInLayout(nodePopUp, "Panel_1", kLayoutFile);
  using Type = engine::ui::Widget::TouchEventType;
  // Each layout part is looked up and tested separately, so a missing one loses only its own text
  // or action and the rest of the pop-up still works.
  if (auto* ok = findInLayout<engine::ui::Button>(panel, "Button_OK", kLayoutFile))
    ok->addTouchEventListener([this](engine::Ref* sender, Type type) { buttonOKTouch(sender, type); });
  if (auto* cancel = findInLayout<engine::ui::Button>(panel, "Button_Cancel", kLayoutFile))
    cancel->addTouchEventListener(
        [this](engine::Ref* sender, Type type) { buttonCancelTouch(sender, type); });
  // The back key cancels.
  MenuFocus::listenForBack(this, [this] {
    // While the pop-up slides away the key is reported as not handled; otherwise it takes the same
    // path as a finished touch on Cancel.
    if (closing) return false;
    buttonCancelTouch(nullptr, Type::ENDED);
    return true;
  });
  if (auto* priceText = findInLayout<engine::ui::Text>(panel, "Text_Price", kLayoutFile)) {
    char number[16];
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, needs 11 and the closing
    // zero.
    std::snprintf(number, sizeof number, "%d", price);
    priceText->setString(number);
  }
  if (auto* title = findInLayout<engine::ui::Text>(panel, "Text_1", kLayoutFile))
    title->setString(services.texts->getText("buy_dinosaurs"));
  if (auto* content = findInLayout<engine::ui::Text>(panel, "Text_Content", kLayoutFile))
    content->setString(text);
  if (auto* dino = findInLayout<engine::Sprite>(panel, "Sprite_Dino", kLayoutFile)) {
    dino->setScale(kDinoScale);
    // A missing animation is logged and leaves the picture still; the offer can still be bought or
    // refused.
    if (engine::Animate* animate = services.animations->getAnimate(animation.c_str())) {
      dino->runAction(engine::RepeatForever::create(animate));
    } else {
      engine::logError("CONTENT", "%s: no animation \"%s\" for the offer", kLayoutFile, animation.c_str());
    }
  }
  return true;
}

void DinoInfoPopUp::buttonOKTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  // A touch reports several stages, and acting on ENDED alone gives one answer per press.
  if (type != engine::ui::Widget::TouchEventType::ENDED || closing) return;
  services.sounds->playEffect("click");
  // When the price cannot be met, the click still sounds but the pop-up stays open, with Cancel as
  // the way out.
  if (!services.profile->getWallet().canAfford(Currency::DIAMOND, price)) return;
  answer(index, price);
}

void DinoInfoPopUp::buttonCancelTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED || closing) return;
  services.sounds->playEffect("click");
  // An index of -1 tells the callback that nothing was chosen.
  answer(-1, 0);
}

void DinoInfoPopUp::answer(int answerIndex, int answerPrice) {
  // Answered once: the buttons are dead while the pop-up slides away.
  closing = true;
  // Called before the removal starts, while the pop-up is still in place. closing is already true,
  // so a touch arriving from inside the callback cannot answer a second time.
  if (callback) callback(answerIndex, answerPrice);
  removeSelf();
}

void DinoInfoPopUp::removeSelf() {
  // Set here as well, so that a direct call that bypasses answer also disables the buttons and the
  // back key.
  closing = true;
  slideDownAndRemove(this, nodePopUp);
}
