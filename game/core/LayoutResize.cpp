/*
 * Fits designed layouts to the window's shape by changing positions and scales in place. The
 * functions that take a node apply their rule at once and also hand it to GameState as a layout
 * step, which runs it again when the shape changes. A step carries its own numbers and receives
 * the node as an argument.
 */
#include "game/core/LayoutResize.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/core/GameState.h"
#include "game/core/ScreenSize.h"

namespace {

// Multiplies the current values, so repeated calls compound; a later call needs the change of
// ratio, not the whole ratio.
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
  GameState::addLayoutStep(root, [applied = ratio](engine::Node* node) mutable {
    const float now = layoutHeightRatio();
    // Undoes the old ratio and applies the new one in one factor. Going from 1500 × 750 (0.889) to
    // 1280 × 720 (1) gives 1.125, so a child designed at y 360 goes from 320 back to 360. A ratio
    // of zero cannot be divided by and is skipped.
    if (applied > 0) spread(node, now / applied);
    applied = now;
  });
}

void coverVisibleArea(engine::Node* picture, engine::Size pictureSize) {
  if (!picture) return;
  auto cover = [pictureSize](engine::Node* node) {
    node->setScale(coverScale(pictureSize.width > 0 ? pictureSize : node->getContentSize()));
  };
  cover(picture);
  GameState::addLayoutStep(picture, cover);
}

void keepAcrossCoveredScreen(engine::Node* node, engine::Size coverSize, float margin) {
  if (!node || !node->getParent()) return;
  // The designed x and scale are captured before the first run changes them, so each run starts
  // from the design and a node that was shrunk or shifted can return.
  auto keep = [designedX = node->getPositionX(), designedScale = node->getScale(), coverSize,
               margin](engine::Node* kept) {
    const engine::Node* picture = kept->getParent();
    if (!picture) return;
    const float scale = coverScale(coverSize);
    if (scale <= 0) return;
    const float screenWidth = visibleDesignSize().width;
    // The picture's own x at a screen x: its middle stands at the screen's middle.
    auto pictureX = [&](float screenX) {
      return picture->getContentSize().width / 2 + (screenX - screenWidth / 2) / scale;
    };
    const float room = pictureX(screenWidth - margin) - pictureX(margin);
    const float ownWidth = kept->getContentSize().width;
    // Smaller where even the whole width is too narrow for it (a screen taller than wide).
    const float fitted = ownWidth > 0 ? std::min(designedScale, room / ownWidth) : designedScale;
    kept->setScale(fitted);
    const float width = ownWidth * fitted;
    const float lowest = pictureX(margin) + kept->getAnchorPoint().x * width;
    const float highest = pictureX(screenWidth - margin) - (1 - kept->getAnchorPoint().x) * width;
    // Rounding can put `highest` just under `lowest` when the node fills the room, and std::clamp
    // is undefined for crossed bounds; the max keeps them in order.
    kept->setPositionX(std::clamp(designedX, lowest, std::max(lowest, highest)));
  };
  keep(node);
  GameState::addLayoutStep(node, keep);
}
