/*
 * Keeps a save folder and a storage backend in step and checks each stage of it: a load fills the
 * folder, a persist copies the folder back, and a failed copy undoes what could not be kept. The
 * fixture joins a temporary folder, a FileUtils, the storage under test and a fake backend that
 * leaves a load or store open until finishLoad or finishStore is called, so a test can look at the
 * state in between. Most tests go open, finishLoad, persist, finishStore. Replies to persists
 * gather in one list and results told to the listener in another.
 */
#include "engine/io/WritableStorage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "support/FakeStorage.h"

namespace engine {
namespace {

using testsupport::FakeStorage;

class WritableStorageTest : public ::testing::Test {
 protected:
  // The save folder has to be the writable path, since a failed write is reported for that folder
  // and not for files elsewhere.
  void SetUp() override { files.setWritablePath(folder.path()); }

  // Storage opened on the folder, holding `held`, its load answered with `result`.
  void openWith(const FolderFiles& held, StorageResult result = StorageResult::OK) {
    // The fake's content is set before the load is answered, because finishLoad is the moment the
    // files appear in the folder.
    fake.held = held;
    storage.open(fake.backend(), folder.path());
    fake.finishLoad(result);
  }
  static std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
  // Asks for a persist whose answers are collected in `answers`.
  void persist() {
    // The answer may come inside this call, or later from finishLoad or finishStore.
    storage.persist([this](StorageResult result) { answers.push_back(result); });
  }

