/*
 * Pins down the edge rules of rectangles, given as x, y, width and height, and the arithmetic of
 * vectors. The border belongs to the rectangle for points and for overlap alike.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, ContainsPointIncludesTheBorder) {
  Rect rect(10, 20, 30, 40);
  struct Case {
    Vec2 point;
    bool inside;
  };
  // The rectangle spans x 10 to 40 and y 20 to 60, so {40, 60} is its far corner.
  const Case cases[] = {
      {{10, 20}, true},      {{40, 60}, true},      {{25, 40}, true},     {{9.99f, 30}, false},
      {{40.01f, 30}, false}, {{25, 60.01f}, false}, {{25, 19.9f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
  }
}

TEST(RectTest, TouchingRectanglesIntersect) {
  Rect rect(0, 0, 10, 10);
  EXPECT_TRUE(rect.intersectsRect(Rect(10, 0, 5, 5)));   // shares the right edge
  EXPECT_TRUE(rect.intersectsRect(Rect(-5, 10, 5, 5)));  // shares a corner
  EXPECT_TRUE(rect.intersectsRect(Rect(2, 2, 1, 1)));    // inside
  EXPECT_FALSE(rect.intersectsRect(Rect(10.5f, 0, 5, 5)));
  EXPECT_FALSE(rect.intersectsRect(Rect(0, -6, 5, 5)));
}

TEST(RectTest, UnionCoversBoth) {
  // The union runs from x 0 to 25 and from y -5 to 10, hence width 25 and height 15.
  EXPECT_EQ(Rect(0, 0, 10, 10).unionWithRect(Rect(5, -5, 20, 5)), Rect(0, -5, 25, 15));
}

TEST(Vec2Test, NormalizingZeroGivesZero) {
  // Dividing by the zero length would give NaN, which would fail this comparison.
  EXPECT_EQ(Vec2().getNormalized(), Vec2());
  Vec2 unit = Vec2(3, 4).getNormalized();
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.8f);
  EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5.0f);
}

}  // namespace
}  // namespace engine
