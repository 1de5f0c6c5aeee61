/*
 * Reads the tab-separated manifest into entries and decides which names a check's pattern selects.
 */
#include "Manifest.h"

#include <fstream>
#include <iostream>

bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "contentcheck: cannot read the manifest " << path << "\n";
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    // The first tab splits the line, so a later tab stays in the name. Entries read before a bad
    // line remain in the vector.
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::cerr << "contentcheck: " << path << ":" << lineNumber << ": expected kind<TAB>name\n";
      return false;
    }
    entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return true;
}

bool nameMatches(const std::string& name, const std::string& pattern) {
  if (!pattern.empty() && pattern[0] == '!') return !nameMatches(name, pattern.substr(1));
  if (pattern == "*") return true;
  if (!pattern.empty() && pattern.back() == '*') {
    return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return name == pattern;
}
