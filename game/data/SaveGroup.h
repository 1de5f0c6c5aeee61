#pragma once

#include <functional>
#include <string>
#include <vector>

// Replaces the settings store and some of the save files as one step, so that a crash in
// the middle never leaves money from one save beside dinosaurs or levels from another.
//
// Every file of the group is first written beside its target as "<name>.next", the
// store's own copy first. Moving the store's copy over "UserDefault.xml" is the moment
// the group counts as saved; the save files follow. After a crash, `recover` looks at
// what is left: a store copy still waiting means the group never happened (every
// ".next" is dropped); without it the group happened and the save files still waiting
// are moved into place. The files themselves keep their formats.
class SaveGroup {
 public:
  static constexpr const char* kStagedSuffix = ".next";

  // A save file of the group: its absolute path and its complete new text.
  void add(const std::string& path, std::string text);
  // Writes the store (its pending changes) and the added files. False when nothing was
  // saved because a file could not be written (logged under "SAVE"); the store keeps its
  // pending changes then, held so that it is not written alone until a group is. Also false, after logging, when the group was saved but a
  // save file could not be moved into place yet: the next start finishes it.
  // Where the folder is copied to storage afterwards (a browser's), the save is done only
  // once that copy is; `done` (may be empty) hears then whether it was kept. A copy that
  // fails puts the files back at the previous save and the store's changes are pending again.
  bool commit(std::function<void(bool kept)> done = {});

  // Finishes or drops a group a crash interrupted. `savePaths` are the save files that
  // groups write; call it before any of them is read.
  static void recover(const std::vector<std::string>& savePaths);

 private:
  struct File {
    std::string path;
    std::string text;
  };
  std::vector<File> files;
};
