#pragma once

namespace engine {
class Node;
}

namespace engine::ui {

// Copies what every node has (name, tag, z-order, position, anchor, size, scale, rotation,
// visibility, opacity, colour, cascading, camera mask) from one node to another.
void copyNodeProperties(Node* to, const Node* from);

// A copy of a node and its subtree: widgets through Widget::clone, sprites with their
// picture, plain nodes as they are. Other node kinds (particle systems, labels outside a
// widget…) cannot be copied and give none. Autoreleased.
Node* cloneNodeTree(const Node* node);

}  // namespace engine::ui
