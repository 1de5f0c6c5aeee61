/*
 * Checks the text that the sheet and animation pack writers return, without touching the disk.
 * Most checks search the text for a whole fragment, including its line breaks and indentation, so
 * a change in layout fails them as well as a change in value. Order is checked by comparing the
 * positions at which two fragments are found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artgen/PackWriter.h"
#include "artgen/PlistWriter.h"

namespace {

// The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SheetWritersTest, AFrameEntryHoldsItsPlaceOffsetAndUntrimmedSize) {
  artgen::SheetEntry e;
  e.name = "tank_0001.png";
  e.x = 12;
  e.y = 34;
  e.w = 200;
  e.h = 110;
  e.offsetX = -2.5;
  e.offsetY = 4;
  e.sourceW = 220;
  e.sourceH = 120;
  const std::string plist = artgen::sheetPlist({e}, {"objects.png", 1024, 512});
  EXPECT_NE(plist.find("<key>tank_0001.png</key>"), std::string::npos);
  EXPECT_NE(plist.find("<key>frame</key>\n      <string>{{12,34},{200,110}}</string>"), std::string::npos);
  EXPECT_NE(plist.find("<key>offset</key>\n      <string>{-2.5,4}</string>"), std::string::npos);
  EXPECT_NE(plist.find("<key>rotated</key>\n      <false/>"), std::string::npos);
  EXPECT_NE(plist.find("<key>sourceSize</key>\n      <string>{220,120}</string>"), std::string::npos);
  EXPECT_NE(plist.find("<key>format</key>\n    <integer>2</integer>"), std::string::npos);
  EXPECT_NE(plist.find("<key>size</key>\n    <string>{1024,512}</string>"), std::string::npos);
  EXPECT_NE(plist.find("<key>textureFileName</key>\n    <string>objects.png</string>"), std::string::npos);
  // A frame on the first page names no page of its own.
  EXPECT_EQ(count(plist, "textureFileName"), 1u);
}

TEST(SheetWritersTest, FramesAreWrittenByNameAndNameTheirPageOnlyWhenTheyHaveOne) {
  artgen::SheetEntry b{"b.png", 0, 0, 1, 1, 0, 0, 1, 1, "objects_2.png"};
  artgen::SheetEntry a{"a&b.png", 0, 0, 1, 1, 0, 0, 1, 1, ""};
  // The entries go in as b, a and must come out by name. The ampersand has to be escaped, or the
  // plist would not be valid XML.
  const std::string plist = artgen::sheetPlist({b, a}, {"objects.png", 1, 1});
  EXPECT_LT(plist.find("a&amp;b.png"), plist.find("<key>b.png</key>"));
  EXPECT_NE(plist.find("<string>objects_2.png</string>"), std::string::npos);
  // One mention is the sheet's own page in the metadata, the other belongs to b.png. The empty
  // page name of a&b.png writes none.
  EXPECT_EQ(count(plist, "textureFileName"), 2u);
}

TEST(SheetWritersTest, NumbersAreShortAndNeverNegativeZero) {
  struct Case {
    double value;
    const char* text;
  };
  // Negative zero and a tiny negative such as -1e-12 must both lose their sign, or the plist would
  // hold "-0".
  for (const Case& c : {Case{0, "0"}, Case{-0.0, "0"}, Case{-1e-12, "0"}, Case{2.5, "2.5"}, Case{-3, "-3"},
                        Case{0.05, "0.05"}})
    EXPECT_EQ(artgen::number(c.value), c.text) << c.value;
}

TEST(SheetWritersTest, APackListsItsSheetsFirstThenEveryAnimationInOrder) {
  const std::string xml = artgen::animationPackXml(
      {"trex.plist", "trex_2.plist"}, {{"trex_idle", 0.12, {"trex_idle_0001.png", "trex_idle_0002.png"}},
                                       {"trex_run", 0.07, {"trex_run_0001.png"}}});
  const size_t sheets = xml.find("<sheets>"), animations = xml.find("<animations>");
  // A tag that is not found gives npos, the largest size_t, which would spoil the order comparison
  // below, so both are required first.
  ASSERT_NE(sheets, std::string::npos);
  ASSERT_NE(animations, std::string::npos);
  EXPECT_LT(sheets, animations);
  // The sheet list is the root's first child.
  EXPECT_EQ(xml.find('<', xml.find("<pack>") + 1), sheets);
  EXPECT_LT(xml.find("<sheet>trex.plist</sheet>"), xml.find("<sheet>trex_2.plist</sheet>"));
  // The closing bracket is part of the search, so the enclosing "<animations>" tag is not counted.
  EXPECT_EQ(count(xml, "<animation>"), 2u);
  EXPECT_NE(xml.find("<name>trex_idle</name>\n      <delay>0.12</delay>\n      "
                     "<spriteFrame>trex_idle_0001.png</spriteFrame>\n"
                     "      <spriteFrame>trex_idle_0002.png</spriteFrame>"),
            std::string::npos);
  EXPECT_LT(xml.find("trex_idle"), xml.find("trex_run"));
}

}  // namespace
