/*
 * Takes paths apart and builds them as plain text, without checking that anything exists. Only the
 * working folder and the executable's location are asked of the system. Folders carry their
 * trailing '/', so callers join a name by simple appending.
 */
#include "engine/io/Path.h"

#include <unistd.h>

#include <climits>
#include <vector>

namespace engine::path {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string absolute(const std::string& path) {
  if (path.empty() || isAbsolute(path)) return path;
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return path;
  return withTrailingSlash(buffer) + path;
}

std::string withTrailingSlash(const std::string& folder) {
  if (folder.empty()) return folder;
  std::string result = folder;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  if (result != "/") result.push_back('/');
  return result;
}

// Keeps a stack of parts: "a/./b/../c.png" pushes a and b, drops b at "..", then pushes c.png,
// giving "a/c.png". On failure `normalized` is left untouched.
bool normalizeRelative(const std::string& name, std::string& normalized) {
  if (name.empty() || isAbsolute(name)) return false;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  // A name such as "a/.." folds away to nothing and is refused like an empty one.
  if (parts.empty()) return false;
  normalized.clear();
  for (const std::string& part : parts) {
    if (!normalized.empty()) normalized.push_back('/');
    normalized += part;
  }
  return true;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string executablePath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  // readlink adds no terminating zero, so the string is built from the returned length.
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string executableFolder() { return folderOf(executablePath()); }

}  // namespace engine::path
