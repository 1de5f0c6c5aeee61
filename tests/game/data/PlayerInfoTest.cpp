/*
 * Follows a PlayerInfo through first start, saving, restart, migration and interrupted writes,
 * using the session and save folder of ProfileFixture. State passes from the object in memory to
 * the settings store UserDefault.xml and to the record files SaveGame.xml and SaveDino.xml, and
 * restart() reads it back. Setters change memory alone until one of the save methods runs, while
 * buyDino and addDiamond store their result themselves. Tests that prepare files or store values
 * do so before start() or restart(), since that is when they are read. Pointers are taken anew
 * from restart() before the reloaded profile is examined.
 */
#include "engine/app/Director.h"
#include "game/data/PlayerInfo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "game/data/DataTestSupport.h"
#include "support/LogCapture.h"
#include "support/SavedProfile.h"

namespace {

using PlayerInfoTest = ProfileFixture;

// Gives the lock flags in record order, so that one comparison covers both the number of level
// records and the state of each.
std::vector<bool> locks(const PlayerInfo* player) {
  std::vector<bool> result;
  for (LevelStorage* record : player->getLevelStorages()) result.push_back(record->getLock());
  return result;
}

// With nothing saved before, the player gets ten diamonds, the T-rex and the first level, and the
// whole profile is written without a call to a save method.
TEST_F(PlayerInfoTest, TheFirstStartMakesAFreshProfile) {
  PlayerInfo* player = start();
  EXPECT_EQ(player->getGold(), 0);
  EXPECT_EQ(player->getDiamond(), 10);
  EXPECT_TRUE(player->getIsSound());
  EXPECT_TRUE(player->getIsMusic());
  EXPECT_EQ(player->getControlType(), CONTROL_CLASSIC);
  EXPECT_EQ(player->getNumberOfBox(), 0);
  EXPECT_EQ(player->getHighScoreJumpGame(), 0);
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_NONE);
  EXPECT_TRUE(player->getAvailableDinoIndex().empty());
  EXPECT_EQ(player->getSelectedMain(), MAIN_TREX);
  EXPECT_EQ(player->getMainDinoName(), "trex");
  EXPECT_EQ(player->getLevelIndex(), 0);
  EXPECT_FALSE(player->getIsMiniGame());
  EXPECT_FALSE(player->getIsDinosaurUpgrade());
  EXPECT_EQ(locks(player), (std::vector<bool>{false, true, true, true}));
  // Records take the catalogue's ids.
  EXPECT_EQ(player->getLevelStorages()[1]->getId(), 7);
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
    EXPECT_EQ(player->getDinoInfo(type)->getOwned(), type == MAIN_TREX) << type;
    EXPECT_EQ(player->getDinoInfo(type)->getId(), type);
  }
  EXPECT_EQ(player->getMaxCurrentLevel(), 0);

  // Everything is on disk already.
  engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
  EXPECT_TRUE(store->getBoolForKey("player_firstload"));
  EXPECT_EQ(store->getIntegerForKey("version"), 1);
  EXPECT_TRUE(store->getBoolForKey("player_firstchangelanguage"));
  EXPECT_EQ(store->getIntegerForKey("diamond"), 10);
  EXPECT_EQ(store->getIntegerForKey("selected_dino"), -1);
  // The default "unset" tells a stored empty list from a key that was never written; both would
  // otherwise read as empty.
  EXPECT_EQ(store->getStringForKey("available_dino_index", "unset"), "");
  EXPECT_TRUE(saves.exists("UserDefault.xml"));
  EXPECT_NE(saves.read("SaveDino.xml").find("<Id>0</Id>"), std::string::npos);
  // Loading must not add the catalogue's four levels to the four records already saved.
  EXPECT_EQ(restart()->getLevelStorages().size(), 4u);
}

