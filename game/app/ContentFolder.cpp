/*
 * Finds the content folder from the executable's own folder and holds the files its index lists
 * against their recorded size and checksum, turning trouble into one message for the player. The
 * search and the message of a failed search share one list of places, so the two always name the
 * same folders. The check goes from the folder to its index file, to what the index says, and then
 * to the listed files, since each stage needs the one before it. Nothing is kept between calls. An
 * empty string means no problem, except from locate, where it means no folder.
 */
#include "game/app/ContentFolder.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>

#include "engine/io/ContentChecksum.h"
#include "engine/io/ContentIndex.h"
#include "engine/io/Path.h"
#include "engine/io/PrintableText.h"

namespace {

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The size of a regular file; -1 when there is none.
long long fileSize(const std::string& path) {
  // An empty file gives 0 and a folder gives -1, so check can tell a file with nothing in it from
  // one that is not there.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

[[nodiscard]] bool readFile(const std::string& path, std::string& text) {
  // Binary, because size and checksum are compared over the exact bytes. An empty file still
  // returns true with an empty text, which leaves it to problemOf to judge.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

bool endsWith(const std::string& text, const std::string& ending) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending. For "a.csb" and ".csb" the comparison starts at 5 - 4 = 1.
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The game's own text files are XML: layouts, property lists, animation packs. Pictures,
// sounds, fonts and the shader are only looked for.
bool isXmlFile(const std::string& name) {
  return endsWith(name, ".plist") || endsWith(name, ".csb") || endsWith(name, ".xml");
}

// Why an XML file does not read, or "". Only the document is checked, which is what a
// damaged or cut-off file breaks; what the elements mean is for the loaders.
std::string problemOf(const std::string& text) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    return std::string("line ") + std::to_string(document.ErrorLineNum()) + ": " + document.ErrorStr();
  // A document holding only a declaration or a comment parses without error, so the root element
  // is asked for separately.
  return document.RootElement() ? "" : "it holds no element";
}

std::string reinstall(const std::string& what) {
  return what + "\n\nThe game is not installed completely. Build or install it again.";
}

}  // namespace

std::vector<std::string> ContentFolder::candidates(const std::string& executableFolder) {
  const std::string folder = engine::path::withTrailingSlash(executableFolder);
  // The prefix is the folder above bin/, said without ".." so that messages read plainly.
  const std::string parent = engine::path::folderOf(folder.substr(0, folder.size() - 1));
  // With nothing above the executable's folder the prefix is the root, which makes the second
  // candidate "/share/stompolis/".
  const std::string prefix = parent.empty() ? std::string(1, '/') : parent;
  return {folder + "content/", prefix + "share/stompolis/"};
}

std::string ContentFolder::locate(const std::string& executableFolder) {
  const std::vector<std::string> folders = candidates(executableFolder);
  // Two passes, so that an index in a later candidate beats a bare folder in an earlier one: an
  // empty "content/" beside the executable does not hide an installed folder that has its index.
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

std::string ContentFolder::problemOf(const engine::ContentIndexEntry& entry, const std::string& bytes) {
  // A file cut off (a full disk, an interrupted copy), changed, or from another build.
  if (bytes.size() != entry.size) {
    // An entry of 2048 bytes against a file of 1024 reads "it holds 1024 bytes, not 2048". A file
    // the index itself lists with 0 bytes does not come here.
    return bytes.empty() ? "it is empty"
                         : "it holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(entry.size);
  }
  if (engine::contentChecksum(bytes.data(), bytes.size()) != entry.checksum)
    return "its contents are not the ones the game was built with";
  // Reached only once size and checksum match, so an error here points at the content that was
  // indexed, not at a damaged copy. The leading :: picks the helper above; without it the name
  // would mean this two-argument member.
  return isXmlFile(entry.name) ? ::problemOf(bytes) : "";
}

std::string ContentFolder::readIndex(const std::string& folder, std::vector<engine::ContentIndexEntry>& entries) {
  std::string index;
  std::string problem;
  if (!readFile(engine::path::withTrailingSlash(folder) + kIndexFile, index)) return "it cannot be read";
  return engine::parseContentIndex(index, entries, problem) ? "" : problem;
}

std::string ContentFolder::check(const std::string& folder) { return check(folder, {}); }

std::string ContentFolder::check(const std::string& folder, const std::set<std::string>& deliveredLater) {
  const std::string root = engine::path::withTrailingSlash(folder);
  // For messages only. Files are opened through root, because the printable form may differ from
  // the real name.
  const std::string shownRoot = engine::printableText(root);
  if (!isFolder(root)) return reinstall("The game's content folder " + shownRoot + " is missing.");
  if (!isRegularFile(root + kIndexFile)) {
    return reinstall("The game's content folder " + shownRoot + " is incomplete: the first missing file is " +
                     kIndexFile + ".");
  }
  std::vector<engine::ContentIndexEntry> entries;
  if (std::string problem = readIndex(root, entries); !problem.empty()) {
    return reinstall("The game's file " + shownRoot + kIndexFile + " is broken (" + problem + ").");
  }

  std::string firstMissing;
  int missing = 0;
  std::string firstBroken;
  // The loop does not stop at the first trouble: the message gives the full number of missing
  // files, and a missing file is reported ahead of a broken one wherever they stand in the index.
  for (const engine::ContentIndexEntry& entry : entries) {
    // Such a file is neither counted nor checked, even when it is present.
    if (deliveredLater.count(entry.name)) continue;
    const std::string path = root + entry.name;
    const long long size = fileSize(path);
    std::string bytes;
    // A file that exists but cannot be opened counts as missing, as does a folder under the listed
    // name.
    if (size < 0 || !readFile(path, bytes)) {
      if (missing++ == 0) firstMissing = engine::printableText(entry.name);
      continue;
    }
    // One broken file is enough for the message, so later files are still read to count the
    // missing ones but no longer checksummed or parsed.
    if (!firstBroken.empty()) continue;
    if (std::string why = problemOf(entry, bytes); !why.empty())
      firstBroken = shownRoot + engine::printableText(entry.name) + " is broken (" + why + ").";
  }
  if (missing > 0) {
    // The first missing file is named, so it is left out of the number: 3 missing gives "2 more
    // are missing too".
    std::string others = missing > 1 ? " (" + std::to_string(missing - 1) + " more are missing too)" : "";
    return reinstall("The game's content folder " + shownRoot + " is incomplete: the first missing file is " +
                     firstMissing + others + ".");
  }
  if (!firstBroken.empty()) return reinstall("The game's file " + firstBroken);
  return "";
}
