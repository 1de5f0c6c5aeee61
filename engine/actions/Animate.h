#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class SpriteFrame;

// Shows the frames of an animation on a sprite, each for its share of the duration
// (delay per unit × units × loops). When it ends the sprite keeps the last frame, unless
// the animation asks to restore the frame shown before (Animation::setRestoreOriginalFrame);
// being stopped early restores it in that case too. On a node that is not a sprite it does nothing.
class Animate : public ActionInterval {
 public:
  [[nodiscard]] static Animate* create(Animation* animation);

  Animate* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  void update(float progress) override;

  Animation* getAnimation() const { return animation.get(); }
  // The index of the frame shown last, -1 before the first.
  int getCurrentFrameIndex() const { return currentFrame; }

 private:
  Animate() = default;

  RefPtr<Animation> animation;
  RefPtr<SpriteFrame> originalFrame;
  int currentFrame = -1;
  unsigned executedLoops = 0;
};

}  // namespace engine
