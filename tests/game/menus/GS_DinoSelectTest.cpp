/*
 * Runs the sidekick selection inside a whole game: each test sets the open levels, the diamonds
 * and the owned sidekicks, selects a level, and then opens the screen. Choosing an entry either
 * selects an owned sidekick, offers one for sale in a pop-up, or shows a message when the diamonds
 * fall short. The selection lives on the screen and reaches the profile only when the level
 * starts. In these tests the index in the list, the index in getEntries() and the sidekick's type
 * are the same number, with -1 for no selection.
 */
#include "game/menus/GS_DinoSelect.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "MenuHarness.h"
#include "engine/app/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/content/LanguageManager.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"
#include "game/play/GS_GamePlay.h"

namespace {

using namespace menutest;

// The selection before level `index` of the catalogue.
GS_DinoSelect* openBefore(GameHarness& game, int index) {
  // The level must be selected before the screen is opened, since the ribbon and the rating
  // request are built from it.
  GS_GamePlay::selectLevel(game.services(), index);
  return open<GS_DinoSelect>(game, SCREEN_DINO_SELECT);
}

// Searches inside a single list item, because the items share their part names. Null means that
// the item or the part is missing.
engine::Node* itemPart(GS_DinoSelect* screen, int index, const char* name) {
  engine::ui::Widget* item = screen->getListView()->getItem(index);
  return item ? engine::ui::Helper::seekNodeByName(item, name) : nullptr;
}

// Gives the picture's name, from which a test tells the three states apart: disabled when not
// owned, plain when owned, glowing when selected. A missing background gives an empty name, so a
// comparison fails instead of crashing.
std::string backgroundOf(GS_DinoSelect* screen, int index) {
  auto* background = dynamic_cast<engine::ui::ImageView*>(itemPart(screen, index, "Image_Background"));
  return background ? background->getPictureName() : std::string();
}

TEST(GS_DinoSelectTest, AnEntryOpensOnceTheHighestLevelReachedPlusOneMeetsItsLevel) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 4);  // the highest level reached is the fourth (index 3)
  ASSERT_EQ(game.services().profile->getMaxCurrentLevel(), 3);
  GS_DinoSelect* screen = openBefore(game, 3);
  ASSERT_NE(screen, nullptr);
  const std::vector<SidekickEntry>& entries = screen->getEntries();
  ASSERT_EQ(entries.size(), 6u);
  ASSERT_EQ(screen->getListView()->getItems().size(), 6u);
  const std::string levelWord = game.services().texts->getText("level");
  for (int i = 0; i < 6; ++i) {
    const SidekickEntry& entry = entries[static_cast<std::size_t>(i)];
    // The highest index reached is 3, and 3 + 1 = 4: an entry with level 4 is open, one with level
    // 5 is locked. A locked entry shows its level where an open one shows its price.
    const bool locked = 4 < entry.level;
    EXPECT_EQ(screen->isLocked(i), locked) << entry.name;
    EXPECT_EQ(textOf(itemPart(screen, i, "Text_DinoName")), locked ? "???" : entry.name);
    EXPECT_EQ(textOf(itemPart(screen, i, "Text_Diamond")),
              locked ? levelWord + " " + std::to_string(entry.level) : std::to_string(entry.price));
    EXPECT_EQ(isShown(itemPart(screen, i, "Image_Diamond")), !locked) << entry.name;
    // Holds for open entries too, as the background depends on ownership and not on the lock.
    EXPECT_EQ(backgroundOf(screen, i), "gui/DinoSelect/gui_dino_select_bg_disable.png") << "none owned";
  }
  // A locked entry ignores a choice.
  const int locked = 2;
  ASSERT_TRUE(screen->isLocked(locked));
  // With 1000 diamonds the price cannot be what stops the choice, so only the lock can.
  game.services().profile->setDiamond(1000);
  screen->chooseEntry(locked);
  EXPECT_EQ(childOf<DinoInfoPopUp>(screen), nullptr);
  EXPECT_FALSE(isShown(screen->getCover()));
  // Without a sidekick the stage is empty.
  EXPECT_EQ(screen->getSelectedIndex(), -1);
  EXPECT_FALSE(isShown(screen->getLargeDino()));
}

