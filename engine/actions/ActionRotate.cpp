/*
 * Turns a node to an angle or by an angle. The start angle is read when the action starts, and
 * update() sets the rotation from it, replacing changes made by others in between.
 */
#include "engine/actions/ActionRotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* action = new RotateTo();
  action->initWithDuration(duration);
  action->endAngle = degrees;
  action->autorelease();
  return action;
}

RotateTo* RotateTo::clone() const { return create(duration, endAngle); }

void RotateTo::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startAngle = newTarget->getRotation();
  // The short way round: a turn of at most half a circle either way.
  turn = std::fmod(endAngle - startAngle, 360.0f);
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough. From
  // 350 to 10 it gives -340, which becomes a turn of 20.
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
}

void RotateTo::update(float progress) {
  if (!target) return;
  // The turn from 350 passes through 370, so the last update sets the requested 10 itself.
  target->setRotation(progress == 1 ? endAngle : startAngle + turn * progress);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* action = new RotateBy();
  action->initWithDuration(duration);
  action->angle = degrees;
  action->autorelease();
  return action;
}

RotateBy* RotateBy::clone() const { return create(duration, angle); }

void RotateBy::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startAngle = newTarget->getRotation();
}

void RotateBy::update(float progress) {
  if (!target) return;
  // The angle isn't reduced to one circle: 720 makes two full turns.
  target->setRotation(progress == 1 ? startAngle + angle : startAngle + angle * progress);
}

}  // namespace engine
