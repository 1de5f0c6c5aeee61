/*
 * Creates a node of the win size that is positioned by its lower-left corner but still scales and
 * rotates about its middle.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/SceneContext.h"

namespace engine {

Layer* Layer::create() {
  auto* layer = new Layer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool Layer::init() {
  if (!Node::init()) return false;
  if (getSceneContext()) setContentSize(getSceneContext()->getWinSize());
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

}  // namespace engine
