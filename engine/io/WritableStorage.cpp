/*
 * Copies the writable folder to a storage backend and puts the folder back when a copy fails. open
 * asks the backend to load the files, and loaded then settles on KEPT or SESSION_ONLY. persist
 * queues its callback in `waiting`, startStore sends a snapshot of the whole folder, and stored
 * answers the callbacks that went with it. `copying` is the snapshot on its way and `kept` the
 * last one storage accepted, which restoreLastKept works from. Without a backend persist answers
 * OK at once.
 */
#include "engine/io/WritableStorage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

const char* describe(StorageResult result) {
  switch (result) {
    case StorageResult::OK: return "kept";
    case StorageResult::REFUSED: return "storage refused";
    case StorageResult::FULL: return "storage full";
    case StorageResult::FAILED: return "storage error";
    case StorageResult::READ_ONLY: return "folder not writable";
  }
  return "?";
}

}  // namespace

StorageResult storageResultOfError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return StorageResult::FULL;
    case EROFS:
    case EACCES:
    case EPERM: return StorageResult::READ_ONLY;
    default: return StorageResult::FAILED;
  }
}

// An unreadable folder gives an empty map, the same as an empty one. Names are appended directly,
// so `folder` must end with a slash.
FolderFiles readFolderFiles(const std::string& folder) {
  FolderFiles files;
  DIR* directory = opendir(folder.c_str());
  if (!directory) return files;
  while (dirent* entry = readdir(directory)) {
    // Hidden names are the atomic writer's temporaries.
    if (entry->d_name[0] == '.') continue;
    const std::string path = folder + entry->d_name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    std::ifstream in(path, std::ios::binary);
    files[entry->d_name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  closedir(directory);
  return files;
}

WritableStorage::WritableStorage(FileUtils& files) : files(files), alive(std::make_shared<bool>(true)) {}

// The backend's callbacks hold a weak pointer to this flag, so one that arrives after destruction
// does nothing instead of using a dead object.
WritableStorage::~WritableStorage() { *alive = false; }

void WritableStorage::open(std::unique_ptr<StorageBackend> value, const std::string& folderPath) {
  backend = std::move(value);
  folder = folderPath;
  // Set before load, which may call back at once; set afterwards, it would overwrite the state
  // that loaded chose.
  state = State::LOADING;
  std::weak_ptr<bool> watch = alive;
  backend->load(folder, [this, watch](StorageResult result) {
    if (auto living = watch.lock(); living && *living) loaded(result);
  });
}

void WritableStorage::loaded(StorageResult result) {
  if (result == StorageResult::OK) {
    state = State::KEPT;
    kept = readFolderFiles(folder);
    logInfo("SAVE", "the saved files are loaded from storage (%zu)", kept.size());
    // Saves asked for during loading have been waiting for this moment.
    if (!waiting.empty()) startStore();
    return;
  }
  // Nothing can be kept: the game plays on the folder in memory, and the player is told.
  state = State::SESSION_ONLY;
  logWarning("SAVE", "%s: progress lasts only as long as this session", describe(result));
  // Taken into a local list first, because a callback may call persist again.
  std::vector<Done> callers = std::move(waiting);
  waiting.clear();
  tell(StorageResult::REFUSED);
  // The listener hears REFUSED, but the callers get OK, the same answer persist gives in this
  // state.
  for (Done& done : callers)
    if (done) done(StorageResult::OK);
}

void WritableStorage::persist(Done done) {
  // On a disk of its own the files are kept once written.
  if (!backend) report(StorageResult::OK);
  if (!backend || state == State::SESSION_ONLY) {
    if (done) done(StorageResult::OK);
    return;
  }
  waiting.push_back(std::move(done));
  // While loading or storing, the callback just waits; loaded or stored picks it up.
  if (state == State::KEPT && !storing) startStore();
}

void WritableStorage::startStore() {
  storing = true;
  running = std::move(waiting);
  waiting.clear();
  // The callers wrote their files before calling persist, so this one snapshot covers all of them.
  copying = readFolderFiles(folder);
  std::weak_ptr<bool> watch = alive;
  backend->store(copying, [this, watch](StorageResult result) {
    if (auto living = watch.lock(); living && *living) stored(result);
  });
}

void WritableStorage::stored(StorageResult result) {
  storing = false;
  std::vector<Done> callers = std::move(running);
  running.clear();
  if (result == StorageResult::OK) {
    kept = std::move(copying);
    copying.clear();
    tell(result);
    for (Done& done : callers)
      if (done) done(result);
    if (!waiting.empty()) startStore();
    return;
  }
  // The folder goes back to what storage holds; the saves made meanwhile fail with this
  // one, since their files are undone too.
  logError("SAVE", "the files could not be kept (%s); storage keeps the previous save", describe(result));
  copying.clear();
  // The folder is restored before any callback runs, so a caller that saves again at once does not
  // have its new file undone.
  restoreLastKept();
  for (Done& done : waiting) callers.push_back(std::move(done));
  waiting.clear();
  tell(result);
  for (Done& done : callers)
    if (done) done(result);
}

// The first loop removes files storage does not have and rewrites those that differ; the second
// brings back deleted ones. With a=1 and b=2 kept, and a=9 and c=3 in the folder, a becomes 1
// again, c is removed and b is written anew.
void WritableStorage::restoreLastKept() {
  for (const auto& [name, bytes] : readFolderFiles(folder)) {
    auto previous = kept.find(name);
    if (previous == kept.end()) {
      files.removeFile(folder + name);
    } else if (previous->second != bytes) {
      if (!files.writeDataToFile(previous->second, folder + name))
        logError("SAVE", "%s: cannot be put back as storage holds it", name.c_str());
    }
  }
  for (const auto& [name, bytes] : kept) {
    if (!files.isFileExist(folder + name)) files.writeDataToFile(bytes, folder + name);
  }
}

void WritableStorage::report(StorageResult result) { tell(result); }

void WritableStorage::tell(StorageResult result) {
  // REFUSED reaches the listener but is not remembered; any other result, OK included, replaces
  // the known problem.
  if (result != StorageResult::REFUSED) knownProblem = result;
  if (resultListener) resultListener(result);
}

}  // namespace engine
