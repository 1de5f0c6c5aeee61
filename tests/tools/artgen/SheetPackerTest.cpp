/*
 * Feeds lists of frame sizes to artgen::packItems and checks the page and position it writes into
 * each item, along with the page sizes it returns. The larger tests don't expect particular
 * positions: expectValidPacking checks the rules every packing must keep, so the packing method
 * can change without breaking them. Input sizes come from a seeded generator, which makes a
 * failure repeatable.
 */
#include "artgen/SheetPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using artgen::PackItem;
using artgen::PageSize;

constexpr int kMax = 2048;
constexpr int kPadding = 2;

// Sizes spread like a real sheet: many small frames, some large ones.
std::vector<PackItem> mixedItems(int count, unsigned seed) {
  std::vector<PackItem> items(static_cast<size_t>(count));
  unsigned s = seed;
  for (PackItem& it : items) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same sizes on every platform
    // with 32-bit unsigned. The shift by 8 drops the low bits, which repeat after few steps in
    // such a generator. Widths come out from 8 to 307, heights from 8 to 267.
    s = s * 1103515245u + 12345u;
    it.w = 8 + int((s >> 8) % 300);
    s = s * 1103515245u + 12345u;
    it.h = 8 + int((s >> 8) % 260);
  }
  return items;
}

// Both axes must collide for a conflict. In the same rows, a frame 10 wide at x 0 conflicts with
// one at x 11 but not with one at x 12, since 0 + 10 + 2 is 12.
bool overlap(const PackItem& a, const PackItem& b) {
  // With the padding every frame keeps to itself.
  return a.page == b.page && a.x < b.x + b.w + kPadding && b.x < a.x + a.w + kPadding &&
         a.y < b.y + b.h + kPadding && b.y < a.y + a.h + kPadding;
}

void expectValidPacking(const std::vector<PackItem>& items, const std::vector<PageSize>& pages) {
  for (const PageSize& p : pages) {
    EXPECT_LE(p.w, kMax);
    EXPECT_LE(p.h, kMax);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const PackItem& a = items[i];
    // The page is used as an index below, so a bad one has to end the check here.
    ASSERT_GE(a.page, 0) << "item " << i << " " << a.w << "x" << a.h << " was not placed";
    ASSERT_LT(a.page, int(pages.size()));
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.w, pages[size_t(a.page)].w) << "item " << i;
    EXPECT_LE(a.y + a.h, pages[size_t(a.page)].h) << "item " << i;
    for (size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(overlap(a, items[j])) << "items " << i << " and " << j;
  }
}

TEST(SheetPackerTest, PlacesEveryFrameWithoutOverlapOnPagesWithinTheLimit) {
  struct Case {
    int count;
    unsigned seed;
  };
  for (const Case& c : {Case{1, 1}, Case{40, 2}, Case{300, 3}, Case{500, 4}}) {
    std::vector<PackItem> items = mixedItems(c.count, c.seed);
    const std::vector<PageSize> pages = artgen::packItems(items, kMax, kPadding);
    SCOPED_TRACE(c.count);
    expectValidPacking(items, pages);
  }
}

TEST(SheetPackerTest, SpreadsOverSeveralPagesWhenOneIsFull) {
  // Two frames and their padding take 2004 of the 2048 pixels and a third would not fit, so a page
  // holds 2 × 2. Nine frames fill pages of 4, 4 and 1.
  std::vector<PackItem> items(9, PackItem{1000, 1000});
  const std::vector<PageSize> pages = artgen::packItems(items, kMax, kPadding);
  // Four 1000-pixel frames fill a 2048 page.
  EXPECT_EQ(pages.size(), 3u);
  expectValidPacking(items, pages);
}

TEST(SheetPackerTest, AFrameLargerThanAPageIsLeftOutAndTheRestIsPacked) {
  std::vector<PackItem> items = {{30, 30}, {kMax + 10, 20}, {40, 10}, {10, kMax}};
  artgen::packItems(items, kMax, kPadding);
  EXPECT_EQ(items[1].page, -1);
  // Exactly the page size plus the padding does not fit either.
  EXPECT_EQ(items[3].page, -1);
  EXPECT_EQ(items[0].page, 0);
  EXPECT_EQ(items[2].page, 0);
}

TEST(SheetPackerTest, TheSameFramesAlwaysLandInTheSamePlaces) {
  std::vector<PackItem> a = mixedItems(200, 9), b = mixedItems(200, 9);
  const std::vector<PageSize> pa = artgen::packItems(a, kMax, kPadding);
  const std::vector<PageSize> pb = artgen::packItems(b, kMax, kPadding);
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].page, b[i].page);
  }
}

TEST(SheetPackerTest, TheLastPageIsShrunkToWhatItHolds) {
  std::vector<PackItem> items(4, PackItem{100, 50});
  const std::vector<PageSize> pages = artgen::packItems(items, kMax, kPadding);
  ASSERT_EQ(pages.size(), 1u);
  // Far smaller than a full page, and at least as large as the frames themselves.
  EXPECT_LE(pages[0].w * pages[0].h, 4 * 102 * 52 * 3);
  // The frames alone cover 20000 pixels. The upper bound, three times their padded area, is 63648,
  // against 4194304 for a full page.
  EXPECT_GE(pages[0].w * pages[0].h, 4 * 100 * 50);
}

}  // namespace
