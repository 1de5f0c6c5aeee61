#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileUtils;

// The files of the writable folder by name (its regular files; hidden temporaries left out).
using FolderFiles = std::map<std::string, std::vector<std::uint8_t>>;

// What happened to a load from storage or a store into it.
enum class StorageResult {
  OK,
  // There is no storage (a private window, storage refused): the folder lasts as long as
  // the process does.
  REFUSED,
  // The storage's quota has no room for the files.
  FULL,
  // Any other storage error.
  FAILED,
  // The folder may not be written (a read-only disk, no permission).
  READ_ONLY,
};

// A save that did not last: the files stay at the previous save.
inline bool isSaveFailure(StorageResult result) {
  return result == StorageResult::FULL || result == StorageResult::FAILED || result == StorageResult::READ_ONLY;
}

// What a failed write's error number means for the player's progress.
StorageResult storageResultOfError(int error);

// Keeps the writable folder somewhere that outlives the process, when the folder itself
// does not (a browser's folder lives in memory and is copied to the browser's storage).
// Both calls are asynchronous and call `done` exactly once, on the engine's thread.
class StorageBackend {
 public:
  using Done = std::function<void(StorageResult)>;
  virtual ~StorageBackend() = default;
  // Writes what storage holds into `folder` (nothing when it holds nothing yet).
  virtual void load(const std::string& folder, Done done) = 0;
  // Replaces what storage holds by `files`, in one step: all of them or, on failure, none.
  virtual void store(const FolderFiles& files, Done done) = 0;
};

// Where the writable folder's files are kept for good; FileUtils owns one.
//
// Without a backend (the desktop) the folder is on disk: it is ready at once and a write is
// kept as soon as it returns, so `persist` reports success straight away.
//
// With a backend, `open` loads the folder from storage, and the folder is not ready (no
// profile may be read) until that load has finished. Each `persist` then copies the whole
// folder to storage and reports only when the copy is done. One copy runs at a time:
// persists asked for while one runs share the next copy, which takes the folder as it is
// when it starts. A copy that fails puts the folder back as it was after the last copy that
// worked, so the files in memory never run ahead of what is kept, and the persists waiting
// fail with it. When storage is refused the game still runs on the folder in memory: every
// persist succeeds for the session, and `isKept` says that nothing outlives it.
class WritableStorage {
 public:
  using Done = std::function<void(StorageResult)>;

  // `files` is the file utilities that own it, through which it puts files back.
  explicit WritableStorage(FileUtils& files);
  ~WritableStorage();
  WritableStorage(const WritableStorage&) = delete;
  WritableStorage& operator=(const WritableStorage&) = delete;

  // Starts loading `folder` from `backend`'s storage.
  void open(std::unique_ptr<StorageBackend> backend, const std::string& folder);
  // The folder's saved files are in place (always, without a backend).
  bool isReady() const { return state != State::LOADING; }
  // What is saved outlives the process (false once storage was refused).
  bool isKept() const { return state != State::SESSION_ONLY; }
  // A copy to storage is running or waiting.
  bool isPersisting() const { return storing; }

  // Makes the folder's present files last; `done` (may be empty) hears how it went.
  void persist(Done done);

  // Hears how storage goes: REFUSED once when the load finds none, then the result of every
  // copy (OK, FULL or FAILED), and on a disk of its own every write of the folder that failed
  // (FULL, READ_ONLY or FAILED) and every save that worked (OK). The game tells the player of
  // the problems.
  void setResultListener(std::function<void(StorageResult)> listener) { resultListener = std::move(listener); }
  // A write into the folder failed (`result` a save failure) or a save was kept (OK).
  void report(StorageResult result);
  // The last problem reported and not yet followed by a save that worked (OK: none), for a
  // listener that comes after it.
  StorageResult getKnownProblem() const { return knownProblem; }

 private:
  enum class State { LOADING, KEPT, SESSION_ONLY };

  void loaded(StorageResult result);
  void startStore();
  void stored(StorageResult result);
  void restoreLastKept();
  void tell(StorageResult result);

  FileUtils& files;
  std::unique_ptr<StorageBackend> backend;
  std::string folder;
  State state = State::KEPT;
  // What storage holds since the last load or copy that worked.
  FolderFiles kept;
  // The files of the copy that runs.
  FolderFiles copying;
  bool storing = false;
  std::vector<Done> running;  // the persists the running copy answers
  std::vector<Done> waiting;  // the persists for the next copy
  std::function<void(StorageResult)> resultListener;
  StorageResult knownProblem = StorageResult::OK;
  // Set while this object lives; a backend answering after it is gone finds it cleared.
  std::shared_ptr<bool> alive;
};

// The regular files directly in `folder` (ending in '/'), hidden names left out.
FolderFiles readFolderFiles(const std::string& folder);

}  // namespace engine
