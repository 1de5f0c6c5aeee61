/*
 * Draws a widget's picture in one of three ways: as a plain sprite, as a nine-slice grid, or as a
 * strip cut from its left or right side. Loading a picture records its natural size, and the
 * slicing setters switch the node's content size between that and the preferred size. On each draw
 * the slicing flag is looked at first, so a visible fraction has no effect while slicing is on.
 * Both special ways cut pieces out of the sprite's local quad by fractions and hand them to the
 * renderer one quad at a time.
 */
#include "engine/ui/PictureRenderer.h"
#include "engine/scene/SceneContext.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::ui {

namespace {

struct QuadExtent {
  float minX, minY, maxX, maxY;
};

// Two opposite corners are enough because the quad is an upright rectangle in the sprite's space.
QuadExtent extentOf(const Quad& quad) {
  return {quad.bottomLeft.position.x, quad.bottomLeft.position.y, quad.topRight.position.x,
          quad.topRight.position.y};
}

// The texture coordinate at the fractions (s, t) of the quad's width and height; the quad is
// a rectangle in the sprite's space, so interpolating its corners is exact even for frames
// stored rotated in their sheet.
void textureCoordinateAt(const Quad& quad, float s, float t, float& u, float& v) {
  // The four weights add up to 1; at s = 1, t = 0 only the bottom right corner counts.
  float bl = (1 - s) * (1 - t), br = s * (1 - t), tl = (1 - s) * t, tr = s * t;
  u = quad.bottomLeft.u * bl + quad.bottomRight.u * br + quad.topLeft.u * tl + quad.topRight.u * tr;
  v = quad.bottomLeft.v * bl + quad.bottomRight.v * br + quad.topLeft.v * tl + quad.topRight.v * tr;
}

}  // namespace

PictureRenderer* PictureRenderer::create() {
  auto* renderer = new PictureRenderer();
  if (!renderer->init()) {
    delete renderer;
    return nullptr;
  }
  renderer->autorelease();
  return renderer;
}

bool PictureRenderer::loadPicture(const std::string& name, TextureResType type) {
  pictureName = name;
  pictureType = type;
  // The old texture goes first, so that a texture present after setTexture(name) can only be the
  // new one.
  setTexture(static_cast<Texture2D*>(nullptr));
  bool found = true;
  if (!name.empty()) {
    if (type == TextureResType::PLIST) {
      SpriteFrameCache* frames = getSceneContext() ? getSceneContext()->getSpriteFrameCache() : nullptr;
      if (SpriteFrame* frame = frames ? frames->getSpriteFrameByName(name) : nullptr) {
        setSpriteFrame(frame);
      } else {
        found = false;
      }
    } else {
      setTexture(name);
      found = getTexture() != nullptr;
    }
  }
  // Clearing the name as well makes hasPicture() false and the picture size zero.
  if (!found) {
    setTexture(static_cast<Texture2D*>(nullptr));
    pictureName.clear();
  }
  // Read before the next line, which overwrites the content size with the preferred size;
  // setSliced(false) later restores this value.
  pictureSize = pictureName.empty() ? Size::ZERO : getContentSize();
  if (sliced) Sprite::setContentSize(preferredSize);
  return found;
}

void PictureRenderer::setSliced(bool value) {
  sliced = value;
  Sprite::setContentSize(sliced ? preferredSize : pictureSize);
}

// Only negative borders are corrected here. The upper limit depends on the picture, which may be
// loaded later, so drawSliced applies it.
void PictureRenderer::setCapInsets(float left, float top, float right, float bottom) {
  insets = {std::max(0.0f, left), std::max(0.0f, top), std::max(0.0f, right), std::max(0.0f, bottom)};
}

void PictureRenderer::copySlicing(const PictureRenderer& other) {
  insets = other.insets;
  preferredSize = other.preferredSize;
  // Comes last because setSliced reads the preferred size just copied.
  setSliced(other.sliced);
}

void PictureRenderer::setPreferredSize(const Size& size) {
  preferredSize = size;
  if (sliced) Sprite::setContentSize(preferredSize);
}

void PictureRenderer::setVisibleFraction(float fraction, bool fromRight) {
  visibleFraction = std::clamp(fraction, 0.0f, 1.0f);
  fractionFromRight = fromRight;
}

Color4B PictureRenderer::premultipliedColor() const {
  const Color3B& color = getDisplayedColor();
  unsigned alpha = getDisplayedOpacity();
  // Integer arithmetic rounds down: channel 200 at opacity 128 gives 25600 / 255 = 100.
  auto scale = [alpha](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * alpha / 255); };
  return {scale(color.r), scale(color.g), scale(color.b), static_cast<std::uint8_t>(alpha)};
}

