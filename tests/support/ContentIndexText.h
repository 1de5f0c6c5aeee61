#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/ContentChecksum.h"
#include "engine/io/ContentIndex.h"

namespace testsupport {

// The index the build would write for `names` in the folder `root` (ending in '/'): each
// file's size and checksum as it is now; a file that is not there is listed as empty.
inline std::string contentIndexText(const std::string& root, const std::vector<std::string>& names) {
  std::vector<engine::ContentIndexEntry> entries;
  for (const std::string& name : names) {
    std::ifstream in(root + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entries.push_back({name, bytes.size(), engine::contentChecksum(bytes.data(), bytes.size())});
  }
  return engine::formatContentIndex(entries);
}

}  // namespace testsupport
