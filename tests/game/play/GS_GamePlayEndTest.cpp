// The gameplay screen's pause menu, the end of a level with its results, and the snapshot
// of the city, on the game's own layouts and pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/core/Helpers.h"
#include "game/core/HostRequests.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/LevelStorage.h"
#include "game/dinosaurs/Dino.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/PlayTestSupport.h"
#include "support/SavedProfile.h"

namespace {

using namespace playtest;
using Touch = engine::ui::Widget::TouchEventType;

// Stands in for the screens the gameplay screen opens; it remembers which and how.
class StandIn : public engine::Scene {
 public:
  static StandIn* create(ScreenId screen, int argument) {
    auto* scene = new StandIn();
    scene->screen = screen;
    scene->argument = argument;
    EXPECT_TRUE(scene->init());
    scene->autorelease();
    return scene;
  }
  ScreenId screen = SCREEN_COUNT;
  int argument = 0;
};

// The fixture plays the screen from outside: it steps frames, sends touches and keys through the
// event dispatcher and finds widgets by name. Screens that would open are replaced by StandIn
// scenes and share requests by a recorder, so a test can see what was asked for.
class GS_GamePlayEndTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // The game's layouts, pictures, font and texts; the test's level and tables come first.
    engine::Director::getInstance()->getFileUtils()->addSearchPath(STOMPOLIS_CONTENT_DIR);
    // The plist is given by a relative name, so the search path above has to be in place before
    // this call.
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile("gui/interface.plist");
    services().texts->loadLanguage(LANG_EN);
    for (ScreenId id : {SCREEN_MAIN_MENU, SCREEN_CHOOSE_LEVEL, SCREEN_DINO_SELECT}) {
      session->getNavigator().install(id, [id](int argument) { return StandIn::create(id, argument); });
    }
    // Just the last of the four handlers is filled; it records the path in `shared` and opens
    // nothing. It captures the fixture, so it may be called only while the fixture lives.
    session->getHostRequests().install(
        HostRequests::Handlers{{}, {}, {}, [this](const std::string& path) { shared.push_back(path); }});
    // Three levels; the first two pay 500 and 700 when won.
    engine::Vector<LevelInfo*> levels;
    engine::Vector<LevelStorage*> records;
    for (int i = 0; i < 3; ++i) {
      LevelInfo* info = LevelInfo::create();
      info->setMapUrl("test.plist");
      // The rewards come out as 500, 700 and 900. The last entry is the placeholder that closes
      // the list, and the tests treat it as no real next level.
      info->setReward(500 + 200 * i);
      levels.pushBack(info);
      LevelStorage* record = LevelStorage::create();
      record->setLock(i > 0);
      records.pushBack(record);
    }
    services().catalogue->setLevelInfos(levels);
    services().profile->setLevelStorages(records);
    writeLevel(LevelFileBuilder().building(800, 2).building(1400, 2));
  }

  void TearDown() override { PlayFixture::TearDown(); }

  // A new engine for the next case of a table; the profile and the catalogue stay.
  void freshEngine() {
    // On the first pass of a table nothing has run yet, so the engine from SetUp() is still fresh
    // and is kept.
    if (!director->getRunningScene()) return;
    // A copy by value, not a reference: the search paths belong to the director that is about to
    // be purged, and the new one needs them to find the same files.
    const engine::FileUtils files = *director->getFileUtils();
    engine::Director::purgeDirector();
    director = engine::Director::getInstance();
    *director->getFileUtils() = files;
    director->setRenderDevice(&device);
    director->setFrameSize(1280, 720);
    director->setDesignResolutionSize(1280, 720);
  }

  // The level is selected first, because the screen is built for the level that is current when it
  // is created. The pointer kept in `screen` is what the lookup helpers below search in.
  GS_GamePlay* open(int levelIndex, ControlType type = CONTROL_CLASSIC) {
    GS_GamePlay::selectLevel(services(), levelIndex);
    screen = runGamePlay(type);
    return screen;
  }
  // Ends the level with the dinosaur's counts, and runs the frame that sees it.
  void endLevel(EndGameType outcome, int humans, int vehicles, int buildings) {
    Dino* dino = screen->getLevel()->getDino();
    dino->setNumberHumanKilled(humans);
    dino->setNumberVehicleKilled(vehicles);
    dino->setNumberBuildingKilled(buildings);
    screen->getLevel()->setEndGameType(outcome);
    // The screen notices the outcome in its update, so one frame has to pass before the results
    // can be there.
    step(kDt);
    ASSERT_TRUE(screen->getIsResultsShown());
  }

  // Searches the whole tree below the screen, so a menu's widgets are found as soon as it is
  // attached. The result is null both for a name that is not there and for a node of another type.
  template <typename T = engine::Node>
  T* widget(const std::string& name) {
    return dynamic_cast<T*>(engine::ui::Helper::seekNodeByName(screen, name));
  }
  std::string textOf(const std::string& name) {
    auto* text = widget<engine::ui::Text>(name);
    return text ? text->getString() : "<none>";
  }
  // Presses a widget the way a player does: the touch goes through the event dispatcher to the
  // middle of the widget. A disabled button then does not answer, which calling its handler
  // directly would not show.
  void press(const std::string& name) {
    auto* button = widget<engine::ui::Widget>(name);
    ASSERT_NE(button, nullptr) << name;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    director->getEventDispatcher()->handleTouchBegan(9, at);
    director->getEventDispatcher()->handleTouchEnded(9, at);
  }
  void backKey() {
    director->getEventDispatcher()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    director->getEventDispatcher()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
  }
  // The screen that replaced the gameplay screen, once the engine has swapped them.
  StandIn* openedScreen() {
    step(kDt);
    return dynamic_cast<StandIn*>(director->getRunningScene());
  }

  // Not owned: the director holds the running screen. Once openedScreen() has swapped it out, the
  // pointer must not be used.
  GS_GamePlay* screen = nullptr;
  std::vector<std::string> shared;
};

