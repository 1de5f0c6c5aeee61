/*
 * Interval actions that change a node's opacity, colour or visibility over time. Starting one
 * records the node's current value, and each update works from that record and the progress alone,
 * so rounding does not build up from frame to frame. Fades and tints set their stored end value
 * directly at progress 1, while Blink puts the recorded visibility back.
 */
#include "engine/actions/ActionFade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Eases that overshoot hand in progress outside [0, 1]; the value stays a valid byte.
std::uint8_t blend(std::uint8_t from, std::uint8_t to, float progress) {
  // Rounded and clamped as a long, because a byte would wrap: from 0 to 255 at progress 1.09 gives
  // 278, stored as 255 and not 22.
  long value = std::lround(from + (static_cast<float>(to) - from) * progress);
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}
}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  auto* action = new FadeTo();
  action->initWithDuration(duration);
  action->endOpacity = opacity;
  action->autorelease();
  return action;
}

FadeTo* FadeTo::clone() const { return create(duration, endOpacity); }

void FadeTo::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  // Read at the start and not in create, so a fade begins from whatever opacity the node has by
  // then.
  startOpacity = newTarget->getOpacity();
}

void FadeTo::update(float progress) {
  if (!target) return;
  // Only exactly 1 takes the shortcut; an overshoot such as 1.09 goes through blend and its clamp.
  target->setOpacity(progress == 1 ? endOpacity : blend(startOpacity, endOpacity, progress));
}

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->initWithDuration(duration);
  action->endOpacity = 255;
  action->autorelease();
  return action;
}

// Overridden so that the copy is again a FadeIn; the end opacity is fixed by create.
FadeIn* FadeIn::clone() const { return create(duration); }

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->initWithDuration(duration);
  action->endOpacity = 0;
  action->autorelease();
  return action;
}

FadeOut* FadeOut::clone() const { return create(duration); }

TintTo* TintTo::create(float duration, const Color3B& color) {
  auto* action = new TintTo();
  action->initWithDuration(duration);
  action->endColor = color;
  action->autorelease();
  return action;
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::clone() const { return create(duration, endColor); }

void TintTo::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  startColor = newTarget->getColor();
}

void TintTo::update(float progress) {
  if (!target) return;
  if (progress == 1) {
    target->setColor(endColor);
  } else {
    // Each channel is clamped on its own, so an overshoot can saturate one while the others still
    // move.
    target->setColor(Color3B(blend(startColor.r, endColor.r, progress),
                             blend(startColor.g, endColor.g, progress),
                             blend(startColor.b, endColor.b, progress)));
  }
}

Blink* Blink::create(float duration, int blinks) {
  auto* action = new Blink();
  action->initWithDuration(duration);
  // At least one blink, since update divides by this number.
  action->blinks = blinks > 0 ? blinks : 1;
  action->autorelease();
  return action;
}

Blink* Blink::clone() const { return create(duration, blinks); }

void Blink::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  originalVisible = newTarget->isVisible();
}

void Blink::stop() {
  // Must come before the base stop, because Action::stop clears target.
  if (target) target->setVisible(originalVisible);
  ActionInterval::stop();
}

void Blink::update(float progress) {
  if (!target) return;
  if (progress == 1) {
    target->setVisible(originalVisible);
    return;
  }
  // Each blink: hidden for the first half of its slice, shown for the second.
  float slice = 1.0f / static_cast<float>(blinks);
  // With 2 blinks a slice is 0.5: progress 0.2 hides the node, 0.3 shows it and 0.6 hides it
  // again.
  target->setVisible(std::fmod(progress, slice) > slice / 2);
}

}  // namespace engine
