/*
 * Tests the pop-up that shows the main dinosaurs page by page, sells levels for gold and sells
 * dinosaurs for diamonds. A case sets up the profile, calls open() and then drives the pop-up
 * through its handlers or through touches. It then reads the result from the widgets, the profile,
 * the stored values and a count of "update_money" events. The helpers work on the pop-up that
 * open() made last, so open() comes before them. Expected prices and limits come from the dinosaur
 * list and upgrade table in PopUpTestSupport.h.
 */
#include "game/menus/UpgradePopUp.h"

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenSize.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/PopUpTestSupport.h"
#include "support/SavedProfile.h"

namespace {

using namespace popuptest;
using Touch = engine::ui::Widget::TouchEventType;

// The scene owns the pop-up, and the fixture keeps plain pointers to both. Only the observer is
// held by reference count, as it is in no scene.
class UpgradePopUpTest : public PopUpFixture {
 protected:
  void TearDown() override {
    // The callback captures this fixture, so it is taken out before the base class ends the
    // session and purges the Director.
    engine::Director::getInstance()->getNotificationCenter()->removeObserver(observer.get(), "update_money");
    PopUpFixture::TearDown();
  }

  // Can be called more than once in a test: each call adds a new pop-up to the same running scene
  // and points popUp and observer at the new objects.
  UpgradePopUp* open() {
    scene = currentScene();
    popUp = UpgradePopUp::create(services());
    scene->addChild(popUp);
    // This node is never shown. It serves as the key under which the callback is added and later
    // removed.
    observer = engine::Node::create();
    engine::Director::getInstance()->getNotificationCenter()->addObserver(
        observer.get(), [this](engine::Ref*) { ++moneyEvents; }, "update_money");
    return popUp;
  }
  engine::Node* row(const char* panel) { return find(popUp, panel); }
  // Searched from the track's row, not from the whole pop-up, so that the button belongs to the
  // panel asked for.
  engine::ui::Button* upgradeButton(const char* panel) {
    return dynamic_cast<engine::ui::Button*>(find(row(panel), "Button_Upgrade"));
  }
  std::string priceOf(const char* panel) {
    return dynamic_cast<engine::ui::Text*>(find(row(panel), "Text_Price"))->getString();
  }
  // Calls the handler directly, which works even while the button is disabled. That lets the tests
  // show that the handler itself refuses a sale.
  void buy(const char* panel) { popUp->buttonUpgradeTouch(upgradeButton(panel), Touch::ENDED); }
  // The page's buy button (the pages are turned a quarter, so it is pressed in code).
  engine::Node* buyButtonOf(int page) {
    engine::Node* offer = popUp->getPageView()->getItem(page)->getChildByTag(UpgradePopUp::kOfferTag);
    if (!offer) return nullptr;
    for (engine::Node* child : offer->getChildren()) {
      if (dynamic_cast<engine::ui::Button*>(child)) return child;
    }
    return nullptr;
  }
  // Looks only at direct children of the scene: the confirmation and the message are added beside
  // the upgrade pop-up, not inside it. Null means none of that type is open.
  template <typename T>
  T* topPopUp() {
    for (engine::Node* child : scene->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }

  engine::Scene* scene = nullptr;
  UpgradePopUp* popUp = nullptr;
  engine::RefPtr<engine::Node> observer;
  // Counts from 0 in each test, since gtest builds a new fixture for every one.
  int moneyEvents = 0;
};

TEST_F(UpgradePopUpTest, NamesTheSkillInThePlayersLanguage) {
  struct Case {
    LanguageTypez language;
    const char* skill;
  };
  content->write("localize/de.plist", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
      <key>skillname_trex</key><string>Wutangriff</string></dict></plist>)");
  // The dinosaur list also says "Rampage Charge", so the English case alone wouldn't show where
  // the name comes from. The German one does, as "Wutangriff" stands only in the language file.
  for (const Case& c : {Case{LANG_EN, "Rampage Charge"}, Case{LANG_DE, "Wutangriff"}}) {
    services().texts->loadLanguage(c.language);
    open();
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_Skill"))->getString(), c.skill);
    // The next round opens a new pop-up after its language is loaded.
    popUp->removeFromParent();
  }
}

TEST_F(UpgradePopUpTest, OpensOnTheSelectedDinosaurWithOnePagePerEntry) {
  // The list has entries 0 to 2, so 7 points at nothing and the pop-up falls back to entry 0.
  services().profile->setSelectedMain(static_cast<MainDinoType>(7));  // a damaged profile
  open();
  EXPECT_EQ(popUp->getSelectedMain(), 0);
  EXPECT_EQ(popUp->getPageView()->getPageCount(), 3);
  EXPECT_EQ(popUp->getPageView()->getCurrentPageIndex(), 0);
  EXPECT_FALSE(popUp->getCoverPanel()->isVisible());
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_Name"))->getString(), "T-Rex");
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_Skill"))->getString(), "Rampage Charge");
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_1"))->getString(), "Upgrades");
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(row("Panel_Speed"), "Text_1_0"))->getString(), "Speed");
  // Only the pages of dinosaurs not owned carry a price and a buy button.
  EXPECT_EQ(buyButtonOf(0), nullptr);
  ASSERT_NE(buyButtonOf(1), nullptr);
  // The tag is the page's index, and the button is all that onClickBuyDino is given.
  EXPECT_EQ(buyButtonOf(1)->getTag(), 1);
  // Each page has the selected picture; opacity tells the chosen one (255) from the others (0).
  EXPECT_EQ(popUp->getPageView()->getItem(0)->getChildByTag(UpgradePopUp::kSelectedPictureTag)->getOpacity(),
            255);
  EXPECT_EQ(popUp->getPageView()->getItem(1)->getChildByTag(UpgradePopUp::kSelectedPictureTag)->getOpacity(),
            0);
}

