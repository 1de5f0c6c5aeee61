// The running game at every window shape a desktop gives it, from 4:3 to 21:9 and tall: the
// main menu and a running level stay whole on the screen and keep their proportions while
// the window is resized under them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/Director.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "game/content/LanguageManager.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"
#include "game/play/harness/ScriptedPlay.h"
#include "game/world/MyCamera.h"
#include "game/core/ScreenNavigator.h"

namespace {

struct Shape {
  const char* name;
  int width;
  int height;
  // The name of its pictures in the documentation's screenshots; none for a shape not shown.
  const char* picture = nullptr;
};

// 4:3, 16:9, 21:9 and a window taller than wide.
constexpr Shape kShapes[] = {
    {"4:3", 1024, 768, "4x3"}, {"16:9", 1280, 720, "16x9"}, {"21:9", 1680, 720, "21x9"}, {"3:4", 750, 1000}};

// With STOMPOLIS_GAME_SCREENS_DOCS set (the game_screens target), the frame just drawn goes into
// that folder as <screen>_<shape>.png. (The offscreen driver keeps a window's first size for
// its pictures, so they are taken from a game started at the shape.)
void documentScreen(GameHarness& game, const char* screen, const Shape& shape) {
  const char* docs = std::getenv("STOMPOLIS_GAME_SCREENS_DOCS");
  if (!docs || !shape.picture) return;
  const std::string file = std::string(docs) + "/" + screen + "_" + shape.picture + ".png";
  EXPECT_TRUE(game.saveScreenshot(file)) << file;
}

// Drawn by the interface's camera and shown, with every ancestor shown.
bool showsOnTheInterface(const engine::Node* node) {
  if (!(node->getCameraMask() & static_cast<unsigned short>(engine::CameraFlag::DEFAULT))) return false;
  for (const engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// What draws something of its own: pictures, texts and widgets other than panels.
bool drawsItself(const engine::Node* node) {
  if (dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::Label*>(node)) return true;
  return dynamic_cast<const engine::ui::Widget*>(node) && !dynamic_cast<const engine::ui::Layout*>(node);
}

engine::Rect onScreen(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

constexpr float kSlack = 2;

// A picture that covers the whole visible area: a background, with its scenery.
bool coversTheScreen(const engine::Node* node) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const engine::Rect box = onScreen(node);
  return box.getMinX() <= kSlack && box.getMinY() <= kSlack && box.getMaxX() >= visible.width - kSlack &&
         box.getMaxY() >= visible.height - kSlack;
}

// What the player must see whole: backgrounds count as whole when they cover the screen,
// and what is drawn on them (a street, a skyline) may run past its edges.
void collect(engine::Node* node, std::vector<engine::Node*>& found) {
  for (engine::Node* child : node->getChildren()) {
    if (!showsOnTheInterface(child)) continue;
    const bool drawn =
        drawsItself(child) && child->getContentSize().width > 0 && child->getContentSize().height > 0;
    if (drawn && dynamic_cast<const engine::Sprite*>(child) && coversTheScreen(child)) continue;
    if (drawn) found.push_back(child);
    collect(child, found);
  }
}

// Every picture and text of the screen's interface lies on the visible area (a picture
// covering all of it, a background, may reach past it), and is scaled alike in both axes.
void expectWholeAndInProportion(engine::Scene* screen, const Shape& shape) {
  SCOPED_TRACE(shape.name);
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const engine::Rect area(0, 0, visible.width, visible.height);
  // The interface's camera shows the whole visible area: a design point is as wide as it is high.
  ASSERT_NE(screen->getDefaultCamera(), nullptr);
  EXPECT_EQ(screen->getDefaultCamera()->getViewSize(), visible);

  std::vector<engine::Node*> drawn;
  collect(screen, drawn);
  ASSERT_FALSE(drawn.empty());
  for (engine::Node* node : drawn) {
    const engine::Rect box = onScreen(node);
    const std::string what =
        node->getName().empty() ? std::string("a nameless ") + typeid(*node).name() : node->getName();
    EXPECT_GE(box.getMinX(), -kSlack) << what;
    EXPECT_GE(box.getMinY(), -kSlack) << what;
    EXPECT_LE(box.getMaxX(), area.getMaxX() + kSlack) << what;
    EXPECT_LE(box.getMaxY(), area.getMaxY() + kSlack) << what;
    const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2::ZERO);
    const float across = (node->convertToWorldSpace(engine::Vec2(1, 0)) - origin).length();
    const float up = (node->convertToWorldSpace(engine::Vec2(0, 1)) - origin).length();
    EXPECT_NEAR(across, up, 0.01f * std::max(across, up)) << what << " is stretched";
  }
}

TEST(WindowShapeTest, AGameStartedAtAnyShapeDrawsTheMenuAndTheLevelWhole) {
  for (const Shape& shape : kShapes) {
    GameHarness game(GameHarness::Options::window(shape.width, shape.height));
    reachMenu(game);
    expectWholeAndInProportion(game.getRunningScene(), shape);
    documentScreen(game, "MainMenu", shape);
    startFirstLevel(game);
    // The first level's choice of scheme, taken, so that the display and the city show.
    ASSERT_TRUE(game.clickNode("Button_4"));
    LevelBot bot(game);
    for (int i = 0; i < 90; ++i) bot.playFrame();
    expectWholeAndInProportion(game.getRunningScene(), shape);
    documentScreen(game, "GamePlay", shape);
  }
}

TEST(WindowShapeTest, TheMenuAndARunningLevelStayWholeAndInProportionAtEveryShape) {
  GameHarness game;
  reachMenu(game);
  for (const Shape& shape : kShapes) {
    game.resizeWindow(shape.width, shape.height);
    game.step();
    expectWholeAndInProportion(game.getRunningScene(), shape);
  }

  game.resizeWindow(1500, 750);
  game.step();
  startFirstLevel(game);
  LevelBot bot(game);
  for (const Shape& shape : kShapes) {
    game.resizeWindow(shape.width, shape.height);
    for (int i = 0; i < 30; ++i) bot.playFrame();
    expectWholeAndInProportion(game.getRunningScene(), shape);
    // The world is seen in the screen's proportions, never less than the design height of
    // it (a wide screen shows more street, not a closer one), the dinosaur in it.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size view = game.services().camera->getViewSize();
    EXPECT_NEAR(view.width / view.height, visible.width / visible.height, 0.001f) << shape.name;
    EXPECT_GE(view.height, 720 - 0.01f) << shape.name;
    EXPECT_GE(view.height, visible.height - 0.01f) << shape.name;
    EXPECT_TRUE(game.services().camera->isViewable(game.getDino()->getPosition(), 0, 0)) << shape.name;
  }
}

TEST(WindowShapeTest, FullscreenAndBackLeavesTheDisplayWhereAFreshStartAtThatSizePutsIt) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  engine::Node* topBar = game.findNode("Panel_top");
  ASSERT_NE(topBar, nullptr);
  for (int i = 0; i < 2; ++i) {
    game.toggleFullscreen();
    game.step(2);
  }
  // Under the top edge, in the middle, as a fresh start at the window's size now puts it.
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  EXPECT_EQ(topBar->getPosition(), engine::Vec2(visible.width / 2, visible.height));
  expectWholeAndInProportion(game.getRunningScene(), {"after fullscreen and back", 0, 0});
}

// From a first start straight into the second city (no tutorial), not drawn.
void startSecondCity(GameHarness& game) {
  reachMenu(game);
  game.setDrawing(false);
  game.services().navigator.open(SCREEN_GAME_PLAY, 1);
  waitForDisplay(game);
}

// The menu's dinosaur stands on the street of the background, which grows past the screen's
// sides on a screen taller than 16:9: the dinosaur stays whole across the screen, tail and
// all (its picture reaches below its feet, under the street's edge).
TEST(WindowShapeTest, TheMainMenusDinosaurStandsWholeOnTheScreenAtEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    GameHarness game(GameHarness::Options::window(shape.width, shape.height));
    reachMenu(game);
    engine::Node* dino = game.findNode("dino");
    ASSERT_NE(dino, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect box = onScreen(dino);
    EXPECT_GE(box.getMinX(), -kSlack);
    EXPECT_LE(box.getMaxX(), visible.width + kSlack);
  }
}

// A screen taller than 16:9 shows more sky above the street, never ground below it: the
// street stays at the screen's bottom edge with the controls on it, as at 16:9, up to a
// window twice as tall as wide.
TEST(WindowShapeTest, TheStreetStaysAtTheBottomUnderTheControlsOnATallScreen) {
  // 16:9 first: the others are measured against it.
  const Shape shapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 1680, 720}, {"3:4", 750, 1000},
                          {"506 x 900", 506, 900}};
  float feetAt16By9 = -1;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    GameHarness game(GameHarness::Options::window(shape.width, shape.height));
    ASSERT_NO_FATAL_FAILURE(startSecondCity(game));
    game.step(60);
    // The dinosaur's feet on the street, in the interface's points from the screen's bottom.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size view = game.services().camera->getViewSize();
    const float feet =
        (game.getDino()->getUnitPosition().y - game.services().camera->getPosition().y) * visible.height / view.height;
    if (std::string(shape.name) == "16:9") feetAt16By9 = feet;
    engine::Node* pad = game.findNode("Sprite_Bg_Move");
    ASSERT_NE(pad, nullptr);
    EXPECT_LE(feet, onScreen(pad).getMaxY()) << "the street is level with the pad, not above it";
    if (feetAt16By9 >= 0) {
      EXPECT_NEAR(feet, feetAt16By9, 30);
    }
  }
  EXPECT_GE(feetAt16By9, 0);
}

