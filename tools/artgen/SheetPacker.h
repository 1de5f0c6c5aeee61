#pragma once
// Packs trimmed frames into texture pages with the maximal-rectangles method (best short
// side fit). Pages never exceed the maximum side; the last page is shrunk to the smallest
// area that still holds what is left. Deterministic: the order of the input decides ties.

#include <vector>

#include "artgen/Image.h"

namespace artgen {

struct PackItem {
  int w = 0, h = 0;  // the frame's own size, without padding
  // Results:
  int x = 0, y = 0;
  int page = -1;
};

struct PageSize {
  int w = 0, h = 0;
};

// Places every item on a page with `padding` transparent pixels between neighbours.
// Returns the page sizes; an item larger than a page cannot be placed and keeps page -1.
std::vector<PageSize> packItems(std::vector<PackItem>& items, int maxSide, int padding);

}  // namespace artgen
