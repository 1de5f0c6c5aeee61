#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A progress bar: its picture cut to `percent` of its width. With Direction::LEFT the bar
// fills from the left edge, with RIGHT from the right edge.
class LoadingBar : public Widget {
 public:
  enum class Direction { LEFT, RIGHT };

  [[nodiscard]] static LoadingBar* create();
  [[nodiscard]] static LoadingBar* create(const std::string& name, float percent = 100);
  [[nodiscard]] static LoadingBar* create(const std::string& name, TextureResType type, float percent = 100);
  [[nodiscard]] bool init() override;

  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // Clamped to 0..100.
  void setPercent(float value);
  float getPercent() const { return percent; }
  void setDirection(Direction value);
  Direction getDirection() const { return direction; }

  Size getVirtualRendererSize() const override { return bar->getPictureSize(); }
  Node* getVirtualRenderer() override { return bar; }
  PictureRenderer* getBarRenderer() const { return bar; }

 protected:
  LoadingBar() = default;
  bool adaptsToRenderer() const override { return true; }
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  void updateBar();

  PictureRenderer* bar = nullptr;  // an internal renderer
  float percent = 100;
  Direction direction = Direction::LEFT;
};

}  // namespace engine::ui