// The order matters: one key is held when the pause begins and let go during it, and another is
// pressed during it. The pause has to block both movement and attack, yet the release must not be
// lost, or the dinosaur would walk on after resuming.
TEST_F(GS_GamePlayEndTest, PausedNothingMovesAndNoInputReachesTheLevel) {
  writeLevel(LevelFileBuilder().building(800, 2).wave(0.5f, 1));
  open(1);
  Dino* dino = screen->getLevel()->getDino();
  engine::EventDispatcher* input = director->getEventDispatcher();
  input->handleKey(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW, true);
  step(kDt, 10);
  press("Button_Pause");
  ASSERT_TRUE(screen->getIsPaused());
  ASSERT_NE(screen->getPauseLayer(), nullptr);
  EXPECT_EQ(screen->getPauseLayer()->getName(), "pauseLayer");
  EXPECT_EQ(screen->getPauseLayer()->getLocalZOrder(), 20);
  const engine::Vec2 at = dino->getPosition();
  input->handleKey(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW, false);
  input->handleKey(engine::EventKeyboard::KeyCode::KEY_X, true);
  step(kDt, 120);
  EXPECT_EQ(dino->getPosition(), at) << "2 seconds paused";
  EXPECT_NE(dino->getState(), DINO_ATTACK);
  input->handleKey(engine::EventKeyboard::KeyCode::KEY_X, false);

  press("Button_Resume");
  EXPECT_FALSE(screen->getIsPaused());
  EXPECT_EQ(screen->getPauseLayer(), nullptr);
  step(kDt, 10);
  EXPECT_EQ(dino->getPosition(), at) << "the key let go during the pause does not walk on";
  input->handleKey(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW, true);
  step(kDt, 10);
  EXPECT_GT(dino->getPosition().x, at.x);
  input->handleKey(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW, false);
}

TEST_F(GS_GamePlayEndTest, TheBackKeyOpensAndClosesThePauseMenu) {
  open(1);
  backKey();
  EXPECT_TRUE(screen->getIsPaused());
  EXPECT_NE(screen->getPauseLayer(), nullptr);
  backKey();
  EXPECT_FALSE(screen->getIsPaused());
  EXPECT_EQ(screen->getPauseLayer(), nullptr);
}

