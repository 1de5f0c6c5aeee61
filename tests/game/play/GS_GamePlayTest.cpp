/*
 * Runs the gameplay screen on small hand-written layouts, pictures and texts, to check its
 * display, controls, money, endless cities, camera and endings. The fixture writes those files and
 * a profile of three records; open() then sets the catalogue and brings the screen up with its
 * display loaded. Tests step the game frame by frame and send most input through the event
 * dispatcher, the way a player's touches arrive. Results are read back from the widgets, the
 * shared services and the saved file. Files, language and catalogue have to be in place before the
 * screen is created, because it builds its level and display from them.
 */
#include "game/play/GS_GamePlay.h"

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/LevelStorage.h"
#include "game/play/PlayTestSupport.h"
#include "support/LogCapture.h"
#include "support/SavedProfile.h"

namespace {

using namespace playtest;

// The screen finds its widgets by these names, so a renamed node would be missing from the
// display. Several values are expected again in the tests: the pad's centre (200, 150), the top
// bar at (640, 720) and its height of 120. Panel_mode_building starts hidden, so seeing it later
// shows that the screen turned it on.
constexpr const char* kHud = R"(<?xml version="1.0" encoding="UTF-8"?>
<UILayout version="1"><Node name="HudScene" size="1280,720">
  <Panel name="Panel_top" anchor="0.5,1" position="640,720" size="1280,120">
    <Button name="Button_Pause" position="60,60" normal="btn.png"/>
    <ImageView name="icon_hp_10" position="160,60" picture="btn.png"/>
    <LoadingBar name="LoadingBar_Heal" position="320,60" picture="bar.png"/>
    <Panel name="Panel_money" position="900,20" size="300,80">
      <ImageView name="money" position="40,40" picture="btn.png"/>
      <Text name="Text_money" position="100,40"/>
      <ImageView name="diamond" position="190,40" picture="btn.png"/>
      <Text name="Text_diamond" position="250,40"/>
    </Panel>
    <Panel name="Panel_mode_building" position="500,10" size="300,100" visible="false">
      <ImageView name="gui_city_1" position="30,50" picture="btn.png"/>
      <Text name="Text_Point" position="120,50"/>
    </Panel>
  </Panel>
  <Panel name="Panel_bot" size="1280,200">
    <Button name="Button_Skill" position="850,100" normal="btn.png">
      <Sprite name="Sprite_Skill" position="40,40"/>
    </Button>
    <Button name="Button_Jump" position="1000,100" normal="btn.png"/>
    <Button name="Button_Bite" position="1150,100" normal="btn.png"/>
  </Panel>
  <Sprite name="Sprite_Bg_Move" position="200,150" picture="btn.png"/>
  <Sprite name="Sprite_Move" position="200,150" picture="btn.png"/>
</Node></UILayout>)";

// Node_UI has no position here, so the place where the test finds it has to come from the screen.
// Of the two buttons, Button_4_0 is the one that chooses the modern scheme.
constexpr const char* kSelectController = R"(<?xml version="1.0" encoding="UTF-8"?>
<UILayout version="1"><Node name="LayerSelectController" size="1280,720">
  <Panel name="Panel_Shade" size="1280,1100" touchEnabled="true"/>
  <Node name="Node_UI">
    <Text name="Text_Title" position="0,200"/>
    <Text name="Text_Control_Classic" position="-200,120"/>
    <Text name="Text_Control_Swipe" position="200,120"/>
    <Text name="Text_Classic_Tip" position="-200,-120"/>
    <Text name="Text_Modern_Tip" position="200,-120"/>
    <Button name="Button_4" position="-200,0" normal="btn.png"/>
    <Button name="Button_4_0" position="200,0" normal="btn.png"/>
  </Node>
</Node></UILayout>)";

// Stands in for the main menu, which the gameplay screen asks the navigator for.
class MenuStandIn : public engine::Scene {
 public:
  static MenuStandIn* create() {
    auto* scene = new MenuStandIn();
    EXPECT_TRUE(scene->init());
    scene->autorelease();
    return scene;
  }
};

