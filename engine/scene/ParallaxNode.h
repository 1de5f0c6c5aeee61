#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Scrolls its children at different rates: a child added with ratio r and offset o sits,
// in world terms, at (the parallax node's absolute position) × r + o. Ratio (1, 1) moves
// with the node, (0, 0) stays fixed on screen.
class ParallaxNode : public Node {
 public:
  [[nodiscard]] static ParallaxNode* create();

  void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
  void removeChild(Node* child, bool cleanup = true) override;
  // Moves a child's offset (a background scaled anew for another window shape); nothing
  // for a node that is not a child.
  void setChildOffset(Node* child, const Vec2& offset);
  void removeAllChildrenWithCleanup(bool cleanup) override;

  // Places the children for the current position, then draws.
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, unsigned short cameraFlag) override;
  // Places the children for the current position now (visit does it every frame).
  void updateChildPositions();

  // Plain addChild is not how children go into a parallax node.
  using Node::addChild;

 private:
  struct Entry {
    Node* child;  // a child, retained as such
    Vec2 ratio;
    Vec2 offset;
  };
  ParallaxNode() = default;
  Vec2 absolutePosition() const;

  std::vector<Entry> entries;
};

}  // namespace engine
