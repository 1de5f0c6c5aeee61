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

}  // namespace engine