TEST_F(PlayerInfoTest, TheFirstStartTakesTheDeviceLanguage) {
  struct Case {
    const char* code;
    LanguageTypez expected;
  };
  // The code has to match as a whole: "fr" gives French, but "fr-CA" falls back to English, as
  // does "ja", which has no language of its own here.
  const Case cases[] = {{"fr", LANG_FR}, {"fr-CA", LANG_EN}, {"pl", LANG_PL}, {"vi", LANG_VI},
                        {"pt", LANG_PT}, {"es", LANG_ES},    {"de", LANG_DE}, {"ru", LANG_RU},
                        {"ja", LANG_EN}, {"en", LANG_EN}};
  for (const Case& c : cases) {
    // The device language counts at the first start, so each case needs a device without a
    // profile, and the code has to be set before start().
    startOnANewDevice();
    engine::Director::getInstance()->getDeviceInfo()->setLanguageCode(c.code);
    EXPECT_EQ(start()->getLanguage(), c.expected) << c.code;
    EXPECT_EQ(engine::Director::getInstance()->getUserDefault()->getIntegerForKey("player_language"),
              c.expected)
        << c.code;
  }
}

// Values such as 55 diamonds or level index 2 differ from those of a fresh profile, so a key that
// is not written, or not read back, shows up as a default after restart().
TEST_F(PlayerInfoTest, AProfileSurvivesSaveAndRestartWithEveryField) {
  PlayerInfo* player = start();
  player->setControlType(CONTROL_MODERN);
  player->setIsSound(false);
  player->setIsMusic(true);
  player->setLanguage(LANG_DE);
  player->setGold(1234.9f);
  player->setDiamond(55);
  player->setNumberOfBox(3);
  player->setHighScoreJumpGame(777);
  player->setAvailableDinoIndex({3, 0, 5});
  player->setSelectedDino(SIDEKICK_STEGOSAURUS);
  player->setLevelIndex(2);
  player->onReview();
  player->playMiniGame();
  player->goDinosaurUpgrade();
  DinoInfo* giganoto = player->getDinoInfo(MAIN_GIGANOTO);
  giganoto->setOwned(true);
  giganoto->setPower(2);
  giganoto->setSkill(3);
  player->setSelectedMain(MAIN_GIGANOTO);
  LevelStorage* second = player->getLevelStorages()[1];
  second->setLock(false);
  second->setMoney(900);
  second->setNumberHuman(40);
  second->setNumberBuilding(6);
  second->setNumberVehicle(8);
  second->setDamageReceive(120);
  player->saveInfo();
  // The list is stored as one text with spaces between the numbers, in the order given and not
  // sorted.
  EXPECT_EQ(engine::Director::getInstance()->getUserDefault()->getStringForKey("available_dino_index"),
            "3 0 5");

  player = restart();
  EXPECT_EQ(player->getControlType(), CONTROL_MODERN);
  EXPECT_FALSE(player->getIsSound());
  EXPECT_TRUE(player->getIsMusic());
  EXPECT_EQ(player->getLanguage(), LANG_DE);
  EXPECT_EQ(player->getGold(), 1234);  // stored truncated
  EXPECT_EQ(player->getDiamond(), 55);
  EXPECT_EQ(player->getNumberOfBox(), 3);
  EXPECT_EQ(player->getHighScoreJumpGame(), 777);
  EXPECT_EQ(player->getAvailableDinoIndex(), (std::vector<int>{3, 0, 5}));
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_STEGOSAURUS);
  EXPECT_EQ(player->getLevelIndex(), 2);
  EXPECT_TRUE(player->getIsReviewed());
  EXPECT_TRUE(player->getIsMiniGame());
  EXPECT_TRUE(player->getIsDinosaurUpgrade());
  EXPECT_FALSE(player->getIsTutorial());
  EXPECT_EQ(player->getSelectedMain(), MAIN_GIGANOTO);
  EXPECT_EQ(player->getMainDinoName(), "giganoto");
  EXPECT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned());
  EXPECT_TRUE(player->getDinoInfo(MAIN_TREX)->getOwned());
  EXPECT_FALSE(player->getDinoInfo(MAIN_SPINO)->getOwned());
  // These levels belong to the selected dinosaur. The giganoto is selected, so its power of 2 and
  // skill of 3 appear, and heal, which was not set, is 0.
  EXPECT_EQ(player->getDinoPowerLevel(), 2);
  EXPECT_EQ(player->getDinoSkillLevel(), 3);
  EXPECT_EQ(player->getDinoHealLevel(), 0);
  EXPECT_EQ(locks(player), (std::vector<bool>{false, false, true, true}));
  const LevelStorage* loaded = player->getLevelStorages()[1];
  EXPECT_EQ(loaded->getId(), 7);
  EXPECT_EQ(loaded->getMoney(), 900);
  EXPECT_EQ(loaded->getNumberHuman(), 40);
  EXPECT_EQ(loaded->getNumberBuilding(), 6);
  EXPECT_EQ(loaded->getNumberVehicle(), 8);
  EXPECT_EQ(loaded->getDamageReceive(), 120);
}

