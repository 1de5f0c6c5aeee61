/*
 * Builds a manifest that gives each indexed file to one group. The index is read first, then each
 * group's roots are expanded into content names, which must be indexed and not yet claimed.
 * Whatever no group claims goes to the first group. Names are relative to the content root, which
 * is prefixed to them directly to reach the disk, and the file utilities' content root is set
 * before any pack or sheet is looked up.
 */
#include "ContentSplit.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/io/ContentIndex.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "engine/scene/TextureCache.h"
#include "game/content/AnimatePacker3.h"

namespace {

constexpr const char* kIndexFile = "content.index";

// The index file's own name is appended after the parsed entries, so that it lands in a group like
// the rest.
bool readIndex(const std::string& root, std::vector<std::string>& names) {
  std::ifstream in(root + kIndexFile);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<engine::ContentIndexEntry> entries;
  std::string problem;
  if (!engine::parseContentIndex(text, entries, problem)) return false;
  for (const engine::ContentIndexEntry& entry : entries) names.push_back(entry.name);
  names.push_back(kIndexFile);
  return true;
}

std::uint64_t sizeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// The content name of a full path inside the content root ("" when it is outside).
std::string contentName(const std::string& root, const std::string& path) {
  return path.rfind(root, 0) == 0 ? path.substr(root.size()) : std::string();
}

// The files of one group's roots, in order, each once.
std::vector<std::string> expand(const content_groups::GroupRoots& roots, const std::string& root,
                                const std::vector<std::string>& index) {
  std::vector<std::string> files;
  std::set<std::string> seen;
  // The set's insert succeeds only for a new name, while the vector keeps first-seen order. Empty
  // names are dropped, which discards pages outside the root.
  const auto add = [&](const std::string& name) {
    if (!name.empty() && seen.insert(name).second) files.push_back(name);
  };
  // The pack reader keeps nothing between calls: one of its own serves without a session.
  AnimatePacker3 packs;
  for (const std::string& pack : roots.packs) {
    const std::vector<std::string> sheets = packs.getSheetFiles(pack.c_str());
    for (const std::string& sheet : sheets) add(sheet);
    for (const std::string& page : engine::Director::getInstance()->getTextureCache()->pagesOfSpriteSheets(sheets))
      add(contentName(root, page));
  }
  for (const std::string& file : roots.files) {
    if (file.empty() || file.back() != '/') {
      add(file);
      continue;
    }
    // A folder takes the names that begin with it: "gui/" matches "gui/a.png" but not
    // "old/gui/a.png". With no match it adds nothing.
    for (const std::string& name : index) {
      if (name.rfind(file, 0) == 0) add(name);
    }
  }
  return files;
}

}  // namespace

bool splitContent(const std::string& contentFolder, const std::vector<content_groups::GroupRoots>& groups,
                  engine::AssetManifest& manifest, std::string& problem) {
  engine::FileUtils* fileUtils = engine::Director::getInstance()->getFileUtils();
  fileUtils->setContentRoot(contentFolder);
  const std::string root = fileUtils->getContentRoot();
  std::vector<std::string> index;
  if (!readIndex(root, index)) {
    problem = root + kIndexFile + " cannot be read";
    return false;
  }
  const std::set<std::string> indexed(index.begin(), index.end());

  // Filled apart from `manifest`, so a failed split leaves the caller's manifest untouched.
  engine::AssetManifest split;
  split.groups.push_back({content_groups::kFirst, {}});
  std::map<std::string, std::string> owner;
  for (const content_groups::GroupRoots& roots : groups) {
    engine::AssetGroup group{roots.name, {}};
    for (const std::string& name : expand(roots, root, index)) {
      if (!indexed.count(name)) {
        problem = "group " + roots.name + " names " + name + ", which the content folder does not hold";
        return false;
      }
      // A failed emplace keeps the earlier entry, so `at->second` names the group that claimed the
      // file first. Repeats within one group were already removed by expand.
      if (auto [at, fresh] = owner.emplace(name, roots.name); !fresh) {
        problem = "group " + roots.name + " and group " + at->second + " both hold " + name;
        return false;
      }
      group.files.push_back({name, sizeOf(root + name)});
    }
    if (group.files.empty()) {
      problem = "group " + roots.name + " holds no file";
      return false;
    }
    split.groups.push_back(std::move(group));
  }
  // Runs after all claims are known, and follows index order.
  for (const std::string& name : index) {
    if (!owner.count(name)) split.groups.front().files.push_back({name, sizeOf(root + name)});
  }
  manifest = std::move(split);
  return true;
}
