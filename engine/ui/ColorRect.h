#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {

// A rectangle of its content size filled with its displayed colour and opacity: the
// background colour of panels.
class ColorRect : public Node {
 public:
  [[nodiscard]] static ColorRect* create();
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ColorRect() = default;
};

}  // namespace engine::ui
