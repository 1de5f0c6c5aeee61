// The texts of every layout in all eight languages: each text keeps to its box and each
// button title to its button, with every text the screens may put there (the layout's own,
// the other keys the screen chooses from, the names of the data files and the longest
// numbers), measured with the game's font. Also the buttons and page names that the screens
// build in code on the interface's pictures.

#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/core/Singleton.h"
#include "support/LayerSessions.h"

namespace {

using engine::Node;

// Used only for the labels the last test builds itself. The widgets of a layout are measured with
// the font file they carry.
constexpr const char* kFont = "fonts/UTM Impact.ttf";
// The names in shownByScreens() are compared with these by content, so a layout's samples are
// tried only where both spell it the same way.
const char* const kLayouts[] = {"MainMenuScene.csb",
                                "OptionScene.csb",
                                "ChooseLevelScene.csb",
                                "DinoSelectScene.csb",
                                "HudScene.csb",
                                "LayerSelectController.csb",
                                "PauseScene.csb",
                                "EndGameScene.csb",
                                "LayerTutorial.csb",
                                "UpgradePopup.csb",
                                "DinoInfoPopup.csb",
                                "LayerMessage.csb",
                                "HudScene_MiniGameJump.csb",
                                "EndGame_MiniGameJump.csb"};
const LanguageTypez kLanguages[] = {LANG_EN, LANG_VI, LANG_PT, LANG_ES, LANG_FR, LANG_DE, LANG_RU, LANG_PL};

// A button's title keeps this far from its sides, clear of the rounded corners.
constexpr float kTitleMargin = 14;

// The longest numbers the screens write: gold and diamonds as formatted, counts, distances.
const std::vector<std::string> kGold = {"9,999,999"};
const std::vector<std::string> kDiamonds = {"99,999"};

// Reads the list from the content file on each call, so a level or dinosaur added there is
// measured without a change here. The content root must already be set.
std::vector<std::string> names(const std::string& file, const std::string& list, const std::string& key) {
  std::vector<std::string> out;
  engine::ValueMap data = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(file);
  for (const engine::Value& entry : data[list].asValueVector())
    out.push_back(entry.asValueMap().at(key).asString());
  return out;
}

// Looks the keys up in the language loaded at the moment of the call, so call it after
// loadLanguage().
std::vector<std::string> texts(std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const char* key : keys) out.push_back(LanguageManager::getInstance()->getText(key));
  return out;
}

// `a` is taken by value and extended, which leaves the caller's list as it was. Duplicates stay in
// and are simply measured again.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the screens may write into a widget besides the layout's own text, in the language
// loaded now.
struct Shown {
  const char* layout;  // nullptr: in every layout that has the widget
  const char* widget;  // its name, or "parent/name" where a layout has several of that name
  // A function and not a finished list, because the table is built before the first language is
  // loaded. Calling it inside the language loop gives the texts of that language.
  std::function<std::vector<std::string>()> samples;
};

