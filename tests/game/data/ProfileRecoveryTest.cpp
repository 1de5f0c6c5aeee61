#include <gtest/gtest.h>
#include "engine/app/Director.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>

#include "game/data/DataTestSupport.h"
#include "support/LogCapture.h"

// A profile whose files were damaged or partly lost keeps everything that still reads.
namespace {

using engine::testing::TemporaryFolder;

class ProfileRecoveryTest : public ProfileFixture {
 protected:
  // Three levels open, the giganoto bought, upgraded and selected, saved.
  void saveProgress() {
    PlayerInfo* player = start();
    // The values differ from a fresh profile in each file: open levels and 250 money in the level
    // file, the giganoto in the dinosaur file, 700 gold in the settings store. The tests can so
    // tell which file was recovered.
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

namespace {

// The stored value of `key` in the settings file replaced by `element` (a whole element,
// "<integer>lots</integer>").
void replaceStoredValue(engine::testing::TemporaryFolder& saves, const std::string& key, const std::string& element) {
  std::string text = saves.read("UserDefault.xml");
  const std::size_t at = text.find("<key>" + key + "</key>");
  ASSERT_NE(at, std::string::npos) << key;
  const std::size_t start = text.find('<', at + key.size() + 11);
  const std::size_t close = text.find('>', text.find("</", start));
  text.replace(start, close + 1 - start, element);
  saves.write("UserDefault.xml", text);
}

TEST_F(ProfileRecoveryTest, OneBadNumberCostsOnlyItsOwnValue) {
  struct Case {
    const char* gold;  // the stored element
    Money read;
    bool logged;     // said under "SAVE"
    bool keptAside;  // the file as it was is copied beside it
  };
  const Case cases[] = {
      // As the builds that counted money in floats or 32 bits wrote it.
      {"<integer>1475</integer>", 1475, false, false},
      {"<real>1475</real>", 1475, false, false},
      {"<real>1475.9</real>", 1475, false, false},
      {"<integer>2147483648</integer>", 2147483648, false, false},
      // Out of range: clamped.
      {"<integer>-2147475840</integer>", 0, true, false},
      {"<real>1e30</real>", Wallet::kMaxMoney, true, false},
      {"<real>inf</real>", Wallet::kMaxMoney, true, false},
      {"<integer>9223372036854775808</integer>", Wallet::kMaxMoney, true, true},
      // Not a number: the default.
      {"<integer>lots</integer>", 0, true, true},
      {"<real>some</real>", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    startOnANewDevice();
    saveProgress();
    session->profile->buyDino(SIDEKICK_TRICERATOPS);
    session->profile.reset();
    engine::Director::getInstance()->resetUserDefault();
    replaceStoredValue(saves, "gold", c.gold);
    const std::string damaged = saves.read("UserDefault.xml");

    LogCapture log;
    PlayerInfo* player = restart();
    EXPECT_EQ(player->getGold(), c.read);
    EXPECT_EQ(log.has("SAVE", "gold"), c.logged);
    // Everything else of the profile stands.
    EXPECT_TRUE(player->isAvailableDino(SIDEKICK_TRICERATOPS));
    EXPECT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned());
    EXPECT_EQ(player->getDiamond(), 10);
    EXPECT_EQ(locks(player), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(saves.exists("UserDefault.xml.corrupt"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(saves.read("UserDefault.xml.corrupt"), damaged);
    }
    // And the money saved again reads back as it was read.
    player->saveInfo();
    EXPECT_EQ(restart()->getGold(), c.read);
  }
}

TEST_F(ProfileRecoveryTest, LevelRecordsAreCompletedToTheCatalogueAndAnUnknownLockIsLocked) {
  const auto level = [](const char* lock, int id) {
    return std::string("<Level") + (lock ? std::string(" Lock=\"") + lock + "\"" : "") + "><Id>" +
           std::to_string(id) + "</Id><Money>0</Money></Level>";
  };
  const struct {
    std::string levels;
    std::vector<bool> locks;
  } files[] = {
      {level("false", 1) + level("false", 7) + level("false", 3), {false, false, false, true}},
      {level("false", 1), {false, true, true, true}},
      {level("false", 1) + level("maybe", 7) + level("TRUE", 3), {false, true, true, true}},
      {level(nullptr, 1) + level("0", 7) + level("1", 3) + level("false", 4), {false, false, true, false}},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.levels);
    startOnANewDevice();
    saveProgress();
    session->profile.reset();
    engine::Director::getInstance()->resetUserDefault();
    saves.write("SaveGame.xml", "<?xml version=\"1.0\"?><userDefaultRoot LevelIndex=\"0\">" + file.levels +
                                    "</userDefaultRoot>");
    PlayerInfo* player = restart();
    EXPECT_EQ(locks(player), file.locks);
    // The records added for the newer levels are kept by the next save.
    player->saveGame();
    EXPECT_EQ(locks(restart()), file.locks);
  }
}

}  // namespace

namespace {

// A file that is there but cannot be read (mode 000 for a user other than root, who reads
// every file) is neither taken for an empty one nor saved over: the game plays from
// defaults, and the file is whole once its owner mends the permission.
TEST_F(ProfileRecoveryTest, AFileThatCannotBeReadIsKeptAndNotSavedOver) {
  for (const char* name : {"UserDefault.xml", "SaveGame.xml", "SaveDino.xml"}) {
    SCOPED_TRACE(name);
    startOnANewDevice();
    saveProgress();
    session->profile.reset();
    engine::Director::getInstance()->resetUserDefault();
    std::map<std::string, std::string> before;
    for (const char* file : {"UserDefault.xml", "SaveGame.xml", "SaveDino.xml"}) before[file] = saves.read(file);
    ASSERT_EQ(chmod(saves.file(name).c_str(), 0), 0);
    ASSERT_EQ(chmod(saves.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(content.path().c_str(), 0755), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Exit status: 0 when all held, else the number of the first that did not.
      if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
      LogCapture log;
      PlayerInfo* player = restart();
      if (!log.has("SAVE", "cannot be read")) _exit(11);
      if (log.has("SAVE", "corrupt")) _exit(12);
      // It plays on what it could read: the progress is in all three files together.
      if (player->getLevelStorages().empty()) _exit(13);
      player->setGold(5);
      player->saveInfo();
      player->saveMoney();
      player->addDiamond(3);
      restart();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Nothing was moved aside, and no file of the profile was written.
    ASSERT_EQ(chmod(saves.file(name).c_str(), 0644), 0);
    for (const auto& [file, text] : before) {
      EXPECT_EQ(saves.read(file), text) << file;
      EXPECT_FALSE(saves.exists(file + ".corrupt")) << file;
    }
    PlayerInfo* player = restart();
    EXPECT_EQ(player->getGold(), 700);
    EXPECT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned());
  }
}

}  // namespace
