// Every screen's layout on a real OpenGL ES 2 context (SDL's offscreen driver) at the three
// shapes the game is laid out for: 16:9 (1280 × 720), 4:3 (1280 × 960) and 21:9
// (1280 × 549). Each layout gets what its screen does to it once loaded (its own placement,
// the stretch over the screen's height where the screen asks for it), and then
//  - reads without a single problem, with every picture it names,
//  - keeps every node the screen may show inside the screen,
//  - is drawn into a screenshot, with a little of what the screen adds in code, saved as a
//    picture (into the case's own temporary folder; the layout_screens target writes the
//    16:9 ones to docs/screens/, so the look can be judged without running the game).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/GLWindow.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenSize.h"
#include "game/core/Singleton.h"
#include "support/LayerSessions.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::Size;
using engine::Vec2;

// The three shapes share this width and differ only in height, which is the test's parameter.
constexpr int kWidth = 1280;
constexpr const char* kFont = "fonts/UTM Impact.ttf";

// --- finding and changing nodes the way the screens do ---

Node* find(Node* root, const std::string& name) {
  // A missing node fails the test without stopping it, and the null goes back to the caller.
  // Placement steps therefore test the result before they use it.
  Node* node = engine::ui::Helper::seekNodeByName(root, name);
  EXPECT_NE(node, nullptr) << "no node " << name;
  return node;
}

template <typename T>
T* findAs(Node* root, const std::string& name) {
  // The cast of a null pointer is null, so a missing node is reported twice: by find as missing
  // and here as the wrong kind.
  T* node = dynamic_cast<T*>(find(root, name));
  EXPECT_NE(node, nullptr) << name << " is not of the kind the screen uses";
  return node;
}

void setText(Node* root, const std::string& name, const std::string& text) {
  if (auto* widget = findAs<engine::ui::Text>(root, name)) widget->setString(text);
}

// The menus' background: scaled uniformly until it covers the screen.
void coverWithBackground(Node* root, const Size& visible) {
  Node* background = find(root, "Sprite_1");
  if (!background) return;
  // The larger ratio covers both directions: 1280 × 960 gives max(1, 1.33) = 1.33, and 1280 × 549
  // gives max(1, 0.76) = 1, with the surplus height running over the edges.
  background->setScale(std::max(visible.width / 1280.0f, visible.height / 720.0f));
}

// Falls back to an empty sprite after reporting a missing frame, so callers can place and scale
// the result without a null check.
engine::Sprite* frameSprite(const std::string& frame) {
  engine::SpriteFrame* found =
      engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(frame);
  EXPECT_NE(found, nullptr) << "no frame " << frame;
  return found ? engine::Sprite::createWithSpriteFrame(found) : engine::Sprite::create();
}

// The first picture of an animation of the packs: what a sprite playing it shows.
engine::Sprite* animationSprite(const std::string& animation) {
  // Both a missing animation and one without frames count as failures; either way the caller gets
  // an empty sprite, because front() on an empty list is undefined.
  engine::Animation* found = engine::Director::getInstance()->getAnimationCache()->getAnimation(animation);
  EXPECT_TRUE(found && !found->getFrames().empty()) << "no animation " << animation;
  if (!found || found->getFrames().empty()) return engine::Sprite::create();
  return engine::Sprite::createWithSpriteFrame(found->getFrames().front());
}

// --- what each screen does with its layout ---

using Step = std::function<void(Node* root, const Size& visible)>;

void stretch(Node* root, const Size&) { resize(root); }
void nothing(Node*, const Size&) {}

// One row of the table that drives the test. The on-screen check runs between place and sample, so
// a node that must obey the rule has to get its position in place; what sample adds is drawn but
// not checked.
struct Screen {
  const char* file;
  // Drawn over the city, as in play or over a menu.
  bool overTheCity;
  // What the screen does to the layout when it builds it: its placement, and the stretch
  // over the screen's height where it asks for it.
  Step place;
  // What the screen then fills in by code, shown in the screenshot only.
  Step sample;
};

