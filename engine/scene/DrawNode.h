#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

// Untextured shapes (lines, rectangles, dots, polygons) kept as triangles in the node's
// coordinates and drawn through the renderer with its white texture, so they batch like
// sprites. Colours are straight alpha (converted when drawn). Shapes accumulate until clear().
class DrawNode : public Node {
 public:
  [[nodiscard]] static DrawNode* create();

  // A line of the given width (at least 1 point).
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 1);
  // The outline of the rectangle between two corners.
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // A filled circle.
  void drawDot(const Vec2& position, float radius, const Color4F& color);
  // A convex polygon, filled with fillColor, outlined with borderWidth of borderColor.
  void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
  void clear();

  void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc; }
  std::size_t getTriangleCount() const { return indices.size() / 3; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  DrawNode() = default;
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
  void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);

  std::vector<Vertex> localVertices;
  std::vector<std::uint16_t> indices;
  std::vector<Vertex> worldVertices;  // reused each frame
  BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
