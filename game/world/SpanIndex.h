#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

// Boxes bucketed by their horizontal span, for the passes that pair units with units or
// projectiles. The city is a long strip, so a box meets only the few boxes whose x range
// overlaps its own; cells of fixed width along x find those in time linear in the number
// of boxes, where testing every pair would be quadratic.
class SpanIndex {
 public:
  // Indexes the boxes (by position in the list).
  void build(const std::vector<engine::Rect>& boxes);
  // The positions, ascending and each once, of the boxes whose x span may meet [minX, maxX]
  // (a superset: callers test the boxes themselves). Replaces what `out` held.
  void query(float minX, float maxX, std::vector<std::size_t>& out) const;

  std::size_t size() const { return count; }

  // Cells are at least this wide, in points.
  static constexpr float kMinCellWidth = 128;

 private:
  std::size_t cellOf(float x) const;

  std::size_t count = 0;
  float origin = 0;
  float cellWidth = kMinCellWidth;
  std::size_t cells = 0;
  // The boxes of cell c are entries[starts[c]] .. entries[starts[c + 1] − 1].
  std::vector<std::size_t> starts;
  std::vector<std::size_t> entries;
};