// Leaving the scene graph is not the player's pause: the screen's own updates stop, as any
// node's do, but no pause menu opens and nothing is stored.
TEST_F(GS_GamePlayEndTest, LeavingTheSceneGraphPausesTheNodeButOpensNoPauseMenuAndStoresNothing) {
  GS_GamePlay::selectLevel(services(), 1);
  // Under another scene, so the screen can leave the tree and come back whole.
  engine::Scene* holder = runScene();
  // The RefPtr keeps the screen alive while it is outside the tree; without it the removal below
  // would free the screen, as its parent would hold the last reference.
  engine::RefPtr<GS_GamePlay> kept(GS_GamePlay::create(services()));
  screen = kept.get();
  holder->addChild(screen);
  // Thirteen frames are the first count at which the display is there: a fifth of a second takes
  // twelve, and the next frame loads it.
  step(kDt, 13);
  ASSERT_TRUE(screen->getIsDisplayLoaded());
  const std::string profile = engine::Director::getInstance()->getUserDefault()->getFilePath();
  // With the file deleted, its mere existence later would prove that something was stored.
  std::filesystem::remove(profile);

  // Cleanup is off, so the screen's scheduled updates are paused rather than removed. With cleanup
  // they would be gone, and adding the screen again could not resume them.
  screen->removeFromParentAndCleanup(false);
  EXPECT_FALSE(screen->getIsPaused());
  EXPECT_EQ(screen->getPauseLayer(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(profile)) << "the profile is not written";
  EXPECT_TRUE(director->getScheduler()->isTargetPaused(screen)) << "its own updates wait";

  holder->addChild(screen);
  EXPECT_FALSE(director->getScheduler()->isTargetPaused(screen));
  EXPECT_EQ(screen->getPauseLayer(), nullptr);
}

TEST_F(GS_GamePlayEndTest, SoundAndMusicSwitchesShowTheirMarksAndAreStored) {
  services().profile->setIsSound(true);
  services().profile->setIsMusic(true);
  open(1);
  press("Button_Pause");
  EXPECT_FALSE(widget("Sprite_DisableSound")->isVisible());
  EXPECT_FALSE(widget("Sprite_DisableMusic")->isVisible());
  press("Button_Sound");
  EXPECT_FALSE(services().profile->getIsSound());
  EXPECT_TRUE(widget("Sprite_DisableSound")->isVisible());
  // The second argument is the opposite of the expected value, so the check cannot pass on it; the
  // stored entry itself has to be right. The later checks do the same.
  EXPECT_FALSE(savedProfileValue("player_sound", true).asBool());
  press("Button_Music");
  EXPECT_FALSE(services().profile->getIsMusic());
  EXPECT_TRUE(widget("Sprite_DisableMusic")->isVisible());
  EXPECT_FALSE(savedProfileValue("player_music", true).asBool());
  press("Button_Sound");
  EXPECT_FALSE(widget("Sprite_DisableSound")->isVisible());
  EXPECT_TRUE(savedProfileValue("player_sound", false).asBool());
  EXPECT_TRUE(screen->getIsPaused()) << "the switches keep the game paused";
}

TEST_F(GS_GamePlayEndTest, TheSchemeInForceCannotBeChosenAndAChoiceChangesTheDisplayAtOnce) {
  struct Case {
    const char* button;
    ControlType scheme;
    const char* nameKey;
    bool jump, bite;
  };
  // The order counts: the screen opens in the classic scheme, whose button is then disabled, so
  // classic can be chosen only after another scheme was. That is why it comes last.
  const Case cases[] = {
      {"Button_Control_Alternative", CONTROL_ALTERNATIVE, "option_jump_alternative", false, true},
      {"Button_Control_Modern", CONTROL_MODERN, "option_jump_modern", false, false},
      {"Button_Control_Classic", CONTROL_CLASSIC, "option_jump_classic", true, true},
  };
  open(1, CONTROL_CLASSIC);
  press("Button_Pause");
  // Indexed by the numeric value of the scheme in the loop below, so the order has to follow
  // ControlType: classic, alternative, modern.
  const char* buttons[] = {"Button_Control_Classic", "Button_Control_Alternative", "Button_Control_Modern"};
  EXPECT_FALSE(widget<engine::ui::Widget>("Button_Control_Classic")->isEnabled());
  for (const Case& c : cases) {
    press(c.button);
    EXPECT_EQ(screen->getControls().getControlType(), c.scheme) << c.button;
    EXPECT_EQ(services().profile->getControlType(), c.scheme);
    EXPECT_EQ(savedProfileValue("control_type", -1).asInt(), c.scheme);
    EXPECT_EQ(widget("Button_Jump")->isVisible(), c.jump) << c.button;
    EXPECT_EQ(widget("Button_Bite")->isVisible(), c.bite) << c.button;
    EXPECT_EQ(textOf("Text_Control"), services().texts->getText(c.nameKey));
    for (int scheme = 0; scheme < 3; ++scheme) {
      auto* button = widget<engine::ui::Widget>(buttons[scheme]);
      EXPECT_EQ(button->isEnabled(), scheme != c.scheme) << buttons[scheme];
      EXPECT_EQ(button->isBright(), scheme != c.scheme) << buttons[scheme];
    }
    press(c.button);  // disabled: nothing happens
    EXPECT_EQ(screen->getControls().getControlType(), c.scheme);
    EXPECT_TRUE(screen->getIsPaused());
  }
}

TEST_F(GS_GamePlayEndTest, QuitLeavesForTheLevelSelectionWithoutTheLevel) {
  open(1);
  press("Button_Pause");
  press("Button_Quit");
  // Checked before any further frame: the level is dropped by the press itself, not by the later
  // change of screens.
  EXPECT_FALSE(services().level.has());
  StandIn* next = openedScreen();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->screen, SCREEN_CHOOSE_LEVEL);
}

