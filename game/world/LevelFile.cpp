/*
 * Loads a level dictionary and accepts it only as a whole. `LevelChecker` walks the top level, the
 * buildings, the objects and the waves, reporting each problem through one `ContentReader`, whose
 * count decides the outcome. Only a dictionary with no problems becomes `root`, from which the
 * getters read, so they can convert values without testing types again. The free `read...`
 * functions serve single entries and answer a missing key with a neutral value.
 */
#include "game/world/LevelFile.h"

#include <cstdlib>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "game/data/ContentReader.h"
#include "game/world/InfoCreateObject.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A missing key counts as the wrong type, so callers need no separate test for presence.
bool isType(const ValueMap& entry, const char* key, Value::Type type) {
  auto found = entry.find(key);
  return found != entry.end() && found->second.getType() == type;
}

// The checks of one file; each problem is logged through the reader and counted.
class LevelChecker {
 public:
  explicit LevelChecker(const std::string& file) : reader(file) {}

  void checkRoot(const ValueMap& root, bool needsTime) {
    for (const char* key : {"x_min", "x_max", "y_min", "y_max"}) reader.requireNumber(root, "top level", key);
    if (needsTime) reader.requireNumber(root, "top level", "time");
    const ValueVector* groups = dictionaries(root, "groups");
    const ValueVector* objects = dictionaries(root, "objects");
    const ValueVector* waves = dictionaries(root, "wave");
    // Both counts must be known before any entry is checked, since blocks refer to buildings and
    // waves to other waves by index. A list that was refused counts as empty, so references into
    // it are reported as well.
    groupCount = groups ? static_cast<int>(groups->size()) : 0;
    waveCount = waves ? static_cast<int>(waves->size()) : 0;
    if (groups) {
      for (std::size_t i = 0; i < groups->size(); ++i)
        checkGroup((*groups)[i].asValueMap(), where("groups", i));
    }
    if (objects) {
      for (std::size_t i = 0; i < objects->size(); ++i)
        checkObject((*objects)[i].asValueMap(), where("objects", i));
      // Counted while the objects were walked, so this test has to follow the loop. It is skipped
      // when the list itself was refused, as no entry was looked at then.
      if (dinoCount != 1) {
        reader.report("objects", "needs exactly one entry named \"dino\", has " + std::to_string(dinoCount));
      }
    }
    if (waves) {
      for (std::size_t i = 0; i < waves->size(); ++i) checkWave((*waves)[i].asValueMap(), where("wave", i));
    }
  }

  int getProblemCount() const { return reader.getProblemCount(); }

 private:
  static std::string where(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
  }

