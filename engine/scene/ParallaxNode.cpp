/*
 * Keeps a ratio and offset for each child added with them, and rewrites those children's positions
 * on every visit, so an ancestor can move without notifying this node. The entries hold raw
 * pointers, so both removal overrides drop them before the base class lets go of the children. A
 * child added through an inherited addChild has no entry and keeps its own position.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

ParallaxNode* ParallaxNode::create() {
  auto* node = new ParallaxNode();
  return autoreleasedIfInitialised(node, node->init());
}

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
  ENGINE_ASSERT(child, "adding no child");
  entries.push_back(Entry{child, ratio, offset});
  Node::addChild(child, z);
  updateChildPositions();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
  std::erase_if(entries, [&](const Entry& entry) { return entry.child == child; });
  Node::removeChild(child, cleanup);
}

void ParallaxNode::setChildOffset(Node* child, const Vec2& offset) {
  for (Entry& entry : entries) {
    // Takes effect at the next updateChildPositions.
    if (entry.child == child) entry.offset = offset;
  }
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
  entries.clear();
  Node::removeAllChildrenWithCleanup(cleanup);
}

// Adds positions only: scale and rotation of ancestors are ignored.
Vec2 ParallaxNode::absolutePosition() const {
  Vec2 sum = getPosition();
  for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
    sum += ancestor->getPosition();
  return sum;
}

void ParallaxNode::updateChildPositions() {
  // A child at ratio r should appear at (absolute position) × r + offset; as a child it
  // already moves with the full absolute position, so that much is taken off again.
  Vec2 absolute = absolutePosition();
  for (const Entry& entry : entries) {
    // With absolute x 200, ratio 0.5 and offset 10, x becomes -200 + 100 + 10 = -90, which shows
    // at 110.
    entry.child->setPosition(Vec2(-absolute.x + absolute.x * entry.ratio.x + entry.offset.x,
                                  -absolute.y + absolute.y * entry.ratio.y + entry.offset.y));
  }
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         unsigned short cameraFlag) {
  updateChildPositions();
  Node::visit(renderer, parentToWorld, cameraFlag);
}

}  // namespace engine
