// A new player's whole way through the game with one kind of input alone: the first start,
// the question of controls, the first city with its lessons (paused once), its results, the
// upgrades, the city map, the dinosaur selection with a sidekick bought, the options, and
// quitting. Every step is a real SDL event through the application's event handling.

#include <gtest/gtest.h>

#include <string>

#include "InputWalker.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/GS_Option.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/Tutorial.h"
#include "game/play/harness/GameHarness.h"

namespace {

using Kind = InputWalker::Kind;

// A level lasts at most this long for the bot (five minutes of play).
constexpr int kLevelFrames = 60 * 60 * 5;

template <typename T>
T* waitFor(GameHarness& game, int limit = 90) {
  if (game.stepUntil([&] { return game.getScreenAs<T>() != nullptr; }, limit) < 0) return nullptr;
  // The fade ends and the screen settles.
  game.step(30);
  return game.getScreenAs<T>();
}

template <typename T>
T* childOf(engine::Node* parent) {
  if (!parent) return nullptr;
  for (engine::Node* child : parent->getChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

bool shown(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::KEYBOARD: return "Keyboard";
    case Kind::CONTROLLER: return "Controller";
    case Kind::MOUSE: return "Mouse";
    case Kind::TOUCH: return "Touch";
  }
  return "?";
}

class WholePathTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.isBooted());
    game.setDrawing(false);
    if (GetParam() == Kind::CONTROLLER) {
      ASSERT_TRUE(game.attachVirtualController());
    }
  }

  // The mouse alone in the modern scheme: chosen in the pause menu, a swipe up jumps and a
  // click bites; then back to the classic scheme. The dinosaur stands on the street.
  void swipeAndTapWithTheMouse() {
    GS_GamePlay* play = game.getGamePlay();
    walker.pause();
    ASSERT_TRUE(walker.press("Button_Control_Modern"));
    ASSERT_TRUE(walker.press("Button_Resume"));
    ASSERT_FALSE(play->getIsPaused());
    ASSERT_EQ(play->getControls().getControlType(), CONTROL_MODERN);
    Dino* dino = game.getDino();
    const engine::Vec2 middle(900, 300);
    game.mouseMove(middle);
    game.mouseDown(middle);
    for (int i = 1; i <= 6; ++i) {
      game.mouseMove(middle + engine::Vec2(0, 30.0f * static_cast<float>(i)));
      game.step();
    }
    game.mouseUp(middle + engine::Vec2(0, 180));
    EXPECT_GT(game.stepUntil([&] { return dino->getIsAir(); }, 20), 0) << "a swipe up jumps";
    ASSERT_GT(game.stepUntil([&] { return !dino->getIsAir(); }, 600), 0);
    game.step(40);
    game.click(middle);
    EXPECT_GT(game.stepUntil([&] { return dino->getState() == DINO_ATTACK || dino->getState() == DINO_PRE_EAT; }, 20),
              0)
        << "a click bites";
    walker.pause();
    ASSERT_TRUE(walker.press("Button_Control_Classic"));
    ASSERT_TRUE(walker.press("Button_Resume"));
    ASSERT_EQ(play->getControls().getControlType(), CONTROL_CLASSIC);
  }

  // The first city: the question of controls (classic), a pause, then the bot plays it
  // through with this input to its results.
  void playTheFirstCity() {
    GS_GamePlay* play = nullptr;
    ASSERT_GT(game.stepUntil(
                  [&] {
                    play = game.getGamePlay();
                    return play && play->getIsDisplayLoaded();
                  },
                  120),
              0);
    ASSERT_NE(play->getSelectController(), nullptr) << "the first city asks for the controls";
    ASSERT_TRUE(walker.press("Button_4"));
    ASSERT_EQ(play->getSelectController(), nullptr);
    ASSERT_EQ(play->getControls().getControlType(), CONTROL_CLASSIC);
    ASSERT_NE(game.getLevel()->getTutorial(), nullptr) << "the lessons begin";
    auto* lessons = dynamic_cast<Tutorial*>(game.getLevel()->getTutorial());
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(lessons->getUsesKeyboard(), walker.usesFocus())
        << "the lessons speak of the keys or of the pad, as the question was answered";

    if (GetParam() == Kind::MOUSE) swipeAndTapWithTheMouse();
    if (HasFatalFailure()) return;

    LevelBot bot(game, walker.botInput());
    for (int i = 0; i < 240; ++i) bot.playFrame();
    walker.pause();
    ASSERT_TRUE(play->getIsPaused());
    const engine::Vec2 at = game.getDino()->getPosition();
    game.step(30);
    EXPECT_EQ(game.getDino()->getPosition(), at) << "nothing moves while paused";
    ASSERT_TRUE(walker.press("Button_Resume"));
    ASSERT_FALSE(play->getIsPaused());

    EXPECT_EQ(bot.playLevel(kLevelFrames), END_WIN);
    ASSERT_GT(game.stepUntil([&] { return play->getIsResultsShown() && play->getEndGameLayer(); }, 600), 0);
    game.step(30);
  }

  // The upgrade pop-up over whatever screen opened it: a level of the first track bought
  // with the city's gold, then closed with the back key.
  void buyAnUpgrade(engine::Node* screen) {
    UpgradePopUp* popUp = nullptr;
    ASSERT_GT(game.stepUntil([&] { return (popUp = childOf<UpgradePopUp>(screen)) != nullptr; }, 60), 0);
    game.step(30);
    PlayerInfo* player = game.services().profile.get();
    const float gold = player->getGold();
    engine::Node* buy = engine::ui::Helper::seekNodeByName(popUp, "Button_Upgrade");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(walker.pressNode(buy));
    game.step(5);
    EXPECT_LT(player->getGold(), gold) << "a level of the first track was bought";
    ASSERT_TRUE(walker.back("Button_1"));
    EXPECT_GT(game.stepUntil([&] { return childOf<UpgradePopUp>(screen) == nullptr; }, 60), 0);
  }

  // The dinosaur selection of the second city: the raptor bought with diamonds and chosen.
  void buyTheRaptor(GS_DinoSelect* select) {
    PlayerInfo* player = game.services().profile.get();
    const int price = select->getEntries()[SIDEKICK_VELOCIRAPTOR].price;
    // Diamonds come from gifts and later cities; the first city's are not enough.
    if (player->getDiamond() < static_cast<float>(price)) player->addDiamond(price);
    const float diamonds = player->getDiamond();
    engine::ui::ListView* list = select->getListView();
    if (walker.usesFocus()) {
      ASSERT_TRUE(walker.focusOn(list));
      for (int i = 0; i < 6; ++i) walker.sideStep(-1);
      for (int i = 0; i < SIDEKICK_VELOCIRAPTOR; ++i) walker.sideStep(1);
      game.step(30);
      ASSERT_TRUE(walker.pressNode(list));
    } else {
      ASSERT_TRUE(walker.pressNode(list->getItem(SIDEKICK_VELOCIRAPTOR)));
    }
    game.step(30);
    ASSERT_NE(childOf<DinoInfoPopUp>(select), nullptr) << "the raptor's purchase box";
    ASSERT_TRUE(walker.press("Button_OK"));
    game.step(30);
    EXPECT_EQ(player->getDiamond(), diamonds - static_cast<float>(price));
    EXPECT_TRUE(player->isAvailableDino(SIDEKICK_VELOCIRAPTOR));
    EXPECT_EQ(select->getSelectedIndex(), SIDEKICK_VELOCIRAPTOR);
  }

  GameHarness game;
  InputWalker walker{game, GetParam()};
};

