#include "game/core/LayoutResize.h"

#include "engine/scene/Node.h"
#include "game/core/ScreenSize.h"

float layoutHeightRatio() {
  // Both products in integers, divided in floating point.
  int visibleHeightTimesWidth = DESIGN_SIZE_WIDTH * WINDOW_SIZE_HEIGHT;
  int designHeightTimesWidth = DESIGN_SIZE_HEIGHT * WINDOW_SIZE_WIDTH;
  return static_cast<float>(visibleHeightTimesWidth) / static_cast<float>(designHeightTimesWidth);
}

void resize(engine::Node* root) {
  if (!root) return;
  float ratio = layoutHeightRatio();
  for (engine::Node* child : root->getChildren()) {
    child->setPositionY(child->getPositionY() * ratio);
    if (child->getName().find("background") != std::string::npos) {
      child->setScaleX(child->getScaleX() * ratio);
      child->setScaleY(child->getScaleY() * ratio);
    }
  }
}
