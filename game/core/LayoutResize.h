#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Spreads a layout made for 1280 × 720 over the device's visible height: every direct
// child of `root` has its y multiplied by (visible height / 720), and children whose name
// contains "background" are scaled by the same ratio so they still cover the screen.
// Grandchildren keep their places relative to their parents. The newest screen spreads the
// layout again, by the change of ratio, whenever the window changes shape, so whatever the
// screen moved after `resize` moves along.
void resize(engine::Node* root);

// Scales `picture` uniformly so that `pictureSize` (by default its own size) covers the
// visible area, now and whenever the window changes shape on the newest screen.
void coverVisibleArea(engine::Node* picture, engine::Size pictureSize = engine::Size());

// Keeps `node`, a child of a picture that coverVisibleArea scales to cover `coverSize`
// about the screen's middle, whole across the visible width with `margin` points to spare:
// the cover grows past the screen's sides on a screen taller than 16:9 and would carry what
// stands near them off it. The node keeps its designed place where that place is whole, and
// its designed scale where the screen is wide enough for it.
void keepAcrossCoveredScreen(engine::Node* node, engine::Size coverSize, float margin);

// The ratio `resize` applies, from the design and window sizes.
float layoutHeightRatio();
