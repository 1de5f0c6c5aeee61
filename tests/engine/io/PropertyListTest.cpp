/*
 * Checks the property list writer and parser, first on text in memory and then through the file
 * functions of FileUtils. Round trips compare the value read back with the original, while
 * malformed text has to be refused with a reason and a null result. At the file level a failure
 * shows as an empty map or vector plus one log line naming the file and the cause. The same sample
 * value, built by everyType, serves both levels.
 */
#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Builds one value that gathers the awkward cases: text with markup characters and outer spaces,
// empty text, empty containers, an empty key, the largest long long, a very small real and a real
// without a fraction. A type added to the format belongs here too, since both round-trip tests
// draw on it.
Value everyType() {
  ValueMap inner{{"deep", Value(ValueVector{Value(1), Value("two"), Value(3.5)})},
                 {"empty", Value(ValueMap{})}};
  return Value(ValueMap{
      {"text", Value("  spaced & <escaped> \"quoted\" 'single' ÄÖ 日本 ")},
      {"emptyText", Value("")},
      {"integer", Value(-42)},
      {"bigInteger", Value(std::numeric_limits<long long>::max())},
      {"real", Value(0.1)},
      {"tinyReal", Value(-2.5e-300)},
      {"wholeReal", Value(3.0)},
      {"yes", Value(true)},
      {"no", Value(false)},
      {"list", Value(ValueVector{Value(true), Value(ValueVector{}), Value(inner)})},
      {"nested", Value(inner)},
      {"", Value("empty key")},
  });
}

TEST(PropertyListTest, EveryTypeSurvivesWriteAndRead) {
  const Value original = everyType();
  const std::string text = writePropertyList(original);

  Value read;
  std::string problem;
  // The parse has to succeed before the checks below, because at() throws for keys that are not
  // there.
  ASSERT_TRUE(parsePropertyList(text, read, problem)) << problem << "\n" << text;
  EXPECT_EQ(read, original);
  // The type is checked apart from the contents: 3.0 has to come back as a real, so the writer may
  // not let it look like the integer 3.
  EXPECT_EQ(read.asValueMap().at("wholeReal").getType(), Value::Type::DOUBLE);
  EXPECT_EQ(read.asValueMap().at("integer").getType(), Value::Type::INTEGER);
  // The same contents always give the same text, so saved files diff cleanly.
  EXPECT_EQ(writePropertyList(read), text);
}

// A settings file holding a float that went wrong must still read back: an unreadable one
// is moved aside, and every other setting with it.
TEST(PropertyListTest, NonFiniteRealsSurviveWriteAndRead) {
  const double infinity = std::numeric_limits<double>::infinity();
  const Value original(ValueVector{Value(infinity), Value(-infinity), Value(std::nan(""))});
  Value read;
  std::string problem;
  ASSERT_TRUE(parsePropertyList(writePropertyList(original), read, problem)) << problem;
  const ValueVector& reals = read.asValueVector();
  ASSERT_EQ(reals.size(), 3u);
  EXPECT_EQ(reals[0].asDouble(), infinity);
  EXPECT_EQ(reals[1].asDouble(), -infinity);
  // NaN compares unequal to everything, itself included, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(reals[2].asDouble()));
}

TEST(PropertyListTest, AcceptsHandWrittenFilesWithDateAndData) {
  const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "plist.dtd">
<plist version="1.0">
  <dict>
    <key>when</key>  <date>2024-01-02T03:04:05Z</date>
    <key>blob</key>  <data>AAEC</data>
    <key>count</key> <integer> 7 </integer>
    <key>ratio</key> <real>-1.5e2</real>
    <key>empty</key> <string/>
  </dict>
</plist>)";
  Value read;
  std::string problem;
  ASSERT_TRUE(parsePropertyList(text, read, problem)) << problem;
  const ValueMap& map = read.asValueMap();
  // Dates and data come back as their plain text: "AAEC" stays four characters and is not decoded
  // into bytes.
  EXPECT_EQ(map.at("when"), Value("2024-01-02T03:04:05Z"));
  EXPECT_EQ(map.at("blob"), Value("AAEC"));
  // Spaces around a number are ignored, so " 7 " reads as 7, whereas letters after the digits, as
  // in "12abc", make the text malformed.
  EXPECT_EQ(map.at("count"), Value(7));
  EXPECT_EQ(map.at("ratio"), Value(-150.0));
  EXPECT_EQ(map.at("empty"), Value(""));
}

