/*
 * Adjusts a layout to the window's shape at once, then registers a layout step that does so again
 * after a change. Spreading multiplies the present positions, so its step must know the ratio
 * already applied; covering sets an absolute scale and can simply be repeated.
 */
#include "game/core/LayoutResize.h"

#include "engine/scene/Node.h"
#include "game/core/GameState.h"
#include "game/core/ScreenSize.h"

namespace {

void spread(engine::Node* root, float ratio) {
  for (engine::Node* child : root->getChildren()) {
    child->setPositionY(child->getPositionY() * ratio);
    if (child->getName().find("background") != std::string::npos) {
      child->setScaleX(child->getScaleX() * ratio);
      child->setScaleY(child->getScaleY() * ratio);
    }
  }
}

}  // namespace

float layoutHeightRatio() {
  // Both products in integers, divided in floating point.
  int visibleHeightTimesWidth = DESIGN_SIZE_WIDTH * WINDOW_SIZE_HEIGHT;
  int designHeightTimesWidth = DESIGN_SIZE_HEIGHT * WINDOW_SIZE_WIDTH;
  return static_cast<float>(visibleHeightTimesWidth) / static_cast<float>(designHeightTimesWidth);
}

void resize(engine::Node* root) {
  if (!root) return;
  const float ratio = layoutHeightRatio();
  spread(root, ratio);
  // The closure keeps the applied ratio between runs: going from 1.0 to 1.25 multiplies by 1.25,
  // and going back multiplies by 0.8, which restores the places.
  GameState::addLayoutStep(root, [applied = ratio](engine::Node* node) mutable {
    const float now = layoutHeightRatio();
    if (applied > 0) spread(node, now / applied);
    applied = now;
  });
}

void coverVisibleArea(engine::Node* picture, engine::Size pictureSize) {
  if (!picture) return;
  auto cover = [pictureSize](engine::Node* node) {
    // Without a positive width the node's own content size is used, read anew on each run.
    node->setScale(coverScale(pictureSize.width > 0 ? pictureSize : node->getContentSize()));
  };
  cover(picture);
  GameState::addLayoutStep(picture, cover);
}
