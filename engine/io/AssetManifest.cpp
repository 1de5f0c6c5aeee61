/*
 * Converts the group manifest between text and memory, and finds a group by scanning in order.
 * Parsing is a single pass in which a file line joins the group read last, so line order carries
 * meaning. Formatting writes groups and files in stored order, without checking names.
 */
#include "engine/io/AssetManifest.h"

#include <charconv>
#include <set>
#include <sstream>

#include "engine/io/Path.h"

namespace engine {

std::uint64_t AssetGroup::bytes() const {
  std::uint64_t total = 0;
  for (const AssetFile& file : files) total += file.size;
  return total;
}

const AssetGroup* AssetManifest::find(const std::string& name) const {
  for (const AssetGroup& group : groups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

bool parseAssetManifest(const std::string& text, AssetManifest& manifest, std::string& problem) {
  // Filled apart from the caller's manifest, which stays as it was when a line is refused.
  AssetManifest read;
  std::set<std::string> groupNames;
  std::set<std::string> fileNames;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    problem = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // getline keeps the carriage return of a CRLF line, which would otherwise become part of the
    // name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("group ", 0) == 0) {
      const std::string name = line.substr(6);
      if (name.empty()) return fail("a group without a name");
      if (!groupNames.insert(name).second) return fail("group \"" + name + "\" is named twice");
      read.groups.push_back(AssetGroup{name, {}});
      continue;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return fail("neither a group nor a \"size<TAB>name\" file line");
    if (read.groups.empty()) return fail("a file before the first group");
    AssetFile file;
    const char* first = line.data();
    const char* last = line.data() + tab;
    const auto [end, error] = std::from_chars(first, last, file.size);
    // The digits must run right up to the tab: "12x" stops at the x and is refused, as are "-5"
    // and a value beyond 64 bits.
    if (tab == 0 || error != std::errc() || end != last) return fail("the size is not a number");
    if (!path::normalizeRelative(line.substr(tab + 1), file.name))
      return fail("\"" + line.substr(tab + 1) + "\" is not a name inside the content folder");
    // Compared in the form normalizeRelative wrote and across all groups, so a file can belong to
    // only one.
    if (!fileNames.insert(file.name).second) return fail("\"" + file.name + "\" is listed twice");
    read.groups.back().files.push_back(std::move(file));
  }
  manifest = std::move(read);
  return true;
}

std::string formatAssetManifest(const AssetManifest& manifest) {
  // Both header lines start with '#', so parseAssetManifest skips them.
  std::string text =
      "# The content folder's groups, the first delivered before the game starts.\n"
      "# group <name>, then <size in bytes><TAB><file> for each of its files.\n";
  for (const AssetGroup& group : manifest.groups) {
    text += "group " + group.name + "\n";
    for (const AssetFile& file : group.files) text += std::to_string(file.size) + "\t" + file.name + "\n";
  }
  return text;
}

}  // namespace engine