TEST_F(UpgradePopUpTest, MarksFillUpToTheLevelAndStopAtTheTracksMaximum) {
  // Set before open(), so the marks are drawn from level 2 at once.
  services().profile->getDinoInfo(MAIN_TREX)->setSpeed(2);
  open();
  // The trex's speed goes up to 3.
  const struct {
    // A row has six marks. At level 2 of 3, marks 1 and 2 are filled, 3 is empty, and 4 to 6 lie
    // beyond the trex's maximum and are hidden.
    int mark;
    bool visible;
    const char* frame;
  } marks[] = {{1, true, "gui/UpgradePopup/gui_upgrade_fill.png"},
               {2, true, "gui/UpgradePopup/gui_upgrade_fill.png"},
               {3, true, "gui/UpgradePopup/gui_upgrade_empty.png"},
               {4, false, nullptr},
               {5, false, nullptr},
               {6, false, nullptr}};
  for (const auto& m : marks) {
    auto* mark =
        dynamic_cast<engine::Sprite*>(find(row("Panel_Speed"), "gui_upgrade_fill_" + std::to_string(m.mark)));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->isVisible(), m.visible) << m.mark;
    // A hidden mark has no expected frame, so its texture isn't looked at.
    if (m.frame) {
      EXPECT_EQ(mark->getTexture(), frameTexture(m.frame)) << m.mark;
    }
  }
}

TEST_F(UpgradePopUpTest, LevelsCostTheTablesPricesInGold) {
  // The purse covers exactly two levels: 400 - 100 = 300, then 300 - 250 = 50, which is short of
  // the 500 for the third.
  setMoney(400, 0);
  open();
  EXPECT_EQ(priceOf("Panel_Speed"), "100");
  EXPECT_TRUE(upgradeButton("Panel_Speed")->isBright());
  buy("Panel_Speed");
  EXPECT_EQ(services().profile->getGold(), 300);
  EXPECT_EQ(services().profile->getDinoInfo(MAIN_TREX)->getSpeed(), 1);
  EXPECT_EQ(moneyEvents, 1);
  EXPECT_EQ(priceOf("Panel_Speed"), "250");
  EXPECT_TRUE(upgradeButton("Panel_Speed")->isEnabled());
  buy("Panel_Speed");
  EXPECT_EQ(services().profile->getGold(), 50);
  // 500 for the third level is more than the player has: shown, but dimmed, and not sold.
  EXPECT_EQ(priceOf("Panel_Speed"), "500");
  EXPECT_FALSE(upgradeButton("Panel_Speed")->isBright());
  EXPECT_FALSE(upgradeButton("Panel_Speed")->isEnabled());
  // The button is disabled, but the handler is called all the same and must leave gold and level
  // alone.
  buy("Panel_Speed");
  EXPECT_EQ(services().profile->getGold(), 50);
  EXPECT_EQ(services().profile->getDinoInfo(MAIN_TREX)->getSpeed(), 2);

  // At its maximum a track shows no price and no button.
  setMoney(10000, 0);
  // The handler goes by the gold in the profile now, not by the dimmed button drawn when there
  // were 50.
  buy("Panel_Speed");
  EXPECT_EQ(services().profile->getDinoInfo(MAIN_TREX)->getSpeed(), 3);
  for (const char* widget : {"Text_Price", "Button_Upgrade", "gui_coin"})
    EXPECT_FALSE(find(row("Panel_Speed"), widget)->isVisible()) << widget;
  // About 9500 gold is left and the table has prices for six levels, so the trex's own maximum of
  // 3 is what stops this one.
  buy("Panel_Speed");
  EXPECT_EQ(services().profile->getDinoInfo(MAIN_TREX)->getSpeed(), 3);
}

