/*
 * Opens PopUpMessage boxes in a running scene and checks which widgets they show, what their
 * callback receives and where they stand on the screen. Tests get a box from open(), reach its
 * parts by their layout names with find() and press them with tap(), so a press travels through
 * the event dispatcher. One scene serves a whole test, so boxes opened in a loop stay in it
 * together unless a tap closes them.
 */
#include "game/menus/PopUpMessage.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/PopUpTestSupport.h"

namespace {

using namespace popuptest;

class PopUpMessageTest : public PopUpFixture {
 protected:
  // Without a parent the box goes straight into the running scene. A parent that stands alone is
  // hung into the scene after it has received the box, so it needs its position before this call;
  // a parent already in a tree stays where it is.
  PopUpMessage* open(bool yesNo, engine::Node* parent = nullptr) {
    engine::Scene* scene = currentScene();
    PopUpMessage* popUp = PopUpMessage::create(yesNo);
    (parent ? parent : scene)->addChild(popUp);
    if (parent && !parent->getParent()) scene->addChild(parent);
    return popUp;
  }
};

TEST_F(PopUpMessageTest, ShowsOkOrYesAndNoAndHidesTheStars) {
  for (bool yesNo : {false, true}) {
    PopUpMessage* popUp = open(yesNo);
    EXPECT_EQ(find(popUp, "Button_yes")->isVisible(), yesNo);
    EXPECT_EQ(find(popUp, "Button_no")->isVisible(), yesNo);
    EXPECT_EQ(find(popUp, "Button_ok")->isVisible(), !yesNo);
    EXPECT_FALSE(find(popUp, "five_stars")->isVisible());
    // The stars start hidden in both kinds of box, so each pass checks them before and after
    // asking for them.
    popUp->showRating(true);
    EXPECT_TRUE(find(popUp, "five_stars")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_money"))->getTextColor(),
              engine::Color4B(255, 255, 255, 255));
  }
}

TEST_F(PopUpMessageTest, TheAmountShowsFromOneUp) {
  struct Case {
    int amount;
    bool shown;
  };
  // The border lies between 0 and 1: 0 and -5 hide Text_money, while 1 shows it with the text "1".
  // For the hidden cases the text itself is left unchecked.
  for (const Case& c : {Case{0, false}, Case{-5, false}, Case{1, true}, Case{10, true}}) {
    PopUpMessage* popUp = open(false);
    popUp->setMsg("Free gift", "Watch a video", c.amount);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_tittle"))->getString(), "Free gift");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_msg"))->getString(), "Watch a video");
    auto* money = dynamic_cast<engine::ui::Text*>(find(popUp, "Text_money"));
    EXPECT_EQ(money->isVisible(), c.shown) << c.amount;
    if (c.shown) {
      EXPECT_EQ(money->getString(), std::to_string(c.amount));
    }
  }
}

TEST_F(PopUpMessageTest, TheCurrencyIconIsGoldOrDiamonds) {
  // Pictures cut from one sheet share its texture, so comparing textures could not tell coin from
  // diamond. Each name gets a texture of its own before the box is opened.
  registerFrame("gui/gui_coin.png", 10);
  registerFrame("gui/gui_diamond.png", 20);
  PopUpMessage* popUp = open(false);
  auto* icon = dynamic_cast<engine::Sprite*>(find(popUp, "icon_money"));
  ASSERT_NE(icon, nullptr);
  popUp->setCurrency(false);
  EXPECT_EQ(icon->getTexture(), frameTexture("gui/gui_coin.png"));
  popUp->setCurrency(true);
  EXPECT_EQ(icon->getTexture(), frameTexture("gui/gui_diamond.png"));
}

TEST_F(PopUpMessageTest, AnyButtonAnswersOnceAndClosesTheBox) {
  struct Case {
    bool yesNo;
    const char* button;
    bool withCallback;
    std::vector<bool> answers;
  };
  // The last field is the exact list of answers expected after two taps: one entry where a
  // callback is set, none in the last case, which shows that a box without a callback still
  // closes.
  const Case cases[] = {{true, "Button_yes", true, {true}},
                        {true, "Button_no", true, {false}},
                        {false, "Button_ok", true, {true}},
                        {false, "Button_ok", false, {}}};
  for (const Case& c : cases) {
    PopUpMessage* popUp = open(c.yesNo);
    // Asked for before the tap, because a closed box has no parent left to ask.
    engine::Node* scene = popUp->getParent();
    std::vector<bool> answers;
    if (c.withCallback) popUp->setCallback([&](bool answer) { answers.push_back(answer); });
    engine::Node* button = find(popUp, c.button);
    tap(button);
    tap(button, 4);  // a second tap finds no box any more
    EXPECT_EQ(answers, c.answers) << c.button;
    EXPECT_EQ(popUp->getParent(), nullptr) << c.button;
    EXPECT_EQ(find(scene, "Panel_black"), nullptr) << "the box is gone";
    // The frame runs after the last check, since popUp is a plain pointer to a box that has
    // already left the tree.
    step(kDt);
  }
}

TEST_F(PopUpMessageTest, TheBackdropCoversTheWholeScreenAtAnyShape) {
  struct Case {
    float width, height;
  };
  for (const Case& c : {Case{1280, 720}, Case{1024, 768}, Case{2560, 1080}}) {
    // With the width fixed at 1280 design points the visible height follows the window: 720 for
    // 1280x720, 960 for 1024x768 and 540 for 2560x1080.
    director->setFrameSize(c.width, c.height);
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    // Added to a layer its owner raised, as the upgrade pop-up is.
    engine::Node* raised = engine::Node::create();
    // A backdrop that simply started at its parent's origin would begin 57 points above the bottom
    // edge. That is why the corners below are compared in world coordinates.
    raised->setPosition(engine::Vec2(0, 57));
    PopUpMessage* popUp = open(false, raised);
    step(kDt);
    const engine::Size visible = director->getVisibleSize();
    engine::Node* backdrop = find(popUp, "Panel_black");
    const engine::Vec2 low = backdrop->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size size = backdrop->getContentSize();
    const engine::Vec2 high = backdrop->convertToWorldSpace(engine::Vec2(size.width, size.height));
    EXPECT_NEAR(low.x, 0, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(low.y, 0, 0.01f);
    EXPECT_NEAR(high.x, visible.width, 0.01f);
    EXPECT_NEAR(high.y, visible.height, 0.01f);
    engine::Node* box = find(popUp, "Panel");
    const engine::Vec2 middle = box->convertToWorldSpace(
        engine::Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
    EXPECT_NEAR(middle.y, visible.height / 2, 0.01f) << "the box in the middle";

    // The window changes shape while the box is open.
    director->setFrameSize(c.width, c.width * 0.75f);
    // One frame is all the box gets to follow the new shape. At three quarters of the width each
    // window is 960 design points high, so 2560x1080 grows from 540 to 960, while 1024x768 keeps
    // its size.
    step(kDt);
    const engine::Size now = director->getVisibleSize();
    const engine::Vec2 top = backdrop->convertToWorldSpace(
        engine::Vec2(backdrop->getContentSize().width, backdrop->getContentSize().height));
    EXPECT_NEAR(top.y, now.height, 0.01f);
    EXPECT_NEAR(backdrop->convertToWorldSpace(engine::Vec2::ZERO).y, 0, 0.01f);
  }
}

}  // namespace