class GS_GamePlayTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    session->getNavigator().install(SCREEN_MAIN_MENU, [](int) { return MenuStandIn::create(); });
    // These sizes are globals, so a test before this one may have left others in them; they are
    // set before any screen is laid out.
    DESIGN_SIZE_WIDTH = 1280;
    DESIGN_SIZE_HEIGHT = 720;
    WINDOW_SIZE_WIDTH = 1280;
    WINDOW_SIZE_HEIGHT = 720;
    content.write("HudScene.csb", kHud);
    content.write("LayerSelectController.csb", kSelectController);
    for (const char* picture : {"btn.png", "gui/bar_skill.png", "gui/gui_coin.png", "gui/gui_diamond.png",
                                "background.png", "background_city.png", "gui/skill_trex.png"}) {
      content.writePng(picture, 80, 80);
    }
    content.writePng("bar.png", 200, 20);
    content.writePng("gui/atlas_money.png", 26 * 12, 35);
    content.write("localize/en.plist", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
      <key>title_select_controller</key><string>Choose your controls</string>
      <key>endless_city_number</key><string>TOWN %d</string></dict></plist>)");
    services().texts->loadLanguage(LANG_EN);

    engine::Vector<LevelStorage*> records;
    for (int i = 0; i < 3; ++i) {
      LevelStorage* record = LevelStorage::create();
      record->setLock(i > 0);
      records.pushBack(record);
    }
    services().profile->setLevelStorages(records);
    services().profile->setCurrentLevel(records[0]);
    writeLevel(LevelFileBuilder().building(800, 2).building(1400, 2));
  }

  // A catalogue of three levels, all on the test's map, the current one at `levelIndex`.
  void setCatalogue(int levelIndex) {
    engine::Vector<LevelInfo*> levels;
    for (int i = 0; i < 3; ++i) {
      LevelInfo* info = LevelInfo::create();
      info->setMapUrl("test.plist");
      levels.pushBack(info);
    }
    services().catalogue->setLevelInfos(levels);
    services().catalogue->setLevelIndex(levelIndex);
  }

  // The screen running, its display loaded.
  GS_GamePlay* open(int levelIndex = 1, ControlType type = CONTROL_CLASSIC) {
    // The default index is 1 because the first level would ask for the control scheme and lay its
    // question over the display. The catalogue is filled before the screen is created from it.
    setCatalogue(levelIndex);
    screen = runGamePlay(type);
    return screen;
  }

  template <typename T = engine::Node>
  T* widget(const char* name) {
    return dynamic_cast<T*>(engine::ui::Helper::seekNodeByName(screen, name));
  }
  engine::EventDispatcher* input() { return director->getEventDispatcher(); }
  // Began and ended are sent with no frame between them. The default id 5 differs from the fingers
  // 1 and 2 of the pad tests, so a tap cannot be taken for one of those.
  void tapOn(const char* name, int id = 5) {
    engine::Node* node = widget(name);
    ASSERT_NE(node, nullptr) << name;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    input()->handleTouchBegan(id, at);
    input()->handleTouchEnded(id, at);
  }

  GS_GamePlay* screen = nullptr;
};