TEST_F(UpgradePopUpTest, ADinosaurNotOwnedCanBeSeenButNeitherUpgradedNorChosen) {
  // Gold is plentiful, so the missing ownership is the only reason left to refuse the upgrade.
  setMoney(10000, 0);
  open();
  popUp->onClickBtnListDino(find(popUp, "Button_Next"));
  // Half a second for the page to finish turning before its index is read.
  step(kDt, 30);
  ASSERT_EQ(popUp->getPageView()->getCurrentPageIndex(), 1);
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(popUp, "Text_Name"))->getString(), "Giganotosaurus");
  EXPECT_EQ(popUp->getSelectedMain(), 0) << "turning to it does not choose it";
  EXPECT_FALSE(upgradeButton("Panel_Speed")->isVisible());
  buy("Panel_Speed");
  EXPECT_EQ(services().profile->getGold(), 10000);
  popUp->onClickBtnListDino(find(popUp, "Button_Next"));
  // Called again without a frame in between: from page 1 the first call leads to page 2, and the
  // second has nowhere further to go.
  popUp->onClickBtnListDino(find(popUp, "Button_Next"));
  step(kDt, 30);
  EXPECT_EQ(popUp->getPageView()->getCurrentPageIndex(), 2) << "no page after the last";
  popUp->onClickBtnListDino(find(popUp, "Button_Previous"));
  step(kDt, 30);
  EXPECT_EQ(popUp->getPageView()->getCurrentPageIndex(), 1);
}

TEST_F(UpgradePopUpTest, TooFewDiamondsSayNotEnoughUnderTheCover) {
  // One diamond short of the giganoto's price of 60.
  setMoney(0, 59);
  open();
  popUp->onClickBuyDino(buyButtonOf(1));
  EXPECT_TRUE(popUp->getCoverPanel()->isVisible());
  EXPECT_EQ(topPopUp<DinoInfoPopUp>(), nullptr);
  PopUpMessage* message = topPopUp<PopUpMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find(message, "Text_msg"))->getString(), "Not enough diamonds");
  // Sent through the event dispatcher like a real touch, unlike buy(), so the button must be
  // reachable where it stands.
  tap(find(message, "Button_ok"));
  EXPECT_FALSE(popUp->getCoverPanel()->isVisible());
  EXPECT_FALSE(services().profile->getDinoInfo(MAIN_GIGANOTO)->getOwned());
}

TEST_F(UpgradePopUpTest, BuyingADinosaurTakesItsDiamondsAndChoosesIt) {
  // The giganoto costs 60, which leaves 40.
  setMoney(0, 100);
  open();
  popUp->onClickBuyDino(buyButtonOf(1));
  DinoInfoPopUp* purchase = topPopUp<DinoInfoPopUp>();
  ASSERT_NE(purchase, nullptr);
  EXPECT_TRUE(popUp->getCoverPanel()->isVisible());
  EXPECT_EQ(purchase->getPrice(), 60);
  tap(find(purchase, "Button_OK"));
  EXPECT_FALSE(popUp->getCoverPanel()->isVisible());
  EXPECT_EQ(services().profile->getDiamond(), 40);
  // The fallback of -1 can't be mistaken for a balance, so a value that was never stored fails the
  // check.
  EXPECT_EQ(savedProfileValue("diamond", -1).asInt(), 40) << "stored at once";
  EXPECT_TRUE(services().profile->getDinoInfo(MAIN_GIGANOTO)->getOwned());
  EXPECT_EQ(buyButtonOf(1), nullptr) << "the price and the buy button are gone";
  EXPECT_EQ(popUp->getSelectedMain(), 1);
  EXPECT_EQ(moneyEvents, 1);
  EXPECT_TRUE(upgradeButton("Panel_Speed")->isVisible()) << "now it can be upgraded";

  // Cancelling the next one changes nothing.
  popUp->onClickBuyDino(buyButtonOf(2));
  tap(find(topPopUp<DinoInfoPopUp>(), "Button_Cancel"));
  EXPECT_EQ(services().profile->getDiamond(), 40);
  EXPECT_FALSE(services().profile->getDinoInfo(MAIN_SPINO)->getOwned());
  EXPECT_EQ(popUp->getSelectedMain(), 1);
  EXPECT_EQ(moneyEvents, 1);
}