// The city map's dinosaur stands on the street under the city card; a screen lower than 16:9
// squeezes the card towards the street, and the dinosaur stays clear of it.
TEST(WindowShapeTest, TheCityMapsDinosaurStaysUnderTheCityCardAtEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    GameHarness game(GameHarness::Options::window(shape.width, shape.height));
    reachMenu(game);
    game.services().navigator.open(SCREEN_CHOOSE_LEVEL);
    game.step(40);
    auto* map = game.getScreenAs<GS_ChooseLevel>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getMenuDino(), nullptr);
    engine::Node* card = game.findNode("Image_Page_Back");
    ASSERT_NE(card, nullptr);
    // What the dinosaur's picture draws: sheets trim the empty margins of its frames.
    engine::Sprite* dino = map->getMenuDino()->getSprite();
    const engine::SpriteFrame* frame = dino->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    const float trimmedHeight = frame->isRotated() ? frame->getRect().size.width : frame->getRect().size.height;
    const float drawnTop = frame->getOriginalSize().height / 2 + frame->getOffset().y + trimmedHeight / 2;
    const float head = dino->convertToWorldSpace(engine::Vec2(0, drawnTop)).y;
    EXPECT_LT(head, onScreen(card).getMinY()) << "the head under the card";
    EXPECT_GT(head, 200) << "and not made tiny";
  }
}
// Where a node of the interface stands on the screen; where the dinosaur's picture stands
// on it, through the world camera.
engine::Rect dinoOnScreen(GameHarness& game) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const engine::Size view = game.services().camera->getViewSize();
  const engine::Vec2 corner = game.services().camera->getPosition();
  const engine::Rect picture = game.getDino()->getSprite()->getBoundingBox();
  const float across = visible.width / view.width;
  const float up = visible.height / view.height;
  return engine::Rect((picture.getMinX() - corner.x) * across, (picture.getMinY() - corner.y) * up,
                      picture.size.width * across, picture.size.height * up);
}

