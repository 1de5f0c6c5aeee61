#pragma once

namespace engine {
class Node;
}

// How the menus' pop-ups leave: `layout` (the pop-up's loaded layout) stops following the
// screen and slides down by the screen's height in 0.3 s, then `popUp` is removed from its
// parent.
void slideDownAndRemove(engine::Node* popUp, engine::Node* layout);