// The title and the shifted buttons are in place before resize runs, so it works on the finished
// tree. The button offset is relative to where the layout put them: 30 to the right and 60 down.
void mainMenu(Node* root, const Size& visible) {
  coverWithBackground(root, visible);
  engine::Sprite* title = engine::Sprite::create("tittle.png");
  title->setPosition(Vec2(370, 540));
  title->setScale(0.9f);
  root->addChild(title);
  for (const char* name : {"Button_Play", "Button_Option"}) {
    if (Node* button = find(root, name)) button->setPosition(button->getPosition() + Vec2(30, -60));
  }
  resize(root);
}

void coverAndResize(Node* root, const Size& visible) {
  coverWithBackground(root, visible);
  // Searched directly and not through find, because a layout without this panel is no failure
  // here.
  if (Node* cover = engine::ui::Helper::seekNodeByName(root, "Panel_Cover")) {
    cover->setContentSize(visible);
    cover->setVisible(false);
  }
  resize(root);
}

void chooseLevelSample(Node* root, const Size&) {
  auto* pages = findAs<engine::ui::PageView>(root, "PageView_1");
  if (!pages) return;
  engine::ui::Layout* page = engine::ui::Layout::create();
  auto* city = engine::ui::Button::create("gui/gui_city.png", "gui/gui_city.png", "",
                                          engine::ui::TextureResType::PLIST);
  city->setPosition(Vec2(190, 150));
  page->addChild(city);
  auto* name = engine::ui::Text::create("Harbour Town", kFont, 36);
  name->setPosition(Vec2(190, 25));
  page->addChild(name);
  engine::Sprite* mode = engine::Sprite::create("gui/gui_icon_mode_destroy.png");
  mode->setPosition(Vec2(285, 100));
  page->addChild(mode);
  pages->addPage(page);
  setText(root, "Text_Coin", "12,450");
  setText(root, "Text_Diamond", "85");
  // The selected dinosaur stands in front.
  engine::Sprite* dino = frameSprite("main_dino_trex_0001.png");
  dino->setAnchorPoint(Vec2(0.5f, 0.23f));
  dino->setPosition(Vec2(640, 50));
  root->addChild(dino);
}

// This screen is not stretched. Its parts are moved one by one instead: the top panels hang 5
// below the upper edge, at y = 955 on a screen 960 high and y = 544 on one 549 high.
void dinoSelect(Node* root, const Size& visible) {
  if (Node* cover = find(root, "Panel_Cover")) {
    cover->setContentSize(visible);
    cover->setVisible(false);
  }
  if (Node* background = find(root, "Sprite_1")) {
    background->setPosition(Vec2(visible.width / 2, visible.height / 2));
    background->setScale(std::max(visible.width / 1280.0f, visible.height / 720.0f));
  }
  for (const char* name : {"Panel_Top", "Panel_Money"}) {
    if (Node* panel = find(root, name)) panel->setPositionY(visible.height - 5);
  }
  if (Node* list = find(root, "Panel_Dino")) list->setPositionX(visible.width / 2);
}

