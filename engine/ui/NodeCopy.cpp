/*
 * Copies nodes and whole subtrees. cloneNodeTree picks a way to copy by the node's type, then
 * applies the shared properties and recurses into the children; widgets are handed over whole to
 * their own clone method.
 */
#include "engine/ui/NodeCopy.h"

#include <typeinfo>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

void copyNodeProperties(Node* to, const Node* from) {
  to->setName(from->getName());
  to->setTag(from->getTag());
  to->setLocalZOrder(from->getLocalZOrder());
  to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
  to->setAnchorPoint(from->getAnchorPoint());
  to->setContentSize(from->getContentSize());
  to->setPosition(from->getPosition());
  to->setPositionZ(from->getPositionZ());
  to->setScaleX(from->getScaleX());
  to->setScaleY(from->getScaleY());
  to->setRotation(from->getRotation());
  to->setVisible(from->isVisible());
  to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
  to->setCascadeColorEnabled(from->isCascadeColorEnabled());
  to->setOpacity(from->getOpacity());
  to->setColor(from->getColor());
  to->setCameraMask(from->getCameraMask(), false);
}

namespace {

Sprite* cloneSprite(const Sprite* model) {
  Sprite* copy = Sprite::create();
  // A sprite without a texture gets no frame, but its flips and blend function are still copied.
  if (model->getTexture()) {
    // The frame keeps a trimmed picture's offset, which the texture rectangle alone loses.
    // getSpriteFrame only builds a frame object for the model; it changes nothing it shows.
    copy->setSpriteFrame(const_cast<Sprite*>(model)->getSpriteFrame());
  }
  copy->setFlippedX(model->isFlippedX());
  copy->setFlippedY(model->isFlippedY());
  copy->setBlendFunc(model->getBlendFunc());
  return copy;
}

}  // namespace

// The node must not be null, since typeid inspects the object itself.
Node* cloneNodeTree(const Node* node) {
  if (auto* widget = dynamic_cast<const Widget*>(node)) return widget->clone();

  Node* copy = nullptr;
  // The type must match exactly: a class derived from Sprite would pass a dynamic_cast, but its
  // copy would lose whatever the derived class adds.
  if (typeid(*node) == typeid(Sprite)) {
    copy = cloneSprite(static_cast<const Sprite*>(node));
  } else if (typeid(*node) == typeid(Node)) {
    copy = Node::create();
  } else {
    return nullptr;
  }
  // Applied after the picture is set, so the model's own content size has the last word.
  copyNodeProperties(copy, node);
  for (Node* child : node->getChildren()) {
    // A child that cannot be copied is left out with its whole subtree, while its siblings are
    // still copied.
    if (Node* childCopy = cloneNodeTree(child)) copy->addChild(childCopy, child->getLocalZOrder());
  }
  return copy;
}

}  // namespace engine::ui