TEST_F(GS_GamePlayTest, TheDisplayComesAfterAFifthOfASecondInWhichNothingMoves) {
  setCatalogue(1);
  // Created by hand, since open() would return only after the display was loaded, and this test
  // watches the time before that.
  screen = GS_GamePlay::create(services());
  director->runWithScene(screen);
  Dino* dino = screen->getLevel()->getDino();
  input()->handleKey(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW, true);
  const engine::Vec2 start = dino->getPosition();
  // Twelve frames at 60 a second are the fifth of a second; the display comes in the frame after,
  // the thirteenth. Other tests step 13 frames for this reason.
  step(kDt, 12);
  EXPECT_FALSE(screen->getIsDisplayLoaded());
  EXPECT_EQ(dino->getPosition(), start);
  step(kDt);
  ASSERT_TRUE(screen->getIsDisplayLoaded());

  engine::Node* hud = screen->getHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getName(), "hudLayer");
  EXPECT_EQ(hud->getTag(), GS_GamePlay::kHudTag);
  EXPECT_EQ(hud->getParent(), screen->getInterfaceLayer());
  EXPECT_EQ(screen->getInterfaceLayer()->getName(), "gui");
  EXPECT_EQ(widget("Panel_bot")->getTag(), GS_GamePlay::kHudTag);
  EXPECT_EQ(widget("Panel_top")->getPosition(), engine::Vec2(640, 720));
  EXPECT_EQ(widget("Sprite_Move")->getOpacity(), 170);
  EXPECT_EQ(widget("Sprite_Bg_Move")->getOpacity(), 170);
  // Taken from the layout's pad sprites at (200, 150); the touch tests below count their distances
  // from this point.
  EXPECT_EQ(screen->getControls().getPadCentre(), engine::Vec2(200, 150));
  EXPECT_TRUE(widget("Panel_mode_building")->isVisible());
  EXPECT_EQ(screen->getSelectController(), nullptr) << "only the first level asks for the scheme";

  // The key held since the loading walks the dinosaur now.
  step(kDt, 10);
  EXPECT_GT(dino->getPosition().x, start.x);
}

TEST_F(GS_GamePlayTest, TheSchemeDecidesWhichButtonsShow) {
  struct Case {
    ControlType type;
    bool jump, bite;
  };
  for (const Case& c : {Case{CONTROL_CLASSIC, true, true}, Case{CONTROL_ALTERNATIVE, false, true},
                        Case{CONTROL_MODERN, false, false}}) {
    // Each scheme gets a new engine. The file utilities are copied by value before the purge,
    // since the search paths to the test's content would go with the old director.
    const engine::FileUtils files = *director->getFileUtils();
    engine::Director::purgeDirector();
    director = engine::Director::getInstance();
    *director->getFileUtils() = files;
    director->setRenderDevice(&device);
    director->setFrameSize(1280, 720);
    open(1, c.type);
    EXPECT_EQ(widget("Button_Jump")->isVisible(), c.jump) << c.type;
    EXPECT_EQ(widget("Button_Bite")->isVisible(), c.bite) << c.type;
    EXPECT_TRUE(widget("Button_Skill")->isVisible());
    EXPECT_TRUE(widget("Button_Pause")->isVisible());
    EXPECT_EQ(screen->getControls().getControlType(), c.type);
  }
}

TEST_F(GS_GamePlayTest, TheFirstLevelAsksForTheSchemeAndStoresTheChoice) {
  open(0, CONTROL_CLASSIC);
  ASSERT_NE(screen->getSelectController(), nullptr);
  EXPECT_EQ(widget<engine::ui::Text>("Text_Title")->getString(), "Choose your controls");
  EXPECT_EQ(widget("Node_UI")->getPosition(), engine::Vec2(640, 360));
  // One tap has to do several things at once, checked below: remove the question, store the
  // scheme, set the tutorial mark and change the buttons shown.
  tapOn("Button_4_0");
  EXPECT_EQ(screen->getSelectController(), nullptr);
  EXPECT_EQ(widget("Button_4_0"), nullptr) << "the layout is gone";
  EXPECT_EQ(services().profile->getControlType(), CONTROL_MODERN);
  EXPECT_TRUE(services().profile->getIsTutorial());
  EXPECT_EQ(savedProfileValue("control_type", -1).asInt(), CONTROL_MODERN);
  EXPECT_FALSE(widget("Button_Jump")->isVisible());
  EXPECT_FALSE(widget("Button_Bite")->isVisible());
}

