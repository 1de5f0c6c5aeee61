// artgen: bakes every sprite sheet, animation pack and picture of the game from code.
//
//   artgen --out <content folder> [--jobs N] [--contact-sheet <file.png>]
//   artgen --icons <icon theme folder> <icon name>
//   artgen --web-icons <folder>
//
// The output is the same, byte for byte, for the same sources.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "artgen/Bake.h"
#include "artgen/ContactSheet.h"
#include "artgen/Content.h"
#include "artgen/Icon.h"
#include "artgen/Preview.h"

int main(int argc, char** argv) {
  std::string outDir, contactSheet, previewFilter, previewFile, iconDir, iconName, webIconDir;
  int jobs = int(std::thread::hardware_concurrency());
  double zoom = 1.0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--jobs" && i + 1 < argc) {
      jobs = std::atoi(argv[++i]);
    } else if (arg == "--contact-sheet" && i + 1 < argc) {
      contactSheet = argv[++i];
    } else if (arg == "--zoom" && i + 1 < argc) {
      zoom = std::atof(argv[++i]);
    } else if (arg == "--icons" && i + 2 < argc) {
      iconDir = argv[++i];
      iconName = argv[++i];
    } else if (arg == "--web-icons" && i + 1 < argc) {
      webIconDir = argv[++i];
    } else if (arg == "--preview" && i + 2 < argc) {
      previewFilter = argv[++i];
      previewFile = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: artgen --out <content folder> [--jobs N] [--contact-sheet <file.png>]\n"
                   "              [--preview <part of a frame name> <file.png> [--zoom N]]\n"
                   "       artgen --icons <icon theme folder> <icon name>\n"
                   "       artgen --web-icons <folder>\n");
      return 2;
    }
  }
  // The desktop icon is drawn on its own, without baking the content.
  if (!iconDir.empty()) return artgen::writeIcons(iconDir, iconName) ? 0 : 1;
  if (!webIconDir.empty()) return artgen::writeWebIcons(webIconDir) ? 0 : 1;
  if (outDir.empty() && contactSheet.empty() && previewFile.empty()) {
    std::fprintf(stderr, "artgen: nothing to do (give --out, --contact-sheet or --preview)\n");
    return 2;
  }
  jobs = jobs < 1 ? 1 : (jobs > 16 ? 16 : jobs);

  artgen::Bake bake;
  artgen::addMainDinosaurs(bake);
  artgen::addSidekicks(bake);
  artgen::addPeople(bake);
  artgen::addVehicles(bake);
  artgen::addAircraft(bake);
  artgen::addProjectiles(bake);
  artgen::addEffects(bake);
  artgen::addPickups(bake);
  artgen::addBlocks(bake);
  artgen::addMapProps(bake);
  artgen::addPictures(bake);

  // Without a content folder the frames are only rendered (the contact sheet needs them).
  if (!bake.run(outDir, jobs)) {
    std::fprintf(stderr, "artgen: the bake failed\n");
    return 1;
  }
  if (!contactSheet.empty() && !artgen::writeContactSheet(bake, contactSheet)) return 1;
  if (!previewFile.empty() && !artgen::writePreview(bake, previewFilter, previewFile, zoom > 0 ? zoom : 1.0))
    return 1;
  return 0;
}
