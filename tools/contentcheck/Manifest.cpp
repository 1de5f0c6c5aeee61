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
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::cerr << "contentcheck: " << path << ":" << lineNumber << ": expected kind<TAB>name\n";
      return false;
    }
    entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return true;
}
