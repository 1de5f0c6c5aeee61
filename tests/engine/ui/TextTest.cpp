/*
 * Checks that text widgets follow their string, font and effects, and that a check box changes on
 * a full click. The label inside a Text does the measuring and the widget takes on its size, so
 * tests change a property and compare sizes before and after. Much of this needs a real font,
 * whose presence is tested at run time; the atlas and the check box use pictures made by the
 * fixture. Log lines are captured to show whether a problem was reported.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TextAtlas.h"
#include "support/LogCapture.h"

namespace engine::ui {
namespace {

class TextTest : public UiFixture {
 protected:
  bool fontInstalled() const { return std::ifstream(UI_TEST_FONT).good(); }

  LogCapture log;
};

TEST_F(TextTest, ATextTakesTheSizeOfItsString) {
  if (!fontInstalled()) GTEST_SKIP() << "the test font is not installed";
  Text* text = Text::create("1,000", UI_TEST_FONT, 30);
  scene->addChild(text);
  // Taken before the string grows, as the measure for the longer one. The name ends in an
  // underscore because short is a keyword.
  Size short_ = text->getContentSize();
  EXPECT_GT(short_.width, 0);
  EXPECT_GT(short_.height, 0);
  text->setString("1,000,000");
  EXPECT_GT(text->getContentSize().width, short_.width);
  EXPECT_EQ(text->getContentSize(), text->getLabelRenderer()->getContentSize());
  // The label sits in the middle of the widget, whatever the size.
  EXPECT_EQ(text->getLabelRenderer()->getPosition(),
            Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));
  // The length counts characters, not bytes: each of these two letters takes two bytes in UTF-8,
  // so a byte count would give 4.
  EXPECT_EQ(Text::create("Đà", UI_TEST_FONT, 30)->getStringLength(), 2u);
}

TEST_F(TextTest, OutlineShadowAndTint) {
  if (!fontInstalled()) GTEST_SKIP() << "the test font is not installed";
  Text* text = Text::create("CITY 1", UI_TEST_FONT, 40);
  Size plain = text->getContentSize();
  text->enableOutline(Color4B(255, 255, 0, 255), 3);
  // An outline of 3 adds 3 on the left and 3 on the right, hence 6.
  EXPECT_EQ(text->getContentSize().width, plain.width + 6);  // the outline adds to every side

  text->enableShadow(Color4B(0, 0, 0, 128), Size(4, -4));
  ASSERT_TRUE(text->isShadowEnabled());
  // The shadow is a second label drawn behind, at the offset.
  Label* shadow = nullptr;
  // The shadow is found as the child label that is not the main one.
  for (Node* child : text->getChildren()) {
    auto* label = dynamic_cast<Label*>(child);
    if (label && label != text->getLabelRenderer()) shadow = label;
  }
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getString(), "CITY 1");
  EXPECT_EQ(shadow->getPosition(), text->getLabelRenderer()->getPosition() + Vec2(4, -4));
  // The alpha of the shadow colour, 128, becomes the label's opacity.
  EXPECT_EQ(shadow->getOpacity(), 128);
  text->setString("CITY 2");
  EXPECT_EQ(shadow->getString(), "CITY 2");

  text->setColor(Color3B::GRAY);  // a locked city's name
  EXPECT_EQ(text->getLabelRenderer()->getDisplayedColor(), Color3B::GRAY);

  text->disableEffect();
  EXPECT_FALSE(text->isShadowEnabled());
  EXPECT_EQ(text->getOutlineSize(), 0);
  EXPECT_EQ(text->getContentSize().width, plain.width);
}

TEST_F(TextTest, WithoutAFontNothingIsMeasuredOrLogged) {
  Text* text = Text::create();
  text->setString("waiting for a font");
  EXPECT_EQ(text->getContentSize(), Size::ZERO);
  EXPECT_EQ(text->getLabelRenderer(), nullptr);
  EXPECT_TRUE(log.lines.empty()) << log.all();
  // Returning, not skipping, lets the checks above count as a passed test.
  if (!fontInstalled()) return;
  text->setFontName(UI_TEST_FONT);
  EXPECT_GT(text->getContentSize().width, 0);
  EXPECT_EQ(text->getLabelRenderer()->getString(), "waiting for a font");
}

TEST_F(TextTest, ACharacterMapTextIsAsWideAsItsCells) {
  // The characters '.' to '9' are twelve, one for each 26-wide cell of the picture. "/7" fills two
  // cells, 2 × 26 = 52, and "/125" four, 4 × 26 = 104.
  TextAtlas* atlas = TextAtlas::create("/7", picture("atlas_money.png", 26 * 12, 35), 26, 35, ".");
  EXPECT_EQ(atlas->getContentSize(), Size(52, 35));
  atlas->setString("/125");
  EXPECT_EQ(atlas->getContentSize(), Size(104, 35));
  EXPECT_EQ(atlas->getString(), "/125");

  TextAtlas* missing = TextAtlas::create("/7", "no_such_atlas.png", 26, 35, ".");
  EXPECT_EQ(missing->getContentSize(), Size::ZERO);
  EXPECT_EQ(missing->getVirtualRenderer(), nullptr);
  EXPECT_FALSE(log.lines.empty());  // the missing picture was reported
}

TEST_F(TextTest, ACheckBoxTogglesOnAClickOnly) {
  CheckBox* box = CheckBox::create(picture("box.png", 40, 40), picture("tick.png", 40, 40));
  box->setPosition(Vec2(100, 100));
  scene->addChild(box);
  std::vector<CheckBox::EventType> events;
  box->addEventListener([&](Ref*, CheckBox::EventType type) { events.push_back(type); });

  tap(Vec2(100, 100));
  EXPECT_TRUE(box->isSelected());
  tap(Vec2(110, 90));
  EXPECT_FALSE(box->isSelected());
  press(Vec2(100, 100));
  release(Vec2(300, 300));  // ended outside: no change
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                      CheckBox::EventType::UNSELECTED}));

  box->setSelected(true);  // from code: no event
  EXPECT_EQ(events.size(), 2u);
  // While enabled, the box would be cleared by the next tap, so finding it still selected shows
  // that a disabled box ignores touches.
  box->setEnabled(false);
  tap(Vec2(100, 100));
  EXPECT_TRUE(box->isSelected());
}

}  // namespace
}  // namespace engine::ui
