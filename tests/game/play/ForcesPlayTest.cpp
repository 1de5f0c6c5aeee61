// The city's forces in the real game: one short scene of exact frames per behaviour that
// matters, on the first city (or the first wave city) with units placed the way the
// city's spawn rules place them.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/BulletRocket.h"
#include "game/forces/People.h"
#include "game/forces/Sheriff.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/LevelBot.h"
#include "game/play/harness/ScriptedPlay.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/MapGame.h"

namespace {

class ForcesPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reachMenu(game);
    startFirstLevel(game);
    ASSERT_TRUE(game.clickNode("Button_4"));
    dino = game.getDino();
    map = game.getMap();
    // What is drawn is the render tests' business; these scenes only need the simulation.
    game.setDrawing(false);
  }

  // A unit of the kind at the point, made by a spawn rule as a city makes it.
  template <typename T>
  T* spawn(InfoObjectType type, engine::Vec2 at, bool airDrop = false) {
    MapObject* unit = spawnUnit(game, type, at, airDrop);
    EXPECT_NE(unit, nullptr);
    return dynamic_cast<T*>(unit);
  }
  engine::Vec2 street(float x) const { return engine::Vec2(x, static_cast<float>(map->getGroundLevel())); }
  void hold(SDL_Keycode key, int frames) {
    game.keyDown(key);
    game.step(frames);
    game.keyUp(key);
  }

  GameHarness game;
  Dino* dino = nullptr;
  MapGame* map = nullptr;
};

TEST_F(ForcesPlayTest, ACivilianFleesTheDinosaurAndIsEatenForGoldAndHitPoints) {
  dino->setCurrentHp(200);
  const float startX = dino->getPosition().x;
  engine::RefPtr<People> person = spawn<People>(OBJECT_HUMAN, street(startX + 450));
  ASSERT_NE(person, nullptr);
  game.step(60);
  EXPECT_GT(person->getPosition().x, startX + 450 + 100) << "it ran away from the dinosaur";

  // Chase and bite until someone is eaten; a thrown person that misses the mouth may
  // fall dead or walk on, so the chase goes on with another.
  const float goldBefore = game.services().profile->getGold();
  int eaten = 0;
  for (int frame = 0; frame < 60 * 40 && eaten == 0; ++frame) {
    if (person->getIsDestroyed() || person->getState() == MO_DEAD) {
      person = spawn<People>(OBJECT_HUMAN, street(dino->getPosition().x + 400));
    }
    // Standing still through the meal: walking away cuts it short.
    if (dino->getState() == DINO_PRE_EAT) {
      game.step();
    } else {
      const SDL_Keycode key = dino->getIsNearHuman() ? SDLK_x : SDLK_RIGHT;
      game.keyDown(key);
      game.step();
      game.keyUp(key);
    }
    eaten = dino->getCurrentHp() > 200 ? 1 : 0;
  }
  ASSERT_EQ(eaten, 1) << "a person was eaten within 40 seconds";
  EXPECT_EQ(dino->getCurrentHp(), 204);
  EXPECT_GT(game.services().profile->getGold(), goldBefore);
  game.step();
  EXPECT_GE(dino->getNumberHumanKilled(), 1);
}

