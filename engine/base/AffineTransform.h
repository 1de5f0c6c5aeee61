#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Nodes use it for their
// place in the tree (node → parent, node → world); it is cheap enough to rebuild for every
// node in every frame.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(float a, float b, float c, float d, float tx, float ty)
      : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}
  constexpr bool operator==(const AffineTransform&) const = default;

  constexpr Vec2 apply(Vec2 point) const {
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
  }
  // Applies the linear part only (for directions and sizes).
  constexpr Vec2 applyToVector(Vec2 vector) const {
    return {a * vector.x + c * vector.y, b * vector.x + d * vector.y};
  }
  // The smallest axis-aligned rectangle holding the transformed rectangle.
  Rect apply(const Rect& rect) const;

  // this ∘ inner: first `inner`, then this.
  constexpr AffineTransform concat(const AffineTransform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  // The inverse. A singular transform (a zero scale) has none; it gives the zero transform
  // rather than infinities.
  AffineTransform inverse() const {
    float determinant = a * d - b * c;
    if (determinant == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }

  static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::apply(const Rect& rect) const {
  Vec2 corners[4] = {apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                     apply(Vec2(rect.getMinX(), rect.getMaxY())),
                     apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& corner : corners) {
    minX = corner.x < minX ? corner.x : minX;
    maxX = corner.x > maxX ? corner.x : maxX;
    minY = corner.y < minY ? corner.y : minY;
    maxY = corner.y > maxY ? corner.y : maxY;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
