// contentindex FOLDER INDEX
//
// Lists every file of the content folder (hidden ones aside) with its size and checksum,
// sorted by name, in the file INDEX inside it (engine/io/ContentIndex.h). The game checks
// the folder against it at start-up. The index is only rewritten when it changed, so an
// unchanged build leaves it alone.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/ContentChecksum.h"
#include "engine/io/ContentIndex.h"

namespace {

// The regular files under `folder` (ending in '/'), as names relative to `root`. Hidden
// names (a ".keep" holding a folder in the sources, a baker's temporary) are not content.
bool listFiles(const std::string& root, const std::string& relative, std::vector<std::string>& names) {
  DIR* directory = opendir((root + relative).c_str());
  if (!directory) return false;
  bool ok = true;
  while (dirent* entry = readdir(directory)) {
    if (entry->d_name[0] == '.') continue;
    const std::string name = relative + entry->d_name;
    struct stat info {};
    if (stat((root + name).c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      ok = listFiles(root, name + "/", names) && ok;
    } else if (S_ISREG(info.st_mode)) {
      names.push_back(name);
    }
  }
  closedir(directory);
  return ok;
}

bool readAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contentindex FOLDER INDEX\n");
    return 2;
  }
  std::string root = argv[1];
  if (root.empty() || root.back() != '/') root += '/';
  const std::string indexName = argv[2];

  std::vector<std::string> names;
  if (!listFiles(root, "", names)) {
    std::fprintf(stderr, "contentindex: %s cannot be read whole\n", root.c_str());
    return 1;
  }
  names.erase(std::remove(names.begin(), names.end(), indexName), names.end());
  std::sort(names.begin(), names.end());

  std::vector<engine::ContentIndexEntry> entries;
  for (const std::string& name : names) {
    std::string bytes;
    if (!readAll(root + name, bytes)) {
      std::fprintf(stderr, "contentindex: %s%s cannot be read\n", root.c_str(), name.c_str());
      return 1;
    }
    entries.push_back({name, bytes.size(), engine::contentChecksum(bytes.data(), bytes.size())});
  }
  const std::string text = engine::formatContentIndex(entries);
  std::string current;
  if (readAll(root + indexName, current) && current == text) return 0;
  // Written beside and moved over, so that a build stopped half-way leaves no half index.
  const std::string temporary = root + "." + indexName + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "contentindex: %s cannot be written\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), (root + indexName).c_str()) != 0) {
    std::fprintf(stderr, "contentindex: %s%s cannot be written\n", root.c_str(), indexName.c_str());
    return 1;
  }
  return 0;
}