// Both cases earn 10 × 2 + 2 × 5 + 1 × 7 = 37 for what was destroyed. The win adds the reward of
// 500 and makes 537; the loss adds 0 but still pays the 37.
TEST_F(GS_GamePlayEndTest, TheResultsPayTheRewardAndSaveItAtOnce) {
  struct Case {
    EndGameType outcome;
    int reward;
    int total;
  };
  // 10 people, 2 vehicles and 1 building in the first level, which pays 500.
  for (const Case& c : {Case{END_WIN, 500, 537}, Case{END_LOSE, 0, 37}}) {
    // freshEngine() leaves the profile alone, so gold and lock are put back by hand; otherwise the
    // second case would start with the first one's winnings and an open second level.
    services().profile->setGold(1000);
    services().profile->getLevelStorages()[1]->setLock(true);
    freshEngine();
    open(0);
    endLevel(c.outcome, 10, 2, 1);
    ASSERT_NE(screen->getEndGameLayer(), nullptr);
    EXPECT_EQ(screen->getEndGameLayer()->getName(), "endGameLayer");
    EXPECT_EQ(screen->getEndGameLayer()->getLocalZOrder(), 30);
    EXPECT_EQ(textOf("Text_Human_Number"), "10 \u00d7 2 =");
    EXPECT_EQ(textOf("Text_Human_Total"), "20");
    EXPECT_EQ(textOf("Text_Vehicle_Number"), "2 \u00d7 5 =");
    EXPECT_EQ(textOf("Text_Vehicle_Total"), "10");
    EXPECT_EQ(textOf("Text_Building_Number"), "1 \u00d7 7 =");
    EXPECT_EQ(textOf("Text_Building_Total"), "7");
    EXPECT_EQ(textOf("Text_Reward_Total"), std::to_string(c.reward));
    EXPECT_EQ(textOf("Text_Total_Total"), std::to_string(c.total));
    EXPECT_EQ(textOf("Text_Human_Title"), services().texts->getText("human"));
    EXPECT_EQ(services().profile->getGold(), static_cast<float>(1000 + c.total));
    EXPECT_EQ(textOf("Text_Coin"), formatString(1000 + c.total));
    EXPECT_EQ(savedProfileValue("gold", -1).asInt(), 1000 + c.total) << "saved";
    EXPECT_EQ(services().profile->getLevelStorages()[1]->getLock(), c.outcome != END_WIN);
    // The next button rises into place.
    auto* next = widget<engine::ui::Button>("Button_Next");
    EXPECT_EQ(next->getTitleText(), services().texts->getText("next"));
    const float risen = next->getPosition().y;
    step(kDt, 30);
    EXPECT_GT(next->getPosition().y, risen + 700);
  }
}

