#pragma once

namespace engine {
class Node;
}

// Spreads a layout made for 1280 × 720 over the device's visible height: every direct
// child of `root` has its y multiplied by (visible height / 720), and children whose name
// contains "background" are scaled by the same ratio so they still cover the screen.
// Grandchildren keep their places relative to their parents.
void resize(engine::Node* root);

// The ratio `resize` applies, from the design and window sizes.
float layoutHeightRatio();
