/*
 * Writes property lists with one deliberate flaw into the temporary content folder, runs the list
 * checkers on them, and compares the number of problems returned and the text logged. Builder
 * functions put together valid entries, from which a test leaves out a key or sets a level too
 * high. The dinosaur check also needs the upgrade table, which is read first from the file the
 * fixture wrote.
 */
#include "game/data/DataFiles.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "support/LogCapture.h"

namespace {

using DataFilesTest = ProfileFixture;

// Builds one entry with the six keys, less the one named by the second argument. The empty default
// matches no key, so nothing is left out.
std::string sidekick(const std::string& extra, const std::string& without = "") {
  std::string entry = "<dict>";
  const char* keys[][2] = {{"name", "<string>A</string>"},    {"price", "<integer>5</integer>"},
                           {"level", "<integer>2</integer>"}, {"animation", "<string>a_run</string>"},
                           {"anchorX", "<real>0.5</real>"},   {"anchorY", "<integer>0</integer>"}};
  for (auto& key : keys) {
    if (without != key[0]) entry += std::string("<key>") + key[0] + "</key>" + key[1];
  }
  return entry + extra + "</dict>";
}

std::string list(int count, const std::string& special) {
  std::string text = "<plist><dict><key>listDino</key><array>" + special;
  // A special entry takes index 0 and counts towards the total: with a count of 6 it is followed
  // by five plain ones, so a flaw in it is reported at listDino[0].
  for (int i = special.empty() ? 0 : 1; i < count; ++i) text += sidekick("");
  return text + "</array></dict></plist>";
}

TEST_F(DataFilesTest, SidekickListProblemsAreFound) {
  struct Case {
    std::string text;
    int problems;
    const char* mentions;
  };
  const Case cases[] = {
      {list(6, ""), 0, ""},
      {list(5, ""), 1, "holds 5 entries, not 6"},
      {list(6, sidekick("", "price")), 1, "listDino[0]: missing key \"price\""},
      {list(6, sidekick("", "anchorY")), 1, "missing key \"anchorY\""},
      {"<plist><dict><key>dinos</key><array/></dict></plist>", 1, "missing key \"listDino\""},
  };
  for (const Case& c : cases) {
    content.write("listDino.plist", c.text);
    // A new capture in each pass, so that lines logged for an earlier case are not counted in this
    // one.
    LogCapture log;
    EXPECT_EQ(checkSidekickList("listDino.plist"), c.problems) << c.mentions;
    EXPECT_EQ(static_cast<int>(log.lines.size()), c.problems) << c.mentions;
    // The valid case has an empty mention and logs nothing, so there is no text to look for.
    if (*c.mentions) {
      EXPECT_TRUE(log.has("CONTENT", c.mentions)) << c.mentions;
      EXPECT_TRUE(log.has("CONTENT", "listDino.plist: ")) << c.mentions;
    }
  }
}

std::string mainDino(int power, bool withSkillName = true) {
  std::string entry = "<dict><key>name</key><string>T</string><key>price</key><integer>0</integer>";
  for (const char* track : {"hp", "speed", "jump", "skill"}) {
    entry += std::string("<key>") + track + "</key><integer>2</integer>";
  }
  entry += "<key>power</key><integer>" + std::to_string(power) + "</integer>";
  entry += "<key>animation</key><string>m</string><key>anchorX</key><real>0.5</real>";
  entry += "<key>anchorY</key><real>0.5</real><key>skillsprite</key><string>s.png</string>";
  if (withSkillName) entry += "<key>skillname</key><string>S</string>";
  return entry + "</dict>";
}

TEST_F(DataFilesTest, MainDinosaurMaximaMustFitTheUpgradeTable) {
  engine::ValueVector upgrades;
  // An assertion and not an expectation, because every case below is measured against this table.
  ASSERT_EQ(readUpgradeTable("listUpgradeInfo.plist", upgrades), 0);  // three levels per track
  struct Case {
    std::string first;
    int problems;
    const char* mentions;
  };
  // A power of 3 just fits the three levels. 4 goes beyond the table and counts as two problems,
  // while 7 also leaves the range of 0 to 6 and counts as three.
  const Case cases[] = {
      {mainDino(3), 0, ""},
      {mainDino(4), 2, "reaches level 4 but the upgrade table's \"Values\" has 3 entries"},
      {mainDino(7), 3, "\"power\" is outside 0 to 6"},
      {mainDino(1, false), 1, "missing key \"skillname\""},
  };
  for (const Case& c : cases) {
    std::string text = "<plist><dict><key>listDino</key><array>" + c.first;
    // Starts at 1 because the case's own entry is the first of the six.
    for (int i = 1; i < 6; ++i) text += mainDino(1);
    content.write("listMainDino.plist", text + "</array></dict></plist>");
    LogCapture log;
    EXPECT_EQ(checkMainDinoList("listMainDino.plist", upgrades), c.problems) << c.mentions;
    if (*c.mentions) {
      EXPECT_TRUE(log.has("CONTENT", c.mentions)) << c.mentions;
    }
  }
}

}  // namespace