TEST_F(GS_GamePlayEndTest, AWinMovesOnToTheNextLevelUnlessItWasTheLast) {
  struct Case {
    int level;
    EndGameType outcome;
    int indexAfter;
    bool nextLevelShown;
    ScreenId nextLevelOpens;
  };
  // With three entries, index 1 is the last playable level and index 2 the placeholder. The screen
  // named in the losing row is not compared with anything, because that case ends before the
  // button is pressed.
  const Case cases[] = {
      {0, END_WIN, 1, true, SCREEN_DINO_SELECT},
      // The last playable level does not move on to the placeholder that closes the list
      // (it could be started from the dinosaur selection); its next step is the map.
      {1, END_WIN, 1, true, SCREEN_CHOOSE_LEVEL},
      // The placeholder itself neither unlocks nor advances anything.
      {2, END_WIN, 2, true, SCREEN_CHOOSE_LEVEL},
      {0, END_LOSE, 0, false, SCREEN_COUNT},
  };
  for (const Case& c : cases) {
    freshEngine();
    // The records are all locked again, so an unlock seen below comes from this case and not from
    // an earlier one.
    for (LevelStorage* record : services().profile->getLevelStorages()) record->setLock(true);
    open(c.level);
    endLevel(c.outcome, 0, 0, 0);
    // Catalogue and profile each hold the index, and the catalogue also the current level. The
    // three have to agree, or the next screen would start from another level than the one stored.
    EXPECT_EQ(services().catalogue->getLevelIndex(), c.indexAfter) << c.level;
    EXPECT_EQ(services().profile->getLevelIndex(), c.indexAfter);
    EXPECT_EQ(services().catalogue->getCurrentLevel(),
              services().catalogue->getLevelInfos()[static_cast<std::size_t>(c.indexAfter)]);
    if (c.level == 2) {
      EXPECT_TRUE(services().profile->getLevelStorages()[2]->getLock());
    }

    press("Button_Next");
    EXPECT_FALSE(widget("Panel_Record")->isVisible());
    EXPECT_TRUE(widget("Panel_Menu")->isVisible());
    EXPECT_FALSE(services().level.has()) << "the level is gone";
    EXPECT_EQ(widget("Button_NextLevel")->isVisible(), c.nextLevelShown) << c.level;
    if (!c.nextLevelShown) continue;
    press("Button_NextLevel");
    StandIn* next = openedScreen();
    ASSERT_NE(next, nullptr) << c.level;
    EXPECT_EQ(next->screen, c.nextLevelOpens) << c.level;
  }
}

TEST_F(GS_GamePlayEndTest, RestartAfterAWinReplaysTheWonLevel) {
  open(0);
  // Held here, the won level's objective cannot be freed, so no part of a new level can
  // take its place: a new one is a fresh level, whatever addresses it gets.
  const engine::RefPtr<LevelMode> wonObjective = screen->getLevel()->getLevelMode();
  endLevel(END_WIN, 1, 0, 0);
  press("Button_Next");
  // The win has already moved the index on to 1, so Restart has to take it back to 0 in both the
  // catalogue and the profile.
  press("Button_Restart");
  EXPECT_EQ(services().catalogue->getLevelIndex(), 0);
  EXPECT_EQ(services().profile->getLevelIndex(), 0);
  EXPECT_EQ(services().profile->getCurrentLevel(), services().profile->getLevelStorages()[0]);
  // The new level exists as soon as the button is handled, and the results flag is down at once as
  // well; the display needs another frame.
  ASSERT_NE(screen->getLevel(), nullptr);
  EXPECT_NE(screen->getLevel()->getLevelMode(), wonObjective.get()) << "a fresh level";
  EXPECT_FALSE(screen->getIsResultsShown());
  step(kDt);
  EXPECT_TRUE(screen->getIsDisplayLoaded()) << "the display is back in the next frame";
  EXPECT_EQ(screen->getEndGameLayer(), nullptr);
  EXPECT_EQ(screen->getLevel()->getDino()->getNumberHumanKilled(), 0);
}

