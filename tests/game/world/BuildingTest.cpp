/*
 * Checks how tower blocks take hits, fall and shake, and how the building that holds them
 * collapses and answers questions about its rows. The fixture builds blocks and buildings by hand
 * and connects them to a recorder that collects the sounds, dust and drops they ask for, so a test
 * can count them. Hits wreck the blocks, the building's own update then notices that none is left
 * standing and starts the fall, and step moves the falling blocks on. A test that watches a
 * collapse therefore has to advance both the building and the scene.
 */
#include "engine/app/Director.h"
#include "game/world/Building.h"

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "game/data/GameData.h"
#include "game/world/Block.h"
#include "support/TemporaryContent.h"

namespace {

// The intact picture comes first, then one picture per hit, then the rubble. The names follow the
// pattern that a block derives from its intact name.
const std::vector<std::string> kTowerFrames = {"tower_a.png", "tower_a_1.png", "tower_a_2.png",
                                               "tower_a_3.png", "tower_break.png"};

class BuildingTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    addTestFrames(kTowerFrames);
    // Outside the climbing lesson, broken blocks carry no mark.
    session.catalogue->setLevelIndex(0);
  }
  void TearDown() override {
    session.catalogue.reset();
    WorldFixture::TearDown();
  }

  // init runs on a block that already has its sprite and services; the layer comes last. The
  // height given is that of the sprite's position, which comes to rest 60 above the ground after a
  // fall.
  Block* makeBlock(float y, float x = 300) {
    Block* block = Block::create();
    block->setTextureName("tower_a.png");
    block->setSprite(engine::Sprite::createWithSpriteFrameName("tower_a.png"));
    block->getSprite()->setPosition(engine::Vec2(x, y));
    block->setServices(&services);
    EXPECT_TRUE(block->init());
    block->setParent(layer);
    return block;
  }

  // A building standing on y = 100 with one block per height given.
  Building* makeBuilding(const std::vector<float>& heights) {
    Building* building = Building::create();
    // Each block adds 110 to the building's height, the same spacing as in the stacks below (155,
    // 265, 375).
    building->init(engine::Vec2(200, 100), engine::Size(200, 110 * static_cast<float>(heights.size())));
    building->setServices(&services);
    building->setParent(layer);
    for (float y : heights) building->pushBlock(makeBlock(y));
    return building;
  }

  // A fresh block is wrecked by three hits, so the inner loop runs at most three times per block
  // and not at all for one that is already wrecked.
  void wreck(Building* building) {
    for (Block* block : building->getBlocks()) {
      while (!block->isWrecked()) block->beAttacked();
    }
  }

  RecordingServices services{session};
};

TEST_F(BuildingTest, EachHitShowsTheNextDamageFrameAndTheFallShowsRubble) {
  engine::RefPtr<Block> block = makeBlock(160);
  EXPECT_EQ(block->getSprite()->getTag(), 2);
  EXPECT_EQ(block->getCurrentHp(), 3);
  for (const char* frame : {"tower_a_1.png", "tower_a_2.png", "tower_a_3.png"}) {
    block->beAttacked();
    EXPECT_EQ(shownFrame(block->getSprite(), kTowerFrames), frame);
  }
  EXPECT_TRUE(block->isWrecked());
  // Each of the three hits raised dust, while the three together asked for a single drop, with a
  // chance of 35.
  EXPECT_EQ(services.particles.size(), 3u);
  ASSERT_EQ(services.drops.size(), 1u);
  EXPECT_EQ(services.drops[0].chance, 35);

  // A fourth hit changes nothing: no frame, no dust, no second drop.
  block->beAttacked();
  EXPECT_EQ(shownFrame(block->getSprite(), kTowerFrames), "tower_a_3.png");
  EXPECT_EQ(services.particles.size(), 3u);
  EXPECT_EQ(services.drops.size(), 1u);

  block->fallDown(100);
  // From a height of 160 the fall takes 160 / 400 = 0.4 s, so one step of half a second is enough
  // to end it.
  step(0.5f);
  EXPECT_TRUE(block->getIsDown());
  EXPECT_EQ(shownFrame(block->getSprite(), kTowerFrames), "tower_break.png");
  EXPECT_EQ(block->getSprite()->getAnchorPoint(), engine::Vec2(0.5f, 1.4f));
}

