#include <gtest/gtest.h>
#include "engine/app/Director.h"

#include <cstdio>
#include <functional>

#include "game/data/DataTestSupport.h"
#include "support/LogCapture.h"

// A profile whose files were damaged or partly lost keeps everything that still reads.
namespace {

class ProfileRecoveryTest : public ProfileFixture {
 protected:
  // Three levels open, the giganoto bought, upgraded and selected, saved.
  void saveProgress() {
    PlayerInfo* player = start();
    player->getLevelStorages()[1]->setLock(false);
    player->getLevelStorages()[2]->setLock(false);
    player->getLevelStorages()[1]->setMoney(250);
    DinoInfo* giganoto = player->getDinoInfo(MAIN_GIGANOTO);
    giganoto->setOwned(true);
    giganoto->setPower(2);
    player->setSelectedMain(MAIN_GIGANOTO);
    player->setGold(700);
    player->saveInfo();
  }

  static std::vector<bool> locks(const PlayerInfo* player) {
    std::vector<bool> result;
    for (LevelStorage* record : player->getLevelStorages()) result.push_back(record->getLock());
    return result;
  }
};

TEST_F(ProfileRecoveryTest, ALostOrBrokenSettingsStoreKeepsTheProgressFiles) {
  struct Case {
    const char* name;
    std::function<void(engine::testing::TemporaryFolder&)> damage;
    const char* alsoLost;  // a save file gone as well, or null
    std::vector<bool> expectedLocks;
    bool expectGiganoto;
  };
  const std::vector<bool> progress{false, false, false, true};
  const std::vector<bool> fresh{false, true, true, true};
  const auto writeStore = [](const std::string& text) {
    return [text](engine::testing::TemporaryFolder& saves) { saves.write("UserDefault.xml", text); };
  };
  const auto cutInHalf = [](engine::testing::TemporaryFolder& saves) {
    const std::string text = saves.read("UserDefault.xml");
    saves.write("UserDefault.xml", text.substr(0, text.size() / 2));
  };
  const auto remove = [](engine::testing::TemporaryFolder& saves) {
    std::remove(saves.file("UserDefault.xml").c_str());
  };
  const Case cases[] = {
      {"garbage", writeStore("\x01\x02 not a property list <<<"), nullptr, progress, true},
      {"cut in half", cutInHalf, nullptr, progress, true},
      {"empty", writeStore(""), nullptr, progress, true},
      {"wrong root type", writeStore("<plist version=\"1.0\"><array/></plist>"), nullptr, progress, true},
      {"deleted", remove, nullptr, progress, true},
      {"deleted with the dinosaur file", remove, "SaveDino.xml", progress, false},
      {"deleted with the level file", remove, "SaveGame.xml", fresh, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOnANewDevice();
    saveProgress();
    session->profile.reset();
    engine::Director::getInstance()->resetUserDefault();
    c.damage(saves);
    if (c.alsoLost) std::remove(saves.file(c.alsoLost).c_str());

    PlayerInfo* player = restart();
    EXPECT_EQ(locks(player), c.expectedLocks);
    if (c.expectedLocks == progress) {
      EXPECT_EQ(player->getLevelStorages()[1]->getMoney(), 250);
    }
    EXPECT_TRUE(player->getDinoInfo(MAIN_TREX)->getOwned());
    EXPECT_EQ(player->getDinoInfo(MAIN_GIGANOTO)->getOwned(), c.expectGiganoto);
    EXPECT_EQ(player->getSelectedMain(), c.expectGiganoto ? MAIN_GIGANOTO : MAIN_TREX);
    EXPECT_EQ(player->getDinoPowerLevel(), c.expectGiganoto ? 2 : 0);
    // The settings and the money were in the store: they start again.
    EXPECT_EQ(player->getGold(), 0);
    EXPECT_EQ(player->getDiamond(), 10);
    EXPECT_TRUE(player->getIsSound());

    // What was kept is on disk again, under a store that now works.
    player = restart();
    EXPECT_EQ(locks(player), c.expectedLocks);
    EXPECT_EQ(player->getDinoInfo(MAIN_GIGANOTO)->getOwned(), c.expectGiganoto);
  }
}

TEST_F(ProfileRecoveryTest, OnlyAnOwnedDinosaurCanBeSelected) {
  struct Case {
    const char* file;
    MainDinoType expected;
  };
  const Case cases[] = {
      // The spino is named but only the T-rex is owned.
      {"<dino SelectedDino=\"2\"><Dino><Id>0</Id></Dino></dino>", MAIN_TREX},
      // The T-rex is not among the records: the first owned one is played.
      {"<dino SelectedDino=\"0\"><Dino><Id>4</Id></Dino><Dino><Id>3</Id></Dino></dino>", MAIN_ACROCANTHO},
      {"<dino SelectedDino=\"4\"><Dino><Id>0</Id></Dino><Dino><Id>4</Id></Dino></dino>", MAIN_YUTYRANNUS},
      // No record at all: the T-rex is owned again.
      {"<dino SelectedDino=\"5\"></dino>", MAIN_TREX},
  };
  start()->saveInfo();
  for (const Case& c : cases) {
    saves.write("SaveDino.xml", c.file);
    LogCapture log;
    PlayerInfo* player = restart();
    EXPECT_EQ(player->getSelectedMain(), c.expected) << c.file;
    EXPECT_TRUE(player->getDinoInfo(player->getSelectedMain())->getOwned()) << c.file;
    EXPECT_EQ(player->getMainDinoName(), getMainDinoNameString(c.expected)) << c.file;
  }
}

TEST_F(ProfileRecoveryTest, AMissingOrNewerVersionKeepsTheOwnedDinosaurs) {
  struct Case {
    const char* name;
    std::function<void(engine::UserDefault*)> changeVersion;
    int expectedVersion;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", [](engine::UserDefault* store) { store->deleteValueForKey("version"); }, 1,
       "has no version"},
      {"zero", [](engine::UserDefault* store) { store->setIntegerForKey("version", 0); }, 1,
       "has no version"},
      {"newer", [](engine::UserDefault* store) { store->setIntegerForKey("version", 99); }, 99, "newer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOnANewDevice();
    saveProgress();
    c.changeVersion(engine::Director::getInstance()->getUserDefault());
    engine::Director::getInstance()->getUserDefault()->flush();

    LogCapture log;
    PlayerInfo* player = restart();
    EXPECT_TRUE(log.has("SAVE", c.logged));
    EXPECT_TRUE(player->getDinoInfo(MAIN_TREX)->getOwned());
    EXPECT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned());
    EXPECT_EQ(player->getDinoInfo(MAIN_GIGANOTO)->getPower(), 2);
    EXPECT_EQ(player->getSelectedMain(), MAIN_GIGANOTO);
    EXPECT_EQ(player->getGold(), 700);
    player->saveInfo();
    EXPECT_EQ(engine::Director::getInstance()->getUserDefault()->getIntegerForKey("version"),
              c.expectedVersion);
    EXPECT_NE(saves.read("SaveDino.xml").find("<Id>1</Id>"), std::string::npos);
  }
}

}  // namespace
