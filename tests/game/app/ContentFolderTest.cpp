#include "engine/app/Director.h"
#include "game/app/ContentFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TemporaryContent.h"

namespace {

bool mentions(const std::string& message, const std::string& part) {
  return message.find(part) != std::string::npos;
}

// A small content folder with its index: a layout, a property list, a pack and a picture.
class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("MainMenuScene.csb", "<UILayout version=\"1\"><Node name=\"MainMenuScene\"/></UILayout>");
    content.write("level/levelinfo.plist", "<plist version=\"1.0\"><dict/></plist>");
    content.write("objects.xml", "<animations/>");
    content.write("gui/splashscreen.png", "not parsed: pictures are only looked for");
    content.write(
        ContentFolder::kIndexFile,
        "# every file of the folder\nMainMenuScene.csb\ngui/splashscreen.png\nlevel/levelinfo.plist\n"
        "objects.xml\n");
  }
  std::string folder() const { return content.getFolder(); }

  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
};

TEST_F(ContentFolderTest, AWholeFolderPasses) { EXPECT_EQ(ContentFolder::check(folder()), ""); }

TEST_F(ContentFolderTest, AMissingFolderIsNamed) {
  const std::string message = ContentFolder::check(folder() + "nowhere");
  EXPECT_TRUE(mentions(message, folder() + "nowhere/ is missing")) << message;
}

TEST_F(ContentFolderTest, AFolderWithoutItsIndexIsIncomplete) {
  std::remove((folder() + ContentFolder::kIndexFile).c_str());
  const std::string message = ContentFolder::check(folder());
  EXPECT_TRUE(mentions(message, folder() + " is incomplete: the first missing file is content.index"))
      << message;
}

TEST_F(ContentFolderTest, TheFirstMissingFileIsNamedAndTheOthersCounted) {
  std::remove((folder() + "gui/splashscreen.png").c_str());
  std::remove((folder() + "objects.xml").c_str());
  const std::string message = ContentFolder::check(folder());
  EXPECT_TRUE(mentions(message, "the first missing file is gui/splashscreen.png (1 more are missing too)"))
      << message;
  EXPECT_TRUE(mentions(message, folder())) << message;
}

TEST_F(ContentFolderTest, ABrokenTextFileOfTheGameIsNamed) {
  struct Case {
    const char* file;
    const char* text;
    const char* problem;  // a part of the message
  };
  const Case cases[] = {
      {"MainMenuScene.csb", "<UILayout><Node name=\"MainMenuScene\"></UILayout>",
       "MainMenuScene.csb is broken (line 1"},
      {"MainMenuScene.csb", "", "MainMenuScene.csb is broken (it is empty)"},
      {"gui/splashscreen.png", "", "gui/splashscreen.png is broken (it is empty)"},
      {"level/levelinfo.plist", "<plist version=\"1.0\"><dict><key>a</key></dict>",
       "level/levelinfo.plist is broken (line 1"},
      {"objects.xml", "<animations>", "objects.xml is broken"},
  };
  for (const Case& c : cases) {
    content.write(c.file, c.text);
    const std::string message = ContentFolder::check(folder());
    EXPECT_TRUE(mentions(message, folder() + c.problem)) << c.file << ": " << message;
    SetUp();  // mends it for the next case
  }
}

TEST_F(ContentFolderTest, TheBuildTreeComesBeforeAnInstalledPrefix) {
  const std::string bin = folder() + "prefix/bin/";
  EXPECT_EQ(ContentFolder::candidates(bin),
            (std::vector<std::string>{bin + "content/", folder() + "prefix/share/stompolis/"}));
  // Nothing there: every place looked in is named.
  EXPECT_EQ(ContentFolder::locate(bin), "");
  const std::string message = ContentFolder::notFound(bin);
  EXPECT_TRUE(mentions(message, bin + "content/") && mentions(message, folder() + "prefix/share/stompolis/"))
      << message;
  // A folder without its index is still the one to check (and to name as incomplete).
  content.write("prefix/share/stompolis/level/levelinfo.plist", "");
  EXPECT_EQ(ContentFolder::locate(bin), folder() + "prefix/share/stompolis/");
  content.write("prefix/bin/content/level/levelinfo.plist", "");
  EXPECT_EQ(ContentFolder::locate(bin), bin + "content/");
  // The folder with an index wins.
  content.write("prefix/share/stompolis/content.index", "");
  EXPECT_EQ(ContentFolder::locate(bin), folder() + "prefix/share/stompolis/");
  content.write("prefix/bin/content/content.index", "");
  EXPECT_EQ(ContentFolder::locate(bin), bin + "content/");
}

}  // namespace
