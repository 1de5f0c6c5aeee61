/*
 * Bends the progress of an interval action without touching its timing. The step inherited from
 * ActionInterval computes a linear progress and calls update, which passes it through the
 * subclass's ease and gives the result to the inner action's update. The inner action is started
 * and stopped together with the ease but is never stepped, so its own elapsed time stays at 0.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Angles.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kHalfPi = kPi / 2;

}  // namespace

// --- ActionEase ---

void ActionEase::initWithAction(ActionInterval* action) {
  ENGINE_ASSERT(action, "easing no action");
  inner = action;
  // The duration is read once here, so a later setDuration on the inner action does not change how
  // long the ease runs.
  initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  inner->startWithTarget(newTarget);
}

void ActionEase::stop() {
  inner->stop();
  ActionInterval::stop();
}

// Only the input is limited to the range 0 to 1. A curve may return values outside it, and they
// reach the inner action unchanged.
void ActionEase::update(float progress) {
  // The ends are passed as they are, so the inner action reaches its exact end value.
  if (progress <= 0) {
    inner->update(0);
  } else if (progress >= 1) {
    inner->update(1);
  } else {
    inner->update(ease(progress));
  }
}

void EaseRateAction::initWithAction(ActionInterval* action, float newRate) {
  rate = newRate;
  ActionEase::initWithAction(action);
}

// --- the curves ---

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  auto* ease = new EaseIn();
  ease->EaseRateAction::initWithAction(action, rate);
  ease->autorelease();
  return ease;
}
// The inner action is cloned too, because it holds running state (target, start values) that two
// eases must not share.
EaseIn* EaseIn::clone() const { return create(inner->clone(), rate); }
// With rate 2, half the time gives a quarter of the way: 0.5 becomes 0.25.
float EaseIn::ease(float t) const { return std::pow(t, rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  auto* ease = new EaseOut();
  ease->EaseRateAction::initWithAction(action, rate);
  ease->autorelease();
  return ease;
}
EaseOut* EaseOut::clone() const { return create(inner->clone(), rate); }
// With rate 2, 0.25 becomes 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  auto* ease = new EaseInOut();
  ease->EaseRateAction::initWithAction(action, rate);
  ease->autorelease();
  return ease;
}
EaseInOut* EaseInOut::clone() const { return create(inner->clone(), rate); }
float EaseInOut::ease(float t) const {
  // Doubling makes each half span one unit, and both halves meet at 0.5. With rate 2, progress
  // 0.25 gives 0.125 and 0.75 gives 0.875.
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate);
  return 1.0f - 0.5f * std::pow(2 - t, rate);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
  auto* ease = new EaseBounceOut();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}
EaseBounceOut* EaseBounceOut::clone() const { return create(inner->clone()); }
float EaseBounceOut::ease(float t) const {
  // A falling ball losing three quarters of its height at each bounce.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  // 7.5625 is 2.75 squared, so each parabola touches 1 where it meets the next. Here the offset at
  // the left edge is -0.5 / 2.75, giving 0.25 + 0.75 = 1.
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  auto* ease = new EaseBackOut();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner->clone()); }
float EaseBackOut::ease(float t) const {
  // Overshoots by about 10 % before settling.
  constexpr float overshoot = 1.70158f;
  // Shifted to run from -1 to 0, the cubic gives 0 at the start and 1 at the end. It peaks near
  // 1.1 at about progress 0.58.
  t -= 1;
  return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  auto* ease = new EaseSineIn();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}
EaseSineIn* EaseSineIn::clone() const { return create(inner->clone()); }
float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kHalfPi); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  auto* ease = new EaseSineOut();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}
EaseSineOut* EaseSineOut::clone() const { return create(inner->clone()); }
float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
  auto* ease = new EaseSineInOut();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}
EaseSineInOut* EaseSineInOut::clone() const { return create(inner->clone()); }
// Half a cosine wave, scaled from 0 to 1: progress 0.25 gives about 0.146 and 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

}  // namespace engine
