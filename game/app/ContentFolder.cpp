#include "game/app/ContentFolder.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>

#include "engine/base/Value.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"

namespace {

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Why a text file of the game does not read, or "" when it does (or is not one the game
// parses as a whole: pictures, sounds, fonts, the shader).
std::string problemOf(const std::string& name, const std::string& text) {
  if (endsWith(name, ".plist")) {
    engine::Value root;
    std::string problem;
    return engine::parsePropertyList(text, root, problem) ? "" : problem;
  }
  if (endsWith(name, ".csb") || endsWith(name, ".xml")) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) {
      return document.RootElement() ? "" : "it holds no element";
    }
    return std::string("line ") + std::to_string(document.ErrorLineNum()) + ": " + document.ErrorStr();
  }
  return "";
}

std::string reinstall(const std::string& what) {
  return what + "\n\nThe game is not installed completely. Build or install it again.";
}

}  // namespace

std::vector<std::string> ContentFolder::candidates(const std::string& executableFolder) {
  const std::string folder = engine::path::withTrailingSlash(executableFolder);
  // The prefix is the folder above bin/, said without ".." so that messages read plainly.
  std::string prefix = engine::path::folderOf(folder.substr(0, folder.size() - 1));
  if (prefix.empty()) prefix = "/";
  return {folder + "content/", prefix + "share/stompolis/"};
}

std::string ContentFolder::locate(const std::string& executableFolder) {
  const std::vector<std::string> folders = candidates(executableFolder);
  for (const std::string& folder : folders) {
    if (isRegularFile(folder + kIndexFile)) return folder;
  }
  for (const std::string& folder : folders) {
    if (isFolder(folder)) return folder;
  }
  return "";
}

std::string ContentFolder::notFound(const std::string& executableFolder) {
  std::string places;
  for (const std::string& folder : candidates(executableFolder)) places += "\n  " + folder;
  return reinstall("The game's content folder is missing. It was looked for in:" + places);
}

std::string ContentFolder::check(const std::string& folder) {
  const std::string root = engine::path::withTrailingSlash(folder);
  if (!isFolder(root)) return reinstall("The game's content folder " + root + " is missing.");
  std::string index;
  if (!readFile(root + kIndexFile, index)) {
    return reinstall("The game's content folder " + root + " is incomplete: the first missing file is " +
                     kIndexFile + ".");
  }

  std::istringstream lines(index);
  std::string name;
  std::string firstMissing;
  int missing = 0;
  std::string firstBroken;
  while (std::getline(lines, name)) {
    if (name.empty() || name[0] == '#') continue;
    const std::string path = root + name;
    std::string text;
    if (!isRegularFile(path) || !readFile(path, text)) {
      if (missing++ == 0) firstMissing = name;
      continue;
    }
    if (firstBroken.empty()) {
      std::string problem = problemOf(name, text);
      if (!problem.empty()) firstBroken = path + " is broken (" + problem + ").";
    }
  }
  if (missing > 0) {
    std::string others = missing > 1 ? " (" + std::to_string(missing - 1) + " more are missing too)" : "";
    return reinstall("The game's content folder " + root + " is incomplete: the first missing file is " +
                     firstMissing + others + ".");
  }
  if (!firstBroken.empty()) return reinstall("The game's file " + firstBroken);
  return "";
}