TEST_F(GS_GamePlayTest, ABiteButtonTapThatEndsBeforeTheNextFrameStillBites) {
  open();
  Dino* dino = screen->getLevel()->getDino();
  step(kDt, 40);  // past the dinosaur's first bite interval
  // The finger is down and up again before the level's next update. A screen that just looked at
  // whether the button is held in that update would miss it, so the press has to be remembered
  // until then.
  tapOn("Button_Bite");
  step(kDt);
  EXPECT_TRUE(dino->getState() == DINO_ATTACK || dino->getState() == DINO_PRE_EAT) << dino->getState();
}

TEST_F(GS_GamePlayTest, ThePadTakesALeftHalfTouchAndWalksTheDinosaur) {
  open();
  Dino* dino = screen->getLevel()->getDino();
  const float x = dino->getPosition().x;
  // The touch is 200 points right of the centre at (200, 150). The knob follows the finger but
  // stops at 70 points, so it stands at x = 200 + 70 = 270.
  input()->handleTouchBegan(1, engine::Vec2(400, 150));
  EXPECT_EQ(widget("Sprite_Move")->getOpacity(), 255);
  EXPECT_EQ(widget("Sprite_Move")->getPosition(), engine::Vec2(270, 150)) << "at most 70 points out";
  step(kDt, 20);
  EXPECT_GT(dino->getPosition().x, x);
  input()->handleTouchEnded(1, engine::Vec2(400, 150));
  EXPECT_EQ(widget("Sprite_Move")->getOpacity(), 170);
  step(kDt, 15);
  EXPECT_EQ(widget("Sprite_Move")->getPosition(), engine::Vec2(200, 150)) << "back to the centre";
}

// On a phone one thumb holds the pad while the other bites: the second finger must not
// take the pad from the first, and the first must not stop the bite.
class TwoFingersTest : public GS_GamePlayTest, public ::testing::WithParamInterface<ControlType> {};

TEST_P(TwoFingersTest, TheDinosaurWalksAndBitesWithTwoFingersDown) {
  open(1, GetParam());
  Dino* dino = screen->getLevel()->getDino();
  step(kDt, 40);  // past the dinosaur's first bite interval
  const float x = dino->getPosition().x;
  input()->handleTouchBegan(1, engine::Vec2(260, 150));
  step(kDt, 10);
  ASSERT_GT(dino->getPosition().x, x) << "the pad walks";
  ASSERT_EQ(screen->getControls().getPadTouch(), 1);

  // Classic and alternative: the bite button; modern: a tap anywhere off the pad.
  engine::Vec2 at(900, 500);
  if (GetParam() != CONTROL_MODERN) {
    engine::Node* bite = widget("Button_Bite");
    at = bite->convertToWorldSpace(engine::Vec2(bite->getContentSize().width / 2, 40));
  }
  input()->handleTouchBegan(2, at);
  // The modern scheme answers to a tap, so the finger is lifted before the frame. In the other
  // schemes it stays on the button through the frame and is lifted further down.
  if (GetParam() == CONTROL_MODERN) input()->handleTouchEnded(2, at);
  step(kDt);
  EXPECT_EQ(dino->getState(), DINO_ATTACK) << "the second finger bites";
  EXPECT_EQ(screen->getControls().getPadTouch(), 1) << "the first finger keeps the pad";
  EXPECT_TRUE(screen->getControls().getRight());
  if (GetParam() != CONTROL_MODERN) input()->handleTouchEnded(2, at);
  input()->handleTouchEnded(1, engine::Vec2(260, 150));
  // -1 stands for no finger on the pad; it may appear only after finger 1 itself is lifted.
  EXPECT_EQ(screen->getControls().getPadTouch(), -1);
}

INSTANTIATE_TEST_SUITE_P(EveryScheme, TwoFingersTest,
                         ::testing::Values(CONTROL_CLASSIC, CONTROL_ALTERNATIVE, CONTROL_MODERN));

// Releasing the pad and tapping at once is the most natural sequence of the schemes that
// tap: the tap must not stop the knob on its way back.
class KnobReturnTest : public GS_GamePlayTest, public ::testing::WithParamInterface<ControlType> {};

