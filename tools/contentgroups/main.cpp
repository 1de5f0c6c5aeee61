// contentgroups: writes the content folder's group manifest, the split a platform that
// streams its content delivers it by (the first group before the game starts, the others
// when they are first needed).
//
//   contentgroups --content <folder> --out <manifest file>
//
// The file is only rewritten when its text changed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentSplit.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/io/FileUtils.h"
#include "game/data/DataFiles.h"
#include "game/data/GameData.h"

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--content") content = argv[i + 1];
    else if (option == "--out") out = argv[i + 1];
  }
  if (content.empty() || out.empty()) {
    std::fprintf(stderr, "usage: contentgroups --content <folder> --out <manifest file>\n");
    return 2;
  }

  engine::Director::getInstance()->getFileUtils()->setContentRoot(content);
  engine::Vector<LevelInfo*> levels;
  readLevelCatalogue(GameData::kLevelCatalogueFile, levels);
  std::vector<std::string> mapUrls;
  for (LevelInfo* level : levels) mapUrls.push_back(level->getMapUrl());
  levels.clear();
  engine::AutoreleasePool::getInstance().clear();

  engine::AssetManifest manifest;
  std::string problem;
  if (!splitContent(content, content_groups::streamedGroups(mapUrls), manifest, problem)) {
    std::fprintf(stderr, "contentgroups: %s\n", problem.c_str());
    return 1;
  }
  const std::string text = engine::formatAssetManifest(manifest);
  if (readText(out) != text) {
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
      std::fprintf(stderr, "contentgroups: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}
