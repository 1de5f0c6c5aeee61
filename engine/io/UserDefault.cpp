/*
 * Keeps settings in a map that is read from one property-list file at construction and written
 * back whole by flush or writeStaged. The getters look a key up through find and fall back to the
 * caller's default; the setters go through set, which marks the store dirty when a value changes.
 * Two things hold writing back: the reason load keeps when the file exists but cannot be read,
 * which stops both writers, and heldForGroup, which stops flush alone. After writeStaged the
 * caller must call setFlushed, as writeStaged leaves both flags untouched.
 */
#include "engine/io/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/io/ShortestText.h"

namespace engine {
// `files` is declared before `filePath` in the class, so it is already bound when the path is
// built from it; load needs both.
UserDefault::UserDefault(FileUtils& fileUtils)
    : files(fileUtils), filePath(files.getWritablePath() + kFileName) {
  load();
}

void UserDefault::load() {
  std::string text;
  std::string why;
  switch (files.readFile(filePath, text, &why)) {
    // No file yet, as on a first run: the map stays empty and every getter gives its default.
    case FileUtils::ReadResult::MISSING: return;
    case FileUtils::ReadResult::UNREADABLE:
      // canSave looks at this text, so the reason kept here is what stops later writes over the
      // file.
      unreadableReason = why;
      logError("SAVE", "%s: cannot be read (%s); it is left as it is and nothing is saved over it",
               filePath.c_str(), why.c_str());
      return;
    case FileUtils::ReadResult::OK: break;
  }
  Value root;
  std::string problem;
  std::vector<std::string> recovered;
  if (!parsePropertyList(text, root, problem, &recovered)) {
    // fall through to moving the file aside
  } else if (root.getType() != Value::Type::MAP) {
    problem = "the top value is not a <dict>";
  } else {
    values = std::move(root.asValueMap());
    if (recovered.empty()) return;
    // The rest of the file stands; the player keeps the file as it was.
    for (const std::string& value : recovered) logError("SAVE", "%s: %s", filePath.c_str(), value.c_str());
    // The original text is written to a second file and the first stays in place. The store is not
    // marked dirty, so the settings file is rewritten only after a later change.
    const std::string aside = filePath + ".corrupt";
    if (files.writeStringToFile(text, aside)) {
      logWarning("SAVE", "%s: the other settings are kept; the file as it was is kept as %s", filePath.c_str(),
                 aside.c_str());
    }
    return;
  }
  const std::string aside = filePath + ".corrupt";
  // Renaming frees the file's own name for the next flush; on POSIX an older .corrupt file is
  // replaced.
  if (std::rename(filePath.c_str(), aside.c_str()) == 0) {
    logError("SAVE", "%s: unreadable settings (%s); kept as %s, starting from defaults", filePath.c_str(),
             problem.c_str(), aside.c_str());
  } else {
    logError("SAVE", "%s: unreadable settings (%s) and cannot be moved aside (%s); starting from defaults",
             filePath.c_str(), problem.c_str(), std::strerror(errno));
  }
}

// Null means the key is absent, the one case in which a getter uses its default. A value stored
// with another type goes through Value's own conversion.
const Value* UserDefault::find(const std::string& key) const {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  const Value* value = find(key);
  return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  const Value* value = find(key);
  return value ? value->asInt() : defaultValue;
}

std::int64_t UserDefault::getInteger64ForKey(const std::string& key, std::int64_t defaultValue) const {
  const Value* value = find(key);
  return value ? static_cast<std::int64_t>(value->asLongLong()) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
  const Value* value = find(key);
  return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
  const Value* value = find(key);
  return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  const Value* value = find(key);
  return value ? value->asString() : defaultValue;
}

void UserDefault::set(const std::string& key, Value value) {
  Value& slot = values[key];
  // Storing an equal value does not mark the store dirty, so saving the same settings again costs
  // no file write.
  if (slot == value) return;
  slot = std::move(value);
  dirty = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setInteger64ForKey(const std::string& key, std::int64_t value) {
  set(key, Value(static_cast<long long>(value)));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
  // Stored through the float's shortest text, so 0.7f is written as 0.7 rather than as
  // the double nearest to the float (0.699999988…); it reads back as the same float.
  set(key, Value(std::strtod(shortestText(value).c_str(), nullptr)));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  set(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
  if (values.erase(key) != 0) dirty = true;
}

bool UserDefault::flush() {
  // With nothing pending, flush succeeds even while the store is held or may not save, because no
  // change is lost.
  if (!dirty) return true;
  if (!canSave()) {
    logError("SAVE", "%s: not saved, the file that could not be read is kept", filePath.c_str());
    files.getWritableStorage().report(StorageResult::FAILED);
    return false;
  }
  if (heldForGroup) {
    logError("SAVE", "%s: not saved alone; it waits for the whole save to be written", filePath.c_str());
    return false;
  }
  if (!files.writeValueMapToFile(values, filePath)) return false;
  // Cleared before persist, whose callback may run during the call: clearing afterwards would wipe
  // out the pending mark a failed copy sets.
  dirty = false;
  // Where the folder is copied to storage afterwards, a copy that fails undoes the file:
  // the changes are pending again.
  files.getWritableStorage().persist([store = std::weak_ptr<UserDefault*>(self)](StorageResult result) {
    if (!isSaveFailure(result)) return;
    if (std::shared_ptr<UserDefault*> alive = store.lock()) (*alive)->dirty = true;
  });
  return true;
}

bool UserDefault::writeStaged(const std::string& stagedPath) const {
  // heldForGroup is not checked, since writing the store together with the other files is the very
  // thing that ends a hold.
  if (!canSave()) {
    logError("SAVE", "%s: not saved, the file that could not be read is kept", filePath.c_str());
    files.getWritableStorage().report(StorageResult::FAILED);
    return false;
  }
  return files.writeValueMapToFile(values, stagedPath);
}

}  // namespace engine