  // Returns the list only if every element is a dictionary, which is what lets the callers use
  // `asValueMap` on each one. The scan goes on after a bad element so that a single run reports
  // them all.
  const ValueVector* dictionaries(const ValueMap& root, const char* key) {
    const ValueVector* list = reader.requireArray(root, "top level", key);
    if (!list) return nullptr;
    bool allDictionaries = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i].getType() != Value::Type::MAP) {
        reader.report(where(key, i), "is not a <dict>");
        allDictionaries = false;
      }
    }
    return allDictionaries ? list : nullptr;
  }

  void requirePoint(const ValueMap& entry, const std::string& at, const char* key) {
    const std::string text = reader.requireString(entry, at, key);
    engine::Vec2 point;
    // The parse is tried only on a key that is present and holds a string; the other cases are
    // left to `requireString`, so one mistake does not also appear as a malformed point.
    if (entry.count(key) && isType(entry, key, Value::Type::STRING) && !parsePointString(text, point)) {
      reader.report(at, std::string("key \"") + key + "\" is not a point \"{x,y}\": \"" + text + "\"");
    }
  }

  void requireBool(const ValueMap& entry, const std::string& at, const char* key) {
    auto found = entry.find(key);
    if (found == entry.end()) {
      reader.report(at, std::string("missing key \"") + key + "\"");
    } else if (found->second.getType() != Value::Type::BOOLEAN) {
      reader.report(at, std::string("key \"") + key + "\" is not <true/> or <false/>");
    }
  }

  void checkGroup(const ValueMap& group, const std::string& at) {
    requirePoint(group, at, "position");
    requirePoint(group, at, "size");
  }

  void checkObject(const ValueMap& object, const std::string& at) {
    reader.requireString(object, at, "texture");
    reader.requireString(object, at, "body");
    const std::string name = reader.requireString(object, at, "name");
    reader.requireInt(object, at, "tag");
    const int groupId = reader.requireInt(object, at, "group_id");
    for (const char* key : {"rotation", "scaleX", "scaleY"}) reader.requireNumber(object, at, key);
    requireBool(object, at, "flip");
    requirePoint(object, at, "anchor");
    requirePoint(object, at, "position");
    // The dinosaur needs only the keys checked so far; the hit box and spawn keys below do not
    // apply to it.
    if (name == "dino") {
      ++dinoCount;
      return;
    }
    if (reader.requireString(object, at, "boundbox") == "box") {
      requirePoint(object, at, "bound_position");
      requirePoint(object, at, "bound_size");
    }
    // A block may carry -1 to belong to no building; otherwise the value must index the buildings.
    // With three of them, 0 to 2 pass and 3 is reported.
    if (name == "block" && groupId != -1 && (groupId < 0 || groupId >= groupCount)) {
      reader.report(at, "\"group_id\" " + std::to_string(groupId) + " names no building (the file has " +
                            std::to_string(groupCount) + ")");
    }
    // Only names that `InfoCreateObject` knows as spawn kinds need the trigger and the attributes;
    // scenery such as blocks passes without them.
    if (InfoCreateObject::getObjectType(name) != OBJECT_NONE) {
      for (const char* key : {"triger", "attribute_1", "attribute_2", "attribute_3"}) {
        reader.requireInt(object, at, key);
      }
      // For rockets `InfoCreateObject` holds its created count at one, so a rule for several never
      // runs out and its interval alone spaces the storms. A rule for one rocket is exhausted
      // after its first storm and needs no interval. A missing "attribute_3" reads as 0 here and
      // is refused too.
      if (name == "rocket" && readInt(object, "attribute_2") > 1 && readInt(object, "attribute_3") <= 0) {
        // The rule would fire a whole storm in every frame.
        reader.report(at, "a rocket rule with several rockets needs \"attribute_3\" above 0");
      }
    }
  }

  void checkWave(const ValueMap& wave, const std::string& at) {
    reader.requireNumber(wave, at, "start_time");
    reader.requireNumber(wave, at, "cycle_time");
    const int type = reader.requireInt(wave, at, "type");
    const int loopTo = reader.requireInt(wave, at, "number_of_circle");
    // The loop target matters only for type 1, and may be the wave itself. With four waves, 0 to 3
    // are accepted.
    if (type == 1 && (loopTo < 0 || loopTo >= waveCount)) {
      reader.report(at, "\"number_of_circle\" " + std::to_string(loopTo) + " names no wave (the file has " +
                            std::to_string(waveCount) + ")");
    }
    if (const ValueVector* ids = reader.requireArray(wave, at, "objects")) {
      for (std::size_t i = 0; i < ids->size(); ++i) {
        if ((*ids)[i].getType() != Value::Type::INTEGER) {
          reader.report(at, "\"objects\"[" + std::to_string(i) + "] is not an <integer>");
        }
      }
    }
  }

  ContentReader reader;
  int groupCount = 0;
  int waveCount = 0;
  int dinoCount = 0;
};

}  // namespace

