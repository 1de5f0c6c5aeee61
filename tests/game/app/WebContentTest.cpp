/*
 * Checks how streamed content starts from a small package on disk. startStreamedContent reads the
 * group manifest, requires the files of the first group and installs an availability service in
 * the Director; it answers with an empty string on success and a message otherwise. Each case
 * damages the package that SetUp wrote and looks at both the message and the service left in
 * place.
 */
#include "game/app/WebContent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/app/Director.h"
#include "engine/io/AssetAvailability.h"
#include "support/ContentIndexText.h"
#include "support/TemporaryContent.h"

namespace {

bool mentions(const std::string& message, const std::string& part) {
  return message.find(part) != std::string::npos;
}

// The page's first package: the menu's layout and the manifest; the dinosaur's sheet is
// listed by the index but comes later.
class WebContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("MainMenuScene.csb", "<UILayout version=\"1\"><Node name=\"MainMenuScene\"/></UILayout>");
    content.write("content.index",
                  testsupport::contentIndexText(content.getFolder(), {"MainMenuScene.csb", "dino/trex.png"}));
    // After a group line come size, tab and path. The core group adds up to 120 bytes and
    // main/trex to 900, though trex.png itself is never written.
    content.write(kGroupsFile, "group core\n60\tMainMenuScene.csb\n60\tcontent.index\ngroup main/trex\n900\tdino/trex.png\n");
  }
  // A new Director for the next case: the everything-is-there service and no content root.
  void TearDown() override { engine::Director::purgeDirector(); }

  // Built before SetUp runs, on the Director that the previous TearDown made new.
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
};

TEST_F(WebContentTest, StartsWithTheFirstGroupAndLeavesTheOthersToBeFetched) {
  ASSERT_EQ(startStreamedContent(content.getFolder()), "");
  engine::AssetAvailability* assets = engine::Director::getInstance()->getAssets();
  EXPECT_TRUE(assets->isAvailable("core"));
  EXPECT_FALSE(assets->isAvailable("main/trex"));
  EXPECT_EQ(assets->progress({"main/trex"}).bytesTotal, 900u);
}

TEST_F(WebContentTest, APackageWithoutItsManifestOrWithABrokenOneStops) {
  struct Case {
    const char* manifest;  // nullptr: none
    const char* problem;
  };
  const Case cases[] = {
      {nullptr, "content.groups is missing"},
      {"group core\nten\tMainMenuScene.csb\n", "content.groups is broken (line 2: the size is not a number)"},
      {"# nothing\n", "content.groups is missing"},
  };
  for (const Case& c : cases) {
    // SetUp wrote a good manifest and the case before may have left its own, so the file goes
    // first.
    std::remove((content.getFolder() + kGroupsFile).c_str());
    if (c.manifest) content.write(kGroupsFile, c.manifest);
    const std::string message = startStreamedContent(content.getFolder());
    EXPECT_TRUE(mentions(message, c.problem)) << message;
    // The default service calls everything available. Had the streaming one been installed, this
    // group would be absent, as in the first test.
    EXPECT_TRUE(engine::Director::getInstance()->getAssets()->isAvailable("main/trex")) << "nothing installed";
  }
}

TEST_F(WebContentTest, AFileOfTheFirstGroupThatDidNotComeIsNamed) {
  std::remove((content.getFolder() + "MainMenuScene.csb").c_str());
  const std::string message = startStreamedContent(content.getFolder());
  EXPECT_TRUE(mentions(message, "the first missing file is MainMenuScene.csb")) << message;
  // Counting trex.png as well would make two missing files.
  EXPECT_FALSE(mentions(message, "more are missing")) << "the later sheet is not counted: " << message;
}

}  // namespace
