/*
 * Moves a node along a line or in hops, by an offset or to a fixed point. Starting an action
 * records where the node is, and update() computes the position from that record and the progress,
 * so the result doesn't depend on the frame rate. The offset versions also remember the position
 * they set last, which lets them share the node with other movers; MoveTo overwrites whatever
 * others did.
 */
#include "engine/actions/ActionMove.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// --- MoveBy ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* action = new MoveBy();
  action->initWithDuration(duration);
  action->delta = delta;
  action->autorelease();
  return action;
}

MoveBy* MoveBy::clone() const { return create(duration, delta); }

void MoveBy::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startPosition = previousPosition = newTarget->getPosition();
}

void MoveBy::update(float progress) {
  if (!target) return;
  // Whatever else moved the node since the last update moves the path along with it.
  startPosition += target->getPosition() - previousPosition;
  // If this action last set x to 5 and another moved the node to 8, the start shifts by 3 and so
  // does the end. Progress 1 adds the delta unscaled.
  Vec2 position = progress == 1 ? startPosition + delta : startPosition + delta * progress;
  target->setPosition(position);
  previousPosition = position;
}

// --- MoveTo ---

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* action = new MoveTo();
  action->initWithDuration(duration);
  action->endPosition = position;
  action->autorelease();
  return action;
}

MoveTo* MoveTo::clone() const { return create(duration, endPosition); }

void MoveTo::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startPosition = newTarget->getPosition();
}

void MoveTo::update(float progress) {
  if (!target) return;
  // At progress 1 the stored end is used directly, because start + (end - start) can miss it by a
  // rounding error.
  target->setPosition(progress == 1 ? endPosition : startPosition + (endPosition - startPosition) * progress);
}

// --- JumpBy ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* action = new JumpBy();
  action->initWithDuration(duration);
  action->delta = delta;
  action->height = height;
  // At least one hop, so that a count of zero or less still gives a jump.
  action->jumps = jumps > 0 ? jumps : 1;
  action->autorelease();
  return action;
}

JumpBy* JumpBy::clone() const { return create(duration, delta, height, jumps); }

void JumpBy::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startPosition = previousPosition = newTarget->getPosition();
}

void JumpBy::update(float progress) {
  if (!target) return;
  startPosition += target->getPosition() - previousPosition;
  Vec2 position;
  if (progress == 1) {
    position = startPosition + delta;
  } else {
    // Each hop is a parabola peaking at `height` half-way through it.
    float hop = std::fmod(progress * static_cast<float>(jumps), 1.0f);
    // The factor 4 makes the peak equal to height, as hop * (1 - hop) is at most 0.25. With 2
    // jumps, progress 0.25 gives hop 0.5 and the full height.
    float lift = height * 4 * hop * (1 - hop);
    position = startPosition + Vec2(delta.x * progress, delta.y * progress + lift);
  }
  target->setPosition(position);
  previousPosition = position;
}

// --- JumpTo ---

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* action = new JumpTo();
  action->initWithDuration(duration);
  action->endPosition = position;
  action->height = height;
  action->jumps = jumps > 0 ? jumps : 1;
  action->autorelease();
  return action;
}

JumpTo* JumpTo::clone() const { return create(duration, endPosition, height, jumps); }

void JumpTo::startWithTarget(Node* newTarget) {
  JumpBy::startWithTarget(newTarget);
  // The offset depends on where the node stands now, so it is worked out again at each start, and
  // clone() passes on the end point instead of delta.
  delta = endPosition - newTarget->getPosition();
}

}  // namespace engine
