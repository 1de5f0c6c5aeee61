#include "game/menus/MenuDino.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/core/GameState.h"
#include "game/dinosaurs/Dino.h"

Dino* createMenuDino(MapServices& services, engine::Node* parent, engine::Vec2 position, int zOrder) {
  Dino* dino = Dino::create();
  dino->setServices(&services);
  engine::Sprite* sprite = engine::Sprite::create();
  dino->setSprite(sprite);
  if (!dino->init()) return nullptr;
  dino->setIsNotMenu(false);
  sprite->setPosition(position);
  dino->setGroundLevel(position.y);
  parent->addChild(sprite, zOrder);
  return dino;
}

namespace {

// How high the picture the sprite shows reaches above its anchor, in its own points: sheets
// trim the empty margins of a frame, so its drawn part is the trimmed one.
float drawnHeightAboveAnchor(engine::Sprite* sprite) {
  const engine::Size size = sprite->getContentSize();
  float top = size.height;
  if (const engine::SpriteFrame* frame = sprite->getSpriteFrame()) {
    const engine::Rect rect = frame->getRect();
    const float trimmedHeight = frame->isRotated() ? rect.size.width : rect.size.height;
    top = frame->getOriginalSize().height / 2 + frame->getOffset().y + trimmedHeight / 2;
  }
  return top - sprite->getAnchorPoint().y * size.height;
}

}  // namespace

void keepMenuDinoUnder(Dino* dino, engine::Node* above, float margin) {
  if (!dino || !dino->getSprite() || !above) return;
  // The panel is a part of the screen's layout, which outlives the dinosaur's sprite.
  auto keep = [above, margin](engine::Node* node) {
    auto* sprite = static_cast<engine::Sprite*>(node);
    const float height = drawnHeightAboveAnchor(sprite);
    if (height <= 0) return;
    const engine::Size size = above->getContentSize();
    const float lowerEdge =
        above->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)).getMinY();
    const float feet = sprite->getParent() ? sprite->getParent()->convertToWorldSpace(sprite->getPosition()).y
                                           : sprite->getPositionY();
    sprite->setScale(std::clamp((lowerEdge - margin - feet) / height, 0.0f, 1.0f));
  };
  keep(dino->getSprite());
  GameState::addLayoutStep(dino->getSprite(), keep);
}
