#include "game/world/SpanIndex.h"

#include <algorithm>
#include <cmath>

namespace {
// The cells are widened until there are at most this many per box, so that a box far from
// the others (a unit thrown off the map) cannot make the index huge.
constexpr std::size_t kCellsPerBox = 4;
}  // namespace

std::size_t SpanIndex::cellOf(float x) const {
  const float cell = std::floor((x - origin) / cellWidth);
  if (!(cell > 0)) return 0;  // also NaN
  return std::min(static_cast<std::size_t>(cell), cells - 1);
}

void SpanIndex::build(const std::vector<engine::Rect>& boxes) {
  count = boxes.size();
  starts.clear();
  entries.clear();
  cells = 0;
  if (count == 0) return;
  float low = boxes[0].getMinX();
  float high = boxes[0].getMaxX();
  for (const engine::Rect& box : boxes) {
    low = std::min(low, box.getMinX());
    high = std::max(high, box.getMaxX());
  }
  origin = low;
  const float span = std::max(high - low, 1.0f);
  cellWidth = std::max(kMinCellWidth, span / static_cast<float>(count * kCellsPerBox));
  cells = static_cast<std::size_t>(span / cellWidth) + 1;

  // Count, then place: one flat array for all cells.
  starts.assign(cells + 1, 0);
  for (const engine::Rect& box : boxes) {
    for (std::size_t c = cellOf(box.getMinX()), last = cellOf(box.getMaxX()); c <= last; ++c) ++starts[c + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) starts[c + 1] += starts[c];
  entries.resize(starts[cells]);
  std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t c = cellOf(boxes[i].getMinX()), last = cellOf(boxes[i].getMaxX()); c <= last; ++c) {
      entries[next[c]++] = i;
    }
  }
}

void SpanIndex::query(float minX, float maxX, std::vector<std::size_t>& out) const {
  out.clear();
  if (count == 0 || maxX < minX) return;
  const std::size_t first = cellOf(minX);
  const std::size_t last = cellOf(maxX);
  for (std::size_t c = first; c <= last; ++c) {
    out.insert(out.end(), entries.begin() + static_cast<std::ptrdiff_t>(starts[c]),
               entries.begin() + static_cast<std::ptrdiff_t>(starts[c + 1]));
  }
  // A cell lists its boxes in order; a box spanning several cells is listed in each.
  if (last > first) {
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
}
