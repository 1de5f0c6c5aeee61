// The six skills and the six sidekicks in the real game: the first level, started from the
// menu with the dinosaurs chosen in the profile (as the dinosaur selection will choose them).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/app/GS_Loading.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/BabyDino.h"
#include "game/dinosaurs/Dino.h"
#include "game/dinosaurs/DinoSkill.h"
#include "game/dinosaurs/Egg.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"
#include "game/world/Item.h"
#include "game/world/ItemFactory.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"

namespace {

// From a first start to the first level's display, playing `main` with `sidekick`; the
// classic controls are chosen when the level asks.
void startFirstLevelWith(GameHarness& game, MainDinoType main, DinoType sidekick) {
  ASSERT_TRUE(game.reachMainMenu());
  PlayerInfo* player = game.services().profile.get();
  player->setSelectedMain(main);
  player->updateDinoInfo();
  player->setSelectedDino(sidekick);
  // The loading screen loaded the pack of the dinosaur selected then.
  game.services().animations->loadAnimations(GS_Loading::kMainDinoPacks[main]);
  // Straight into the first level: from the city map it is always played alone.
  GS_GamePlay::startLevel(game.services(), 0);
  ASSERT_GT(
      game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  ASSERT_TRUE(game.clickNode("Button_4"));
}

// Eggs have no list of their own here, so the map's objects are scanned and told apart by their
// dynamic type. An empty map gives false.
bool hasEgg(MapGame* map) {
  for (MapObject* object : map->getMapObjects()) {
    if (dynamic_cast<Egg*>(object)) return true;
  }
  return false;
}

TEST(SkillsAndSidekicksPlayTest, EveryMainDinosaursSkillButtonFiresItsSkill) {
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
    SCOPED_TRACE(getMainDinoNameString(type));
    // Declared inside the loop, so each dinosaur gets a game of its own and no cooldown, bullet or
    // egg carries over from the one before.
    GameHarness game;
    startFirstLevelWith(game, static_cast<MainDinoType>(type), static_cast<DinoType>(-1));
    Dino* dino = game.getDino();
    MapGame* map = game.getMap();
    EXPECT_TRUE(map->getBabyDinos().empty()) << "no sidekick chosen";
    game.step(30);
    EXPECT_TRUE(game.getGamePlay()->getSkillCooldown()->isVisible()) << "recharging at the start";
    ASSERT_NE(game.getGamePlay()->getSkillPictureDim(), nullptr);
    EXPECT_TRUE(game.getGamePlay()->getSkillPictureDim()->isVisible()) << "the skill's picture, dimmed";

    // Recharged: the ring goes and the skill's picture shows in the button.
    dino->setCurrentSkillCooldown(0);
    // The button follows the cooldown when a frame runs, so the ring and the pictures are checked
    // after this step and not straight after the cooldown is set.
    game.step();
    EXPECT_FALSE(game.getGamePlay()->getSkillCooldown()->isVisible());
    engine::Node* picture = game.findNode("Sprite_Skill");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_FALSE(game.getGamePlay()->getSkillPictureDim()->isVisible());

    const float startX = dino->getPosition().x;
    ASSERT_TRUE(game.clickNode("Button_Skill"));
    // The cooldown counts from 1, just used, down to 0, ready.
    EXPECT_FLOAT_EQ(dino->getCurrentSkillCooldown(), 1) << "the skill started";
    EXPECT_TRUE(game.getGamePlay()->getSkillCooldown()->isVisible());
    bool fired = false;
    // Up to 240 frames, looked at after each one, so that a bullet or an egg which exists for a
    // short time is still noticed.
    for (int frame = 0; frame < 4 * 60 && !fired; ++frame) {
      game.step();
      // There is no default: a dinosaur type without a case leaves fired false and fails the test,
      // so a new type needs its own sign of success here.
      switch (type) {
        case MAIN_TREX: fired = dino->getPosition().x > startX + 300; break;
        case MAIN_GIGANOTO:
        case MAIN_SPINO: fired = !map->getDinoBullets().empty(); break;
        // These two leave nothing on the map to look for. The cooldown of 1 has shown that the
        // skill started; here it must end and leave the dinosaur idle.
        case MAIN_ACROCANTHO:
        case MAIN_YUTYRANNUS:
          fired = !dino->getSkill()->getIsActive() && dino->getState() == DINO_IDLE;
          break;
        case MAIN_GIGANTORAPTOR: fired = hasEgg(map); break;
      }
    }
    EXPECT_TRUE(fired);
    // The skill may be over already, as it is for the two types judged by its end, so 0 is a good
    // result.
    EXPECT_TRUE(game.stepUntil([&] { return !dino->getSkill()->getIsActive(); }, 4 * 60) >= 0);
  }
}

TEST(SkillsAndSidekicksPlayTest, TheChosenSidekickStartsBehindTheDinosaurAndKeepsUp) {
  for (int type = 0; type < SIDEKICK_COUNT; ++type) {
    SCOPED_TRACE(type);
    GameHarness game;
    startFirstLevelWith(game, MAIN_TREX, static_cast<DinoType>(type));
    MapGame* map = game.getMap();
    ASSERT_EQ(map->getBabyDinos().size(), 1u);
    MapObject* sidekick = map->getBabyDinos()[0];
    // 300 points behind, give or take its first few steps.
    EXPECT_NEAR(sidekick->getUnitPosition().x, game.getDino()->getPosition().x - 300, 60);
    game.step(2);
    EXPECT_GT(sidekick->getSprite()->getContentSize().width, 0) << "it shows its picture";
    game.setDrawing(false);
    game.step(5 * 60);
    ASSERT_EQ(map->getBabyDinos().size(), 1u) << "it stays for the level";

    // The dinosaur walks to the right end of the city and back to the left end; each time
    // the sidekick follows it onto the screen. The two that seek their prey on foot (the
    // Velociraptor people, the Ankylosaurus buildings) walk straight on while nothing to
    // attack is in view, so they do not take part.
    if (type == SIDEKICK_VELOCIRAPTOR || type == SIDEKICK_ANKYLOSAURUS) continue;
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_LEFT}) {
      SCOPED_TRACE(key == SDLK_RIGHT ? "to the right end" : "to the left end");
      GameLevel* level = game.getLevel();
      // Stopped in the street's last half screen (where it stops clear of the controls).
      float last = -1;
      auto atTheEnd = [&] {
        const float x = game.getDino()->getPosition().x;
        const bool stopped = x == last;
        last = x;
        return stopped && (key == SDLK_RIGHT ? x > level->getMaxX() - 640 : x < level->getMinX() + 640);
      };
      const float from = game.getDino()->getPosition().x;
      game.keyDown(key);
      game.stepUntil(atTheEnd, 20 * 60);
      game.keyUp(key);
      ASSERT_TRUE(atTheEnd());
      ASSERT_GT(std::abs(game.getDino()->getPosition().x - from), 1000) << "the dinosaur walked";
      game.step(5 * 60);
      ASSERT_EQ(map->getBabyDinos().size(), 1u) << "it stays for the level";
      // Its charges and rolls carry it far past the view and back, so it is looked for over
      // the next twenty seconds rather than at one moment the random draws decide.
      const int shown = game.stepUntil(
          [&] { return MyCamera::getInstance()->isViewable(sidekick->getUnitPosition(), 100, 300); }, 20 * 60);
      EXPECT_GE(shown, 0) << "kind " << type << " keeps near the dinosaur: at " << sidekick->getUnitPosition().x
                          << ", the dinosaur at " << game.getDino()->getPosition().x;
    }
  }
}

}  // namespace

