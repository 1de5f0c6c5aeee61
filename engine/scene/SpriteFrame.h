#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Texture2D;

// A picture inside a texture: the rectangle of a sprite sheet page it occupies.
// Trimmed pictures keep their original size and the offset of the trimmed centre from the
// original centre (y up), so a sprite shows them where the untrimmed picture would be.
// A rotated frame is stored turned 90° clockwise in the page: its rectangle's size is the
// picture's size as displayed; in the page it occupies height × width.
class SpriteFrame : public Ref {
 public:
  // rect in points (= pixels) of the texture.
  [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                      const Vec2& offset, const Size& originalSize);
  // The texture from a picture file through the texture cache; none if it cannot be loaded.
  [[nodiscard]] static SpriteFrame* create(const std::string& pictureFile, const Rect& rect);

  SpriteFrame* clone() const;

  Texture2D* getTexture() const { return texture.get(); }
  void setTexture(Texture2D* value);
  const Rect& getRect() const { return rect; }
  void setRect(const Rect& value) { rect = value; }
  bool isRotated() const { return rotated; }
  void setRotated(bool value) { rotated = value; }
  const Vec2& getOffset() const { return offset; }
  void setOffset(const Vec2& value) { offset = value; }
  const Size& getOriginalSize() const { return originalSize; }
  void setOriginalSize(const Size& value) { originalSize = value; }

 private:
  SpriteFrame() = default;

  RefPtr<Texture2D> texture;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
};

}  // namespace engine
