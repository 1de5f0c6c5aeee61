/*
 * Drives the level map through a whole running game: each test reaches the main menu, shapes the
 * profile or the catalogue, and only then opens the map, because pages, locks and buttons follow
 * the state found at that moment. Input goes in as clicks, keys, wheel turns or direct calls, and
 * the results are read from the screen's nodes, the profile and the catalogue. A change of screen
 * takes time, so waitFor steps the game until the expected screen is there. Opening the map again
 * gives a new screen, and pointers to the earlier one must be replaced.
 */
#include "game/menus/GS_ChooseLevel.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "MenuHarness.h"
#include "engine/app/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/DesktopHost.h"
#include "game/content/LanguageManager.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"
#include "game/minigame/GS_MiniGameJump.h"
#include "game/play/GS_GamePlay.h"

namespace {

using namespace menutest;

GS_ChooseLevel* openMap(GameHarness& game) { return open<GS_ChooseLevel>(game, SCREEN_CHOOSE_LEVEL); }

// Looks up a named part inside one page only, since the same names occur on each page. The result
// is null when the page does not exist or has no such part, which is how a missing lock is
// recognised.
engine::Node* pagePart(GS_ChooseLevel* map, int page, const char* name) {
  engine::ui::Widget* item = map->getPageView()->getItem(page);
  return item ? engine::ui::Helper::seekNodeByName(item, name) : nullptr;
}

// A missing node counts as not grey, so an EXPECT_FALSE on this alone does not prove that the node
// exists.
bool isGrey(engine::Node* node) { return node && node->getColor() != engine::Color3B::WHITE; }

TEST(GS_ChooseLevelTest, ANewProfileShowsTheFirstCityOpenAndTheOthersGreyUpToComingSoon) {
  GameHarness game;
  reachMainMenu(game);
  GS_ChooseLevel* map = openMap(game);
  ASSERT_NE(map, nullptr);
  const int pages = map->getPageView()->getPageCount();
  ASSERT_EQ(pages, static_cast<int>(game.services().catalogue->getLevelInfos().size()));
  const engine::Vector<LevelInfo*> levels = game.services().catalogue->getLevelInfos();
  EXPECT_EQ(textOf(pagePart(map, 0, "Text_City")), levels[0]->getName());
  EXPECT_FALSE(isGrey(pagePart(map, 0, "Button_City")));
  EXPECT_EQ(pagePart(map, 0, "Lock_City"), nullptr);
  // Starts at 1 because a new profile has only the first city open; each later page must be both
  // tinted and carry a lock.
  for (int page = 1; page < pages; ++page) {
    EXPECT_TRUE(isGrey(pagePart(map, page, "Button_City"))) << page;
    EXPECT_NE(pagePart(map, page, "Lock_City"), nullptr) << page;
    // Locked, the name stays light on its dark outline, easy to read.
    auto* name = dynamic_cast<engine::ui::Text*>(pagePart(map, page, "Text_City"));
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->getColor().r, 200) << page;
    EXPECT_GT(name->getOutlineSize(), 0) << page;
  }
  EXPECT_EQ(textOf(pagePart(map, pages - 1, "Text_City")), "COMING SOON");
  EXPECT_NE(pagePart(map, 0, "Mode_City"), nullptr);
  // Neither the mini game nor the endless city is open yet.
  EXPECT_FALSE(isShown(map->getButton("Button_MiniGame")));
  EXPECT_FALSE(isShown(map->getButton("Button_Endless")));
  // The profile holds one record for each level of the catalogue, locked ones included; the map
  // relies on the two lists matching by index.
  EXPECT_EQ(game.services().profile->getLevelStorages().size(), levels.size());
}

TEST(GS_ChooseLevelTest, TheMiniGameOpensWithTheFifthCityAndTheEndlessCityWithTheEleventh) {
  struct Case {
    int unlocked;
    bool miniGamePlayed;
    bool miniGame;
    bool miniGamePulses;
    bool endless;
  };
  // Four open cities show neither button, and five bring the mini game. It pulses only until it
  // has been played, so the two rows with 5 differ in that flag alone. Ten still hide the endless
  // city, and eleven show it.
  const Case cases[] = {
      {4, false, false, false, false}, {5, false, true, true, false}, {5, true, true, false, false},
      {10, false, true, true, false},  {11, false, true, true, true},
  };
  // One profile serves all the rows, and the number of open cities never falls from one row to the
  // next. The map is opened anew for each row, after the profile has been set.
  GameHarness game;
  reachMainMenu(game);
  for (const Case& c : cases) {
    unlockLevels(game, c.unlocked);
    game.services().profile->setIsMiniGame(c.miniGamePlayed);
    GS_ChooseLevel* map = openMap(game);
    ASSERT_NE(map, nullptr);
    engine::ui::Button* miniGame = map->getButton("Button_MiniGame");
    EXPECT_EQ(isShown(miniGame), c.miniGame) << c.unlocked;
    // A running action on the button stands for the pulse; the button exists even while hidden, so
    // it can be asked in the first row too.
    EXPECT_EQ(miniGame->getNumberOfRunningActions() > 0, c.miniGamePulses) << c.unlocked;
    EXPECT_EQ(isShown(map->getButton("Button_Endless")), c.endless) << c.unlocked;
  }
}

