#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

// A level file, read and checked as a whole before anything is built from it: a file
// that lacks a required key, holds a value of the wrong kind, names a building ("group_id")
// or a wave ("number_of_circle") that does not exist, or has no single "dino" entry is
// rejected, and every problem is logged under "CONTENT" with the file and the entry.
//
// The file is a property-list dictionary: "x_min", "x_max", "y_min", "y_max" (camera
// bounds; y in file coordinates, measured downwards from the top of the 720-point design
// height), "groups" (buildings), "objects" (placed sprites, spawn rules among them),
// "wave" (waves) and, for the destruction-score objective, "time". docs/levels.md lists
// every key.
class LevelFile {
 public:
  // Reads and checks a content file ("level/level1.plist"). `needsTime`: the objective
  // reads "time", so it is required.
  [[nodiscard]] bool load(const std::string& path, bool needsTime = false);
  // Checks a dictionary already read; `file` names it in the messages.
  bool check(const engine::ValueMap& root, const std::string& file, bool needsTime = false);

  const std::string& getFile() const { return file; }
  const engine::ValueMap& getRoot() const { return root; }
  float getXMin() const;
  float getXMax() const;
  float getYMin() const;
  float getYMax() const;
  // The score to reach in the destruction-score objective; 0 when the file has none.
  float getTime() const;
  const engine::ValueVector& getGroups() const;
  const engine::ValueVector& getObjects() const;
  const engine::ValueVector& getWaves() const;

 private:
  const engine::ValueVector& array(const char* key) const;
  float number(const char* key) const;

  std::string file;
  engine::ValueMap root;
};

// Reads the textual point form "{x,y}"; false (and `point` unchanged) for anything else.
[[nodiscard]] bool parsePointString(const std::string& text, engine::Vec2& point);
// The point of a checked entry's key; (0, 0) when it is missing or malformed.
engine::Vec2 readPoint(const engine::ValueMap& entry, const char* key);
// Entry values of a checked file, with the zero value for a missing key.
float readFloat(const engine::ValueMap& entry, const char* key);
int readInt(const engine::ValueMap& entry, const char* key);
bool readBool(const engine::ValueMap& entry, const char* key);
std::string readString(const engine::ValueMap& entry, const char* key);
