#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class ColorRect;

// A panel: a rectangle of a given size that holds other widgets at fixed positions, with an
// optional background colour (and its own opacity) or background picture stretched over it,
// and optional clipping (children are drawn and touched only inside the rectangle).
//
// A touch-enabled panel swallows every touch that begins inside it. That is the modal
// pattern of the pop-ups: a full-screen touch-enabled panel under the pop-up's box keeps
// the screen behind from reacting while the pop-up is open.
class Layout : public Widget {
 public:
  // The order of the panel's own renderers below its children.
  static constexpr int RENDERER_ORDER_COLOR = 0;
  static constexpr int RENDERER_ORDER_IMAGE = 1;

  // Children keep the positions they are given.
  enum class Type { ABSOLUTE };
  enum class BackGroundColorType { NONE, SOLID };

  [[nodiscard]] static Layout* create();
  [[nodiscard]] bool init() override;

  void setLayoutType(Type value) { layoutType = value; }
  Type getLayoutType() const { return layoutType; }

  void setBackGroundColorType(BackGroundColorType value);
  BackGroundColorType getBackGroundColorType() const { return backGroundColorType; }
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return backGroundColor; }
  // The background colour's own opacity (the panel's opacity still applies on top).
  void setBackGroundColorOpacity(std::uint8_t value);
  std::uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity; }

  // A picture stretched over the whole panel (nine-sliced when enabled); an empty name removes it.
  void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void removeBackGroundImage() { setBackGroundImage(""); }
  const std::string& getBackGroundImageFile() const;
  void setBackGroundImageScale9Enabled(bool enabled);
  bool isBackGroundImageScale9Enabled() const { return backGroundImageSliced; }
  void setBackGroundImageCapInsets(float left, float top, float right, float bottom);
  // The background picture's renderer (none without a picture).
  PictureRenderer* getBackGroundImageRenderer() const { return backGroundImage; }

  void setClippingEnabled(bool value) { clippingEnabled = value; }
  bool isClippingEnabled() const { return clippingEnabled; }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld, unsigned short cameraFlag) override;

 protected:
  Layout() = default;
  void onSizeChanged() override;
  bool clipsChildren() const override { return clippingEnabled; }
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  void layoutBackGroundImage();
  void updateBackGroundColor();

  Type layoutType = Type::ABSOLUTE;
  BackGroundColorType backGroundColorType = BackGroundColorType::NONE;
  Color3B backGroundColor = Color3B::WHITE;
  std::uint8_t backGroundColorOpacity = 255;
  ColorRect* backGroundColorRect = nullptr;    // an internal renderer, while the colour is on
  PictureRenderer* backGroundImage = nullptr;  // an internal renderer, while there is a picture
  bool backGroundImageSliced = false;
  float capLeft = 0, capTop = 0, capRight = 0, capBottom = 0;
  bool clippingEnabled = false;
};

}  // namespace engine::ui