bool LevelFile::load(const std::string& path, bool needsTime) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  // A missing file is told apart from an unreadable one here, so the log names the real cause. The
  // previous level is cleared as well, leaving no stale content behind a failed load.
  if (files->fullPathForFilename(path).empty()) {
    ContentReader(path).report("file", "not found");
    root.clear();
    file = path;
    return false;
  }
  // A file that does not parse is logged by the reader and comes back empty.
  return check(files->getValueMapFromFile(path), path, needsTime);
}

// Replaces the held level completely or leaves it empty: a failed check also discards what an
// earlier call had accepted. The name is stored either way.
bool LevelFile::check(const ValueMap& dictionary, const std::string& name, bool needsTime) {
  file = name;
  LevelChecker checker(name);
  checker.checkRoot(dictionary, needsTime);
  if (checker.getProblemCount() > 0) {
    root.clear();
    return false;
  }
  root = dictionary;
  return true;
}

float LevelFile::number(const char* key) const { return readFloat(root, key); }
float LevelFile::getXMin() const { return number("x_min"); }
float LevelFile::getXMax() const { return number("x_max"); }
float LevelFile::getYMin() const { return number("y_min"); }
float LevelFile::getYMax() const { return number("y_max"); }
float LevelFile::getTime() const { return number("time"); }

// The reference points into `root` and is good only until the next `load` or `check`. The shared
// empty list is static so that the reference returned for a missing key stays valid after the
// call.
const ValueVector& LevelFile::array(const char* key) const {
  static const ValueVector empty;
  auto found = root.find(key);
  return found == root.end() ? empty : found->second.asValueVector();
}

const ValueVector& LevelFile::getGroups() const { return array("groups"); }
const ValueVector& LevelFile::getObjects() const { return array("objects"); }
const ValueVector& LevelFile::getWaves() const { return array("wave"); }

// Accepts "{x,y}" with optional blanks and nothing else: "{12.5, -3} " gives (12.5, -3), while
// "{1;2}" and "{1,2}x" are refused. `point` is written only on success, so a caller's value
// survives a failed parse.
bool parsePointString(const std::string& text, engine::Vec2& point) {
  std::size_t open = text.find_first_not_of(" \t");
  if (open == std::string::npos || text[open] != '{') return false;
  const char* cursor = text.c_str() + open + 1;
  char* end = nullptr;
  const float x = std::strtof(cursor, &end);
  // `strtof` leaves `end` at the start when it finds no number, which is how "{,2}" is caught. It
  // skips leading blanks itself, so only those after a number are skipped by hand.
  if (end == cursor) return false;
  while (*end == ' ') ++end;
  if (*end != ',') return false;
  cursor = end + 1;
  const float y = std::strtof(cursor, &end);
  if (end == cursor) return false;
  while (*end == ' ') ++end;
  if (*end != '}') return false;
  ++end;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  point = engine::Vec2(x, y);
  return true;
}

// A missing or malformed point reads as the origin and cannot be told from a real "{0,0}"; a
// caller that must know the difference uses `parsePointString`, as the checker does.
engine::Vec2 readPoint(const ValueMap& entry, const char* key) {
  engine::Vec2 point;
  auto found = entry.find(key);
  if (found == entry.end() || !parsePointString(found->second.asString(), point)) return engine::Vec2::ZERO;
  return point;
}

// A missing key reads as 0, so the time of a level checked without `needsTime` is 0 when the file
// gives none.
float readFloat(const ValueMap& entry, const char* key) {
  auto found = entry.find(key);
  return found == entry.end() ? 0.0f : found->second.asFloat();
}

int readInt(const ValueMap& entry, const char* key) {
  auto found = entry.find(key);
  return found == entry.end() ? 0 : found->second.asInt();
}

bool readBool(const ValueMap& entry, const char* key) {
  auto found = entry.find(key);
  // The test against the end must come first, since the entry may only be read once it is known to
  // exist.
  return found != entry.end() && found->second.asBool();
}

std::string readString(const ValueMap& entry, const char* key) {
  auto found = entry.find(key);
  return found == entry.end() ? std::string() : found->second.asString();
}
