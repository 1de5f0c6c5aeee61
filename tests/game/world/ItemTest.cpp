/*
 * Checks which pickup a roll yields, when a drop happens at all, and what a pickup does from lying
 * on the ground to being collected. The fixture joins a map, a fake level, a fake dinosaur and the
 * session's pickup tracker, and moves time by calling the tracker's update. A pickup lies still
 * for 0.7 s, then meat and energy fly to the dinosaur while diamonds and gold pay the level on the
 * spot. Once it has taken effect, the tracker drops it from its list.
 */
#include "game/world/Item.h"

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/world/ItemFactory.h"
#include "game/world/MapGame.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr float kDt = 1.0f / 60;
const std::vector<std::string> kItemFrames = {
    "item_diamond.png",          "item_money.png",           "item_meat.png", "item_energy_can.png",
    "effect_item_glow_hard.png", "effect_item_glow_soft.png"};

// The map of a level whose dinosaur stands far to the right, and the pickup tracker serving it.
class ItemTest : public WorldFixture {
 protected:
  // The writable path is moved to a temporary folder before a test touches the profile, so saved
  // data stays out of the real one. The dinosaur's box has its centre at (1950, 200), 950 points
  // to the right of where drop puts a pickup.
  void SetUp() override {
    WorldFixture::SetUp();
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
    addTestFrames(kItemFrames);
    dino = FakeDino::create();
    dino->innerBox = engine::Rect(1900, 150, 100, 100);
    level.dino = dino;
    map.setLevel(&level);
    map.setServices(&services);
    map.setParent(layer);
    session.items->setMap(&map);
  }
  // The tracker was given a pointer to the fixture's map. The session belongs to the base class
  // and outlives that map, so the tracker has to go here, before the members are destroyed.
  void TearDown() override {
    session.items.reset();
    session.profile.reset();
    session.catalogue.reset();
    engine::Director::getInstance()->resetUserDefault();
    WorldFixture::TearDown();
  }

  // The pickup, listed by the tracker and lying at (1000, 200).
  Item* drop(Item* item) {
    item->setMap(&map);
    // The list is copied, extended and written back as a whole; adding to the copy alone would not
    // make the tracker update the item.
    engine::Vector<Item*> items = session.items->getAllItems();
    items.pushBack(item);
    session.items->setAllItems(items);
    item->addToLayer(layer, engine::Vec2(1000, 200));
    return item;
  }

  // Frames of the tracker until the condition holds: the frames taken, or -1.
  template <typename Condition>
  int framesUntil(Condition condition, int limit = 600) {
    // The condition is tested after each update, so the result includes the frame that made it
    // true. The default limit of 600 frames is 10 s.
    for (int i = 1; i <= limit; ++i) {
      session.items->update(kDt);
      if (condition()) return i;
    }
    return -1;
  }

  TemporaryFolder saves;
  LogCapture log;
  FakeLevel level;
  RecordingServices services{session};
  MapGame map;
  engine::RefPtr<FakeDino> dino;
};

TEST(ItemDropTableTest, TheRollChoosesThePickupByThePlayersDiamonds) {
  struct Case {
    int diamonds;
    int levelIndex;
    int lastDiamond, lastMoney, lastMeat;  // the last roll of each share; energy above
  };
  // No diamonds: a share of 30; more than the level's benchmark (3 in the first level, 3 × index
  // + 40 after): 8.
  for (const Case& c :
       {Case{0, 0, 30, 60, 80}, Case{0, 7, 30, 60, 80}, Case{4, 0, 8, 38, 69}, Case{62, 7, 8, 38, 69}}) {
    // In the rows of the table, 4 diamonds exceed the first level's benchmark of 3, and 62 exceed
    // the 3 × 7 + 40 = 61 of level 7, so both get the small diamond share.
    SCOPED_TRACE(::testing::Message() << c.diamonds << " diamonds in level " << c.levelIndex);
    // A roll can be 0 or 100 as well, which makes 101 values. With no diamonds, 0 to 30 is a
    // diamond, 31 to 60 money, 61 to 80 meat and the rest energy.
    for (int r2 = 0; r2 <= 100; ++r2) {
      const ItemKind expected = r2 <= c.lastDiamond ? ITEM_DIAMOND
                                : r2 <= c.lastMoney ? ITEM_MONEY
                                : r2 <= c.lastMeat  ? ITEM_MEAT
                                                    : ITEM_ENERGY;
      EXPECT_EQ(ItemFactory::kindFor(r2, c.diamonds, c.levelIndex), expected) << "roll " << r2;
    }
  }
  // Diamonds about half-way to the benchmark of 61 (level 7): a share of about 13.5.
  EXPECT_EQ(ItemFactory::kindFor(13, 30, 7), ITEM_DIAMOND);
  EXPECT_EQ(ItemFactory::kindFor(14, 31, 7), ITEM_MONEY);
}

