#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node showing a rectangle of a texture (usually a sprite frame of a sheet). Its content
// size is the frame's original size; a trimmed frame is drawn at its offset inside it.
// Flipping mirrors the picture inside the node (the node's transform is unchanged).
class Sprite : public Node {
 public:
  // An empty sprite: no texture, content size 0, draws nothing until given a frame.
  [[nodiscard]] static Sprite* create();
  // The whole picture of a file (through the texture cache); none if it cannot be loaded.
  [[nodiscard]] static Sprite* create(const std::string& file);
  [[nodiscard]] static Sprite* create(const std::string& file, const Rect& rect);
  [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
  [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // A frame of the sprite frame cache; none (and a log line) if the name is unknown.
  [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

  [[nodiscard]] bool init() override;
  [[nodiscard]] bool initWithFile(const std::string& file);
  [[nodiscard]] bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  [[nodiscard]] bool initWithSpriteFrame(SpriteFrame* frame);
  [[nodiscard]] bool initWithSpriteFrameName(const std::string& name);

  // Shows the frame (content size becomes its original size). A null frame is ignored.
  void setSpriteFrame(SpriteFrame* frame);
  // A frame of the cache by name; an unknown name changes nothing.
  void setSpriteFrame(const std::string& name);
  // The frame shown (a frame made from the texture and rect when none was set).
  SpriteFrame* getSpriteFrame();
  bool isFrameDisplayed(SpriteFrame* frame) const;

  // Shows the whole texture (content size becomes its size); a null texture empties the sprite.
  void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return texture.get(); }
  // The rectangle of the texture shown (points = pixels), untrimmed.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return textureRect; }
  bool isTextureRectRotated() const { return rectRotated; }

  void setFlippedX(bool flipped);
  bool isFlippedX() const { return flippedX; }
  void setFlippedY(bool flipped);
  bool isFlippedY() const { return flippedY; }

  void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  // The quad in the sprite's own coordinates (corners and texture coordinates; colour
  // white): what draw transforms. Exposed for tests and batching nodes.
  const Quad& getLocalQuad() const { return localQuad; }

 protected:
  Sprite() = default;
  void updateLocalQuad();
  // The colour every corner is drawn with: the displayed colour and opacity, premultiplied.
  Color4B getVertexColor() const;

 private:
  RefPtr<Texture2D> texture;
  RefPtr<SpriteFrame> spriteFrame;
  Rect textureRect;
  bool rectRotated = false;
  Vec2 frameOffset;  // trimmed centre minus original centre
  Size untrimmedSize;
  bool flippedX = false;
  bool flippedY = false;
  BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  Quad localQuad;
};

}  // namespace engine
