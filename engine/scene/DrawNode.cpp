/*
 * Turns shapes into coloured triangles in the node's own coordinates and passes them to the
 * renderer as one batch. The shape methods all end in addTriangle, which appends three vertices
 * with premultiplied colours and their three indices. draw then fills worldVertices with copies
 * that carry the node's transform, tint and opacity at that moment. The stored vertices are not
 * altered by drawing, so moving or fading the node needs no rebuilding.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>
#include <limits>

#include "engine/base/Angles.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

std::uint8_t toByte(float value) {
  float clamped = value < 0 ? 0 : (value > 1 ? 1 : value);
  return static_cast<std::uint8_t>(std::lround(clamped * 255));
}

// Straight-alpha colour → the premultiplied vertex colour the sprite program expects.
Color4B premultiplied(const Color4F& color) {
  // Alpha is multiplied in before rounding: red 1 at alpha 0.5 becomes (128, 0, 0, 128).
  return Color4B(toByte(color.r * color.a), toByte(color.g * color.a), toByte(color.b * color.a),
                 toByte(color.a));
}

// Segments of a circle of this radius: enough to look round, few for small dots.
int segmentsFor(float radius) {
  // Radius 40 gives 30 segments; radius 10 would give 8 and is raised to 12; large dots stop at
  // 64.
  int segments = static_cast<int>(std::ceil(radius * 0.75f));
  return segments < 12 ? 12 : (segments > 64 ? 64 : segments);
}

}  // namespace

DrawNode* DrawNode::create() {
  auto* node = new DrawNode();
  return autoreleasedIfInitialised(node, node->init());
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
  // Indices are 16 bits wide and triangles share no vertices, so a node holds at most 21845
  // triangles (65535 vertices).
  ENGINE_ASSERT(localVertices.size() + 3 <= std::numeric_limits<std::uint16_t>::max(), "draw node is full");
  Color4B vertexColor = premultiplied(color);
  auto base = static_cast<std::uint16_t>(localVertices.size());
  for (const Vec2& point : {a, b, c}) {
    Vertex vertex;
    vertex.position = Vec3(point.x, point.y, 0);
    vertex.color = vertexColor;
    localVertices.push_back(vertex);
  }
  for (std::uint16_t k = 0; k < 3; ++k) indices.push_back(static_cast<std::uint16_t>(base + k));
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color) {
  // The quad is split along the diagonal from a to c, so the corners must be given in order around
  // its edge.
  addTriangle(a, b, c, color);
  addTriangle(a, c, d, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width) {
  Vec2 direction = (to - from).getNormalized();
  // Without a direction there is no side to widen the line towards, so nothing is added.
  if (direction == Vec2::ZERO) return;
  float half = (width < 1 ? 1 : width) / 2;
  // The direction turned by 90 degrees, half the width long. From (0, 0) to (10, 0) at width 4 it
  // is (0, 2), so the quad spans y from -2 to 2.
  Vec2 side(-direction.y * half, direction.x * half);
  addQuad(from + side, from - side, to - side, to + side, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Vec2 a = origin, b(destination.x, origin.y), c = destination, d(origin.x, destination.y);
  drawLine(a, b, color);
  drawLine(b, c, color);
  drawLine(c, d, color);
  drawLine(d, a, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  int segments = segmentsFor(radius);
  float step = 2 * kPi / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    Vec2 a = position + Vec2(std::cos(step * i), std::sin(step * i)) * radius;
    Vec2 b = position + Vec2(std::cos(step * (i + 1)), std::sin(step * (i + 1))) * radius;
    addTriangle(position, a, b, color);
  }
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
  // A fan around the first vertex: five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4, and
  // fewer than three give none. A fan fills the outline correctly only if it is convex.
  for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
  if (fillColor.a > 0) drawSolidPoly(vertices, count, fillColor);
  if (borderWidth > 0 && borderColor.a > 0) {
    // The modulo closes the outline: with four vertices the last line runs from 3 back to 0.
    for (int i = 0; i < count; ++i)
      drawLine(vertices[i], vertices[(i + 1) % count], borderColor, borderWidth);
  }
}

void DrawNode::clear() {
  localVertices.clear();
  indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (indices.empty()) return;
  const std::uint8_t opacity = getDisplayedOpacity();
  const Color3B& tint = getDisplayedColor();
  worldVertices.resize(localVertices.size());
  for (std::size_t i = 0; i < localVertices.size(); ++i) {
    Vertex vertex = localVertices[i];
    Vec2 world = nodeToWorld.apply(Vec2(vertex.position.x, vertex.position.y));
    vertex.position = Vec3(world.x, world.y, 0);
    // The colours are premultiplied, so opacity scales red, green and blue as well as alpha, while
    // the tint leaves alpha alone. Each division truncates: 200 with tint 128 and opacity 128
    // becomes 100, then 50.
    vertex.color = Color4B(static_cast<std::uint8_t>(vertex.color.r * tint.r / 255 * opacity / 255),
                           static_cast<std::uint8_t>(vertex.color.g * tint.g / 255 * opacity / 255),
                           static_cast<std::uint8_t>(vertex.color.b * tint.b / 255 * opacity / 255),
                           static_cast<std::uint8_t>(vertex.color.a * opacity / 255));
    // One texture point for all vertices, so the shape's colour comes from the vertices alone.
    vertex.u = vertex.v = 0.5f;
    worldVertices[i] = vertex;
  }
  renderer.addTriangles(worldVertices.data(), worldVertices.size(), indices.data(), indices.size(),
                        renderer.getWhiteTexture(), getGLProgramState(), blendFunc);
}

}  // namespace engine