TEST(GS_DinoSelectTest, ChoosingAnOwnedSidekickMovesTheGlowAndTheLargeDisplay) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 4);
  PlayerInfo* player = game.services().profile.get();
  player->buyDino(SIDEKICK_VELOCIRAPTOR);
  player->buyDino(SIDEKICK_TRICERATOPS);
  player->setSelectedDino(SIDEKICK_VELOCIRAPTOR);
  GS_DinoSelect* screen = openBefore(game, 3);
  // The screen takes its first selection from the profile, which is why the raptor is set before
  // opening.
  EXPECT_EQ(screen->getSelectedIndex(), 0);
  EXPECT_EQ(backgroundOf(screen, 0), "gui/DinoSelect/gui_dino_select_bg_glow.png");
  EXPECT_EQ(backgroundOf(screen, 1), "gui/DinoSelect/gui_dino_select_bg.png");
  EXPECT_TRUE(isShown(screen->getLargeDino()));

  // A tap on the triceratops' item.
  game.click(GameHarness::centreOf(screen->getListView()->getItem(1)));
  EXPECT_EQ(screen->getSelectedIndex(), 1);
  EXPECT_EQ(backgroundOf(screen, 0), "gui/DinoSelect/gui_dino_select_bg.png");
  EXPECT_EQ(backgroundOf(screen, 1), "gui/DinoSelect/gui_dino_select_bg_glow.png");
  const SidekickEntry& triceratops = screen->getEntries()[1];
  // Each sidekick has its own anchor, so the large display must take over the new one along with
  // the animation.
  EXPECT_EQ(screen->getLargeDino()->getAnchorPoint(), engine::Vec2(triceratops.anchorX, triceratops.anchorY));
  EXPECT_GT(screen->getLargeDino()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_VELOCIRAPTOR) << "handed over only when the level starts";
}

// The shipped sidekicks as the balance sheet prices them: each costs exactly its price in
// diamonds, and a diamond less only brings the message.
TEST(GS_DinoSelectTest, EverySidekickCostsItsPriceInDiamonds) {
  // Indexed by sidekick type, so the order must follow the types' own order.
  const int prices[SIDEKICK_COUNT] = {15, 25, 35, 45, 55, 70};
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 16);
  PlayerInfo* player = PlayerInfo::getInstance();
  // Sixteen open levels put the highest level high enough for all six entries to be unlocked; a
  // locked one would bring neither pop-up nor message.
  GS_DinoSelect* screen = openBefore(game, 12);
  for (int type = 0; type < SIDEKICK_COUNT; ++type) {
    SCOPED_TRACE(type);
    // Adds the difference that leaves the player one short, whatever was held before; it may be
    // negative. For type 1 with nothing left, 25 - 1 - 0 adds 24, and the single diamond further
    // down makes it 25.
    player->addDiamond(prices[type] - 1 - static_cast<int>(player->getDiamond()));
    screen->chooseEntry(type);
    EXPECT_EQ(childOf<DinoInfoPopUp>(screen), nullptr) << "one diamond short";
    ASSERT_NE(childOf<PopUpMessage>(screen), nullptr);
    // Button_ok closes the message, while Button_OK further down confirms the purchase; the names
    // differ only in case.
    ASSERT_TRUE(game.clickNode("Button_ok"));
    game.step(30);
    player->addDiamond(1);
    screen->chooseEntry(type);
    ASSERT_NE(childOf<DinoInfoPopUp>(screen), nullptr);
    ASSERT_TRUE(game.clickNode("Button_OK"));
    game.step(30);
    EXPECT_TRUE(player->isAvailableDino(type));
    // Holding exactly the price, the player must end with 0, which also gives the next pass its
    // starting amount.
    EXPECT_EQ(player->getDiamond(), 0) << "costs " << prices[type];
  }
}

