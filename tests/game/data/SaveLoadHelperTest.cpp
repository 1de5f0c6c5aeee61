/*
 * Checks that level records and dinosaurs come back from SaveGame.xml and SaveDino.xml as they
 * were saved, and what happens when a file is odd, broken or cannot be written. A test either
 * fills the profile in memory and saves it through the helper, or writes the XML by hand. It then
 * calls reload(), which swaps in a new profile and loads both files, so the checks see what the
 * files gave and not what memory still held. Every reload() replaces the player, so pointers taken
 * from the old profile must not be used after it.
 */
#include "engine/app/Director.h"
#include "game/data/SaveLoadHelper.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "support/LogCapture.h"

namespace {

class SaveLoadHelperTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    player = session->profile.get();
  }

  // Looked up through the current player at each call, so after reload() it is the new profile's
  // helper. Don't keep the reference across a reload.
  SaveLoadHelper& files() { return player->getSaveLoadHelper(); }

  // The arguments take people before buildings, the reverse of their order in the file.
  static LevelStorage* record(int id, bool lock, int money, int human, int building, int vehicle,
                              int damage) {
    LevelStorage* storage = LevelStorage::create();
    storage->setId(id);
    storage->setLock(lock);
    storage->setMoney(money);
    storage->setNumberHuman(human);
    storage->setNumberBuilding(building);
    storage->setNumberVehicle(vehicle);
    storage->setDamageReceive(damage);
    return storage;
  }

  // Loads the save files into a fresh profile.
  PlayerInfo* reload() {
    // The old profile has to go before get() is called. If it stayed, its values in memory would
    // pass for loaded ones and the checks after a reload would prove nothing.
    session->profile.reset();
    engine::AutoreleasePool::getInstance().clear();
    player = session->profile.get();
    levelsRead = files().loadGame();
    dinosRead = files().loadDino();
    return player;
  }

  // Belongs to the session, not to the fixture, and is set again by each reload().
  PlayerInfo* player = nullptr;
  // What the last reload reported.
  bool levelsRead = false;
  bool dinosRead = false;
};

TEST_F(SaveLoadHelperTest, PathsAreInTheWritableFolder) {
  EXPECT_EQ(files().getGameFilePath(), saves.file("SaveGame.xml"));
  EXPECT_EQ(files().getDinoFilePath(), saves.file("SaveDino.xml"));
}

// The ids 1, 7, 3 are deliberately out of order, so sorting the records would show. A negative
// amount and the largest 32-bit int must come through unchanged.
TEST_F(SaveLoadHelperTest, LevelRecordsSurviveSaveAndLoadInOrder) {
  ASSERT_TRUE(files().createXMLFile());
  player->setLevelIndex(2);
  player->pushLevelStorage(record(1, false, 340, 12, 3, 4, 55));
  player->pushLevelStorage(record(7, false, -5, 0, 0, 0, 0));
  player->pushLevelStorage(record(3, true, 0, 2147483647, 0, 1, 0));
  ASSERT_TRUE(files().saveGame());

  // Buildings come before people in the file.
  const std::string text = saves.read("SaveGame.xml");
  // The loader goes by position, not by tag name, so writing these two the other way round would
  // swap the counts when the file is read.
  EXPECT_LT(text.find("<NumberBuilding>3</NumberBuilding>"), text.find("<NumberHuman>12</NumberHuman>"))
      << text;
  EXPECT_NE(text.find("<?xml"), std::string::npos);
  EXPECT_NE(text.find("<userDefaultRoot LevelIndex=\"2\">"), std::string::npos) << text;

  reload();
  EXPECT_TRUE(levelsRead);
  EXPECT_EQ(player->getLevelIndex(), 2);
  const engine::Vector<LevelStorage*> loaded = player->getLevelStorages();
  ASSERT_EQ(loaded.size(), 3u);
  struct Expected {
    int id;
    bool lock;
    int money, human, building, vehicle, damage;
  };
  const Expected expected[] = {
      {1, false, 340, 12, 3, 4, 55}, {7, false, -5, 0, 0, 0, 0}, {3, true, 0, 2147483647, 0, 1, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded[i]->getId(), expected[i].id);
    EXPECT_EQ(loaded[i]->getLock(), expected[i].lock);
    EXPECT_EQ(loaded[i]->getMoney(), expected[i].money);
    EXPECT_EQ(loaded[i]->getNumberHuman(), expected[i].human);
    EXPECT_EQ(loaded[i]->getNumberBuilding(), expected[i].building);
    EXPECT_EQ(loaded[i]->getNumberVehicle(), expected[i].vehicle);
    EXPECT_EQ(loaded[i]->getDamageReceive(), expected[i].damage);
  }

  // Saving what was loaded gives the same file.
  ASSERT_TRUE(files().saveGame());
  // The same text again shows that loading lost nothing and that a save replaces the records in
  // the file instead of adding to them.
  EXPECT_EQ(saves.read("SaveGame.xml"), text);
}

