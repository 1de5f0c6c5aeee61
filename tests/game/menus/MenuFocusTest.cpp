/*
 * Plays the menus without a mouse, or with one that interrupts, and checks which node holds the
 * focus after a press. The tests read the MenuFocus of the current screen, send arrows, Enter,
 * Escape or controller buttons, and compare getFocused with a named button or, through isInside,
 * with the layer that should own the keys. They follow that ownership as it passes between a
 * screen, a pop-up or pause menu on top of it, and the dinosaur in play. A MenuFocus is found on
 * its screen, so it has to be looked up again after a change of screen.
 */
#include "game/menus/MenuFocus.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "MenuHarness.h"
#include "game/data/GameData.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_Option.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"
#include "game/minigame/GS_MiniGameJump.h"
#include "game/play/GS_GamePlay.h"

namespace {

using namespace menutest;

// Climbs the parents from `node`, which counts as inside itself. Null gives false, so a check with
// isInside also fails when nothing has the focus.
bool isInside(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

// Press and release fall in separate frames, so the game sees the button go down and come up, and
// the next call is a new press. A call takes two frames.
void pressButton(GameHarness& game, int button) {
  game.controllerButton(button, true);
  game.step();
  game.controllerButton(button, false);
  game.step();
}

TEST(MenuFocusTest, AControllerAloneReachesTheOptionsAndComesBack) {
  GameHarness game;
  reachMainMenu(game);
  MenuFocus* focus = childOf<MenuFocus>(game.getScreen());
  ASSERT_NE(focus, nullptr);
  EXPECT_FALSE(focus->isShown());
  // Four presses down give Play, Option, Quit and Quit again: the first one reveals the frame
  // without moving it, and the last has nowhere to go.
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Play")) << "the first press shows where the focus is";
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Option"));
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Quit"));
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Quit")) << "nothing further down";
  pressButton(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Option"));
  pressButton(game, SDL_CONTROLLER_BUTTON_A);
  ASSERT_NE(waitFor<GS_Option>(game, 1), nullptr);
  pressButton(game, SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_NE(waitFor<GS_MainMenu>(game, 1), nullptr);

  // The mouse takes over: the frame goes.
  focus = childOf<MenuFocus>(game.getScreen());
  // The main menu was built anew, so its frame is hidden until a key brings it out; without this
  // press the click would have nothing to hide.
  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(focus->isShown());
  game.click(engine::Vec2(5, 5));
  EXPECT_FALSE(focus->isShown());
}

TEST(MenuFocusTest, WhileAPopUpIsOpenOnlyItsButtonsTakeTheFocus) {
  GameHarness game;
  reachMainMenu(game);
  game.services().catalogue->setHasRewardVideo(true);
  GS_ChooseLevel* map = open<GS_ChooseLevel>(game, SCREEN_CHOOSE_LEVEL);
  game.pressKey(SDLK_DOWN);
  // The map has the focus before the pop-up opens, so the loop below shows it changing hands and
  // not merely starting in the pop-up.
  ASSERT_TRUE(map->getFocus()->isShown());
  ASSERT_TRUE(game.clickNode("Button_Gift"));
  PopUpMessage* question = childOf<PopUpMessage>(map);
  ASSERT_NE(question, nullptr);
  // Tried in four directions, since a button of the map may lie on any side of the pop-up.
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_RIGHT}) {
    game.pressKey(key);
    EXPECT_TRUE(isInside(map->getFocus()->getFocused(), question)) << SDL_GetKeyName(key);
  }
  // Enter answers it, and the screen below has the focus again.
  game.pressKey(SDLK_RETURN);
  // Which answer Enter gave depends on where the last arrow left the focus; what counts here is
  // that the pop-up is gone and its cover with it, or the map would stay blocked from view.
  EXPECT_EQ(childOf<PopUpMessage>(map), nullptr);
  EXPECT_FALSE(isShown(map->getCover()));
  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(isInside(map->getFocus()->getFocused(), map));
}

// The first city, opened from the map with Enter, up to its display.
GS_GamePlay* startFirstCity(GameHarness& game) {
  // A failed ASSERT inside reachMainMenu leaves that function only, and ASSERT cannot be used in a
  // function that returns a value. Failures are therefore passed on as null, and the callers have
  // to assert on the result.
  reachMainMenu(game);
  GS_ChooseLevel* map = open<GS_ChooseLevel>(game, SCREEN_CHOOSE_LEVEL);
  if (!map) return nullptr;
  game.pressKey(SDLK_RETURN);
  if (game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120) < 0)
    return nullptr;
  return game.getGamePlay();
}

TEST(MenuFocusTest, TheFirstCitysQuestionAndThePauseMenuTakeTheKeysAndPlayKeepsThem) {
  GameHarness game;
  GS_GamePlay* play = startFirstCity(game);
  ASSERT_NE(play, nullptr);
  ASSERT_NE(play->getSelectController(), nullptr);
  MenuFocus* focus = play->getFocus();
  ASSERT_NE(focus, nullptr);

  // The question: the left choice first (reading order), the arrows move, Enter answers.
  game.pressKey(SDLK_DOWN);
  ASSERT_TRUE(focus->isShown());
  EXPECT_EQ(focus->getFocused(), find(game, "Button_4"));
  game.pressKey(SDLK_RIGHT);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_4_0"));
  // Back from Button_4_0 to Button_4, so that Enter picks the left choice, which is the classic
  // scheme.
  game.pressKey(SDLK_LEFT);
  game.pressKey(SDLK_RETURN);
  EXPECT_EQ(play->getSelectController(), nullptr);
  EXPECT_EQ(play->getControls().getControlType(), CONTROL_CLASSIC);

  // In play the arrows and Z are the dinosaur's again.
  const float x = game.getDino()->getPosition().x;
  // The key that moved the focus a moment ago now has to move the dinosaur to a larger x, with no
  // button focused.
  game.pressKey(SDLK_RIGHT, 30);
  EXPECT_GT(game.getDino()->getPosition().x, x);
  EXPECT_EQ(focus->getFocused(), nullptr);

  // Escape pauses; the pause menu starts on its first button, top left.
  game.pressKey(SDLK_ESCAPE);
  ASSERT_TRUE(play->getIsPaused());
  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(isInside(focus->getFocused(), play->getPauseLayer()));
  // Up brings the focus to the top whether or not the press before it moved the frame.
  game.pressKey(SDLK_UP);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Resume"));
  game.pressKey(SDLK_RETURN);
  EXPECT_FALSE(play->getIsPaused());

  // The controller's B is the back key in the pause menu: it resumes.
  pressButton(game, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(play->getIsPaused());
  pressButton(game, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(play->getIsPaused());
}

TEST(MenuFocusTest, EscapeOnTheResultsGoesFromTheSheetToTheMenuAndOnToTheMap) {
  GameHarness game;
  GS_GamePlay* play = startFirstCity(game);
  ASSERT_NE(play, nullptr);
  game.pressKey(SDLK_RETURN);  // the question's first answer
  // A hit this large ends the level at once, so the results come without playing the city through.
  game.getDino()->beHit(100000);
  ASSERT_GT(game.stepUntil([&] { return play->getIsResultsShown() && play->getEndGameLayer(); }, 600), 0);
  game.step(30);
  // Both panels are looked up before Escape, because the test compares the same two nodes before
  // and after the switch.
  engine::Node* sheet = find(game, "Panel_Record");
  engine::Node* menu = find(game, "Panel_Menu");
  ASSERT_TRUE(isShown(sheet));

  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(isInside(play->getFocus()->getFocused(), play->getEndGameLayer()));
  game.pressKey(SDLK_ESCAPE);
  EXPECT_FALSE(isShown(sheet));
  EXPECT_TRUE(isShown(menu));
  // The frame leaves the hidden sheet for what the menu shows.
  game.step();
  // Asserted by itself, since the message of the next check calls getName on the focused node.
  ASSERT_NE(play->getFocus()->getFocused(), nullptr);
  EXPECT_TRUE(isShown(play->getFocus()->getFocused())) << play->getFocus()->getFocused()->getName();
  game.pressKey(SDLK_ESCAPE);
  EXPECT_NE(waitFor<GS_ChooseLevel>(game, 1), nullptr);
}

TEST(MenuFocusTest, TheBackKeyClosesTheUpgradesAndCancelsAPurchase) {
  GameHarness game;
  reachMainMenu(game);
  // The argument alone brings up the upgrades; no click is needed.
  GS_DinoSelect* select = open<GS_DinoSelect>(game, SCREEN_DINO_SELECT, DINO_SELECT_WITH_UPGRADES);
  ASSERT_NE(select, nullptr);
  ASSERT_GT(game.stepUntil([&] { return childOf<UpgradePopUp>(select) != nullptr; }, 60), 0);
  game.pressKey(SDLK_ESCAPE);
  ASSERT_GT(game.stepUntil([&] { return childOf<UpgradePopUp>(select) == nullptr; }, 60), 0);
  EXPECT_EQ(game.getScreenAs<GS_DinoSelect>(), select) << "the back key closed the pop-up only";

  // A sidekick's purchase box: the controller's B cancels it, and nothing is bought.
  unlockLevels(game, 2);
  // Opened again after the second level is unlocked, since that level is what makes the raptor
  // available. The earlier pointer belongs to the previous screen and is replaced.
  select = open<GS_DinoSelect>(game, SCREEN_DINO_SELECT);
  ASSERT_NE(select, nullptr);
  PlayerInfo* player = game.services().profile.get();
  // Adds the full price, so the purchase is affordable and an unchanged balance can only come from
  // cancelling. The balance to compare with is read after this gift.
  player->addDiamond(select->getEntries()[SIDEKICK_VELOCIRAPTOR].price);
  const float diamonds = player->getDiamond();
  game.click(GameHarness::centreOf(select->getListView()->getItem(SIDEKICK_VELOCIRAPTOR)));
  game.step(30);
  ASSERT_TRUE(isShown(find(game, "Button_Cancel")));
  pressButton(game, SDL_CONTROLLER_BUTTON_B);
  game.step(30);
  // The box has to be gone from the tree, not just hidden: find would still return a hidden
  // button.
  EXPECT_EQ(find(game, "Button_Cancel"), nullptr);
  EXPECT_EQ(game.getScreenAs<GS_DinoSelect>(), select);
  EXPECT_EQ(player->getDiamond(), diamonds);
  EXPECT_FALSE(player->isAvailableDino(SIDEKICK_VELOCIRAPTOR));
}

TEST(MenuFocusTest, TheMainMenuAsksBeforeItQuits) {
  GameHarness game;
  reachMainMenu(game);
  // Escape asks; Escape again answers no.
  game.pressKey(SDLK_ESCAPE);
  ASSERT_NE(childOf<PopUpMessage>(game.getScreen()), nullptr);
  // The same key that opened the question has to close it without quitting, so pressing Escape
  // twice leaves the player in the main menu.
  game.pressKey(SDLK_ESCAPE);
  EXPECT_EQ(childOf<PopUpMessage>(game.getScreen()), nullptr);
  EXPECT_FALSE(game.getApplication().isQuitRequested());
  EXPECT_NE(game.getScreenAs<GS_MainMenu>(), nullptr);

  // The quit button asks too; the focus starts on no, and yes quits.
  ASSERT_TRUE(game.clickNode("Button_Quit"));
  ASSERT_NE(childOf<PopUpMessage>(game.getScreen()), nullptr);
  game.pressKey(SDLK_DOWN);
  EXPECT_EQ(childOf<MenuFocus>(game.getScreen())->getFocused(), find(game, "Button_no"));
  game.pressKey(SDLK_RIGHT);
  // Right moved the focus from no to yes. Quitting shows as a request on the application, which
  // the test can still read afterwards.
  game.pressKey(SDLK_RETURN);
  EXPECT_TRUE(game.getApplication().isQuitRequested());
}

TEST(MenuFocusTest, TheMiniGamesPauseMenuTakesTheKeysAndARunTakesThemBack) {
  GameHarness game;
  reachMainMenu(game);
  auto* run = open<GS_MiniGameJump>(game, SCREEN_MINI_GAME_JUMP);
  ASSERT_NE(run, nullptr);
  game.pressKey(SDLK_ESCAPE);
  // The pause layer exists only while the run is paused, so null further down means that the run
  // goes on.
  ASSERT_NE(run->getPauseLayer(), nullptr);
  MenuFocus* focus = childOf<MenuFocus>(run);
  ASSERT_NE(focus, nullptr);
  game.pressKey(SDLK_DOWN);
  EXPECT_TRUE(isInside(focus->getFocused(), run->getPauseLayer()));
  game.pressKey(SDLK_UP);
  EXPECT_EQ(focus->getFocused(), find(game, "Button_Resume"));
  game.pressKey(SDLK_RETURN);
  EXPECT_EQ(run->getPauseLayer(), nullptr);
  EXPECT_EQ(focus->getFocused(), nullptr) << "running, the keys jump again";
}

}  // namespace