TEST_P(KnobReturnTest, TheKnobReturnsToTheCentreWhenAnotherTouchComesDuringItsReturn) {
  open(1, GetParam());
  input()->handleTouchBegan(1, engine::Vec2(400, 150));
  step(kDt, 2);
  input()->handleTouchEnded(1, engine::Vec2(400, 150));
  step(kDt, 3);
  // This touch lands in the right half, where it cannot take the pad, three frames into the knob's
  // return. If it cancelled the movement, the knob would stay off centre and the last check would
  // fail.
  input()->handleTouchBegan(2, engine::Vec2(900, 400));
  step(kDt, 2);
  input()->handleTouchEnded(2, engine::Vec2(900, 400));
  step(kDt, 15);
  EXPECT_EQ(widget("Sprite_Move")->getPosition(), engine::Vec2(200, 150)) << "back to the centre";
}

INSTANTIATE_TEST_SUITE_P(EveryScheme, KnobReturnTest,
                         ::testing::Values(CONTROL_CLASSIC, CONTROL_ALTERNATIVE, CONTROL_MODERN));

TEST_F(GS_GamePlayTest, TheDisplayShowsTheSkillCooldownAndTheHitPoints) {
  open();
  Dino* dino = screen->getLevel()->getDino();
  // A remaining cooldown of 0.75 is shown as 25 percent: the percentage grows as the time runs
  // down. While it shows, the skill's own picture is hidden, and at 0 the two change places.
  dino->setCurrentSkillCooldown(0.75f);
  dino->setCurrentHp(40);
  step(kDt);
  ASSERT_NE(screen->getSkillCooldown(), nullptr);
  EXPECT_TRUE(screen->getSkillCooldown()->isVisible());
  EXPECT_NEAR(screen->getSkillCooldown()->getPercentage(), 25, 0.5f);
  EXPECT_FALSE(widget("Sprite_Skill")->isVisible());
  EXPECT_FLOAT_EQ(widget<engine::ui::LoadingBar>("LoadingBar_Heal")->getPercent(), 40);
  dino->setCurrentSkillCooldown(0);
  step(kDt);
  EXPECT_FALSE(screen->getSkillCooldown()->isVisible());
  EXPECT_TRUE(widget("Sprite_Skill")->isVisible());
}

TEST_F(GS_GamePlayTest, MoneyIsCreditedAtOnceAndFliesToItsCounter) {
  services().profile->setGold(1000);
  services().profile->setDiamond(3);
  open();
  EXPECT_EQ(widget<engine::ui::Text>("Text_money")->getString(), "1,000");
  EXPECT_EQ(widget<engine::ui::Text>("Text_diamond")->getString(), "3");
  const std::size_t before = screen->getInterfaceLayer()->getChildrenCount();
  // The first argument picks the currency: 0 is gold, 1 is diamonds, and the 2 used at the end of
  // the test credits nothing.
  screen->playMoneyEffect(0, 7, screen->getLevel()->getDino()->getPosition());
  // The profile changes at once and the counter later, so a level that ends while a coin is in
  // flight loses no money.
  EXPECT_EQ(services().profile->getGold(), 1007);
  EXPECT_EQ(widget<engine::ui::Text>("Text_money")->getString(), "1,000") << "the counter waits for the coin";
  // The coin and the amount "/7".
  EXPECT_EQ(screen->getInterfaceLayer()->getChildrenCount(), before + 2);
  bool amountShown = false;
  for (engine::Node* child : screen->getInterfaceLayer()->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child))
      amountShown = amountShown || label->getString() == "/7";
  }
  EXPECT_TRUE(amountShown);
  step(kDt, 60);
  EXPECT_EQ(widget<engine::ui::Text>("Text_money")->getString(), "1,007");

  screen->playMoneyEffect(1, 2, screen->getLevel()->getDino()->getPosition());
  EXPECT_EQ(services().profile->getDiamond(), 5);
  step(kDt, 90);
  EXPECT_EQ(widget<engine::ui::Text>("Text_diamond")->getString(), "5");
  step(kDt, 60);
  EXPECT_EQ(screen->getInterfaceLayer()->getChildrenCount(), before) << "the effects removed themselves";

  screen->playMoneyEffect(2, 50, engine::Vec2::ZERO);
  EXPECT_EQ(services().profile->getGold(), 1007);
  EXPECT_EQ(services().profile->getDiamond(), 5);
}

