/*
 * Checks that replacing a file is all or nothing: after a write the target holds either the
 * complete new text or the old one, with no temporary file beside it. A hook makes a chosen step
 * of the write fail, which stands in for a full disk or a crash. Each test starts with one saved
 * file in a folder of its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using WriteStep = FileUtils::WriteStep;

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("save.xml", "old contents"); }

  std::vector<std::string> entries() const {
    std::vector<std::string> names = folder.entries();
    // A folder lists its entries in no fixed order, so they are sorted before being compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TemporaryFolder folder;
  FileUtils fileUtils;
  FileUtils* files = &fileUtils;
};

TEST_F(AtomicWriteTest, ASuccessfulWriteReplacesTheFileAndLeavesNothingElse) {
  ASSERT_TRUE(files->writeStringToFile("new contents", folder.file("save.xml")));
  EXPECT_EQ(folder.read("save.xml"), "new contents");
  ASSERT_TRUE(files->writeStringToFile("fresh", folder.file("other.xml")));
  EXPECT_EQ(folder.read("other.xml"), "fresh");
  EXPECT_EQ(entries(), (std::vector<std::string>{"other.xml", "save.xml"}));

  struct stat info {};
  ASSERT_EQ(stat(folder.file("other.xml").c_str(), &info), 0);
  // The mask drops the file type bits. Everyone may read the finished file and the owner may write
  // it, whatever mode the temporary file began with.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicWriteTest, AFailureAtAnyStepKeepsTheOldFile) {
  for (WriteStep failing :
       {WriteStep::CREATE_TEMPORARY, WriteStep::WRITE_HALF, WriteStep::SYNC, WriteStep::RENAME}) {
    // Returning true makes that step fail; the other steps go ahead as usual.
    files->setWriteFaultHook([failing](WriteStep step, const std::string&) { return step == failing; });
    // A new capture for each step keeps a log line from an earlier failure from passing for this
    // one.
    LogCapture log;
    EXPECT_FALSE(
        files->writeStringToFile("a much longer new text that is cut in half", folder.file("save.xml")));
    EXPECT_EQ(folder.read("save.xml"), "old contents") << static_cast<int>(failing);
    EXPECT_EQ(entries(), std::vector<std::string>{"save.xml"}) << static_cast<int>(failing);
    EXPECT_TRUE(log.has("SAVE", folder.file("save.xml"))) << static_cast<int>(failing);
  }
  // An empty hook turns the faults off, and the next write has to succeed after four failures in a
  // row.
  files->setWriteFaultHook({});
  EXPECT_TRUE(files->writeStringToFile("recovered", folder.file("save.xml")));
  EXPECT_EQ(folder.read("save.xml"), "recovered");
}

TEST_F(AtomicWriteTest, TargetsThatCannotBeWrittenAreRefused) {
  LogCapture log;
  EXPECT_FALSE(files->writeStringToFile("x", folder.file("no-such-folder/save.xml")));
  EXPECT_FALSE(files->writeStringToFile("x", "relative.xml"));
  EXPECT_FALSE(files->writeStringToFile("x", folder.path()));  // a folder, no file name
  // Each refusal logs one line, which makes three.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(entries(), std::vector<std::string>{"save.xml"});
}

TEST_F(AtomicWriteTest, LeftoversOfAnInterruptedWriteAreSweptByTheNextOne) {
  // What a writer killed before its rename leaves behind.
  folder.write(".save.xml.tmp-AbC123", "half a fi");
  // The sweep goes by the target's own name, so a leftover that belongs to another file has to
  // stay.
  folder.write(".other.xml.tmp-AbC123", "not ours");
  ASSERT_TRUE(files->writeStringToFile("whole", folder.file("save.xml")));
  EXPECT_EQ(entries(), (std::vector<std::string>{".other.xml.tmp-AbC123", "save.xml"}));
}

}  // namespace
}  // namespace engine
