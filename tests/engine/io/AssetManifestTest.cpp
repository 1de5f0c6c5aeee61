/*
 * Checks the text format that lists content files by group: a group line opens a section, and each
 * line below it gives a size, a tab and a name. Reading, writing and refusing are tested in turn.
 * A refusal has to name the first bad line and leave the caller's manifest as it was.
 */
#include "engine/io/AssetManifest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AssetManifest, ReadsGroupsInOrderWithTheirFiles) {
  AssetManifest manifest;
  std::string problem;
  ASSERT_TRUE(parseAssetManifest("# comment\n"
                                 "group core\n"
                                 "10\tgui/a.png\n"
                                 "\n"
                                 "group main/trex\n"
                                 "2000\tdino/trex.png\r\n"
                                 "5\tdino/./trex.plist\n"
                                 "group empty\n",
                                 manifest, problem))
      << problem;
  // The comment and the blank line add nothing, while a group without files still counts as a
  // group.
  ASSERT_EQ(manifest.groups.size(), 3u);
  EXPECT_EQ(manifest.groups[0].name, "core");
  const AssetGroup* trex = manifest.find("main/trex");
  ASSERT_NE(trex, nullptr);
  ASSERT_EQ(trex->files.size(), 2u);
  // This line ended in a carriage return and a newline, and neither may stay in the name.
  EXPECT_EQ(trex->files[0].name, "dino/trex.png");
  EXPECT_EQ(trex->files[0].size, 2000u);
  // The name is stored in its plain form, without the "./" step it had in the text.
  EXPECT_EQ(trex->files[1].name, "dino/trex.plist");
  // The group's size is the sum of its files: 2000 + 5.
  EXPECT_EQ(trex->bytes(), 2005u);
  EXPECT_TRUE(manifest.find("empty")->files.empty());
  EXPECT_EQ(manifest.find("main/spino"), nullptr);
}

TEST(AssetManifest, WritesWhatItReadsBack) {
  AssetManifest manifest;
  manifest.groups = {{"core", {{"a.png", 1}, {"level/b.plist", 22}}}, {"city/1", {{"level/c.plist", 333}}}};
  AssetManifest again;
  std::string problem;
  // The text passes through the formatter and the parser, so the two have to agree on separators
  // and order; the exact text is left open.
  ASSERT_TRUE(parseAssetManifest(formatAssetManifest(manifest), again, problem)) << problem;
  ASSERT_EQ(again.groups.size(), 2u);
  EXPECT_EQ(again.groups[0].files[1].name, "level/b.plist");
  EXPECT_EQ(again.groups[1].files[0].size, 333u);
}

TEST(AssetManifest, RefusesMalformedLinesAndSaysWhich) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Line numbers start at 1. Names are unique across the whole manifest, so in the last case the
  // second "a.png" is refused although it stands in another group.
  const Case cases[] = {
      {"10\ta.png\n", "line 1: a file before the first group"},
      {"group g\nx10\ta.png\n", "line 2: the size is not a number"},
      {"group g\n\ta.png\n", "line 2: the size is not a number"},
      {"group g\n-1\ta.png\n", "line 2: the size is not a number"},
      {"group g\n10 a.png\n", "line 2: neither a group nor a \"size<TAB>name\" file line"},
      {"group g\n10\t/etc/passwd\n", "line 2: \"/etc/passwd\" is not a name inside the content folder"},
      {"group g\n10\t../x.png\n", "line 2: \"../x.png\" is not a name inside the content folder"},
      {"group g\n10\t\n", "line 2: \"\" is not a name inside the content folder"},
      {"group g\ngroup g\n", "line 2: group \"g\" is named twice"},
      {"group \n", "line 1: a group without a name"},
      {"group g\n1\ta.png\ngroup h\n2\ta.png\n", "line 4: \"a.png\" is listed twice"},
  };
  for (const Case& c : cases) {
    AssetManifest manifest;
    // A group is put in beforehand so that a parser that clears or half fills its output before
    // failing is noticed.
    manifest.groups = {{"kept", {}}};
    std::string problem;
    EXPECT_FALSE(parseAssetManifest(c.text, manifest, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
    // A refused text leaves what was there.
    ASSERT_EQ(manifest.groups.size(), 1u);
    EXPECT_EQ(manifest.groups[0].name, "kept");
  }
}

}  // namespace
}  // namespace engine