TEST_F(SaveLoadHelperTest, OnlyOwnedDinosaursAreSavedAndLoaded) {
  ASSERT_TRUE(files().createXMLFile());
  DinoInfo* spino = player->getDinoInfo(MAIN_SPINO);
  spino->setOwned(true);
  // Five different digits, one for each stat, so that two stats mixed up change the sum checked
  // below: with power and hp swapped it would be 21345, not 12345.
  spino->setPower(1);
  spino->setHp(2);
  spino->setSpeed(3);
  spino->setJump(4);
  spino->setSkill(5);
  player->getDinoInfo(MAIN_TREX)->setOwned(true);
  player->getDinoInfo(MAIN_YUTYRANNUS)->setPower(6);  // not owned: not saved
  player->setSelectedMain(MAIN_SPINO);
  ASSERT_TRUE(files().saveDino());
  const std::string text = saves.read("SaveDino.xml");
  EXPECT_NE(text.find("<dino SelectedDino=\"2\">"), std::string::npos) << text;

  reload();
  EXPECT_TRUE(dinosRead);
  EXPECT_EQ(player->getSelectedMain(), MAIN_SPINO);
  EXPECT_EQ(player->getMainDinoName(), "spino");
  const DinoInfo* loaded = player->getDinoInfo(MAIN_SPINO);
  EXPECT_TRUE(loaded->getOwned());
  EXPECT_EQ(loaded->getPower() * 10000 + loaded->getHp() * 1000 + loaded->getSpeed() * 100 +
                loaded->getJump() * 10 + loaded->getSkill(),
            12345);
  EXPECT_TRUE(player->getDinoInfo(MAIN_TREX)->getOwned());
  EXPECT_FALSE(player->getDinoInfo(MAIN_YUTYRANNUS)->getOwned());
  // The 6 set before the save is gone, because the entry of a dinosaur that is not owned is left
  // out of the file.
  EXPECT_EQ(player->getDinoInfo(MAIN_YUTYRANNUS)->getPower(), 0);

  ASSERT_TRUE(files().saveDino());
  EXPECT_EQ(saves.read("SaveDino.xml"), text);
}

TEST_F(SaveLoadHelperTest, HandWrittenFilesAreReadByPosition) {
  // Neither the root's name nor the tags matter: in the second record A is the id, B the money, C
  // the buildings, D the people and F the damage, while a seventh child is ignored. A number is
  // read as far as it goes, so "+7" gives 7, "2x" gives 2 and " 9 " gives 9; an empty child or
  // "abc" gives 0.
  saves.write("SaveGame.xml", R"(<anyName>
      <Level><Id>5</Id><Money>+7</Money><NumberBuilding>2x</NumberBuilding><NumberHuman> 9 </NumberHuman></Level>
      <Other Lock="true"><A>1</A><B/><C>abc</C><D>-3</D><E>4</E><F>6</F><G>99</G></Other>
    </anyName>)");
  // An id that is no main dinosaur is skipped without ending the load: -1, 6 and 99 make nothing
  // owned, and the entry with id 4 after them is still read.
  saves.write("SaveDino.xml", R"(<root>
      <Dino><Id>-1</Id><Power>1</Power></Dino>
      <Dino><Id>6</Id><Power>1</Power></Dino>
      <Dino><Id>99</Id></Dino>
      <Dino><Id>4</Id><Power>2</Power><Hp>3</Hp></Dino>
    </root>)");
  LogCapture log;
  reload();

  // No "LevelIndex" / "SelectedDino": 0. No "Lock": unlocked. Missing children: 0.
  EXPECT_EQ(player->getLevelIndex(), 0);
  const engine::Vector<LevelStorage*> levels = player->getLevelStorages();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_FALSE(levels[0]->getLock());
  EXPECT_EQ(levels[0]->getId(), 5);
  EXPECT_EQ(levels[0]->getMoney(), 7);
  EXPECT_EQ(levels[0]->getNumberBuilding(), 2);
  EXPECT_EQ(levels[0]->getNumberHuman(), 9);
  EXPECT_EQ(levels[0]->getNumberVehicle(), 0);
  EXPECT_TRUE(levels[1]->getLock());
  EXPECT_EQ(levels[1]->getId(), 1);
  EXPECT_EQ(levels[1]->getMoney(), 0);
  EXPECT_EQ(levels[1]->getNumberBuilding(), 0);
  EXPECT_EQ(levels[1]->getNumberHuman(), -3);
  EXPECT_EQ(levels[1]->getDamageReceive(), 6);

  EXPECT_EQ(player->getSelectedMain(), MAIN_TREX);
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
    EXPECT_EQ(player->getDinoInfo(type)->getOwned(), type == MAIN_YUTYRANNUS) << type;
  }
  EXPECT_EQ(player->getDinoInfo(MAIN_YUTYRANNUS)->getPower(), 2);
  EXPECT_EQ(player->getDinoInfo(MAIN_YUTYRANNUS)->getHp(), 3);
  EXPECT_TRUE(log.has("SAVE", "id 6"));
}

