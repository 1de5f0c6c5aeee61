#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"
#include "game/play/harness/ScriptedPlay.h"
#include "game/world/MapBullet.h"
#include "game/world/MapGame.h"

namespace {

TEST(ScriptedPlayTest, TheStillMainMenuStopsDrawingAndAPressDrawsTheNextFrame) {
  GameHarness game;
  reachMenu(game);
  engine::Director* director = engine::Director::getInstance();
  game.step(5);
  EXPECT_FALSE(director->wasLastFrameDrawn()) << "nothing moves on the menu";
  // Pressing the play button sinks it: drawn at once, then still again while it is held.
  const std::optional<engine::Vec2> play = game.findText(game.services().texts->getText("play"));
  ASSERT_TRUE(play);
  game.mouseDown(*play);
  game.step();
  EXPECT_TRUE(director->wasLastFrameDrawn());
  game.step(3);
  EXPECT_FALSE(director->wasLastFrameDrawn());
  game.mouseUp(*play);
  game.step();
  // In a level everything moves: every frame is drawn.
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_ChooseLevel>() != nullptr; }, 10), 0);
  game.step(30);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  waitForDisplay(game);
  for (int i = 0; i < 10; ++i) {
    game.step();
    EXPECT_TRUE(director->wasLastFrameDrawn()) << "frame " << i;
  }
}

// A long run draws one frame in a few: in a level, where every frame would be drawn, only
// those are, and drawing every frame again draws the next one.
TEST(ScriptedPlayTest, DrawingOneFrameInFourDrawsEveryFourthFrameOfALevel) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  engine::Director* director = engine::Director::getInstance();
  game.setDrawingOneFrameIn(4);
  int drawn = 0;
  for (int i = 0; i < 12; ++i) {
    game.step();
    if (director->wasLastFrameDrawn()) ++drawn;
  }
  EXPECT_EQ(drawn, 3);
  game.setDrawingOneFrameIn(1);
  game.step();
  EXPECT_TRUE(director->wasLastFrameDrawn());
}

TEST(ScriptedPlayTest, FromAFirstStartToTheFirstLevelWonWithTheClassicControls) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  ASSERT_NE(game.getLevel(), nullptr);
  EXPECT_EQ(game.getLevel()->getLevelFile(), "level/level1.plist");

  // The first level asks for the control scheme.
  ASSERT_NE(game.getGamePlay()->getSelectController(), nullptr);
  ASSERT_TRUE(game.clickNode("Button_4"));
  EXPECT_EQ(game.getGamePlay()->getSelectController(), nullptr);
  EXPECT_EQ(game.services().profile->getControlType(), CONTROL_CLASSIC);
  EXPECT_EQ(game.getGamePlay()->getControls().getControlType(), CONTROL_CLASSIC);

  MapGame* map = game.getMap();
  const std::size_t buildings = map->getBuildings().size();
  ASSERT_GT(buildings, 0u);
  Dino* dino = game.getDino();

  // The mouse drives the pad: held to the right of its centre, the dinosaur walks right;
  // a click on the jump button jumps.
  const float startX = dino->getPosition().x;
  const engine::Vec2 pad = game.getGamePlay()->getControls().getPadCentre();
  game.mouseDown(pad + engine::Vec2(60, 0));
  game.step(40);
  EXPECT_GT(dino->getPosition().x, startX + 50);
  game.mouseUp(pad + engine::Vec2(60, 0));
  game.step(20);
  ASSERT_TRUE(game.clickNode("Button_Jump"));
  EXPECT_TRUE(dino->getIsAir());
  game.step(60);

  // Walk, climb and bite with the pad and the display's buttons until the first falls.
  LevelBot bot(game, LevelBot::Input::CLASSIC_TOUCHES);
  bool climbed = false;
  int frames = 0;
  while (map->getBuildings().size() == buildings && frames < 60 * 60) {
    bot.playFrame();
    climbed = climbed || dino->getIsClimbing();
    ++frames;
  }
  EXPECT_GT(dino->getPosition().x, startX) << "it walked";
  EXPECT_TRUE(climbed);
  EXPECT_GT(bot.getBitesPressed(), 0);
  ASSERT_EQ(map->getBuildings().size(), buildings - 1) << "a building collapsed within a minute";
  EXPECT_EQ(dino->getNumberBuildingKilled(), 1);

  // And every other one, to the win (the rest need not be drawn).
  game.setDrawing(false);
  EXPECT_EQ(bot.playLevel(60 * 60 * 5), END_WIN);
  EXPECT_EQ(dino->getNumberBuildingKilled(), static_cast<int>(buildings));

  // The end of the level shows the results, with the next level unlocked and saved.
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay()->getIsResultsShown(); }, 10), 0);
  EXPECT_NE(game.getGamePlay()->getEndGameLayer(), nullptr);
  EXPECT_FALSE(game.services().profile->getLevelStorages()[1]->getLock());
  EXPECT_EQ(GS_GamePlay::getReachedLevel(game.services()), 1);
}

