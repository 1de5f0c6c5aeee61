#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The build's list of every file of the content folder, with what each must be, so that
// a start can tell a whole folder from a damaged one ("content.index" in the folder).
//
// Text form, one file a line, sorted by name ('#' lines are comments):
//   <size in bytes><TAB><checksum: 16 hexadecimal digits, ContentChecksum.h><TAB><name>
// A name is relative to the content root.
struct ContentIndexEntry {
  std::string name;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

// Reads the text form. False, with the line and what is wrong in `problem` (printable text
// only, whatever the file held), for a line that is not size, checksum and name, a name
// that is absolute or climbs out of the folder, a name listed twice, or an index that lists
// no file at all.
[[nodiscard]] bool parseContentIndex(const std::string& text, std::vector<ContentIndexEntry>& entries,
                                     std::string& problem);

// The text form of `entries` (what parseContentIndex reads back).
std::string formatContentIndex(const std::vector<ContentIndexEntry>& entries);

}  // namespace engine