void dinoSelectSample(Node* root, const Size&) {
  setText(root, "Text_level", "Harbour Town");
  if (Node* level = find(root, "Node_level"))
    level->addChild(engine::Sprite::create("gui/gui_icon_mode_destroy.png"));
  // Text_Diamond is also the name of the price in each list item, so the search starts at the
  // money panel to reach the right one.
  setText(find(root, "Panel_Money"), "Text_Coin", "12,450");
  setText(find(root, "Panel_Money"), "Text_Diamond", "85");
  auto* list = findAs<engine::ui::ListView>(root, "ListView_Dino");
  auto* model = findAs<engine::ui::Widget>(root, "Panel_Item");
  if (!list || !model) return;
  // The model has to be set before the loop, as pushBackDefaultItem builds each new item from it.
  list->setItemModel(model);
  // The background is a suffix of the picture's file name, empty for the plain one. An empty
  // animation shows the wooden box in place of a dinosaur. The price holds either a number of
  // diamonds or the level that unlocks the item.
  struct Item {
    const char* name;
    const char* animation;
    const char* background;
    const char* price;
  };
  const Item items[] = {{"Velociraptor", "velociraptor_run", "_glow", ""},
                        {"Triceratops", "triceratops_idle", "", ""},
                        {"Pteranodon", "pteranodon_fly", "_disable", "35"},
                        {"Ankylosaurus", "ankylosaurus_idle", "_disable", "45"},
                        {"???", "", "_disable", "Level 9"},
                        {"???", "", "_disable", "Level 12"}};
  for (const Item& item : items) {
    list->pushBackDefaultItem();
    // The item just pushed is the last in the list. Later lookups start from it, because the node
    // names repeat in every item.
    engine::ui::Widget* shown = list->getItems().back();
    auto* background = findAs<engine::ui::ImageView>(shown, "Image_Background");
    background->loadTexture(std::string("gui/DinoSelect/gui_dino_select_bg") + item.background + ".png");
    engine::Sprite* box = *item.animation ? animationSprite(item.animation)
                                          : engine::Sprite::create("gui/DinoSelect/gui_wooden_box.png");
    if (*item.animation) box->setScale(0.5f);
    box->setPosition(background->getPosition());
    shown->addChild(box);
    setText(shown, "Text_DinoName", item.name);
    setText(shown, "Text_Diamond", item.price);
    // The first character decides: "35" shows the price with the diamond, "Level 9" shows the text
    // without it, and an empty price hides both, since its first character is the terminator.
    const bool forSale = item.price[0] >= '0' && item.price[0] <= '9';
    find(shown, "Image_Diamond")->setVisible(forSale);
    find(shown, "Text_Diamond")->setVisible(*item.price != 0);
  }
  if (auto* large = findAs<engine::Sprite>(root, "Sprite_Dino")) {
    // This sprite only carries the frame over to the large picture and is never added to the tree.
    engine::Sprite* picture = animationSprite("velociraptor_run");
    large->setSpriteFrame(picture->getSpriteFrame());
    large->setAnchorPoint(Vec2(0.5f, 0.2f));
  }
}

void hud(Node* root, const Size& visible) {
  // The panel hangs from the middle of the upper edge, so its y is the screen's height: 720, 960
  // or 549.
  if (Node* top = find(root, "Panel_top")) top->setPosition(Vec2(visible.width / 2, visible.height));
}

void hudSample(Node* root, const Size&) {
  find(root, "Panel_mode_building")->setVisible(true);
  setText(root, "Text_Point", "2/5");
  setText(root, "Text_money", "12,450");
  setText(root, "Text_diamond", "85");
  find(root, "Sprite_Skill")->setVisible(true);
}

void selectController(Node* root, const Size& visible) {
  if (Node* ui = find(root, "Node_UI")) ui->setPosition(Vec2(visible.width / 2, visible.height / 2));
}

void pauseSample(Node* root, const Size&) {
  if (auto* classic = findAs<engine::ui::Widget>(root, "Button_Control_Classic")) {
    classic->setEnabled(false);
    classic->setBright(false);
  }
  find(root, "Sprite_DisableMusic")->setVisible(true);
}

void endGameSample(Node* root, const Size& visible) {
  // The city's snapshot in its frame, on the left half, where the stretch has put it.
  engine::Sprite* frame = engine::Sprite::create("frame.png");
  // The y is half the screen's height, for example 360 × 960 / 720 = 480, while x stays fixed
  // because the width is the same in each shape.
  frame->setPosition(Vec2(400, 360 * visible.height / 720));
  frame->setRotation(-10);
  root->addChild(frame);
  // The figures agree with one another: 48 + 30 + 28 + 500 = 606, and the coins are the 12,450 of
  // the other samples plus that 606. Change them together.
  setText(root, "Text_Human_Number", "24X2       =");
  setText(root, "Text_Human_Total", "48");
  setText(root, "Text_Vehicle_Number", "6X5       =");
  setText(root, "Text_Vehicle_Total", "30");
  setText(root, "Text_Building_Number", "4X7       =");
  setText(root, "Text_Building_Total", "28");
  setText(root, "Text_Reward_Total", "500");
  setText(root, "Text_Total_Total", "606");
  setText(root, "Text_Coin", "13,056");
  setText(root, "Text_Diamond", "85");
}

void tutorialSample(Node* root, const Size&) {
  for (const char* hint : {"tut_bite", "tut_jump"}) find(root, hint)->setVisible(true);
}

// Centres a layout 720 high without stretching it: it moves up by 120 on a screen 960 high and
// down by 85.5 on one 549 high. Its nodes must still fit the lower screen after that shift.
void upgradeRaise(Node* root, const Size& visible) { root->setPosition(Vec2(0, (visible.height - 720) / 2)); }

