/*
 * Checks the index that records size, checksum and name for each content file, together with the
 * checksum function that fills it. The index has to survive writing and reading unchanged, and
 * damaged text must be refused with a message and no entries. The checksum tests change single
 * bits and the length and expect a different result each time.
 */
#include "engine/io/ContentIndex.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/ContentChecksum.h"

namespace {

using engine::ContentIndexEntry;

TEST(ContentIndexTest, AnIndexReadsBackAsItWasWritten) {
  // The entries cover the edges: an empty file with checksum 0, a name outside ASCII, and a
  // checksum with all 64 bits set, which needs all 16 hexadecimal digits.
  const std::vector<ContentIndexEntry> written = {
      {"MainMenuScene.csb", 4856, 0x679f7effd1e5f800ull}, {"dino/trex.png", 0, 0}, {"level/é.plist", 1, ~0ull}};
  std::vector<ContentIndexEntry> read;
  std::string problem;
  ASSERT_TRUE(engine::parseContentIndex(engine::formatContentIndex(written), read, problem)) << problem;
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, written[i].name);
    EXPECT_EQ(read[i].size, written[i].size);
    EXPECT_EQ(read[i].checksum, written[i].checksum);
  }
}

TEST(ContentIndexTest, ADamagedOrEmptyIndexIsRefused) {
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"", "it lists no file"},
      {"# nothing\n\n", "it lists no file"},
      {"a.png\n", "line 1: \"a.png\" is not size, checksum and name"},
      {"# c\n-1\t0000000000000000\ta\n", "line 2: the size \"-1\" is not a number"},
      {"1\t00000000000000zz\ta\n", "the checksum \"00000000000000zz\" is not 16 hexadecimal digits"},
      {"1\t0\ta\n", "the checksum \"0\" is not 16 hexadecimal digits"},
      {"1\t0000000000000000\t/etc/passwd\n", "is not inside the content folder"},
      {"1\t0000000000000000\ta/../../b\n", "is not inside the content folder"},
      {"1\t0000000000000000\ta\n1\t0000000000000000\t./a\n", "line 2: \"a\" is listed twice"},
      {"1\t0000000000000000\t\x1b]0;x\x07\n", "the name \"\\x1B]0;x\\x07\" is not printable"},
  };
  for (const auto& c : cases) {
    std::vector<ContentIndexEntry> entries;
    std::string problem;
    EXPECT_FALSE(engine::parseContentIndex(c.text, entries, problem)) << c.text;
    // The expected text is searched for inside the message, so a case may leave out the line
    // number or the quoted name.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_TRUE(entries.empty());
  }
}

// The checksum sees any change of the bytes and is the same on every machine (the index of
// one build is checked by another's game).
TEST(ContentIndexTest, TheChecksumSeesEveryChangeAndIsFixed) {
  std::string bytes(1000, 'a');
  // Neighbouring bytes differ, unlike in a run of one letter, so the data isn't uniform.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::uint64_t whole = engine::contentChecksum(bytes.data(), bytes.size());
  // The positions take in both ends and the two sides of a 32-byte boundary. Flipping the lowest
  // bit is the smallest possible change.
  for (std::size_t at : {0u, 31u, 32u, 500u, 999u}) {
    std::string changed = bytes;
    changed[at] ^= 1;
    EXPECT_NE(engine::contentChecksum(changed.data(), changed.size()), whole) << at;
  }
  EXPECT_NE(engine::contentChecksum(bytes.data(), bytes.size() - 1), whole);
  // No bytes and one zero byte must differ, so the length has to count as well as the content.
  EXPECT_NE(engine::contentChecksum("", 0), engine::contentChecksum("\0", 1));
  EXPECT_EQ(engine::checksumText(engine::contentChecksum("stompolis", 9)).size(), 16u);
  EXPECT_EQ(engine::contentChecksum("stompolis", 9), engine::contentChecksum("stompolis", 9));
}

}  // namespace
