#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/io/WritableStorage.h"

namespace engine {

// File access for the engine and the game.
//
// Reading: content is found through an ordered list of search paths, rooted at the
// "content" folder beside the running executable. A relative name is looked up only
// inside those folders and may not climb out of them with ".."; an absolute path (built
// by the game itself, e.g. from the writable folder) is used as it stands.
//
// Writing: every write replaces its target atomically (a temporary file in the same
// folder, flushed and synced, then renamed over the target), so a crash or a failing
// disk leaves either the old file or the new one, never a mix.
//
// Problems are logged ("CONTENT" for reading content, "SAVE" for writing) and reported
// through return values; nothing here throws or aborts on bad input.
class FileUtils {
 public:
  // Searches the content folder beside the executable; writes under the application's folder.
  FileUtils();
  // A copy has the same folders and settings; the storage of the writable folder stays
  // each instance's own (a copy starts without one, as a new FileUtils does).
  FileUtils(const FileUtils& other);
  FileUtils& operator=(const FileUtils& other);

  // The folder the default search path points at (always ends in '/').
  std::string getContentRoot() const { return settings.contentRoot; }
  // Replaces the content root; the search paths become just the new root. A relative
  // folder is taken from the working folder and kept as an absolute path.
  void setContentRoot(const std::string& folder);
  // A relative folder is taken inside the content root; an absolute one as it stands.
  void addSearchPath(const std::string& folder, bool front = false);
  void setSearchPaths(const std::vector<std::string>& folders);
  const std::vector<std::string>& getSearchPaths() const { return settings.searchPaths; }

  // The absolute path of a content file: absolute names pass through unchanged; a relative
  // name gives the first search path holding a regular file of that name, or "" when none
  // does (or when the name would leave the search paths).
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;

  // How a whole-file read went: the file is not there, or it is but could not be read
  // (no permission, an I/O error), which must never be taken for an empty file.
  enum class ReadResult { OK, MISSING, UNREADABLE };
  // Reads the whole file of a name resolved as above into `text`; `why` (may be null)
  // hears the system's reason when it is UNREADABLE.
  [[nodiscard]] ReadResult readFile(const std::string& filename, std::string& text, std::string* why = nullptr);
  // Whole-file reads of a name resolved as above; "" / empty when it cannot be read.
  [[nodiscard]] std::string getStringFromFile(const std::string& filename);
  [[nodiscard]] std::vector<std::uint8_t> getDataFromFile(const std::string& filename);

  // Property lists. A missing or malformed file logs the file and the problem under
  // "CONTENT" and gives an empty result.
  [[nodiscard]] ValueMap getValueMapFromFile(const std::string& filename);
  [[nodiscard]] ValueVector getValueVectorFromFile(const std::string& filename);

  // The per-user data folder of the application ($XDG_DATA_HOME/<name>/ or
  // ~/.local/share/<name>/, the name given to setWritableFolderName, else the executable's
  // file name), created on first use; always ends in '/'.
  std::string getWritablePath() const;
  // The application's name for its folder under the user's data folder; the application
  // gives it at start-up, before anything is saved.
  void setWritableFolderName(const std::string& name);
  // Tests and tools: use another folder (created on first use; a relative one is taken
  // from the working folder).
  void setWritablePath(const std::string& folder);
  // Where the writable folder is kept for good (on the desktop: the disk itself).
  WritableStorage& getWritableStorage() { return writableStorage; }

  // Atomic replacement of the file at the absolute `path`. Returns false and logs (tag
  // "SAVE") on any failure, in which case the previous file is untouched and no
  // temporary file is left behind.
  bool writeStringToFile(const std::string& text, const std::string& path);
  bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path);
  bool writeValueMapToFile(const ValueMap& map, const std::string& path);
  bool writeValueVectorToFile(const ValueVector& vector, const std::string& path);

  bool removeFile(const std::string& path);
  // Moves the file at the absolute `from` over `to` in one step (same folder), durably.
  // Returns false and logs (tag "SAVE") when it could not. The fault hook sees it as the
  // RENAME step of `to`.
  bool renameFile(const std::string& from, const std::string& to);
  // Creates the folder and any missing parents; true when it exists afterwards.
  [[nodiscard]] bool createDirectory(const std::string& path);

  // The steps of an atomic write, for tests that simulate a failure at one of them.
  enum class WriteStep { CREATE_TEMPORARY, WRITE_HALF, SYNC, RENAME };
  // Called before each step; returning true makes that step fail as a real I/O error
  // would (WRITE_HALF fails after half of the bytes reached the temporary file). An empty
  // hook restores normal writing.
  using WriteFaultHook = std::function<bool(WriteStep step, const std::string& path)>;
  void setWriteFaultHook(WriteFaultHook hook) { settings.writeFaultHook = std::move(hook); }

 private:
  bool writeBytes(const char* bytes, std::size_t size, const std::string& path);
  bool faultAt(WriteStep step, const std::string& path) const;
  // Tells the writable storage what a failed write of `target` means, when it is in the
  // writable folder.
  void reportFailure(const std::string& target, int error);
  [[nodiscard]] std::string readWholeFile(const std::string& filename, bool& found);
  // The top value of a property list when it has `topType`; a null value (after logging
  // under "CONTENT") when the file is missing, malformed or holds something else.
  [[nodiscard]] Value readPropertyList(const std::string& filename, Value::Type topType,
                                       const char* topElement);

  // Everything a copy takes over: the folders and the write settings. The storage is not
  // in it: it belongs to its own instance.
  struct Settings {
    std::string contentRoot;
    std::vector<std::string> searchPaths;
    mutable std::string writablePath;
    mutable bool writablePathReady = false;
    bool writablePathExplicit = false;
    std::string writableFolderName;
    WriteFaultHook writeFaultHook;
  };
  Settings settings;
  WritableStorage writableStorage{*this};
};

}  // namespace engine
