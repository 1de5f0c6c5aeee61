/*
 * Splits a small content folder into groups for delivery and checks which files each group gets,
 * in what order and with what sizes. The fixture writes the files and then an index of their
 * names; `splitContent` takes the wanted groups, follows packs to their sheets and pages, and
 * fills a manifest or gives a problem text. Whatever no group claims falls to the first group,
 * `core`. The last test reads the manifest and the index of the built content instead of the
 * fixture's folder.
 */
#include "ContentSplit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "support/ContentIndexText.h"

namespace {

using content_groups::GroupRoots;

// A sheet of one frame; its pages are named by the metadata or by the frame itself.
std::string sheet(const std::string& metadataPage, const std::string& framePage = "") {
  std::string frame = "<key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>";
  // Without a page of its own the frame carries no texture key, and the page named in the metadata
  // is the one that counts.
  if (!framePage.empty()) frame += "<key>textureFileName</key><string>" + framePage + "</string>";
  frame += "</dict>";
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frame +
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>" +
         metadataPage + "</string></dict></dict></plist>";
}

// A small content folder: one dinosaur pack of two sheets (the second cut from a page its
// frame names), a level, two endless cities and the menu's picture.
class ContentSplitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("dino/rex.xml",
                 "<pack><sheets><sheet>rex.plist</sheet><sheet>rex_2.plist</sheet></sheets>"
                 "<animations/></pack>");
    folder.write("dino/rex.plist", sheet("rex.png"));
    // `unused.png` is never written or indexed. If the split took the metadata's page here instead
    // of the frame's, the group would name a file that the folder lacks.
    folder.write("dino/rex_2.plist", sheet("unused.png", "rex_2.png"));
    // The two pages differ in length, 1000 and 700 bytes, so the size checks can tell one from the
    // other.
    folder.write("dino/rex.png", std::string(1000, 'p'));
    folder.write("dino/rex_2.png", std::string(700, 'q'));
    folder.write("level/one.plist", std::string(50, 'l'));
    folder.write("level/endless/e1.plist", "e");
    folder.write("level/endless/e2.plist", "ee");
    folder.write("gui/menu.png", std::string(30, 'm'));
    // Written after the files, because its text is made from the folder as well as from the names.
    writeIndex({"dino/rex.xml", "dino/rex.plist", "dino/rex_2.plist", "dino/rex.png", "dino/rex_2.png",
                "gui/menu.png", "level/endless/e1.plist", "level/endless/e2.plist", "level/one.plist"});
  }
  // A Director made during the case goes with it, so its state does not reach the next case.
  void TearDown() override { engine::Director::purgeDirector(); }

  void writeIndex(const std::vector<std::string>& names) {
    folder.write("content.index", testsupport::contentIndexText(folder.path(), names));
  }

  // Keeps the order of the group's files, which the expectations compare too.
  static std::vector<std::string> namesOf(const engine::AssetGroup& group) {
    std::vector<std::string> names;
    for (const engine::AssetFile& file : group.files) names.push_back(file.name);
    return names;
  }

  engine::testing::TemporaryFolder folder;
};

TEST_F(ContentSplitTest, PacksFoldersAndFilesBecomeTheirGroupsAndTheRestIsTheFirst) {
  engine::AssetManifest manifest;
  std::string problem;
  // Each group gives its name, the packs to follow and the files to take directly. A name that
  // ends in a slash takes what lies in that folder: `level/endless/` brings in `e1.plist` and
  // `e2.plist`.
  ASSERT_TRUE(splitContent(folder.path(),
                           {{"main/rex", {"dino/rex.xml"}, {}},
                            {"city/one", {}, {"level/one.plist"}},
                            {"city/endless", {}, {"level/endless/"}}},
                           manifest, problem))
      << problem;
  // The three groups asked for, and `core` in front of them.
  ASSERT_EQ(manifest.groups.size(), 4u);
  EXPECT_EQ(manifest.groups[0].name, "core");
  // The pack's own XML stays in `core` although `main/rex` starts from it, so the pack can be read
  // before its group is there. `content.index` does not list itself and is added at the end.
  EXPECT_EQ(namesOf(manifest.groups[0]),
            (std::vector<std::string>{"dino/rex.xml", "gui/menu.png", "content.index"}));
  const engine::AssetGroup* rex = manifest.find("main/rex");
  ASSERT_NE(rex, nullptr);
  EXPECT_EQ(namesOf(*rex),
            (std::vector<std::string>{"dino/rex.plist", "dino/rex_2.plist", "dino/rex.png", "dino/rex_2.png"}));
  // Sheets come before pages in this group, so entries 2 and 3 are `rex.png` and `rex_2.png`.
  EXPECT_EQ(rex->files[2].size, 1000u);
  EXPECT_EQ(rex->files[3].size, 700u);
  EXPECT_EQ(namesOf(*manifest.find("city/one")), (std::vector<std::string>{"level/one.plist"}));
  EXPECT_EQ(manifest.find("city/one")->bytes(), 50u);
  EXPECT_EQ(namesOf(*manifest.find("city/endless")),
            (std::vector<std::string>{"level/endless/e1.plist", "level/endless/e2.plist"}));

  // What the game reads back is what was written.
  engine::AssetManifest again;
  ASSERT_TRUE(engine::parseAssetManifest(engine::formatAssetManifest(manifest), again, problem)) << problem;
  // The pages' bytes are known numbers, while the sheets' sizes are taken from the first manifest,
  // as their text has no fixed length here.
  EXPECT_EQ(again.find("main/rex")->bytes(), 1000u + 700u + rex->files[0].size + rex->files[1].size);
}

