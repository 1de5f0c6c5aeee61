#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A picture as a widget: it can be touched, found by name and stretched or nine-sliced to
// a size. Without a size of its own it takes the picture's size.
class ImageView : public Widget {
 public:
  [[nodiscard]] static ImageView* create();
  [[nodiscard]] static ImageView* create(const std::string& name,
                                         TextureResType type = TextureResType::LOCAL);
  [[nodiscard]] bool init() override;

  // Shows the picture; a missing one leaves the image empty (and is logged).
  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getPictureName() const { return renderer->getPictureName(); }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return sliced; }
  void setCapInsets(float left, float top, float right, float bottom);

  void setBlendFunc(const BlendFunc& blend) { renderer->setBlendFunc(blend); }
  const BlendFunc& getBlendFunc() const { return renderer->getBlendFunc(); }
  void setFlippedX(bool flipped) { renderer->setFlippedX(flipped); }
  void setFlippedY(bool flipped) { renderer->setFlippedY(flipped); }

  Size getVirtualRendererSize() const override { return renderer->getPictureSize(); }
  Node* getVirtualRenderer() override { return renderer; }
  PictureRenderer* getRenderer() const { return renderer; }

 protected:
  ImageView() = default;
  bool adaptsToRenderer() const override { return true; }
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  PictureRenderer* renderer = nullptr;  // an internal renderer
  bool sliced = false;
};

}  // namespace engine::ui