namespace {

TEST(PickupsPlayTest, BrokenBlocksDropPickupsThatPayOrHealAndGoAtTheNextLevelStart) {
  GameHarness game;
  startFirstLevelWith(game, MAIN_TREX, static_cast<DinoType>(-1));
  game.setDrawing(false);
  PlayerInfo* player = game.services().profile.get();
  const float wealth = player->getGold() + player->getDiamond();
  LevelBot bot(game);
  ItemFactory* items = game.services().items.get();
  std::size_t mostAtOnce = 0;
  for (int frame = 0; frame < 3 * 60 * 60 && game.getLevel()->getEndGameType() == END_NONE; ++frame) {
    bot.playFrame();
    mostAtOnce = std::max(mostAtOnce, items->getAllItems().size());
    if (mostAtOnce > 0 && items->getAllItems().empty() && player->getGold() + player->getDiamond() > wealth)
      break;
  }
  ASSERT_GT(mostAtOnce, 0u) << "a third of the blocks drop something";
  EXPECT_GT(player->getGold() + player->getDiamond(), wealth) << "what was picked up paid";

  // A restart drops whatever lies about.
  bot.playFrame();
  if (items->getAllItems().empty()) {
    Item* item = items->createRandomItem(100, 0, 0);
    item->addToLayer(game.getGamePlay()->getMapLayer(), game.getDino()->getPosition());
  }
  game.getGamePlay()->resetGame();
  EXPECT_TRUE(items->getAllItems().empty());
  game.step(30);
}

}  // namespace
