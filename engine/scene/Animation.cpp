/*
 * Builds autoreleased frame animations, so a caller that wants to keep one must retain it; copies
 * go through the same factory that fills in frames, delay and loops.
 */
#include "engine/scene/Animation.h"

namespace engine {

Animation* Animation::create() {
  auto* animation = new Animation();
  animation->autorelease();
  return animation;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
  Animation* animation = create();
  animation->frames = frames;
  animation->delayPerUnit = delayPerUnit;
  animation->loops = loops;
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) { frames.pushBack(frame); }

// Five frames of 0.1 seconds looped twice last 1 second.
float Animation::getDuration() const {
  return static_cast<float>(frames.size()) * delayPerUnit * static_cast<float>(loops);
}

Animation* Animation::clone() const {
  Animation* copy = createWithSpriteFrames(frames, delayPerUnit, loops);
  // The factory takes no restore flag, so it is carried over separately.
  copy->restoreOriginalFrame = restoreOriginalFrame;
  return copy;
}

}  // namespace engine
