/*
 * Scales a node to given values or by factors. ScaleBy turns its factors into end values at the
 * start and leaves the interpolation to ScaleTo::update().
 */
#include "engine/actions/ActionScale.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo();
  action->initWithDuration(duration);
  action->endScaleX = scaleX;
  action->endScaleY = scaleY;
  action->autorelease();
  return action;
}

ScaleTo* ScaleTo::clone() const { return create(duration, endScaleX, endScaleY); }

void ScaleTo::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startScaleX = newTarget->getScaleX();
  startScaleY = newTarget->getScaleY();
}

void ScaleTo::update(float progress) {
  if (!target) return;
  // The final scale is set from the stored values, free of interpolation rounding.
  if (progress == 1) {
    target->setScale(endScaleX, endScaleY);
  } else {
    target->setScale(startScaleX + (endScaleX - startScaleX) * progress,
                     startScaleY + (endScaleY - startScaleY) * progress);
  }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  auto* action = new ScaleBy();
  action->initWithDuration(duration);
  action->factorX = factorX;
  action->factorY = factorY;
  action->autorelease();
  return action;
}

// Copies the factors and not the end values, which belong to the node this action was started on.
ScaleBy* ScaleBy::clone() const { return create(duration, factorX, factorY); }

void ScaleBy::startWithTarget(Node* newTarget) {
  ScaleTo::startWithTarget(newTarget);
  // Needs the start scale that ScaleTo::startWithTarget() has just read: a node at 2 with factor
  // 1.5 ends at 3.
  endScaleX = startScaleX * factorX;
  endScaleY = startScaleY * factorY;
}

}  // namespace engine
