#pragma once

#include "engine/base/Geometry.h"

// The four sizes every screen is laid out with. The design size is fixed (1280 × 720); the
// window size is the device's view in pixels. The Director's frame size is the one source:
// the app copies it here at launch and whenever the window changes shape
// (`updateWindowSize`), so a screen built after a resize or F11 is laid out for the new shape.
extern int DESIGN_SIZE_WIDTH;
extern int DESIGN_SIZE_HEIGHT;
extern int WINDOW_SIZE_WIDTH;
extern int WINDOW_SIZE_HEIGHT;

// Copies the Director's frame size into WINDOW_SIZE_WIDTH and WINDOW_SIZE_HEIGHT.
void updateWindowSize();

// Keeps WINDOW_SIZE_* following the Director's frame size from now on (a listener for the
// Director's frame-size event, which lives as long as the Director's event dispatcher).
void followWindowSize();

// DESIGN_SIZE_WIDTH × DESIGN_SIZE_HEIGHT, the size every layout and full-screen picture is made for.
engine::Size designSize();

// The visible area in design points: the whole design width, and the height the window's
// shape gives it (1280 × 640 in a 1500 × 750 window).
engine::Size visibleDesignSize();

// The uniform scale that makes a picture of `pictureSize` points cover the whole visible
// area (the larger of the two ratios), so that it keeps its proportions at any shape.
float coverScale(engine::Size pictureSize);
