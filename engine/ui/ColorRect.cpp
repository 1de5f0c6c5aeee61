/*
 * Draws a node's rectangle as one quad of a white texture, coloured through its vertices.
 */
#include "engine/ui/ColorRect.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

ColorRect* ColorRect::create() {
  auto* rect = new ColorRect();
  if (!rect->init()) {
    delete rect;
    return nullptr;
  }
  rect->autorelease();
  return rect;
}

void ColorRect::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  unsigned alpha = getDisplayedOpacity();
  const Size& size = getContentSize();
  // Nothing is queued for a fully transparent or empty rectangle.
  if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
  const Color3B& tint = getDisplayedColor();
  auto premultiply = [alpha](std::uint8_t channel) {
    // The blend mode used below expects colours already multiplied by alpha. A channel of 200 at
    // alpha 128 becomes 200 * 128 / 255 = 100.
    return static_cast<std::uint8_t>(channel * alpha / 255);
  };
  Color4B color(premultiply(tint.r), premultiply(tint.g), premultiply(tint.b),
                static_cast<std::uint8_t>(alpha));
  auto corner = [&](float x, float y) {
    Vertex vertex;
    Vec2 world = nodeToWorld.apply(Vec2(x, y));
    vertex.position = Vec3(world.x, world.y, 0);
    vertex.color = color;
    return vertex;
  };
  // The corners go top left, bottom left, top right, bottom right, with y growing upwards.
  Quad quad{corner(0, size.height), corner(0, 0), corner(size.width, size.height), corner(size.width, 0)};
  renderer.addQuad(quad, renderer.getWhiteTexture(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace engine::ui
