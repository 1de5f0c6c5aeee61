// The data files shipped in assets/content: loaded with the game's own readers, they must
// produce no content problem, and they must hold what the menus and the levels rely on.
#include <gtest/gtest.h>
#include "engine/app/Director.h"

#include "game/data/DataFiles.h"
#include "game/data/DataTestSupport.h"
#include "game/data/GameData.h"
#include "support/LogCapture.h"

namespace {

class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::purgeDirector();
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_ASSETS_DIR);
  }
  void TearDown() override {
    session.reset();
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
  }

  std::optional<DataSession> session{std::in_place};
};

TEST_F(ShippedDataTest, EveryDataFileHasEveryRequiredKey) {
  LogCapture log;
  engine::Vector<LevelInfo*> levels;
  engine::ValueVector upgrades;
  EXPECT_EQ(readLevelCatalogue(GameData::kLevelCatalogueFile, levels), 0);
  EXPECT_EQ(readUpgradeTable(GameData::kUpgradeTableFile, upgrades), 0);
  EXPECT_EQ(checkSidekickList("listDino.plist"), 0);
  EXPECT_EQ(checkMainDinoList("listMainDino.plist", upgrades), 0);
  session->catalogue->loadLevel(GameData::kLevelCatalogueFile);
  for (const auto& line : log.lines) ADD_FAILURE() << line.tag << ": " << line.message;
}

TEST_F(ShippedDataTest, TheCatalogueUnlocksEveryFeature) {
  GameData* data = session->catalogue.get();
  data->loadLevel(GameData::kLevelCatalogueFile);
  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  // 16 playable levels and the "COMING SOON" page; the mini game needs a fifth level and
  // the endless city an eleventh.
  ASSERT_GE(levels.size(), 17u);
  EXPECT_NE(levels[0]->getGameMode(), 1);  // the first level destroys buildings
  EXPECT_NE(levels[0]->getGameMode(), 2);
  EXPECT_NE(levels[2]->getGameMode(), 1);  // the climbing tutorial needs buildings
  EXPECT_NE(levels[2]->getGameMode(), 2);
  bool modes[3] = {};
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    const int mode = levels[i]->getGameMode();
    modes[mode == 1 || mode == 2 ? mode : 0] = true;
    EXPECT_FALSE(levels[i]->getMapUrl().empty());
    EXPECT_FALSE(levels[i]->getName().empty());
    if (i > 0) {
      EXPECT_GT(levels[i]->getReward(), levels[i - 1]->getReward()) << "level " << i + 1;
    }
  }
  EXPECT_TRUE(modes[0] && modes[1] && modes[2]);
  EXPECT_FALSE(levels.back()->getMapUrl().empty());  // the placeholder still names a file
}

TEST_F(ShippedDataTest, EveryUpgradeImprovesTheDinosaurAndCostsMore) {
  GameData* data = session->catalogue.get();
  for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type) {
    const engine::ValueMap& row = data->getUpgradeTable()[type].asValueMap();
    const std::size_t levels = row.at("Values").asValueVector().size();
    ASSERT_EQ(row.at("Prices").asValueVector().size(), levels);
    double previousValue = data->getValueUpgradeInfo(static_cast<UpgradeType>(type), "Values", 0).asDouble();
    EXPECT_GT(previousValue, 0) << type;  // speed divides, heal must keep the dinosaur alive
    int previousPrice = 0;
    for (int level = 1; level <= static_cast<int>(levels); ++level) {
      const double value =
          data->getValueUpgradeInfo(static_cast<UpgradeType>(type), "Values", level).asDouble();
      const int price = data->getValueUpgradeInfo(static_cast<UpgradeType>(type), "Prices", level).asInt();
      EXPECT_GT(value, previousValue) << "track " << type << " level " << level;
      EXPECT_GT(price, previousPrice) << "track " << type << " level " << level;
      previousValue = value;
      previousPrice = price;
    }
  }
}

}  // namespace