void upgradeSample(Node* root, const Size&) {
  auto* pages = findAs<engine::ui::PageView>(root, "PageView_Dino");
  if (pages) {
    engine::ui::Layout* page = engine::ui::Layout::create();
    engine::Sprite* glow = engine::Sprite::create("gui/gui_list_dino_select.png");
    glow->setPosition(Vec2(95, 164));
    page->addChild(glow);
    engine::Sprite* dino = animationSprite("main_dino_trex");
    // The page view is turned a quarter, so the picture is turned back by the same angle to stand
    // upright. The negative x scale mirrors it.
    dino->setScale(-0.7f, 0.7f);
    dino->setRotation(-90);
    dino->setPosition(Vec2(170, 164));
    page->addChild(dino);
    pages->addPage(page);
  }
  setText(root, "Text_Skill", "Rampage Charge");
  // The rows cover the cases a reader of the picture needs: partly upgraded, fully upgraded (5 of
  // 5, without a price) and not upgraded at all (0 of 5).
  const struct {
    const char* row;
    int level, maximum;
    const char* price;
  } rows[] = {{"Panel_Power", 3, 6, "1,500"},
              {"Panel_HealthPoint", 2, 5, "800"},
              {"Panel_Speed", 5, 5, ""},
              {"Panel_JumpPower", 1, 4, "250"},
              {"Panel_Skill", 0, 5, "400"}};
  for (const auto& row : rows) {
    // The marks, price and button have the same names in each row, so they are looked up inside
    // this row's panel.
    Node* panel = find(root, row.row);
    for (int j = 1; j <= 6; ++j) {
      auto* mark = findAs<engine::Sprite>(panel, "gui_upgrade_fill_" + std::to_string(j));
      // With level 2 of 5, marks 1 and 2 are filled, 3 to 5 are empty and 6 is hidden.
      mark->setVisible(j <= row.maximum);
      mark->setSpriteFrame(row.level >= j ? "gui/UpgradePopup/gui_upgrade_fill.png"
                                          : "gui/UpgradePopup/gui_upgrade_empty.png");
    }
    // At the maximum there is nothing left to buy, so the price, the button and the coin disappear
    // together.
    const bool buyable = row.level < row.maximum;
    for (const char* name : {"Text_Price", "Button_Upgrade", "gui_coin"})
      find(panel, name)->setVisible(buyable);
    setText(panel, "Text_Price", row.price);
  }
}

void dinoInfoSample(Node* root, const Size&) {
  if (auto* dino = findAs<engine::Sprite>(root, "Sprite_Dino")) {
    dino->setSpriteFrame(animationSprite("triceratops_idle")->getSpriteFrame());
    dino->setScale(0.5f);
  }
  setText(root, "Text_Price", "25");
  // The text comes from the language loaded in SetUp, so a real description fills the box and its
  // line breaks can be judged.
  setText(root, "Text_Content", LanguageManager::getInstance()->getText("description_dino_1"));
}

void message(Node* root, const Size& visible) {
  if (Node* box = find(root, "Panel")) {
    // The anchor goes to the middle first, so that the position below means the centre of the box
    // and not a corner.
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    box->setPosition(Vec2(visible.width / 2, visible.height / 2));
  }
  if (Node* shade = find(root, "Panel_black")) {
    // The shade takes the size of the whole screen, which puts it among the nodes collectOffScreen
    // leaves out as covering.
    shade->setPosition(Vec2::ZERO);
    shade->setContentSize(visible);
  }
}

void messageSample(Node* root, const Size&) {
  find(root, "Button_ok")->setVisible(false);
  setText(root, "Text_msg", LanguageManager::getInstance()->getText("reward_comfirm"));
}

void miniGameHud(Node* root, const Size& visible) {
  if (Node* top = find(root, "Panel_top")) top->setPosition(Vec2(visible.width / 2, visible.height));
  if (Node* tap = find(root, "Text_tap")) tap->setPosition(Vec2(visible.width / 2, visible.height / 2));
}

void miniGameHudSample(Node* root, const Size&) {
  setText(root, "Text_box", "3");
  setText(root, "Text_score", "1284m");
}

