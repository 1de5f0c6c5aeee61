#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/io/ContentIndex.h"
#include "engine/io/PrintableText.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/app/ContentFolder.h"

namespace fuzz {

int contentIndex(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ContentIndexEntry> entries;
  std::string problem;
  if (engine::parseContentIndex(text, entries, problem)) {
    // What was read writes back as an index that reads the same.
    std::vector<engine::ContentIndexEntry> again;
    if (!engine::parseContentIndex(engine::formatContentIndex(entries), again, problem) ||
        again.size() != entries.size())
      __builtin_trap();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (again[i].name != entries[i].name || again[i].size != entries[i].size ||
          again[i].checksum != entries[i].checksum)
        __builtin_trap();
    }
  } else if (problem.empty() || engine::printableText(problem) != problem) {
    __builtin_trap();
  }
  // The start's check of a folder holding only this index says what is wrong in printable text.
  const std::string folder = scratchFolder() + "content/";
  mkdir(folder.c_str(), 0700);
  writeScratch(std::string("content/") + ContentFolder::kIndexFile, data, size);
  const std::string message = ContentFolder::check(folder);
  if (!engine::isPrintableMessage(message)) __builtin_trap();
  return 0;
}

}  // namespace fuzz
