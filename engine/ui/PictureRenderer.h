#pragma once

#include <string>

// Sprite keeps RefPtrs to these; a subclass needs them complete.
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

// Where a widget's picture comes from: a picture file, or a frame of the sprite frame cache.
enum class TextureResType { LOCAL, PLIST };

// The sprite inside a widget that shows one of its pictures. Besides drawing the picture as
// a plain sprite it can
//  - stretch it to a size while keeping its borders (nine-slice, for panels and buttons of
//    any size cut from one small picture), and
//  - show only a fraction of its width, from the left or from the right (loading bars).
// Both work on the sprite's own quad, so trimmed and rotated sheet frames need no special case.
class PictureRenderer : public Sprite {
 public:
  [[nodiscard]] static PictureRenderer* create();

  // Shows the picture `name` (a file, or a frame of the cache). An empty name empties the
  // sprite and returns true; a picture that cannot be found empties it and returns false
  // (the frame cache or the texture cache has logged the name; the widgets then go on
  // without that picture).
  bool loadPicture(const std::string& name, TextureResType type);
  // The picture's own size (0 × 0 when empty).
  Size getPictureSize() const { return pictureSize; }
  bool hasPicture() const { return !pictureName.empty() && getTexture() != nullptr; }
  const std::string& getPictureName() const { return pictureName; }
  TextureResType getPictureType() const { return pictureType; }

  // Nine-slice: the borders (in picture points) keep their size, the middle stretches to
  // fill the preferred size. Off by default.
  void setSliced(bool value);
  bool isSliced() const { return sliced; }
  // Left, top, right and bottom borders; all 0 means a third of the picture on every side.
  void setCapInsets(float left, float top, float right, float bottom);
  // Takes the slicing (on or off, borders, preferred size) of another renderer.
  void copySlicing(const PictureRenderer& other);
  // The size drawn while sliced (the node's content size follows it).
  void setPreferredSize(const Size& size);
  Size getPreferredSize() const { return preferredSize; }

  // Draws only `fraction` (0..1) of the picture's width: the left part, or with fromRight
  // the right part (which then stays at the right edge).
  void setVisibleFraction(float fraction, bool fromRight);
  float getVisibleFraction() const { return visibleFraction; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  PictureRenderer() = default;

 private:
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  // Emits the part of the local quad between the fractions (s0..s1, t0..t1) of its width and
  // height at the local rectangle `at`.
  void emitPart(Renderer& renderer, const AffineTransform& nodeToWorld, float s0, float s1, float t0,
                float t1, const Rect& at, const Color4B& color);
  void drawSliced(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color);
  Color4B premultipliedColor() const;

  std::string pictureName;
  TextureResType pictureType = TextureResType::LOCAL;
  Size pictureSize;
  bool sliced = false;
  Insets insets;
  Size preferredSize;
  float visibleFraction = 1;
  bool fractionFromRight = false;
};

}  // namespace engine::ui
