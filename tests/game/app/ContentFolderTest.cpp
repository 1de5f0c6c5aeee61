/*
 * Checks how the game judges and finds its content folder. The fixture writes four small files and
 * an index made from them, so a file changed later no longer agrees with its index entry. The
 * tests then remove, damage or re-index files and look for the expected part of the message from
 * ContentFolder::check, where an empty message means the folder is whole. The last test builds up
 * two candidate folders step by step to pin down which one ContentFolder::locate prefers.
 */
#include "engine/app/Director.h"
#include "game/app/ContentFolder.h"
#include "engine/io/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ContentIndexText.h"
#include "support/TemporaryContent.h"

namespace {

// An empty part is found in any message, so callers must pass the text they really expect.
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
    // Written last, because the index describes the files as they are on disk at that moment.
    content.write(ContentFolder::kIndexFile,
                  testsupport::contentIndexText(folder(), {"MainMenuScene.csb", "gui/splashscreen.png",
                                                           "level/levelinfo.plist", "objects.xml"}));
  }
  // Ends in a slash, so file names are appended to it directly.
  std::string folder() const { return content.getFolder(); }

  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
};

TEST_F(ContentFolderTest, AWholeFolderPasses) { EXPECT_EQ(ContentFolder::check(folder()), ""); }

TEST_F(ContentFolderTest, AMissingFolderIsNamed) {
  // The path is passed without a closing slash, yet the message shows it with one.
  const std::string message = ContentFolder::check(folder() + "nowhere");
  EXPECT_TRUE(mentions(message, folder() + "nowhere/ is missing")) << message;
}

TEST_F(ContentFolderTest, AFolderWithoutItsIndexIsIncomplete) {
  // The four content files stay in place; the index alone is gone and is itself reported as the
  // first missing file.
  std::remove((folder() + ContentFolder::kIndexFile).c_str());
  const std::string message = ContentFolder::check(folder());
  EXPECT_TRUE(mentions(message, folder() + " is incomplete: the first missing file is content.index"))
      << message;
}

TEST_F(ContentFolderTest, TheFirstMissingFileIsNamedAndTheOthersCounted) {
  // Of the two removed files this one comes earlier in the index, so it is the one named and
  // objects.xml becomes the "1 more".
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
    // When false, the index still describes the good file, so a change of size or checksum is
    // reported before the text is parsed. The same broken layout therefore gives "it holds 48
    // bytes, not 61" without this flag and a line number with it.
    bool shipped = false;  // the build itself made it so: the index lists it as it is
  };
  // The two damaged pictures separate the checks: the cut one has 20 bytes instead of 40, while
  // the one ending in "fox" still has 40 and differs only in its checksum.
  const Case cases[] = {
      {"MainMenuScene.csb", "<UILayout><Node name=\"MainMenuScene\"></UILayout>",
       "MainMenuScene.csb is broken (line 1", true},
      {"MainMenuScene.csb", "<UILayout><Node name=\"MainMenuScene\"></UILayout>",
       "MainMenuScene.csb is broken (it holds 48 bytes, not 61)"},
      {"MainMenuScene.csb", "", "MainMenuScene.csb is broken (it is empty)"},
      {"gui/splashscreen.png", "", "gui/splashscreen.png is broken (it is empty)"},
      // Half a picture, or one byte changed: the index's size and checksum tell.
      {"gui/splashscreen.png", "not parsed: pictures", "gui/splashscreen.png is broken (it holds 20 bytes, not 40)"},
      {"gui/splashscreen.png", "not parsed: pictures are only looked fox",
       "gui/splashscreen.png is broken (its contents are not the ones the game was built with)"},
      {"level/levelinfo.plist", "<plist version=\"1.0\"><dict><key>a</key></dict>",
       "level/levelinfo.plist is broken (line 1", true},
      {"objects.xml", "<animations>", "objects.xml is broken", true},
  };
  for (const Case& c : cases) {
    content.write(c.file, c.text);
    // With the index rebuilt around the broken text, size and checksum agree again and only the
    // parser is left to object.
    if (c.shipped) {
      content.write(ContentFolder::kIndexFile,
                    testsupport::contentIndexText(folder(), {"MainMenuScene.csb", "gui/splashscreen.png",
                                                             "level/levelinfo.plist", "objects.xml"}));
    }
    const std::string message = ContentFolder::check(folder());
    EXPECT_TRUE(mentions(message, folder() + c.problem)) << c.file << ": " << message;
    // Rewrites the four files and the index, so neither the damage nor a rebuilt index reaches the
    // next case.
    SetUp();  // mends it for the next case
  }
}

// An index that lists nothing, cannot be read or is damaged passes nothing; what it held is
// shown as printable text only.
TEST_F(ContentFolderTest, AnEmptyOrDamagedIndexIsBroken) {
  struct Case {
    // Lines hold size, checksum and name separated by tabs. The rows that break a single field
    // keep the other two well formed, so the message can only be about that field.
    std::string index;
    const char* problem;
  };
  const Case cases[] = {
      {"", "content.index is broken (it lists no file)"},
      {"# only a comment\n", "content.index is broken (it lists no file)"},
      {"MainMenuScene.csb\n", "content.index is broken (line 1: \"MainMenuScene.csb\" is not size, checksum and name)"},
      {"12\tnothex\tMainMenuScene.csb\n", "the checksum \"nothex\" is not 16 hexadecimal digits"},
      {"x\t0000000000000000\ta\n", "the size \"x\" is not a number"},
      {"1\t0000000000000000\t../a\n", "the name \"../a\" is not inside the content folder"},
      {"\x1b[2J\x07\xff\n", "line 1: \"\\x1B[2J\\x07\\xFF\" is not size, checksum and name"},
  };
  for (const Case& c : cases) {
    // Only the index is replaced; the files from SetUp are still whole, so the complaint must come
    // from the index.
    content.write(ContentFolder::kIndexFile, c.index);
    const std::string message = ContentFolder::check(folder());
    EXPECT_TRUE(mentions(message, c.problem)) << message;
    // Matters most for the last case, whose escape, bell and 0xFF bytes have to appear as \x1B,
    // \x07 and \xFF instead of reaching a terminal raw.
    EXPECT_TRUE(engine::isPrintableMessage(message)) << message;
  }
}

TEST_F(ContentFolderTest, TheBuildTreeComesBeforeAnInstalledPrefix) {
  // The second candidate is found from the parent of bin: prefix/bin/ leads to
  // prefix/share/stompolis/.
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
  // Both folders exist now and neither has an index, so the order of the candidates decides.
  EXPECT_EQ(ContentFolder::locate(bin), bin + "content/");
  // The folder with an index wins.
  content.write("prefix/share/stompolis/content.index", "# listed later\n");
  // The installed folder is second in order but is the only one with an index, which outweighs the
  // order.
  EXPECT_EQ(ContentFolder::locate(bin), folder() + "prefix/share/stompolis/");
  content.write("prefix/bin/content/content.index", "# listed later\n");
  // With an index in both, the order decides again and the build tree is back in front.
  EXPECT_EQ(ContentFolder::locate(bin), bin + "content/");
}

}  // namespace