TEST_F(ForcesPlayTest, ALandingKnocksThePeopleAroundUpWithoutHurtingThem) {
  game.step(30);
  game.pressKey(SDLK_z);
  ASSERT_TRUE(dino->getIsAir());
  // The people come just before the dinosaur lands among them.
  const float street = static_cast<float>(map->getGroundLevel());
  ASSERT_GT(
      game.stepUntil([&] { return dino->getVelocity().y < 0 && dino->getPosition().y < street + 40; }, 180),
      0);
  const float x = dino->getPosition().x;
  std::vector<engine::RefPtr<People>> people;
  for (float offset : {-100.0f, 60.0f, 120.0f})
    people.push_back(spawn<People>(OBJECT_HUMAN, this->street(x + offset)));
  engine::RefPtr<People> far = spawn<People>(OBJECT_HUMAN, this->street(x + 600));
  ASSERT_GT(game.stepUntil([&] { return !dino->getIsAir(); }, 30), 0);
  game.step();
  for (const auto& person : people) {
    EXPECT_TRUE(person->getIsAir()) << "knocked up";
    EXPECT_NE(person->getState(), MO_DEAD);
  }
  EXPECT_FALSE(far->getIsAir());
  game.step(90);
  for (const auto& person : people) {
    EXPECT_FALSE(person->getIsAir());
    EXPECT_FALSE(person->getIsDestroyed()) << "a knock-up hurts nobody";
    EXPECT_NE(person->getState(), MO_DEAD);
  }
}

TEST_F(ForcesPlayTest, ASoldiersBulletsHurtTheDinosaurAtMostTwiceASecond) {
  const float x = dino->getPosition().x;
  spawn<Soldier>(OBJECT_SOLDIER, street(x + 500));
  const int start = dino->getCurrentHp();
  int last = start;
  int hits = 0;
  // Every bullet seen is held, so a new one cannot take a spent one's address and go uncounted.
  std::vector<engine::RefPtr<MapBullet>> seen;
  std::vector<int> shots;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    game.step();
    for (MapBullet* bullet : map->getBullets()) {
      if (std::find(seen.begin(), seen.end(), bullet) != seen.end()) continue;
      seen.emplace_back(bullet);
      shots.push_back(frame);
    }
    const int hp = dino->getCurrentHp();
    if (hp == last) continue;
    EXPECT_EQ(last - hp, 3) << "a soldier's bullet does 3";
    last = hp;
    ++hits;
  }
  ASSERT_GE(shots.size(), 6u);
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_GE(shots[i] - shots[i - 1], 30) << "two shots a second at most";
  EXPECT_GE(hits, 3) << "its shots reach the dinosaur";
  EXPECT_LE(hits, static_cast<int>(shots.size()));
}

TEST_F(ForcesPlayTest, ABazookaShellAndARocketStormComeDownOnTheDinosaursStretch) {
  const float x = dino->getPosition().x;
  BazookaSoldier* bazooka = spawn<BazookaSoldier>(OBJECT_BAZOOKA, street(x + 450));
  const int start = dino->getCurrentHp();
  // It holds its ground: where it goes is its controller's business, tested on its own.
  bazooka->setController(nullptr);
  ASSERT_GT(game.stepUntil([&] { return dino->getCurrentHp() < start; }, 60 * 4), 90)
      << "the first shell leaves after 1.5 seconds and hits";
  EXPECT_EQ(start - dino->getCurrentHp(), 10);
  EXPECT_EQ(dino->getSprite()->getColor(), engine::Color3B::WHITE) << "10 is below the red flash";
  bazooka->setIsDestroyed(true);  // the storm alone from here on

  // A storm of three: hidden at first, falling in turn, each bursting where it ends.
  game.getLevel()->rocketStorm(3);
  std::vector<engine::RefPtr<BulletRocket>> rockets;
  for (MapBullet* bullet : map->getBullets()) {
    if (auto* rocket = dynamic_cast<BulletRocket*>(bullet)) rockets.push_back(rocket);
  }
  ASSERT_EQ(rockets.size(), 3u);
  int hidden = 0;
  for (const auto& rocket : rockets) hidden += !rocket->getSprite()->isVisible();
  EXPECT_EQ(hidden, 3);
  // The first one set on a path that ends in the dinosaur's chest.
  const engine::Vec2 chest = dino->getPosition() + engine::Vec2(0, 100);
  rockets[0]->setUnitPosition(chest - rockets[0]->getDirection() * 600);
  // Where each was last seen in flight (a destroyed rocket leaves the layer).
  std::vector<engine::Vec2> seen(3);
  int rocketsOnTheDinosaur = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    const int hp = dino->getCurrentHp();
    game.step();
    if (dino->getCurrentHp() < hp) {
      EXPECT_EQ(hp - dino->getCurrentHp(), 100) << "a rocket hurts by 100";
      ++rocketsOnTheDinosaur;
    }
    for (std::size_t i = 0; i < rockets.size(); ++i) {
      if (!rockets[i]->getIsDestroyed()) seen[i] = rockets[i]->getUnitPosition();
    }
  }
  for (std::size_t i = 0; i < rockets.size(); ++i) {
    ASSERT_TRUE(rockets[i]->getIsDestroyed()) << "rocket " << i << " came down";
    EXPECT_NEAR(seen[i].x, x, 800) << "on the dinosaur's stretch of street";
    EXPECT_LT(seen[i].y, static_cast<float>(map->getGroundLevel()) + 450) << "on the street or the dinosaur";
  }
  ASSERT_GT(rocketsOnTheDinosaur, 0) << "the storm comes down on the dinosaur's stretch";
}