TEST_F(SaveLoadHelperTest, MissingOrBrokenFilesLoadNothingAndBrokenOnesAreKept) {
  reload();  // no files at all
  // A missing file answers false just as a broken one does, so the result alone does not tell them
  // apart.
  EXPECT_FALSE(levelsRead);
  EXPECT_FALSE(dinosRead);
  EXPECT_TRUE(player->getLevelStorages().empty());

  // An empty file, a root that is never closed, and text without any element.
  const char* broken[] = {"", "<userDefaultRoot><Level>", "just text"};
  for (const char* text : broken) {
    saves.write("SaveGame.xml", text);
    saves.write("SaveDino.xml", text);
    // A new capture for each pass, so that a line logged for the text before cannot satisfy the
    // check.
    LogCapture log;
    reload();
    EXPECT_FALSE(levelsRead) << text;
    EXPECT_FALSE(dinosRead) << text;
    EXPECT_TRUE(player->getLevelStorages().empty()) << text;
    EXPECT_EQ(player->getSelectedMain(), MAIN_TREX);
    // The unreadable text is kept word for word under the new name. Each pass expects its own text
    // there, so a later broken file replaces the copy of an earlier one.
    EXPECT_EQ(saves.read("SaveGame.xml.corrupt"), text);
    EXPECT_EQ(saves.read("SaveDino.xml.corrupt"), text);
    EXPECT_TRUE(log.has("SAVE", "SaveGame.xml.corrupt")) << text;

    // Saving works again, with a fresh root.
    player->pushLevelStorage(record(1, false, 1, 1, 1, 1, 1));
    ASSERT_TRUE(files().saveGame());
    reload();
    EXPECT_EQ(player->getLevelStorages().size(), 1u) << text;
    std::remove(saves.file("SaveGame.xml").c_str());
  }
}

TEST_F(SaveLoadHelperTest, AFailedSaveKeepsThePreviousRecords) {
  ASSERT_TRUE(files().createXMLFile());
  player->pushLevelStorage(record(1, false, 10, 0, 0, 0, 0));
  ASSERT_TRUE(files().saveGame());
  const std::string before = saves.read("SaveGame.xml");

  player->pushLevelStorage(record(2, false, 20, 0, 0, 0, 0));
  // Answering true makes the write fail at that step. The path is not looked at, so this hits
  // every file written until the hook is emptied.
  engine::Director::getInstance()->getFileUtils()->setWriteFaultHook(
      [](engine::FileUtils::WriteStep step, const std::string&) {
        return step == engine::FileUtils::WriteStep::WRITE_HALF;
      });
  LogCapture log;
  EXPECT_FALSE(files().saveGame());
  // Creating the file anew must fail in the same way, without first emptying the one that is
  // there.
  EXPECT_FALSE(files().createXMLFile());
  engine::Director::getInstance()->getFileUtils()->setWriteFaultHook({});

  EXPECT_EQ(saves.read("SaveGame.xml"), before);
  reload();
  // The second record was only in memory, so the new profile finds just the first, with its 10.
  ASSERT_EQ(player->getLevelStorages().size(), 1u);
  EXPECT_EQ(player->getLevelStorages()[0]->getMoney(), 10);
}

TEST_F(SaveLoadHelperTest, WhatFollowsTheRootDoesNotSpoilTheNextSave) {
  // The reader takes the first element and ignores the rest; written out again, such text
  // would make the file unreadable, and the dinosaurs it lists lost at the next start.
  const char* trailers[] = {"eceive></Level>", "<Level><Id>9</Id></Level>", "<!-- note -->"};
  for (const char* trailer : trailers) {
    saves.write("SaveDino.xml", std::string("<dino SelectedDino=\"1\" Note=\"kept\"><Dino><Id>0</Id></Dino>"
                                            "<Dino><Id>1</Id><Power>3</Power></Dino></dino>") +
                                    trailer);
    reload();
    // The first reading must already succeed in spite of the trailer; otherwise the save below
    // would have no dinosaur to write.
    ASSERT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned()) << trailer;
    ASSERT_TRUE(files().saveDino());
    // Starts after the first reading and the save, so only the reading of the rewritten file is
    // judged.
    LogCapture log;
    reload();
    EXPECT_FALSE(log.has("SAVE", "corrupt")) << trailer;
    EXPECT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned()) << trailer;
    EXPECT_EQ(player->getDinoInfo(MAIN_GIGANOTO)->getPower(), 3) << trailer;
    // The loader has no use for this attribute, yet a save must carry it over from the root it
    // read.
    EXPECT_NE(saves.read("SaveDino.xml").find("Note=\"kept\""), std::string::npos)
        << "the root keeps its attributes";
  }
}

}  // namespace