void PictureRenderer::emitPart(Renderer& renderer, const AffineTransform& nodeToWorld, float s0, float s1,
                               float t0, float t1, const Rect& at, const Color4B& color) {
  // Drops grid cells without area, such as the middle column when the borders fill the whole
  // width.
  if (at.size.width <= 0 || at.size.height <= 0) return;
  const Quad& local = getLocalQuad();
  auto corner = [&](float s, float t, float x, float y) {
    Vertex vertex;
    Vec2 world = nodeToWorld.apply(Vec2(x, y));
    vertex.position = Vec3(world.x, world.y, 0);
    vertex.color = color;
    textureCoordinateAt(local, s, t, vertex.u, vertex.v);
    return vertex;
  };
  Quad quad;
  quad.bottomLeft = corner(s0, t0, at.getMinX(), at.getMinY());
  quad.bottomRight = corner(s1, t0, at.getMaxX(), at.getMinY());
  quad.topLeft = corner(s0, t1, at.getMinX(), at.getMaxY());
  quad.topRight = corner(s1, t1, at.getMaxX(), at.getMaxY());
  renderer.addQuad(quad, getTexture(), getGLProgramState(), getBlendFunc());
}

void PictureRenderer::drawSliced(Renderer& renderer, const AffineTransform& nodeToWorld,
                                 const Color4B& color) {
  QuadExtent extent = extentOf(getLocalQuad());
  float pictureWidth = extent.maxX - extent.minX;
  float pictureHeight = extent.maxY - extent.minY;
  // Also keeps the divisions by the picture's size below from dividing by zero.
  if (pictureWidth <= 0 || pictureHeight <= 0) return;

  Insets caps = insets;
  if (caps.left + caps.right + caps.top + caps.bottom == 0) {
    caps = {pictureWidth / 3, pictureHeight / 3, pictureWidth / 3, pictureHeight / 3};
  }
  // Left and bottom take their share first and the opposite border gets what remains: in a picture
  // 40 wide, borders of 30 and 20 become 30 and 10.
  caps.left = std::min(caps.left, pictureWidth);
  caps.right = std::min(caps.right, pictureWidth - caps.left);
  caps.bottom = std::min(caps.bottom, pictureHeight);
  caps.top = std::min(caps.top, pictureHeight - caps.bottom);

  // Borders shrink together when the preferred size is smaller than both borders.
  float width = preferredSize.width, height = preferredSize.height;
  // With borders of 30 and 30 and a width of 40 the factor is 40 / 60, so each border is drawn
  // about 20 wide.
  float shrinkX =
      caps.left + caps.right > width && caps.left + caps.right > 0 ? width / (caps.left + caps.right) : 1;
  float shrinkY =
      caps.bottom + caps.top > height && caps.bottom + caps.top > 0 ? height / (caps.bottom + caps.top) : 1;

  // xs and ys are the grid lines in the drawn box, ss and ts the matching fractions of the
  // picture. A picture 90 wide with borders of 30, drawn 200 wide, gives xs 0, 30, 170, 200 and ss
  // 0, 1/3, 2/3, 1. The fractions use the unshrunk borders, so a shrunk border still shows all of
  // its artwork, only smaller.
  float xs[4] = {0, caps.left * shrinkX, width - caps.right * shrinkX, width};
  float ys[4] = {0, caps.bottom * shrinkY, height - caps.top * shrinkY, height};
  float ss[4] = {0, caps.left / pictureWidth, 1 - caps.right / pictureWidth, 1};
  float ts[4] = {0, caps.bottom / pictureHeight, 1 - caps.top / pictureHeight, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Rect at(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
      emitPart(renderer, nodeToWorld, ss[column], ss[column + 1], ts[row], ts[row + 1], at, color);
    }
  }
}

void PictureRenderer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!getTexture()) return;
  if (!sliced && visibleFraction >= 1) {
    Sprite::draw(renderer, nodeToWorld);
    return;
  }
  Color4B color = premultipliedColor();
  if (sliced) {
    drawSliced(renderer, nodeToWorld, color);
    return;
  }
  if (visibleFraction <= 0) return;
  QuadExtent extent = extentOf(getLocalQuad());
  float width = extent.maxX - extent.minX;
  float height = extent.maxY - extent.minY;
  float shown = width * visibleFraction;
  // The strip and its texture range are cut on the same side, so the picture is not squeezed: a
  // quarter of a width of 200 from the right draws fractions 0.75 to 1 in the last 50 points.
  if (fractionFromRight) {
    emitPart(renderer, nodeToWorld, 1 - visibleFraction, 1, 0, 1,
             Rect(extent.maxX - shown, extent.minY, shown, height), color);
  } else {
    emitPart(renderer, nodeToWorld, 0, visibleFraction, 0, 1, Rect(extent.minX, extent.minY, shown, height),
             color);
  }
}

}  // namespace engine::ui