// Quitting a level from the pause menu keeps what was picked up, gold and diamonds alike,
// on disk at once.
TEST_F(GS_GamePlayTest, MoneyPickedUpIsSavedWhenTheLevelIsQuit) {
  services().profile->setGold(1000);
  services().profile->setDiamond(3);
  // The old amounts are written to the file first, so 1007 and 5 can be found there only if they
  // were saved after the pick-up.
  services().profile->saveMoney();
  open();
  screen->playMoneyEffect(0, 7, screen->getLevel()->getDino()->getPosition());
  screen->playMoneyEffect(1, 2, screen->getLevel()->getDino()->getPosition());
  // The handler is called directly, with no sender, so the test needs no pause menu.
  screen->buttonQuitTouch(nullptr, engine::ui::Widget::TouchEventType::ENDED);
  // The file itself is read, not the profile in memory, which would show the new amounts even if
  // nothing had been stored.
  const engine::ValueMap stored = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(
      engine::Director::getInstance()->getUserDefault()->getFilePath());
  ASSERT_TRUE(stored.count("gold") && stored.count("diamond"));
  EXPECT_EQ(stored.at("gold").asLongLong(), 1007);
  EXPECT_EQ(stored.at("diamond").asLongLong(), 5);
}

// The fixture writes no results layout, so the screen has to finish the level without one. The
// level played has index 1, so the win unlocks record 2, which SetUp() locked.
TEST_F(GS_GamePlayTest, AWonLevelWithoutItsResultsLayoutStillUnlocksTheNextSavesAndReturnsToTheMenu) {
  open();
  const int rewardsBefore = services().catalogue->getNumGamePlayReward();
  for (Building* building : screen->getLevel()->getMapGame()->getBuildings()) building->setIsDestroyed(true);
  // The screen goes in the frame that sees the end.
  const int frames = [&] {
    // Counts the frames until the menu runs. The limit of 400 keeps a screen that never leaves
    // from hanging the test, and the -1 then fails the check that follows.
    for (int i = 1; i < 400; ++i) {
      step(kDt);
      if (dynamic_cast<MenuStandIn*>(director->getRunningScene())) return i;
    }
    return -1;
  }();
  EXPECT_GT(frames, 150) << "the win comes 2.5 seconds after the last building";
  const int rewards = services().catalogue->getNumGamePlayReward() - rewardsBefore;
  EXPECT_GE(rewards, 1);
  EXPECT_LE(rewards, 3);
  EXPECT_FALSE(services().profile->getLevelStorages()[2]->getLock());
  EXPECT_TRUE(engine::Director::getInstance()->getFileUtils()->isFileExist(content.getFolder() + "SaveGame.xml"));
}

TEST_F(GS_GamePlayTest, ALevelThatCannotBeLoadedReturnsToTheMenu) {
  // Replaces the level written by SetUp(), so the file is there but cannot be read as a level.
  content.write("level/test.plist", "not a level");
  LogCapture log;
  setCatalogue(1);
  screen = GS_GamePlay::create(services());
  director->runWithScene(screen);
  step(kDt, 2);
  EXPECT_NE(dynamic_cast<MenuStandIn*>(director->getRunningScene()), nullptr);
  EXPECT_TRUE(log.contains("level/test.plist"));
}

