/*
 * Starts whole levels from generated level files and checks how they load, obey commands, keep the
 * dinosaur within bounds and come to an end. Tests advance time with frame or framesUntil and
 * force an outcome directly, by marking a building destroyed or hitting the dinosaur for 1000,
 * then read the finished flag, end type and end timer. File and objective come from the shared
 * catalogue, so a test that needs another choice changes it before initGame. Rocket storms are
 * checked in two halves: planRocketStorm as a seeded calculation of positions and delays, and
 * rocketStorm as the step that hands those shots to the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/Camera.h"
#include "engine/scene/Sprite.h"
#include "game/forces/BulletRocket.h"
#include "game/play/BuildingMode.h"
#include "game/play/HuntingMode.h"
#include "game/play/PlayTestSupport.h"
#include "game/play/RocketStorm.h"
#include "game/play/WaveMode.h"
#include "game/world/Building.h"
#include "game/world/MapBullet.h"
#include "support/LogCapture.h"

namespace {

using namespace playtest;

class GameLevelTest : public PlayFixture {};

TEST_F(GameLevelTest, StartingALevelLoadsItsMapDinosaurObjectiveAndCamera) {
  GameLevel* level =
      startLevel(LevelFileBuilder().extent(-100, 2900).building(800, 3).building(1300, 2).dinoAt(400));
  MapGame* map = level->getMapGame();
  EXPECT_EQ(level->getLevelFile(), "level/test.plist");
  EXPECT_EQ(map->getGroundLevel(), 120);
  ASSERT_EQ(map->getBuildings().size(), 2u);
  EXPECT_EQ(map->getBuildings()[0]->getBlocks().size(), 3u);
  EXPECT_NE(dynamic_cast<BuildingMode*>(level->getLevelMode()), nullptr);
  EXPECT_EQ(level->getEndGameType(), END_NONE);
  EXPECT_EQ(level->getMinX(), -100);
  EXPECT_EQ(level->getMaxX(), 2900);

  Dino* dino = level->getDino();
  EXPECT_EQ(dino->getPosition(), engine::Vec2(400, 120));
  // The street, lowered by 10 as the dinosaur stands in it.
  EXPECT_EQ(dino->getGroundLevel(), 110);
  // Drawing order uses the street's 120, giving 680; the lowered ground level of 110 would give
  // 690.
  EXPECT_EQ(dino->getZOrder(), 800 - 120);
  EXPECT_EQ(dino->getMap(), map);
  EXPECT_EQ(dino->getLevel(), level);
  EXPECT_EQ(dino->getDamageRegistance(), 0);
  EXPECT_EQ(dino->getSprite()->getParent(), layer);
  EXPECT_EQ(map->getLayer(), layer);
  EXPECT_EQ(map->getLevel(), level);

  // Camera area: x -100..2900, y 0..(720 - 280 + 500), the view kept 20 points off its floor.
  const engine::Rect limits = services().camera->getLimits();
  EXPECT_FLOAT_EQ(limits.origin.x, -100);
  EXPECT_FLOAT_EQ(limits.origin.y, 20);
  // The limits bound the view's lower left corner, so the far edges lose one view size: 2900 -
  // 1280 = 1620 across and 940 - 720 = 220 up.
  EXPECT_FLOAT_EQ(limits.origin.x + limits.size.width, 2900 - 1280);
  EXPECT_FLOAT_EQ(limits.origin.y + limits.size.height, 940 - 720);
  EXPECT_EQ(services().camera->getCamera()->getCameraFlag(), engine::CameraFlag::USER1);
}

TEST_F(GameLevelTest, TheCatalogueChoosesTheFileAndTheObjective) {
  struct Case {
    int gameMode;
    LevelModeType mode;
  };
  // Numbers outside the known modes, here 7 and -1, fall back to the building objective instead of
  // failing.
  for (const Case& c : {Case{0, MODE_BUILDING}, Case{1, MODE_WAVE}, Case{2, MODE_HUNTING},
                        Case{7, MODE_BUILDING}, Case{-1, MODE_BUILDING}}) {
    setCatalogue(c.gameMode);
    GameLevel::Choice choice;
    ASSERT_TRUE(GameLevel::chooseLevel(*services().catalogue, choice));
    EXPECT_EQ(choice.file, "level/test.plist");
    EXPECT_EQ(choice.mode, c.mode) << "gameMode " << c.gameMode;
  }
  services().catalogue->setLevelIndex(1);
  LogCapture log;
  GameLevel::Choice choice;
  EXPECT_FALSE(GameLevel::chooseLevel(*services().catalogue, choice));
  EXPECT_TRUE(log.contains("no level at index 1"));
}

TEST_F(GameLevelTest, EndlessCitiesComeFromTheirThreeStages) {
  GameData* data = services().catalogue.get();
  data->setIsEndlessGame(true);
  struct Case {
    int cleared;
    std::set<std::string> files;
  };
  // The stage follows the number of cities cleared, and the third one serves every later city
  // tried here: 9 cleared draws from the same files as 2.
  const Case cases[] = {
      {0, {"level/endless/level1.1.plist", "level/endless/level1.2.plist"}},
      {1, {"level/endless/level2.1.plist", "level/endless/level2.2.plist"}},
      {2, {"level/endless/level3.1.plist", "level/endless/level3.2.plist", "level/endless/level3.3.plist"}},
      {9, {"level/endless/level3.1.plist", "level/endless/level3.2.plist", "level/endless/level3.3.plist"}},
  };
  for (const Case& c : cases) {
    data->setNEndlessCity(c.cleared);
    std::set<std::string> seen;
    // The file is drawn at random, so one draw proves little. After 200 draws a listed file is
    // practically certain to have turned up, and the set comparison below also catches a file from
    // another stage.
    for (int i = 0; i < 200; ++i) {
      GameLevel::Choice choice;
      ASSERT_TRUE(GameLevel::chooseLevel(*services().catalogue, choice));
      // An endless game is always a hunt here, whatever the number of cities cleared.
      EXPECT_EQ(choice.mode, MODE_HUNTING);
      seen.insert(choice.file);
    }
    EXPECT_EQ(seen, c.files) << c.cleared << " cities cleared";
  }
}

TEST_F(GameLevelTest, ALevelFileThatCannotBeLoadedIsReportedAndNotStarted) {
  struct Case {
    const char* name;
    int gameMode;
    std::string text;
  };
  // Three different failures must end the same way: no file, a readable plist without level data,
  // and a sound city that lacks the score its hunting objective needs. The last would load under
  // MODE_BUILDING, so the mode is part of the case.
  const Case cases[] = {
      {"missing", MODE_BUILDING, ""},
      {"not a level", MODE_BUILDING, R"(<?xml version="1.0"?><plist version="1.0"><dict></dict></plist>)"},
      {"a score city without its score", MODE_HUNTING, LevelFileBuilder().building(800, 1).plist()},
  };
  for (const Case& c : cases) {
    // Drops the previous case's level, so that the get below yields one no earlier initGame has
    // touched.
    services().level.reset();
    setCatalogue(c.gameMode);
    content.write("level/test.plist", c.text);
    // An empty text stands for a missing file: it has just been written, and is deleted again so
    // that loading finds nothing at that path.
    if (c.text.empty()) std::remove((content.getFolder() + "level/test.plist").c_str());
    LogCapture log;
    GameLevel* level = services().level.get();
    EXPECT_FALSE(level->initGame(services())) << c.name;
    EXPECT_TRUE(log.contains("level/test.plist")) << c.name;
  }
}

TEST_F(GameLevelTest, CommandsReachTheDinosaurAndTheTutorial) {
  GameLevel* level = startLevel(LevelFileBuilder().building(800, 2));
  RecordingTutorial tutorial;
  level->setTutorial(&tutorial);
  Dino* dino = level->getDino();

  // Only the sign of the argument counts: -3 and 2 here, and 5 and -1 for climbing, each give a
  // plain direction.
  level->dinoMove(-3);
  EXPECT_EQ(dino->getDirectionMove(), MOVE_LEFT);
  EXPECT_TRUE(dino->getQueueMove());
  level->dinoMove(0);
  EXPECT_FALSE(dino->getQueueMove());
  EXPECT_EQ(dino->getDirectionMove(), MOVE_LEFT) << "0 only clears the request";
  level->dinoMove(2);
  EXPECT_EQ(dino->getDirectionMove(), MOVE_RIGHT);

  level->dinoClimb(5);
  EXPECT_EQ(dino->getDirectionClimb(), CLIMB_UP);
  EXPECT_TRUE(dino->getQueueClimb());
  level->dinoClimb(-1);
  EXPECT_EQ(dino->getDirectionClimb(), CLIMB_DOWN);
  level->dinoClimb(0);
  EXPECT_FALSE(dino->getQueueClimb());
  EXPECT_EQ(dino->getDirectionClimb(), CLIMB_DOWN);

  // A skill still recharging is not told; one that goes off is.
  level->dinoSkill();
  // A new level starts with the skill still recharging, so the call above does nothing; clearing
  // the cooldown lets the next one go off.
  dino->setCurrentSkillCooldown(0);
  level->dinoSkill();
  level->dinoJump();
  level->dinoBite();
  // Ten commands were given but seven are told: the move and the climb of 0 are left out, as is
  // the skill that was not ready.
  const std::vector<std::string> told = {"move", "move", "climb", "climb", "skill", "jump", "bite"};
  EXPECT_EQ(tutorial.calls, told);
}

TEST_F(GameLevelTest, TheLevelForgetsItsTutorialOnceItHasFinished) {
  GameLevel* level = startLevel(LevelFileBuilder().building(800, 2));
  RecordingTutorial tutorial;
  tutorial.finishAfter = 3;
  level->setTutorial(&tutorial);
  // Five frames against a tutorial that finishes on its third update: the last two must not reach
  // it, because the level has dropped its pointer by then.
  for (int i = 0; i < 5; ++i) frame(level);
  EXPECT_EQ(tutorial.updates, 3);
  EXPECT_EQ(level->getTutorial(), nullptr);
}

TEST_F(GameLevelTest, WalkingMovesTheDinosaurAndKeepsItInsideTheLevel) {
  // The only building stands at 2000, beyond the level's end, so no wall can stop the walk before
  // the boundary does.
  GameLevel* level = startLevel(LevelFileBuilder().extent(0, 1000).dinoAt(500).building(2000, 1));
  Dino* dino = level->getDino();
  for (int i = 0; i < 200; ++i) {
    level->dinoMove(1);
    frame(level);
  }
  // The dinosaur is held 100 points short of the level's edge: 1000 - 100 = 900.
  EXPECT_FLOAT_EQ(dino->getPosition().x, 900);
}

TEST_F(GameLevelTest, AReachedObjectiveWinsTwoAndAHalfSecondsLaterAndMakesTheDinosaurInvincible) {
  GameLevel* level = startLevel(LevelFileBuilder().building(1500, 1));
  frame(level);
  level->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
  frame(level);
  // The frame that sees the objective reached sets the finished flag at once, while the end type
  // stays END_NONE until the timer has run. Full damage resistance covers that wait, so a late hit
  // cannot turn the win into a loss.
  EXPECT_TRUE(level->getIsFinished());
  EXPECT_EQ(level->getDino()->getDamageRegistance(), 1);
  int frames = 0;
  // The cap of 1000 frames makes a level that never ends fail the checks below instead of hanging
  // the run.
  while (level->getEndGameType() == END_NONE && frames < 1000) {
    frame(level);
    ++frames;
  }
  EXPECT_EQ(level->getEndGameType(), END_WIN);
  EXPECT_GE(level->getEndTimer(), 2.5f);
  // Together with the line above, this pins the win to the first frame at or past 2.5 seconds: one
  // frame earlier the timer was still short of it.
  EXPECT_LT(level->getEndTimer() - kDt, 2.5f);
  // 2.5 seconds at 60 frames a second is 150 frames; one frame of slack absorbs the rounding of
  // the summed time steps.
  EXPECT_NEAR(frames, 150, 1);
}

TEST_F(GameLevelTest, ADinosaurThatDiesOnTheStreetLosesWhenItsTimerReachesOnePointTwoSeconds) {
  GameLevel* level = startLevel(LevelFileBuilder().building(1500, 1));
  frame(level);
  level->getDino()->beHit(1000);
  ASSERT_EQ(level->getDino()->getState(), DINO_DIE);
  int frames = 0;
  while (level->getEndGameType() == END_NONE && frames < 1000) {
    frame(level);
    ++frames;
  }
  EXPECT_EQ(level->getEndGameType(), END_LOSE);
  EXPECT_GE(level->getEndTimer(), 1.2f);
  EXPECT_LT(level->getEndTimer() - kDt, 1.2f);
  // Once over, the outcome stays.
  level->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
  frame(level);
  EXPECT_EQ(level->getEndGameType(), END_LOSE);
}

TEST_F(GameLevelTest, ADinosaurKilledInMidAirWhileTheObjectiveCompletesStillWins) {
  GameLevel* level = startLevel(LevelFileBuilder().building(1500, 1));
  frame(level);
  Dino* dino = level->getDino();
  // Lifting the dinosaur is not enough by itself: the next frame has to run before it counts as
  // being in the air.
  dino->setPosition(dino->getPosition() + engine::Vec2(0, 400));
  frame(level);
  ASSERT_TRUE(dino->getIsAir());
  dino->beHit(1000);
  level->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
  frame(level);
  EXPECT_TRUE(level->getIsFinished());
  frame(level);
  // The frame that finished the level left the timer at 0 and this one adds a single step. A loss
  // would still read 0 here, since its timer waits for the landing.
  EXPECT_EQ(level->getEndTimer(), kDt) << "the win's timer runs, not the loss's";
  const int frames = framesUntil(level, [&] { return level->getEndGameType() != END_NONE; });
  EXPECT_GT(frames, 0);
  EXPECT_EQ(level->getEndGameType(), END_WIN);
}

TEST_F(GameLevelTest, ADinosaurThatDiesInTheAirStartsItsTimerOnlyOnLanding) {
  GameLevel* level = startLevel(LevelFileBuilder().building(1500, 1));
  frame(level);
  Dino* dino = level->getDino();
  dino->setPosition(dino->getPosition() + engine::Vec2(0, 600));
  frame(level);
  dino->beHit(1000);
  int airborne = 0;
  while (dino->getIsAir() && airborne < 600) {
    frame(level);
    ++airborne;
    // The flag is read again after the frame because the landing frame may already start the
    // timer; only frames that end in the air must leave it at 0.
    if (dino->getIsAir()) {
      ASSERT_EQ(level->getEndTimer(), 0) << "frame " << airborne;
    }
  }
  EXPECT_GT(airborne, 10);
  const int frames = framesUntil(level, [&] { return level->getEndGameType() != END_NONE; });
  EXPECT_EQ(level->getEndGameType(), END_LOSE);
  // Counted from the landing, 1.2 seconds at 60 frames a second is 72 frames.
  EXPECT_NEAR(frames, 72, 1);
}

TEST_F(GameLevelTest, ADinosaurThatDiesInTheAirBesideAWallFallsPastItAndLoses) {
  GameLevel* level = startLevel(LevelFileBuilder().building(1500, 6));
  frame(level);
  Dino* dino = level->getDino();
  Building* building = level->getMapGame()->getBuildings()[0];
  // Killed in a jump, within a wall's reach of a building it was not climbing.
  dino->setPosition(engine::Vec2(building->getPosition().x - 10, dino->getPosition().y + 200));
  dino->setMoveState(MOVE_RIGHT);
  dino->beHit(1000);
  ASSERT_EQ(dino->getState(), DINO_DIE);
  const int frames = framesUntil(level, [&] { return level->getEndGameType() != END_NONE; });
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(dino->getIsClimbing()) << "the dead do not hold on to walls";
  EXPECT_EQ(level->getEndGameType(), END_LOSE);
}

TEST_F(GameLevelTest, AClearedEndlessCityEndsWhenTheDinosaurHasWalkedOffTheScreen) {
  services().catalogue->setIsEndlessGame(true);
  services().catalogue->setNEndlessCity(0);
  LevelFileBuilder file;
  file.extent(0, 2000).building(1500, 1).time(5);
  // Either file of the first stage may be drawn, so both get the same city and the test does not
  // depend on the draw.
  content.write("level/endless/level1.1.plist", file.plist());
  content.write("level/endless/level1.2.plist", file.plist());
  engine::Scene* scene = runScene();
  layer = engine::Layer::create();
  scene->addChild(layer);
  GameLevel* level = services().level.get();
  // The layer must already hang in the running scene and be the level's parent when initGame
  // builds the level.
  level->setParent(layer);
  ASSERT_TRUE(level->initGame(services()));
  ASSERT_NE(dynamic_cast<HuntingMode*>(level->getLevelMode()), nullptr);

  level->getMapGame()->getBuildings()[0]->setIsDestroyed(true);
  ASSERT_GT(framesUntil(level, [&] { return level->getIsFinished(); }), 0);
  EXPECT_FALSE(services().camera->getEnable());
  EXPECT_TRUE(level->getDino()->getIsPassing());
  // The right limit is pushed far out because the ordinary one would hold the dinosaur inside the
  // level, at 2000 - 100 = 1900, and it could never leave the screen.
  EXPECT_EQ(level->getMaxX(), 123456);
  // The camera is switched off by now, so this left edge stays put while the dinosaur walks away
  // from it.
  const float viewX = services().camera->getPosition().x;
  ASSERT_GT(framesUntil(
                level, [&] { return level->getEndGameType() != END_NONE; }, 3000),
            0);
  EXPECT_EQ(level->getEndGameType(), END_WIN);
  // The win comes once the dinosaur is more than 300 points beyond the right edge of the 1280
  // point wide view.
  EXPECT_GT(level->getDino()->getPosition().x - viewX, 1280 + 300);
  EXPECT_EQ(level->getEndTimer(), 0) << "the endless game does not wait";
}

TEST(RocketStormTest, OneRocketFallsTwelveHundredFiftyToThirteenHundredFiftyPointsAheadAtOnce) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    engine::Random::getInstance().seed(seed);
    const std::vector<RocketShot> shots = planRocketStorm(1, 1000, 120);
    ASSERT_EQ(shots.size(), 1u);
    // This is the storm's general rule for a count of one: the rocket falls half a spacing before
    // the point 1500 ahead. A spacing of 500 gives 1500 - 250 = 1250, and one of 300 gives 1500 -
    // 150 = 1350.
    EXPECT_GE(shots[0].position.x, 1000 + 1250);
    EXPECT_LE(shots[0].position.x, 1000 + 1350);
    EXPECT_EQ(shots[0].position.y, 120 + 1500);
    EXPECT_EQ(shots[0].delay, 0);
  }
  // A count of zero or less plans nothing.
  EXPECT_TRUE(planRocketStorm(0, 1000, 120).empty());
  EXPECT_TRUE(planRocketStorm(-2, 1000, 120).empty());
}

TEST(RocketStormTest, AStormSpacesItsRocketsAroundTheAimPointAndFiresThemApartInRandomOrder) {
  engine::Random::getInstance().seed(3);
  const std::vector<RocketShot> shots = planRocketStorm(6, 0, 100);
  ASSERT_EQ(shots.size(), 6u);
  std::vector<float> xs;
  for (const RocketShot& shot : shots) xs.push_back(shot.position.x);
  // The shots come in firing order, so a sorted copy is needed to compare neighbours on the
  // street.
  std::vector<float> sorted = xs;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_GE(sorted[i] - sorted[i - 1], 300);
    EXPECT_LE(sorted[i] - sorted[i - 1], 500);
  }
  // The stretch with the spacing after the last rocket is centred 1500 ahead.
  EXPECT_LE(sorted.front(), 1500);
  EXPECT_GT(sorted.back(), 1500);
  EXPECT_NE(xs, sorted) << "fired in random order (seeded)";
  EXPECT_EQ(shots[0].delay, 0);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    const float gap = shots[i].delay - shots[i - 1].delay;
    // Delays count from the start of the storm, so the time between shots is a difference of
    // summed floats; the small tolerance allows for their rounding.
    EXPECT_GE(gap, 0.5f - 1e-5f);
    EXPECT_LE(gap, 1.0f + 1e-5f);
  }
}

// A projectile that only records where it was sent.
class RecordedRocket : public MapBullet {
 public:
  int getDamage() const override { return kRocketDamage; }
  bool getIsAvailable() const override { return false; }
  void hit() override { isDestroyed = true; }
  void hitObject(GameUnit*) override {}
};

TEST_F(GameLevelTest, ARocketStormHandsEveryRocketToTheMapOrReportsThatThereAreNone) {
  GameLevel* level = startLevel(LevelFileBuilder().building(1500, 1));
  // Every level comes with the forces' rockets.
  level->rocketStorm(2);
  ASSERT_EQ(level->getMapGame()->getBullets().size(), 2u);
  for (MapBullet* bullet : level->getMapGame()->getBullets()) {
    auto* rocket = dynamic_cast<BulletRocket*>(bullet);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->getDamage(), kRocketDamage);
    EXPECT_EQ(rocket->getGroundLevel(), 120);
    EXPECT_EQ(rocket->getSprite()->getRotation(), kRocketRotation);
    // Both parts being -0.7071 makes a direction of length one, pointing down and to the left at
    // 45 degrees.
    EXPECT_NEAR(rocket->getDirection().x, -0.7071f, 1e-4);
    EXPECT_NEAR(rocket->getDirection().y, -0.7071f, 1e-4);
    EXPECT_EQ(rocket->getSprite()->getParent(), level->getMapGame()->getLayer());
  }
  level->getMapGame()->getBullets()[1]->setIsDestroyed(true);
  level->getMapGame()->getBullets()[0]->setIsDestroyed(true);
  // Setting the flag only marks a rocket; the map drops marked ones in updateBullet. A step of 0
  // does this without moving time on, and leaves the list empty for the check below.
  level->getMapGame()->updateBullet(0);
  level->setRocketCreator({});
  {
    LogCapture log;
    // Two storms without a creator must log one message between them, so repeated storms do not
    // flood the log.
    level->rocketStorm(3);
    level->rocketStorm(3);
    EXPECT_EQ(log.count("rocket storm"), 1) << log.all();
    EXPECT_TRUE(level->getMapGame()->getBullets().empty());
  }
  std::vector<RocketShot> sent;
  level->setRocketCreator([&sent](const RocketShot& shot, int groundLevel) -> MapBullet* {
    EXPECT_EQ(groundLevel, 120);
    sent.push_back(shot);
    auto* rocket = new RecordedRocket();
    rocket->setSprite(engine::Sprite::create());
    rocket->getSprite()->setPosition(shot.position);
    // The creator gives up its own reference here, so the rocket lives on only if the map keeps
    // one.
    rocket->autorelease();
    return rocket;
  });
  level->rocketStorm(4);
  EXPECT_EQ(sent.size(), 4u);
  EXPECT_EQ(level->getMapGame()->getBullets().size(), 4u);
}

}  // namespace
