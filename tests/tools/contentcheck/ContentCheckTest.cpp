/*
 * Feeds the content checker small hand-made files and looks for the expected problems in its
 * report. A case writes its files into a temporary content root, lists in a manifest the names
 * that must exist where the check needs one, runs one or two checks and searches the collected
 * problems for a piece of text. Level files and plists are built from strings, so a case can leave
 * out or spoil one detail of otherwise valid content. The last test covers the name patterns that
 * select which entries are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtChecks.h"
#include "Checks.h"
#include "Manifest.h"
#include "Report.h"
#include "engine/app/Director.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/core/SessionSlot.h"
#include "support/TemporaryContent.h"

namespace {

// Adds the XML header and the plist element only. The caller passes the whole root value, its
// `<dict>` tags included.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body + "</plist>";
}

// A match anywhere in a problem's text is enough, so a case can name a key or a path without
// fixing the checker's full wording.
bool mentions(const Report& report, const std::string& text) {
  for (const std::string& problem : report.getProblems()) {
    if (problem.find(text) != std::string::npos) return true;
  }
  return false;
}

// Printed when an expectation fails, to show what was reported instead.
std::string dump(const Report& report) {
  std::string all;
  for (const std::string& problem : report.getProblems()) all += problem + "\n";
  return all;
}

// A level file with one building, one block, the dinosaur's start and one wave that loops
// back to wave `waveLoop` when it ends; `withXMin`: whether it has its left bound.
std::string levelFile(int waveLoop, bool withXMin) {
  // `block` gets group 0, the index of the one entry in `groups`. `ground` and `dino` get -1,
  // which is no index into that array.
  auto object = [](const std::string& name, int groupId) {
    return "<dict><key>name</key><string>" + name + "</string><key>texture</key><string>brick_a.png</string>"
           "<key>body</key><string>none</string><key>tag</key><integer>2</integer>"
           "<key>group_id</key><integer>" + std::to_string(groupId) + "</integer>"
           "<key>rotation</key><real>0</real><key>scaleX</key><real>1</real><key>scaleY</key><real>1</real>"
           "<key>flip</key><false/><key>anchor</key><string>{0.5,0.5}</string>"
           "<key>position</key><string>{400,500}</string><key>boundbox</key><string>none</string></dict>";
  };
  std::string root = "<dict>";
  if (withXMin) root += "<key>x_min</key><real>0</real>";
  root += "<key>x_max</key><real>3000</real><key>y_min</key><real>0</real><key>y_max</key><real>720</real>"
          "<key>time</key><real>100</real>"
          "<key>groups</key><array><dict><key>position</key><string>{400,500}</string>"
          "<key>size</key><string>{200,300}</string></dict></array>"
          "<key>objects</key><array>" + object("ground", -1) + object("block", 0) + object("dino", -1) + "</array>"
          "<key>wave</key><array><dict><key>start_time</key><real>0</real><key>cycle_time</key><real>10</real>"
          "<key>type</key><integer>1</integer><key>number_of_circle</key><integer>" + std::to_string(waveLoop) +
          "</integer><key>objects</key><array/></dict></array>";
  return plist(root + "</dict>");
}

class ContentCheckTest : public ::testing::Test {
 protected:
  // The checks below take names relative to the content root and no file utilities, so the folder
  // is set on the Director's own.
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  // The checker's share of a game session: the packs and the texts the checks load.
  SessionSlot<AnimatePacker3> animations;
  SessionSlot<LanguageManager> texts;
  Report report;
};

TEST_F(ContentCheckTest, ACleanLevelFilePasses) {
  // Wave 0 is the file's single wave, so looping back to it is valid.
  content.write("level/good.plist", levelFile(0, true));
  checkLevelFile("level/good.plist", true, report);
  EXPECT_TRUE(report.isClean()) << dump(report);
}

TEST_F(ContentCheckTest, ALevelFileWithoutARequiredKeyIsReported) {
  content.write("level/no_bound.plist", levelFile(0, false));
  checkLevelFile("level/no_bound.plist", true, report);
  EXPECT_TRUE(mentions(report, "x_min")) << dump(report);
}

TEST_F(ContentCheckTest, AWaveLoopingToAWaveThatDoesNotExistIsReported) {
  // The file holds one wave, index 0, so a loop to wave 5 points past the end of the array.
  content.write("level/bad_wave.plist", levelFile(5, true));
  checkLevelFile("level/bad_wave.plist", true, report);
  EXPECT_TRUE(mentions(report, "level/bad_wave.plist")) << dump(report);
  EXPECT_FALSE(report.isClean());
}

TEST_F(ContentCheckTest, ATextMissingInOneLanguageIsReported) {
  const char* codes[] = {"en", "vi", "pt", "es", "fr", "de", "ru", "pl"};
  for (const char* code : codes) {
    std::string texts = "<key>play</key><string>Play</string>";
    // Seven tables get both keys and the German one gets `play` alone, so `option` is missing in
    // exactly one language.
    if (std::string(code) != "de") texts += "<key>option</key><string>Options</string>";
    content.write(std::string("localize/") + code + ".plist", plist("<dict>" + texts + "</dict>"));
  }
  std::vector<ManifestEntry> manifest{{"text", "play"}, {"text", "option"}};
  checkTexts(manifest, report);
  EXPECT_TRUE(mentions(report, "text missing in localize/de.plist \"option\"")) << dump(report);
  EXPECT_EQ(report.getProblems().size(), 2u) << dump(report);  // the key, and the tables' key sets differ
}

TEST_F(ContentCheckTest, AFrameInNoLoadedSheetIsReported) {
  // The sheet describes `here.png` and no other frame; `gone.png` appears in the manifest alone.
  content.write("objects.plist",
                plist("<dict><key>frames</key><dict><key>here.png</key><dict>"
                      "<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>"
                      "<key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict></dict>"
                      "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                      "<key>textureFileName</key><string>objects.png</string>"
                      "<key>size</key><string>{4,4}</string></dict></dict>"));
  // The page the sheet names is written as well, with the size its metadata gives, so that a
  // missing texture does not add a problem of its own.
  content.writePng("objects.png", 4, 4);
  std::vector<ManifestEntry> manifest{{"frame", "here.png"}, {"frame", "gone.png"}};
  ArtLoader art;
  // The pattern `*` accepts every name, so both entries are checked.
  checkFrames(manifest, "*", art, report);
  EXPECT_TRUE(mentions(report, "sprite frame in no loaded sheet \"gone.png\"")) << dump(report);
  EXPECT_FALSE(mentions(report, "\"here.png\"")) << dump(report);
}

TEST_F(ContentCheckTest, MissingFilesAndSoundsAreReportedByPattern) {
  // Three bytes that are no playable sound are enough here: the sound check asks for a file that
  // exists and is not empty, and `click` must not be among the two problems counted below.
  content.write("sound/click.mp3", "ID3");
  std::vector<ManifestEntry> manifest{
      {"file", "sound/click.mp3"}, {"file", "sound/roar.mp3"}, {"file", "gui/x.png"}, {"sound", "click"}, {"sound", "roar"}};
  // `gui/x.png` does not exist either, but the pattern leaves it out, so it must not be reported.
  checkFiles(manifest, "sound/*", report);
  checkSounds(manifest, report);
  EXPECT_TRUE(mentions(report, "missing file \"sound/roar.mp3\"")) << dump(report);
  EXPECT_TRUE(mentions(report, "missing or empty sound \"sound/roar.mp3\"")) << dump(report);
  EXPECT_FALSE(mentions(report, "gui/x.png")) << dump(report);
  // The same absent file counts twice: once as the file entry `sound/roar.mp3`, once as the sound
  // entry `roar`, which the check turns into that path.
  EXPECT_EQ(report.getProblems().size(), 2u) << dump(report);
}

TEST(NameMatchesTest, PrefixesAndExclusions) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"gui/a.png", "*", true},          {"gui/a.png", "gui/*", true},   {"guide.png", "gui/*", false},
      {"gui/a.png", "!gui/*", false},    {"car.png", "!gui/*", true},    {"car.png", "car.png", true},
      {"car.png", "car", false},
  };
  for (const Case& c : cases) EXPECT_EQ(nameMatches(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