TEST_F(ContentSplitTest, RefusesGroupsThatCannotBeDeliveredAsTheySay) {
  struct Case {
    const char* what;
    std::vector<GroupRoots> groups;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"a file the folder lacks",
       {{"city/two", {}, {"level/two.plist"}}},
       "group city/two names level/two.plist, which the content folder does not hold"},
      {"a file two groups claim",
       {{"main/rex", {"dino/rex.xml"}, {}}, {"extra", {}, {"dino/rex.png"}}},
       "group extra and group main/rex both hold dino/rex.png"},
      {"a pack that names nothing", {{"main/none", {"dino/none.xml"}, {}}}, "group main/none holds no file"},
      {"an empty folder", {{"city/none", {}, {"level/none/"}}}, "group city/none holds no file"},
  };
  // The problem is compared as a whole, so a change of wording in `splitContent` has to be made in
  // the table too.
  for (const Case& c : cases) {
    engine::AssetManifest manifest;
    std::string problem;
    EXPECT_FALSE(splitContent(folder.path(), c.groups, manifest, problem)) << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
    // A refused split must leave no groups behind, not even those it had finished before the
    // problem.
    EXPECT_TRUE(manifest.groups.empty()) << c.what;
  }
}

TEST_F(ContentSplitTest, APageOnlyOnDiskAndNotInTheIndexIsRefused) {
  // The index is what the build delivers; a page left out of it cannot be streamed.
  writeIndex({"dino/rex.xml", "dino/rex.plist", "dino/rex_2.plist", "dino/rex.png"});
  engine::AssetManifest manifest;
  std::string problem;
  EXPECT_FALSE(splitContent(folder.path(), {{"main/rex", {"dino/rex.xml"}, {}}}, manifest, problem));
  // The missing page is found through the pack, its second sheet and the page name inside that
  // sheet's frame.
  EXPECT_EQ(problem, "group main/rex names dino/rex_2.png, which the content folder does not hold");
}

// Both paths are macros that must be defined when this test is compiled; the fixture and its
// folder play no part.
TEST(BuiltContentGroups, CoverTheIndexWithEveryStreamedGroupOutOfTheFirst) {
  std::ifstream in(STOMPOLIS_CONTENT_GROUPS);
  ASSERT_TRUE(in) << STOMPOLIS_CONTENT_GROUPS;
  std::ostringstream text;
  text << in.rdbuf();
  engine::AssetManifest manifest;
  std::string problem;
  ASSERT_TRUE(engine::parseAssetManifest(text.str(), manifest, problem)) << problem;
  ASSERT_FALSE(manifest.groups.empty());
  EXPECT_EQ(manifest.groups[0].name, "core");

  std::ifstream index(std::string(STOMPOLIS_CONTENT_DIR) + "/content.index");
  std::size_t indexed = 1;  // the index itself
  // The condition adds 1 or 0. A comment, a blank line and one entry therefore raise the count
  // from 1 to 2.
  for (std::string line; std::getline(index, line);) indexed += !line.empty() && line[0] != '#';
  std::size_t listed = 0;
  for (const engine::AssetGroup& group : manifest.groups) listed += group.files.size();
  EXPECT_EQ(listed, indexed) << "every indexed file is in exactly one group";

  // The loading scene and the main menu read these before anything is fetched (the menu's
  // dinosaur is a frame of the menus' dinosaur sheet).
  for (const char* name : {"gui/splashscreen.png", "gui/interface.plist", "MainMenuScene.csb", "dino/dino_trex.xml",
                           "dino/main_dino.plist", "dino/main_dino.png", "level/levelinfo.plist", "sound/click.mp3"}) {
    bool inFirst = false;
    // Gathers the answer over the whole list, so one match anywhere in `core` is enough.
    for (const engine::AssetFile& file : manifest.groups[0].files) inFirst |= file.name == name;
    EXPECT_TRUE(inFirst) << name;
  }
}

}  // namespace
