// Every pop-up of the menus, opened the way a player opens it, at 4:3, 16:9 and 21:9: its
// board stands in the middle of the screen, whole, with its buttons on the screen, and its
// shade covers the whole window; each is closed by a click on its own button.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "MenuHarness.h"
#include "engine/app/Director.h"
#include "engine/ui/PageView.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"
#include "game/play/GS_GamePlay.h"

namespace {

using namespace menutest;

// A window size in pixels. The first test starts a harness in it and the second resizes a running
// game to it; the name only labels failures.
struct Shape {
  const char* name;
  int width;
  int height;
};
// The ratios are exact: 1024 / 768 = 1.33, 1280 / 720 = 1.78 and 1680 / 720 = 2.33. The first is
// taller than 16:9 and the last is wider, so both directions of spare room are tried.
constexpr Shape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 1680, 720}};

// What a pop-up shows: its board, its shade and the buttons it offers.
struct Parts {
  const char* board;
  const char* shade;
  // An initializer_list doesn't own its strings. The constants below live as long as the program,
  // and so do their arrays; a copy of a shorter-lived Parts must not outlive it.
  std::initializer_list<const char*> buttons;
};
// Both message forms have the same board and shade, so the buttons are what tells them apart in a
// check.
constexpr Parts kMessageOk{"Panel", "Panel_black", {"Button_ok"}};
constexpr Parts kMessageYesNo{"Panel", "Panel_black", {"Button_yes", "Button_no"}};
constexpr Parts kPurchase{"Panel_1", "Panel_Shade", {"Button_OK", "Button_Cancel"}};
constexpr Parts kUpgrades{"Panel_1", "Panel_Shade", {"Button_1", "Button_Previous", "Button_Next"}};