TEST(ItemDropTableTest, ABagOfGoldIsWorthMoreEveryFourLevels) {
  // The amount is 25 × (level / 4 + 1) in whole numbers: level 3 still gives 25, level 4 gives 50,
  // and level 9 gives 25 × 3 = 75.
  for (const auto& [levelIndex, gold] : {std::pair{0, 25}, {3, 25}, {4, 50}, {9, 75}}) {
    EXPECT_EQ(MoneyItem::amountFor(levelIndex), gold) << "level " << levelIndex;
  }
}

TEST_F(ItemTest, ADropHappensWhenTheFirstRollIsWithinTheChance) {
  for (int chance : {0, 35, 100}) {
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      // The test draws the two rolls itself and then seeds again, so createRandomItem meets the
      // same numbers. This holds as long as it draws the chance first and the kind second, with
      // nothing drawn in between.
      engine::Random::getInstance().seed(seed);
      const int r1 = engine::random(0, 100);
      const int r2 = engine::random(0, 100);
      engine::Random::getInstance().seed(seed);
      Item* item = session.items->createRandomItem(chance, 0, 0);
      // The comparison includes equality, so even a chance of 0 yields a drop when the roll is 0.
      ASSERT_EQ(item != nullptr, r1 <= chance) << "chance " << chance << ", roll " << r1;
      if (!item) continue;
      const ItemKind kind = ItemFactory::kindFor(r2, 0, 0);
      const bool rightKind = (kind == ITEM_DIAMOND && dynamic_cast<DiamondItem*>(item)) ||
                             (kind == ITEM_MONEY && dynamic_cast<MoneyItem*>(item)) ||
                             (kind == ITEM_MEAT && dynamic_cast<MeatItem*>(item)) ||
                             (kind == ITEM_ENERGY && dynamic_cast<EnergyItem*>(item));
      EXPECT_TRUE(rightKind) << "roll " << r2;
    }
  }
  EXPECT_GT(session.items->getAllItems().size(), 0u);
}

// The two glows turn opposite ways, a whole turn every three seconds.
TEST_F(ItemTest, APickupsGlowsTurnOppositeWaysOnceEveryThreeSeconds) {
  Item* meat = drop(MeatItem::create());
  ASSERT_NE(meat->getHardGlow(), nullptr);
  ASSERT_NE(meat->getSoftGlow(), nullptr);
  // A whole turn in 3 s is 120 degrees per second, which makes 90 degrees after 0.75 s.
  step(0.75f);
  EXPECT_NEAR(meat->getHardGlow()->getRotation(), 90, 0.01f);
  EXPECT_NEAR(meat->getSoftGlow()->getRotation(), -90, 0.01f);
}

TEST_F(ItemTest, APickupLiesStillForItsFirstSevenTenthsOfASecondEvenUnderTheDinosaur) {
  Item* meat = drop(MeatItem::create());
  dino->innerBox = engine::Rect(950, 150, 100, 100);  // right on it
  ASSERT_NE(meat->getHardGlow(), nullptr);
  // The glows are children of the layer and not of the pickup's sprite, so they have to be removed
  // separately from it.
  EXPECT_EQ(meat->getHardGlow()->getParent(), layer);
  EXPECT_EQ(meat->getSprite()->getLocalZOrder(), 10000);
  // 41 frames are about 0.683 s, just short of the 0.7 s wait. The pickup wakes around the 42nd,
  // and the three frames allowed below leave room for rounding.
  for (int i = 0; i < 41; ++i) {
    session.items->update(kDt);
    ASSERT_EQ(meat->getPhase(), 0) << "frame " << i;
    EXPECT_EQ(meat->getUnitPosition(), engine::Vec2(1000, 200));
  }
  EXPECT_EQ(dino->heals, 0);
  EXPECT_GT(framesUntil([&] { return dino->heals > 0; }, 3), 0) << "then it goes at once";
}

