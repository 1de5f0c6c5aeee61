/*
 * Finds and reads files, and decides which folder the application saves in. A relative name goes
 * through fullPathForFilename, which tries the search paths in order, and the string, data and
 * property list readers all build on that lookup. The folders live in settings, which copies take
 * over. The writable folder is worked out on the first getWritablePath and kept until its name
 * changes or another folder is set.
 */
#include "engine/io/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

const char* const kContentFolder = "content";

// stat follows links, so a link to a regular file counts as one. A path that cannot be examined
// gives false, just like a missing one.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The user's data folder per the XDG rules: $XDG_DATA_HOME when it is an absolute path,
// otherwise ~/.local/share.
std::string userDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && path::isAbsolute(xdg)) return path::withTrailingSlash(xdg);
  std::string home;
  // A HOME that is unset or relative is passed over for the home folder in the user database.
  if (const char* variable = std::getenv("HOME"); variable && path::isAbsolute(variable)) {
    home = variable;
  } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
    home = entry->pw_dir;
  }
  if (home.empty()) return "";
  return path::withTrailingSlash(home) + ".local/share/";
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p: creates each missing folder along the path.
bool makeFolders(const std::string& path) {
  // Each pass takes the path up to the next '/': "/a/b/" gives "", "/a" and "/a/b", and the empty
  // piece before the root slash is skipped. EEXIST is let through because another process may
  // create the folder between the check and mkdir; the final isDirectory still catches a plain
  // file of that name.
  if (path.empty()) return false;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string built = path.substr(0, end);
    start = end + 1;
    if (built.empty() || isDirectory(built)) continue;
    if (mkdir(built.c_str(), 0755) != 0 && errno != EEXIST) {
      logError("SAVE", "%s: cannot create folder (%s)", built.c_str(), std::strerror(errno));
      return false;
    }
  }
  return isDirectory(path);
}

}  // namespace

FileUtils::FileUtils() {
  std::string executable = path::executableFolder();
  setContentRoot(executable.empty() ? std::string(kContentFolder) : executable + kContentFolder);
}

// The storage is left out of the list on purpose: its default initializer then ties it to this new
// object, not to the one copied from.
FileUtils::FileUtils(const FileUtils& other) : settings(other.settings) {}

FileUtils& FileUtils::operator=(const FileUtils& other) {
  settings = other.settings;
  return *this;
}

void FileUtils::setContentRoot(const std::string& folder) {
  // A relative root would make fullPathForFilename hand out relative paths, and a caller
  // that resolves such a path again (a sheet naming its texture beside it) would look for
  // it inside the root a second time.
  settings.contentRoot = path::withTrailingSlash(path::absolute(folder));
  settings.searchPaths = {settings.contentRoot};
}

void FileUtils::addSearchPath(const std::string& folder, bool front) {
  // An empty folder name therefore stands for the content root itself.
  std::string full = path::withTrailingSlash(path::isAbsolute(folder) ? folder : settings.contentRoot + folder);
  if (full.empty()) return;
  if (front) {
    settings.searchPaths.insert(settings.searchPaths.begin(), full);
  } else {
    settings.searchPaths.push_back(full);
  }
}