TEST_F(GS_GamePlayTest, EndlessCitiesFollowOneAnotherWithTheirBannerAndTheDinosaursHitPoints) {
  LevelFileBuilder city;
  city.building(800, 1).time(10);
  // The same small map goes into all seven files, so it does not matter which of them comes next.
  for (const char* name :
       {"level1.1", "level1.2", "level2.1", "level2.2", "level3.1", "level3.2", "level3.3"}) {
    content.write(std::string("level/endless/") + name + ".plist", city.plist());
  }
  services().catalogue->setIsEndlessGame(true);
  services().catalogue->setNEndlessCity(0);
  open();
  // Looks the banner up anew on each call, because a new city brings a new one and it leaves the
  // display after a while; an empty string means there is none.
  auto banner = [&] {
    auto* label = dynamic_cast<engine::Label*>(screen->getInterfaceLayer()->getChildByName("cityBanner"));
    return label ? label->getString() : std::string();
  };
  // The banner is the language table's text with the city's number.
  EXPECT_EQ(banner(), "TOWN 1");

  for (int city = 2; city <= 3; ++city) {
    GameLevel* before = screen->getLevel();
    before->getDino()->setCurrentHp(55);
    before->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
    // The city's objective, held so that the next city's cannot take its address.
    const engine::RefPtr<LevelMode> beforeObjective = before->getLevelMode();
    auto sameCity = [&] { return screen->getLevel()->getLevelMode() == beforeObjective.get(); };
    int frames = 0;
    while (sameCity() && frames < 3000) {
      step(kDt);
      ++frames;
    }
    ASSERT_FALSE(sameCity()) << "city " << city;
    // The counter holds finished cities: in city 2 one is done, in city 3 two. The banner shows
    // the city being played, one more.
    EXPECT_EQ(services().catalogue->getNEndlessCity(), city - 1);
    EXPECT_EQ(screen->getLevel()->getDino()->getCurrentHp(), 55) << "hit points carry over";
    EXPECT_FALSE(screen->getIsDisplayLoaded());
    step(kDt, 13);
    EXPECT_EQ(banner(), "TOWN " + std::to_string(city));
  }
  step(kDt, 200);
  EXPECT_EQ(banner(), "") << "the banner went on its way";
}

TEST_F(GS_GamePlayTest, AGameplayScreenThatReplacesAnotherKeepsItsOwnLevel) {
  open();
  // Each level's objective is held here, so a level made later cannot take an earlier
  // one's address: the objectives tell the levels apart.
  const engine::RefPtr<LevelMode> firstObjective = screen->getLevel()->getLevelMode();
  // Created while the first screen still runs, so for a moment both exist and share one place for
  // the level in the services.
  GS_GamePlay* second = GS_GamePlay::create(services());
  GameLevel* level = second->getLevel();
  const engine::RefPtr<LevelMode> secondObjective = level->getLevelMode();
  ASSERT_NE(secondObjective.get(), nullptr);
  EXPECT_NE(secondObjective.get(), firstObjective.get()) << "a fresh level, not the one already loaded";
  director->replaceScene(second);
  // In this frame the first screen leaves. Its clean-up must not empty the services' level, which
  // by now belongs to the second.
  step(kDt);
  ASSERT_EQ(director->getRunningScene(), second);
  ASSERT_TRUE(services().level.has());
  EXPECT_EQ(services().level->getLevelMode(), secondObjective.get())
      << "the replaced screen leaves the new screen's level alone";
  EXPECT_EQ(level->getGSGamePlay(), second);
  step(kDt, 30);
  EXPECT_TRUE(second->getIsDisplayLoaded());
  EXPECT_EQ(level->getMapGame()->getBuildings().size(), 2u);
}