TEST_P(WholePathTest, FromTheFirstStartToQuitting) {
  ASSERT_TRUE(game.reachMainMenu());
  ASSERT_TRUE(walker.press("Button_Play"));
  GS_ChooseLevel* map = waitFor<GS_ChooseLevel>(game);
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(walker.press("Button_Start"));
  playTheFirstCity();
  if (HasFatalFailure()) return;

  // The results: the sheet, then its menu; the upgrades, wherever the menu leads to them.
  ASSERT_TRUE(walker.press("Button_Next"));
  game.step(10);
  ASSERT_TRUE(shown(game.findNode("Panel_Menu")));
  ASSERT_TRUE(walker.press("Button_Upgrade"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_GamePlay>() == nullptr; }, 90), 0);
  game.step(30);
  if (auto* select = game.getScreenAs<GS_DinoSelect>()) {
    buyAnUpgrade(select);
    ASSERT_TRUE(walker.back("Button_Back"));
  } else {
    map = game.getScreenAs<GS_ChooseLevel>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(walker.press("Button_PowerUp"));
    buyAnUpgrade(map);
  }
  if (HasFatalFailure()) return;

  // The map shows the second city; its dinosaur selection sells the raptor.
  map = waitFor<GS_ChooseLevel>(game);
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(walker.press("Button_Start"));
  GS_DinoSelect* select = waitFor<GS_DinoSelect>(game);
  ASSERT_NE(select, nullptr);
  buyTheRaptor(select);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(walker.back("Button_Back"));
  ASSERT_NE(waitFor<GS_ChooseLevel>(game), nullptr);
  ASSERT_TRUE(walker.back("Button_Back"));
  ASSERT_NE(waitFor<GS_MainMenu>(game), nullptr);

  // The options: the sound switched off, and back.
  ASSERT_TRUE(walker.press("Button_Option"));
  ASSERT_NE(waitFor<GS_Option>(game), nullptr);
  PlayerInfo* player = game.services().profile.get();
  const bool sound = player->getIsSound();
  ASSERT_TRUE(walker.press("Button_Sound"));
  EXPECT_NE(player->getIsSound(), sound);
  ASSERT_TRUE(walker.back("Button_Back"));
  ASSERT_NE(waitFor<GS_MainMenu>(game), nullptr);

  // Quitting asks first.
  if (walker.usesFocus()) {
    ASSERT_TRUE(walker.back(""));
  } else {
    ASSERT_TRUE(walker.press("Button_Quit"));
  }
  ASSERT_NE(childOf<PopUpMessage>(game.getScreen()), nullptr);
  EXPECT_FALSE(game.getApplication().isQuitRequested());
  ASSERT_TRUE(walker.press("Button_yes"));
  EXPECT_TRUE(game.getApplication().isQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(OneInputAlone, WholePathTest,
                         ::testing::Values(Kind::KEYBOARD, Kind::CONTROLLER, Kind::MOUSE, Kind::TOUCH),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(nameOf(info.param)); });

}  // namespace