TEST(GS_DinoSelectTest, BuyingCostsThePriceAndSelectsCancellingAndTooFewDiamondsChangeNothing) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 4);
  PlayerInfo* player = game.services().profile.get();
  // Brings the amount to exactly 30, whatever the new profile started with.
  player->addDiamond(30 - static_cast<int>(player->getDiamond()));
  GS_DinoSelect* screen = openBefore(game, 3);
  const int price = screen->getEntries()[1].price;  // the triceratops, 25
  ASSERT_LE(price, 30);

  // Cancelled: nothing changes.
  screen->chooseEntry(1);
  ASSERT_NE(childOf<DinoInfoPopUp>(screen), nullptr);
  EXPECT_TRUE(isShown(screen->getCover()));
  ASSERT_TRUE(game.clickNode("Button_Cancel"));
  game.step(30);
  EXPECT_FALSE(isShown(screen->getCover()));
  EXPECT_EQ(player->getDiamond(), 30);
  EXPECT_FALSE(player->isAvailableDino(1));

  // Bought: the price once, owned, selected, the counter follows.
  screen->chooseEntry(1);
  ASSERT_TRUE(game.clickNode("Button_OK"));
  game.step(30);
  EXPECT_EQ(childOf<DinoInfoPopUp>(screen), nullptr);
  EXPECT_FALSE(isShown(screen->getCover()));
  // 30 - 25 leaves 5. The pop-up only reports the answer, so the screen takes the price off, and
  // it must do so once.
  EXPECT_EQ(player->getDiamond(), 30 - price);
  EXPECT_TRUE(player->isAvailableDino(1));
  EXPECT_EQ(screen->getSelectedIndex(), 1);
  EXPECT_TRUE(isShown(screen->getLargeDino()));
  EXPECT_EQ(textOf(find(game, "Text_Diamond")), std::to_string(30 - price));
  EXPECT_FALSE(isShown(itemPart(screen, 1, "Text_Diamond"))) << "an owned sidekick shows no price";

  // The raptor costs 15, and 5 are left: only the message.
  ASSERT_LT(player->getDiamond(), screen->getEntries()[0].price);
  screen->chooseEntry(0);
  EXPECT_EQ(childOf<DinoInfoPopUp>(screen), nullptr);
  ASSERT_NE(childOf<PopUpMessage>(screen), nullptr);
  EXPECT_TRUE(isShown(screen->getCover()));
  ASSERT_TRUE(game.clickNode("Button_ok"));
  EXPECT_FALSE(isShown(screen->getCover()));
  EXPECT_FALSE(player->isAvailableDino(0));

  // Gold spent in the upgrades shows as soon as the pop-up says so.
  player->setGold(4321);
  engine::Director::getInstance()->getNotificationCenter()->postNotification("update_money");
  EXPECT_EQ(textOf(find(game, "Text_Coin")), "4,321");
}

TEST(GS_DinoSelectTest, TheGiftOrTheRatingRequestDependsOnTheVideoTheLevelAndThePlayer) {
  struct Case {
    const char* what;
    bool videoReady;
    int gamesSinceGift;
    int levelIndex;  // the level id is one more
    bool endless;
    bool reviewed;
    bool gift;
    bool rating;
  };
  // The gift needs a ready video and games played since the last one. The rating request appears
  // without a video, for a player who has not rated, from level id 5 (index 4) or in the endless
  // city whatever the index. Index 3 is id 4 and stays without it.
  const Case cases[] = {
      {"a video after two games", true, 2, 1, false, false, true, false},
      {"a video right after a gift", true, 0, 1, false, false, false, false},
      {"no video, level id 4", false, 2, 3, false, false, false, false},
      {"no video, level id 5", false, 2, 4, false, false, false, true},
      {"no video, level id 5, rated", false, 2, 4, false, true, false, false},
      {"no video, endless", false, 2, 0, true, false, false, true},
  };
  GameHarness game;
  reachMainMenu(game);
  for (const Case& c : cases) {
    GameData* data = game.services().catalogue.get();
    game.services().profile->setIsReviewed(c.reviewed);
    GS_GamePlay::selectLevel(game.services(), c.levelIndex);
    // Written after selectLevel, so the row's own value is the last one set before the screen is
    // built.
    data->setIsEndlessGame(c.endless);
    data->setHasRewardVideo(c.videoReady);
    data->setNumGamePlayReward(c.gamesSinceGift);
    GS_DinoSelect* screen = open<GS_DinoSelect>(game, SCREEN_DINO_SELECT);
    ASSERT_NE(screen, nullptr) << c.what;
    EXPECT_EQ(isShown(screen->getGiftButton()), c.gift) << c.what;
    EXPECT_EQ(isShown(screen->getRatingButton()), c.rating) << c.what;
  }
}

