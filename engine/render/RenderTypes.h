#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// Handles of objects living on the render device; 0 is "none".
using TextureHandle = std::uint32_t;
using ProgramHandle = std::uint32_t;
using RenderTargetHandle = std::uint32_t;

// One vertex as the sprite program takes it: position (attribute a_position), colour with
// premultiplied alpha (a_color) and texture coordinate (a_texCoord, v = 0 at the top row
// of the picture).
struct Vertex {
  Vec3 position;
  Color4B color;
  float u = 0;
  float v = 0;
};

// Four corners of a textured rectangle, already in world coordinates. The renderer draws
// it as the triangles (tl, bl, tr) and (tr, bl, br).
struct Quad {
  Vertex topLeft;
  Vertex bottomLeft;
  Vertex topRight;
  Vertex bottomRight;
};

// What a program is to the device. The built-in sprite program is made as SPRITE, which
// lets the device draw its plain batches with cheaper variants of it; every other program
// (effects, custom shaders) is CUSTOM and drawn exactly as written.
enum class ProgramKind { CUSTOM, SPRITE };

// How a texture is sampled.
enum class TextureFilter { LINEAR, NEAREST };

// One uniform value of a program state, as the device receives it.
struct UniformValue {
  enum class Type { FLOAT, VEC2, VEC4, INT, MAT4, TEXTURE };

  std::string name;
  Type type = Type::FLOAT;
  Vec4 vector;                // FLOAT uses x, VEC2 x and y, VEC4 all four
  int integer = 0;            // INT, and the texture unit for TEXTURE
  Mat4 matrix;                // MAT4
  TextureHandle texture = 0;  // TEXTURE

  bool operator==(const UniformValue&) const = default;
};

// A rectangle of whole pixels on the viewport, counted from its bottom-left corner (as GL's
// scissor takes it).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
  bool isEmpty() const { return width <= 0 || height <= 0; }
  long long area() const { return isEmpty() ? 0 : static_cast<long long>(width) * height; }
  bool intersects(const PixelRect& other) const {
    return !isEmpty() && !other.isEmpty() && x < other.x + other.width && other.x < x + width &&
           y < other.y + other.height && other.y < y + height;
  }
  // The smallest rectangle holding both.
  PixelRect unitedWith(const PixelRect& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    const int left = x < other.x ? x : other.x;
    const int bottom = y < other.y ? y : other.y;
    const int right = x + width > other.x + other.width ? x + width : other.x + other.width;
    const int top = y + height > other.y + other.height ? y + height : other.y + other.height;
    return PixelRect{left, bottom, right - left, top - bottom};
  }
};

}  // namespace engine