TEST_F(BuildingTest, FrameNamesAreDerivedFromTheIntactName) {
  // The damage number goes in front of the extension. For rubble the part after the last
  // underscore is replaced, so "glass_roof" becomes "glass_break" and not "glass_roof_break".
  EXPECT_EQ(Block::damageFrameName("glass_roof.png", 2), "glass_roof_2.png");
  EXPECT_EQ(Block::rubbleFrameName("glass_roof.png"), "glass_break.png");
}

TEST_F(BuildingTest, AFallingBlockTakesItsHeightOverFourHundredSeconds) {
  engine::RefPtr<Block> block = makeBlock(800);
  block->fallDown(100);
  // The fall lasts 800 / 400 = 2 s, counted from the height itself and not from the distance to
  // the ground. Three steps reach 1.5 s, and the fourth ends the fall.
  step(0.5f, 3);
  EXPECT_FALSE(block->getIsDown());
  step(0.5f);
  EXPECT_TRUE(block->getIsDown());
  EXPECT_FLOAT_EQ(block->getSprite()->getPositionY(), 160);
}

TEST_F(BuildingTest, CollapseTimeline) {
  engine::RefPtr<Building> building = makeBuilding({155, 265, 375});
  wreck(building);
  EXPECT_FALSE(building->getIsCollapsing());
  // Sounds recorded during the hits are dropped here, so the counts below start with the collapse.
  services.sounds.clear();

  // Wrecking the blocks does not start the collapse by itself; the building finds out in its next
  // update.
  building->update(0.1f);
  EXPECT_TRUE(building->getIsCollapsing());
  EXPECT_EQ(services.soundCount("building_falldown"), 1);
  EXPECT_EQ(session.camera->getShakeStrength(), 10);

  // The highest block falls 375 / 400 s; until it is down the camera shakes every frame.
  int shakingFrames = 0;
  // The limit of 200 frames ends the loop even if the building never reports that it is destroyed.
  for (int frame = 0; frame < 200 && !building->getIsDestroyed(); ++frame) {
    session.camera->update(0.05f);  // lets the shake decay between frames
    step(0.05f);
    building->update(0.05f);
    // The frame that destroys the building is left out of the count: 18 frames make 0.9 s, short
    // of 0.9375 s, and the 19th makes 0.95 s.
    if (!building->getIsDestroyed()) {
      EXPECT_EQ(session.camera->getShakeStrength(), 10);
      ++shakingFrames;
    }
  }
  EXPECT_TRUE(building->getIsDestroyed());
  EXPECT_TRUE(building->isAllBlockDidFallToGround());
  EXPECT_EQ(shakingFrames, 18);  // the last fall ends in the 19th frame (0.9375 s)
  EXPECT_EQ(services.soundCount("building_falldown"), 1);
}

TEST_F(BuildingTest, DustLastsOneSecondPerFourBlocks) {
  struct Case {
    int blocks;
    float seconds;
  };
  // The division drops the remainder: 7 blocks give 1 s, 3 give 0 s and 8 give 2 s. Even with a
  // duration of 0 the three clouds are still requested.
  for (const Case& c : {Case{7, 1}, Case{3, 0}, Case{8, 2}}) {
    services.particles.clear();
    std::vector<float> heights;
    for (int i = 0; i < c.blocks; ++i) heights.push_back(155 + 110.0f * static_cast<float>(i));
    engine::RefPtr<Building> building = makeBuilding(heights);
    services.particles.clear();
    building->breakDown();
    ASSERT_EQ(services.particles.size(), 3u) << c.blocks;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(services.particles[i].duration, c.seconds) << c.blocks;
      // The clouds stand 120 apart along the foot of the building, at x = 200, 320 and 440.
      EXPECT_EQ(services.particles[i].position, engine::Vec2(200 + 120.0f * static_cast<float>(i), 100));
      EXPECT_EQ(services.particles[i].file, "particle_texture.plist");
    }
  }
}

