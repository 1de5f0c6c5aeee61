#pragma once

#include "engine/base/AffineTransform.h"

namespace engine {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
  constexpr bool operator==(const Vec3&) const = default;
};

struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vec4() = default;
  constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  constexpr bool operator==(const Vec4&) const = default;
};

// A 4×4 matrix in column-major order, as GLSL's mat4 uniforms take it: m[column * 4 + row].
// Used for camera projections; node transforms are AffineTransform.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  constexpr bool operator==(const Mat4&) const = default;

  constexpr float at(int row, int column) const { return m[column * 4 + row]; }

  // this × other.
  constexpr Mat4 operator*(const Mat4& other) const {
    Mat4 result;
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += at(row, k) * other.at(k, column);
        result.m[column * 4 + row] = sum;
      }
    }
    return result;
  }

  // Transforms a point (w = 1) and returns x and y after the perspective divide.
  constexpr Vec2 transformPoint(Vec2 point) const {
    float x = at(0, 0) * point.x + at(0, 1) * point.y + at(0, 3);
    float y = at(1, 0) * point.x + at(1, 1) * point.y + at(1, 3);
    float w = at(3, 0) * point.x + at(3, 1) * point.y + at(3, 3);
    return w != 0 && w != 1 ? Vec2(x / w, y / w) : Vec2(x, y);
  }

  // The orthographic projection of the box [left, right] × [bottom, top] × [-near, -far]
  // onto clip space.
  static constexpr Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                                     float farPlane) {
    Mat4 result;
    result.m[0] = 2 / (right - left);
    result.m[5] = 2 / (top - bottom);
    result.m[10] = -2 / (farPlane - nearPlane);
    result.m[12] = -(right + left) / (right - left);
    result.m[13] = -(top + bottom) / (top - bottom);
    result.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
  }

  // The 2D affine transform as a 4×4 matrix (z untouched).
  static constexpr Mat4 fromAffine(const AffineTransform& t) {
    Mat4 result;
    result.m[0] = t.a;
    result.m[1] = t.b;
    result.m[4] = t.c;
    result.m[5] = t.d;
    result.m[12] = t.tx;
    result.m[13] = t.ty;
    return result;
  }

  static const Mat4 IDENTITY;
};

inline constexpr Mat4 Mat4::IDENTITY{};

}  // namespace engine
