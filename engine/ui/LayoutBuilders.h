#pragma once

#include "engine/ui/LayoutReader.h"

namespace engine::ui {

class LayoutElement;

// The hooks a layout is read with.
struct LayoutHooks {
  LayoutReader::ParticleFactory particles;
  LayoutReader::TextResolver texts;
};

struct BuiltNode {
  Node* node = nullptr;  // autoreleased
  int zOrder = 0;
};

// Makes the node of one element (its children are the reader's business) and applies its
// attributes, reporting what is wrong. An unknown kind gives a plain node.
BuiltNode buildLayoutNode(LayoutElement& element, const LayoutHooks& hooks);

// Adds a built child to its parent the way the parent's kind takes content: pages of a
// page view, items of a list view, children of anything else.
void addLayoutChild(Node* parent, const BuiltNode& child, LayoutElement& childElement);

}  // namespace engine::ui