TEST_F(GS_GamePlayEndTest, TheMenuAndUpgradeButtonsLeadToTheirScreens) {
  struct Case {
    const char* button;
    ScreenId screen;
    int argument;
  };
  for (const Case& c : {Case{"Button_Upgrade", SCREEN_DINO_SELECT, DINO_SELECT_WITH_UPGRADES},
                        Case{"Button_Menu", SCREEN_CHOOSE_LEVEL, 0}}) {
    freshEngine();
    open(0);
    endLevel(END_LOSE, 0, 0, 0);
    press("Button_Next");
    press(c.button);
    StandIn* next = openedScreen();
    ASSERT_NE(next, nullptr) << c.button;
    EXPECT_EQ(next->screen, c.screen);
    EXPECT_EQ(next->argument, c.argument);
  }
}

TEST_F(GS_GamePlayEndTest, ALostEndlessRunPaysItsCitiesAndShowsTheSeal) {
  struct Case {
    int cities;
    int reward;
    bool seal;
  };
  LevelFileBuilder city;
  city.building(800, 1).time(10);
  // All seven city files get the same map, so the test does not depend on which of them the
  // endless game picks.
  for (const char* name :
       {"level1.1", "level1.2", "level2.1", "level2.2", "level3.1", "level3.2", "level3.3"})
    content.write(std::string("level/endless/") + name + ".plist", city.plist());
  for (const Case& c : {Case{2, 600, true}, Case{0, 0, false}}) {
    freshEngine();
    services().profile->setGold(0);
    services().catalogue->setIsEndlessGame(true);
    services().catalogue->setNEndlessCity(c.cities);
    // Built directly instead of through open(), which would select a level of the catalogue and
    // not the endless game.
    screen = GS_GamePlay::create(services());
    director->runWithScene(screen);
    step(kDt, 13);
    endLevel(END_LOSE, 3, 1, 1);
    EXPECT_EQ(textOf("Text_Reward_Total"), std::to_string(c.reward));
    // The kills add 3 × 2 = 6, 1 × 5 = 5 and 1 × 7 = 7, so two cities pay 600 + 18 = 618, and a
    // run without a finished city still pays 18.
    EXPECT_EQ(services().profile->getGold(), static_cast<float>(c.reward + 6 + 5 + 7));
    engine::Sprite* shot = screen->getScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getChildByName("endlessSeal") != nullptr, c.seal);
    auto* cities = dynamic_cast<engine::Label*>(shot->getChildByName("endlessCities"));
    EXPECT_EQ(cities != nullptr, c.seal);
    if (cities) {
      EXPECT_EQ(cities->getString(), std::to_string(c.cities));
    }
    // The sheet's next goes straight to the level selection.
    press("Button_Next");
    StandIn* next = openedScreen();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->screen, SCREEN_CHOOSE_LEVEL);
  }
}

TEST_F(GS_GamePlayEndTest, TheSnapshotIsTakenFiveToSevenSecondsInAndShared) {
  open(1);
  // 240 frames are 4 seconds, plus the few that opened the screen; the next 182 bring it just past
  // 7 seconds, the end of the span in which the picture may be taken.
  step(kDt, 4 * 60);
  EXPECT_EQ(screen->getScreenShot(), nullptr) << "not before 5 seconds";
  step(kDt, 3 * 60 + 2);
  engine::Sprite* shot = screen->getScreenShot();
  ASSERT_NE(shot, nullptr) << "taken by 7 seconds";
  EXPECT_EQ(shot->getContentSize(), engine::Size(1280, 720));

  endLevel(END_LOSE, 0, 0, 0);
  EXPECT_EQ(screen->getScreenShot(), shot) << "the results use the one taken during play";
  EXPECT_TRUE(shot->isFlippedY());
  EXPECT_EQ(shot->getContentSize(), engine::Size(720, 650));
  EXPECT_FLOAT_EQ(shot->getScale(), 0.7f);
  EXPECT_EQ(shot->getPosition(), engine::Vec2(275, 327.5f));
  engine::Node* frame = shot->getParent();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getParent(), screen->getEndGameLayer());
  EXPECT_FLOAT_EQ(frame->getRotation(), -10);

  // Sharing writes the picture to a file and passes on its path once. The sprite on the sheet has
  // to come out unchanged, so parent and position are compared with the values from before.
  press("Button_Share");
  const std::string path =
      engine::Director::getInstance()->getFileUtils()->getWritablePath() + "screenshot.jpg";
  EXPECT_EQ(shared, std::vector<std::string>{path});
  EXPECT_TRUE(engine::Director::getInstance()->getFileUtils()->isFileExist(path));
  EXPECT_EQ(shot->getParent(), frame) << "back in its frame";
  EXPECT_EQ(shot->getPosition(), engine::Vec2(275, 327.5f));
}

