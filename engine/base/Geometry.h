/*
 * Small value types for 2D positions, sizes, rectangles and colours. Arithmetic returns new
 * values, except for the compound assignments of Vec2, which change it in place. Rect is built
 * from a Vec2 and a Size and works out its edges on demand, so its tests follow any change to
 * origin or size. The constants are declared inside their type but defined after it, because a
 * type is still incomplete within its own body.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A point or a direction in points; x to the right, y upwards.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x, float y) : x(x), y(y) {}

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  Vec2& operator+=(Vec2 other) { x += other.x; y += other.y; return *this; }
  Vec2& operator-=(Vec2 other) { x -= other.x; y -= other.y; return *this; }
  Vec2& operator*=(float factor) { x *= factor; y *= factor; return *this; }
  // Compares the floats exactly, so two vectors that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; squared lengths sort in the same order as lengths, which is enough for
  // comparisons.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(Vec2 other) const { return (*this - other).length(); }
  constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
  // The unit vector in this direction; the zero vector stays zero.
  Vec2 getNormalized() const {
    // Dividing by a zero length would give NaN in both parts. (3, 4) has length 5 and gives (0.6,
    // 0.8).
    float len = length();
    return len > 0 ? Vec2(x / len, y / len) : Vec2();
  }
  // The angle from the x axis, in radians.
  float getAngle() const { return std::atan2(y, x); }

  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float width, float height) : width(width), height(height) {}
  constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
  constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
  constexpr bool operator==(const Size&) const = default;

  static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

// An axis-aligned rectangle: origin at the lower-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
  constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  // The size is not normalised: with a negative width this edge lies left of getMinX, and
  // containsPoint then holds for no point.
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  // Points on the border count as inside.
  constexpr bool containsPoint(Vec2 point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
  }
  // Rectangles that only touch along an edge count as intersecting.
  constexpr bool intersectsRect(const Rect& other) const {
    // Looks for a gap on either axis and negates the answer. The x ranges 0 to 10 and 10 to 20
    // have none, since 10 < 10 is false, so such rectangles intersect if their y ranges meet too.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
  }
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& other) const;

  static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// An 8-bit colour without alpha; a default-constructed one equals WHITE.
struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t r, std::uint8_t g, std::uint8_t b) : r(r), g(g), b(b) {}
  constexpr bool operator==(const Color3B&) const = default;

  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
  // Copies the three channels as they are; they are not multiplied by the alpha.
  constexpr Color4B(Color3B color, std::uint8_t a) : r(color.r), g(color.g), b(color.b), a(a) {}
  constexpr bool operator==(const Color4B&) const = default;
};

// Float channels, where 1 corresponds to 255 in Color4B. Nothing clamps them, so values outside 0
// to 1 are kept.
struct Color4F {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color4F() = default;
  constexpr Color4F(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
  constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine
