/*
 * Checks the key-value store that keeps settings in a property list in the writable folder. The
 * fixture plays the game's life cycle: profile opens the store on first use, quit flushes and
 * destroys it, and restart does both, so a value read after a restart has to come from the file.
 * Folder and FileUtils outlive each store, which lets a test change the file or the write
 * behaviour between two sessions. Failed writes and unreadable files are covered as well as the
 * normal path.
 */
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/PropertyList.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { files.setWritablePath(folder.path()); }

  // The store as the game opens it: read from the writable folder at first use.
  UserDefault* profile() {
    // Opening is put off until a test asks, so the test can first place a file or choose another
    // folder. Later calls return the same store until quit.
    if (!opened) opened = std::make_unique<UserDefault>(files);
    return opened.get();
  }
  // Quitting the game: what is pending is written, and the store goes.
  void quit() {
    if (opened) (void)opened->flush();
    opened.reset();
  }
  // Simulates quitting and starting the game again.
  UserDefault* restart() {
    quit();
    return profile();
  }

  testing::TemporaryFolder folder;
  FileUtils files;
  // Declared last and so destroyed first, while the FileUtils it was built from and the folder it
  // writes to still exist.
  std::unique_ptr<UserDefault> opened;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
  UserDefault* store = profile();
  EXPECT_EQ(store->getFilePath(), folder.file("UserDefault.xml"));
  EXPECT_TRUE(store->getBoolForKey("b", true));
  EXPECT_FALSE(store->getBoolForKey("b"));
  EXPECT_EQ(store->getIntegerForKey("i", -1), -1);
  EXPECT_FLOAT_EQ(store->getFloatForKey("f", 2.5f), 2.5f);
  EXPECT_DOUBLE_EQ(store->getDoubleForKey("d", 0.125), 0.125);
  EXPECT_EQ(store->getStringForKey("s", "none"), "none");
  // Reading with defaults stores nothing, so no file may appear.
  EXPECT_FALSE(folder.exists("UserDefault.xml"));
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestartInAReadableFile) {
  UserDefault* store = profile();
  store->setBoolForKey("player_sound", true);
  store->setIntegerForKey("gold", 1234);
  store->setFloatForKey("volume", 0.7f);
  store->setDoubleForKey("precise", 1.0 / 3.0);
  store->setStringForKey("available_dino_index", "3 0 5");
  store->setIntegerForKey("gone", 1);
  store->deleteValueForKey("gone");
  ASSERT_TRUE(store->flush());

  Value root;
  std::string problem;
  // The file is parsed directly, not through the store, which shows that it is an ordinary
  // property list and that the deleted key is really absent from it.
  ASSERT_TRUE(parsePropertyList(folder.read("UserDefault.xml"), root, problem)) << problem;
  EXPECT_EQ(root.asValueMap().at("gold"), Value(1234));
  EXPECT_EQ(root.asValueMap().count("gone"), 0u);

  store = restart();
  EXPECT_TRUE(store->getBoolForKey("player_sound", false));
  EXPECT_EQ(store->getIntegerForKey("gold"), 1234);
  EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.7f);
  EXPECT_DOUBLE_EQ(store->getDoubleForKey("precise"), 1.0 / 3.0);
  EXPECT_EQ(store->getStringForKey("available_dino_index"), "3 0 5");
  EXPECT_EQ(store->getIntegerForKey("gone", 9), 9);
}

TEST_F(UserDefaultTest, PendingChangesAreWrittenWhenTheStoreCloses) {
  profile()->setIntegerForKey("diamond", 15);
  EXPECT_EQ(restart()->getIntegerForKey("diamond"), 15);
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheOldFileAndTheChangesPending) {
  UserDefault* store = profile();
  store->setIntegerForKey("gold", 1);
  ASSERT_TRUE(store->flush());
  const std::string saved = folder.read("UserDefault.xml");

  store->setIntegerForKey("gold", 2);
  files.setWriteFaultHook(
      [](FileUtils::WriteStep step, const std::string&) { return step == FileUtils::WriteStep::WRITE_HALF; });
  LogCapture log;
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(folder.read("UserDefault.xml"), saved);
  EXPECT_TRUE(log.has("SAVE", "UserDefault.xml"));

  files.setWriteFaultHook({});
  // Nothing has been set since the failure, so this flush can only write the 2 if the change was
  // still pending.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(restart()->getIntegerForKey("gold"), 2);
}

TEST_F(UserDefaultTest, AnUnreadableFileIsMovedAsideAndTheGameStartsFromDefaults) {
  const char* broken[] = {
      "<plist><dict><key>gold</key><integer>5</integer>",  // cut off while being written
      "",
      "<plist><array/></plist>",
  };
  for (const char* text : broken) {
    // Closes the store of the previous row first. Otherwise profile() would return that store,
    // with its values in memory, and never read the broken text.
    quit();
    folder.write("UserDefault.xml", text);
    LogCapture log;
    UserDefault* store = profile();
    // Asking for the value opens nothing new: the file was read when profile() built the store,
    // and a default of 0 shows that the 5 in the cut-off text was not picked up.
    EXPECT_EQ(store->getIntegerForKey("gold", 0), 0) << text;
    EXPECT_FALSE(folder.exists("UserDefault.xml")) << text;
    EXPECT_EQ(folder.read("UserDefault.xml.corrupt"), text);
    EXPECT_TRUE(log.has("SAVE", "UserDefault.xml.corrupt")) << text;

    store->setIntegerForKey("gold", 7);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(restart()->getIntegerForKey("gold"), 7);
    // Saving and restarting leave the set-aside copy alone. The next row's broken file then takes
    // its place, since each row expects its own text under this name.
    EXPECT_EQ(folder.read("UserDefault.xml.corrupt"), text);
  }
}

TEST_F(UserDefaultTest, TheStoreFollowsTheWritableFolderOfItsFirstUse) {
  testing::TemporaryFolder other;
  profile()->setIntegerForKey("gold", 3);
  // Without this, profile() would hand back the store that is already open in the first folder.
  quit();
  files.setWritablePath(other.path());
  UserDefault* store = profile();
  EXPECT_EQ(store->getFilePath(), other.file("UserDefault.xml"));
  // The 3 was saved in the first folder, so the store in the new one has no gold and returns the
  // default.
  EXPECT_EQ(store->getIntegerForKey("gold", -1), -1);
}

}  // namespace
}  // namespace engine
