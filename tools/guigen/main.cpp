// guigen: bakes the interface pictures (buttons, boards, icons, the head-up display) into
// the content folder's "gui/" folder: the sheet "gui/interface.plist" and the loose
// pictures the game opens as files.
//
//   guigen --out <content folder> [--jobs N]
//
// The output is the same, byte for byte, for the same sources.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "artgen/Bake.h"
#include "guigen/Catalogue.h"

int main(int argc, char** argv) {
  std::string contentDir;
  int jobs = int(std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      contentDir = argv[++i];
    } else if (arg == "--jobs" && i + 1 < argc) {
      jobs = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: guigen --out <content folder> [--jobs N]\n");
      return 2;
    }
  }
  if (contentDir.empty()) {
    std::fprintf(stderr, "guigen: nothing to do (give --out)\n");
    return 2;
  }
  jobs = jobs < 1 ? 1 : (jobs > 16 ? 16 : jobs);

  artgen::Bake bake;
  guigen::Catalogue gui(bake);
  guigen::addButtons(gui);
  guigen::addBoards(gui);
  guigen::addMoneyAndMarks(gui);
  guigen::addHud(gui);
  guigen::addTutorialHints(gui);
  guigen::addSkills(gui);
  guigen::addLevelSelection(gui);
  guigen::addDinosaurSelection(gui);
  guigen::addMiniGame(gui);
  guigen::addLanguageFlags(gui);

  // The bake keeps its own list of what it wrote in the folder it writes, so the interface
  // and the world art (which the art baker writes one folder up) never remove each other's files.
  if (!bake.run(contentDir + "/gui", jobs)) {
    std::fprintf(stderr, "guigen: the bake failed\n");
    return 1;
  }
  return 0;
}