TEST(GS_ChooseLevelTest, TheMiniGameButtonOpensTheJumpGameAndStopsPulsingOncePlayed) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 5);
  GS_ChooseLevel* map = openMap(game);
  // Confirms the pulse before the click, so that its absence at the end is a real change.
  ASSERT_GT(map->getButton("Button_MiniGame")->getNumberOfRunningActions(), 0u);
  ASSERT_TRUE(game.clickNode("Button_MiniGame"));
  ASSERT_NE(waitFor<GS_MiniGameJump>(game, 1), nullptr);
  EXPECT_TRUE(game.services().profile->getIsMiniGame());
  // The old map was replaced by the mini game, so the pointer has to be taken from a newly opened
  // one.
  map = openMap(game);
  EXPECT_EQ(map->getButton("Button_MiniGame")->getNumberOfRunningActions(), 0u);
}

TEST(GS_ChooseLevelTest, StartPlaysTheFirstCityAloneAndTakesTheOthersThroughTheDinosaurSelection) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 3);
  game.services().profile->setSelectedDino(SIDEKICK_TRICERATOPS);

  // A locked city is not started; the player is told why, once however often pressed.
  GS_ChooseLevel* map = openMap(game);
  // With three cities unlocked, indexes 0 to 2 are open and index 3 is the first locked page.
  map->getPageView()->setCurrentPageIndex(3);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  game.step(2);
  // Calls the handler directly, as the cover of the message could keep a second click from
  // reaching the button.
  map->onStart();
  game.step(5);
  EXPECT_EQ(game.getScreenAs<GS_ChooseLevel>(), map);
  ASSERT_NE(childOf<PopUpMessage>(map), nullptr);
  EXPECT_TRUE(game.findText(game.services().texts->getText("city_locked")).has_value());
  int messages = 0;
  // Adds one for each child that is a message. Finding the first child would not reveal a second
  // message lying on top of it.
  for (engine::Node* child : map->getChildren()) messages += dynamic_cast<PopUpMessage*>(child) != nullptr;
  EXPECT_EQ(messages, 1);
  ASSERT_TRUE(game.clickNode("Button_ok"));
  game.step(2);
  EXPECT_FALSE(isShown(map->getCover()));

  // The second city: through the dinosaur selection, chosen in the catalogue and the profile.
  map->getPageView()->setCurrentPageIndex(1);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  ASSERT_NE(waitFor<GS_DinoSelect>(game, 1), nullptr);
  // The choice is kept in two places, the catalogue for the running game and the profile for the
  // player, and both must name the same city.
  EXPECT_EQ(game.services().catalogue->getLevelIndex(), 1);
  EXPECT_EQ(game.services().profile->getLevelIndex(), 1);
  EXPECT_EQ(game.services().catalogue->getCurrentLevel(), game.services().catalogue->getLevelInfos()[1]);
  EXPECT_EQ(game.services().profile->getSelectedDino(), SIDEKICK_TRICERATOPS);

  // The first city: straight to play, fading in, without a sidekick.
  map = openMap(game);
  map->getPageView()->setCurrentPageIndex(0);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  // Checked right after the click, while the map is still the current screen; a second press must
  // not start the level twice.
  EXPECT_FALSE(map->getButton("Button_Start")->isEnabled()) << "pressed once";
  ASSERT_NE(waitFor<GS_GamePlay>(game, 1), nullptr);
  // During the fade the director runs a transition scene that is not the screen itself, so the two
  // pointers differ.
  EXPECT_NE(game.getRunningScene(), game.getScreen()) << "the gameplay screen fades in";
  // The triceratops chosen at the top of the test is dropped here, although it was kept on the way
  // into the second city.
  EXPECT_EQ(game.services().profile->getSelectedDino(), SIDEKICK_NONE);
  EXPECT_EQ(game.getGamePlay()->getLevelIndex(), 0);
}