// The instruction the first level's tutorial shows now, or "" when it shows none.
std::string tutorialInstruction(GameHarness& game) {
  auto* text = dynamic_cast<engine::ui::Text*>(game.findNode("Text_tut"));
  return text && text->isVisible() ? text->getString() : "";
}

std::string text(GameHarness& game, const char* key) { return game.services().texts->getText(key); }

// The first level teaches walking, jumping and biting, one step after the other, each
// completed only by its own command, in the words of the input the player is using.
TEST(ScriptedPlayTest, TheFirstLevelsTutorialFollowsThePlayersCommandsInEachScheme) {
  {
    // Classic scheme, played with the keyboard.
    GameHarness game;
    reachMenu(game);
    startFirstLevel(game);
    ASSERT_TRUE(game.clickNode("Button_4"));
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_1"));
    game.pressKey(SDLK_z);  // a jump now does not count for the next step
    game.keyDown(SDLK_RIGHT);
    game.step(70);
    game.keyUp(SDLK_RIGHT);
    game.step(2);
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_2_k"));
    game.step(70);
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_2_k")) << "only a jump moves on";
    game.pressKey(SDLK_z);
    game.step(70);
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_7_k"));
    game.pressKey(SDLK_x);
    game.step(70);
    EXPECT_EQ(tutorialInstruction(game), "");
    EXPECT_EQ(game.getLevel()->getTutorial(), nullptr) << "the level forgets a finished tutorial";
  }
  {
    // Modern scheme, played with the mouse: the pad walks, a swipe up jumps, a tap bites.
    GameHarness game;
    reachMenu(game);
    startFirstLevel(game);
    ASSERT_TRUE(game.clickNode("Button_4_0"));
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_1_m"));
    const engine::Vec2 pad = game.getGamePlay()->getControls().getPadCentre();
    game.mouseDown(pad + engine::Vec2(60, 0));
    game.step(70);
    game.mouseUp(pad + engine::Vec2(60, 0));
    game.step(2);
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_2_m"));
    const engine::Vec2 middle(900, 300);
    game.mouseDown(middle);
    for (int i = 1; i <= 6; ++i) {
      game.mouseMove(middle + engine::Vec2(0, 30.0f * static_cast<float>(i)));
      game.step();
    }
    game.mouseUp(middle + engine::Vec2(0, 180));
    game.step(70);
    EXPECT_EQ(tutorialInstruction(game), text(game, "intruction_7_m"));
    game.click(middle);
    game.step(70);
    EXPECT_EQ(tutorialInstruction(game), "");
  }
}

TEST(ScriptedPlayTest, TheBotPlaysTheFirstLevelToItsEndWithTheKeyboard) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  game.setDrawing(false);
  game.pressKey(SDLK_RETURN);  // the scheme's question: its first answer, classic
  LevelBot bot(game);
  EXPECT_EQ(bot.playLevel(60 * 60 * 5), END_WIN);
  EXPECT_TRUE(game.getMap()->getBuildings().empty());
  EXPECT_GT(bot.getJumpsPressed(), 0);
}

TEST(ScriptedPlayTest, AGameControllerWalksAndJumpsTheDinosaur) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  // The scheme's question takes the controller first: A answers it.
  game.controllerButton(SDL_CONTROLLER_BUTTON_A, true);
  game.step();
  game.controllerButton(SDL_CONTROLLER_BUTTON_A, false);
  ASSERT_EQ(game.getGamePlay()->getSelectController(), nullptr);
  Dino* dino = game.getDino();
  const float x = dino->getPosition().x;
  game.controllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  game.step(30);
  EXPECT_GT(dino->getPosition().x, x + 50);
  game.controllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  game.controllerButton(SDL_CONTROLLER_BUTTON_A, true);
  game.step(3);
  EXPECT_TRUE(dino->getIsAir());
  game.controllerButton(SDL_CONTROLLER_BUTTON_A, false);
}

