// The content checker: verifies that the content folder holds everything the game names,
// in the shape the game reads it. Used by the tests; exits non-zero on any problem.
//
//   contentcheck --content <folder> --manifest <file> --check <what> [--check <what>…]
//
// <what> is one of: sound, particle, text, data, level, level-frames, animation, widget,
// frame:<pattern>, file:<pattern> ("file:*" for every file,
// "file:sound/*" for a prefix, "frame:!gui/*" for all but a prefix). Each check lists every
// problem it finds.
#include <iostream>
#include <string>
#include <vector>

#include "ArtChecks.h"
#include "Checks.h"
#include "Manifest.h"
#include "Report.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/core/SessionSlot.h"

namespace {

int usage() {
  std::cerr << "usage: contentcheck --content <folder> --manifest <file> --check <what>…\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string contentFolder;
  std::string manifestFile;
  std::vector<std::string> checks;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--content")
      contentFolder = argv[i + 1];
    else if (option == "--manifest")
      manifestFile = argv[i + 1];
    else if (option == "--check")
      checks.push_back(argv[i + 1]);
    else
      return usage();
  }
  if (argc % 2 == 0 || contentFolder.empty() || manifestFile.empty() || checks.empty()) return usage();

  std::vector<ManifestEntry> manifest;
  if (!readManifest(manifestFile, manifest)) return 2;
  engine::Director::getInstance()->getFileUtils()->setContentRoot(contentFolder);

  // The checker's share of a game session: the packs and the texts the checks load.
  SessionSlot<AnimatePacker3> animations;
  SessionSlot<LanguageManager> texts;
  Report report;
  ArtLoader art;
  for (const std::string& check : checks) {
    if (check == "sound")
      checkSounds(manifest, report);
    else if (check == "particle")
      checkParticles(manifest, report);
    else if (check == "text")
      checkTexts(manifest, report);
    else if (check == "data")
      checkDataFiles(report);
    else if (check == "level")
      checkLevels(report);
    else if (check == "animation")
      checkAnimations(manifest, art, report);
    else if (check == "widget")
      checkWidgets(manifest, art, report);
    else if (check == "level-frames")
      checkLevelFrames(art, report);
    else if (check.rfind("frame:", 0) == 0)
      checkFrames(manifest, check.substr(6), art, report);
    else if (check.rfind("file:", 0) == 0)
      checkFiles(manifest, check.substr(5), report);
    else {
      std::cerr << "contentcheck: unknown check \"" << check << "\"\n";
      return usage();
    }
  }

  // The loaders hand out autoreleased records; nothing drains the pool in a tool's run.
  engine::AutoreleasePool::getInstance().clear();

  for (const std::string& problem : report.getProblems()) std::cerr << "CONTENT: " << problem << "\n";
  if (!report.isClean()) {
    std::cerr << report.getProblems().size() << " content problem(s) in " << contentFolder << "\n";
    return 1;
  }
  std::cout << "content checked: " << checks.size() << " check(s), no problems\n";
  return 0;
}
