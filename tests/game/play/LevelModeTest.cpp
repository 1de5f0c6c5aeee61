/*
 * Drives the objectives of a level through play and checks the progress they count, what they show
 * in the top bar and when they call the level won. The fixture parses a small layout into a node
 * tree; most tests start a level, hand that tree to its objective, mark buildings as destroyed and
 * run frames. Counts and panels are then read back by node name. The level has to be started
 * before the layout is shown, because the layout is hung into the scene that the start sets
 * running. A separate table test steps the progress arithmetic with no level at all.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/play/BuildingMode.h"
#include "game/play/HuntingMode.h"
#include "game/play/PlayTestSupport.h"
#include "game/play/WaveMode.h"
#include "game/world/MapObject.h"
#include "support/LogCapture.h"

namespace {

using namespace playtest;

// The top bar of the display with the three objectives' panels, hidden as the layout has them.
constexpr const char* kTopBar = R"(<?xml version="1.0" encoding="UTF-8"?>
<UILayout version="1"><Node name="HudScene" size="1280,720">
  <Panel name="Panel_top" position="640,720" anchor="0.5,1" size="1280,120">
    <Panel name="Panel_mode_building" position="400,10" size="300,100" visible="false">
      <ImageView name="gui_city_1" position="30,50"/>
      <Text name="Text_Point" position="120,50"/>
    </Panel>
    <Panel name="Panel_mode_destroy" position="400,10" size="400,100" visible="false">
      <LoadingBar name="LoadingBar_Hunting" position="40,40" anchor="0,0.5" picture="bar.png" scale="1.5,1"/>
      <Text name="Text_CurrrentPoint" position="200,80"/>
      <Node name="Particle_Progress" position="40,40"/>
    </Panel>
    <Panel name="Panel_mode_wave" position="400,10" size="400,100" visible="false">
      <ImageView name="wave_timeline" position="30,40" anchor="0,0.5" scale="2,1"/>
      <ImageView name="wave_icon" position="30,40"/>
    </Panel>
  </Panel>
</Node></UILayout>)";

class LevelModeTest : public PlayFixture {
 protected:
  // The engine has to be up before the layout is parsed, and the pictures are in the content
  // folder by then. The width of bar.png matters: 200 points at the layout's scale of 1.5 give the
  // 300 points that the hunting test reckons with.
  void SetUp() override {
    PlayFixture::SetUp();
    content.writePng("bar.png", 200, 20);
    content.writePng("gui/gui_icon_mode_building.png", 16, 16);
    content.writePng("gui/gui_icon_mode_destroy.png", 16, 16);
    hud = engine::ui::LayoutReader::createNodeFromText(kTopBar, "HudScene.csb");
  }
  engine::Node* topBar() { return engine::ui::Helper::seekNodeByName(hud.get(), "Panel_top"); }
  // The display in the running scene (its actions run there), handed to the level's objective.
  LevelMode* showObjective(GameLevel* level) {
    // Needs a running scene, so startLevel has to come first.
    director->getRunningScene()->addChild(hud.get());
    level->getLevelMode()->initGUI(topBar());
    return level->getLevelMode();
  }
  engine::Node* find(const char* name) { return engine::ui::Helper::seekNodeByName(hud.get(), name); }
  // The name has to be that of a Text in the layout, since the result of the cast is used
  // directly.
  std::string text(const char* name) { return dynamic_cast<engine::ui::Text*>(find(name))->getString(); }

  // Holds the tree from SetUp on, so find() and text() work whether or not it has been added to a
  // scene.
  engine::RefPtr<engine::Node> hud;
};

// Fills in the virtual methods with empty bodies, so that the percent arithmetic of LevelMode can
// be stepped without a level, a file or a display.
class PercentProbe : public LevelMode {
 public:
  void initGUI(engine::Node*) override {}
  bool isLevelComplete(GameLevel*) override { return false; }
  void loadMode(const engine::ValueMap&) override {}
  void update(float, GameLevel*) override {}
  void onFinish() override {}
};

TEST(LevelModeProgressTest, TheShownProgressChasesTheReachedOne) {
  struct Case {
    const char* name;
    float target, current, speed;
    std::vector<float> expected;  // after each step
  };
  // A gap of exactly 10 still gets the double step: at 40 of 50 the next value is 42, and only
  // then, 8 behind, does it go on to 43. The bar that heads for 100 differs: from 90 on it moves
  // by 0.5, although it is also 10 behind there.
  const Case cases[] = {
      {"a full bar from 80: 2 per frame up to 90, then 0.5",
       100,
       80,
       1,
       {82, 84, 86, 88, 90, 90.5f, 91, 91.5f}},
      {"10 or more behind: twice the speed", 50, 30, 1, {32, 34, 36, 38, 40, 42, 43, 44}},
      {"never past the reached progress", 41, 38.5f, 1, {39.5f, 40.5f, 41, 41}},
      {"the waves' slow chase", 30, 0, 0.02f, {0.04f, 0.08f}},
      {"nothing reached, nothing shown", 0, 0, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    PercentProbe mode;
    mode.setTargetPercent(c.target);
    mode.setCurrentPercent(c.current);
    mode.setPercentSpeed(c.speed);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      mode.updateCurrentPercent();
      EXPECT_FLOAT_EQ(mode.getCurrentPercent(), c.expected[i]) << c.name << ", step " << i + 1;
    }
  }
}

TEST_F(LevelModeTest, TheBuildingModeCountsTheBuildingsDownAndPulsesTheCityIcon) {
  GameLevel* level = startLevel(LevelFileBuilder().building(800, 2).building(1400, 3).building(2000, 1));
  auto* mode = dynamic_cast<BuildingMode*>(level->getLevelMode());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->getNumberOfBuildings(), 3);
  showObjective(level);
  EXPECT_TRUE(find("Panel_mode_building")->isVisible());
  EXPECT_FALSE(find("Panel_mode_destroy")->isVisible());
  EXPECT_EQ(text("Text_Point"), "0/3");

  // A frame without a loss leaves the icon at rest, so the action found after the next frame comes
  // from the destroyed building.
  frame(level);
  EXPECT_EQ(find("gui_city_1")->getNumberOfRunningActions(), 0u);
  level->getMapGame()->getBuildings()[1]->setIsDestroyed(true);
  frame(level);
  EXPECT_EQ(text("Text_Point"), "1/3");
  EXPECT_EQ(find("gui_city_1")->getNumberOfRunningActions(), 1u);
  // The map dropped it in the same frame: it is counted once.
  EXPECT_EQ(level->getMapGame()->getBuildings().size(), 2u);
  EXPECT_EQ(level->getDino()->getNumberBuildingKilled(), 1);
  EXPECT_FALSE(mode->isLevelComplete(level));

  // Both remaining buildings fall in the same frame, and the count has to go from 1/3 straight to
  // 3/3.
  for (Building* building : level->getMapGame()->getBuildings()) building->setIsDestroyed(true);
  frame(level);
  EXPECT_EQ(text("Text_Point"), "3/3");
  EXPECT_TRUE(mode->isLevelComplete(level));
}

// Zero of zero buildings counts as complete on the first frame. The level also runs here without
// initGUI having been called.
TEST_F(LevelModeTest, ACityWithoutBuildingsIsWonAtOnce) {
  GameLevel* level = startLevel(LevelFileBuilder());
  frame(level);
  EXPECT_TRUE(level->getIsFinished());
}

TEST_F(LevelModeTest, TheHuntingBarRidesItsMarkerAndEndsTwentyFramesAfterNinety) {
  // SetUp has left a catalogue with the building mode, so the mode has to be replaced before
  // startLevel.
  setCatalogue(MODE_HUNTING);
  // The file's time value serves this mode as the target score. At 10 it equals what one building
  // is worth, so a single loss takes the reached progress to 100 percent.
  GameLevel* level = startLevel(LevelFileBuilder().building(800, 1).time(10));
  auto* mode = dynamic_cast<HuntingMode*>(level->getLevelMode());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->getTargetScore(), 10);
  showObjective(level);
  EXPECT_TRUE(find("Panel_mode_destroy")->isVisible());
  EXPECT_FALSE(find("Particle_Progress")->isVisible());
  EXPECT_EQ(text("Text_CurrrentPoint"), "0/10");

  // A building is worth 10: the score is reached at once, the bar takes its time.
  level->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
  frame(level);
  EXPECT_EQ(mode->getScore(), 10);
  EXPECT_EQ(mode->getTargetPercent(), 100);
  EXPECT_EQ(mode->getCurrentPercent(), 2);
  EXPECT_EQ(text("Text_CurrrentPoint"), "10/10");
  engine::Node* marker = find("Particle_Progress");
  EXPECT_TRUE(marker->isVisible());
  // The bar is 200 points wide at horizontal scale 1.5.
  EXPECT_FLOAT_EQ(marker->getPositionX(), 40 + 300 * 2 / 100.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find("LoadingBar_Hunting"))->getPercent(), 2);

  // The bar stands at 2 after the first frame; 44 more steps of 2 bring it to 90.
  const int toNinety = framesUntil(level, [&] { return mode->getCurrentPercent() >= 90; });
  EXPECT_EQ(toNinety, 44);
  // The last 10 percent go at 0.5 per frame, which makes 20 frames. The level ends with the shown
  // bar, not with the score, which was reached long before.
  const int toEnd = framesUntil(level, [&] { return level->getIsFinished(); });
  EXPECT_EQ(toEnd, 20);
}

// Calls loadMode directly with the one key it needs, so no level file is written or started.
TEST_F(LevelModeTest, AHuntingTargetThatIsNotAboveZeroIsOne) {
  for (float time : {0.0f, -5.0f}) {
    HuntingMode* mode = HuntingMode::create();
    engine::ValueMap file;
    file["time"] = engine::Value(time);
    mode->loadMode(file);
    EXPECT_EQ(mode->getTargetScore(), 1) << time;
  }
}

TEST_F(LevelModeTest, TheWaveModeCallsTheSheriffOnceWhenTheWavesHaveRunOut) {
  setCatalogue(MODE_WAVE);
  LevelFileBuilder file;
  file.building(800, 1).wave(0, 1);
  writeLevel(file);
  engine::Scene* scene = runScene();
  layer = engine::Layer::create();
  scene->addChild(layer);
  // These are the steps of startLevel written out, which lets the sheriff's creator be in place
  // before initGame runs.
  GameLevel* level = services().level.get();
  level->setParent(layer);
  int sheriffs = 0;
  level->getMapGame()->getUnitFactory().setSheriffCreator([&sheriffs] {
    ++sheriffs;
    auto* sheriff = new MapObject();
    // Hit points above zero keep the objective open; further down they are set to 0 to complete
    // it.
    sheriff->setHp(100);
    sheriff->autorelease();
    return sheriff;
  });
  ASSERT_TRUE(level->initGame(services()));
  auto* mode = dynamic_cast<WaveMode*>(level->getLevelMode());
  ASSERT_NE(mode, nullptr);
  showObjective(level);
  EXPECT_FLOAT_EQ(mode->getPercentSpeed(), 0.02f);
  EXPECT_TRUE(find("Panel_mode_wave")->isVisible());

  const int frames = framesUntil(level, [&] { return mode->getIsSheriffCalled(); });
  // framesUntil gives -1 when its limit runs out, so this also fails if the sheriff is never
  // called.
  ASSERT_GT(frames, 0);
  EXPECT_EQ(sheriffs, 1);
  EXPECT_NE(level->getMapGame()->getSheriff(), nullptr);
  // The marker travels with the clock: timeline scale 2 × 260 points.
  EXPECT_FLOAT_EQ(find("wave_icon")->getPositionX(), 30 + 2 * 260 * mode->getCurrentPercent() / 100);
  // Two more seconds of play must neither call a second sheriff nor end the level while the first
  // one lives.
  for (int i = 0; i < 120; ++i) frame(level);
  EXPECT_EQ(sheriffs, 1);
  EXPECT_FALSE(mode->isLevelComplete(level));
  EXPECT_FALSE(level->getIsFinished());
  level->getMapGame()->getSheriff()->setHp(0);
  EXPECT_TRUE(mode->isLevelComplete(level));
}

TEST_F(LevelModeTest, TheFinishedObjectiveFliesItsIconOutOfThePanel) {
  GameLevel* level = startLevel(LevelFileBuilder().building(800, 1));
  showObjective(level);
  engine::Node* panel = find("Panel_mode_building");
  const std::size_t before = panel->getChildrenCount();
  level->getLevelMode()->onFinish();
  ASSERT_EQ(panel->getChildrenCount(), before + 1);
  // onFinish appends the icon as the last child, which the count above has just confirmed.
  engine::Node* icon = panel->getChildren().back();
  EXPECT_EQ(icon->getPosition(), engine::Vec2(100, 250));
  // 31 frames are a little over half a second, enough for the flight to have ended.
  step(kDt, 31);
  // The icon is a child of the panel, so its position is relative to it: 640 - 400 = 240.
  EXPECT_NEAR(icon->getPositionX(), 640 - panel->getPositionX(), 0.01f);
  EXPECT_NEAR(icon->getPositionY(), -50, 0.01f);
  EXPECT_GT(icon->getNumberOfRunningActions(), 0u) << "still pulsing";
}

TEST_F(LevelModeTest, AModeWhosePanelIsMissingIsReportedAndStillCounts) {
  GameLevel* level = startLevel(LevelFileBuilder().building(800, 1));
  // The capture has to exist before initGUI, which writes the message.
  LogCapture log;
  engine::RefPtr<engine::Node> empty = engine::Node::create();
  level->getLevelMode()->initGUI(empty.get());
  EXPECT_TRUE(log.contains("Panel_mode_building"));
  level->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
  frame(level);
  EXPECT_TRUE(level->getIsFinished());
  // Nothing is checked afterwards: the call only has to return although there is no panel for an
  // icon to fly from.
  level->getLevelMode()->onFinish();
}

}  // namespace