TEST_F(BuildingTest, AHeavyBiteShakesItsRowHardAndTheNeighboursLightly) {
  // The target stands at 400. The blocks at 280 and 520 are exactly 120 away and still count as
  // neighbours; those at 279 and 521 are one point too far and stay still.
  engine::RefPtr<Building> building = makeBuilding({400, 280, 520, 279, 521});
  building->setTargetBlock(building->getBlocks()[0]);
  building->shake(false);
  const float expected[] = {16, 4, 4, 0, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(building->getBlocks()[i]->getShakeAmplitude(), expected[i]) << i;
    EXPECT_EQ(building->getBlocks()[i]->getIsShake(), expected[i] > 0) << i;
  }
  building->shake(true);
  for (Block* block : building->getBlocks()) EXPECT_EQ(block->getShakeAmplitude(), 16);
}

TEST_F(BuildingTest, AShakenBlockReturnsExactlyToItsPlace) {
  engine::RefPtr<Block> block = makeBlock(400, 300);
  block->shake(16);
  block->update(0.05f);
  EXPECT_NE(block->getSprite()->getPositionX(), 300);
  // Together with the first update this makes 0.55 s, by which time the shake is over. The
  // position is compared exactly, so offsets that add up to a small drift would fail here.
  for (int i = 0; i < 10; ++i) block->update(0.05f);
  EXPECT_FALSE(block->getIsShake());
  EXPECT_EQ(block->getSprite()->getPosition(), engine::Vec2(300, 400));
}

TEST_F(BuildingTest, RowsAndRandomBreaks) {
  // A row reaches 10 points up and down, both ends included: 490 and 510 belong to the row at 500,
  // 489 and 511 do not.
  engine::RefPtr<Building> building = makeBuilding({489, 490, 500, 510, 511});
  EXPECT_EQ(building->getBlockInRow(500).size(), 3u);

  engine::RefPtr<Building> single = makeBuilding({155});
  single->breakRandomBlock(3);
  EXPECT_TRUE(single->getBlocks()[0]->isWrecked());
  // With the one block wrecked there is nothing left to choose, so the answer is null, and
  // breakRandomBlock has to cope with that below.
  EXPECT_EQ(single->getRandomBlockNotBreakYet(), nullptr);
  EXPECT_TRUE(single->isAllBlockDidBreak());
  single->breakRandomBlock(0);
  // A building without blocks counts as fully broken, since no block in it is still standing.
  EXPECT_TRUE(Building::create()->isAllBlockDidBreak());
}

TEST_F(BuildingTest, BlocksBrokenInTheClimbingLessonAreMarked) {
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  content.writePng("x.png", 8, 8);
  struct Case {
    int levelIndex;
    bool endless;
    std::size_t marks;
  };
  // The mark needs both level index 2 and a game that is not endless; the other two cases each
  // miss one of these conditions.
  for (const Case& c : {Case{2, false, 1}, Case{2, true, 0}, Case{1, false, 0}}) {
    session.catalogue->setLevelIndex(c.levelIndex);
    session.catalogue->setIsEndlessGame(c.endless);
    engine::RefPtr<Block> block = makeBlock(160);
    block->beAttacked();
    block->beAttacked();
    EXPECT_EQ(block->getSprite()->getChildrenCount(), 0u);
    block->beAttacked();
    ASSERT_EQ(block->getSprite()->getChildrenCount(), c.marks) << c.levelIndex << c.endless;
    // Without a mark the list of children is empty, and reading its first entry would be out of
    // range.
    if (c.marks == 0) continue;
    engine::Node* mark = block->getSprite()->getChildren()[0];
    EXPECT_FLOAT_EQ(mark->getScaleX(), 0.1f);
    EXPECT_EQ(mark->getCameraMask(), 2);
    // The mark appears at a tenth of its size and has grown to full size within half a second.
    step(0.5f);
    EXPECT_FLOAT_EQ(mark->getScaleX(), 1.0f);
    // The fall clears the mark.
    block->fallDown(100);
    EXPECT_EQ(block->getSprite()->getChildrenCount(), 0u);
  }
}

}  // namespace
