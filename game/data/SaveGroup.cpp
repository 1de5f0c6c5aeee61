/*
 * Stages new texts beside their targets, then renames them into place, with the rename of the
 * settings store as the turning point. `add` only collects texts in memory; `commit` does the disk
 * work and then hands the folder to `persist`. `recover` belongs to the next start and decides
 * from the staged names alone, since nothing else records how far a commit came.
 */
#include "game/data/SaveGroup.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

std::string staged(const std::string& path) { return path + SaveGroup::kStagedSuffix; }

void removeIfThere(const std::string& path) {
  engine::FileUtils* fileUtils = engine::Director::getInstance()->getFileUtils();
  if (fileUtils->isFileExist(path)) fileUtils->removeFile(path);
}

}  // namespace

void SaveGroup::add(const std::string& path, std::string text) { files.push_back({path, std::move(text)}); }

bool SaveGroup::commit(std::function<void(bool kept)> done) {
  engine::FileUtils* fileUtils = engine::Director::getInstance()->getFileUtils();
  engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
  const std::string storePath = store->getFilePath();

  // The store's copy goes first: while it waits, the group has not happened.
  bool written = store->writeStaged(staged(storePath));
  for (const File& file : files) {
    if (!written) break;
    written = fileUtils->writeStringToFile(file.text, staged(file.path));
  }
  // The rename is tried only when every copy was written, so a full disk leaves the current store
  // untouched.
  if (!written || !fileUtils->renameFile(staged(storePath), storePath)) {
    removeIfThere(staged(storePath));
    for (const File& file : files) removeIfThere(staged(file.path));
    engine::logError("SAVE", "the progress was not saved; the files keep the previous save");
    // Until a whole group is written, the store alone may not be: it would carry this
    // save's money beside the files' previous state.
    store->holdForGroup();
    if (done) done(false);
    return false;
  }
  store->setFlushed();

  bool placed = true;
  // The rename stands before `&& placed`, so one failure does not stop the later files from being
  // tried.
  for (const File& file : files) placed = fileUtils->renameFile(staged(file.path), file.path) && placed;
  if (!placed) engine::logError("SAVE", "a save file waits beside its place; the next start moves it in");
  // The callback captures `done` but not the group, which may be gone when the result arrives.
  fileUtils->getWritableStorage().persist([done = std::move(done)](engine::StorageResult result) {
    const bool failed = engine::isSaveFailure(result);
    if (failed) {
      engine::UserDefault* settings = engine::Director::getInstance()->getUserDefault();
      // Undoes the `setFlushed` above.
      settings->setPending();
      settings->holdForGroup();
    }
    // Hears the storage result alone: with a file still staged, `commit` returns false though
    // `done` may get true.
    if (done) done(!failed);
  });
  return placed;
}

void SaveGroup::recover(const std::vector<std::string>& savePaths) {
  engine::FileUtils* fileUtils = engine::Director::getInstance()->getFileUtils();
  const std::string storeCopy = staged(engine::Director::getInstance()->getUserDefault()->getFilePath());
  // Also true after a clean exit; the loop then finds no copies and changes nothing.
  const bool happened = !fileUtils->isFileExist(storeCopy);
  if (!happened) {
    fileUtils->removeFile(storeCopy);
    engine::logWarning("SAVE", "the last save was cut short; the one before it is kept");
  }
  for (const std::string& path : savePaths) {
    const std::string copy = staged(path);
    if (!fileUtils->isFileExist(copy)) continue;
    if (happened) {
      engine::logWarning("SAVE", "%s: finishing the last save", path.c_str());
      fileUtils->renameFile(copy, path);
    } else {
      fileUtils->removeFile(copy);
    }
  }
}
