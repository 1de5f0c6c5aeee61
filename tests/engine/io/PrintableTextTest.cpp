#include "engine/io/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableTextTest, OnlyControlCharactersAndBytesThatAreNotUtf8AreEscaped) {
  struct Case {
    std::string text;
    std::string printed;
  };
  const Case cases[] = {
      {"level/city 1.plist", "level/city 1.plist"},
      {"été, Łódź, тест, 恐竜", "été, Łódź, тест, 恐竜"},
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\tand\nline", "tab\\x09and\\x0Aline"},
      {"\xff\xfe", "\\xFF\\xFE"},
      {"\xc0\xaf", "\\xC0\\xAF"},          // an overlong '/'
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xc2\x85", "\\xC2\\x85"},          // a C1 control character
      {"\xe6\x81", "\\xE6\\x81"},          // cut off
      {"\x7f", "\\x7F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::printableText(c.text), c.printed);
    // What it prints is printable itself, and stays as it is.
    EXPECT_EQ(engine::printableText(c.printed), c.printed);
  }
  EXPECT_TRUE(engine::isPrintableMessage("The file is broken.\n\nBuild it again."));
  EXPECT_FALSE(engine::isPrintableMessage("The file \x1b[2J is broken.\n"));
}

}  // namespace
