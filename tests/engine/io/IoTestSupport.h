/*
 * Gives a test a private folder on disk and small helpers to fill and inspect it without going
 * through the code under test. Names are relative to that folder and are simply appended to its
 * path, which ends in '/'. The folder's lifetime is the object's, so it cannot be copied: two
 * owners would both remove the same tree.
 */
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp overwrites the X's in place, so this has to be a writable array. On failure it
    // returns null and folder stays empty, which removeTree ignores.
    char pattern[] = "/tmp/stompolis-io-XXXXXX";
    char* made = mkdtemp(pattern);
    folder = made ? std::string(made) + "/" : std::string();
  }
  ~TemporaryFolder() { removeTree(folder); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // The folder with a trailing '/'.
  const std::string& path() const { return folder; }
  std::string file(const std::string& name) const { return folder + name; }

  void write(const std::string& name, const std::string& text) const {
    std::string full = file(name);
    std::size_t slash = full.rfind('/');
    std::string parent = full.substr(0, slash);
    // Creates each missing parent in turn. For folder "/tmp/t/" and name "a/b/f.txt", the parent
    // is "/tmp/t/a/b" and mkdir gets "/tmp/t/a", then "/tmp/t/a/b". For a name without a slash the
    // parent is shorter than folder, so the loop does not run.
    for (std::size_t at = folder.size(); at <= parent.size(); ++at) {
      if (at == parent.size() || parent[at] == '/') mkdir(parent.substr(0, at).c_str(), 0755);
    }
    // The unnamed stream is closed at the end of this statement, so the text can be read as soon
    // as write returns.
    std::ofstream(full, std::ios::binary) << text;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool exists(const std::string& name) const {
    struct stat info {};
    return stat(file(name).c_str(), &info) == 0;
  }

  // The names in the folder itself (hidden ones included), without "." and "..".
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    if (DIR* directory = opendir(folder.c_str())) {
      while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(directory);
    }
    return names;
  }

 private:
  static void removeTree(const std::string& path) {
    if (path.empty()) return;
    if (DIR* directory = opendir(path.c_str())) {
      while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string child = path + (path.back() == '/' ? "" : "/") + name;
        struct stat info {};
        // lstat does not follow links, so a link to a folder is unlinked itself and the folder it
        // points to is left untouched.
        if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
          // A folder that a test made read-only could not be emptied otherwise.
          chmod(child.c_str(), 0755);
          removeTree(child);
        } else {
          unlink(child.c_str());
        }
      }
      closedir(directory);
    }
    rmdir(path.c_str());
  }

  std::string folder;
};

}  // namespace engine::testing