TEST_F(UpgradePopUpTest, ClosingStoresTheChoiceAndLoadsANewDinosaursPack) {
  struct Case {
    bool changeDinosaur;
  };
  // The unchanged case comes first because both rounds share the session's animations: a giganoto
  // pack loaded by the other case could still be found here.
  for (const Case& c : {Case{false}, Case{true}}) {
    // These animation names differ from the ones the fixture loads, so finding one proves that
    // closing loaded the file.
    content->write("dino/dino_trex.xml", packWith("trex_from_close"));
    content->write("dino/dino_giganoto.xml", packWith("giganoto_from_close"));
    services().profile->getDinoInfo(MAIN_GIGANOTO)->setOwned(true);
    // Level 2 against the trex's 0 shows whose levels the player has after closing.
    services().profile->getDinoInfo(MAIN_GIGANOTO)->setSpeed(2);
    services().profile->setSelectedMain(MAIN_TREX);
    // Keeps the pop-up alive after it leaves the scene, so that its parent can still be asked for
    // below.
    engine::RefPtr<UpgradePopUp> held = open();
    int closed = 0;
    popUp->closeCallback = [&closed] { ++closed; };
    if (c.changeDinosaur) {
      // The giganoto is owned here, so turning to its page also chooses it.
      popUp->getPageView()->scrollToPage(1);
      step(kDt, 30);
      EXPECT_EQ(popUp->getSelectedMain(), 1);
    }
    popUp->buttonCloseTouch(find(popUp, "Button_1"), Touch::ENDED);
    // A second press while the pop-up is still sliding away must not run the callback again.
    popUp->buttonCloseTouch(find(popUp, "Button_1"), Touch::ENDED);
    EXPECT_EQ(closed, 1);
    PlayerInfo* player = services().profile.get();
    EXPECT_EQ(player->getSelectedMain(), c.changeDinosaur ? MAIN_GIGANOTO : MAIN_TREX);
    EXPECT_EQ(player->getDinoSpeedLevel(), c.changeDinosaur ? 2 : 0) << "the current levels follow";
    EXPECT_EQ(savedProfileValue("main_dino", -1).asInt(),
              player->getSelectedMain());
    AnimatePacker3* packer = services().animations.get();
    EXPECT_EQ(packer->getAnimate("giganoto_from_close") != nullptr, c.changeDinosaur);
    EXPECT_EQ(packer->getAnimate("trex_from_close"), nullptr) << "the same dinosaur loads nothing";
    step(kDt, 30);
    EXPECT_EQ(held->getParent(), nullptr) << "it slid away";
    // The next round's open() replaces the observer, and TearDown removes only the last one, so
    // each round takes out its own.
    engine::Director::getInstance()->getNotificationCenter()->removeObserver(observer.get(), "update_money");
  }
}

TEST_F(UpgradePopUpTest, TheConfirmationStandsInTheMiddleOfATallerScreen) {
  director->setFrameSize(1024, 768);  // 4:3: 960 design points high
  // Follows the new frame size before open(), so that the pop-up is built for the taller window.
  updateWindowSize();
  setMoney(0, 100);
  open();
  // The pop-up is raised by (960 - 720) / 2 = 120 points. The confirmation must not add that
  // offset to its own centring, which would put it at 600 instead of 480.
  popUp->setPositionY((director->getVisibleSize().height - 720) / 2);  // as its owner raises it
  popUp->onClickBuyDino(buyButtonOf(1));
  DinoInfoPopUp* purchase = topPopUp<DinoInfoPopUp>();
  ASSERT_NE(purchase, nullptr);
  engine::Node* board = find(purchase, "Panel_1");
  const engine::Size size = board->getContentSize();
  const engine::Vec2 middle = board->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  EXPECT_NEAR(middle.y, 480, 1);
  // Puts the window back to 16:9 for whatever runs next.
  director->setFrameSize(1280, 720);
  updateWindowSize();
}

}  // namespace
