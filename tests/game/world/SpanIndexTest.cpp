/*
 * Checks span queries against a brute-force scan over the same boxes. The boxes and queries come
 * from a generator with a fixed seed, and each answer must be sorted, free of repeats and contain
 * whatever the scan finds. Extra candidates are accepted, which is why inclusion is tested and not
 * equality.
 */
#include "game/world/SpanIndex.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Random.h"

namespace {

// Every box whose x span meets the query, found by testing them all.
std::vector<std::size_t> byHand(const std::vector<engine::Rect>& boxes, float minX, float maxX) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Both ends are inclusive, so a box spanning 0..10 meets a query of 10..20.
    if (boxes[i].getMaxX() >= minX && boxes[i].getMinX() <= maxX) found.push_back(i);
  }
  return found;
}

// std::includes needs both ranges sorted; byHand yields ascending indices by construction, and the
// test checks the order of the query's result first.
bool holdsAll(const std::vector<std::size_t>& candidates, const std::vector<std::size_t>& wanted) {
  return std::includes(candidates.begin(), candidates.end(), wanted.begin(), wanted.end());
}

TEST(SpanIndexTest, AQueryFindsEveryBoxItsSpanMeetsInOrderAndOnce) {
  engine::Random::getInstance().seed(7);
  std::vector<engine::Rect> boxes;
  for (int i = 0; i < 500; ++i) {
    const float x = static_cast<float>(engine::random(-2000, 40000));
    // One box in ten may be up to 900 wide, so long spans are mixed with short ones.
    const float width = static_cast<float>(engine::random(0, i % 10 == 0 ? 900 : 60));
    boxes.emplace_back(x, 120, width, 60);
  }
  // Far off the street, and empty.
  boxes.emplace_back(123456, 0, 10, 10);
  boxes.emplace_back(0, 0, 0, 0);
  SpanIndex index;
  index.build(boxes);
  std::vector<std::size_t> found;
  for (int q = 0; q < 300; ++q) {
    const float minX = static_cast<float>(engine::random(-3000, 130000));
    const float maxX = minX + static_cast<float>(engine::random(0, 400));
    index.query(minX, maxX, found);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "each once";
    EXPECT_TRUE(holdsAll(found, byHand(boxes, minX, maxX))) << minX << ".." << maxX;
  }
  // Away from the crowd a query lists only its neighbours.
  index.query(123450, 123470, found);
  EXPECT_LT(found.size(), 20u);
  index.query(10, 5, found);
  EXPECT_TRUE(found.empty()) << "an empty span";
}

TEST(SpanIndexTest, AnEmptyIndexFindsNothing) {
  SpanIndex index;
  index.build({});
  // The leftover 3 shows that a query replaces the old contents of the output vector.
  std::vector<std::size_t> found{3};
  index.query(0, 100, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
