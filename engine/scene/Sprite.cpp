/*
 * Shows a rectangle of a texture, or a sprite frame, as a single quad. The setters for frame,
 * texture and rectangle all end in the three-argument setTextureRect, which stores the rectangle
 * and has updateLocalQuad rebuild the corners and texture coordinates. The flips rebuild them too.
 * draw() only transforms that cached quad, tints it and passes it to the renderer. The texture and
 * frame offset must therefore be set before setTextureRect is called.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Shared ending of the create functions: a sprite whose init fails is deleted at once, before it
// is autoreleased, and the caller gets null.
template <typename Init>
Sprite* makeSprite(Sprite* sprite, Init init) {
  if (!init(sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Texture2D* textureFromCache(const SceneContext* context, const std::string& file) {
  TextureCache* cache = context ? context->getTextureCache() : nullptr;
  ENGINE_ASSERT(cache, "pictures need a scene context (its texture cache)");
  return cache->addImage(file);
}

SpriteFrame* frameFromCache(const SceneContext* context, const std::string& frameName) {
  SpriteFrameCache* cache = context ? context->getSpriteFrameCache() : nullptr;
  ENGINE_ASSERT(cache, "sprite frames need a scene context (its frame cache)");
  return cache->getSpriteFrameByName(frameName);
}

// Starts from a copy of the local corner, so the texture coordinates carry over and the cached
// quad stays in node space.
Vertex corner(const AffineTransform& transform, const Vertex& local, const Color4B& color) {
  Vertex vertex = local;
  Vec2 world = transform.apply(Vec2(local.position.x, local.position.y));
  vertex.position = Vec3(world.x, world.y, 0);
  vertex.color = color;
  return vertex;
}

}  // namespace

Sprite* Sprite::create() {
  return makeSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
  return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return makeSprite(new Sprite(), [&](Sprite* s) {
    // The sprite has no parent yet, so this is the context that was current when it was
    // constructed.
    Texture2D* loaded = textureFromCache(s->getSceneContext(), file);
    return loaded && s->initWithTexture(loaded, rect, false);
  });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return makeSprite(new Sprite(), [&](Sprite* s) {
    // The null test comes first in the expression, so getContentSize is not called on a missing
    // texture.
    return texture && s->initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
  });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return makeSprite(new Sprite(),
                    [&](Sprite* s) { return texture && s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* loaded = textureFromCache(getSceneContext(), file);
  if (!loaded) return false;
  return initWithTexture(loaded, Rect(Vec2::ZERO, loaded->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* newTexture, const Rect& rect, bool rotated) {
  if (!init()) return false;
  // Set before setTextureRect, which needs the page size to compute texture coordinates.
  texture = newTexture;
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = frameFromCache(getSceneContext(), frameName);
  return frame && initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Holds the frame to the end of the method, whatever the assignments below release.
  RefPtr<SpriteFrame> keep(frame);
  spriteFrame = frame;
  texture = frame->getTexture();
  // Must precede setTextureRect, whose quad is shifted by this offset.
  frameOffset = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  // If the cache returns null for the name, the call is ignored and the sprite keeps its picture.
  setSpriteFrame(frameFromCache(getSceneContext(), frameName));
}

SpriteFrame* Sprite::getSpriteFrame() {
  if (!spriteFrame && texture) {
    // A sprite made from a bare texture has no frame until one is asked for; it is built from the
    // current fields and kept, so the next call returns the same object.
    spriteFrame =
        SpriteFrame::createWithTexture(texture.get(), textureRect, rectRotated, frameOffset, untrimmedSize);
  }
  return spriteFrame.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  if (!frame) return false;
  // Another frame object also counts as displayed if it has the same texture, rectangle and
  // rotation.
  return frame == spriteFrame.get() || (frame->getTexture() == texture.get() &&
                                        frame->getRect() == textureRect && frame->isRotated() == rectRotated);
}

void Sprite::setTexture(Texture2D* newTexture) {
  // The old frame and its offset describe the previous picture; kept, they would be returned by
  // getSpriteFrame and would shift the new quad.
  spriteFrame = nullptr;
  frameOffset = Vec2::ZERO;
  texture = newTexture;
  if (newTexture) {
    Rect whole(Vec2::ZERO, newTexture->getContentSize());
    setTextureRect(whole, false, whole.size);
  } else {
    // An empty rectangle gives the node a zero size, and draw() skips it.
    setTextureRect(Rect::ZERO, false, Size::ZERO);
  }
}

void Sprite::setTexture(const std::string& file) { setTexture(textureFromCache(getSceneContext(), file)); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmed) {
  textureRect = rect;
  rectRotated = rotated;
  untrimmedSize = untrimmed;
  // Comes before updateLocalQuad, which reads the content size back to place the trimmed picture.
  setContentSize(untrimmed);
  updateLocalQuad();
}

void Sprite::setFlippedX(bool flipped) {
  if (flippedX == flipped) return;
  flippedX = flipped;
  updateLocalQuad();
}

void Sprite::setFlippedY(bool flipped) {
  if (flippedY == flipped) return;
  flippedY = flipped;
  updateLocalQuad();
}

void Sprite::updateLocalQuad() {
  // Example: a 60 × 40 rectangle in a 100 × 80 content box with offset (5, 0) gets left = 5 + 20 =
  // 25, right = 85, bottom = 20 and top = 60. Flipped in x, left becomes 75 and right 15.
  const Size content = getContentSize();
  // The trimmed picture sits at its offset from the centre of the untrimmed one.
  float left = frameOffset.x + (content.width - textureRect.size.width) / 2;
  float bottom = frameOffset.y + (content.height - textureRect.size.height) / 2;
  float right = left + textureRect.size.width;
  float top = bottom + textureRect.size.height;
  // Mirroring moves each edge to the other side of the content box; the picture's left
  // edge then lies to the right of its right edge, which mirrors the picture.
  if (flippedX) {
    left = content.width - left;
    right = content.width - right;
  }
  if (flippedY) {
    bottom = content.height - bottom;
    top = content.height - top;
  }
  localQuad.topLeft.position = Vec3(left, top, 0);
  localQuad.bottomLeft.position = Vec3(left, bottom, 0);
  localQuad.topRight.position = Vec3(right, top, 0);
  localQuad.bottomRight.position = Vec3(right, bottom, 0);

  // Without a texture there is no page size to divide by. The positions are set already, and the
  // coordinates follow when a texture is set.
  if (!texture) return;
  const float pageWidth = static_cast<float>(texture->getPixelsWide());
  const float pageHeight = static_cast<float>(texture->getPixelsHigh());
  const float x = textureRect.origin.x;
  const float y = textureRect.origin.y;
  const float w = textureRect.size.width;
  const float h = textureRect.size.height;
  if (!rectRotated) {
    // Coordinates are fractions of the page and v grows downwards, so the top corners take v0. A
    // 32 × 64 rectangle at (32, 64) on a 256 × 128 page spans u 0.125 to 0.25 and v 0.5 to 1.
    const float u0 = x / pageWidth, u1 = (x + w) / pageWidth;
    const float v0 = y / pageHeight, v1 = (y + h) / pageHeight;
    localQuad.topLeft.u = u0, localQuad.topLeft.v = v0;
    localQuad.bottomLeft.u = u0, localQuad.bottomLeft.v = v1;
    localQuad.topRight.u = u1, localQuad.topRight.v = v0;
    localQuad.bottomRight.u = u1, localQuad.bottomRight.v = v1;
  } else {
    // Stored turned 90° clockwise in an h × w region: the picture's top-left corner is the
    // region's top-right, its bottom-left the region's top-left.
    const float u0 = x / pageWidth, u1 = (x + h) / pageWidth;
    const float v0 = y / pageHeight, v1 = (y + w) / pageHeight;
    // A 60 × 40 picture fills a region 40 wide and 60 high. Its top edge, from left to right, runs
    // down the region's right side: u stays at u1 while v goes from v0 to v1.
    localQuad.topLeft.u = u1, localQuad.topLeft.v = v0;
    localQuad.bottomLeft.u = u0, localQuad.bottomLeft.v = v0;
    localQuad.topRight.u = u1, localQuad.topRight.v = v1;
    localQuad.bottomRight.u = u0, localQuad.bottomRight.v = v1;
  }
}

// Scales the tint by the opacity in integer arithmetic, rounding down: a channel of 200 at opacity
// 128 gives 200 * 128 / 255 = 100. The alpha is the opacity itself.
Color4B Sprite::getVertexColor() const {
  const std::uint8_t opacity = getDisplayedOpacity();
  const Color3B& tint = getDisplayedColor();
  // Premultiplied, like the textures.
  return Color4B(static_cast<std::uint8_t>(tint.r * opacity / 255),
                 static_cast<std::uint8_t>(tint.g * opacity / 255),
                 static_cast<std::uint8_t>(tint.b * opacity / 255), opacity);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture || textureRect.size.width <= 0 || textureRect.size.height <= 0) return;
  const Color4B color = getVertexColor();
  // At zero opacity the premultiplied channels are zero as well, so the quad is not sent.
  if (color.a == 0) return;
  // World corners are computed anew for each draw, so moving the node needs no rebuild of
  // localQuad. The corners are listed as top left, bottom left, top right, bottom right.
  Quad world{corner(nodeToWorld, localQuad.topLeft, color), corner(nodeToWorld, localQuad.bottomLeft, color),
             corner(nodeToWorld, localQuad.topRight, color),
             corner(nodeToWorld, localQuad.bottomRight, color)};
  renderer.addQuad(world, texture.get(), getGLProgramState(), blendFunc);
}

}  // namespace engine
