/*
 * Turns the text of the content index into entries and back. The parser splits each line at its
 * first two tabs and checks every field before it keeps the entry; the first bad line ends the
 * parse with an empty list, so a caller never gets half an index. The writer puts out the same
 * three fields under a '#' line, which the parser skips.
 */
#include "engine/io/ContentIndex.h"

#include <charconv>
#include <set>
#include <sstream>

#include "engine/io/ContentChecksum.h"
#include "engine/io/Path.h"
#include "engine/io/PrintableText.h"

namespace engine {
namespace {

// Succeeds only when from_chars uses up the whole text: "12x" stops early, and a number too large
// for the type gives an error. Spaces and a "0x" prefix are refused too.
template <typename Number>
bool readNumber(const std::string& text, int base, Number& value) {
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data(), end, value, base);
  return !text.empty() && problem == std::errc() && stop == end;
}

}  // namespace

bool parseContentIndex(const std::string& text, std::vector<ContentIndexEntry>& entries, std::string& problem) {
  entries.clear();
  std::istringstream lines(text);
  std::string line;
  std::set<std::string> seen;
  int number = 0;
  const auto fail = [&](const std::string& why) {
    problem = "line " + std::to_string(number) + ": " + why;
    entries.clear();
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find('\t');
    // Passes npos on when there is no first tab, so one test covers both. For a size of two
    // digits, first is 2 and second 19.
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) return fail("\"" + printableText(line) + "\" is not size, checksum and name");
    ContentIndexEntry entry;
    const std::string checksum = line.substr(first + 1, second - first - 1);
    if (!readNumber(line.substr(0, first), 10, entry.size)) {
      return fail("the size \"" + printableText(line.substr(0, first)) + "\" is not a number");
    }
    // The length needs its own test, since readNumber takes shorter numbers too.
    if (checksum.size() != 16 || !readNumber(checksum, 16, entry.checksum)) {
      return fail("the checksum \"" + printableText(checksum) + "\" is not 16 hexadecimal digits");
    }
    const std::string name = line.substr(second + 1);
    // The build names its files in plain text; anything else is damage.
    if (printableText(name) != name) return fail("the name \"" + printableText(name) + "\" is not printable");
    std::string relative;
    if (!path::normalizeRelative(name, relative) || relative.empty()) {
      return fail("the name \"" + name + "\" is not inside the content folder");
    }
    // Compared after normalizing, so "a/./b" and "a/b" count as the same file.
    if (!seen.insert(relative).second) return fail("\"" + printableText(relative) + "\" is listed twice");
    entry.name = relative;
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) {
    problem = "it lists no file";
    return false;
  }
  return true;
}

std::string formatContentIndex(const std::vector<ContentIndexEntry>& entries) {
  std::string text = "# Every file of the game's content folder: size, checksum, name. Written by the build.\n";
  for (const ContentIndexEntry& entry : entries) {
    text += std::to_string(entry.size) + '\t' + checksumText(entry.checksum) + '\t' + entry.name + '\n';
  }
  return text;
}

}  // namespace engine
