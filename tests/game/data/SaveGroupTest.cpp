#include "game/data/SaveGroup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "game/data/DataTestSupport.h"
#include "support/FakeStorage.h"
#include "support/LogCapture.h"

namespace {

using engine::FileUtils;

class SaveGroupTest : public ProfileFixture {
 protected:
  // A profile with 1000 gold and only the T-rex, saved.
  PlayerInfo* startWithGold() {
    PlayerInfo* player = start();
    player->setGold(1000);
    player->saveInfo();
    return player;
  }

  // Buys the giganoto for 800 gold, as the purchase pop-up does.
  static void buyGiganoto(PlayerInfo* player) { ASSERT_TRUE(player->buyMainDino(MAIN_GIGANOTO, Currency::GOLD, 800)); }

  // Runs the purchase in a child process that dies at `step` of the file ending in `suffix`.
  static void buyAndDieAt(PlayerInfo* player, FileUtils::WriteStep step, const std::string& suffix) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Director::getInstance()->getFileUtils()->setWriteFaultHook(
          [step, suffix](FileUtils::WriteStep at, const std::string& path) {
            if (at == step && path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
              _exit(9);
            return false;
          });
      buyGiganoto(player);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the save did not reach the step it was to die at";
  }

  // No copy waits beside its file (a temporary file a killed write left is swept by the
  // next write of the same file).
  void expectNoStagedFiles() {
    for (const std::string& name : saves.entries()) {
      EXPECT_FALSE(name.size() > 5 && name.compare(name.size() - 5, 5, ".next") == 0) << name;
    }
  }
};

TEST_F(SaveGroupTest, ACrashDuringAPurchaseKeepsGoldAndDinosaurTogether) {
  using Step = FileUtils::WriteStep;
  struct Case {
    const char* when;
    Step step;
    const char* suffix;
    bool bought;         // which of the two saves the next start finds
    const char* logged;  // what the next start says about it, or null when nothing was left
  };
  const Case cases[] = {
      {"writing the settings copy", Step::SYNC, "UserDefault.xml.next", false, nullptr},
      {"writing the dinosaur copy", Step::SYNC, "SaveDino.xml.next", false, "cut short"},
      {"just before the settings move in", Step::RENAME, "UserDefault.xml", false, "cut short"},
      {"after the settings, before the dinosaurs", Step::RENAME, "SaveDino.xml", true,
       "finishing the last save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    startOnANewDevice();
    PlayerInfo* player = startWithGold();
    buyAndDieAt(player, c.step, c.suffix);

    LogCapture log;
    player = restart();
    EXPECT_EQ(player->getGold(), c.bought ? 200 : 1000);
    EXPECT_EQ(player->getDinoInfo(MAIN_GIGANOTO)->getOwned(), c.bought);
    if (c.logged) {
      EXPECT_TRUE(log.has("SAVE", c.logged));
    }
    expectNoStagedFiles();
    // And the profile saves normally again.
    player->setGold(800);
    buyGiganoto(player);
    player = restart();
    EXPECT_TRUE(player->getDinoInfo(MAIN_GIGANOTO)->getOwned());
    for (const std::string& name : saves.entries()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

TEST_F(SaveGroupTest, AGroupThatCannotBeWrittenSavesNothing) {
  PlayerInfo* player = startWithGold();
  engine::Director::getInstance()->getFileUtils()->setWriteFaultHook(
      [](FileUtils::WriteStep step, const std::string& path) {
        return step == FileUtils::WriteStep::WRITE_HALF && path.find("SaveDino.xml") != std::string::npos;
      });
  LogCapture log;
  buyGiganoto(player);
  engine::Director::getInstance()->getFileUtils()->setWriteFaultHook({});
  EXPECT_TRUE(log.has("SAVE", "not saved"));
  expectNoStagedFiles();

  // Nothing on disk changed: the gold is not taken without the dinosaur.
  session->profile.reset();
  session->catalogue.reset();
  engine::AutoreleasePool::getInstance().clear();
  const std::string settings = saves.read("UserDefault.xml");
  EXPECT_NE(settings.find("<integer>1000</integer>"), std::string::npos);
  EXPECT_EQ(saves.read("SaveDino.xml").find("<Id>1</Id>"), std::string::npos);
}

// Where the folder is copied to storage (a browser's), a save is done once the copy is, and a
// copy that fails leaves the three files as the previous save wrote them.
TEST_F(SaveGroupTest, AGroupIsDoneOnlyOnceStorageHoldsItAndACopyThatFailsKeepsThePreviousSave) {
  testsupport::FakeStorage storage;
  engine::WritableStorage& kept = engine::Director::getInstance()->getFileUtils()->getWritableStorage();
  kept.open(storage.backend(), saves.path());
  storage.finishLoad(engine::StorageResult::OK);
  PlayerInfo* player = startWithGold();
  while (storage.hasPendingStore()) storage.finishStore(engine::StorageResult::OK);
  const engine::FolderFiles before = storage.held;
  ASSERT_NE(storage.heldText("UserDefault.xml").find("<integer>1000</integer>"), std::string::npos);

  struct Case {
    engine::StorageResult result;
    bool kept;
  };
  for (const Case c : {Case{engine::StorageResult::FULL, false}, Case{engine::StorageResult::OK, true}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    std::vector<bool> answers;
    SaveGroup group;
    group.add(player->getSaveLoadHelper().getDinoFilePath(), "<dino SelectedDino=\"0\"/>");
    engine::Director::getInstance()->getUserDefault()->setIntegerForKey("gold", 200);
    EXPECT_TRUE(group.commit([&answers](bool saved) { answers.push_back(saved); }));
    EXPECT_TRUE(answers.empty()) << "pending until storage holds it";
    ASSERT_TRUE(storage.hasPendingStore());
    EXPECT_EQ(storage.storing().size(), before.size()) << "the three files together";
    storage.finishStore(c.result);
    EXPECT_EQ(answers, std::vector<bool>{c.kept});
    const bool changed = saves.read("SaveDino.xml").find("SelectedDino=\"0\"/>") != std::string::npos;
    EXPECT_EQ(changed, c.kept) << "the folder as storage holds it";
    EXPECT_EQ(storage.held == before, !c.kept);
  }
}

}  // namespace

namespace {

class FailedSaveTest : public ProfileFixture {
 protected:
  // A profile with 1475 gold and only the T-rex, saved.
  PlayerInfo* startWithGold() {
    PlayerInfo* player = start();
    player->setGold(1475);
    player->saveInfo();
    return player;
  }

  // A nearly full disk: the dinosaur file's copy cannot be written (half of it reaches the
  // disk), while the smaller settings file still could be.
  static void fillTheDisk(bool full) {
    FileUtils* files = engine::Director::getInstance()->getFileUtils();
    if (!full) return files->setWriteFaultHook({});
    files->setWriteFaultHook([](FileUtils::WriteStep step, const std::string& path) {
      return step == FileUtils::WriteStep::WRITE_HALF && path.find("SaveDino.xml") != std::string::npos;
    });
  }

  // What the files hold, read by a new start.
  struct Saved {
    Money gold;
    bool giganoto;
  };
  Saved onDisk() {
    PlayerInfo* player = restart();
    return {player->getGold(), player->getDinoInfo(MAIN_GIGANOTO)->getOwned()};
  }
};

// After a save that failed, every later write of the settings alone (a change of options, a
// one-time flag, minimising, quitting) would put the money paid beside the dinosaurs of
// the save before: none of them may write it alone.
TEST_F(FailedSaveTest, AFailedSaveIsNeverCompletedHalfByALaterWrite) {
  const struct {
    const char* what;
    std::function<void(PlayerInfo*)> write;
  } laterWrites[] = {
      {"the options saved", [](PlayerInfo* player) { player->saveConfig(); }},
      {"a one-time flag", [](PlayerInfo* player) { player->onReview(); }},
      {"the game minimised", [](PlayerInfo*) { (void)engine::Director::getInstance()->getUserDefault()->flush(); }},
      {"the money saved", [](PlayerInfo* player) { player->saveMoney(); }},
      {"nothing but quitting", [](PlayerInfo*) {}},
  };
  for (const auto& later : laterWrites) {
    SCOPED_TRACE(later.what);
    startOnANewDevice();
    PlayerInfo* player = startWithGold();
    fillTheDisk(true);
    LogCapture log;
    // Bought in memory, not on disk.
    ASSERT_TRUE(player->buyMainDino(MAIN_GIGANOTO, Currency::GOLD, 1213));
    EXPECT_TRUE(log.has("SAVE", "not saved"));
    later.write(player);
    const Saved saved = onDisk();
    EXPECT_EQ(saved.gold, 1475);
    EXPECT_FALSE(saved.giganoto);
    fillTheDisk(false);
  }
}

// Once the disk has room again, the next save of anything writes the whole profile.
TEST_F(FailedSaveTest, TheNextSaveThatWorksWritesTheWholeProfile) {
  PlayerInfo* player = startWithGold();
  fillTheDisk(true);
  ASSERT_TRUE(player->buyMainDino(MAIN_GIGANOTO, Currency::GOLD, 1213));
  fillTheDisk(false);
  player->saveConfig();
  const Saved saved = onDisk();
  EXPECT_EQ(saved.gold, 262);
  EXPECT_TRUE(saved.giganoto);
}

// A purchase is one save: the price and what it bought are written in the same step, so no
// crash can fall between them.
TEST_F(FailedSaveTest, APurchaseIsOneSave) {
  const struct {
    const char* what;
    std::function<bool(PlayerInfo*)> buy;
    std::function<bool(PlayerInfo*)> owned;
  } purchases[] = {
      {"a sidekick for diamonds",
       [](PlayerInfo* player) { return player->buySidekick(SIDEKICK_TRICERATOPS, Currency::DIAMOND, 7); },
       [](PlayerInfo* player) { return player->isAvailableDino(SIDEKICK_TRICERATOPS); }},
      {"a main dinosaur for diamonds",
       [](PlayerInfo* player) { return player->buyMainDino(MAIN_SPINO, Currency::DIAMOND, 7); },
       [](PlayerInfo* player) { return player->getDinoInfo(MAIN_SPINO)->getOwned(); }},
  };
  for (const auto& purchase : purchases) {
    SCOPED_TRACE(purchase.what);
    startOnANewDevice();
    PlayerInfo* player = startWithGold();
    int settingsWrites = 0;
    engine::Director::getInstance()->getFileUtils()->setWriteFaultHook(
        [&settingsWrites](FileUtils::WriteStep step, const std::string& path) {
          if (step == FileUtils::WriteStep::RENAME && path.size() >= 15 &&
              path.compare(path.size() - 15, 15, "UserDefault.xml") == 0)
            ++settingsWrites;
          return false;
        });
    ASSERT_TRUE(purchase.buy(player));
    engine::Director::getInstance()->getFileUtils()->setWriteFaultHook({});
    EXPECT_EQ(settingsWrites, 1);
    player = restart();
    EXPECT_TRUE(purchase.owned(player));
    EXPECT_EQ(player->getDiamond(), 3);
    // Not enough left for a second one: nothing is taken and nothing bought.
    EXPECT_FALSE(purchase.buy(player));
    EXPECT_EQ(player->getDiamond(), 3);
  }
}

}  // namespace
