/*
 * Computes the bounding box of two rectangles from their outer edges; an empty rectangle still
 * counts, so its origin can stretch the result.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWithRect(const Rect& other) const {
  float minX = std::min(getMinX(), other.getMinX());
  float minY = std::min(getMinY(), other.getMinY());
  float maxX = std::max(getMaxX(), other.getMaxX());
  float maxY = std::max(getMaxY(), other.getMaxY());
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