// Builds the table that the fitting test matches against each widget. The helper lambdas below are
// locals, so the rows that call them capture by copy: the rows outlive this function, and a
// reference would dangle.
std::vector<Shown> shownByScreens() {
  auto levels = [] { return names("level/levelinfo.plist", "levels", "name"); };
  auto sidekicks = [] { return names("listDino.plist", "listDino", "name"); };
  auto mainDinosaurs = [] { return names("listMainDino.plist", "listDino", "name"); };
  auto skills = [] {
    return texts({"skillname_trex", "skillname_giganoto", "skillname_spino", "skillname_acrocantho",
                  "skillname_yutyrannus", "skillname_gigantoraptor"});
  };
  auto controls = [] {
    return texts({"option_jump_classic", "option_jump_alternative", "option_jump_modern"});
  };
  auto hints = [] {
    return texts({"option_jump_hint_classic", "option_jump_hint_alternative", "option_jump_hint_modern"});
  };
  // Names are matched with their case, so Text_diamond and Text_Diamond need separate rows, as do
  // Text_score and Text_Score. The totals of the end screen follow from its counts: 999 x 2 =
  // 1998, 999 x 5 = 4995 and 999 x 7 = 6993.
  return {
      {nullptr, "Text_Control", controls},
      {nullptr, "Text_Control_Tip", hints},
      {"LayerTutorial.csb", "Text_tut",
       [] {
         // Eight numbered texts in three forms each, plain, _m and _k. All 24 go through the same
         // box, so it has to hold the longest of them.
         return texts({"intruction_1",   "intruction_1_m", "intruction_2",   "intruction_2_m",
                       "intruction_7",   "intruction_7_m", "intruction_3",   "intruction_3_m",
                       "intruction_4",   "intruction_4_m", "intruction_5",   "intruction_5_m",
                       "intruction_6",   "intruction_6_m", "intruction_1_k", "intruction_2_k",
                       "intruction_7_k", "intruction_3_k", "intruction_4_k", "intruction_5_k",
                       "intruction_6_k", "intruction_8",   "intruction_8_m", "intruction_8_k"});
       }},
      {"LayerMessage.csb", "Text_msg",
       [] {
         return texts({"reward_comfirm", "reward_msg", "rating_msg", "not_enough"});
       }},
      {"LayerMessage.csb", "Text_money", [] { return std::vector<std::string>{"9999"}; }},
      {"DinoInfoPopup.csb", "Text_Content",
       [=] {
         // Both the descriptions and the names are tried in this one widget. The names come from
         // the data file, the descriptions from the loaded language.
         return join(texts({"description_dino_0", "description_dino_1", "description_dino_2",
                            "description_dino_3", "description_dino_4", "description_dino_5"}),
                     mainDinosaurs());
       }},
      {"DinoInfoPopup.csb", "Text_Price", [] { return std::vector<std::string>{"9999"}; }},
      {"UpgradePopup.csb", "Text_Name", mainDinosaurs},
      {"UpgradePopup.csb", "Text_Skill", skills},
      {"UpgradePopup.csb", "Text_Price", [] { return std::vector<std::string>{"99,999"}; }},
      {"DinoSelectScene.csb", "Text_level", [=] { return join(texts({"endless_city"}), levels()); }},
      {"DinoSelectScene.csb", "Text_DinoName", [=] { return join({"???"}, sidekicks()); }},
      // A list item's price, or "level" and the level it opens at; the money panel's diamonds.
      {"DinoSelectScene.csb", "Panel_Item/Text_Diamond",
       [] {
         // The word is fetched inside the lambda, so the "level 12" form grows and shrinks with
         // the language while "999" stays the same.
         return std::vector<std::string>{LanguageManager::getInstance()->getText("level") + " 12", "999"};
       }},
      {"DinoSelectScene.csb", "Panel_Money/Text_Diamond", [] { return kDiamonds; }},
      {nullptr, "Text_Coin", [] { return kGold; }},
      {"HudScene.csb", "Text_money", [] { return kGold; }},
      {"EndGame_MiniGameJump.csb", "Text_money", [] { return kGold; }},
      {nullptr, "Text_diamond", [] { return kDiamonds; }},
      {"ChooseLevelScene.csb", "Text_Diamond", [] { return kDiamonds; }},
      {"EndGameScene.csb", "Text_Diamond", [] { return kDiamonds; }},
      {"HudScene.csb", "Text_Point", [] { return std::vector<std::string>{"99/99"}; }},
      {"HudScene.csb", "Text_CurrrentPoint", [] { return std::vector<std::string>{"9999/9999"}; }},
      {"EndGameScene.csb", "Text_Human_Number", [] { return std::vector<std::string>{"999X2       ="}; }},
      {"EndGameScene.csb", "Text_Vehicle_Number", [] { return std::vector<std::string>{"999X5       ="}; }},
      {"EndGameScene.csb", "Text_Building_Number", [] { return std::vector<std::string>{"999X7       ="}; }},
      {"EndGameScene.csb", "Text_Human_Total", [] { return std::vector<std::string>{"1998"}; }},
      {"EndGameScene.csb", "Text_Vehicle_Total", [] { return std::vector<std::string>{"4995"}; }},
      {"EndGameScene.csb", "Text_Building_Total", [] { return std::vector<std::string>{"6993"}; }},
      {"EndGameScene.csb", "Text_Reward_Total", [] { return std::vector<std::string>{"30000"}; }},
      {"EndGameScene.csb", "Text_Total_Total", [] { return std::vector<std::string>{"99999"}; }},
      {nullptr, "Text_box", [] { return std::vector<std::string>{"999"}; }},
      {nullptr, "Text_score", [] { return std::vector<std::string>{"99999m"}; }},
      {nullptr, "Text_Score", [] { return std::vector<std::string>{"99999m"}; }},
      {nullptr, "Text_Score_Best", [] { return std::vector<std::string>{"99999m"}; }},
  };
}