TEST(ScriptedPlayTest, TheWindowCanBeResizedOrMadeFullscreenDuringPlay) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  game.pressKey(SDLK_RETURN);  // the scheme's question: its first answer, classic
  GameLevel* level = game.getLevel();
  LevelBot bot(game);
  for (int i = 0; i < 120; ++i) bot.playFrame();
  const float x = game.getDino()->getPosition().x;

  game.resizeWindow(1000, 800);
  for (int i = 0; i < 60; ++i) bot.playFrame();
  EXPECT_EQ(game.getLevel(), level);
  EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(1280, 1024));
  game.toggleFullscreen();
  for (int i = 0; i < 60; ++i) bot.playFrame();
  game.toggleFullscreen();
  game.resizeWindow(1600, 600);
  EXPECT_EQ(game.getLevel(), level);
  EXPECT_GE(game.getDino()->getPosition().x, x) << "play went on";
  game.step();
  game.setDrawing(false);
  EXPECT_EQ(bot.playLevel(60 * 60 * 5), END_WIN);
}

// An enemy shell that lands on the dinosaur: the map's projectile step applies it.
class HeavyShell : public MapBullet {
 public:
  static HeavyShell* create(engine::Vec2 position) {
    auto* shell = new HeavyShell();
    shell->setSprite(engine::Sprite::create());
    shell->getSprite()->setPosition(position);
    shell->setBounding(engine::Rect(-20, -20, 40, 40));
    shell->autorelease();
    return shell;
  }
  int getDamage() const override { return 100000; }
  bool getIsAvailable() const override { return false; }
  void hit() override { isDestroyed = true; }
  void hitObject(GameUnit*) override {}
};

TEST(ScriptedPlayTest, ADinosaurThatDiesLosesTheLevelAndLeavesTheNextOneLocked) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  Dino* dino = game.getDino();
  game.step(30);
  game.getMap()->pushBullet(HeavyShell::create(dino->getPosition() + engine::Vec2(0, 60)));
  game.step();
  EXPECT_EQ(dino->getState(), DINO_DIE);
  const int frames = game.stepUntil([&] { return game.getLevel()->getEndGameType() != END_NONE; }, 600);
  EXPECT_EQ(game.getLevel()->getEndGameType(), END_LOSE);
  // The death animation on the street, then 1.2 seconds.
  EXPECT_NEAR(frames, 72, 2);
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay()->getIsResultsShown(); }, 10), 0);
  EXPECT_TRUE(game.services().profile->getLevelStorages()[1]->getLock());
  EXPECT_EQ(GS_GamePlay::getReachedLevel(game.services()), 0);
}

}  // namespace

namespace {

// From a first start with the starting T-rex and no upgrades, the bot plays the catalogue's
// first six cities in turn: wrecking, score and wave cities.
TEST(ScriptedPlayTest, TheBotWinsTheFirstSixCitiesFromAFirstStart) {
  GameHarness game;
  reachMenu(game);
  for (int index = 0; index < 6; ++index) {
    if (index == 0) {
      playFromMenu(game);
    } else {
      // The results' next level, through the dinosaur selection.
      ASSERT_TRUE(game.clickNode("Button_Next"));
      ASSERT_TRUE(game.clickNode("Button_NextLevel"));
      playFromDinoSelect(game);
    }
    ASSERT_EQ(game.getGamePlay()->getLevelIndex(), index);
    if (index == 0) {
      ASSERT_TRUE(game.clickNode("Button_4"));
    }
    game.setDrawing(false);
    LevelBot bot(game);
    const EndGameType outcome = bot.playLevel(60 * 60 * 10);
    Dino* dino = game.getDino();
    std::printf("city %d (%s): outcome %d after %.0f s, hp %d/%d, people %d, buildings %d\n", index,
                game.getLevel()->getLevelFile().c_str(), outcome, game.getSimulatedSeconds(),
                dino->getCurrentHp(), dino->getHp(), dino->getNumberHumanKilled(),
                dino->getNumberBuildingKilled());
    ASSERT_EQ(outcome, END_WIN) << "city " << index;
    game.setDrawing(true);
    ASSERT_GT(game.stepUntil([&] { return game.getGamePlay()->getIsResultsShown(); }, 10), 0);
    game.step(30);  // the results' next button rises
  }
}

}  // namespace
