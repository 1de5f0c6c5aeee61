/*
 * Builds sprite frames, each tying a rectangle of a texture to its trimming data. The short
 * factory, the file-based one and clone all end in the long createWithTexture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // Untrimmed: the offset is zero and the original size is the rectangle's own.
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  auto* frame = new SpriteFrame();
  frame->texture = texture;
  frame->rect = rect;
  frame->rotated = rotated;
  frame->offset = offset;
  frame->originalSize = originalSize;
  // The caller gets no reference of its own and must retain the frame to keep it.
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& pictureFile, const Rect& rect) {
  SceneContext* context = SceneContext::getCurrent();
  TextureCache* cache = context ? context->getTextureCache() : nullptr;
  Texture2D* texture = cache ? cache->addImage(pictureFile) : nullptr;
  return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::clone() const {
  // The copy shares the texture; only the frame's own fields are duplicated.
  return createWithTexture(texture.get(), rect, rotated, offset, originalSize);
}

void SpriteFrame::setTexture(Texture2D* value) { texture = value; }

}  // namespace engine