// Copies what decides the size of the glyphs, outline included. The dimensions are left unset, so
// a text measured with this style is not wrapped until misfit() gives it a width.
engine::TextStyle styleOf(const engine::ui::Text& text) {
  engine::TextStyle style;
  style.fontFile = text.getFontName();
  style.fontSize = text.getFontSize();
  style.outlineSize = text.getOutlineSize();
  return style;
}

// Why `shown` does not fit the text's box, or "" when it does: every word on one line
// within the box's width, and all the lines it wraps into within its height.
std::string misfit(const engine::ui::Text& text, const std::string& shown) {
  // The area set for the text is the limit here, not the size the text takes up when drawn.
  const engine::Size box = text.getTextAreaSize();
  // A text without an area has nothing to be compared with, so it is reported as a misfit instead
  // of being passed over.
  if (box.width <= 0 || box.height <= 0) return "has no box to keep to (areaSize)";
  engine::TextStyle style = styleOf(text);
  std::istringstream words(shown);
  // Each word is measured alone first, since the wrapped pass below compares only the height and
  // would not report a word that is too wide. Splitting is on any white space, line breaks
  // included.
  for (std::string word; words >> word;) {
    engine::TextLayout alone;
    if (!engine::layoutText(*engine::Director::getInstance()->getFontCache(), word, style, alone))
      return "cannot be measured";
    // A word exactly as wide as the box still fits: in a box of 120, a word of 120 passes and one
    // of 121 is reported.
    if (static_cast<float>(alone.width) > box.width)
      return "the word \"" + word + "\" is " + std::to_string(alone.width) + " wide, the box " +
             std::to_string(static_cast<int>(box.width));
  }
  // Only the width is fixed for wrapping. The height stays open, so that the layout reports the
  // height the text needs, which is then compared with the box.
  style.dimensions = engine::Size(box.width, 0);
  engine::TextLayout wrapped;
  if (!engine::layoutText(*engine::Director::getInstance()->getFontCache(), shown, style, wrapped))
    return "cannot be measured";
  if (static_cast<float>(wrapped.height) > box.height)
    return std::to_string(wrapped.lines.size()) + " line(s), " + std::to_string(wrapped.height) +
           " high, the box " + std::to_string(static_cast<int>(box.height));
  return "";
}

// Measures a title by writing it into the button and reading the label's size. The button keeps
// the last title tried, so its own text must be read before the first call.
std::string misfit(engine::ui::Button& button, const std::string& shown) {
  button.setTitleText(shown);
  // Asked for after the title is set, so that the label measured is the one showing `shown`.
  engine::Label* title = button.getTitleRenderer();
  if (!title) return "has no title font";
  const engine::Size size = title->getContentSize();
  const engine::Size room = button.getContentSize();
  // The margin counts on both sides: a button 200 wide leaves 172 for its title. The height below
  // is held to the full button, without a margin.
  if (size.width > room.width - 2 * kTitleMargin)
    return std::to_string(static_cast<int>(size.width)) + " wide, the button " +
           std::to_string(static_cast<int>(room.width));
  if (size.height > room.height) return std::to_string(static_cast<int>(size.height)) + " high";
  return "";
}