// The save methods write separate groups of keys. A change outside the group being saved stays in
// memory, so a caller has to pick the method that covers what it changed.
TEST_F(PlayerInfoTest, EachSaveGroupStoresItsOwnKeys) {
  PlayerInfo* player = start();
  engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
  player->setGold(50);
  player->setDiamond(20);
  player->setLanguage(LANG_RU);
  player->saveMoney();
  EXPECT_EQ(store->getIntegerForKey("gold"), 50);
  EXPECT_EQ(store->getIntegerForKey("diamond"), 20);
  // The store still has the language of the first start, although the player already holds
  // LANG_RU.
  EXPECT_EQ(store->getIntegerForKey("player_language"), LANG_EN);  // not a money key
  player->saveConfig();
  EXPECT_EQ(store->getIntegerForKey("player_language"), LANG_RU);

  player->setSelectedDino(SIDEKICK_PTERANODON);
  player->setHighScoreJumpGame(42);
  player->getLevelStorages()[1]->setLock(false);
  player->saveGame();
  EXPECT_EQ(store->getIntegerForKey("selected_dino"), SIDEKICK_PTERANODON);
  EXPECT_EQ(store->getIntegerForKey("high_score_jump_game"), 42);
  // saveGame() covers the level records as well as the store's keys: the second level is still
  // open after a restart.
  EXPECT_EQ(locks(restart()), (std::vector<bool>{false, false, true, true}));
}