void miniGameEndSample(Node* root, const Size&) {
  setText(root, "Text_Score", "1284m");
  setText(root, "Text_Score_Best", "2051m");
  setText(root, "Text_diamond", "85");
  setText(root, "Text_money", "12,450");
  setText(root, "Text_box", "3");
}

// The test walks this table from top to bottom with the stage emptied for each row, so rows do not
// depend on their order. A new layout is covered once it has a row here. File names must differ,
// because the saved picture is named after the file.
const Screen kScreens[] = {
    {"MainMenuScene.csb", false, mainMenu, nothing},
    {"OptionScene.csb", false, coverAndResize,
     [](Node* root, const Size&) {
       // The highlight is looked up under the English button itself. The name must keep the
       // spelling used in the layout.
       find(root, "Button_English")->getChildByName("Sprite_HightLight")->setVisible(true);
     }},
    {"ChooseLevelScene.csb", false, coverAndResize, chooseLevelSample},
    {"DinoSelectScene.csb", false, dinoSelect, dinoSelectSample},
    {"HudScene.csb", true, hud, hudSample},
    {"LayerSelectController.csb", true, selectController, nothing},
    {"PauseScene.csb", true, nothing, pauseSample},
    {"EndGameScene.csb", true, stretch, endGameSample},
    {"LayerTutorial.csb", true, nothing, tutorialSample},
    {"UpgradePopup.csb", true, upgradeRaise, upgradeSample},
    {"DinoInfoPopup.csb", true, stretch, dinoInfoSample},
    {"LayerMessage.csb", true, message, messageSample},
    {"HudScene_MiniGameJump.csb", true, miniGameHud, miniGameHudSample},
    {"EndGame_MiniGameJump.csb", true, stretch, miniGameEndSample},
};

// --- the on-screen rule ---

// Every node a screen may show (hidden ones too: the screens show them later where they
// stand) lies inside the screen. Left out: the menus' background, which is scaled to
// overflow; shades that cover the whole screen; and what scrolls inside a clipping view,
// which the view cuts.
void collectOffScreen(Node* node, const engine::Rect& screen, const std::string& path,
                      std::vector<std::string>& out) {
  // Only the children are tested, not the node passed in, so the layout's root is never reported
  // itself. The path grows with each level, and an unnamed node appears in it as "?".
  for (Node* child : node->getChildren()) {
    if (child->getName() == "Sprite_1") continue;
    const std::string name = path + "/" + (child->getName().empty() ? "?" : child->getName());
    const Size size = child->getContentSize();
    // The box is taken into world coordinates, where the screen starts at (0, 0), so the shifts,
    // scales and turns of all parents count.
    const engine::Rect box =
        child->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    const bool coversScreen = box.getMinX() <= screen.getMinX() && box.getMinY() <= screen.getMinY() &&
                              box.getMaxX() >= screen.getMaxX() && box.getMaxY() >= screen.getMaxY();
    if (coversScreen) continue;
    // Half a point absorbs rounding in the transforms: a right edge at 1280.4 passes, one at
    // 1280.6 is reported.
    constexpr float kSlack = 0.5f;
    if (box.getMinX() < screen.getMinX() - kSlack || box.getMinY() < screen.getMinY() - kSlack ||
        box.getMaxX() > screen.getMaxX() + kSlack || box.getMaxY() > screen.getMaxY() + kSlack) {
      out.push_back(name + " at (" + std::to_string(int(box.getMinX())) + ", " +
                    std::to_string(int(box.getMinY())) + ") to (" + std::to_string(int(box.getMaxX())) +
                    ", " + std::to_string(int(box.getMaxY())) + ")");
    }
    // The view itself has been tested above; only its content is passed over.
    if (dynamic_cast<engine::ui::ScrollView*>(child)) continue;
    collectOffScreen(child, screen, name, out);
  }
}

// --- pictures ---