// With a slash, the part before it must be the name of the direct parent:
// "Panel_Item/Text_Diamond" matches a Text_Diamond right inside Panel_Item, not one deeper down.
// Only the first slash splits, so a longer path is not followed.
bool isWidget(Node* node, const std::string& wanted) {
  const std::size_t slash = wanted.find('/');
  if (slash == std::string::npos) return node->getName() == wanted;
  return node->getName() == wanted.substr(slash + 1) && node->getParent() &&
         node->getParent()->getName() == wanted.substr(0, slash);
}

// Gathers texts and buttons at any depth, parents before their children; the node passed in is not
// itself considered. The search also goes on below a match, since a button can hold further
// widgets. The pointers are not retained and are good only while the tree lives.
void collect(Node* node, std::vector<Node*>& out) {
  for (Node* child : node->getChildren()) {
    if (dynamic_cast<engine::ui::Text*>(child) || dynamic_cast<engine::ui::Button*>(child))
      out.push_back(child);
    collect(child, out);
  }
}

// Sets up the real content with a render device that needs no screen. The Director, the text
// resolver and the language are shared by the whole process, so what SetUp installs must be taken
// down again for the next test.
class LayoutTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.emplace();
    engine::Director::getInstance()->setRenderDevice(&device);
    // Must come before the sheets, animations and layouts, whose paths are relative to this root.
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    // The frames go into the cache before any layout is created, so that pictures named in a
    // layout can be found there.
    for (const char* sheet : {"objects.plist", "items.plist", "map.plist", "gui/interface.plist"})
      engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    // The main menu shows a dinosaur of the display pack.
    Singleton<AnimatePacker3>::getInstance()->loadAnimations("dino/main_dino.xml");
    // The reader asks this for texts while it builds a layout. The result therefore depends on the
    // language loaded at that time, and a layout has to be created again after a change of
    // language.
    engine::ui::LayoutReader::setTextResolver(
        [](const std::string& key) { return LanguageManager::getInstance()->getText(key); });
  }
  // The resolver is cleared first because it is static and would otherwise stay in force for later
  // tests. The Director goes before the fixture's device, whose address it was given. It is purged
  // again at the end, so that none is left behind by the steps in between.
  void TearDown() override {
    engine::ui::LayoutReader::setTextResolver(nullptr);
    engine::Director::purgeDirector();
    session.reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::purgeDirector();
  }

  // Declared before the session, so it is destroyed after it.
  engine::NullDevice device;
  // Optional so that it can start in SetUp and end in the middle of TearDown instead of living
  // exactly as long as the fixture.
  std::optional<ContentSession> session;
};

// Creates the 14 layouts anew for each of the eight languages and tries every candidate text in
// each text and button. Misfits are collected with EXPECT, so one run lists them all.
TEST_F(LayoutTextTest, EveryTextFitsItsBoxAndEveryTitleItsButtonInEveryLanguage) {
  const std::vector<Shown> shown = shownByScreens();
  int measured = 0;
  for (LanguageTypez language : kLanguages) {
    // Comes before createNode() and the samples, both of which take their texts from the loaded
    // language.
    LanguageManager::getInstance()->loadLanguage(language);
    const std::string code = getLanguageCode(language);
    for (const char* file : kLayouts) {
      Node* root = engine::ui::LayoutReader::createNode(file);
      std::vector<Node*> widgets;
      collect(root, widgets);
      // A layout without texts or buttons would pass with nothing checked, so it ends the test
      // instead.
      ASSERT_FALSE(widgets.empty()) << file;
      for (Node* widget : widgets) {
        // The widget's own text goes in first, read before misfit() writes other titles into a
        // button.
        std::vector<std::string> candidates;
        if (auto* text = dynamic_cast<engine::ui::Text*>(widget)) candidates.push_back(text->getString());
        if (auto* button = dynamic_cast<engine::ui::Button*>(widget))
          candidates.push_back(button->getTitleText());
        for (const Shown& s : shown) {
          // The names are compared as strings, because == on two char pointers would compare
          // addresses.
          if ((!s.layout || std::string(s.layout) == file) && isWidget(widget, s.widget))
            candidates = join(candidates, s.samples());
        }
        for (const std::string& candidate : candidates) {
          // An empty text has nothing to measure, and it is left out of the count so that the
          // final check counts real measurements only.
          if (candidate.empty()) continue;
          ++measured;
          // collect() keeps only texts and buttons, so whatever is not a Text here must be a
          // Button.
          std::string why = dynamic_cast<engine::ui::Text*>(widget)
                                ? misfit(*static_cast<engine::ui::Text*>(widget), candidate)
                                : misfit(*static_cast<engine::ui::Button*>(widget), candidate);
          EXPECT_EQ(why, "") << file << " " << widget->getName() << " [" << code << "] \"" << candidate
                             << "\"";
        }
      }
    }
  }
  // All the layouts' texts and the samples, in eight languages: far more than a handful.
  EXPECT_GT(measured, 8 * 100);
}

