/*
 * Assigns each item a page and a position by working through a list of indices sorted from large
 * to small. While items are pending, it tries bins of several widths for all of them at once, and
 * fills a page of the maximum side if no width takes them all. A Bin tracks the empty space of one
 * page, and fill connects it to the items by asking for a spot, claiming it and writing the
 * result. Sizes inside a bin include the padding, whereas the items keep their own size.
 */
#include "artgen/SheetPacker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace artgen {

namespace {

// The free rectangles may overlap one another; each is as large as the placed items allow. usedW
// and usedH are the furthest right and bottom edges reached so far, padding included.
struct Bin {
  int w, h;
  std::vector<IntRect> freeRects;
  int usedW = 0, usedH = 0;

  Bin(int width, int height) : w(width), h(height) { freeRects.push_back(IntRect{0, 0, width, height}); }

  // Picks the free rectangle with the smallest leftover on its tighter side, then on the other.
  // For a 10 × 10 request, 12 × 30 leaves 2 and beats 15 × 15, which leaves 5. An exact tie keeps
  // the earlier entry, and out is untouched when nothing fits.
  bool find(int rw, int rh, IntRect& out) const {
    int bestShort = INT_MAX, bestLong = INT_MAX;
    bool found = false;
    for (const IntRect& f : freeRects) {
      if (f.w >= rw && f.h >= rh) {
        const int dw = f.w - rw, dh = f.h - rh;
        const int s = std::min(dw, dh), l = std::max(dw, dh);
        // Ties go to the lowest, then leftmost spot: pages fill from the top-left.
        if (s < bestShort || (s == bestShort && l < bestLong)) {
          bestShort = s;
          bestLong = l;
          out = IntRect{f.x, f.y, rw, rh};
          found = true;
        }
      }
    }
    return found;
  }

  // Strict comparisons: rectangles that merely share an edge do not intersect, so a neighbour is
  // not split needlessly.
  static bool intersects(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
  static bool contains(const IntRect& outer, const IntRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  }

  // Replaces each free rectangle that r cuts by up to four strips, each spanning the full height
  // or width of the old one. Placing 30 × 20 in the corner of an empty 100 × 100 bin leaves 70 ×
  // 100 on the right and 100 × 80 below, which overlap.
  void place(const IntRect& r) {
    std::vector<IntRect> next;
    next.reserve(freeRects.size() + 4);
    for (const IntRect& f : freeRects) {
      if (!intersects(f, r)) {
        next.push_back(f);
        continue;
      }
      if (r.x > f.x) next.push_back(IntRect{f.x, f.y, r.x - f.x, f.h});
      if (r.x + r.w < f.x + f.w) next.push_back(IntRect{r.x + r.w, f.y, f.x + f.w - r.x - r.w, f.h});
      if (r.y > f.y) next.push_back(IntRect{f.x, f.y, f.w, r.y - f.y});
      if (r.y + r.h < f.y + f.h) next.push_back(IntRect{f.x, r.y + r.h, f.w, f.y + f.h - r.y - r.h});
    }
    // Drop free rectangles that lie inside others.
    std::vector<IntRect> pruned;
    pruned.reserve(next.size());
    for (size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      for (size_t j = 0; j < next.size() && !inside; ++j) {
        if (i == j) continue;
        // Equal rectangles contain each other, so the index decides and the first copy survives.
        // Without that test both would be dropped and their space lost.
        if (contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i)) inside = true;
      }
      if (!inside) pruned.push_back(next[i]);
    }
    freeRects.swap(pruned);
    usedW = std::max(usedW, r.x + r.w);
    usedH = std::max(usedH, r.y + r.h);
  }
};

// Packs as many of `order` (indices into items) as fit into one bin; returns the placed ones.
std::vector<size_t> fill(std::vector<PackItem>& items, const std::vector<size_t>& order, Bin& bin,
                         int padding, int page) {
  std::vector<size_t> placed;
  for (size_t idx : order) {
    PackItem& it = items[idx];
    IntRect r;
    // The padding is added on the right and bottom of the cell, with the item at its top left. An
    // item that does not fit is skipped, and smaller ones after it still get their chance.
    if (bin.find(it.w + padding, it.h + padding, r)) {
      bin.place(r);
      it.x = r.x;
      it.y = r.y;
      it.page = page;
      placed.push_back(idx);
    }
  }
  return placed;
}

}  // namespace

std::vector<PageSize> packItems(std::vector<PackItem>& items, int maxSide, int padding) {
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // Large items go first, while space is least broken up. The stable sort leaves full ties in
  // input order, which keeps the result repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int ma = std::max(items[a].w, items[a].h), mb = std::max(items[b].w, items[b].h);
    if (ma != mb) return ma > mb;
    return items[a].w * items[a].h > items[b].w * items[b].h;
  });
  std::vector<size_t> pending;
  for (size_t i : order) {
    // Clears results of an earlier call; the leftover pass below also relies on -1 meaning not
    // placed. Items too large even for an empty page stay out of pending.
    items[i].page = -1;
    if (items[i].w + padding <= maxSide && items[i].h + padding <= maxSide) pending.push_back(i);
  }

  std::vector<PageSize> pages;
  while (!pending.empty()) {
    const int page = int(pages.size());
    long long area = 0;
    for (size_t i : pending) area += (long long)(items[i].w + padding) * (items[i].h + padding);

    // Try narrow bins first: the one with the least area that takes everything left wins.
    bool done = false;
    // A larger total area cannot fit on one page, so the trials would be wasted.
    if (area <= (long long)maxSide * maxSide) {
      int bestArea = INT_MAX, bestW = 0;
      const int side = int(std::sqrt(double(area)));
      // Widths go in steps of 64 from just below the side of a square of that area. An area of
      // 90000 gives side 300 and start 256, and with a maxSide of 2048 the widths 256 to 640 are
      // tried.
      const int start = std::max(64, (side / 64) * 64);
      const int stop = std::min(maxSide, std::max(start, 2 * side));
      for (int w = start; w <= stop + 63; w += 64) {
        if (w > maxSide) break;
        // fill writes positions, so each trial works on a copy and a rejected width leaves the
        // items unchanged.
        std::vector<PackItem> trial = items;
        Bin bin(w, maxSide);
        if (fill(trial, pending, bin, padding, page).size() == pending.size()) {
          const int a = bin.usedW * bin.usedH;
          if (a < bestArea) {
            bestArea = a;
            bestW = w;
          }
        }
      }
      if (bestW > 0) {
        // Repeating the winning width with the same order gives the same layout, this time in the
        // real items.
        Bin bin(bestW, maxSide);
        fill(items, pending, bin, padding, page);
        pages.push_back(PageSize{bin.usedW, bin.usedH});
        pending.clear();
        done = true;
      }
    }
    if (!done) {
      Bin bin(maxSide, maxSide);
      std::vector<size_t> placed = fill(items, pending, bin, padding, page);
      // Ends the loop if a pass makes no progress, since pending would never shrink.
      if (placed.empty()) break;
      std::vector<size_t> rest;
      for (size_t i : pending)
        if (items[i].page < 0) rest.push_back(i);
      pending.swap(rest);
      pages.push_back(PageSize{bin.usedW, bin.usedH});
    }
  }
  return pages;
}

}  // namespace artgen