bool savePicture(const std::string& path, std::vector<std::uint8_t> rgba, int width, int height) {
  // Sets each fourth byte, the alpha, to opaque, since what blending leaves there would make parts
  // of the picture see-through. The pixels are passed by value, so the caller's frame stays as it
  // was read.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // The surface borrows the pixels and does not copy them, so the vector must live until the
  // surface is freed. A row is width × 4 bytes, 5120 for the width used here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// The city a layer of the gameplay screen is drawn over (and the menus' pop-ups).
Node* cityBackdrop(const Size& visible) {
  Node* city = Node::create();
  engine::Sprite* sky = engine::Sprite::create("background.png");
  sky->setPosition(Vec2(visible.width / 2, visible.height / 2));
  // The sky is enlarged for the tall shape (960 / 720 = 1.33) but never shrunk: at a height of 549
  // the scale stays 1.
  sky->setScale(std::max(1.0f, visible.height / 720.0f));
  city->addChild(sky);
  engine::Sprite* skyline = engine::Sprite::create("background_city.png");
  skyline->setAnchorPoint(Vec2(0.5f, 0));
  skyline->setPosition(Vec2(visible.width / 2, 130));
  city->addChild(skyline);
  for (int i = 0; i < 3; ++i) {
    // The pieces start at x = 0, 596 and 1192, so the last one begins just inside the right edge
    // of the 1280 wide screen.
    engine::Sprite* street = frameSprite(i == 1 ? "street_2.png" : "street.png");
    street->setAnchorPoint(Vec2(0, 0));
    street->setPosition(Vec2(596.0f * static_cast<float>(i), -10));
    city->addChild(street);
  }
  return city;
}

// --- the fixture: a GL window of one screen shape ---

class LayoutRenderTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    height = GetParam();
    session.emplace();
    // SDL reads this variable when its video part starts, so it must be set before
    // keepGLDriverLoaded. The final 1 replaces a value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    keepGLDriverLoaded();
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    engine::GLWindow::Options options;
    options.width = kWidth;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    window = engine::GLWindow::create(options);
    // A failure here ends SetUp and skips the test body, but TearDown still runs. That is why
    // TearDown does not use the director member, which is still null at this point.
    ASSERT_TRUE(window) << "no OpenGL ES 2 context under the offscreen driver";
    engine::GLES2Device::Config config;
    config.finishEveryFrame = true;
    // The callback runs after SetUp has stored the device, so it may use the member, though that
    // is still null when the callback is made. It copies each presented frame into the frame
    // member for the test to examine.
    config.present = [this] {
      EXPECT_TRUE(device->readPixels(0, 0, kWidth, height, frame)) << "the frame could not be read back";
    };
    device = std::make_unique<engine::GLES2Device>(config);

    director = engine::Director::getInstance();
    director->setRenderDevice(device.get());
    director->setFrameSize(kWidth, static_cast<float>(height));
    // The design size stays 1280 × 720 for each shape. The test asserts that the visible height
    // nevertheless follows the window, as the placement steps rely on it.
    director->setDesignResolutionSize(1280, 720);
    // These globals outlive the test, so TearDown puts the usual 1280 × 720 back.
    WINDOW_SIZE_WIDTH = kWidth;
    WINDOW_SIZE_HEIGHT = height;

    // What the loading screen loads, and the packs whose pictures the samples show.
    for (const char* sheet : {"objects.plist", "items.plist", "map.plist", "gui/interface.plist"})
      engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    for (const char* pack : {"dino/main_dino.xml", "dino/velociraptor.xml", "dino/triceratops.xml",
                             "dino/pteranodon.xml", "dino/ankylosaurus.xml"})
      Singleton<AnimatePacker3>::getInstance()->loadAnimations(pack);
    LanguageManager::getInstance()->loadLanguage(LANG_EN);
    // Must be in place before the first layout is read, so that its text keys turn into words in
    // the loaded language.
    engine::ui::LayoutReader::setTextResolver(
        [](const std::string& key) { return LanguageManager::getInstance()->getText(key); });
  }

  // The order matters. The director, the session and the pooled objects go first, as they may
  // still hold things made on the device; the device follows, and the window comes last because
  // its GL context is needed to free what the device owns.
  void TearDown() override {
    engine::ui::LayoutReader::setTextResolver(nullptr);
    engine::Director::purgeDirector();
    session.reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::purgeDirector();
    WINDOW_SIZE_WIDTH = 1280;
    WINDOW_SIZE_HEIGHT = 720;
    device.reset();
    window.reset();
  }

  static void keepGLDriverLoaded() {
    // Closing the last GL window would unload the driver between the shapes.
    static const bool loaded = [] {
      // The library can only be loaded once the video part is running. SDL counts the loads, and
      // this one has no matching unload, so the count stays above zero when a window closes. Being
      // a static's initialiser, it runs once per process.
      if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
      return SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)loaded;
  }

  int height = 720;
  // Declared before the device, so that plain destruction also removes the device first.
  std::unique_ptr<engine::GLWindow> window;
  std::unique_ptr<engine::GLES2Device> device;
  engine::Director* director = nullptr;
  // The last presented frame as four bytes per pixel, overwritten with each step of the director.
  std::vector<std::uint8_t> frame;
  // Optional, so that SetUp can start the session and TearDown can end it at a chosen point,
  // before the device goes.
  std::optional<ContentSession> session;
  TemporaryFolder pictures{"stompolis-layout-screens"};
};

