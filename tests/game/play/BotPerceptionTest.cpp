// What the fair bot may know of a city and how late its hands follow: on the first city,
// with units placed in and out of the camera's view and a rocket storm still waiting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/dinosaurs/Dino.h"
#include "game/forces/BulletRocket.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/BotSight.h"
#include "game/play/harness/LevelBot.h"
#include "game/play/harness/ScriptedPlay.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"

namespace {

class BotPerceptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reachMenu(game);
    startFirstLevel(game);
    ASSERT_TRUE(game.clickNode("Button_4"));
    map = game.getMap();
    camera = game.services().camera.get();
    game.setDrawing(false);
  }

  MapObject* spawnSoldier(engine::Vec2 at) { return spawnUnit(game, OBJECT_SOLDIER, at); }
  // A point of the street in the middle of the view, and one well beyond its right edge.
  engine::Vec2 inView() const {
    return engine::Vec2(camera->getPosition().x + camera->getViewSize().width / 2,
                        static_cast<float>(map->getGroundLevel()));
  }
  engine::Vec2 outOfView(float margin) const {
    return inView() + engine::Vec2(camera->getViewSize().width / 2 + margin + 100, 0);
  }

  GameHarness game;
  MapGame* map = nullptr;
  MyCamera* camera = nullptr;
};

TEST_F(BotPerceptionTest, AUnitIsKnownOnlyInViewAndOnlyOnceNoticed) {
  struct Case {
    const char* name;
    BotPerception perception;
    bool knownOutOfView;
    int framesToNotice;  // looks in view before the unit is known
  };
  const Case cases[] = {
      {"expert", BotPerception::expert(), true, 0},
      {"fair", BotPerception::fair(), false, BotPerception::fair().noticeFrames + 1},
      {"slow to notice", BotPerception{true, 40, 5, 0}, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotSight sight(c.perception);
    MapObject* soldier = spawnSoldier(outOfView(c.perception.viewMargin));
    ASSERT_NE(soldier, nullptr);
    ASSERT_FALSE(camera->isViewable(soldier->getUnitPosition(), c.perception.viewMargin, c.perception.viewMargin));
    for (int frame = 0; frame < 10; ++frame) sight.look(*map, *camera);
    EXPECT_EQ(sight.knows(*soldier), c.knownOutOfView);

    soldier->setUnitPosition(inView());
    int looks = 0;
    while (!sight.knows(*soldier) && looks < 20) {
      sight.look(*map, *camera);
      ++looks;
    }
    EXPECT_EQ(looks, c.framesToNotice);

    // Gone from the view, it is forgotten, and noticed afresh when it comes back.
    soldier->setUnitPosition(outOfView(c.perception.viewMargin));
    sight.look(*map, *camera);
    EXPECT_EQ(sight.knows(*soldier), c.knownOutOfView);
    soldier->setIsDestroyed(true);
  }
}

TEST_F(BotPerceptionTest, ARocketIsUnknownUntilItIsLaunchedAndShows) {
  BotSight fair(BotPerception::fair());
  BotSight expert(BotPerception::expert());
  game.getLevel()->rocketStorm(3);
  std::vector<engine::RefPtr<BulletRocket>> rockets;
  for (MapBullet* bullet : map->getBullets()) {
    if (auto* rocket = dynamic_cast<BulletRocket*>(bullet)) rockets.push_back(rocket);
  }
  ASSERT_EQ(rockets.size(), 3u);
  // The last to fall waits in the middle of the view: in sight, but not yet there to be seen.
  BulletRocket& first = **std::max_element(rockets.begin(), rockets.end(), [](const auto& a, const auto& b) {
    return a->getDelay() < b->getDelay();
  });
  ASSERT_GT(first.getDelay(), 0);
  first.setUnitPosition(inView() + engine::Vec2(0, 300));
  ASSERT_FALSE(first.getSprite()->isVisible());
  fair.look(*map, *camera);
  expert.look(*map, *camera);
  EXPECT_FALSE(fair.knows(first));
  EXPECT_TRUE(expert.knows(first)) << "the expert traces rockets before they fall";

  int frames = 0;
  for (; frames < 60 * 5; ++frames) {
    game.step();
    fair.look(*map, *camera);
    if (first.getSprite()->isVisible()) break;
    EXPECT_FALSE(fair.knows(first)) << "frame " << frames;
  }
  ASSERT_TRUE(first.getSprite()->isVisible()) << "the rocket was launched";
  EXPECT_GT(frames, 0) << "it waited";
  ASSERT_TRUE(camera->isViewable(first.getUnitPosition(), 0, 0));
  EXPECT_TRUE(fair.knows(first)) << "a launched rocket in view is seen";
}

// The frames from the level's first bot frame until the dinosaur has moved along the street.
int framesUntilTheDinosaurWalks(const BotPerception& perception) {
  GameHarness game;
  reachMenu(game);
  startFirstLevel(game);
  EXPECT_TRUE(game.clickNode("Button_4"));
  game.setDrawing(false);
  LevelBot bot(game, LevelBot::Input::KEYBOARD, perception);
  const float start = game.getDino()->getPosition().x;
  for (int frame = 0; frame < 120; ++frame) {
    if (std::fabs(game.getDino()->getPosition().x - start) > 0.5f) return frame;
    bot.playFrame();
  }
  return -1;
}

TEST(BotReactionTest, ADecisionReachesTheKeysAReactionTimeLater) {
  const int immediate = framesUntilTheDinosaurWalks(BotPerception::expert());
  ASSERT_GE(immediate, 0) << "the bot sets out for the first building";
  for (const int reaction : {1, 12}) {
    BotPerception perception = BotPerception::fair();
    perception.reactionFrames = reaction;
    EXPECT_EQ(framesUntilTheDinosaurWalks(perception), immediate + reaction) << reaction << " frames";
  }
}

}  // namespace
