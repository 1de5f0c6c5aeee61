/*
 * Sends presses, moves and releases at screen points and checks what a button makes of them: which
 * touch events it reports, whether a click follows, and how it looks meanwhile. The fixture places
 * one button whose listeners fill the shared event list and click count, which a test then
 * compares with what it expects. Other tests put panels, a pop-up or a scene listener around the
 * button to see who gets the touch. A press needs its release before the next case begins.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace engine::ui {
namespace {

using TouchType = Widget::TouchEventType;

class ButtonTest : public UiFixture {
 protected:
  // A 100 × 50 button centred at (200, 200), recording its touch events and clicks.
  Button* addButton(Node* parent = nullptr, Vec2 at = Vec2(200, 200)) {
    // The button takes its 100 × 50 size from the picture, so around (200, 200) it covers x 150 to
    // 250 and y 175 to 225. The touch points in the tests are chosen from these edges.
    Button* button = Button::create(picture("button.png", 100, 50));
    button->setPosition(at);
    button->addTouchEventListener([this](Ref*, TouchType type) { events.push_back(type); });
    button->addClickEventListener([this](Ref*) { ++clicks; });
    (parent ? parent : scene)->addChild(button);
    return button;
  }

  std::vector<TouchType> events;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenTheTouchEndsInside) {
  struct Case {
    const char* what;
    Vec2 begin, end;
    std::vector<TouchType> events;
    int clicks;
  };
  // A slide that stays inside reports MOVED and still clicks. One that leaves ends in CANCELED
  // instead of ENDED, with no click. A touch that begins outside is never the button's, even when
  // it is released over it.
  const Case cases[] = {
      {"tap inside", Vec2(200, 200), Vec2(200, 200), {TouchType::BEGAN, TouchType::ENDED}, 1},
      {"slide within",
       Vec2(160, 190),
       Vec2(240, 210),
       {TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED},
       1},
      {"slide off",
       Vec2(200, 200),
       Vec2(300, 200),
       {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED},
       0},
      {"begins outside", Vec2(300, 300), Vec2(200, 200), {}, 0},
  };
  Button* button = addButton();
  for (const Case& c : cases) {
    // One button serves all the cases, so its records are cleared before each.
    events.clear();
    clicks = 0;
    press(c.begin);
    // A plain tap sends no move, as its expected list has no MOVED.
    if (!(c.begin == c.end)) move(c.end);
    release(c.end);
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_FALSE(button->isHighlighted()) << c.what;
  }
}

// The touch stays with the button while the finger is away: the highlight goes at x = 400 and
// returns at x = 210. Where the touch ends decides the click, not whether it ever left.
TEST_F(ButtonTest, ASlideBackOntoTheButtonStillClicks) {
  Button* button = addButton();
  press(Vec2(200, 200));
  move(Vec2(400, 200));
  EXPECT_FALSE(button->isHighlighted());
  move(Vec2(210, 200));
  EXPECT_TRUE(button->isHighlighted());
  release(Vec2(210, 200));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTouchWhateverItsLook) {
  Button* button = addButton();
  button->setEnabled(false);
  tap(Vec2(200, 200));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clicks, 0);

  // Dimmed but enabled still works: the look and the behaviour are separate.
  button->setEnabled(true);
  button->setBright(false);
  tap(Vec2(200, 200));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisablingDuringATouchCancelsTheClick) {
  Button* button = addButton();
  // Takes the place of the listener set in addButton; with both in force each event would be
  // recorded twice. Disabling from inside the BEGAN call changes the button in the middle of its
  // own touch, which then has to end as CANCELED.
  button->addTouchEventListener([button, this](Ref*, TouchType type) {
    events.push_back(type);
    if (type == TouchType::BEGAN) button->setEnabled(false);
  });
  tap(Vec2(200, 200));
  EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::CANCELED}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HiddenButtonsAndButtonsInHiddenPanelsIgnoreTouches) {
  Layout* panel = Layout::create();
  // The panel keeps its default position and fills the screen, so the child's (200, 200) is also
  // the screen point that is tapped.
  panel->setContentSize(Size(1280, 720));
  scene->addChild(panel);
  Button* button = addButton(panel);
  panel->setVisible(false);
  tap(Vec2(200, 200));
  // Shown again so that in the second tap the button's own hidden state is the one thing left to
  // stop the click.
  panel->setVisible(true);
  button->setVisible(false);
  tap(Vec2(200, 200));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HitTestingFollowsRotationAndScale) {
  struct Case {
    const char* what;
    float rotation;
    Vec2 scale;
    Vec2 point;
    bool hit;
  };
  // The button is 100 × 50 centred at (200, 200).
  const Case cases[] = {
      {"plain, inside the long side", 0, Vec2(1, 1), Vec2(245, 200), true},
      {"plain, beyond the short side", 0, Vec2(1, 1), Vec2(200, 230), false},
      {"turned 90, the long side is upright", 90, Vec2(1, 1), Vec2(200, 245), true},
      {"turned 90, the short side is across", 90, Vec2(1, 1), Vec2(245, 200), false},
      {"doubled", 0, Vec2(2, 2), Vec2(290, 240), true},
      {"halved", 0, Vec2(0.5f, 0.5f), Vec2(240, 200), false},
      {"scaled to nothing", 0, Vec2(0, 0), Vec2(200, 200), false},
  };
  Button* button = addButton();
  for (const Case& c : cases) {
    // Both values are set for every case, so nothing carries over from the one before.
    button->setRotation(c.rotation);
    button->setScale(c.scale.x, c.scale.y);
    EXPECT_EQ(button->hitTest(c.point), c.hit) << c.what;
  }
}

TEST_F(ButtonTest, ASwallowingPopUpPanelBlocksTheButtonsUnderIt) {
  addButton();
  // The pop-up: a full-screen touchable cover with its own button, added on top.
  Layout* popUp = Layout::create();
  popUp->setContentSize(Size(1280, 720));
  // Being touchable is what makes the cover take touches that miss its own button; it needs no
  // listener for that.
  popUp->setTouchEnabled(true);
  scene->addChild(popUp);
  int popUpClicks = 0;
  // The picture was already made by addButton above, so its name is enough here.
  Button* ok = Button::create("button.png");
  ok->setPosition(Vec2(640, 360));
  ok->addClickEventListener([&](Ref*) { ++popUpClicks; });
  popUp->addChild(ok);

  tap(Vec2(200, 200));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clicks, 0);
  tap(Vec2(640, 360));
  EXPECT_EQ(popUpClicks, 1);

  // Closing the pop-up frees the screen below.
  popUp->setVisible(false);
  tap(Vec2(200, 200));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonThatDoesNotSwallowLetsTheSceneHearTheTouch) {
  Button* button = addButton();
  int sceneTouches = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  // Returning true claims the touch for this listener. The button lies above the scene and is
  // asked first, so the count grows only when the button lets the touch through.
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++sceneTouches;
    return true;
  };
  input().addEventListenerWithSceneGraphPriority(listener, scene);

  tap(Vec2(200, 200));
  EXPECT_EQ(sceneTouches, 0);
  button->setSwallowTouches(false);
  tap(Vec2(200, 200));
  EXPECT_EQ(sceneTouches, 1);
  // Both taps clicked: not swallowing shares the touch without giving up the click.
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AClickMayRemoveTheButton) {
  // The reference keeps the button alive once its parent has let it go, so getParent can still be
  // asked after the tap. The new click listener replaces the counting one from addButton,
  // otherwise one tap would count 2.
  RefPtr<Button> button = addButton();
  button->addClickEventListener([&](Ref* sender) {
    ++clicks;
    static_cast<Node*>(sender)->removeFromParent();
  });
  tap(Vec2(200, 200));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->getParent(), nullptr);
  tap(Vec2(200, 200));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedAndDisabledLooks) {
  Button* button = Button::create(picture("normal.png", 100, 50), picture("pressed.png", 100, 50));
  button->setPosition(Vec2(200, 200));
  scene->addChild(button);
  // The touch is held while the pressed look is checked and released afterwards.
  press(Vec2(200, 200));
  EXPECT_TRUE(button->getRendererClicked()->isVisible());
  EXPECT_FALSE(button->getRendererNormal()->isVisible());
  EXPECT_FLOAT_EQ(button->getRendererClicked()->getScaleX(), 1.1f);
  EXPECT_EQ(button->getContentSize(), Size(100, 50));  // the zoom does not grow the touch area
  release(Vec2(200, 200));
  EXPECT_TRUE(button->getRendererNormal()->isVisible());

  // Not bright and without a disabled picture: the normal picture, dimmed.
  button->setBright(false);
  EXPECT_TRUE(button->getRendererNormal()->isVisible());
  EXPECT_EQ(button->getRendererNormal()->getColor(), Color3B::GRAY);
  // Loaded while the button is already not bright, so the look has to change at once, without
  // another setBright call.
  button->loadTextureDisabled(picture("disabled.png", 100, 50));
  EXPECT_TRUE(button->getRendererDisabled()->isVisible());
  EXPECT_FALSE(button->getRendererNormal()->isVisible());
}

}  // namespace
}  // namespace engine::ui
