/*
 * Checks how names become paths, how files are read, written and removed, and where the writable
 * folder lies, all against real files in a temporary folder. Each test gets its own folder tree
 * and its own FileUtils whose content root is the "content" folder in that tree. Lookups go from a
 * name through the search paths to a full path, and the reading calls accept either form. Tests
 * that depend on the working folder or the environment set it up through scoped objects.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/io/IoTestSupport.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace engine {
namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("content/shared.txt", "from content");
    content.write("content/only-here.txt", "base");
    content.write("content/dino/pack.xml", "pack");
    content.write("content/sub/folder/file.txt", "x");
    content.write("override/shared.txt", "from override");
    // This file lies beside the content folder, not in it. Because it exists, an empty answer for
    // "../outside.txt" shows that the lookup refused to leave the root, not that there was nothing
    // to find.
    content.write("outside.txt", "secret");
    files->setContentRoot(content.file("content"));
  }

  testing::TemporaryFolder content;
  FileUtils fileUtils;
  FileUtils* files = &fileUtils;
};

TEST_F(FileUtilsTest, TheContentFolderBesideTheExecutableIsTheDefaultRoot) {
  const std::string root = FileUtils().getContentRoot();
  // "/content/" has 9 characters. With a shorter root, size() - 9 would wrap around and substr
  // would throw, so the test stops here first.
  ASSERT_GE(root.size(), 9u);
  EXPECT_EQ(root.substr(root.size() - 9), "/content/");
  EXPECT_EQ(root.front(), '/');
}

TEST_F(FileUtilsTest, NamesResolveInSearchPathOrder) {
  EXPECT_EQ(files->fullPathForFilename("shared.txt"), content.file("content/shared.txt"));

  // With true the folder is searched ahead of the content root: shared.txt now comes from
  // override, while only-here.txt, which override lacks, still falls through to content.
  files->addSearchPath(content.file("override"), true);
  EXPECT_EQ(files->getStringFromFile("shared.txt"), "from override");
  EXPECT_EQ(files->getStringFromFile("only-here.txt"), "base");

  // A relative search path lives inside the content root.
  files->setSearchPaths({"dino"});
  EXPECT_EQ(files->fullPathForFilename("pack.xml"), content.file("content/dino/pack.xml"));
  // setSearchPaths replaces the whole list, so with only content/dino left, a file directly in the
  // content root is no longer found.
  EXPECT_EQ(files->fullPathForFilename("shared.txt"), "");
}

TEST_F(FileUtilsTest, LookupsThatFindNothingAnswerEmpty) {
  struct Case {
    const char* name;
    const char* expected;  // relative to the temporary folder, or "" for no file
  };
  const Case cases[] = {
      {"missing.txt", ""},
      {"", ""},
      {"sub/folder", ""},  // a folder is not a file
      {"./dino//pack.xml", "content/dino/pack.xml"},
      {"sub/../dino/pack.xml", "content/dino/pack.xml"},
      {"../outside.txt", ""},  // exists, but outside the content folder
      {"dino/../../outside.txt", ""},
      {"..", ""},
  };
  LogCapture log;
  for (const Case& c : cases) {
    // An empty expectation stays empty instead of turning into the temporary folder's own path.
    const std::string expected = *c.expected ? content.file(c.expected) : "";
    EXPECT_EQ(files->fullPathForFilename(c.name), expected) << c.name;
    EXPECT_EQ(files->isFileExist(c.name), !expected.empty()) << c.name;
    // Path, existence and contents have to agree for each name. Emptiness can stand for "no file"
    // here because the files that should be found all hold text.
    EXPECT_EQ(files->getStringFromFile(c.name).empty(), expected.empty()) << c.name;
  }
  EXPECT_TRUE(log.has("CONTENT", "../outside.txt"));
}

// Runs a test from inside another working folder and returns to the old one.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& folder) {
    char buffer[4096];
    // If the current folder can't be read, previous stays empty and the destructor leaves the
    // working folder alone.
    if (getcwd(buffer, sizeof buffer)) previous = buffer;
    EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
  }
  ~ScopedWorkingFolder() {
    if (!previous.empty()) {
      EXPECT_EQ(chdir(previous.c_str()), 0);
    }
  }

 private:
  std::string previous;
};

TEST_F(FileUtilsTest, RelativeFoldersAreTakenFromTheWorkingFolder) {
  // Declared in the test body, so it is destroyed before the fixture: the process has left the
  // temporary folder by the time that folder is removed.
  ScopedWorkingFolder inside(content.path());
  files->setContentRoot("content");
  EXPECT_EQ(files->getContentRoot(), content.file("content/"));

  // A resolved name resolves again to itself, as a sheet naming its texture needs.
  content.write("content/sheet.plist", "<plist><dict><key>a</key><integer>1</integer></dict></plist>");
  const std::string sheet = files->fullPathForFilename("sheet.plist");
  EXPECT_EQ(sheet, content.file("content/sheet.plist"));
  EXPECT_EQ(files->fullPathForFilename(sheet), sheet);
  EXPECT_EQ(files->getValueMapFromFile(sheet).size(), 1u);

  files->setWritablePath("saves");
  EXPECT_EQ(files->getWritablePath(), content.file("saves/"));
  ASSERT_TRUE(files->writeStringToFile("kept", files->getWritablePath() + "slot.txt"));
  EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + "slot.txt"), "kept");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
  const std::string outside = content.file("outside.txt");
  EXPECT_EQ(files->fullPathForFilename(outside), outside);
  EXPECT_EQ(files->getStringFromFile(outside), "secret");
  EXPECT_TRUE(files->isFileExist(outside));
  EXPECT_FALSE(files->isFileExist(content.file("nothing.txt")));
}

TEST_F(FileUtilsTest, DataKeepsEveryByte) {
  // The length is given because the text holds a zero byte; built from the bare literal, the
  // string would end after "a". The 5 bytes are a, 0, b, 0xFF and a newline.
  const std::string bytes("a\0b\xff\n", 5);
  content.write("content/blob.bin", bytes);
  const std::vector<std::uint8_t> data = files->getDataFromFile("blob.bin");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  EXPECT_TRUE(files->getDataFromFile("none.bin").empty());
}

TEST_F(FileUtilsTest, WritablePathFollowsTheUserDataFolderAndIsCreated) {
  struct Case {
    const char* xdgDataHome;  // relative to the temporary folder, or null for unset
    const char* folderName;   // what the application calls its folder, or null for none
    const char* expected;
  };
  const Case cases[] = {
      {"xdg", "Stompolis", "xdg/Stompolis/"},
      {nullptr, "Stompolis", "home/.local/share/Stompolis/"},
      // Unnamed, the folder is the executable's (this test program's).
      {"xdg", nullptr, "xdg/engine_io_tests/"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment home("HOME", content.file("home").c_str());
    // The temporary string behind c_str() lives only until the end of this declaration, so the
    // constructor has to finish with the pointer.
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome ? content.file(c.xdgDataHome).c_str() : nullptr);
    // Built anew for each row, after the variables are set, so a folder worked out under an
    // earlier row's environment cannot be carried over.
    FileUtils fresh;
    if (c.folderName) fresh.setWritableFolderName(c.folderName);
    const std::string writable = fresh.getWritablePath();
    EXPECT_EQ(writable, content.file(c.expected));
    EXPECT_TRUE(fresh.isDirectoryExist(writable)) << writable;
  }
}

TEST_F(FileUtilsTest, AnExplicitWritablePathIsKeptWhenTheApplicationNamesItsFolder) {
  // The order matters: the explicit path comes first, and naming the folder afterwards must not
  // replace it with one derived from the user data folder.
  files->setWritablePath(content.file("saves"));
  files->setWritableFolderName("Stompolis");
  EXPECT_EQ(files->getWritablePath(), content.file("saves/"));
}

TEST_F(FileUtilsTest, FoldersAreCreatedAndFilesRemoved) {
  const std::string deep = content.file("a/b/c");
  EXPECT_TRUE(files->createDirectory(deep));
  EXPECT_TRUE(files->isDirectoryExist(deep));
  EXPECT_TRUE(files->createDirectory(deep));  // already there

  ASSERT_TRUE(files->writeStringToFile("bye", deep + "/f.txt"));
  EXPECT_TRUE(files->removeFile(deep + "/f.txt"));
  EXPECT_FALSE(files->isFileExist(deep + "/f.txt"));
  LogCapture log;
  // Removing a file that is already gone counts as a failure and is logged, unlike creating a
  // folder that is already there, which succeeds.
  EXPECT_FALSE(files->removeFile(deep + "/f.txt"));
  EXPECT_TRUE(log.has("SAVE", "f.txt"));
}

}  // namespace
}  // namespace engine
