#pragma once

#include <cstdio>
#include <string>

#include "engine/base/Value.h"

// Reading the entries of a level file: points are written "{x,y}", names and pictures as
// strings; a missing key reads as the origin or the empty text.
namespace levelfields {

struct Point {
  double x = 0, y = 0;
};

inline Point readPoint(const engine::ValueMap& entry, const char* key) {
  Point p;
  auto found = entry.find(key);
  if (found != entry.end()) std::sscanf(found->second.asString().c_str(), " {%lf ,%lf }", &p.x, &p.y);
  return p;
}

inline std::string text(const engine::ValueMap& entry, const char* key) {
  auto found = entry.find(key);
  return found == entry.end() ? "" : found->second.asString();
}

}  // namespace levelfields