// A dinosaur far above the level's upper limit (a roof of the tallest city): the world
// camera rises so that its picture shows whole under the display's top bar.
TEST_F(GS_GamePlayTest, TheDinosaursHeadStaysInViewUnderTheTopBarHighAboveTheStreet) {
  open();
  Dino* dino = screen->getLevel()->getDino();
  // 3000 points up is less than the camera can climb in the 90 frames that follow: 1.5 seconds at
  // 2500 points a second are 3750.
  dino->setUnitPosition(dino->getUnitPosition() + engine::Vec2(0, 3000));
  // The chase is capped at 2500 points a second.
  step(kDt, 90);
  engine::Camera* camera = services().camera->getCamera();
  const engine::Rect picture = dino->getSprite()->getBoundingBox();
  // Both points are converted to world space, and their difference is the height of the picture's
  // top above the view's lower edge.
  const float topOnScreen = screen->getMapLayer()->convertToWorldSpace(engine::Vec2(0, picture.getMaxY())).y -
                            camera->getParent()->convertToWorldSpace(camera->getPosition()).y;
  // With the view 720 points high and the bar 120, the limit is 600; the picture's top has to lie
  // above 500 and no higher than 600.
  const float underTheBar = camera->getViewSize().height - widget("Panel_top")->getContentSize().height;
  EXPECT_LE(topOnScreen, underTheBar);
  EXPECT_GT(topOnScreen, underTheBar - 100) << "the view is not lifted further than needed";
}

TEST_F(GS_GamePlayTest, ResizingTheWindowKeepsTheLevelAndMovesTheTopBar) {
  open();
  GameLevel* level = screen->getLevel();
  const engine::Vec2 at = level->getDino()->getPosition();
  director->setFrameSize(1500, 750);
  step(kDt);
  EXPECT_EQ(screen->getLevel(), level);
  EXPECT_EQ(level->getDino()->getPosition(), at);
  // The width stays 1280 design points, so the new height is 1280 × 750 / 1500 = 640, and the bar
  // sits at that edge.
  EXPECT_EQ(widget("Panel_top")->getPosition(), engine::Vec2(640, 640));
  // The world keeps its proportions: the camera shows the new shape, the design height of it.
  engine::Camera* camera = services().camera->getCamera();
  // The window is twice as wide as high, so at a height of 720 the world camera sees 1440 points.
  // The display keeps its width and the world its height, so the two use different scales after a
  // resize.
  EXPECT_EQ(camera->getViewSize(), engine::Size(1440, 720));
  EXPECT_EQ(camera->getParent(), screen->getMapLayer());
  EXPECT_EQ(camera->getCameraFlag(), engine::CameraFlag::USER1);
  // The pad's side follows the new width (still 1280 design points wide).
  input()->handleTouchBegan(1, engine::Vec2(630, 200));
  // 630 is just left of the middle, 1280 / 2 = 640, so finger 1 takes the pad.
  EXPECT_EQ(screen->getControls().getPadTouch(), 1);
}

}  // namespace

namespace {

TEST_F(GS_GamePlayTest, TheSheriffsMarkerAppearsWithHimStaysOnTheScreenAndHidesWhenHeDies) {
  open();
  step(kDt);
  EXPECT_EQ(screen->getSheriffMarker().getLabel(), nullptr) << "no sheriff, no marker";
  MapGame* map = screen->getLevel()->getMapGame();
  map->addSheriff();
  MapObject* sheriff = map->getSheriff();
  ASSERT_NE(sheriff, nullptr);
  // Far to the right of the view: the label keeps 100 points inside the screen.
  sheriff->setUnitPosition(engine::Vec2(services().camera->getPosition().x + 5000, 120));
  step(kDt);
  // Held by a RefPtr, because resetGame() takes the label off the display and the last check still
  // asks it for its parent.
  engine::RefPtr<engine::Sprite> label = screen->getSheriffMarker().getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), screen->getInterfaceLayer()) << "a part of the display, not of the city";
  EXPECT_TRUE(label->isVisible());
  EXPECT_FLOAT_EQ(label->getPosition().x, 1280 - 100);
  // Its arrow points right, towards him.
  EXPECT_GT(screen->getSheriffMarker().getArrow()->getPosition().x, 50);

  // After his death the label is merely hidden; resetGame() then removes it altogether.
  sheriff->setHp(0);
  step(kDt);
  EXPECT_FALSE(label->isVisible());
  screen->resetGame();
  EXPECT_EQ(screen->getSheriffMarker().getLabel(), nullptr);
  EXPECT_EQ(label->getParent(), nullptr);
}

}  // namespace