TEST_F(PlayerInfoTest, AVersionZeroProfileIsMigrated) {
  // What a profile of the first version left: scalars only, the T-rex's levels among them.
  engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
  // These two flags mark the profile as already started, and no "version" key is set, which is
  // what makes it one to migrate rather than a fresh one.
  store->setBoolForKey("player_firstload", true);
  store->setBoolForKey("player_firstchangelanguage", true);
  store->setIntegerForKey("gold", 4321);
  store->setIntegerForKey("diamond", 33);
  store->setStringForKey("available_dino_index", "1 4");
  store->setIntegerForKey("selected_dino", 4);
  store->setIntegerForKey("dino_power_level", 3);
  store->setIntegerForKey("dino_heal_level", 2);
  store->setIntegerForKey("dino_speed_level", 1);
  store->setIntegerForKey("dino_jump_level", 2);
  // Three records against a catalogue of four, so that loading also has to add the one that is
  // lacking.
  saves.write("SaveGame.xml", R"(<?xml version="1.0"?><userDefaultRoot LevelIndex="1">
      <Level Lock="false"><Id>1</Id><Money>10</Money><NumberBuilding>0</NumberBuilding><NumberHuman>0</NumberHuman>
             <NumberVehicle>0</NumberVehicle><DamageReceive>0</DamageReceive></Level>
      <Level Lock="false"><Id>2</Id><Money>20</Money><NumberBuilding>0</NumberBuilding><NumberHuman>0</NumberHuman>
             <NumberVehicle>0</NumberVehicle><DamageReceive>0</DamageReceive></Level>
      <Level Lock="true"><Id>3</Id><Money>0</Money><NumberBuilding>0</NumberBuilding><NumberHuman>0</NumberHuman>
             <NumberVehicle>0</NumberVehicle><DamageReceive>0</DamageReceive></Level>
    </userDefaultRoot>)");
  // Puts the prepared store on disk before start() looks for a profile.
  store->flush();

  PlayerInfo* player = start();
  EXPECT_EQ(player->getGold(), 4321);
  EXPECT_EQ(player->getDiamond(), 33);
  EXPECT_EQ(player->getAvailableDinoIndex(), (std::vector<int>{1, 4}));
  EXPECT_EQ(player->getSelectedDino(), SIDEKICK_DIMORPHODON);
  EXPECT_EQ(player->getLevelIndex(), 1);
  // The catalogue's fourth level, newer than the profile, is added locked.
  EXPECT_EQ(locks(player), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(player->getSelectedMain(), MAIN_TREX);
  const DinoInfo* trex = player->getDinoInfo(MAIN_TREX);
  EXPECT_TRUE(trex->getOwned());
  // Each old scalar moves to one field of the T-rex's record: power 3, heal 2 to hp, speed 1 and
  // jump 2. There was no key for skill, so it starts at 0.
  EXPECT_EQ(trex->getPower(), 3);
  EXPECT_EQ(trex->getHp(), 2);
  EXPECT_EQ(trex->getSpeed(), 1);
  EXPECT_EQ(trex->getJump(), 2);
  EXPECT_EQ(trex->getSkill(), 0);
  EXPECT_EQ(player->getDinoPowerLevel(), 3);
  for (int type = 1; type < MAIN_DINO_COUNT; ++type) EXPECT_FALSE(player->getDinoInfo(type)->getOwned());
  EXPECT_EQ(engine::Director::getInstance()->getUserDefault()->getIntegerForKey("version"), 1);
  // The default of -1 is needed because the expected value is 0, which an absent key would also
  // give without it.
  EXPECT_EQ(engine::Director::getInstance()->getUserDefault()->getIntegerForKey("main_dino", -1), 0);

  // The migration runs once: the next start reads the new records.
  player->getDinoInfo(MAIN_TREX)->setSkill(4);
  player->saveDino();
  EXPECT_EQ(restart()->getDinoSkillLevel(), 4);
}

// The result is an index, one less than the number of open levels at the front of the list. With
// {false, false, true, true} two are open, giving 1. In {false, true, false} the open level behind
// the locked one does not count, giving 0. If the first is locked or there are no records, it is
// -1.
TEST_F(PlayerInfoTest, MaxCurrentLevelIsTheLastOpenLevelBeforeTheFirstLockedOne) {
  struct Case {
    std::vector<bool> locked;
    int expected;
  };
  const Case cases[] = {
      {{false, false, true, true}, 1}, {{false, false, false}, 2}, {{true, false}, -1}, {{}, -1},
      {{false, true, false}, 0},
  };
  // The record list is replaced in each case, so the profile does not need start() to load one.
  PlayerInfo* player = session->profile.get();
  for (const Case& c : cases) {
    engine::Vector<LevelStorage*> records;
    for (bool lock : c.locked) {
      LevelStorage* record = LevelStorage::create();
      record->setLock(lock);
      records.pushBack(record);
    }
    player->setLevelStorages(records);
    EXPECT_EQ(player->getMaxCurrentLevel(), c.expected) << c.locked.size();
  }
}

TEST_F(PlayerInfoTest, BuyingASidekickListsItAndSavesAtOnce) {
  PlayerInfo* player = start();
  EXPECT_FALSE(player->isAvailableDino(SIDEKICK_TRICERATOPS));
  // Read before the purchase, so that the comparison below proves the file itself has changed and
  // not just the store in memory.
  const std::string listedBefore = savedProfileValue("available_dino_index", "").asString();
  player->buyDino(SIDEKICK_TRICERATOPS);
  EXPECT_TRUE(player->isAvailableDino(SIDEKICK_TRICERATOPS));
  // In the file at once, before anything else writes the store.
  const std::string listed = savedProfileValue("available_dino_index", "").asString();
  EXPECT_NE(listed, listedBefore);
  EXPECT_EQ(listed, engine::Director::getInstance()->getUserDefault()->getStringForKey("available_dino_index"));
  player->buyDino(SIDEKICK_TRICERATOPS);
  // A second purchase of the same sidekick adds a second entry; the list is not a set, and the
  // repeat survives a restart.
  EXPECT_EQ(player->getAvailableDinoIndex(), (std::vector<int>{1, 1}));
  EXPECT_EQ(restart()->getAvailableDinoIndex(), (std::vector<int>{1, 1}));
}

// Diamonds picked up in a level are held in memory only; a reward or a price counts them.
TEST_F(PlayerInfoTest, AddDiamondBuildsOnTheDiamondsHeldAndStoresThemAtOnce) {
  PlayerInfo* player = start();
  player->setDiamond(500);  // picked up, not saved
  // 500 held plus 5 is 505. Adding to the 10 that the store still has would give 15 and lose what
  // was picked up.
  player->addDiamond(5);
  EXPECT_EQ(player->getDiamond(), 505);
  player->addDiamond(-12);
  EXPECT_EQ(player->getDiamond(), 493);
  // 505 less 12 is 493, on disk without a call to saveMoney().
  EXPECT_EQ(restart()->getDiamond(), 493);
  // A charge beyond what is held takes what there is.
  player = session->profile.get();
  // 493 less 1000 would be -507; the balance stops at 0, and that is what gets stored.
  player->addDiamond(-1000);
  EXPECT_EQ(restart()->getDiamond(), 0);
}

// A value takes two steps: updateDinoInfo() copies the levels from the selected dinosaur's record
// to the player, and the getters then look the copied level up in the upgrade table. Whoever
// changes a record has to call updateDinoInfo() before the values follow.
TEST_F(PlayerInfoTest, DinoValuesFollowTheSelectedDinosaursLevels) {
  PlayerInfo* player = start();
  EXPECT_FLOAT_EQ(player->getDinoPower(), 10);  // level 0: "DefaultValue"
  EXPECT_FLOAT_EQ(player->getDinoHeal(), 100);
  EXPECT_FLOAT_EQ(player->getDinoSpeed(), 50);
  EXPECT_FLOAT_EQ(player->getDinoJump(), 80);
  EXPECT_FLOAT_EQ(player->getDinoSkill(), 1);

  DinoInfo* trex = player->getDinoInfo(MAIN_TREX);
  trex->setPower(3);
  trex->setSpeed(1);
  trex->setSkill(1);
  EXPECT_FLOAT_EQ(player->getDinoPower(), 10);  // not yet copied
  player->updateDinoInfo();
  EXPECT_FLOAT_EQ(player->getDinoPower(), 20);  // level 3: the third of "Values"
  // Level 1 is the first entry of "Values": 55.5 instead of the default 50 for speed, and 1.5
  // instead of 1 for skill.
  EXPECT_FLOAT_EQ(player->getDinoSpeed(), 55.5f);
  EXPECT_FLOAT_EQ(player->getDinoSkill(), 1.5f);
}

TEST_F(PlayerInfoTest, SelectedMainOutsideTheDinosaursFallsBackToTheTrex) {
  PlayerInfo* player = start();
  player->setSelectedMain(static_cast<MainDinoType>(9));
  // The setter takes the number as it is. The range is enforced later, in updateDinoInfo(), so
  // between the two calls getSelectedMain() can return a number that is no dinosaur.
  EXPECT_EQ(player->getSelectedMain(), 9);
  EXPECT_EQ(player->getMainDinoName(), "trex");  // the name stays
  player->updateDinoInfo();
  EXPECT_EQ(player->getSelectedMain(), MAIN_TREX);

  // One number above the range and one below it, this time from the file, where loading has to
  // correct them.
  for (int stored : {9, -1}) {
    saves.write("SaveDino.xml",
                "<dino SelectedDino=\"" + std::to_string(stored) + "\"><Dino><Id>0</Id></Dino></dino>");
    EXPECT_EQ(restart()->getSelectedMain(), MAIN_TREX) << stored;
  }
}

TEST_F(PlayerInfoTest, AProfileWhoseLevelFileWasLostCanStillPlay) {
  start()->saveInfo();
  // Removed after the save, so the settings store still describes an existing profile while its
  // level records are gone. Without records no level would be open, so the first one has to be
  // unlocked again.
  std::remove(saves.file("SaveGame.xml").c_str());
  LogCapture log;
  PlayerInfo* player = restart();
  EXPECT_EQ(locks(player), (std::vector<bool>{false, true, true, true}));
  EXPECT_TRUE(log.has("SAVE", "first level"));
}

// A save cut short must leave the previous profile loadable.
class InterruptedSaveTest : public ProfileFixture {
 protected:
  // A profile with the second level won, saved.
  PlayerInfo* startWithProgress() {
    PlayerInfo* player = start();
    player->getLevelStorages()[1]->setLock(false);
    // 111 marks the earlier save and 999 the later one, so the money of the first level tells
    // which of the two a file holds.
    player->getLevelStorages()[0]->setMoney(111);
    player->setGold(300);
    player->saveGame();
    return player;
  }

  // Wins the third level and saves.
  static void saveMoreProgress(PlayerInfo* player) {
    // Changes a lock and an amount together, so that a mixture of the two saves would be noticed
    // as well.
    player->getLevelStorages()[2]->setLock(false);
    player->getLevelStorages()[0]->setMoney(999);
    player->saveGame();
  }

  // Reloads from disk and expects the first save in full: the third level locked again and 111 in
  // the first. The player is returned so that a test can go on to save with it.
  PlayerInfo* expectPreviousProgress() {
    PlayerInfo* player = restart();
    EXPECT_EQ(locks(player), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(player->getLevelStorages()[0]->getMoney(), 111);
    return player;
  }

  // Looks through the whole save folder, since a temporary file has ".tmp-" somewhere in its name
  // and may belong to any of the saved files.
  void expectNoTemporaryFiles() {
    for (const std::string& name : saves.entries()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
};

TEST_F(InterruptedSaveTest, AWriteThatFailsHalfWayKeepsThePreviousProfile) {
  PlayerInfo* player = startWithProgress();
  // The hook is asked at each step of a write, and returning true makes that step fail. The test
  // on the path limits the fault to the level file.
  engine::Director::getInstance()->getFileUtils()->setWriteFaultHook([](engine::FileUtils::WriteStep step,
                                                                        const std::string& path) {
    return step == engine::FileUtils::WriteStep::WRITE_HALF && path.find("SaveGame.xml") != std::string::npos;
  });
  LogCapture log;
  saveMoreProgress(player);
  // The hook sits on the shared FileUtils and would go on failing writes of the level file, so it
  // is taken off before the profile is loaded again.
  engine::Director::getInstance()->getFileUtils()->setWriteFaultHook({});
  EXPECT_TRUE(log.has("SAVE", "SaveGame.xml"));
  // The level records stay as they were on disk, and so does the settings store, which is
  // saved together with them.
  EXPECT_EQ(saves.read("SaveGame.xml").find("999"), std::string::npos);
  expectNoTemporaryFiles();
  expectPreviousProgress();
}

TEST_F(InterruptedSaveTest, AProcessKilledWhileWritingKeepsThePreviousProfile) {
  PlayerInfo* player = startWithProgress();
  // The child works on a copy of the memory and shares just the disk with this process. Its
  // progress therefore never reaches the parent's player, and anything found afterwards comes from
  // the files.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The new file is complete in its temporary file when the process dies.
    engine::Director::getInstance()->getFileUtils()->setWriteFaultHook(
        [](engine::FileUtils::WriteStep step, const std::string& path) {
          // _exit ends the process on the spot, without destructors or exit handlers, so nothing
          // gets a chance to tidy up or finish the write. That is as close to a kill as the test
          // can come while still choosing the moment.
          if (step == engine::FileUtils::WriteStep::SYNC && path.find("SaveGame.xml") != std::string::npos)
            _exit(9);
          return false;
        });
    saveMoreProgress(player);
    // Reached if the hook did not fire. The status 0 then fails the check for 9 below, so a save
    // that ran to its end cannot pass for an interrupted one.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only for a process that ended by exiting, so this has to be settled
  // first.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);  // it died mid-save

  // The temporary file has to be there now. Otherwise the check at the end, that none are left,
  // would pass without any cleaning up having taken place.
  bool leftover = false;
  for (const std::string& name : saves.entries())
    leftover |= name.find("SaveGame.xml") != std::string::npos && name.find(".tmp-") != std::string::npos;
  EXPECT_TRUE(leftover);
  // The settings store of this process still holds the old values; what matters is the disk.
  engine::Director::getInstance()->resetUserDefault();
  // The next save sweeps away what the dead process left.
  expectPreviousProgress()->saveGame();
  // Holds only after the saveGame() above: loading the profile is not what is expected to remove
  // the dead process's file.
  expectNoTemporaryFiles();
}

}  // namespace