TEST_F(ForcesPlayTest, AParachutingSoldierFloatsDownAndOneHitInTheAirDrops) {
  const float x = dino->getPosition().x;
  engine::RefPtr<Soldier> floating = spawn<Soldier>(OBJECT_SOLDIER, engine::Vec2(x + 700, 600), true);
  engine::RefPtr<Soldier> shot = spawn<Soldier>(OBJECT_SOLDIER, engine::Vec2(x + 900, 600), true);
  ASSERT_NE(floating->getParachute(), nullptr);
  game.step(30);
  EXPECT_TRUE(floating->getIsAir());
  EXPECT_GT(floating->getPosition().y, 550) << "a parachute comes down slowly";
  // A blast under the second one, the way an exploding box hurts.
  map->explode(shot->getPosition(), 50);
  EXPECT_EQ(shot->getParachute(), nullptr);
  const int shotLanding = game.stepUntil([&] { return !shot->getIsAir(); }, 120);
  EXPECT_GT(shotLanding, 0) << "without it, it drops at full weight";
  EXPECT_FLOAT_EQ(shot->getSprite()->getRotation(), 90);
  ASSERT_GT(game.stepUntil([&] { return !floating->getIsAir(); }, 60 * 20), shotLanding);
  EXPECT_EQ(floating->getParachute(), nullptr);
  EXPECT_NE(floating->getState(), MO_DEAD);
  game.step(70);
  EXPECT_TRUE(shot->getIsDestroyed()) << "it lay dead for a second";
  EXPECT_FALSE(floating->getIsDestroyed());
}

// The first wave city: the sheriff is called in at once, the bot finds him and bites him
// down, and the city is won.
TEST(ForcesWaveCityTest, TheSheriffIsKilledAndTheWaveCityIsWon) {
  GameHarness game;
  reachMenu(game);
  game.services().navigator.open(SCREEN_GAME_PLAY, 3);
  waitForDisplay(game);
  MapGame* map = game.getMap();
  map->addSheriff();
  MapObject* sheriff = map->getSheriff();
  ASSERT_NE(dynamic_cast<Sheriff*>(sheriff), nullptr);
  EXPECT_FLOAT_EQ(sheriff->getPosition().x, game.getLevel()->getMinX());
  game.step();
  ASSERT_NE(game.getGamePlay()->getSheriffMarker().getLabel(), nullptr);
  EXPECT_TRUE(game.getGamePlay()->getSheriffMarker().getLabel()->isVisible());

  game.setDrawing(false);
  LevelBot bot(game);
  EXPECT_EQ(bot.playLevel(60 * 60), END_WIN);
  EXPECT_TRUE(map->isSheriffDead());
  EXPECT_FLOAT_EQ(sheriff->getSprite()->getRotation(), 90);
  EXPECT_FALSE(game.getGamePlay()->getSheriffMarker().getLabel()->isVisible());
}

}  // namespace