TEST(GS_ChooseLevelTest, TheComingSoonPageCannotBeStartedEvenWhenOpen) {
  GameHarness game;
  reachMainMenu(game);
  const int count = static_cast<int>(game.services().profile->getLevelStorages().size());
  unlockLevels(game, count);
  GS_ChooseLevel* map = openMap(game);
  // The last page is the coming soon page. Its record has been unlocked as well, so the refusal
  // cannot come from the lock.
  map->getPageView()->setCurrentPageIndex(count - 1);
  map->onStart();
  game.step(5);
  EXPECT_EQ(game.getScreenAs<GS_ChooseLevel>(), map);
  EXPECT_TRUE(map->getButton("Button_Start")->isEnabled());
  EXPECT_NE(childOf<PopUpMessage>(map), nullptr);
  EXPECT_TRUE(game.findText(game.services().texts->getText("city_coming_soon")).has_value());
}

TEST(GS_ChooseLevelTest, TheEndlessCityGoesThroughTheDinosaurSelectionFromItsFirstCity) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 11);
  // Leaves a count of 4 as if from an earlier endless run; pressing the button has to set it back
  // to 0.
  game.services().catalogue->setNEndlessCity(4);
  ASSERT_NE(openMap(game), nullptr);
  ASSERT_TRUE(game.clickNode("Button_Endless"));
  ASSERT_NE(waitFor<GS_DinoSelect>(game, 1), nullptr);
  EXPECT_TRUE(game.services().catalogue->getIsEndlessGame());
  EXPECT_EQ(game.services().catalogue->getNEndlessCity(), 0);
}

TEST(GS_ChooseLevelTest, ACatalogueThatGrewGetsLockedRecordsAndTheirPagesTheNextTime) {
  GameHarness game;
  reachMainMenu(game);
  PlayerInfo* player = game.services().profile.get();
  // This is a separate list, so erasing from it leaves the player's records alone until
  // setLevelStorages hands the shorter list back.
  engine::Vector<LevelStorage*> records = player->getLevelStorages();
  const std::size_t catalogue = records.size();
  ASSERT_GT(catalogue, 3u);
  // A profile made when the catalogue had three levels fewer.
  for (int i = 0; i < 3; ++i) records.erase(records.size() - 1);
  player->setLevelStorages(records);

  GS_ChooseLevel* map = openMap(game);
  // This opening still shows the shortened list, though the profile has its full number of records
  // by the time the map is up. The added pages appear at the next opening, checked at the end.
  EXPECT_EQ(map->getPageView()->getPageCount(), static_cast<int>(catalogue - 3));
  const engine::Vector<LevelStorage*> grown = player->getLevelStorages();
  ASSERT_EQ(grown.size(), catalogue);
  for (std::size_t i = catalogue - 3; i < catalogue; ++i) {
    EXPECT_TRUE(grown[i]->getLock()) << i;
    // Ids count from 1 and indexes from 0, so an added record at index 10 must have id 11.
    EXPECT_EQ(grown[i]->getId(), static_cast<int>(i) + 1) << i;
    EXPECT_EQ(grown[i]->getMoney(), 0) << i;
  }
  EXPECT_EQ(openMap(game)->getPageView()->getPageCount(), static_cast<int>(catalogue));
}

TEST(GS_ChooseLevelTest, TheGiftAsksFirstAndAWatchedVideoPaysTenDiamondsThatFlyToTheirCounter) {
  GameHarness game;
  reachMainMenu(game);
  // The desktop's stand-in host has a video ready a moment after start.
  game.step(static_cast<int>(DesktopHost::kPreloadSeconds * 60) + 10);
  ASSERT_TRUE(game.services().catalogue->getHasRewardVideo());
  GS_ChooseLevel* map = openMap(game);
  engine::ui::Button* gift = map->getButton("Button_Gift");
  ASSERT_TRUE(isShown(gift));

  // "No" keeps the gift.
  ASSERT_TRUE(game.clickNode("Button_Gift"));
  EXPECT_TRUE(isShown(map->getCover()));
  ASSERT_TRUE(game.clickNode("Button_no"));
  EXPECT_FALSE(isShown(map->getCover()));
  EXPECT_TRUE(isShown(gift));

  // "Yes" hides it and asks the host for the video, which pays when watched to its end.
  auto* host = dynamic_cast<DesktopHost*>(game.session().getHostBridge()->getLocalHost());
  ASSERT_NE(host, nullptr);
  // Read before the video starts, so that both the stored amount and the displayed one can be
  // compared with it.
  const float before = game.services().profile->getDiamond();
  ASSERT_TRUE(game.clickNode("Button_Gift"));
  ASSERT_TRUE(game.clickNode("Button_yes"));
  EXPECT_FALSE(isShown(gift));
  EXPECT_TRUE(host->isShowingVideo());
  game.step(DesktopHost::kVideoSeconds * 60 + 10);
  game.click(engine::Vec2(640, 360));  // closes the finished video
  game.step(2);
  EXPECT_EQ(game.services().profile->getDiamond(), before + 10) << "stored at once";
  // Watching the video also sets the count of games since the last gift back to 0.
  EXPECT_EQ(game.services().catalogue->getNumGamePlayReward(), 0);
  // The profile already has the ten diamonds, but the counter keeps the old number until the
  // flying ones arrive. With 20 before, the profile holds 30 while the text still says 20.
  EXPECT_EQ(textOf(map->getDiamondText()), std::to_string(static_cast<int>(before)));
  ASSERT_TRUE(game.clickNode("Button_ok"));
  game.step(30);
  EXPECT_EQ(textOf(map->getDiamondText()), std::to_string(static_cast<int>(before))) << "still flying";
  // Together with the 30 frames above this makes 100, enough for the diamonds to land.
  game.step(70);
  EXPECT_EQ(textOf(map->getDiamondText()), std::to_string(static_cast<int>(before) + 10));
  // A long further wait would show a reward that is paid a second time by a late callback.
  game.step(600);
  EXPECT_EQ(game.services().profile->getDiamond(), before + 10) << "paid once";
}

