#pragma once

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
// (the Director makes its store at first use). A
// file that cannot be parsed is moved aside as "UserDefault.xml.corrupt", so the player
// keeps it, and the store starts empty (every key at its default).
class UserDefault {
 public:
  // Reads the store of `files`' writable folder; `files` must outlive the store.
  explicit UserDefault(FileUtils& files);
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

  static constexpr const char* kFileName = "UserDefault.xml";

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const { return values.count(key) != 0; }
  void deleteValueForKey(const std::string& key);

  // Stores every change since the last flush. Returns false (and logs under "SAVE") when
  // the file could not be replaced; the changes stay pending for the next flush. Where the
  // folder is copied to storage (FileUtils::getWritableStorage), they become pending again
  // when that copy fails.
  bool flush();
  // For writers that replace the store together with other files: writes the whole store,
  // pending changes included, to `stagedPath` (not its own file), and, once the caller has
  // moved that file over the store's own, `setFlushed` drops the pending changes.
  bool writeStaged(const std::string& stagedPath) const;
  void setFlushed() { dirty = false; }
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
  // Points at this store while it lives: a copy to storage that ends after the store was
  // dropped finds nothing to mark pending.
  std::shared_ptr<UserDefault*> self = std::make_shared<UserDefault*>(this);
};

}  // namespace engine
