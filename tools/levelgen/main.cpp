// Writes every level file of the game from the city descriptions, or checks that the
// files in a content folder are exactly what the descriptions give.
//
//   levelgen <content folder>          write the files
//   levelgen --check <content folder>  exit 1 when a file is missing or differs

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"
#include "levelgen/LevelWriter.h"

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (!(argc == 2 || check)) {
    std::fprintf(stderr, "usage: levelgen [--check] <content folder>\n");
    return 2;
  }
  // Files are written only to absolute paths; a relative folder means the working folder.
  const std::string folder = engine::path::withTrailingSlash(engine::path::absolute(argv[argc - 1]));
  if (folder.empty()) {
    std::fprintf(stderr, "levelgen: no content folder given\n");
    return 2;
  }
  int differing = 0;
  for (const levelgen::City& city : levelgen::allCities()) {
    const std::string text = engine::writePropertyList(levelgen::writeCity(city));
    const std::string path = folder + city.file;
    if (check) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream current;
      current << in.rdbuf();
      if (!in || current.str() != text) {
        std::fprintf(stderr, "levelgen: %s is not what its description gives; run levelgen %s\n",
                     path.c_str(), folder.c_str());
        ++differing;
      }
      continue;
    }
    engine::FileUtils fileUtils;
    engine::FileUtils* files = &fileUtils;
    const std::string levelFolder = path.substr(0, path.rfind('/'));
    if (!files->createDirectory(levelFolder)) {
      std::fprintf(stderr, "levelgen: cannot create the folder %s\n", levelFolder.c_str());
      return 1;
    }
    if (!files->writeStringToFile(text, path)) return 1;
  }
  return differing == 0 ? 0 : 1;
}
