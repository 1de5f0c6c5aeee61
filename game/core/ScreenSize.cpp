/*
 * Holds the layout sizes as globals and copies the Director's frame size into the window pair, at
 * once and again on each frame-size event. Picture scaling asks the Director for the visible size
 * instead of using these globals.
 */
#include "game/core/ScreenSize.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"

int DESIGN_SIZE_WIDTH = 1280;
int DESIGN_SIZE_HEIGHT = 720;
int WINDOW_SIZE_WIDTH = 1280;
int WINDOW_SIZE_HEIGHT = 720;

void updateWindowSize() {
  const engine::Size frame = engine::Director::getInstance()->getFrameSize();
  WINDOW_SIZE_WIDTH = static_cast<int>(frame.width);
  WINDOW_SIZE_HEIGHT = static_cast<int>(frame.height);
}

void followWindowSize() {
  // The event only reports later changes, so the present size is copied first.
  updateWindowSize();
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      engine::Director::EVENT_FRAME_SIZE_CHANGED, [](engine::EventCustom*) { updateWindowSize(); });
}

engine::Size designSize() {
  return engine::Size(static_cast<float>(DESIGN_SIZE_WIDTH), static_cast<float>(DESIGN_SIZE_HEIGHT));
}

engine::Size visibleDesignSize() { return engine::Director::getInstance()->getVisibleSize(); }

float coverScale(engine::Size pictureSize) {
  if (pictureSize.width <= 0 || pictureSize.height <= 0) return 1;
  const engine::Size visible = visibleDesignSize();
  // With 1280 × 640 visible, a 640 × 640 picture has ratios 2 and 1; 2 fills the width and lets
  // the height overflow.
  return std::max(visible.width / pictureSize.width, visible.height / pictureSize.height);
}