// The box in world coordinates. The node's own rectangle runs from (0, 0) to its content size, and
// the transform adds the position and scale of the node and its parents.
engine::Rect onScreen(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// The search starts at the pop-up because names repeat: the purchase and the upgrades both have a
// Panel_1 and can be open together.
engine::Node* part(engine::Node* popUp, const char* name) {
  return engine::ui::Helper::seekNodeByName(popUp, name);
}

// Tolerance in points for every edge and middle, so that rounding in the layout doesn't fail a
// case.
constexpr float kSlack = 1;

// EXPECT rather than ASSERT, so one run reports each edge that is out. With a visible width of
// 1280, a right edge at 1281 still passes.
void expectWholeOnScreen(const engine::Rect& box, const engine::Size& visible, const std::string& what) {
  EXPECT_GE(box.getMinX(), -kSlack) << what;
  EXPECT_GE(box.getMinY(), -kSlack) << what;
  EXPECT_LE(box.getMaxX(), visible.width + kSlack) << what;
  EXPECT_LE(box.getMaxY(), visible.height + kSlack) << what;
}

// The pop-up as the player sees it once it has settled.
void expectPlaced(engine::Node* popUp, const Parts& parts, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_NE(popUp, nullptr);
  // Read on each call, since the visible size differs from shape to shape.
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::Node* board = part(popUp, parts.board);
  ASSERT_NE(board, nullptr);
  const engine::Rect boardBox = onScreen(board);
  // For a visible size of 1280 by 720 the board's middle must lie within one point of (640, 360).
  EXPECT_NEAR(boardBox.getMidX(), visible.width / 2, kSlack) << "the board in the middle";
  EXPECT_NEAR(boardBox.getMidY(), visible.height / 2, kSlack) << "the board in the middle";
  expectWholeOnScreen(boardBox, visible, parts.board);
  for (const char* name : parts.buttons) {
    engine::Node* button = part(popUp, name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(isShown(button)) << name;
    expectWholeOnScreen(onScreen(button), visible, name);
  }
  engine::Node* shade = part(popUp, parts.shade);
  ASSERT_NE(shade, nullptr);
  const engine::Rect shadeBox = onScreen(shade);
  // The comparisons run the other way from those for the board: the shade may reach past the
  // window but must not stop more than a point short of an edge.
  EXPECT_LE(shadeBox.getMinX(), kSlack) << "the shade covers the window";
  EXPECT_LE(shadeBox.getMinY(), kSlack) << "the shade covers the window";
  EXPECT_GE(shadeBox.getMaxX(), visible.width - kSlack) << "the shade covers the window";
  EXPECT_GE(shadeBox.getMaxY(), visible.height - kSlack) << "the shade covers the window";
}

// Closes the pop-up with a mouse click on its own button, which must be on the screen.
void clickAway(GameHarness& game, engine::Node* popUp, const char* button) {
  engine::Node* target = part(popUp, button);
  ASSERT_NE(target, nullptr) << button;
  game.click(GameHarness::centreOf(target));
  // Thirty frames let the closing finish, because callers then expect the pop-up to be gone from
  // its screen.
  game.step(30);
}

// Finds the first Button inside the page's offer. Null means the page has no offer, or an offer
// without a button.
engine::Node* buyButtonOf(UpgradePopUp* upgrades, int page) {
  engine::Node* offer = upgrades->getPageView()->getItem(page)->getChildByTag(UpgradePopUp::kOfferTag);
  if (!offer) return nullptr;
  for (engine::Node* child : offer->getChildren()) {
    if (dynamic_cast<engine::ui::Button*>(child)) return child;
  }
  return nullptr;
}

TEST(PopUpPlacementTest, EveryPopUpStandsInTheMiddleWithItsShadeOverTheWholeWindowAtEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    // A new game for each shape, so diamonds and open pop-ups don't carry over from the one
    // before.
    GameHarness game(GameHarness::Options::window(shape.width, shape.height));
    reachMainMenu(game);
    unlockLevels(game, 4);
    PlayerInfo* player = game.services().profile.get();

    // The dinosaur selection: a sidekick's purchase, too few diamonds, the rating question.
    GS_GamePlay::selectLevel(game.services(), 3);
    GS_DinoSelect* select = open<GS_DinoSelect>(game, SCREEN_DINO_SELECT);
    ASSERT_NE(select, nullptr);
    player->setDiamond(1000);
    select->chooseEntry(1);
    game.step();
    DinoInfoPopUp* sidekick = childOf<DinoInfoPopUp>(select);
    expectPlaced(sidekick, kPurchase, "a sidekick's purchase");
    clickAway(game, sidekick, "Button_Cancel");
    EXPECT_EQ(childOf<DinoInfoPopUp>(select), nullptr) << "cancelled with its own button";

    player->setDiamond(0);
    // The same call as before with a different purse: 1000 diamonds led to the purchase, 0 lead to
    // the message.
    select->chooseEntry(1);
    game.step();
    PopUpMessage* notEnough = childOf<PopUpMessage>(select);
    expectPlaced(notEnough, kMessageOk, "too few diamonds");
    clickAway(game, notEnough, "Button_ok");
    EXPECT_EQ(childOf<PopUpMessage>(select), nullptr);

    select->buttonRatingTouch();
    game.step();
    PopUpMessage* rating = childOf<PopUpMessage>(select);
    expectPlaced(rating, kMessageYesNo, "the rating question");
    clickAway(game, rating, "Button_no");
    EXPECT_EQ(childOf<PopUpMessage>(select), nullptr);

    // The upgrades over the selection, and the two answers of a main dinosaur's purchase.
    select->buttonPowerUpTouch();
    game.step();
    UpgradePopUp* upgrades = childOf<UpgradePopUp>(select);
    expectPlaced(upgrades, kUpgrades, "the upgrades");
    player->setDiamond(1000);
    upgrades->onClickBuyDino(buyButtonOf(upgrades, 1));
    game.step();
    // Opened from the upgrades, yet looked up under the selection screen, where the upgrades
    // themselves hang.
    DinoInfoPopUp* mainDino = childOf<DinoInfoPopUp>(select);
    expectPlaced(mainDino, kPurchase, "a main dinosaur's purchase");
    clickAway(game, mainDino, "Button_Cancel");
    player->setDiamond(0);
    // The purchase above was cancelled, so page 1 still has its offer and the button can be used
    // again.
    upgrades->onClickBuyDino(buyButtonOf(upgrades, 1));
    game.step();
    // The underscore is there because short is a keyword.
    PopUpMessage* short_ = childOf<PopUpMessage>(select);
    expectPlaced(short_, kMessageOk, "too few diamonds for a main dinosaur");
    // The message lies over the upgrades, so it is closed first and the board beneath it
    // afterwards.
    clickAway(game, short_, "Button_ok");
    clickAway(game, upgrades, "Button_1");
    EXPECT_EQ(childOf<UpgradePopUp>(select), nullptr) << "closed with its own button";

    // The city map: the upgrades and the gift's question.
    GS_ChooseLevel* map = open<GS_ChooseLevel>(game, SCREEN_CHOOSE_LEVEL);
    ASSERT_NE(map, nullptr);
    map->onPowerUp();
    game.step();
    UpgradePopUp* mapUpgrades = childOf<UpgradePopUp>(map);
    expectPlaced(mapUpgrades, kUpgrades, "the upgrades over the map");
    clickAway(game, mapUpgrades, "Button_1");
    map->onGift();
    game.step();
    PopUpMessage* gift = childOf<PopUpMessage>(map);
    expectPlaced(gift, kMessageYesNo, "the gift's question");
    clickAway(game, gift, "Button_no");
    EXPECT_EQ(childOf<PopUpMessage>(map), nullptr);
  }
}

// A pop-up open while the window changes shape moves with it.
TEST(PopUpPlacementTest, AnOpenPopUpFollowsTheWindowToEveryShape) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 4);
  game.services().profile->setDiamond(1000);
  GS_GamePlay::selectLevel(game.services(), 3);
  GS_DinoSelect* select = open<GS_DinoSelect>(game, SCREEN_DINO_SELECT);
  ASSERT_NE(select, nullptr);
  select->chooseEntry(1);
  game.step();
  // The pointer is kept through all the shapes: the check is that this very pop-up moves, not that
  // a newly opened one is placed well.
  DinoInfoPopUp* sidekick = childOf<DinoInfoPopUp>(select);
  for (const Shape& shape : kShapes) {
    game.resizeWindow(shape.width, shape.height);
    // The layout gets two frames to follow the new size before it is measured.
    game.step(2);
    expectPlaced(sidekick, kPurchase, shape.name);
  }
}

}  // namespace