  testing::TemporaryFolder folder;
  FileUtils files;
  FakeStorage fake;
  // Built from files, so it must stay declared below it. Members are destroyed in reverse order,
  // which also lets the storage go before the fake backend.
  WritableStorage storage{files};
  std::vector<StorageResult> answers;
  std::vector<StorageResult> problems;
};

TEST_F(WritableStorageTest, WithoutABackendTheFolderIsReadyAndEveryPersistSucceedsAtOnce) {
  EXPECT_TRUE(storage.isReady());
  EXPECT_TRUE(storage.isKept());
  persist();
  EXPECT_EQ(answers, std::vector<StorageResult>{StorageResult::OK});
}

// On a disk of its own, a write of the folder that fails is told with what it means for the
// player, and a save that works afterwards clears it.
TEST_F(WritableStorageTest, OnTheDesktopAFailedWriteIsToldWithItsCause) {
  const struct {
    int error;
    StorageResult result;
  } causes[] = {{ENOSPC, StorageResult::FULL},       {EDQUOT, StorageResult::FULL},
                {EROFS, StorageResult::READ_ONLY},   {EACCES, StorageResult::READ_ONLY},
                {EIO, StorageResult::FAILED}};
  // The fault hook further down can only say that a step fails, which comes out as FAILED, so the
  // mapping from errno is checked on the function itself.
  for (const auto& cause : causes) EXPECT_EQ(storageResultOfError(cause.error), cause.result) << cause.error;

  FileUtils& disk = files;
  disk.getWritableStorage().setResultListener([this](StorageResult result) { problems.push_back(result); });
  disk.setWriteFaultHook([](FileUtils::WriteStep step, const std::string&) {
    return step == FileUtils::WriteStep::SYNC;
  });
  EXPECT_FALSE(disk.writeStringToFile("x", folder.file("UserDefault.xml")));
  // A file outside the save folder is no news for the player.
  testing::TemporaryFolder elsewhere;
  EXPECT_FALSE(disk.writeStringToFile("x", elsewhere.file("a.txt")));
  EXPECT_EQ(problems, std::vector<StorageResult>{StorageResult::FAILED});
  EXPECT_EQ(disk.getWritableStorage().getKnownProblem(), StorageResult::FAILED);
  disk.setWriteFaultHook({});
  // The hook has to be cleared first. This persist needs no callback: its success resets the known
  // problem and tells the listener OK.
  disk.getWritableStorage().persist({});
  EXPECT_EQ(disk.getWritableStorage().getKnownProblem(), StorageResult::OK);
  EXPECT_EQ(problems.back(), StorageResult::OK);
}

TEST_F(WritableStorageTest, TheFolderIsReadyOnlyOnceTheLoadHasWrittenTheSavedFiles) {
  // Not done through openWith, as the state between open and finishLoad is what matters here.
  fake.held = {{"UserDefault.xml", bytes("profile")}};
  storage.open(fake.backend(), folder.path());
  EXPECT_FALSE(storage.isReady());
  EXPECT_FALSE(folder.exists("UserDefault.xml"));
  fake.finishLoad(StorageResult::OK);
  EXPECT_TRUE(storage.isReady());
  EXPECT_TRUE(storage.isKept());
  EXPECT_EQ(folder.read("UserDefault.xml"), "profile");
}

TEST_F(WritableStorageTest, APersistIsDoneOnlyOnceStorageHoldsTheFolder) {
  openWith({{"SaveGame.xml", bytes("old")}});
  folder.write("SaveGame.xml", "new");
  folder.write(".SaveGame.xml.tmp-abc", "half");
  persist();
  EXPECT_TRUE(answers.empty()) << "pending while the copy runs";
  EXPECT_TRUE(storage.isPersisting());
  ASSERT_TRUE(fake.hasPendingStore());
  EXPECT_EQ(fake.storing().count(".SaveGame.xml.tmp-abc"), 0u) << "temporaries are not kept";
  fake.finishStore(StorageResult::OK);
  EXPECT_EQ(answers, std::vector<StorageResult>{StorageResult::OK});
  EXPECT_FALSE(storage.isPersisting());
  EXPECT_EQ(fake.heldText("SaveGame.xml"), "new");
}

// A full quota or any other error: storage keeps the previous save, and so does the folder.
class FailedCopyTest : public WritableStorageTest, public ::testing::WithParamInterface<StorageResult> {};

TEST_P(FailedCopyTest, PutsTheFolderBackAtWhatStorageHoldsAndTellsTheGame) {
  // Set before the load, so that the single entry expected below also shows that a load that works
  // tells the listener nothing.
  storage.setResultListener([this](StorageResult result) { problems.push_back(result); });
  openWith({{"UserDefault.xml", bytes("gold 10")}, {"SaveDino.xml", bytes("trex")}});
  // One file changed, one added and one removed: undoing each takes a different action, so all
  // three are tried in one copy.
  folder.write("UserDefault.xml", "gold 99");
  folder.write("SaveGame.xml", "level 2");
  std::remove(folder.file("SaveDino.xml").c_str());
  persist();
  fake.finishStore(GetParam());

  EXPECT_EQ(answers, std::vector<StorageResult>{GetParam()});
  EXPECT_EQ(problems, std::vector<StorageResult>{GetParam()});
  EXPECT_EQ(folder.read("UserDefault.xml"), "gold 10") << "a changed file comes back";
  EXPECT_FALSE(folder.exists("SaveGame.xml")) << "a new file goes";
  EXPECT_EQ(folder.read("SaveDino.xml"), "trex") << "a removed file returns";
  EXPECT_EQ(fake.heldText("UserDefault.xml"), "gold 10");

  // The next copy that works keeps what the folder holds then.
  folder.write("UserDefault.xml", "gold 120");
  persist();
  fake.finishStore(StorageResult::OK);
  EXPECT_EQ(fake.heldText("UserDefault.xml"), "gold 120");
  EXPECT_EQ(problems, (std::vector<StorageResult>{GetParam(), StorageResult::OK})) << "and the game hears it";
}

INSTANTIATE_TEST_SUITE_P(FullOrError, FailedCopyTest, ::testing::Values(StorageResult::FULL, StorageResult::FAILED));

TEST_F(WritableStorageTest, PersistsAskedForDuringACopyShareTheNextWhichTakesTheFolderAsItIsThen) {
  openWith({});
  folder.write("SaveGame.xml", "one");
  persist();
  folder.write("SaveGame.xml", "two");
  persist();
  folder.write("SaveGame.xml", "three");
  persist();
  EXPECT_EQ(fake.stores, 1) << "one copy at a time";
  EXPECT_EQ(fake.text(fake.storing().at("SaveGame.xml")), "one");

  // Finishing the first copy starts the second by itself. Three persists make two copies, \"one\"
  // and then \"three\"; the text \"two\" is never stored, as it was overwritten while the first
  // copy ran.
  fake.finishStore(StorageResult::OK);
  EXPECT_EQ(answers.size(), 1u) << "the first persist only";
  ASSERT_EQ(fake.stores, 2);
  EXPECT_EQ(fake.text(fake.storing().at("SaveGame.xml")), "three");
  fake.finishStore(StorageResult::OK);
  EXPECT_EQ(answers, std::vector<StorageResult>(3, StorageResult::OK));
  EXPECT_EQ(fake.stores, 2);
}

TEST_F(WritableStorageTest, ACopyThatFailsFailsThePersistsWaitingForTheNextOneToo) {
  openWith({{"SaveGame.xml", bytes("kept")}});
  folder.write("SaveGame.xml", "one");
  persist();
  folder.write("SaveGame.xml", "two");
  persist();
  // One answer from the backend settles both persists: the running one and the one queued behind
  // it.
  fake.finishStore(StorageResult::FULL);
  EXPECT_EQ(answers, std::vector<StorageResult>(2, StorageResult::FULL));
  EXPECT_EQ(fake.stores, 1) << "their files were undone: nothing is left to copy";
  EXPECT_EQ(folder.read("SaveGame.xml"), "kept");
}

TEST_F(WritableStorageTest, RefusedStorageLetsTheGamePlayOnInMemoryAndSaysSoOnce) {
  storage.setResultListener([this](StorageResult result) { problems.push_back(result); });
  openWith({{"UserDefault.xml", bytes("never loaded")}}, StorageResult::REFUSED);
  EXPECT_TRUE(storage.isReady());
  EXPECT_FALSE(storage.isKept());
  EXPECT_EQ(problems, std::vector<StorageResult>{StorageResult::REFUSED});
  folder.write("UserDefault.xml", "gold 5");
  // Answered without a finishStore, as when there is no backend: the folder is ready for use but
  // not kept.
  persist();
  EXPECT_EQ(answers, std::vector<StorageResult>{StorageResult::OK}) << "saved for the session";
  EXPECT_EQ(fake.stores, 0);
  EXPECT_EQ(folder.read("UserDefault.xml"), "gold 5");
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(WritableStorageTest, APersistAskedForBeforeTheLoadEndsWaitsForIt) {
  storage.open(fake.backend(), folder.path());
  persist();
  EXPECT_EQ(fake.stores, 0);
  EXPECT_TRUE(answers.empty());
  // The end of the load starts the copy that was waiting, with no second call to persist.
  fake.finishLoad(StorageResult::OK);
  EXPECT_EQ(fake.stores, 1);
  fake.finishStore(StorageResult::OK);
  EXPECT_EQ(answers, std::vector<StorageResult>{StorageResult::OK});
}

}  // namespace
}  // namespace engine