// Takes the layouts one after another through a single scene: read, place, check positions, fill
// with samples, draw, save. Most checks are non-fatal, so one faulty layout does not hide the
// results of those after it.
TEST_P(LayoutRenderTest, EveryScreenReadsCleanlyStaysOnScreenAndIsDrawn) {
  const Size visible = director->getVisibleSize();
  ASSERT_EQ(visible.height, static_cast<float>(height));
  const engine::Rect screen(0, 0, visible.width, visible.height);
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  // The screens' nodes go in a stage of their own: the scene keeps its camera.
  Node* stage = Node::create();
  scene->addChild(stage);

  for (const Screen& shown : kScreens) {
    SCOPED_TRACE(shown.file);
    std::vector<std::string> problems;
    Node* root = engine::ui::LayoutReader::createNode(shown.file, problems);
    std::string reported;
    for (const std::string& problem : problems) reported += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):" << reported;

    stage->removeAllChildren();
    // The city goes in before the layout, so that it is drawn behind it.
    if (shown.overTheCity) stage->addChild(cityBackdrop(visible));
    stage->addChild(root);
    shown.place(root, visible);

    std::vector<std::string> offScreen;
    // Has to run before the sample step, which adds pictures that need not obey the on-screen
    // rule.
    collectOffScreen(root, screen, shown.file, offScreen);
    std::string listed;
    for (const std::string& node : offScreen) listed += "\n  " + node;
    EXPECT_TRUE(offScreen.empty()) << offScreen.size() << " node(s) off the " << kWidth << " x " << height
                                   << " screen:" << listed;

    shown.sample(root, visible);
    // A few frames, so that the particles have started.
    for (int i = 0; i < 20; ++i) director->stepFrame(1.0f / 60);
    // Four bytes per pixel, so 1280 × 720 gives 3,686,400. The assertion also catches a frame that
    // was never read back, which would leave the vector empty.
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kWidth * height * 4));
    // The outlines of the interface are its darkest ink: a layout that drew nothing would
    // leave the sky and the city, which have none; one that drew nothing at all, black.
    const auto darkInk = std::count_if(frame.begin(), frame.end(), [](std::uint8_t c) { return c < 60; });
    // The count is of bytes, not pixels: a black pixel adds at least three, so 2000 is reached by
    // fewer than 700 of them. An entirely black frame has at least three quarters of its bytes
    // dark and so breaks the upper limit of one half.
    EXPECT_GT(darkInk, 2000);
    EXPECT_LT(darkInk, static_cast<long>(frame.size()) / 2);

    const std::string name = fs::path(shown.file).stem().string();
    // The height is part of the name, as in MainMenuScene_960.png, which tells the shapes apart.
    const std::string picture = pictures.path() + name + "_" + std::to_string(height) + ".png";
    EXPECT_TRUE(savePicture(picture, frame, kWidth, height)) << picture;
    // Only the 16:9 shape is written to the folder named by the variable, so the file name there
    // needs no height. Without the variable this step is skipped.
    if (const char* docs = std::getenv("STOMPOLIS_SCREENS_DOCS"); docs && height == 720) {
      EXPECT_TRUE(savePicture(std::string(docs) + "/" + name + ".png", frame, kWidth, height));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, LayoutRenderTest, ::testing::Values(720, 960, 549),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Gives readable test names such as Height960 in place of a running
                           // index, so a failure names its shape.
                           return "Height" + std::to_string(info.param);
                         });

}  // namespace
