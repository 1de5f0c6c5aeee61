#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class Dino;
class MapServices;

// The selected main dinosaur as the menus show it: standing at `position` (its ground level
// the position's height) on `parent` at `zOrder`, playing its own animations and making no sound of its
// own. The caller holds the returned dinosaur and keeps `services` alive as long; its sprite
// is a child of `parent` and goes with the dinosaur.
[[nodiscard]] Dino* createMenuDino(MapServices& services, engine::Node* parent, engine::Vec2 position,
                                   int zOrder = 0);

// Keeps the menu's dinosaur (what its picture draws) below `above` (a panel of the screen),
// `margin` points under its lower edge, now and whenever the window changes shape: on a
// screen lower than 16:9 the layout is squeezed towards the street and the dinosaur is made
// smaller to stay clear of it (never larger than its own size).
void keepMenuDinoUnder(Dino* dino, engine::Node* above, float margin);