TEST(PropertyListTest, MalformedInputIsRefusedWithAReason) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"empty text", ""},
      {"truncated", "<plist><dict><key>a</key><integer>1</integer>"},
      {"not a plist root", "<dict><key>a</key><integer>1</integer></dict>"},
      {"no value", "<plist></plist>"},
      {"two values", "<plist><dict/><array/></plist>"},
      {"unknown element", "<plist><array><number>1</number></array></plist>"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>"},
      {"key after key", "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>"},
      {"value without key", "<plist><dict><string>x</string></dict></plist>"},
      {"integer with letters", "<plist><array><integer>12abc</integer></array></plist>"},
      {"empty integer", "<plist><array><integer/></array></plist>"},
      {"integer too large", "<plist><array><integer>99999999999999999999</integer></array></plist>"},
      {"real with letters", "<plist><array><real>one</real></array></plist>"},
  };
  for (const Case& c : cases) {
    // Starts out as 5 so that isNull() below proves that a failed parse clears the result and does
    // not leave the caller's old value in it.
    Value read(5);
    std::string problem;
    EXPECT_FALSE(parsePropertyList(c.text, read, problem)) << c.what;
    EXPECT_TRUE(read.isNull()) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

class PropertyListFileTest : public ::testing::Test {
 protected:
  // With the temporary folder as content root, a bare name such as "map.plist" finds what the test
  // wrote there.
  void SetUp() override { files.setContentRoot(folder.path()); }

  testing::TemporaryFolder folder;
  FileUtils files;
};

TEST_F(PropertyListFileTest, BrokenFilesGiveEmptyResultsAndNameTheFile) {
  struct Case {
    const char* file;
    const char* text;
    bool asMap;
    // A part of the expected log message: the offending element or key, the root element that was
    // wanted, or the kind of failure.
    const char* reason;
  };
  const Case cases[] = {
      {"truncated.plist", "<plist><dict><key>a</key>", true, "not valid XML"},
      {"wrongroot.plist", "<list><dict/></list>", true, "<list>"},
      {"unknown.plist", "<plist><dict><key>a</key><float>1</float></dict></plist>", true, "<float>"},
      {"nokey.plist", "<plist><dict><key>lonely</key></dict></plist>", true, "lonely"},
      {"array.plist", "<plist><array/></plist>", true, "<dict>"},
      {"dict.plist", "<plist><dict/></plist>", false, "<array>"},
      {"missing.plist", nullptr, true, "not found"},
  };
  for (const Case& c : cases) {
    // A null text leaves the file unwritten, which makes the "not found" case.
    if (c.text) folder.write(c.file, c.text);
    LogCapture log;
    // The getter decides which root is acceptable. array.plist and dict.plist are both well-formed
    // lists, and each fails only because it is read through the getter for the other kind.
    if (c.asMap) {
      EXPECT_TRUE(files.getValueMapFromFile(c.file).empty()) << c.file;
    } else {
      EXPECT_TRUE(files.getValueVectorFromFile(c.file).empty()) << c.file;
    }
    // Exactly one line per failure, so the parser and the file layer may not both report it. It
    // also guards lines[0] below, which would be out of range if nothing had been logged.
    ASSERT_EQ(log.lines.size(), 1u) << c.file;
    EXPECT_EQ(log.lines[0].tag, "CONTENT");
    EXPECT_NE(log.lines[0].message.find(c.file), std::string::npos) << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find(c.reason), std::string::npos) << log.lines[0].message;
  }
}

TEST_F(PropertyListFileTest, WrittenFilesReadBack) {
  FileUtils* files = &this->files;
  const ValueMap map = everyType().asValueMap();
  ASSERT_TRUE(files->writeValueMapToFile(map, folder.file("map.plist")));
  // The map is read back by its bare name, through the content root, and the vector below by its
  // full path, so both ways to a written file are covered.
  EXPECT_EQ(files->getValueMapFromFile("map.plist"), map);

  const ValueVector vector{Value(1), Value("a"), Value(ValueMap{{"k", Value(false)}})};
  ASSERT_TRUE(files->writeValueVectorToFile(vector, folder.file("list.plist")));
  EXPECT_EQ(files->getValueVectorFromFile(folder.file("list.plist")), vector);
}

}  // namespace
}  // namespace engine