// The content root is not added by itself: with an empty list, no relative name is found until a
// path is added.
void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
  settings.searchPaths.clear();
  for (const std::string& folder : folders) addSearchPath(folder);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  // Returns before normalizeRelative, which refuses an empty name and would cause a misleading
  // warning.
  if (filename.empty()) return "";
  if (path::isAbsolute(filename)) return filename;
  std::string relative;
  if (!path::normalizeRelative(filename, relative)) {
    logWarning("CONTENT", "%s: refused, the name leaves the content folders", filename.c_str());
    return "";
  }
  // The first match wins, so with "/m/" ahead of "/c/", the name "a/../b.png" is tried as
  // "/m/b.png" and then as "/c/b.png".
  for (const std::string& folder : settings.searchPaths) {
    std::string candidate = folder + relative;
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

// The second check matters for absolute names, which fullPathForFilename returns without looking
// at the disk.
bool FileUtils::isFileExist(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  return !full.empty() && isRegularFile(full);
}

// Does not use the search paths: a relative path is taken from the working folder.
bool FileUtils::isDirectoryExist(const std::string& path) const { return isDirectory(path); }

// `found` turns true once the file is open, which lets readPropertyList tell an empty file from a
// missing one. It says nothing about an error later in the read; readFile reports those.
std::string FileUtils::readWholeFile(const std::string& filename, bool& found) {
  found = false;
  std::string full = fullPathForFilename(filename);
  if (full.empty() || !isRegularFile(full)) return "";
  std::ifstream in(full, std::ios::binary);
  if (!in) return "";
  found = true;
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

FileUtils::ReadResult FileUtils::readFile(const std::string& filename, std::string& text, std::string* why) {
  text.clear();
  const std::string full = fullPathForFilename(filename);
  struct stat info {};
  if (full.empty() || stat(full.c_str(), &info) != 0) {
    // full.empty() has to be tested first, because stat has not run then and errno means nothing.
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot be there either.
    if (full.empty() || errno == ENOENT || errno == ENOTDIR) return ReadResult::MISSING;
    if (why) *why = std::strerror(errno);
    return ReadResult::UNREADABLE;
  }
  // Reached mostly by absolute names, since the search accepts only regular files. Checked before
  // fopen, which could block on a pipe.
  if (!S_ISREG(info.st_mode)) {
    if (why) *why = "it is not a file";
    return ReadResult::UNREADABLE;
  }
  std::FILE* file = std::fopen(full.c_str(), "rb");
  if (!file) {
    if (why) *why = std::strerror(errno);
    return ReadResult::UNREADABLE;
  }
  char buffer[1 << 14];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    // Drops the part already read, so a caller cannot take it for the whole file.
    text.clear();
    if (why) *why = std::strerror(error);
    return ReadResult::UNREADABLE;
  }
  return ReadResult::OK;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
  bool found = false;
  return readWholeFile(filename, found);
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) {
  bool found = false;
  std::string bytes = readWholeFile(filename, found);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// `topElement` is only the wording for the log, so it must match `topType`. Each failure gives a
// null value, which the two callers below turn into an empty map or vector.
Value FileUtils::readPropertyList(const std::string& filename, Value::Type topType, const char* topElement) {
  bool found = false;
  std::string text = readWholeFile(filename, found);
  if (!found) {
    logError("CONTENT", "%s: property list not found", filename.c_str());
    return {};
  }
  Value root;
  std::string problem;
  if (!parsePropertyList(text, root, problem)) {
    logError("CONTENT", "%s: malformed property list: %s", filename.c_str(), problem.c_str());
    return {};
  }
  if (root.getType() != topType) {
    logError("CONTENT", "%s: the property list holds no %s at its top", filename.c_str(), topElement);
    return {};
  }
  return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) {
  Value root = readPropertyList(filename, Value::Type::MAP, "<dict>");
  return std::move(root.asValueMap());  // empty when nothing was read
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) {
  Value root = readPropertyList(filename, Value::Type::VECTOR, "<array>");
  return std::move(root.asValueVector());  // empty when nothing was read
}

std::string FileUtils::getWritablePath() const {
  // With HOME "/home/u", no XDG_DATA_HOME and the name "game", this gives
  // "/home/u/.local/share/game/". The ready flag is also read by reportFailure, which passes write
  // errors to the storage only while it is set.
  if (!settings.writablePathReady) {
    std::string base = userDataFolder();
    if (base.empty()) {
      logError("SAVE", "no home folder is known; saving next to the executable");
      base = path::executableFolder();
    }
    // An application that never named itself saves under its executable's name.
    std::string name =
        settings.writableFolderName.empty() ? path::fileNameOf(path::executablePath()) : settings.writableFolderName;
    if (name.empty()) name = "engine";
    settings.writablePath = path::withTrailingSlash(base + name);
    settings.writablePathReady = true;
  }
  // Created on every call that finds it missing, so a folder removed while the game runs
  // comes back before the next save.
  if (!isDirectory(settings.writablePath)) makeFolders(settings.writablePath);
  // Returned even when the folder could not be created; a write into it then fails and reports
  // that itself.
  return settings.writablePath;
}

// Takes effect at the next getWritablePath; files saved under the earlier name are not moved.
void FileUtils::setWritableFolderName(const std::string& name) {
  settings.writableFolderName = name;
  // Only a folder not set explicitly follows the name.
  if (!settings.writablePathExplicit) settings.writablePathReady = false;
}

// Creates nothing yet; getWritablePath does that. From here on setWritableFolderName no longer
// changes the folder.
void FileUtils::setWritablePath(const std::string& folder) {
  settings.writablePathExplicit = true;
  // Kept absolute: a relative path would be taken for a content name by the readers.
  settings.writablePath = path::withTrailingSlash(path::absolute(folder));
  settings.writablePathReady = true;
}

// The path is used as given, without the search paths. A file that is already gone counts as a
// failure and is logged.
bool FileUtils::removeFile(const std::string& path) {
  if (std::remove(path.c_str()) == 0) return true;
  logWarning("SAVE", "%s: cannot remove (%s)", path.c_str(), std::strerror(errno));
  return false;
}

bool FileUtils::createDirectory(const std::string& path) { return makeFolders(path); }

}  // namespace engine
