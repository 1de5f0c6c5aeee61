/*
 * Shows a modal box with a message and either OK or yes and no, and reports one answer.
 * Initialisation loads the layout, looks up its parts and sends the buttons and the back key into
 * the same click handler. That handler accepts the first answer, runs the callback and then
 * removes the box. Text, currency and rating are set between creation and showing; parts the
 * layout lacks are skipped.
 */
#include "game/menus/PopUpMessage.h"

#include <cstdio>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/core/LayoutLookup.h"
#include "game/core/ScreenSize.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PopUpPlacement.h"

namespace {

constexpr const char* kLayoutFile = "LayerMessage.csb";

}  // namespace

PopUpMessage* PopUpMessage::create(bool yesNo) {
  auto* popUp = new PopUpMessage();
  return engine::autoreleasedIfInitialised(popUp, popUp->initWithMode(yesNo));
}

bool PopUpMessage::initWithMode(bool yesNo) {
  if (!Node::init()) return false;
  nodePopUp = engine::ui::LayoutReader::createNode(kLayoutFile);
  addChild(nodePopUp);

  panel = findInLayout(nodePopUp, "Panel", kLayoutFile);
  // At the layout's middle, which the placement puts at the screen's.
  if (panel) {
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(engine::Vec2(designSize().width / 2, designSize().height / 2));
  }

  buttonYes = findInLayout<engine::ui::Button>(panel, "Button_yes", kLayoutFile);
  buttonNo = findInLayout<engine::ui::Button>(panel, "Button_no", kLayoutFile);
  buttonOk = findInLayout<engine::ui::Button>(panel, "Button_ok", kLayoutFile);
  for (engine::ui::Button* button : {buttonYes, buttonNo, buttonOk}) {
    // One handler serves all three and tells them apart by the sender.
    if (button) button->addClickEventListener([this](engine::Ref* sender) { onClickBtn(sender); });
  }
  // The back key answers no to a question and closes a message.
  MenuFocus::listenForBack(this, [this, yesNo] {
    // Once answered, the key is not taken and goes on to the screen below.
    if (answered) return false;
    onClickBtn(yesNo ? buttonNo : buttonOk);
    return true;
  });
  textTitle = findInLayout<engine::ui::Text>(panel, "Text_tittle", kLayoutFile);
  textMessage = findInLayout<engine::ui::Text>(panel, "Text_msg", kLayoutFile);
  textMoney = findInLayout<engine::ui::Text>(panel, "Text_money", kLayoutFile);
  if (textMoney) textMoney->setTextColor(engine::Color4B(255, 255, 255, 255));
  fiveStars = findInLayout(panel, "five_stars", kLayoutFile);
  // Hidden until showRating asks for it.
  if (fiveStars) fiveStars->setVisible(false);

  if (buttonYes) buttonYes->setVisible(yesNo);
  if (buttonNo) buttonNo->setVisible(yesNo);
  if (buttonOk) buttonOk->setVisible(!yesNo);

  // The box in the middle of the screen, the backdrop over all of it.
  PopUpPlacement::attach(this, nodePopUp, findInLayout(nodePopUp, "Panel_black", kLayoutFile));
  return true;
}

// An amount below 1 hides the label and leaves its old text; 37 shows "37". The largest int has
// ten digits, so 16 characters are enough.
void PopUpMessage::setMsg(const std::string& title, const std::string& message, int amount) {
  if (textTitle) textTitle->setString(title);
  if (textMessage) textMessage->setString(message);
  if (!textMoney) return;
  textMoney->setVisible(amount >= 1);
  if (amount >= 1) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", amount);
    textMoney->setString(text);
  }
}

void PopUpMessage::showRating(bool show) {
  if (fiveStars) fiveStars->setVisible(show);
}

// The icon is a child of the amount label, so it shows and hides with it. Without the label or the
// sprite, the error is logged and nothing changes.
void PopUpMessage::setCurrency(bool diamonds) {
  auto* icon = textMoney ? dynamic_cast<engine::Sprite*>(textMoney->getChildByName("icon_money")) : nullptr;
  if (!icon) {
    engine::logError("CONTENT", "%s: no sprite \"icon_money\" in \"Text_money\"", kLayoutFile);
    return;
  }
  showPicture(icon, diamonds ? "gui/gui_diamond.png" : "gui/gui_coin.png");
}

void PopUpMessage::onClickBtn(engine::Ref* sender) {
  // Two buttons released in one frame answer once.
  if (answered) return;
  // Set before the callback, so a press or back key arriving while it runs cannot answer again.
  answered = true;
  // The answer may drop the owner's last hold on the box: keep it to the end of the frame.
  retain();
  autorelease();
  // The box is still in place while the callback runs and is removed after it. Without a callback,
  // a press simply closes the box.
  if (callback) {
    if (sender == buttonYes || sender == buttonOk) {
      callback(true);
    } else if (sender == buttonNo) {
      callback(false);
    }
  }
  close();
}

// Called directly by an owner, it removes the box without an answer: the callback does not run.
void PopUpMessage::close() { removeFromParent(); }
