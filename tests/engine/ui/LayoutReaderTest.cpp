/*
 * Builds node trees from layout files and checks the nodes, their properties and the problems
 * reported on the way. The fixture first fills a content folder with pictures, a sprite frame, the
 * layouts and, if there is one, the font. A test then has LayoutReader build a tree, looks nodes
 * up by name and compares them with what the layout asks for; tests of touch add the tree to the
 * scene and tap screen points. The particle factory and text resolver belong to LayoutReader as a
 * whole, so tests share them and they are cleared after each one.
 */
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/LogCapture.h"

namespace engine::ui {
namespace {

// Binary mode keeps the font bytes unchanged on platforms that translate line ends. A path that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pictures, font and sprite frame the fixture layouts use, in a content folder of
// their own; log lines are captured.
class LayoutReaderTest : public UiFixture {
 protected:
  // The base goes first, as the context and content folder used here come from it. Pictures must
  // be in place before a layout is read, since a missing one is itself reported as a problem.
  void SetUp() override {
    UiFixture::SetUp();
    for (const char* name : {"bg.png", "button.png", "button_p.png", "button_d.png", "box.png", "tick.png"}) {
      picture(name, 64, 32);
    }
    picture("bar.png", 200, 20);
    // Fourteen cells of 26 × 35. The three characters of "/25" then measure 3 × 26 = 78 wide, the
    // size Text_Price is checked for.
    picture("digits.png", 26 * 14, 35);
    Texture2D* coin = Texture2D::createRenderTarget(16, 16);
    context->getSpriteFrameCache()->addSpriteFrame(SpriteFrame::createWithTexture(coin, Rect(0, 0, 16, 16)),
                                                   "coin.png");
    hasFont = std::ifstream(UI_TEST_FONT).good();
    if (hasFont) content.write("font.ttf", readFile(UI_TEST_FONT));
    for (const char* layout : {"Menu.csb", "Broken.csb", "LayerMessage.csb"}) {
      content.write(layout, readFile(std::string(UI_FIXTURES_DIR) + "/" + layout));
    }
  }

  // The factory and resolver are static and may hold lambdas that refer to a finished test's local
  // variables, so both go back to null. The frames are removed through the context before the base
  // tears down its part.
  void TearDown() override {
    LayoutReader::setParticleFactory(nullptr);
    LayoutReader::setTextResolver(nullptr);
    context->getSpriteFrameCache()->removeSpriteFrames();
    UiFixture::TearDown();
  }

  // EXPECT is used because ASSERT needs a function that returns void. A failure is therefore
  // recorded and the null pointer still returned; a missing name fails twice, since a cast of null
  // is null too.
  template <typename T>
  T* find(Node* root, const std::string& name) {
    Node* node = Helper::seekNodeByName(root, name);
    EXPECT_NE(node, nullptr) << name;
    T* typed = dynamic_cast<T*>(node);
    EXPECT_NE(typed, nullptr) << name << " has the wrong kind";
    return typed;
  }

  bool hasFont = false;
  LogCapture log;
};

TEST_F(LayoutReaderTest, ReadsEveryKindOfNodeWithItsProperties) {
  // Knows one key and answers an empty string for the others, so the title "Back" checked below
  // must have come through the resolver; without one the button shows "back".
  LayoutReader::setTextResolver([](const std::string& key) { return key == "back" ? "Back" : ""; });
  std::vector<std::string> problems;
  Node* root = LayoutReader::createNode("Menu.csb", problems);
  ASSERT_NE(root, nullptr);
  // The particle definition is not in this content folder: the one expected report.
  ASSERT_EQ(problems.size(), 1u) << problems[0];
  EXPECT_NE(problems[0].find("Particle \"Particle_Progress\""), std::string::npos);

  EXPECT_EQ(root->getName(), "MenuScene");
  EXPECT_EQ(root->getContentSize(), Size(1280, 720));
  // Direct children of the root keep their names and positions (the screens stretch them).
  std::vector<std::string> names;
  // The comparison covers order as well as names, so a top-level child added, dropped or moved
  // fails here.
  for (Node* child : root->getChildren()) names.push_back(child->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"Sprite_background", "Panel_Top", "Panel_Mid", "Node_level",
                                             "Panel_Cover"}));

  auto* background = find<Sprite>(root, "Sprite_background");
  EXPECT_EQ(background->getContentSize(), Size(64, 32));
  EXPECT_FLOAT_EQ(background->getScaleX(), 1.5f);