// Walks with the key held until the dinosaur stops at the street's end (and the view with it).
void walkToTheEnd(GameHarness& game, SDL_Keycode key) {
  game.keyDown(key);
  float last = game.getDino()->getUnitPosition().x;
  for (int frame = 0, still = 0; frame < 60 * 40 && still < 60; ++frame) {
    game.step();
    const float x = game.getDino()->getUnitPosition().x;
    still = std::abs(x - last) < 0.01f ? still + 1 : 0;
    last = x;
  }
  game.keyUp(key);
  game.step(60);
}

TEST(WindowShapeTest, AtTheStreetsEndsTheDinosaurStaysWholeOnTheScreenClearOfTheControls) {
  for (const Shape& shape : kShapes) {
    if (shape.width < shape.height) continue;
    SCOPED_TRACE(shape.name);
    GameHarness game(GameHarness::Options::window(shape.width, shape.height));
    ASSERT_NO_FATAL_FAILURE(startSecondCity(game));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    struct End {
      const char* side;
      SDL_Keycode key;
      std::vector<const char*> controls;
    };
    for (const End& end : {End{"left", SDLK_LEFT, {"Sprite_Bg_Move"}},
                           End{"right", SDLK_RIGHT, {"Button_Jump", "Button_Bite", "Button_Skill"}}}) {
      SCOPED_TRACE(end.side);
      walkToTheEnd(game, end.key);
      const engine::Rect dino = dinoOnScreen(game);
      EXPECT_GE(dino.getMinX(), -kSlack);
      EXPECT_LE(dino.getMaxX(), visible.width + kSlack);
      for (const char* name : end.controls) {
        engine::Node* control = game.findNode(name);
        ASSERT_NE(control, nullptr) << name;
        if (!showsOnTheInterface(control)) continue;
        const engine::Rect box = onScreen(control);
        if (std::string(end.side) == "left") {
          EXPECT_GE(dino.getMinX(), box.getMaxX() - kSlack) << "behind " << name;
        } else {
          EXPECT_LE(dino.getMaxX(), box.getMinX() + kSlack) << "behind " << name;
        }
      }
    }
  }
}

}  // namespace