// The frame's greeting is written in the player's language, beside the share button.
TEST_F(GS_GamePlayEndTest, TheFramesCaptionIsInThePlayersLanguageBesideTheShareButton) {
  // The table holds just the frame's two texts. It has to be written before the language is
  // loaded, and its long greeting is what forces the caption to shrink.
  content.write("localize/de.plist", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
    <key>photo_caption</key><string>GRÜSSE AUS STOMPOLIS UND VON SEINEM DINOSAURIER</string>
    <key>share</key><string>Teilen</string></dict></plist>)");
  services().texts->loadLanguage(LANG_DE);
  open(0);
  endLevel(END_LOSE, 0, 0, 0);
  engine::Node* frame = screen->getScreenShot()->getParent();
  ASSERT_NE(frame, nullptr);
  auto* caption = dynamic_cast<engine::Label*>(frame->getChildByName("photoCaption"));
  engine::Node* share = frame->getChildByName("Button_Share");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(caption->getString(), "GRÜSSE AUS STOMPOLIS UND VON SEINEM DINOSAURIER");
  // Caption, share button and snapshot are all children of the frame, so their bounding boxes are
  // in the same space and can be compared directly.
  const engine::Rect captionBox = caption->getBoundingBox();
  const engine::Rect shareBox = share->getBoundingBox();
  EXPECT_FALSE(captionBox.intersectsRect(shareBox)) << "a long greeting shrinks to its room";
  EXPECT_GE(captionBox.getMinX(), 0);
  // Both lie below the snapshot, on the paper.
  const engine::Rect photo = screen->getScreenShot()->getBoundingBox();
  EXPECT_LE(captionBox.getMaxY(), photo.getMinY());
  EXPECT_LE(shareBox.getMaxY(), photo.getMinY());
}

TEST_F(GS_GamePlayEndTest, TheFramedSnapshotStaysOnScreensOfEveryShape) {
  struct Case {
    float width, height;
    float scale;
  };
  // The design width stays 1280, so a 2560 by 1080 window is 1280 × 1080 / 2560 = 540 points high,
  // and 540 / 720 gives the scale of 0.75. At 1024 by 768 the height is 960, but the frame is not
  // enlarged beyond 1.
  for (const Case& c : {Case{1280, 720, 1}, Case{1024, 768, 1}, Case{2560, 1080, 0.75f}}) {
    freshEngine();
    director->setFrameSize(c.width, c.height);
    director->setDesignResolutionSize(1280, 720);
    // The game's own window sizes have to follow the director's before the screen is laid out by
    // them.
    updateWindowSize();
    open(0);
    endLevel(END_LOSE, 0, 0, 0);
    engine::Node* frame = screen->getScreenShot()->getParent();
    EXPECT_FLOAT_EQ(frame->getScale(), c.scale) << c.width << "x" << c.height;
    const engine::Vec2 middle = frame->getParent()->convertToWorldSpace(frame->getPosition());
    EXPECT_NEAR(middle.y, director->getVisibleSize().height / 2, 1) << c.width << "x" << c.height;
  }
  // The game's window sizes are globals that outlive this test, so the usual shape is put back for
  // the tests after it.
  director->setFrameSize(1280, 720);
  updateWindowSize();
}

}  // namespace
