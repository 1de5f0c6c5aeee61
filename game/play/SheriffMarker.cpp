#include "game/play/SheriffMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Angles.h"
#include "engine/scene/Node.h"
#include "game/content/AnimatePacker3.h"
#include "game/world/MapGame.h"

namespace {

// The label floats this far above the sheriff's feet and keeps this far inside the screen.
constexpr float kLabelAbove = 120;
constexpr float kScreenMargin = 100;
// The arrow points at this height on the sheriff.
constexpr float kAimAbove = 50;
const engine::Vec2 kArrowInLabel(50, -10);
// The arrow circles the label's anchor on an ellipse of these radii.
constexpr float kArrowRadiusX = 60;
constexpr float kArrowRadiusY = 30;
const engine::Vec2 kArrowCentre(50, 20);
constexpr float kQuarterTurn = 1.57f;
// Above the display's other widgets.
constexpr int kMarkerDepth = 50;

engine::Sprite* loopingSprite(AnimatePacker3& animations, const char* frame, const char* animation) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (!sprite) sprite = engine::Sprite::create();
  if (engine::Animate* animate = animations.getAnimate(animation)) {
    sprite->runAction(engine::RepeatForever::create(animate));
  }
  return sprite;
}

}  // namespace

void SheriffMarker::create(engine::Node* layer) {
  label = loopingSprite(*animations, "sheriff_text.png", "sheriff_text");
  arrow = loopingSprite(*animations, "sheriff_pointer.png", "sheriff_pointer");
  arrow->setPosition(kArrowInLabel);
  label->addChild(arrow.get());
  layer->addChild(label.get(), kMarkerDepth);
}

void SheriffMarker::update(const MapGame& map, engine::Node* layer, const ToInterface& toInterface,
                           engine::Size screen) {
  MapObject* sheriff = map.getSheriff();
  if (!sheriff || !layer) return;
  if (!label) create(layer);
  const engine::Vec2 feet = sheriff->getUnitPosition();
  engine::Vec2 at = toInterface(engine::Vec2(feet.x, feet.y + kLabelAbove));
  at.x = std::clamp(at.x, kScreenMargin, std::max(kScreenMargin, screen.width - kScreenMargin));
  at.y = std::clamp(at.y, kScreenMargin, std::max(kScreenMargin, screen.height - kScreenMargin));
  const engine::Vec2 aim = toInterface(engine::Vec2(feet.x, feet.y + kAimAbove));
  // The arrow turns around the label to point from it at the sheriff.
  const float angle = -kQuarterTurn - std::atan2(aim.y - at.y, aim.x - at.x);
  arrow->setPosition(kArrowCentre +
                     engine::Vec2(std::sin(angle) * -kArrowRadiusX, std::cos(angle) * -kArrowRadiusY));
  arrow->setRotation(engine::radiansToDegrees(angle));
  label->setPosition(at);
  label->setVisible(sheriff->getHp() >= 1);
}

void SheriffMarker::reset() {
  if (label) label->removeFromParent();
  label = nullptr;
  arrow = nullptr;
}
