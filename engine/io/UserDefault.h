#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class FileUtils;

// The game's small key-value store: typed values by string key, with defaults for absent
// keys. Setters change memory only; `flush` writes the whole store as one readable
// property list, "UserDefault.xml" in the writable folder, replacing it atomically.
//
// The store is read when it is made, from the folder its FileUtils reports as writable then
// (the Director makes its store at first use). Reading tells two failures apart:
//  - a file that is there but cannot be read (no permission, an I/O error) is left alone,
//    and nothing is saved over it while the store lives: the game plays from defaults and
//    the player's file is still whole once the cause is mended;
//  - a file that reads but is not valid is copied aside as "UserDefault.xml.corrupt", so
//    the player keeps it. A number that does not read costs only its own key (it reads as
//    its default); a file that is not a property list at all leaves every key at its default.
class UserDefault {
 public:
  // Reads the store of `files`' writable folder; `files` must outlive the store.
  explicit UserDefault(FileUtils& files);
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

  static constexpr const char* kFileName = "UserDefault.xml";

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  // A stored number as a 64-bit integer (a real is truncated, saturating at the limits).
  std::int64_t getInteger64ForKey(const std::string& key, std::int64_t defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setInteger64ForKey(const std::string& key, std::int64_t value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const { return values.count(key) != 0; }
  void deleteValueForKey(const std::string& key);

  // Stores every change since the last flush. Returns false (and logs under "SAVE") when
  // the file could not be replaced; the changes stay pending for the next flush. Where the
  // folder is copied to storage (FileUtils::getWritableStorage), they become pending again
  // when that copy fails.
  // Refused (false) while the store is held for a group or may not save (below).
  bool flush();
  // For writers that replace the store together with other files: writes the whole store,
  // pending changes included, to `stagedPath` (not its own file), and, once the caller has
  // moved that file over the store's own, `setFlushed` drops the pending changes.
  bool writeStaged(const std::string& stagedPath) const;
  // A group that holds the store (below) is written by then too, so the hold ends.
  void setFlushed() { dirty = false, heldForGroup = false; }
  // A save of the store together with other files failed: until a whole group is written
  // again, the store may not be written alone (a flush on exit, say), or the file would hold
  // this save's money beside the other files' previous state.
  void holdForGroup() { heldForGroup = true; }
  bool isHeldForGroup() const { return heldForGroup; }
  // False when the file was there at start but could not be read: nothing is written over it.
  bool canSave() const { return unreadableReason.empty(); }
  // Why the file could not be read ("" when it could).
  const std::string& getUnreadableReason() const { return unreadableReason; }
  // The file no longer holds the changes (its copy in storage failed and was undone).
  void setPending() { dirty = true; }

  const std::string& getFilePath() const { return filePath; }

 private:
  void load();
  void set(const std::string& key, Value value);
  const Value* find(const std::string& key) const;

  FileUtils& files;
  std::string filePath;
  ValueMap values;
  bool dirty = false;
  bool heldForGroup = false;
  std::string unreadableReason;
  // Points at this store while it lives: a copy to storage that ends after the store was
  // dropped finds nothing to mark pending.
  std::shared_ptr<UserDefault*> self = std::make_shared<UserDefault*>(this);
};

}  // namespace engine