  auto* top = find<Layout>(root, "Panel_Top");
  EXPECT_EQ(top->getPosition(), Vec2(640, 720));
  EXPECT_EQ(top->getAnchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(top->getLocalZOrder(), 5);

  auto* back = find<Button>(root, "Button_Back");
  EXPECT_EQ(back->getParent(), top);
  EXPECT_EQ(back->getTitleText(), "Back");
  EXPECT_EQ(back->getTitleFontSize(), 30);
  EXPECT_EQ(back->getTitleColor(), Color3B(255, 255, 0));
  EXPECT_TRUE(back->getRendererDisabled()->hasPicture());
  EXPECT_EQ(back->getContentSize(), Size(64, 32));

  auto* heal = find<LoadingBar>(root, "LoadingBar_Heal");
  EXPECT_FLOAT_EQ(heal->getPercent(), 37);
  EXPECT_EQ(heal->getDirection(), LoadingBar::Direction::RIGHT);

  auto* money = find<Layout>(root, "Panel_Money");
  EXPECT_EQ(money->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
  EXPECT_EQ(money->getBackGroundColorOpacity(), 100);
  auto* coin = find<Text>(root, "Text_Coin");
  EXPECT_EQ(coin->getString(), "1,234");
  EXPECT_EQ(coin->getTextColor(), Color4B(255, 220, 0, 255));
  EXPECT_EQ(coin->getOutlineSize(), 2);
  EXPECT_TRUE(coin->isShadowEnabled());
  // The width is checked only when the font was there to measure the text with.
  if (hasFont) {
    EXPECT_GT(coin->getContentSize().width, 0);
  }
  EXPECT_EQ(find<ImageView>(root, "gui_coin_3_0")->getContentSize(), Size(16, 16));

  auto* pages = find<PageView>(root, "PageView_1");
  EXPECT_EQ(pages->getPageCount(), 2);
  EXPECT_FLOAT_EQ(pages->getCustomScrollThreshold(), 50);
  EXPECT_EQ(pages->getItem(1)->getContentSize(), Size(600, 420));
  EXPECT_FALSE(find<Button>(root, "Button_City")->isPressedActionEnabled());

  auto* list = find<ListView>(root, "ListView_Dino");
  ASSERT_EQ(list->getItems().size(), 2u);
  EXPECT_EQ(list->getItem(0)->getName(), "Panel_Item");
  EXPECT_EQ(list->getItem(0)->getTag(), 7);
  EXPECT_FLOAT_EQ(list->getItemsMargin(), 8);
  EXPECT_EQ(list->getGravity(), ListView::Gravity::LEFT);
  EXPECT_TRUE(find<CheckBox>(root, "CheckBox_Own")->isSelected());
  auto* price = find<TextAtlas>(root, "Text_Price");
  EXPECT_EQ(price->getString(), "/25");
  EXPECT_EQ(price->getContentSize(), Size(78, 35));

  auto* cover = find<Layout>(root, "Panel_Cover");
  // The cover accepts touches but is hidden, and its order 20 puts it above Panel_Top's 5.
  // AButtonFromALayoutActsOnTouch relies on all of this.
  EXPECT_TRUE(cover->isTouchEnabled());
  EXPECT_FALSE(cover->isVisible());
  EXPECT_EQ(cover->getLocalZOrder(), 20);
}

// The pop-up is added after a button in the middle of the screen. Taps on the box and the backdrop
// must not reach that button, while the pop-up's own button must still answer.
TEST_F(LayoutReaderTest, TheMessagePopUpBlocksTheScreenBehindIt) {
  if (hasFont) content.write("fonts/UTM Impact.ttf", readFile(UI_TEST_FONT));
  for (const char* frame : {"gui/gui_popup_bg.png", "gui/gui_diamond.png", "gui/btn_green.png",
                            "gui/btn_green_p.png", "gui/btn_red.png"}) {
    context->getSpriteFrameCache()->addSpriteFrame(
        SpriteFrame::createWithTexture(Texture2D::createRenderTarget(160, 60), Rect(0, 0, 160, 60)), frame);
  }
  picture("gui/five_stars.png", 200, 40);

  int behind = 0;
  Button* underneath = Button::create("button.png");
  underneath->setPosition(Vec2(640, 360));
  underneath->addClickEventListener([&](Ref*) { ++behind; });
  scene->addChild(underneath);

  std::vector<std::string> problems;
  Node* popUp = LayoutReader::createNode("LayerMessage.csb", problems);
  // A missing font may itself be reported, so an empty list is demanded only when the font was
  // written above.
  if (hasFont) {
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  scene->addChild(popUp);
  int answers = 0;
  Helper::seekWidgetByName(popUp, "Button_ok")->addClickEventListener([&](Ref*) { ++answers; });

  tap(Vec2(640, 360));  // the box, over the button behind
  tap(Vec2(50, 50));    // the backdrop
  EXPECT_EQ(behind, 0);
  // The box's lower left corner is at (640 − 320, 360 − 200) = (320, 160); adding (320, 60) gives
  // (640, 220).
  tap(Vec2(640, 220));  // "Button_ok": (320, 60) in the 640 × 400 box centred on the screen
  EXPECT_EQ(answers, 1);

  // The same tap reaches the button once the pop-up is gone, so the 0 above was due to the pop-up
  // and not to a button that cannot be hit.
  popUp->removeFromParent();
  tap(Vec2(640, 360));
  EXPECT_EQ(behind, 1);
}

// The widget lookups descend through nested children but give back only Widget nodes, and null for
// an unknown name or a null root. seekNodeByName also finds the other kinds.
TEST_F(LayoutReaderTest, SeekWidgetByNameFindsNestedWidgetsOnly) {
  Node* root = LayoutReader::createNode("Menu.csb");
  Widget* city = Helper::seekWidgetByName(root, "Button_City");  // root → panel → page view → page → button
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->getParent()->getName(), "Page_0");
  EXPECT_EQ(Helper::seekWidgetByName(root, "Text_Price")->getParent()->getName(), "Panel_Item");
  EXPECT_EQ(Helper::seekWidgetByTag(root, 7)->getName(), "Panel_Item");
  // Sprites and plain nodes are nodes, not widgets.
  EXPECT_EQ(Helper::seekWidgetByName(root, "Sprite_background"), nullptr);
  EXPECT_NE(Helper::seekNodeByName(root, "Sprite_background"), nullptr);
  EXPECT_EQ(Helper::seekWidgetByName(root, "Button_Nowhere"), nullptr);
  EXPECT_EQ(Helper::seekWidgetByName(nullptr, "Button_City"), nullptr);
}

// Panel_Top's lower left corner lies at (0, 600) on the screen, so the button's (70, 60) becomes
// (70, 660). The first tap gets through because the cover starts out hidden.
TEST_F(LayoutReaderTest, AButtonFromALayoutActsOnTouch) {
  Node* root = LayoutReader::createNode("Menu.csb");
  scene->addChild(root);
  int clicks = 0;
  Helper::seekWidgetByName(root, "Button_Back")->addClickEventListener([&](Ref*) { ++clicks; });
  // Panel_Top is anchored at its top centre at (640, 720): the button sits at (70, 60) in it.
  tap(Vec2(70, 660));
  EXPECT_EQ(clicks, 1);
  // The cover, once shown, takes every touch.
  Helper::seekWidgetByName(root, "Panel_Cover")->setVisible(true);
  tap(Vec2(70, 660));
  EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutReaderTest, AParticleElementBecomesAParticleSystem) {
  // Has to be written before the layout is read. With the definition in the folder, the problem
  // that the property test expects for this element does not occur.
  content.write("particles/progress.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>particleLifespan</key><real>0.5</real>
  <key>duration</key><real>-1</real>
</dict></plist>)");
  std::vector<std::string> problems;
  Node* root = LayoutReader::createNode("Menu.csb", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  auto* particles = dynamic_cast<ParticleSystem*>(Helper::seekNodeByName(root, "Particle_Progress"));
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(particles->getParent()->getName(), "Node_level");
}

TEST_F(LayoutReaderTest, ParticlesComeFromTheInstalledFactory) {
  std::vector<std::string> asked;
  // The factory receives the file name and decides which node to make. No definition is written in
  // this test, yet no problem is reported, because the factory is asked instead.
  LayoutReader::setParticleFactory([&](const std::string& file) {
    asked.push_back(file);
    // Without a factory the element becomes a ParticleSystem, so finding a Sprite below shows who
    // made the node.
    return Sprite::create();
  });
  std::vector<std::string> problems;
  Node* root = LayoutReader::createNode("Menu.csb", problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(asked, std::vector<std::string>{"particles/progress.plist"});
  EXPECT_NE(dynamic_cast<Sprite*>(Helper::seekNodeByName(root, "Particle_Progress")), nullptr);
  // Without a resolver the key itself is shown.
  EXPECT_EQ(static_cast<Button*>(Helper::seekWidgetByName(root, "Button_Back"))->getTitleText(), "back");
}

TEST_F(LayoutReaderTest, AMalformedLayoutIsReportedAndTheRestIsBuilt) {
  std::vector<std::string> problems;
  Node* root = LayoutReader::createNode("Broken.csb", problems);
  ASSERT_NE(root, nullptr);
  // Beginnings of the reports, most specific part first: file, line in the layout, node, fault.
  // Inserting a line in Broken.csb shifts these numbers.
  const char* expected[] = {
      "Broken.csb:6: Button \"Button_NoPicture\": attribute 'normal': no picture 'missing.png'",
      "Broken.csb:7: Text \"Text_BadSize\": attribute 'fontSize': 'big' is not a number",
      "Broken.csb:7: Text \"Text_BadSize\": attribute 'position': 'oops,10' is not two numbers",
      "Broken.csb:8: Slider \"Slider_Unknown\": unknown kind of node",
      "Broken.csb:11: Panel \"Panel_Typo\": attribute 'opacity': '300' is not a whole number 0 to 255",
      "Broken.csb:11: Panel \"Panel_Typo\": unknown attribute 'positon'",
      "Broken.csb:13: Sprite \"Sprite_NotAPage\": a PageView takes only widgets as pages",
  };
  for (const char* problem : expected) {
    bool found = false;
    // rfind with position 0 can match only at the start, so this asks whether the report begins
    // with the expected text; more may follow. The order of the reports does not matter.
    for (const std::string& reported : problems) found = found || reported.rfind(problem, 0) == 0;
    EXPECT_TRUE(found) << "not reported: " << problem;
  }
  // Seven different beginnings found and seven reports in all leave no room for an unexpected one.
  EXPECT_EQ(problems.size(), std::size(expected));
  // Each problem reached the log, tagged as a content problem.
  for (const std::string& problem : problems) {
    EXPECT_TRUE(log.has("CONTENT", problem)) << problem << "\n" << log.all();
  }

  // What could be built is there: the fine button, an empty picture, the text with defaults,
  // a plain node for the unknown kind with its child, the panel at its default place.
  EXPECT_TRUE(
      static_cast<Button*>(Helper::seekWidgetByName(root, "Button_Fine"))->getRendererNormal()->hasPicture());
  // static_cast keeps a null pointer null, so the next line still catches a button that was not
  // found.
  auto* noPicture = static_cast<Button*>(Helper::seekWidgetByName(root, "Button_NoPicture"));
  ASSERT_NE(noPicture, nullptr);
  EXPECT_FALSE(noPicture->getRendererNormal()->hasPicture());
  EXPECT_EQ(noPicture->getPosition(), Vec2(200, 100));
  auto* text = static_cast<Text*>(Helper::seekWidgetByName(root, "Text_BadSize"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "still here");
  // The whole position is dropped: the readable 10 in 'oops,10' is not used.
  EXPECT_EQ(text->getPosition(), Vec2::ZERO);
  Node* unknown = Helper::seekNodeByName(root, "Slider_Unknown");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->getPosition(), Vec2(300, 300));
  EXPECT_NE(unknown->getChildByName("Sprite_InsideUnknown"), nullptr);
  // The value 300 is refused, not cut to a byte, which would give 300 − 256 = 44.
  EXPECT_EQ(Helper::seekWidgetByName(root, "Panel_Typo")->getOpacity(), 255);
  EXPECT_EQ(static_cast<PageView*>(Helper::seekWidgetByName(root, "PageView_Bad"))->getPageCount(), 0);
}

// Four ways to have no usable layout, with one outcome: a node that is not null and has no
// children, and exactly one problem.
TEST_F(LayoutReaderTest, UnreadableLayoutsGiveAnEmptyNode) {
  struct Case {
    const char* what;
    const char* text;  // none: read a file that does not exist
    const char* problem;
  };
  const Case cases[] = {
      {"missing file", nullptr, "Nowhere.csb: no such layout file"},
      {"not XML", "<UILayout version=\"1\"><Node>", "Nowhere.csb:1: not a readable layout"},
      {"wrong document", "<plist><dict/></plist>", "Nowhere.csb:1: the document element must be <UILayout>"},
      {"empty layout", "<UILayout version=\"1\"></UILayout>", "Nowhere.csb:1: the layout holds no node"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // The name "Nowhere.csb" serves both routes: it is the file that does not exist and the label
    // given to the texts, so the reports begin alike.
    Node* root = c.text ? LayoutReader::createNodeFromText(c.text, "Nowhere.csb", &problems)
                        : LayoutReader::createNode("Nowhere.csb", problems);
    ASSERT_NE(root, nullptr) << c.what;
    EXPECT_EQ(root->getChildrenCount(), 0u) << c.what;
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.what << ": " << problems[0];
  }
}

TEST_F(LayoutReaderTest, AnOtherVersionOrASecondRootIsReportedAndReadAnyway) {
  std::vector<std::string> problems;
  Node* root = LayoutReader::createNodeFromText(
      "<UILayout version=\"2\">\n<Node name=\"First\"/>\n<Node name=\"Second\"/>\n</UILayout>", "Two.csb",
      &problems);
  EXPECT_EQ(root->getName(), "First");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("version 2"), std::string::npos);
  EXPECT_EQ(problems[1].rfind("Two.csb:3: a layout has one root node", 0), 0u);

  // Cleared so that the count below covers the second reading alone.
  problems.clear();
  root = LayoutReader::createNodeFromText("<UILayout version=\"1\"><Panel name=\"Root\"/></UILayout>",
                                          "Panel.csb", &problems);
  EXPECT_NE(dynamic_cast<Layout*>(root), nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Panel.csb:1: the root is a <Panel>, not a <Node>");
}

}  // namespace
}  // namespace engine::ui