TEST_F(ItemTest, MeatAndEnergyFlyToTheDinosaurAcceleratingAndTakeEffectOnce) {
  struct Case {
    bool meat;
    // A pointer to the fake's counter lets one loop check both kinds: meat raises heals, energy
    // raises powerUps.
    int FakeDino::*counter;
  };
  for (const Case& c : {Case{true, &FakeDino::heals}, Case{false, &FakeDino::powerUps}}) {
    SCOPED_TRACE(c.meat ? "meat" : "energy");
    Item* item = drop(c.meat ? static_cast<Item*>(MeatItem::create()) : EnergyItem::create());
    // The tracker lets go of the item once it has arrived. This reference keeps it alive for the
    // checks after that.
    engine::RefPtr<Item> held(item);
    ASSERT_NEAR(framesUntil([&] { return item->getPhase() == 1; }), 42, 1);
    EXPECT_EQ(item->getHardGlow(), nullptr) << "the glows go when it wakes";
    std::vector<float> steps;
    engine::Vec2 last = item->getUnitPosition();
    const int frames = framesUntil([&] {
      // An arrived item has lost its sprite, so its position no longer means anything; the test
      // for arrival has to come before the sample.
      if (item->getIsDestroyed()) return true;
      steps.push_back(item->getUnitPosition().distance(last));
      last = item->getUnitPosition();
      return false;
    });
    // 950 points to the box's centre, gaining 2000 points per second each second: about a second.
    EXPECT_NEAR(frames, 57, 3);
    EXPECT_LT(steps.front(), steps[steps.size() / 2]);
    // The last sample is taken one frame before arrival. Since the speed still grows, the missing
    // step may be slightly longer than the last one measured, hence the extra tenth.
    EXPECT_LT(last.distance(engine::Vec2(1950, 200)), steps.back() * 1.1f) << "a step from the box's centre";
    EXPECT_EQ(dino->*c.counter, 1);
    EXPECT_EQ(item->getPhase(), 2) << "arrived";
    EXPECT_EQ(item->getSprite(), nullptr) << "out of the layer";
    // One more update shows that the effect is not applied twice and that the tracker has removed
    // the item.
    session.items->update(kDt);
    EXPECT_EQ(dino->*c.counter, 1);
    EXPECT_FALSE(session.items->getAllItems().contains(item)) << "dropped by the tracker";
  }
}

TEST_F(ItemTest, DiamondsAndGoldPayAtOnceFromWhereTheyLie) {
  // Level index 9 makes a bag worth 75 gold. It is set before the bag is created, so it holds
  // whenever the amount is worked out.
  session.profile->setLevelIndex(9);
  drop(DiamondItem::create());
  drop(MoneyItem::create());
  EXPECT_NEAR(framesUntil([&] { return level.rewards.size() == 2; }), 42, 1);
  ASSERT_EQ(level.rewards.size(), 2u);
  // Rewards arrive in the order in which the items were dropped: kind 1 is the diamond, kind 0 the
  // gold.
  EXPECT_EQ(level.rewards[0].kind, 1);
  EXPECT_EQ(level.rewards[0].amount, 1);
  EXPECT_EQ(level.rewards[1].kind, 0);
  EXPECT_EQ(level.rewards[1].amount, 75);
  EXPECT_EQ(level.rewards[1].position, engine::Vec2(1000, 200));
  session.items->update(kDt);
  EXPECT_EQ(session.items->getAllItems().size(), 0u);
  EXPECT_EQ(dino->heals + dino->powerUps, 0);
}

TEST_F(ItemTest, RemovingAllPickupsTakesThemAndTheirGlowsOutOfTheLayer) {
  drop(MeatItem::create());
  drop(DiamondItem::create());
  // Each of the two pickups puts three nodes into the layer: its sprite, the hard glow and the
  // soft glow.
  ASSERT_EQ(layer->getChildrenCount(), 6u);
  session.items->removeAllItems();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(session.items->getAllItems().size(), 0u);
  session.items->update(kDt);
  EXPECT_TRUE(level.rewards.empty());
}

}  // namespace
