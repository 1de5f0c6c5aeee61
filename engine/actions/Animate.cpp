/*
 * Turns progress into a frame index and sets that frame on a sprite when the index changes.
 * Starting saves the sprite's frame if the animation wants it restored, and stop() puts it back,
 * both at the natural end and on an early stop.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
// A frame boundary computed as 0.99999 frames still counts as the next frame.
constexpr float kFrameTolerance = 1e-4f;
}  // namespace

Animate* Animate::create(Animation* animation) {
  ENGINE_ASSERT(animation, "animating no animation");
  auto* animate = new Animate();
  animate->animation = animation;
  animate->initWithDuration(animation->getDuration());
  animate->autorelease();
  return animate;
}

Animate* Animate::clone() const { return create(animation->clone()); }

void Animate::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  currentFrame = -1;
  executedLoops = 0;
  auto* sprite = dynamic_cast<Sprite*>(newTarget);
  originalFrame = sprite && animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
  // The first frame shows at once, before any time has passed.
  update(0);
}

void Animate::stop() {
  if (originalFrame && animation->getRestoreOriginalFrame()) {
    // Has to happen before the base class stop(), while target still names the sprite.
    if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setSpriteFrame(originalFrame.get());
  }
  originalFrame = nullptr;
  ActionInterval::stop();
}

void Animate::update(float progress) {
  auto* sprite = dynamic_cast<Sprite*>(target);
  const std::size_t count = animation->getFrameCount();
  if (!sprite || count == 0) return;
  int index;
  if (progress >= 1) {
    // Through the loop arithmetic, progress 1 would land on the first frame of a loop past the
    // last one.
    index = static_cast<int>(count) - 1;
  } else {
    const float loops = static_cast<float>(animation->getLoops() > 0 ? animation->getLoops() : 1);
    float withinLoop = progress * loops;
    auto loop = static_cast<unsigned>(withinLoop);
    if (loop > executedLoops) {
      executedLoops = loop;
      // Forces the frame to be set again in a new loop, even if its index is the same as before.
      currentFrame = -1;
    }
    withinLoop -= static_cast<float>(loop);
    // With 4 frames and 2 loops, progress 0.7 is 1.4 loops; the 0.4 within the second loop times 4
    // is 1.6, so frame 1 shows.
    index = static_cast<int>(std::floor(withinLoop * static_cast<float>(count) + kFrameTolerance));
    if (index >= static_cast<int>(count)) index = static_cast<int>(count) - 1;
    if (index < 0) index = 0;
  }
  if (index == currentFrame) return;
  currentFrame = index;
  sprite->setSpriteFrame(animation->getFrames().at(static_cast<std::size_t>(index)));
}

}  // namespace engine