// The titles keep their outline when the screen writes its own text into them, so they
// stay readable on every button colour.
TEST_F(LayoutTextTest, ButtonTitlesKeepTheirOutlineWhenTheScreenSetsThem) {
  LanguageManager::getInstance()->loadLanguage(LANG_EN);
  Node* root = engine::ui::LayoutReader::createNode("PauseScene.csb");
  // The cast gives null both for a missing widget and for one of another type, and the assertion
  // stops the test before it is used.
  auto* resume =
      dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(root, "Button_Resume"));
  ASSERT_NE(resume, nullptr);
  resume->setTitleText(LanguageManager::getInstance()->getText("resume"));
  ASSERT_NE(resume->getTitleRenderer(), nullptr);
  // Read after setTitleText(), so a title that lost its outline when rewritten would show here.
  EXPECT_EQ(resume->getTitleRenderer()->getOutlineSize(), 3);
}

// What the screens build in code on the interface's pictures: the buy button of the upgrade
// pages and the share button of the snapshot (title size 30), and the level names on the
// pages of the level map (size 36, on a page as wide as the page view).
TEST_F(LayoutTextTest, TextsOnCodeBuiltButtonsAndPagesFitInEveryLanguage) {
  // No language is loaded for this part: the level names come straight from the data file and the
  // added title is a literal, so a single pass covers them.
  Node* levelMap = engine::ui::LayoutReader::createNode("ChooseLevelScene.csb");
  auto* pages =
      dynamic_cast<engine::ui::PageView*>(engine::ui::Helper::seekWidgetByName(levelMap, "PageView_1"));
  ASSERT_NE(pages, nullptr);
  const float pageWidth = pages->getContentSize().width;
  std::vector<std::string> levelNames =
      join(names("level/levelinfo.plist", "levels", "name"), {"COMING SOON"});
  // The literal alone makes one entry, so more than one proves that names were read from the file.
  ASSERT_GT(levelNames.size(), 1u);
  for (const std::string& name : levelNames) {
    // Created without a width limit, so its content width is that of the whole name unwrapped.
    engine::Label* label = engine::Label::createWithTTF(name, kFont, 36);
    EXPECT_LE(label->getContentSize().width, pageWidth - 2 * kTitleMargin) << name;
  }

  const struct {
    const char* picture;
    const char* key;
  } buttons[] = {{"gui/btn_buy_dino.png", "buy"}, {"gui/btn_share.png", "share"}};
  for (LanguageTypez language : kLanguages) {
    LanguageManager::getInstance()->loadLanguage(language);
    for (const auto& b : buttons) {
      // The picture stands in for the button, whose width is taken from it.
      engine::Sprite* picture = engine::Sprite::create(b.picture);
      ASSERT_NE(picture, nullptr) << b.picture;
      const std::string title = LanguageManager::getInstance()->getText(b.key);
      // An empty title would pass the width check for any picture, so it is ruled out first.
      ASSERT_FALSE(title.empty()) << b.key;
      engine::Label* label = engine::Label::createWithTTF(title, kFont, 30);
      EXPECT_LE(label->getContentSize().width, picture->getContentSize().width - 2 * kTitleMargin)
          << b.picture << " [" << getLanguageCode(language) << "] " << title;
    }
  }
}

}  // namespace