TEST(GS_ChooseLevelTest, TheUpgradesTakeTheDinosaurAwayWhileTheyAreOpen) {
  GameHarness game;
  reachMainMenu(game);
  GS_ChooseLevel* map = openMap(game);
  ASSERT_NE(map->getMenuDino(), nullptr);
  ASSERT_TRUE(game.clickNode("Button_PowerUp"));
  EXPECT_TRUE(isShown(map->getCover()));
  // The map drops its dinosaur while the pop-up is open, so getMenuDino() can be null and must not
  // be kept across the opening.
  EXPECT_EQ(map->getMenuDino(), nullptr);
  EXPECT_TRUE(game.services().profile->getIsDinosaurUpgrade());
  ASSERT_NE(childOf<UpgradePopUp>(map), nullptr);
  // Money spent in the pop-up shows on the screen below as soon as the pop-up says so.
  game.services().profile->setGold(1234567);
  engine::Director::getInstance()->getNotificationCenter()->postNotification("update_money");
  EXPECT_EQ(textOf(find(game, "Text_Coin")), "1,234,567");
  // Closing the pop-up brings the dinosaur back and frees the screen.
  ASSERT_TRUE(game.clickNode("Button_1"));
  game.step(30);
  EXPECT_FALSE(isShown(map->getCover()));
  EXPECT_NE(map->getMenuDino(), nullptr);
}

TEST(GS_ChooseLevelTest, TheWheelAndTheArrowsPageTheMapEnterStartsAndEscapeGoesBack) {
  GameHarness game;
  reachMainMenu(game);
  unlockLevels(game, 4);
  // Set before the map opens, so that the paging below starts from the first city.
  game.services().profile->setLevelIndex(0);
  GS_ChooseLevel* map = openMap(game);
  engine::ui::PageView* pages = map->getPageView();
  ASSERT_EQ(pages->getCurrentPageIndex(), 0);

  game.mouseWheel(engine::Vec2(640, 500), -1);  // towards the player: the next city
  game.step(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  game.mouseWheel(engine::Vec2(640, 500), 1);
  game.step(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  // Already on the first page, the wheel must neither leave the list nor wrap round to the last
  // page.
  game.mouseWheel(engine::Vec2(640, 500), 1);  // nothing before the first
  game.step(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);

  // The first arrow shows the focus on the map; the next ones page it.
  game.pressKey(SDLK_RIGHT);
  EXPECT_EQ(map->getFocus()->getFocused(), pages);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  game.pressKey(SDLK_RIGHT);
  // The second press comes before any frame has been stepped, and must still count: 0 plus two
  // presses gives page 2.
  game.pressKey(SDLK_RIGHT);
  game.step(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);

  // Escape goes back to the main menu; there, it stays.
  game.pressKey(SDLK_ESCAPE);
  ASSERT_NE(waitFor<GS_MainMenu>(game, 5), nullptr);
  // Keeps the menu's pointer to show that the second Escape leaves this very screen in place, not
  // a newly built one.
  GS_MainMenu* menu = game.getScreenAs<GS_MainMenu>();
  game.pressKey(SDLK_ESCAPE);
  game.step(5);
  EXPECT_EQ(game.getScreenAs<GS_MainMenu>(), menu);

  // Enter on the map starts the city shown.
  map = openMap(game);
  map->getPageView()->setCurrentPageIndex(2);
  game.pressKey(SDLK_RETURN);
  ASSERT_NE(waitFor<GS_DinoSelect>(game, 1), nullptr);
  EXPECT_EQ(game.services().catalogue->getLevelIndex(), 2);
}

}  // namespace
