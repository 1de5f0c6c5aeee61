// What is bought in the upgrade pop-up is what the next level's dinosaur is made of.

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/UpgradePopUp.h"
#include "game/play/PlayTestSupport.h"

namespace {

using namespace playtest;

// Adds the game's own content folder to the search path, since the test relies on the real upgrade
// table's prices and speeds, and marks the dinosaur as owned before its upgrade is bought.
class UpgradeEffectTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    engine::Director::getInstance()->getFileUtils()->addSearchPath(STOMPOLIS_CONTENT_DIR);
    services().profile->getDinoInfo(MAIN_TREX)->setOwned(true);
  }
};

TEST_F(UpgradeEffectTest, ASpeedLevelBoughtMakesTheNextLevelsDinosaurFaster) {
  writeLevel(LevelFileBuilder());
  engine::Scene* scene = runScene();
  PlayerInfo* player = services().profile.get();
  // Enough for one level at 100, with 50 left over.
  player->setGold(150);
  UpgradePopUp* popUp = UpgradePopUp::create(services());
  scene->addChild(popUp);
  // The button is searched for inside the speed row, so a button of the same name in another row
  // cannot be picked.
  engine::Node* speedRow = engine::ui::Helper::seekNodeByName(popUp, "Panel_Speed");
  auto* buy =
      dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekNodeByName(speedRow, "Button_Upgrade"));
  ASSERT_NE(buy, nullptr);
  popUp->buttonUpgradeTouch(buy, engine::ui::Widget::TouchEventType::ENDED);
  EXPECT_EQ(player->getGold(), 50) << "the table's price, 100";
  EXPECT_EQ(player->getDinoSpeedLevel(), 0) << "the current levels change when the pop-up closes";
  popUp->buttonCloseTouch(nullptr, engine::ui::Widget::TouchEventType::ENDED);
  EXPECT_EQ(player->getDinoSpeedLevel(), 1);

  // The level is built only after the pop-up has closed, because closing is what writes the new
  // speed level to the profile.
  layer = engine::Layer::create();
  scene->addChild(layer);
  GameLevel* level = services().level.get();
  level->setParent(layer);
  ASSERT_TRUE(level->initGame(services()));
  // Speed 70 at level 1 instead of 50: 7 points per frame instead of 5.
  EXPECT_FLOAT_EQ(level->getDino()->getMaxSpeed(), 7);
  const float x = level->getDino()->getPosition().x;
  // At 5 points a frame, 60 frames cover at most 300; at 7 they could cover 420, which leaves room
  // for a slower start.
  for (int i = 0; i < 60; ++i) {
    level->dinoMove(1);
    frame(level);
  }
  EXPECT_GT(level->getDino()->getPosition().x - x, 60 * 5) << "faster than the dinosaur without the upgrade";
}

}  // namespace