TEST(GS_DinoSelectTest, AnsweringNoToTheRatingRequestStillRecordsItForGood) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 6);
  // Without a video the place is free for the rating request, and index 4 is level id 5, the first
  // to ask for it.
  game.services().catalogue->setHasRewardVideo(false);
  GS_DinoSelect* screen = openBefore(game, 4);
  ASSERT_TRUE(isShown(screen->getRatingButton()));
  ASSERT_TRUE(game.clickNode("Button_Rating"));
  PopUpMessage* question = childOf<PopUpMessage>(screen);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(isShown(engine::ui::Helper::seekNodeByName(question, "five_stars")));
  ASSERT_TRUE(game.clickNode("Button_no"));
  // The flag is stored on "no" as well, and it alone keeps the request away at the next opening.
  EXPECT_TRUE(game.services().profile->getIsReviewed());
  EXPECT_FALSE(isShown(screen->getRatingButton()));
  EXPECT_FALSE(isShown(screen->getCover()));
  // The next time the request is not made.
  screen = openBefore(game, 4);
  EXPECT_FALSE(isShown(screen->getRatingButton()));
}

TEST(GS_DinoSelectTest, StartHandsTheChoiceToTheLevelAndBackReturnsToTheMap) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 3);
  PlayerInfo* player = game.services().profile.get();
  player->buyDino(SIDEKICK_TRICERATOPS);
  player->setSelectedDino(SIDEKICK_TRICERATOPS);

  // The endless city names itself on the ribbon.
  game.services().catalogue->setIsEndlessGame(true);
  open<GS_DinoSelect>(game, SCREEN_DINO_SELECT);
  EXPECT_EQ(textOf(find(game, "Text_level")), game.services().texts->getText("endless_city"));
  game.pressKey(SDLK_ESCAPE);
  ASSERT_NE(waitFor<GS_ChooseLevel>(game, 1), nullptr);

  GS_DinoSelect* screen = openBefore(game, 2);
  EXPECT_EQ(textOf(find(game, "Text_level")), game.services().catalogue->getLevelInfos()[2]->getName());
  ASSERT_TRUE(game.clickNode("Button_Back"));
  ASSERT_NE(waitFor<GS_ChooseLevel>(game, 1), nullptr);

  screen = openBefore(game, 2);
  // Checks the selection taken from the profile before starting, since Start hands over whatever
  // is selected on the screen.
  ASSERT_EQ(screen->getSelectedIndex(), SIDEKICK_TRICERATOPS);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  ASSERT_NE(waitFor<GS_GamePlay>(game, 1), nullptr);
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_TRICERATOPS);
  EXPECT_EQ(game.getGamePlay()->getLevelIndex(), 2);
}

TEST(GS_DinoSelectTest, TheKeysWalkTheListAndEnterChoosesTheSidekickUnderTheFocus) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 4);
  PlayerInfo* player = game.services().profile.get();
  player->buyDino(SIDEKICK_VELOCIRAPTOR);
  player->buyDino(SIDEKICK_TRICERATOPS);
  player->setSelectedDino(SIDEKICK_VELOCIRAPTOR);
  GS_DinoSelect* screen = openBefore(game, 3);
  MenuFocus* focus = screen->getFocus();

  // The first key only makes the focus visible and does not move it, so a second Down is needed to
  // enter the list.
  game.pressKey(SDLK_DOWN);  // shows the focus on play
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Start"));
  game.pressKey(SDLK_DOWN);  // down into the list
  EXPECT_EQ(focus->getFocused(), screen->getListView());
  game.pressKey(SDLK_RIGHT);
  // Moving inside the list changes only the focused item; the selection follows when Enter chooses
  // it.
  game.pressKey(SDLK_RETURN);
  EXPECT_EQ(screen->getSelectedIndex(), 1) << "the triceratops, right of the raptor";

  // Up leaves the list; Enter on play starts the level.
  game.pressKey(SDLK_UP);
  EXPECT_NE(focus->getFocused(), screen->getListView());
  // Up may land on another button than play, so Right is pressed until play has the focus. The
  // limit of three presses ends the loop if it is never reached, and the assertion after it then
  // fails.
  for (int i = 0; i < 3 && focus->getFocused() != find(game, "Button_Start"); ++i) game.pressKey(SDLK_RIGHT);
  ASSERT_EQ(focus->getFocused(), find(game, "Button_Start"));
  game.pressKey(SDLK_RETURN);
  ASSERT_NE(waitFor<GS_GamePlay>(game, 1), nullptr);
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_TRICERATOPS);
}

}  // namespace
